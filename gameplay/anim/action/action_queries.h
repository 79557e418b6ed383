// Questions about the action state ANIM_STATE_ACTION, in which a player
// performs an action chosen from the choice tables, and the one writer that
// hands the action a target point. Every operation answers 0 (-1, nothing)
// for an actor that is not in that state unless its comment says
// otherwise, and writes nothing then.
//
// The state's own words are the typed view ANIM_ACTION_WORDS of its
// parameter block; the action records are rows of the choice tables, of
// which the queries read the type, the two flag words and the linked
// record. Answers owned by the multi-actor code and the per-user inputs
// come through a services table; a null entry answers as a world without
// that code (no grade bits, no inputs, nobody covering). Main thread only.
#pragma once
#include <cstdint>

struct ANIM_STATE;
struct GAME_ACTOR;

struct ANIM_ACTION_RECORD {
  int32_t type;
  int32_t word1;
  uint32_t low_flags;
  const ANIM_ACTION_RECORD* linked;  // the record its type tests look at
  uint32_t high_flags;
};

constexpr uint32_t ANIM_ACTION_TARGET_WRITTEN = 1u << 0;
constexpr uint32_t ANIM_ACTION_TARGET_FROZEN = 1u << 1;
constexpr uint32_t ANIM_ACTION_INPUT_HELD = 1u << 12;
constexpr int32_t ANIM_ACTION_MODE_SHIFT = 20;

// The action state's view of the parameter block.
struct ANIM_ACTION_WORDS {
  int32_t action_kind;  // 0..8; 2, 5 and 7 are timed kinds
  const ANIM_ACTION_RECORD* secondary;
  const ANIM_ACTION_RECORD* primary;
  float action_time;      // seconds
  uint32_t action_flags;  // ANIM_ACTION_TARGET_*; bits 20 and 21 the mode
  const ANIM_ACTION_RECORD* third;    // the contact-kind record
  const ANIM_ACTION_RECORD* contact;  // the contact-variant record
  float open_value;  // without a primary record: committed at 0.2 or less
  float target[4];   // x, y, z, 1
  int32_t target_value;
  int32_t target_argument;
  // actionstep: the step's and the input handling's words.
  int32_t slot_kinds[3];   // the kinds of action slots 1 and 2 (slot 0's is action_kind, slot 3's the phase)
  int32_t action_phase;    // 0..2
  uint32_t option_bits;    // bit 18: a defender's options were written
  int32_t settled_turn;    // the turn value a settled change stores
  float input_value;       // compared with 0 by the input handling; 0.7 lets turns start
  int32_t turn_words[2];   // 16-bit angles; the second also the stored line-up facing
  float step_wait;         // s
  int32_t turn_goal;       // 16-bit angle
  int32_t stored_turns[2]; // 16-bit angles compared with turn_words
  uint32_t input_mask;     // low 16 bits: the input mask, also the pending-request half-word
  float option_count;      // raised each time a defender's options are written
  float phase_time;        // s since the phase changed
  float hold_release_time; // game time; -1 none
};
ANIM_ACTION_WORDS* Anim_ActionWords(ANIM_STATE* state);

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

// Outside the state: the ANIM_STATE carry value above 0.
int32_t Anim_IsActionCommitted(const GAME_ACTOR* actor);
int32_t Anim_SetActionTarget(GAME_ACTOR* actor, const float point[4], int32_t value, int32_t argument);
int32_t Anim_WriteActionTarget(GAME_ACTOR* actor, const float point[4], int32_t value, int32_t argument);
int32_t Anim_IsActionTargetFrozen(const GAME_ACTOR* actor);
void Anim_SetActionMode(GAME_ACTOR* actor, int32_t mode);
float Anim_GetActionTimeOfKind(const GAME_ACTOR* actor, int32_t kind);
int32_t Anim_ActionKindInMask(const GAME_ACTOR* actor, uint32_t mask_low, uint32_t mask_high);
// record null: the primary record of the block. Outside the state: 1 in a
// category-0x23 state when test is 0 or the multi-actor query answers 0.
int32_t Anim_IsActionTypeOpen(const GAME_ACTOR* actor, int32_t test, const ANIM_ACTION_RECORD* record);
int32_t Anim_ActionIsVariantA(const GAME_ACTOR* actor);
int32_t Anim_ActionHasReleaseFlag(const GAME_ACTOR* actor);
int32_t Anim_ActionIsThirdKind(const GAME_ACTOR* actor);
int32_t Anim_ActionIsContactVariant(const GAME_ACTOR* actor);
int32_t Anim_ActionIsContactAny(const GAME_ACTOR* actor);
int32_t Anim_ActionIsSecondaryFinish(const GAME_ACTOR* actor);
int32_t Anim_ActionHasTimingBits(const GAME_ACTOR* actor);
// The timing-bit test on one record.
int32_t Anim_ActionRecordHasTimingBits(const ANIM_ACTION_RECORD* record);
int32_t Anim_ActionIsSideVariant(const GAME_ACTOR* actor, int32_t side);
int32_t Anim_GetActionGrade(const GAME_ACTOR* actor);
int32_t Anim_GetTimedActionGrade(const GAME_ACTOR* actor);
int32_t Anim_IsUserActionPrompted(const GAME_ACTOR* actor, int32_t flag);
