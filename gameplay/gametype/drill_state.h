// The drill state that game-type code assigns to an actor, the actor of a
// team's drill role, the pass drill's signal, the special drill, a drill's
// per-slot value and its point queries. No drill runs yet: no drill has
// assigned its state descriptor, no team has a drill-role actor, no pass
// drill signals, the special drill is off, every slot value is 0 and no
// query has a point.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct TEAM_GAME_RECORD;

int32_t GameType_IsActorInDrillState(const GAME_ACTOR* actor);
GAME_ACTOR* GameType_GetDrillActor(const TEAM_GAME_RECORD* team);
// 1 when the drill manager is present with kind 1, active and ready for
// the pass.
int32_t GameType_IsDrillPassReady();
int32_t GameType_IsSpecialDrill();
// The drill's value (0..99) for the court slot.
float GameType_GetDrillSlotValue(int32_t court_slot);
// 1 and the point of the drill's query for the actor.
int32_t GameType_QueryDrillPoint(float out[4], const GAME_ACTOR* actor, int32_t query);
