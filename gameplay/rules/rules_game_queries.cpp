/*
 * Keeps two rows of scoring-run counters and answers questions about the run of the game from them
 * and from the rules state. A team is matched to its row by the address of its game record, so a
 * copy of a record finds no counters.
 */
#include "gameplay/rules/rules_game_queries.h"

#include "gameplay/actors/actor_queries.h"
#include "gameplay/courteval/drill_block.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace rules_game_queries_local {
RULES_SCORING_RUN runs[2][RULES_SCORING_RUNS]{};
}

namespace RGQ = rules_game_queries_local;

RULES_SCORING_RUN* Rules_GetScoringRuns(const TEAM_GAME_RECORD* team) {
  for (int32_t side = 0; side < 2; ++side)
    if (team && team == Player_GetTeamGameRecord(side)) return RGQ::runs[side];
  return nullptr;
}

void Rules_ClearScoringRuns() {
  for (auto& side : RGQ::runs)
    for (RULES_SCORING_RUN& r : side) r = RULES_SCORING_RUN{};
}

int32_t Rules_GetScoringRun(const TEAM_GAME_RECORD* team, int32_t* count, int32_t* index, int32_t* value,
                            int32_t minimum) {
  int32_t best = 0, best_index = 0, best_value = 0;
  if (const RULES_SCORING_RUN* runs = Rules_GetScoringRuns(team)) {
    for (int32_t k = 0; k < RULES_SCORING_RUNS; ++k) {
      const int32_t c = runs[k].count;
      // Zero counts never win, since best starts at 0, and the strict comparison lets the lowest
      // index keep a tie. With a minimum of 3 and counts 2, 0, 0, 5, 5 the answer is count 5 at
      // index 3.
      if (c >= minimum && c >= k && c > best) {
        best = c;
        best_index = k;
        best_value = runs[k].value;
      }
    }
  }
  if (count) *count = best;
  if (index) *index = best_index;
  if (value) *value = best_value;
  return best > 0 ? 1 : 0;
}

int32_t Rules_GetLeadingScorer(const TEAM_GAME_RECORD** team, float* value) {
  if (team) *team = nullptr;
  if (value) *value = 0.0f;
  return 0;
}

int32_t Rules_IsThrowInSpotInFrontcourt() {
  if (CourtEval_IsDrillFlag2Set(0x1u)) return 0;
  const int32_t play_type = GameMode_GetPlayType();
  if (!(play_type == 4 || (play_type == 3 && GameMode_GetPlayTypeOption() == 2) || GameType_TestRuleBit(0, 17)))
    return 0;
  const RULES_STATE* r = Rules_GetState();
  const TEAM_GAME_RECORD* team = r->inbound_team ? r->inbound_team : r->offence;
  // Multiplying by the attack direction makes the attacked half positive for both teams: direction
  // -1 and z -900 give 900, so 1. A spot exactly on z 0 gives 0.
  return static_cast<float>(Actor_GetAttackDirection(team)) * r->inbound_spot[2] > 0.0f ? 1 : 0;
}
