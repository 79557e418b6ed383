// Predicates of the choice modules on an actor's animation state, so that
// callers outside the animation modules never read ANIM_STATE internals. A
// state is told by its descriptor's identity (several share an id) or by
// its category, bits 24..31 of the id. The descriptors named here carry no
// routines of their own yet. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/state_routines.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"

struct ANIM_STATE;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

// Descriptors the move table leads to.
extern const ANIM_STATE_DESC StateMove112;               // 0x0d000000
extern const ANIM_STATE_DESC ANIM_STATE_BENCH_SIT_DOWN;  // 0x01000000: move 149
extern const ANIM_STATE_DESC ANIM_STATE_REACTION;        // 0x3a000000: moves 134-148
extern const ANIM_STATE_DESC StateMoves17;               // 0x16000000: moves 17, 19-41
// Descriptors outside the move table.
extern const ANIM_STATE_DESC State01A, State01B;
extern const ANIM_STATE_DESC ANIM_STATE_ACTION;          // 0x01000000
extern const ANIM_STATE_DESC ANIM_STATE_SHARED_PATH;     // 0x17000000; with the five below one update and exit
extern const ANIM_STATE_DESC State36, State37A, State37B, State38, State39;
extern const ANIM_STATE_DESC ANIM_STATE_CATCHING_SECOND;  // 0x11000004
extern const ANIM_STATE_DESC State2D, State17B, State27, State00A;

int32_t Anim_IsState01AInWindow(const GAME_ACTOR* actor);
int32_t Anim_IsInStateMoves134(const GAME_ACTOR* actor);
int32_t Anim_IsInStateMove149(const GAME_ACTOR* actor);
// Kind value 1, 2 or 8; idle: 0 or 7.
int32_t Anim_IsKindValueActive(const GAME_ACTOR* actor);
int32_t Anim_IsKindValueIdle(const GAME_ACTOR* actor);
int32_t Anim_IsInSixStateFamily(const GAME_ACTOR* actor);
// Bits 13..16 of the move-112 state's working flag word.
int32_t Anim_HasMove112Flag13(const GAME_ACTOR* actor);
int32_t Anim_HasMove112Flag14(const GAME_ACTOR* actor);
int32_t Anim_HasMove112Flag15(const GAME_ACTOR* actor);
int32_t Anim_HasMove112Flag16(const GAME_ACTOR* actor);
// In a category-2 (3) state, or left one and has been t seconds in this one.
int32_t Anim_WasCategory2Since(const GAME_ACTOR* actor, float t);
int32_t Anim_WasCategory3Since(const GAME_ACTOR* actor, float t);
int32_t Anim_IsCategory11Waiting(const GAME_ACTOR* actor);
int32_t Anim_IsCategory11Free(const GAME_ACTOR* actor);
int32_t Anim_IsCategory11Marked(const GAME_ACTOR* actor);
int32_t Anim_IsState11DDone(const GAME_ACTOR* actor);
int32_t Anim_IsInState01B(const GAME_ACTOR* actor);
int32_t Anim_IsInState01BStep(const GAME_ACTOR* actor, int32_t n);
int32_t Anim_IsInState48Flagged(const GAME_ACTOR* actor);
int32_t Anim_IsInState2DFlagged(const GAME_ACTOR* actor);
int32_t Anim_IsInModeFour(const GAME_ACTOR* actor);
int32_t Anim_HasPartner(const GAME_ACTOR* actor);
int32_t Anim_IsInState00A(const GAME_ACTOR* actor);
int32_t Anim_IsInState2E(const GAME_ACTOR* actor);
int32_t Anim_IsInState01D(const GAME_ACTOR* actor);
int32_t Anim_IsState01DLinked(const ANIM_STATE* state);
// 1 unless the move lock is set and the first layer's time lies within
// events 51..52 of its clip (both present).
int32_t Anim_IsMoveLockOpen(const GAME_ACTOR* actor);
int32_t Anim_IsMoveLockOpenForKinds(const GAME_ACTOR* actor);
// The lock is clear or the category 0x01; a category-0x4c state once its
// first layer reaches event 14.
int32_t Anim_CanLeaveLock(const GAME_ACTOR* actor);
int32_t Anim_IsRootTravelAligned(const GAME_ACTOR* actor);
// Under 0.3 s in a state entered from one of another category than 0x01
// and 0x4c.
int32_t Anim_IsEarlyInState(const GAME_ACTOR* actor);
// The last of events 42 (leave the floor) and 43 (land) up to the first
// layer's time is 42; a clip without event 42 counts as airborne.
int32_t Anim_IsToggleOnAtTime(const GAME_ACTOR* player);
int32_t Anim_IsInCategory29Or2A(const ANIM_STATE* state);
int32_t Anim_IsAssistBit20(const GAME_ACTOR* actor);
int32_t Anim_IsAssistBit20OrScripted(const GAME_ACTOR* actor);
int32_t Anim_IsCategory50Active(const GAME_ACTOR* actor);
// A value callback of choice records: 1.0 outside category 0x11.
float Anim_GetCategory11Phase(const ANIM_STATE* state);

// Per-kind idle tests on the selected choice table (identity only); the
// tables belong to the choosers and come with animation content (the default
// clip set), so until they are installed (Anim_SetIdleTables) none matches.
// The move state's enter picks its next state by move mode, so these stay
// plain predicates.
int32_t Anim_BenchUsesIdleTables(const GAME_ACTOR* actor);
int32_t Anim_CoachOffIdleTables(const GAME_ACTOR* actor);
int32_t Anim_CameraOperatorUsesIdleTables(const GAME_ACTOR* actor);
struct ANIM_IDLE_TABLES {
  const ANIM_CHOICE_TABLE* bench[3];
  const ANIM_CHOICE_TABLE* coach[2];
  const ANIM_CHOICE_TABLE* camera_operator[2];
};
// The chooser's tables the tests compare against (null entries match none).
void Anim_SetIdleTables(const ANIM_IDLE_TABLES* tables);

// Condition routines of the named-script condition table.
int32_t Anim_ScriptCondAlways(GAME_ACTOR* actor, int32_t a, int32_t b, int32_t c);
int32_t Anim_ScriptCondSideOfTeam(GAME_ACTOR* actor, int32_t a, int32_t b, int32_t c);

// Candidate flag word tests and the pace time of a candidate.
int32_t Anim_CandidateHasRoleBits(uint32_t candidate_flags);
float Anim_TimeByPaceBits(uint32_t candidate_flags);

// Game-situation predicates on the ball's state and its start time: a
// loose-ball reaction may start in live play, outside the rules and modes
// that forbid it, while the ball is in state 0, 2, 7 or 8; the timed form
// also needs 0.2 s since the last reaction and since the ball's state
// began, and no player in a category 0x13 or 0x22 state.
struct GAME_BALL;
int32_t Anim_CanStartReaction(const GAME_BALL* ball);
int32_t Anim_CanStartReactionNow(const GAME_BALL* ball);
// The reaction code notes the game time of each reaction it starts.
void Anim_NoteReaction();
void Anim_ResetReactionTime();
