// The launchers' calls into decision routines of the behaviour modules that
// are not in the program yet: whether a defender goes for the holder's ball
// and may check it, and the route record of an off-ball route (the shot
// distance a player picks is clock_decisions.h's). Each is a named entry
// that forwards to the installed routine; unset, it answers as a player AI
// that decides nothing (no ball take, no ball check, no rolled route and an
// untouched record). The routines' own code, or a test, installs them;
// null restores the world without them. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct BEHAVIOR_LAUNCHER_SEAMS {
  int32_t (*roll_ball_take)(GAME_ACTOR* holder, GAME_ACTOR* defender, int32_t attempts);
  int32_t (*may_check_ball)(GAME_ACTOR* defender, GAME_ACTOR* b, GAME_ACTOR* a);
  int32_t (*init_route_record)(int32_t kind, GAME_ACTOR* actor, uint32_t* record);
  void (*start_route_kind)(float x_scale, GAME_ACTOR* actor, uint32_t* record);
};
// The table is copied; any entry may be null.
void Behavior_SetLauncherSeams(const BEHAVIOR_LAUNCHER_SEAMS* seams);

// 1 when the defender goes for the holder's ball.
int32_t Behavior_RollBallTake(GAME_ACTOR* holder, GAME_ACTOR* defender, int32_t attempts);
int32_t Behavior_MayCheckBall(GAME_ACTOR* defender, GAME_ACTOR* b, GAME_ACTOR* a);
// The route record's words 0..24; the rolled flag.
int32_t Behavior_InitRouteRecord(int32_t kind, GAME_ACTOR* actor, uint32_t* record);
void Behavior_StartRouteKind(float x_scale, GAME_ACTOR* actor, uint32_t* record);
