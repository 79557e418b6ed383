// Questions about the action state ANIM_STATE_ACTION, in which a player
// performs an action chosen from the choice tables, and the one writer that
// hands the action a target point. Every operation answers 0 (-1, nothing)
// for an actor that is not in that state unless its comment says
// otherwise, and writes nothing then.
//
// The state's own words are its locomotion block (LOCOMOTION_BLOCK,
// multianim/locomotion/action_block.h): the queries read the active selection's kind,
// set mask and entry flag words, the settled set and the overlay entry.
// Answers owned by the multi-actor code and the per-user inputs
// come through a services table; a null entry answers as a world without
// that code (no grade bits, no inputs, nobody covering). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/locomotion/action_block.h"

struct ANIM_STATE;
struct GAME_ACTOR;

constexpr uint32_t ANIM_ACTION_TARGET_WRITTEN = 1u << 0;
constexpr uint32_t ANIM_ACTION_TARGET_FROZEN = 1u << 1;
constexpr uint32_t ANIM_ACTION_INPUT_HELD = 1u << 12;
constexpr int32_t ANIM_ACTION_MODE_SHIFT = 20;

struct ANIM_ACTION_QUERY_SERVICES {
  // The grade bits the runtime derives from the action of a block.
  uint32_t (*Anim_GetActionGradeBits)(const GAME_ACTOR* actor);
  // The global grade bits of a timed kind-5 action.
  uint32_t (*Anim_GetGlobalGradeBits)();
  // Half the primary action's duration.
  float (*MultiAnim_GetHalfDuration)(const GAME_ACTOR* actor);
  // 1 when the multi-actor query forbids an open screen test.
  int32_t (*MultiAnim_QueryScreen)(const GAME_ACTOR* actor);
  int32_t (*MultiAnim_IsReady)(const GAME_ACTOR* actor);
  int32_t (*MultiAnim_IsAssistedDefence)(int32_t user_slot);
  GAME_ACTOR* (*MultiAnim_GetCoveringTeammate)(const GAME_ACTOR* actor);
  // The user's game-action input entry: active, and its twin pressed.
  int32_t (*Presentation_IsSlotEntryActive)(int32_t user_slot, int32_t entry);
  int32_t (*Presentation_IsSlotEntryPressed)(int32_t user_slot, int32_t entry);
};
void Anim_SetActionQueryServices(const ANIM_ACTION_QUERY_SERVICES* services);
const ANIM_ACTION_QUERY_SERVICES& Anim_GetActionQueryServices();

// Outside the state: the ANIM_STATE carry value above 0.
int32_t Anim_IsActionCommitted(const GAME_ACTOR* actor);
int32_t Anim_SetActionTarget(GAME_ACTOR* actor, const float point[4], int32_t value, int32_t argument);
int32_t Anim_WriteActionTarget(GAME_ACTOR* actor, const float point[4], int32_t value, int32_t argument);
int32_t Anim_IsActionTargetFrozen(const GAME_ACTOR* actor);
void Anim_SetActionMode(GAME_ACTOR* actor, int32_t mode);
float Anim_GetActionTimeOfKind(const GAME_ACTOR* actor, int32_t kind);
int32_t Anim_ActionKindInMask(const GAME_ACTOR* actor, uint32_t mask_low, uint32_t mask_high);
// record null: the block's active selection: open when its set's mask has
// bits 0 and 31 without bit 12, and with test when its entry has no timing
// bits and its kind is 0, 3, 6 or 8. Outside the state: 1 in a
// category-0x23 state when test is 0 or the multi-actor query answers 0.
int32_t Anim_IsActionTypeOpen(const GAME_ACTOR* actor, int32_t test, const LOCOMOTION_SELECTION* record);
// In a screen state (category 0x23) its parameter word 19; elsewhere 1
// when action type 0 is open and action type 1 is not.
int32_t Anim_IsScreenSpent(const GAME_ACTOR* actor);
int32_t Anim_ActionIsVariantA(const GAME_ACTOR* actor);
int32_t Anim_ActionHasReleaseFlag(const GAME_ACTOR* actor);
int32_t Anim_ActionIsThirdKind(const GAME_ACTOR* actor);
int32_t Anim_ActionIsContactVariant(const GAME_ACTOR* actor);
int32_t Anim_ActionIsContactAny(const GAME_ACTOR* actor);
int32_t Anim_ActionIsSecondaryFinish(const GAME_ACTOR* actor);
int32_t Anim_ActionHasTimingBits(const GAME_ACTOR* actor);
// The timing-bit test on one entry: a served entry.
int32_t Anim_ActionRecordHasTimingBits(const LOCOMOTION_ENTRY* entry);
int32_t Anim_ActionIsSideVariant(const GAME_ACTOR* actor, int32_t side);
int32_t Anim_GetActionGrade(const GAME_ACTOR* actor);
int32_t Anim_GetTimedActionGrade(const GAME_ACTOR* actor);
int32_t Anim_IsUserActionPrompted(const GAME_ACTOR* actor, int32_t flag);
