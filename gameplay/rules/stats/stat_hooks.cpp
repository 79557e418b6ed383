#include "gameplay/rules/stats/stat_hooks.h"

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/flow/match_clock.h"

namespace stat_hooks_local {
constexpr int32_t kFreeThrowState = 14;
RULES_STAT_HOOKS hooks = {};
int32_t shot_in_state14 = 0;
GAME_ACTOR* shooter = nullptr;
}  // namespace stat_hooks_local

namespace SHKL = stat_hooks_local;

void Rules_SetStatHooks(const RULES_STAT_HOOKS* hooks) { SHKL::hooks = hooks ? *hooks : RULES_STAT_HOOKS{}; }
const RULES_STAT_HOOKS& Rules_GetStatHooks() { return SHKL::hooks; }

void Rules_StatOnPass(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  const RULES_STAT_HOOKS& h = SHKL::hooks;
  if (h.Stats_OnAssistPass) h.Stats_OnAssistPass(passer, receiver);
  if (h.Stats_OnCatchPass) h.Stats_OnCatchPass(passer, receiver);
}

void Rules_StatOnNewHolder(GAME_ACTOR* actor) {
  const RULES_STAT_HOOKS& h = SHKL::hooks;
  if (h.Stats_OnAssistCatch) h.Stats_OnAssistCatch(actor);
  if (h.Stats_OnCatchHolder) h.Stats_OnCatchHolder(actor);
  if (h.Stats_StartApproachTracking && actor) h.Stats_StartApproachTracking(actor);
}

void Rules_StatOnShotStart(GAME_ACTOR* shooter) {
  SHKL::shot_in_state14 = GameType_GetCurrentStateId() == SHKL::kFreeThrowState ? 1 : 0;
  SHKL::shooter = shooter;
}

void Rules_StatOnShotMade(GAME_ACTOR* shooter, GAME_BALL* ball, int32_t three) {
  const RULES_STAT_HOOKS& h = SHKL::hooks;
  if (h.Stats_DecideAssist) h.Stats_DecideAssist(shooter, ball);
  if (h.Stats_OnCatchShotMade) h.Stats_OnCatchShotMade(ball);
  if (h.Stats_ClearPairTracking) h.Stats_ClearPairTracking();
  if (h.Stats_CountMatchupShot) h.Stats_CountMatchupShot(shooter);
  if (h.Stats_CountMatchupMake) h.Stats_CountMatchupMake(shooter);
  // A made shot in state 14 that is no three adds no matchup points.
  if (h.Stats_AddMatchupPoints && (three || !SHKL::shot_in_state14))
    h.Stats_AddMatchupPoints(three ? Rules_GetThreePointValue() : Rules_GetTwoPointValue(), shooter);
}

void Rules_StatOnShotMissed(GAME_ACTOR* shooter) {
  const RULES_STAT_HOOKS& h = SHKL::hooks;
  if (h.Stats_CancelAssistOnMiss) h.Stats_CancelAssistOnMiss();
  if (h.Stats_OnCatchShotMissed) h.Stats_OnCatchShotMissed();
  if (h.Stats_ClearPairTracking) h.Stats_ClearPairTracking();
  if (h.Stats_CountMatchupShot && shooter) h.Stats_CountMatchupShot(shooter);
}

void Rules_StatOnPossessionEvent() {
  if (SHKL::hooks.Stats_CancelAssist) SHKL::hooks.Stats_CancelAssist();
  Rules_RefreshStatTrackers();
}

void Rules_StatOnMatchEnd() {
  if (SHKL::hooks.Stats_ClearMatchupCounters) SHKL::hooks.Stats_ClearMatchupCounters();
  Rules_EndStatTrackers();
}

void Rules_StatOnMatchStart() {
  if (SHKL::hooks.Stats_InitMatchupCounters) SHKL::hooks.Stats_InitMatchupCounters();
  Rules_BeginStatTrackers();
}

void Rules_BeginStatTrackers() {
  SHKL::shot_in_state14 = 0;
  SHKL::shooter = nullptr;
  if (SHKL::hooks.begin) SHKL::hooks.begin();
}
void Rules_EndStatTrackers() {
  if (SHKL::hooks.end) SHKL::hooks.end();
}
void Rules_UpdateStatTrackers(float dt) {
  if (SHKL::hooks.update) SHKL::hooks.update(dt);
}
void Rules_RefreshStatTrackers() {
  if (SHKL::hooks.refresh) SHKL::hooks.refresh();
}

int32_t Rules_ShotStartedInState14() { return SHKL::shot_in_state14; }
GAME_ACTOR* Rules_CurrentShooter() { return SHKL::shooter; }
int32_t Rules_IsStatRecordingOn() { return Rules_AreBoxStatsKept(); }
