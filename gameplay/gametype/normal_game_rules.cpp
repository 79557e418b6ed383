#include "gameplay/gametype/normal_game_rules.h"

namespace normal_game_rules_local {
GAMETYPE_TIMEOUT_RULES rules{};
constexpr float kLastTwoMinutes = 120.0f;
}  // namespace normal_game_rules_local

namespace NGR = normal_game_rules_local;

const GAMETYPE_TIMEOUT_RULES& GameType_GetTimeoutRules() { return NGR::rules; }
void GameType_SetTimeoutRules(const GAMETYPE_TIMEOUT_RULES& rules) { NGR::rules = rules; }
void GameType_ResetTimeoutRules() { NGR::rules = GAMETYPE_TIMEOUT_RULES{}; }

int32_t GameType_GetLateGameTimeoutAllowance(float game_clock) {
  return game_clock <= NGR::kLastTwoMinutes ? NGR::rules.late_allowance_last_two_minutes : NGR::rules.late_allowance;
}
int32_t GameType_IsNoAdvance() { return NGR::rules.no_advance; }
int32_t GameType_GetTimeoutReserve(const TEAM_GAME_RECORD*) { return NGR::rules.reserve; }
int32_t GameType_GetTimeoutMood(const TEAM_GAME_RECORD*) { return NGR::rules.mood; }
