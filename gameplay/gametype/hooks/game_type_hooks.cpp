#include "gameplay/gametype/hooks/game_type_hooks.h"

#include "gameplay/rules/state/scoring_state.h"

void GameType_OnMadeShotHooks(GAME_ACTOR*, GAME_BALL*, int32_t) {}
void GameType_OnMadeShotStats(GAME_ACTOR*, GAME_BALL*) {}
void GameType_OnMissedShotStats(GAME_ACTOR*, GAME_BALL*, int32_t) {}
void GameType_OnRebound(GAME_ACTOR*, int32_t) {}
void GameType_OnTurnover(GAME_ACTOR*, int32_t) {}
void GameType_OnSteal(GAME_ACTOR*) {}
void GameType_OnDefensiveViolation(GAME_ACTOR*) {}

int32_t GameType_IsMidFreeThrowTrip() {
  const RULES_FREE_THROW_AWARD& a = Rules_GetScoringState()->award;
  return a.kind != 7 && a.left > 0 && (a.awarded == 1 || a.left < a.awarded) ? 1 : 0;
}
