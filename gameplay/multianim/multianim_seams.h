// The multi-actor code's calls into the ball and the rules, the one arena
// query, the team-AI calls it makes and the calls of the locomotion state
// into code not built yet, as named entries of one table. Empty, an entry
// answers as a world without that module: no ball is held or moves (state
// 0, no position), no point lies in a lane, no layout placement is known,
// no ball-watch action is set, no reaction is noticed, no position row
// marks a player unavailable; a locomotion kind's update keeps the kind
// (result 0), a kind's start plays nothing and refuses the change (0), no
// catch-up start is found, no drill observer hears a locomotion move, no
// defender release is noted, no play slot is released, no control request
// is sent, no time has passed in live play and no actor is predicted to
// move; no deny animation exists: nobody may deny or front the post, no
// deny starts, both deny counters are 0, no deny record is active, the
// animation layer chooses no deny move and there is no deny to cancel.
// Tests and the modules to come fill it. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/action_block.h"

struct GAME_ACTOR;
struct ANIM_MULTI_CLIP;

struct MULTIANIM_SEAMS {
  // The current ball's holder (null none), its state (0..9) and position.
  GAME_ACTOR* (*Ball_GetHolder)();
  int32_t (*Ball_GetState)();
  int32_t (*Ball_GetPosition)(float out[4]);
  int32_t (*Rules_IsPointInLane)(const float point[4], float margin);
  // The layout placement of slot s's part at time t relative to slot 0's:
  // x, z offset and heading offset. 0: none.
  int32_t (*Rules_GetLayoutPlacement)(const ANIM_MULTI_CLIP* resource, int32_t slot, float t, float out_xz[2],
                                      int32_t* out_heading);
  // The team AI's ball-watch action for the actor (its target the ball, or
  // the attacked rim, at 289.56 cm).
  void (*TeamAI_SetBallWatchAction)(GAME_ACTOR* actor);
  // The team AI's notice that the actor played a reaction row.
  void (*TeamAI_NotifyReaction)(GAME_ACTOR* actor);
  // The position row of an injury type; the seventh word 0 marks the
  // player unavailable. Null: no row.
  const int32_t* (*Arena_GetPositionRow)(int32_t injury_type);
  // The locomotion kinds' update and start handlers, index = kind; the
  // update of kind 0 is the animation share's.
  uint32_t (*MultiAnim_UpdateLocomotionKind[LOCOMOTION_KINDS])(GAME_ACTOR* actor, uint32_t flags);
  uint32_t (*MultiAnim_StartLocomotionKind[LOCOMOTION_KINDS])(GAME_ACTOR* actor, uint32_t flags);
  // The catch-up entry search: 1 when it wrote a catch-up start.
  int32_t (*MultiAnim_SearchCatchUpEntry)(GAME_ACTOR* actor, int32_t angle, uint32_t required, uint32_t optional);
  void (*CourtEval_PostLocomotionEvent)(GAME_ACTOR* actor, int32_t row, int32_t orientation);
  void (*GameType_NoteDefenderRelease)(GAME_ACTOR* actor);
  void (*Behavior_ReleasePlayerSlot)(GAME_ACTOR* actor);
  void (*Rules_RequestActorControl)(int32_t user_slot, int32_t request, float value);
  float (*Rules_GetStateTenTime)();
  // The actor's position predicted t s ahead; 1 when written.
  int32_t (*Ball_PredictActorPosition)(const GAME_ACTOR* actor, float t, float out[4]);
  // The deny moves: post fronting allowed now, the defender may start a
  // deny animation against the opponent, its start with a deny move kind
  // and point, the defender's two deny counters, his deny record's active
  // word; the animation layer's deny move kind for the pair (0 none) and
  // the end of a running deny.
  int32_t (*MultiAnim_CanFrontPost)();
  int32_t (*MultiAnim_CanDeny)(GAME_ACTOR* defender, GAME_ACTOR* opponent, int32_t flag);
  void (*MultiAnim_StartDeny)(GAME_ACTOR* defender, int32_t kind, const float point[4]);
  void (*MultiAnim_GetDenyCounts)(const GAME_ACTOR* defender, int32_t out[2]);
  int32_t (*MultiAnim_IsDenyActive)(const GAME_ACTOR* actor);
  int32_t (*Anim_ChooseDenyMove)(GAME_ACTOR* defender, GAME_ACTOR* opponent);
  void (*Anim_CancelDeny)(GAME_ACTOR* actor);
};
// Copied; null empties every entry.
void MultiAnim_SetSeams(const MULTIANIM_SEAMS* seams);

GAME_ACTOR* MultiAnim_BallHolder();
int32_t MultiAnim_BallState();
// 1 and the position, or 0 and out untouched.
int32_t MultiAnim_BallPosition(float out[4]);
int32_t MultiAnim_IsPointInLane(const float point[4], float margin);
const int32_t* MultiAnim_GetPositionRow(int32_t injury_type);
void MultiAnim_SetBallWatchAction(GAME_ACTOR* actor);
void MultiAnim_NotifyReaction(GAME_ACTOR* actor);
int32_t MultiAnim_GetLayoutPlacement(const ANIM_MULTI_CLIP* resource, int32_t slot, float t, float out_xz[2],
                                     int32_t* out_heading);

// 1 once every resting kind (0, 1 and 2) has a start handler: until then
// the locomotion state plays nothing, and free movement stays with the
// animation layer's locomotion state.
int32_t MultiAnim_CanStartLocomotionKinds();
uint32_t MultiAnim_CallKindUpdate(int32_t kind, GAME_ACTOR* actor, uint32_t flags);
uint32_t MultiAnim_CallKindStart(int32_t kind, GAME_ACTOR* actor, uint32_t flags);
int32_t MultiAnim_SearchCatchUpEntry(GAME_ACTOR* actor, int32_t angle, uint32_t required, uint32_t optional);
void MultiAnim_PostLocomotionEvent(GAME_ACTOR* actor, int32_t row, int32_t orientation);
void MultiAnim_NoteDefenderRelease(GAME_ACTOR* actor);
void MultiAnim_ReleasePlayerSlot(GAME_ACTOR* actor);
void MultiAnim_RequestActorControl(int32_t user_slot, int32_t request, float value);
float MultiAnim_GetStateTenTime();
// The predicted position, or out untouched (the actor stays where it is).
void MultiAnim_PredictActorPosition(const GAME_ACTOR* actor, float t, float out[4]);

int32_t MultiAnim_CanFrontPost();
int32_t MultiAnim_CanDeny(GAME_ACTOR* defender, GAME_ACTOR* opponent, int32_t flag);
void MultiAnim_StartDeny(GAME_ACTOR* defender, int32_t kind, const float point[4]);
// Both counters 0 without an entry.
void MultiAnim_GetDenyCounts(const GAME_ACTOR* defender, int32_t out[2]);
int32_t MultiAnim_IsDenyActive(const GAME_ACTOR* actor);
int32_t Anim_ChooseDenyMove(GAME_ACTOR* defender, GAME_ACTOR* opponent);
void Anim_CancelDeny(GAME_ACTOR* actor);
