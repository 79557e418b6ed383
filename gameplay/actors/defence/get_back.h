// The defence's get-back state (team control state 20: after a change of
// possession every defender races back) and the small per-defender tests
// the defensive behaviours and states ask.
//
// The get-back record is the help state record (help_defence.h): the
// reaction time of each defender (ready_time), the three five-entry tables
// cleared on entry, the safety as the reference defender, and the deepest
// ball line with the time it was reached (leave_distance, leave_time). The
// wait ends when the ball crosses a line, when every defender is back, or
// when the ball has stayed away from its deepest line long enough: 1.5 s
// at the deepest line, none 1371.6 behind it. A human defender still deep
// in the other half keeps the defence waiting regardless of the time.
//
// The hooks take the defending team; their control record is that team's.
// `Actor_AddPullToTarget` needs the rendering engine's reciprocal length,
// handed down (ACTOR_GET_BACK_SERVICES); without it no pull is added. No
// draws. Main thread only.
#pragma once
#include <cstdint>

struct BEHAVIOR_PULL_PARAMS;
struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t ACTOR_GET_BACK_STATE = 20;
constexpr float ACTOR_GET_BACK_DEEP = 853.44f;
constexpr float ACTOR_GET_BACK_WAIT = 1.5f;
constexpr float ACTOR_GET_BACK_WAIT_SLOPE = 0.0010936132f;  // s per cm behind the deepest line

struct ACTOR_GET_BACK_SERVICES {
  float (*reciprocal_length)(const float v[4]);  // 1 / |v|
};
// The table is copied; null restores the world without it.
void Actor_SetGetBackServices(const ACTOR_GET_BACK_SERVICES* services);
const ACTOR_GET_BACK_SERVICES& Actor_GetGetBackServices();

// Animation categories 10..48 that keep the holder's defence in the
// get-back state; every other category lets it go.
int32_t Actor_IsGetBackBlockingCategory(int32_t category);

// ------------------------------------------------- control-state hooks

void Actor_EnterGetBackState(TEAM_GAME_RECORD* defence);
// 1 when it changed the state, else 0.
int32_t Actor_UpdateGetBackState(TEAM_GAME_RECORD* defence, int32_t argument);
// Changes to state 1 or to the next state; 1.
int32_t Actor_LeaveOnBallLine(const float ball_point[4], TEAM_GAME_RECORD* defence, int32_t exit_switch);
void Actor_TestBallPastLine(TEAM_GAME_RECORD* defence);

// ------------------------------------------------- defender tests

int32_t Actor_IsOutletThreat(const GAME_ACTOR* defender, const GAME_ACTOR* runner);
int32_t Actor_IsInGuardingPosition(const GAME_ACTOR* defender, const GAME_ACTOR* attacker);
// 2.0 or -1.0.
float Actor_GetPostCrowdValue(const GAME_ACTOR* actor);
// The two reference players are the inbound references (zone_defence.h).
void Actor_ReleaseFarHelpers(TEAM_GAME_RECORD* team, const GAME_ACTOR* actor);
void Actor_AddPullToTarget(const BEHAVIOR_PULL_PARAMS* params, float vector[4]);
int32_t Actor_MayGamble(const GAME_ACTOR* actor, float distance);

// A point with its flag word (0x40 and 0x04 together: a fixed close-out
// point).
struct ACTOR_POINT_RECORD {
  float point[4];
  uint32_t flags;
};
int32_t Actor_ShouldCloseOut(const ACTOR_POINT_RECORD* record, const GAME_ACTOR* attacker, const GAME_ACTOR* defender);
int32_t Actor_StepTowardBall(const GAME_ACTOR* defender, float point[4], const GAME_ACTOR* attacker,
                             const GAME_ACTOR* target);
GAME_ACTOR* Actor_FindShotContester(const TEAM_GAME_RECORD* team, const GAME_ACTOR* excluded);
// A sort comparator: computer players by distance to the user's player,
// then user-controlled ones, then null.
int32_t Actor_CompareByUserDistance(const GAME_ACTOR* a, const GAME_ACTOR* b);
