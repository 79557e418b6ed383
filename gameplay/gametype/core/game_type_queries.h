// What the game type answers the intensity and late-game code before any
// game type is built: no game type answers a value query, it keeps no
// intensity state of its own, and a period allows the standard five team
// fouls. No game type ends a behaviour group: every group stays alive.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t GAMETYPE_STANDARD_FOUL_LIMIT = 5;

// Non-zero when the game type answers; out holds five values (cleared
// when it does not).
int32_t GameType_QueryValue(int32_t a, int32_t b, int32_t out[5]);
void GameType_ResetIntensityState();
int32_t GameType_TeamFoulLimit();
// 0 ends the actor's group walk in live play.
int32_t GameType_KeepsGroupAlive(const GAME_ACTOR* actor);
// The three flags of the newest game event 102 for the actor: all 0, since
// no game type records game events yet.
void GameType_TestRecentEvent102(const GAME_ACTOR* actor, int32_t* a, int32_t* b, int32_t* c);
// The value the current game type's {player, value} table gives the
// actor's player; -1 since no game type keeps such a table yet.
int32_t GameType_GetPlayerPairValue(const GAME_ACTOR* actor);
