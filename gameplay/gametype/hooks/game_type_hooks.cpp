#include "gameplay/gametype/hooks/game_type_hooks.h"

#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/drills/tutorial_manager.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace game_type_hooks_local {
// The tutorial drill hears the game while its attempt runs in a phase.
TUTORIAL_MODE_BASE_DRILL_MANAGER* ListeningDrill() {
  TUTORIAL_MODE_BASE_DRILL_MANAGER* d = Rules_GetActiveDrill();
  return d && d->attempt_state == TUTORIAL_ATTEMPT_RUNNING && Rules_GetTutorialPhase() != 0 ? d : nullptr;
}
}  // namespace game_type_hooks_local

namespace GTH = game_type_hooks_local;

void GameType_OnMadeShotHooks(GAME_ACTOR*, GAME_BALL*, int32_t) {}
void GameType_OnMadeShotStats(GAME_ACTOR*, GAME_BALL*) {}
void GameType_OnMissedShotStats(GAME_ACTOR*, GAME_BALL*, int32_t) {}

void GameType_OnRebound(GAME_ACTOR* player, int32_t) {
  if (const DRILL_HOOKS* hooks = CourtEval_GetDrillHooks(); hooks && hooks->rebound) hooks->rebound(player);
}

void GameType_OnTurnover(GAME_ACTOR* player, int32_t) {
  if (TUTORIAL_MODE_BASE_DRILL_MANAGER* d = GTH::ListeningDrill()) d->OnFoulOrTurnover(player);
}

void GameType_OnSteal(GAME_ACTOR* stealer) {
  if (TUTORIAL_MODE_BASE_DRILL_MANAGER* d = GTH::ListeningDrill()) d->OnSteal(stealer);
}

void GameType_OnDefensiveViolation(GAME_ACTOR* player) {
  TUTORIAL_MODE_BASE_DRILL_MANAGER* d = GTH::ListeningDrill();
  if (!d) return;
  d->OnFoul(player);
  d->OnFoulOrTurnover(player);
}

int32_t GameType_OnBallOutOfBounds(const GAME_BALL* ball) {
  if (!ball) return 0;
  const bool three_point_contest = GameMode_GetPlayType() == 4 && GameMode_GetPlayVariant() == 1;
  return three_point_contest || GameMode_IsLocalVariant2() ? 1 : 0;
}

int32_t GameType_IsMidFreeThrowTrip() {
  const RULES_FREE_THROW_AWARD& a = Rules_GetScoringState()->award;
  return a.kind != 7 && a.left > 0 && (a.awarded == 1 || a.left < a.awarded) ? 1 : 0;
}
