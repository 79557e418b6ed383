// The scripted movements of arena actors in scenes: the generic go to a
// point and act of every actor kind, the walk to a kind's stand point, the
// escort of another actor to his scene entry, the scene walk that starts
// one scene action, the eased walk, the walk to a bench seat and the timed
// hold before a move.
//
// The scene word these rows test is the actor's seat state: while it is
// set (not 7, getting up) the actor asks for move 150 and stands up first.
// Bench seats are the venue's bench seat markers of the actor's side
// (actors/core/actor_venue.h); the gaze modes are the gaze controller's.
//
// What they ask of code not written yet comes through
// Behavior_SetArenaServices: a bench actor's group (the multi-actor
// code's), the scene distance setting, the presentation's show modes, the
// arrival step and call-backs, the return of kinds 6 and 7 to their posts
// and the post word of kind 4 (the arena's), the next scene action and the
// scene leads, the two scene actions of the scene walk and the escort's
// end check. Without an entry nobody waits on a group, the scene distance
// is 0 (a go-to arrives only on its point), no show mode runs, no arrival
// step, call-back, post return or post word runs, no scene action starts
// (no next action time comes), nobody leads a scene and no escort ends
// before its escorted actor reaches his entry. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

extern const BEHAVIOR_DESC BEHAVIOR_ACTOR_GO_TO;
extern const BEHAVIOR_DESC BEHAVIOR_GO_TO_KIND_STAND;
extern const BEHAVIOR_DESC BEHAVIOR_ESCORT;
extern const BEHAVIOR_DESC BEHAVIOR_SCENE_WALK;
extern const BEHAVIOR_DESC BEHAVIOR_WALK_EASED;
extern const BEHAVIOR_DESC BEHAVIOR_GO_TO_BENCH_SEAT;
extern const BEHAVIOR_DESC BEHAVIOR_HOLD_THEN_MOVE;

struct BEHAVIOR_ARENA_SERVICES {
  // A bench actor's group leader and the group point; null without a group.
  GAME_ACTOR* (*MultiAnim_GetGroupLeader)(const GAME_ACTOR* actor, float point[4]);
  // The scene distance setting (feet).
  float (*GameMode_GetSceneDistance)();
  // 1 in the presentation's show modes 15 to 17.
  int32_t (*Presentation_IsShowMode)();
  // Kind 4's post word set while it goes to its point.
  void (*Arena_SetPostWord)(GAME_ACTOR* actor);
  // The arrival step of a player, bench player or kind-5 actor with his
  // side's bench record.
  void (*Behavior_RunArrivalStep)(GAME_ACTOR* actor, TEAM_GAME_RECORD* team);
  // The call-back word 18 names, with words 8-11; 1 when one ran.
  int32_t (*Behavior_RunArrivalCallback)(GAME_ACTOR* actor, int32_t callback, const int32_t words[4]);
  void (*Arena_ReturnToPost)(GAME_ACTOR* actor);
  // Starts the entry's next scene action; the seconds until the one after
  // (0: none started).
  float (*MultiAnim_StartNextSceneAction)(GAME_ACTOR* actor, void* params);
  // 1 for one of the two scene leads or an actor whose scene record has
  // bit 0 clear.
  int32_t (*MultiAnim_MayStartSceneAction)(const GAME_ACTOR* actor);
  // The scene walk's two actions (the animation layer's with word 14, the
  // game type's); each gives the started action (0 none).
  int32_t (*Anim_StartSceneAction)(GAME_ACTOR* actor, int32_t action);
  int32_t (*GameType_StartSceneAction)(GAME_ACTOR* actor);
  // 1 when an arrived escort may end.
  int32_t (*Behavior_IsEscortDone)(GAME_ACTOR* escort, GAME_ACTOR* escorted);
};
// The table is copied; null restores the empty one.
void Behavior_SetArenaServices(const BEHAVIOR_ARENA_SERVICES* services);
const BEHAVIOR_ARENA_SERVICES& Behavior_GetArenaServices();

constexpr int32_t BEHAVIOR_SCENE_STAND_UP_MOVE = 150;
constexpr int32_t BEHAVIOR_GO_TO_FAR_MOVE = 161;     // kind 7 far from its point
constexpr int32_t BEHAVIOR_GO_TO_COURT_MOVE = 163;   // kind 6 inside the court, once
constexpr float BEHAVIOR_GROUP_WAIT_DISTANCE = 213.36f;
constexpr float BEHAVIOR_GO_TO_SPEED = 0.41f;
constexpr float BEHAVIOR_GO_TO_REFEREE_SPEED = 0.6f;
constexpr float BEHAVIOR_GO_TO_FAR = 457.2f;
constexpr float BEHAVIOR_ARRIVAL_RADIUS = 243.84f;
constexpr float BEHAVIOR_ARRIVAL_RADIUS_KIND7 = 609.6f;
constexpr float BEHAVIOR_ARRIVAL_RADIUS_SHOW = 3048.0f;
constexpr int32_t BEHAVIOR_GO_TO_GAZE_MODE = 16;
constexpr int32_t BEHAVIOR_WALK_GAZE_MODE = 3;

// BEHAVIOR_ACTOR_GO_TO's words.
struct BEHAVIOR_ACTOR_GO_TO_PARAMS {
  float point[4];         // 0-3
  int32_t heading;        // 4
  int32_t words5[3];
  int32_t callback_words[4];  // 8-11
  int32_t words12[6];
  int32_t callback;       // 18: the arrival call-back (0 none)
  int32_t words19[5];
  int32_t arrived;        // 24
  int32_t court_move;     // 25: kind 6 asked for move 163
  int32_t words26[2];
  float delay;            // 28: seconds, counted down first
  float next_action;      // 29: game time
  int32_t repeats;        // 30
  int32_t end;            // 31: with it the row ends on arrival
};
static_assert(offsetof(BEHAVIOR_ACTOR_GO_TO_PARAMS, callback) == 72 &&
                  offsetof(BEHAVIOR_ACTOR_GO_TO_PARAMS, arrived) == 96 &&
                  offsetof(BEHAVIOR_ACTOR_GO_TO_PARAMS, end) == 124,
              "go-to words 18, 24 and 31");

struct BEHAVIOR_KIND_STAND_PARAMS {
  float delay;     // 0: seconds
  int32_t ready;   // 1: without it the row ends
  float distance;  // 2: closer than this to the stand point it ends
};

struct BEHAVIOR_ESCORT_PARAMS {
  int32_t words0[28];
  float delay;  // 28
  int32_t words29[12];
  BEHAVIOR_ACTOR_REF escorted;  // 41
};
static_assert(offsetof(BEHAVIOR_ESCORT_PARAMS, escorted) == 164, "escort word 41");
constexpr float BEHAVIOR_ESCORT_DISTANCE = 182.88f;
constexpr float BEHAVIOR_ESCORT_NEAR_SPEED = 0.41f;
constexpr float BEHAVIOR_ESCORT_FAR_SPEED = 0.75f;
constexpr float BEHAVIOR_ESCORT_TOLERANCE = 60.96f;
constexpr float BEHAVIOR_ESCORT_FACING_SPEED = 0.1f;

struct BEHAVIOR_SCENE_WALK_PARAMS {
  int32_t words0[5];
  float countdown;   // 5: seconds
  int32_t words6[5];
  int32_t started;   // 11: the action started
  int32_t words12[2];
  int32_t action;    // 14: the animation layer's action to start (0: the game type's)
};
static_assert(offsetof(BEHAVIOR_SCENE_WALK_PARAMS, started) == 44 && offsetof(BEHAVIOR_SCENE_WALK_PARAMS, action) == 56,
              "scene walk words 11 and 14");

struct BEHAVIOR_WALK_EASED_PARAMS {
  float point[4];    // 0-3
  float start_time;  // 4
  float magnitude;   // 5: the eased stick
};
constexpr float BEHAVIOR_EASED_SPEED = 0.635f;
constexpr float BEHAVIOR_EASED_THROW_IN_SPEED = 0.725f;
constexpr float BEHAVIOR_EASED_TIME = 3.0f;
constexpr float BEHAVIOR_EASED_TOLERANCE = 60.96f;

struct BEHAVIOR_BENCH_SEAT_PARAMS {
  int32_t seat;  // 0: the seat marker's index
};
constexpr float BEHAVIOR_SEAT_SPEED = 0.5f;
constexpr float BEHAVIOR_SEAT_PLAYER_SPEED = 0.41f;
constexpr int32_t BEHAVIOR_SEAT_TURN = 1820;

struct BEHAVIOR_HOLD_MOVE_PARAMS {
  float time;         // 0: game time of the move
  int32_t requested;  // 1
};
constexpr int32_t BEHAVIOR_HOLD_MOVE = 17;
constexpr int32_t BEHAVIOR_HOLD_MOVE_CATEGORY = 0x28;
constexpr uint32_t BEHAVIOR_HOLD_ANIM_FLAG = 0x1000u;  // in ANIM_STATE flag word A

// Arrives within the scene distance, stays arrived within the arrival
// radius, and at the point runs the arrival step, then its call-back or
// the post return and the next scene action whenever the next action time
// passes while repeats remain.
int32_t Behavior_UpdateActorGoTo(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateGoToKindStand(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateEscort(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateSceneWalk(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateWalkEased(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateGoToBenchSeat(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateHoldThenMove(GAME_ACTOR* actor, void* params);

// The pushes. The go-to: the point, heading, delay and repeats, its next
// action at once. The scene walk's is the scene starts' Scene_PushSceneWalk
// (actor_placements.h).
BEHAVIOR_ENTRY* Behavior_PushActorGoTo(GAME_ACTOR* actor, const float point[4], int32_t heading, float delay,
                                       int32_t repeats);
BEHAVIOR_ENTRY* Behavior_PushGoToKindStand(GAME_ACTOR* actor, float delay, float distance);
BEHAVIOR_ENTRY* Behavior_PushEscort(GAME_ACTOR* actor, GAME_ACTOR* escorted, float delay);
BEHAVIOR_ENTRY* Behavior_PushWalkEased(GAME_ACTOR* actor, const float point[4]);
BEHAVIOR_ENTRY* Behavior_PushGoToBenchSeat(GAME_ACTOR* actor, int32_t seat);
BEHAVIOR_ENTRY* Behavior_PushHoldThenMove(GAME_ACTOR* actor, float time);
