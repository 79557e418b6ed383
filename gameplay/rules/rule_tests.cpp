/*
 * Decides whether a shot counts and charges team fouls, using the game state, the game clock and
 * the rule bits. The shot result is a flag on the ball; foul counts are kept on the team's court
 * side.
 */
#include "gameplay/rules/match_clock.h"
#include "gameplay/rules/rule_tests.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/courteval/drill_block.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/rules_state.h"

namespace rule_tests_local {
constexpr float kLateFoulClock = 120.0f;

bool OnTeam(const TEAM_GAME_RECORD* team, const GAME_ACTOR* player) {
  for (const GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a))
    if (a == player) return true;
  return false;
}

void SetCounts(GAME_BALL* ball, bool counts) {
  if (counts) ball->flags |= RULES_BALL_SHOT_COUNTS;
  else ball->flags &= ~RULES_BALL_SHOT_COUNTS;
}
}  // namespace rule_tests_local

namespace RTL = rule_tests_local;

void Rules_MarkShotCounts(const GAME_ACTOR* shooter, GAME_BALL* ball) {
  if (!ball) return;
  RULES_STATE* r = Rules_GetState();
  switch (GameType_GetCurrentStateId()) {
    case GAMETYPE_STATE_LIVE:
    case 16:
      // A clock at exactly 0 clears the flag.
      if (!CourtEval_IsDrillFlag2Set(DRILL_FLAG2_KEEP_BALL_FLAG)) RTL::SetCounts(ball, Rules_GetGameClock() > 0.0f);
      return;
    case 14:
      // The null test keeps a missing shooter from matching an empty restart actor.
      RTL::SetCounts(ball, shooter && shooter == r->restart_actor);
      r->free_throw_in_flight = 1;
      return;
    case 18: RTL::SetCounts(ball, r->pending_value != 0.0f); return;
    default: RTL::SetCounts(ball, false); return;
  }
}

void Rules_CountTeamFoul(const GAME_ACTOR* player, int32_t counts) {
  if (!counts || !player) return;
  const TEAM_GAME_RECORD* team = player->team;
  if (GameType_TestRuleBit(2, 10)) {
    // Under this rule the list decides instead of the player's own team pointer; a player not
    // found in side 0's list is charged to side 1.
    TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
    team = RTL::OnTeam(home, player) ? home : Player_GetTeamGameRecord(1);
  }
  RULES_COURT_SIDE* side = team ? team->court_side : nullptr;
  if (!side) return;
  ++side->period_fouls;
  // At 119.5 s both counters rise; at exactly 120 s only the period count does.
  if (Rules_GetGameClock() < RTL::kLateFoulClock) ++side->late_fouls;
}
