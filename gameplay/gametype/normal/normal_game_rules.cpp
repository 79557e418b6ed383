#include "gameplay/gametype/normal/normal_game_rules.h"

#include <algorithm>

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"

namespace normal_game_rules_local {
GAMETYPE_TIMEOUT_RULES rules{};
constexpr float kLastTwoMinutes = 120.0f;
}  // namespace normal_game_rules_local

namespace NGR = normal_game_rules_local;

const GAMETYPE_TIMEOUT_RULES& GameType_GetTimeoutRules() { return NGR::rules; }
void GameType_SetTimeoutRules(const GAMETYPE_TIMEOUT_RULES& rules) { NGR::rules = rules; }
void GameType_ResetTimeoutRules() {
  NGR::rules = GAMETYPE_TIMEOUT_RULES{};
  NGR::rules.full_timeouts_per_half = 5;
}
void GameType_SetupTimeoutRules(int32_t alternative) {
  NGR::rules.full_timeouts_per_half = alternative ? 5 : 6;
  NGR::rules.shot_clock_figure = alternative ? 14 : 24;
  NGR::rules.late_allowance_last_two_minutes = alternative ? 1 : 3;
  NGR::rules.late_allowance = alternative ? 3 : 4;
  NGR::rules.overtime_full_addition = alternative ? 2 : 3;
  NGR::rules.overtime_full_carry = 0;
  NGR::rules.overtime_short_addition = 0;
  NGR::rules.overtime_short_carry = 0;
}
int32_t GameType_GetFullTimeoutsPerHalf() { return NGR::rules.full_timeouts_per_half; }
int32_t GameType_GetShotClockFigure() { return NGR::rules.shot_clock_figure; }
int32_t GameType_GetTimeoutsPerGame() { return GAMETYPE_TIMEOUTS_PER_GAME; }

int32_t GameType_GetLateGameTimeoutAllowance(float game_clock) {
  return game_clock <= NGR::kLastTwoMinutes ? NGR::rules.late_allowance_last_two_minutes : NGR::rules.late_allowance;
}
int32_t GameType_IsNoAdvance() { return NGR::rules.no_advance; }

int32_t GameType_IsLateGame() {
  const RULES_STATE* r = Rules_GetState();
  if (r->period < 4 || Rules_GetGameClock() >= NGR::kLastTwoMinutes) return 0;
  return GameType_GetCurrentStateId() == GAME_STATE_LIVE && GameType_IsNoAdvance() ? 0 : 1;
}
int32_t GameType_GetTimeoutReserve() {
  static constexpr int32_t kByPeriod[5] = {5, 4, 3, 3, 1};
  const RULES_STATE* r = Rules_GetState();
  const float clock = Rules_GetGameClock();
  if (r->period >= 4 && clock < 30.0f) return 0;
  if (r->period >= 4 && clock <= 180.0f) {
    const int32_t margin = Rules_GetScoreMargin(Player_GetTeamGameRecord(0));
    return clock <= 12.0f && margin >= -4 && margin <= 4 ? 0 : 1;
  }
  return kByPeriod[std::clamp(r->period, 0, 4)];
}
