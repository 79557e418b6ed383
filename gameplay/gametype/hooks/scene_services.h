// What the game-type, drill and scene launchers ask of the current game
// type: its aim point and zone, the spots its play data carries, the aims it
// chooses for a computer or reads from a user, its placement step and
// adjustment, the drill record's mode and its court-side obstacle query (its
// actor animations are actor_idle.h's). No game type is current and no
// drill record is loaded yet, so none aims, no play data carries a spot, the
// mode is 0 and no obstacle stands in the way. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 1 and the point the game type aims at; 0 without one.
int32_t GameType_GetAimPoint(float out[4]);
// 1 and the spot and angle that play data (an index, 0 none) carries.
int32_t GameType_GetPlayDataSpot(int32_t data, float out[4], int32_t* angle);
// 1 and the aim spot and angle the game type chooses for a computer actor,
// or the user's current aim.
int32_t GameType_ChooseAim(const GAME_ACTOR* actor, float out[4], int32_t* angle);
int32_t GameType_GetUserAim(const GAME_ACTOR* actor, float out[4], int32_t* angle);
// 1 when the spot lies in the game type's aim zone.
int32_t GameType_IsInAimZone(const float spot[4]);
// The game type hears the aim a play was started with.
void GameType_OnPlayAimed(int32_t data, int32_t angle, const float spot[4], float speed);
// The game type's current adjustment of a play spot.
void GameType_AdjustPlaySpot(float spot[4]);
// The placement step of a play start; non-zero ends the launcher there.
int32_t GameType_RunPlacementStep(GAME_ACTOR* actor, int32_t data);
// The challenge session's mode 0..4 (the drill module answers it).
int32_t GameType_GetDrillMode();
// 1 when court-side obstacles stand in the actor's way.
int32_t GameType_ObstacleQuery(const GAME_ACTOR* actor);
// The value the game type's query gives for the actor.
int32_t GameType_QueryActorValue(const GAME_ACTOR* actor);
