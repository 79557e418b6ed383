#include "gameplay/gametype/game_type_hooks.h"

void GameType_OnMadeShotHooks(GAME_ACTOR*, GAME_BALL*, int32_t) {}
void GameType_OnMadeShotStats(GAME_ACTOR*, GAME_BALL*) {}
void GameType_OnMissedShotStats(GAME_ACTOR*, GAME_BALL*, int32_t) {}
void GameType_OnRebound(GAME_ACTOR*, int32_t) {}
void GameType_OnTurnover(GAME_ACTOR*, int32_t) {}
void GameType_OnSteal(GAME_ACTOR*) {}
void GameType_OnDefensiveViolation(GAME_ACTOR*) {}

