#include "gameplay/rules/history/run_comment.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/team_rating.h"

int32_t Actor_IsTeamFacingRun(const TEAM_GAME_RECORD* team) {
  if (!team) return 0;
  const float clock = Rules_GetGameClock(), period = Rules_GetPeriodLength();
  if (!(clock > 0.1f * period && clock < 0.8f * period) || Actor_GetClockTimeLeft() < 15.0f) return 0;
  if (Rules_GetScoreMargin(team) >= 5) return 0;
  const TEAM_GAME_RECORD* runner = nullptr;
  int32_t points = 0, index = 0;
  float start = 0.0f;
  Rules_GetBestRunOfMatch(&runner, &points, &index, &start);
  return runner && runner != team && points > RULES_RUN_COMMENT_POINTS ? 1 : 0;
}

int32_t Rules_IsRunWorthComment(const TEAM_GAME_RECORD* team) {
  if (!team || !team->opponent) return 0;
  if (TeamAI_GetRatingValue(team) < RULES_RUN_COMMENT_RATING ||
      TeamAI_GetRatingValue(team->opponent) < RULES_RUN_COMMENT_RATING)
    return 0;
  return Actor_IsTeamFacingRun(team);
}
