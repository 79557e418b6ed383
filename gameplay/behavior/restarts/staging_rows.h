// The stoppage and staging movement behaviours: between live plays the
// players walk to centre court, to a point, to a line-up or stand spot, to
// the sideline, into a pose, or beside the ball handler; they gather
// around (or keep away from) the player the game type keeps as the
// stoppage focus and idle while they wait.
//
// Three conventions: the stance check (a stance in force other than 0 and
// 7 makes a walker request move 150, or 157 for the centre-court walk,
// instead of walking; it stays); the idle look-around (Anim_TryIdleAction
// no more often than every 5 s, its time kept in the stack's event time);
// the stoppage focus (the game-state-16 rows end without it or outside
// game state 16). Arrival comes from Rules_SteerActorTo. The pose routine
// of the ball code and the game type's idle actions start nothing yet, so
// a walker that would start a pose keeps walking and the idle requests are
// refused. Main thread only.
#pragma once
#include <cstdint>

struct BEHAVIOR_DESC;
struct BEHAVIOR_ENTRY;
struct GAME_ACTOR;

// BEHAVIOR_WALK_TO_CENTRE, BEHAVIOR_WALK_TO_POINT and
// BEHAVIOR_WALK_TO_TAGGED_POINT are the catalogue's Behavior_RushCourt,
// Behavior_StrollToPoint and Behavior_SidelineWatchPossession rows
// (behavior_rows.h); BEHAVIOR_GO_TO_STAND_POSITION is the sideline rows'
// Behavior_SidelineWalk (sideline_rows.h, catalogued as
// Behavior_GoToStandSpot), whose update is here.
extern const BEHAVIOR_DESC BEHAVIOR_WALK_AND_IDLE;
extern const BEHAVIOR_DESC BEHAVIOR_WALK_INTO_POSE;
extern const BEHAVIOR_DESC BEHAVIOR_FOLLOW_LEADER;
extern const BEHAVIOR_DESC BEHAVIOR_WALK_TO_LINE_SPOT;
extern const BEHAVIOR_DESC BEHAVIOR_WALK_TO_SIDELINE;
extern const BEHAVIOR_DESC BEHAVIOR_STAND_BESIDE_HANDLER;
extern const BEHAVIOR_DESC BEHAVIOR_SHADOW_LOOSE_BALL;
extern const BEHAVIOR_DESC BEHAVIOR_STOPPAGE_GATHER;
extern const BEHAVIOR_DESC BEHAVIOR_STOPPAGE_KEEP_AWAY;
extern const BEHAVIOR_DESC BEHAVIOR_STOPPAGE_POSE;
extern const BEHAVIOR_DESC BEHAVIOR_STOPPAGE_RING;
extern const BEHAVIOR_DESC BEHAVIOR_WALK_PATH;
extern const BEHAVIOR_DESC BEHAVIOR_TIMED_MOVE;
extern const BEHAVIOR_DESC BEHAVIOR_LEAVE_AND_WALK;
extern const BEHAVIOR_DESC BEHAVIOR_HUDDLE_IDLE;
extern const BEHAVIOR_DESC BEHAVIOR_STAGED_WALK;
extern const BEHAVIOR_DESC BEHAVIOR_WALK_WITH_PACE;
extern const BEHAVIOR_DESC BEHAVIOR_FETCH_BALL;

int32_t Behavior_UpdateWalkToCentre(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateWalkToPoint(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateGoToStandPosition(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateWalkAndIdle(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateWalkIntoPose(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateFollowLeader(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateWalkToLineSpot(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateWalkToSideline(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateStandBesideHandler(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateShadowLooseBall(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateStoppageGather(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateStoppageKeepAway(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateStoppagePose(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateStoppageRing(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateWalkPath(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateWalkToTaggedPoint(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateTimedMove(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateLeaveAndWalk(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateHuddleIdle(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateStagedWalk(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateWalkWithPace(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateFetchBall(GAME_ACTOR* actor, void* params);

// What the staging rows ask of the arena, above gameplay: the points of an
// arena actor's path. The shell fills the table; a null entry answers as an
// arena without paths (no point: the path walk ends at once).
struct BEHAVIOR_STAGING_SERVICES {
  int32_t (*Arena_GetPathPoint)(const GAME_ACTOR* actor, int32_t index, float out[4]);
  int32_t (*Arena_GetPathPointCount)(const GAME_ACTOR* actor);
};
// The table is copied; null restores the arena without paths.
void Behavior_SetStagingServices(const BEHAVIOR_STAGING_SERVICES* services);
const BEHAVIOR_STAGING_SERVICES& Behavior_GetStagingServices();

// The timed move's constant table: the move each kind (word 1) requests; a
// 0 entry starts the game type's action of that kind instead (none yet).
constexpr int32_t BEHAVIOR_TIMED_MOVE_KINDS = 4;
extern const int32_t BEHAVIOR_TIMED_MOVES[BEHAVIOR_TIMED_MOVE_KINDS];
BEHAVIOR_ENTRY* Behavior_PushTimedMove(GAME_ACTOR* actor, int32_t kind, float delay);
// The other walks' pushes: the point in words 0-3 (the leader's and the
// tagged walk's as said), their other words 0.
BEHAVIOR_ENTRY* Behavior_PushStandBeside(GAME_ACTOR* actor, const float point[4]);
BEHAVIOR_ENTRY* Behavior_PushLeaveAndWalk(GAME_ACTOR* actor, const float point[4]);
BEHAVIOR_ENTRY* Behavior_PushWalkWithPace(GAME_ACTOR* actor, const float point[4], float speed);
// The leader in word 0, the target in words 4-7.
BEHAVIOR_ENTRY* Behavior_PushFollowLeader(GAME_ACTOR* actor, const GAME_ACTOR* leader, const float target[4]);
// Start time in word 0, the watched side in word 1, the point in words 4-7.
BEHAVIOR_ENTRY* Behavior_PushWalkToTagged(GAME_ACTOR* actor, float start, int32_t side, const float point[4]);
// The end time in word 5.
BEHAVIOR_ENTRY* Behavior_PushHuddleIdle(GAME_ACTOR* actor, float end_time);
BEHAVIOR_ENTRY* Behavior_PushShadowLoose(GAME_ACTOR* actor);
// The drop point in words 4-7, its tolerance in word 14.
BEHAVIOR_ENTRY* Behavior_PushFetchBall(GAME_ACTOR* actor, const float drop[4], float tolerance);
BEHAVIOR_ENTRY* Behavior_PushStagedWalk(GAME_ACTOR* actor, const float stand[4], const float walk[4], float wait_until);

// 1 when the stance in force sent the move instead of a walk.
int32_t Behavior_ApplyStanceCheck(GAME_ACTOR* actor, int32_t move);
// The idle look-around: 1 when an idle action started (at most every 5 s).
int32_t Behavior_TryIdleLook(GAME_ACTOR* actor, const float point[4]);

// The stand-spot fallback of the walk to a stand position.
constexpr float BEHAVIOR_STAND_POSITION_FALLBACK_X = 914.4f;

BEHAVIOR_ENTRY* Behavior_PushWalkToCentre(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushWalkToPoint(GAME_ACTOR* actor, const float point[4]);
BEHAVIOR_ENTRY* Behavior_PushWalkAndIdle(GAME_ACTOR* actor, const float point[4], float speed);
BEHAVIOR_ENTRY* Behavior_PushWalkIntoPose(GAME_ACTOR* actor, const float point[4], int32_t heading, float near,
                                          float far);
BEHAVIOR_ENTRY* Behavior_PushWalkToLineSpot(GAME_ACTOR* actor, const float point[4]);
BEHAVIOR_ENTRY* Behavior_PushWalkToSideline(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushStoppageRow(GAME_ACTOR* actor, const BEHAVIOR_DESC* row, float end_time);
