// The module routines the launchers call whose own module is still on its
// way (the decision rolls, stand spots, placement and match helpers): the
// answers of a world without those routines. Removed when that module lands.
#pragma once
#include <cstdint>
struct GAME_ACTOR;
constexpr int32_t BEHAVIOR_ROUTE_KINDS = 6;
extern const float BEHAVIOR_ROUTE_END_SPOTS[BEHAVIOR_ROUTE_KINDS][2];
int32_t Behavior_MayStartMarkCurve(GAME_ACTOR* actor);
int32_t Behavior_MayStartMarkBySlot(GAME_ACTOR* actor, GAME_ACTOR* target);
int32_t Behavior_MayStartMarkMatched(GAME_ACTOR* actor);
float Behavior_IsCategory20Or21(const GAME_ACTOR* actor);
int32_t Behavior_PickDrillOption(const GAME_ACTOR* actor);
int32_t Behavior_GetMatchClass();
void Behavior_GetHandOffset(const GAME_ACTOR* actor, float out[4]);
void Behavior_RaiseScriptEvent(int32_t event);
float Behavior_TimeToHandEvent(const GAME_ACTOR* actor);
int32_t Behavior_IsRecentDeadBall();
void Behavior_SetPlaySlotState(GAME_ACTOR* actor, int32_t state);
void Behavior_GetTeamLeadSpot(const GAME_ACTOR* actor, float out[4]);
struct TEAM_GAME_RECORD;
TEAM_GAME_RECORD* Rules_GetRestartTeam();
