// What a passer does after his pass and who follows a post entry: the
// roll to the basket after a pass into the post on his side (half the
// time), the alternative roll of a passer 457.2 to 914.4 cm from his
// basket (by his roll attribute), the post entry search and the run to a
// low post, and the search for a team-mate who may grab a loose ball.
//
// The two pass states: the stored-pass state (category 0x01) starts the
// pass a request held back for the wind-up, once it has run (its update,
// unless the no-release flag is set, or its finish); the pass-to-actor state
// (category 0x1f) passes to the actor its controller's argument names.
//
// The grab start of a loose ball is the animation layer's, not written yet;
// without an installed starter nobody grabs (none). The pass states'
// receiver choice (the ball physics), pass start (the multi-actor
// animations), the follow-up pass state they switch to (the animation
// layer's pass release) and the pass target a request hands on are named
// entries of COURTEVAL_PASS_STATE_SEAMS; unset, no receiver is chosen, no
// pass starts, the state is kept and the target is 0 with no pointer. Main
// thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/anim_state.h"

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

// The follow-up lock: while set, neither follow-up runs.
void CourtEval_SetFollowUpLock(int32_t locked);
int32_t CourtEval_GetFollowUpLock();

int32_t CourtEval_TryPostCutFollowUp(GAME_ACTOR* passer, GAME_ACTOR* receiver);
void CourtEval_RollAfterPass(GAME_ACTOR* passer);
int32_t CourtEval_TryRollAfterPass(GAME_ACTOR* passer, GAME_ACTOR* receiver);
GAME_ACTOR* CourtEval_FindPostEntryMate(GAME_ACTOR* player);
int32_t CourtEval_SendToPost(int32_t spot, GAME_ACTOR* player);

struct COURTEVAL_GRAB_SERVICES {
  // 1 when the player's animation allows a grab and it started.
  int32_t (*start_grab)(GAME_ACTOR* player, GAME_BALL* ball);
};
// The table is copied; null empties it.
void CourtEval_SetGrabServices(const COURTEVAL_GRAB_SERVICES* services);
const COURTEVAL_GRAB_SERVICES& CourtEval_GetGrabServices();
// The team's player whose grab of the current ball started; null none.
GAME_ACTOR* CourtEval_FindLooseBallGrabber(TEAM_GAME_RECORD* team);

// {id 0x01000000, no enter, CourtEval_UpdatePassStart,
// CourtEval_FinishPassStart, the actor core's exit}.
extern const ANIM_STATE_DESC PASS_START_STATE;
// {id 0x1f000000, CourtEval_EnterPassToActor, the default update, the
// default finish, the actor core's exit}.
extern const ANIM_STATE_DESC PASS_TO_ACTOR_STATE;
// The pass state of the pass requests (moves 1-6 and 8-16): {id 0x1f000000,
// CourtEval_HandlePassRequest, the default update, the default finish, the
// actor core's exit}.
extern const ANIM_STATE_DESC PASS_REQUEST_STATE;

// The stored request in the stored-pass state's parameter block, in order.
struct PASS_START_SCRATCH {
  uint32_t stored;  // bit 0 set by the request
  uint32_t flags;   // the pass flags
  int32_t move;     // the requested pass move
  int32_t argument;
  float value;          // the pass target value and ...
  const void* pointer;  // ... its pointer, handed to the receiver choice
};
// Bit 0x80 of the state's flag word: the update starts no pass.
constexpr uint32_t PASS_START_NO_RELEASE = 0x80u;

struct COURTEVAL_PASS_STATE_SEAMS {
  GAME_ACTOR* (*Ball_ChoosePassReceiver)(GAME_ACTOR* actor, int32_t move, int32_t argument, float value,
                                         const void* pointer, int32_t flag);
  int32_t (*MultiAnim_StartPass)(GAME_ACTOR* passer, GAME_ACTOR* receiver, uint32_t flags);
  void (*Anim_EnterPassRelease)(GAME_ACTOR* actor);
  // The pass target value and its pointer the actor's state holds.
  void (*Anim_GetPassTarget)(GAME_ACTOR* actor, float* value, const void** pointer);
};
// Copied; null empties it. An empty receiver choice or pass start is the
// ball's or the multi-actor code's own; an empty release enter or pass
// target does nothing.
void CourtEval_SetPassStateSeams(const COURTEVAL_PASS_STATE_SEAMS* seams);
const COURTEVAL_PASS_STATE_SEAMS& CourtEval_GetPassStateSeams();

// The pass flags of a requested pass move: 2 -> 0x4, 3 -> 0x8, 4 -> 0x80,
// 9 -> 0x10000, others 0.
uint32_t CourtEval_PassFlagsForMove(int32_t move);
int32_t CourtEval_UpdatePassStart(GAME_ACTOR* actor);
void CourtEval_FinishPassStart(GAME_ACTOR* actor, const ANIM_CLIP* ended);
// The controller takes the stored move (its change hook hears it) and
// argument, the state switches to the pass release, and the pass starts
// to the receiver the ball code chooses, with the stored flags.
void CourtEval_StartStoredPass(GAME_ACTOR* actor);
void CourtEval_EnterPassToActor(GAME_ACTOR* actor);
// A pass request of the pass-to-actor category: nothing in control mode 6.
// The move is the controller's requested one, else the state's pending
// move (unless -1 or 0). Without the no-release flag the pass starts at
// once to the receiver the ball code chooses; with it the request is
// stored in the state's block and the actor enters the stored-pass state,
// which starts it later.
void CourtEval_HandlePassRequest(GAME_ACTOR* actor);
