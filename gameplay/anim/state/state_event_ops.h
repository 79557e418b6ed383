// What animation events ask of the state routines of the choice modules:
// the one state descriptor whose own release, catch and event operations
// the ball-release, ball-catch and state-hook events run, the follow-up of
// a release in any other state, the fixed recovery state of a '-' state
// mark, the state whose mark is the hold mark, and the marks the state
// routines read. Until the choice modules exist there is no such state and
// no routine reads a mark, so every operation does nothing; their code (or
// a test) installs the operations as a table. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_EVENT;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

enum ANIM_STATE_MARK : int32_t {
  ANIM_MARK_END = 0,
  ANIM_MARK_HOLD = 1,
  ANIM_MARK_OPTION = 2,  // bit 3 of the state's option word
  ANIM_MARK_TIMED = 3,   // 1, or a gameplay timer value
  ANIM_MARK_MOVE = 4,
};

struct ANIM_STATE_EVENT_OPS {
  const ANIM_STATE_DESC* (*operation_state)();
  void (*release_operation)(GAME_ACTOR* actor);
  void (*catch_operation)(GAME_ACTOR* actor);
  void (*event_operation)(GAME_ACTOR* actor, const ANIM_EVENT* event);
  void (*release_follow_up)(GAME_ACTOR* actor, const ANIM_EVENT* event, float release_time);
  const ANIM_STATE_DESC* (*recovery_state)();
  const ANIM_STATE_DESC* (*hold_mark_state)();
  void (*set_mark)(GAME_ACTOR* actor, int32_t mark, float value);
};
// The table is copied; null restores the world without the choice modules.
void Anim_SetStateEventOps(const ANIM_STATE_EVENT_OPS* ops);
const ANIM_STATE_EVENT_OPS& Anim_GetStateEventOps();

// 1 when the actor's state is the descriptor with its own operations.
int32_t Anim_IsEventOperationState(const GAME_ACTOR* actor);
void Anim_RunStateReleaseOperation(GAME_ACTOR* actor);
void Anim_RunStateCatchOperation(GAME_ACTOR* actor);
void Anim_RunStateEventOperation(GAME_ACTOR* actor, const ANIM_EVENT* event);
void Anim_ReleaseFollowUp(GAME_ACTOR* actor, const ANIM_EVENT* event, float release_time);
// Null while there is none.
const ANIM_STATE_DESC* Anim_GetRecoveryState();
int32_t Anim_IsHoldMarkState(const ANIM_STATE_DESC* desc);
void Anim_SetStateMark(GAME_ACTOR* actor, int32_t mark, float value);
