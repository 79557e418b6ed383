/*
 * Answers yes or no to separate questions about a team's timeout from the current clock, score,
 * positions and energy, changing nothing. The tests share the per-side time of the last timeout in
 * the flow record, measured on the elapsed game time, so that record must be kept up to date for
 * them to hold. A null team gets 0.
 */
#include "gameplay/rules/flow/timeout_tests.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"

namespace timeout_tests_local {

int32_t Side(const TEAM_GAME_RECORD* t) { return t->side_index == 1 ? 1 : 0; }

float PeriodLength() {
  const RULES_STATE* r = Rules_GetState();
  return r->period >= 5 && r->period_count != 1 ? Rules_GetOvertimeLength() : r->period_length;
}
float PeriodPlayed() { return PeriodLength() - Rules_GetGameClock(); }

// The team's last timeout fell in the current period.
bool TakenThisPeriod(int32_t side) {
  // The period's start on the elapsed scale: with 1140 s elapsed and 420 s of the period played it
  // is 720, so a timeout at 800 counts and one at exactly 720 does not.
  const float start = Rules_GetElapsedGameTime() - PeriodPlayed();
  return Rules_GetGameFlow()->last_timeout_time[side] > start;
}

const float* Position(const GAME_ACTOR* a) { return a && a->physics ? a->physics->position : nullptr; }

}  // namespace timeout_tests_local
namespace TTL = timeout_tests_local;

int32_t Behavior_IsTimeoutBlocked(const TEAM_GAME_RECORD* team) {
  if (!team || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return 0;
  const GAME_ACTOR* holder = Rules_GetBallHolder();
  if (!holder || holder->team != team || !team->opponent) return 0;
  const float* h = TTL::Position(holder);
  if (!h) return 0;
  // Multiplying z by the attack direction makes the larger value the one nearer the attacked
  // basket at either end. A defender level with the holder already lifts the block.
  const float dir = team->court_side && team->court_side->attack_direction < 0 ? -1.0f : 1.0f;
  for (const GAME_ACTOR* d = team->opponent->first_player; d; d = Actor_GetNextTeammate(d)) {
    const float* p = TTL::Position(d);
    if (p && dir * p[2] >= dir * h[2]) return 0;  // a defender stands between him and the basket
  }
  return 1;
}

int32_t Actor_WantsTimeoutForFatigue(const TEAM_GAME_RECORD* team) {
  if (!team || GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL) return 0;
  const float since = Rules_GetElapsedGameTime() - Rules_GetGameFlow()->last_timeout_time[TTL::Side(team)];
  if (since < TIMEOUT_FATIGUE_INTERVAL) return 0;
  float sum = 0.0f;
  int32_t count = 0, low = 0;
  for (const GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
    const PLAYER_GAME_STATE* s = Player_GetGameState(Actor_GetPlayerRow(a));
    if (!s) continue;
    sum += s->energy;
    ++count;
    if (s->energy < TIMEOUT_FATIGUE_LOW) ++low;
  }
  if (count == 0) return 0;
  // Two tired players suffice even when the mean is fine: energies 0.9, 0.9, 0.9, 0.3 and 0.3
  // average 0.66, yet the answer is 1.
  return sum / static_cast<float>(count) < TIMEOUT_FATIGUE_MEAN || low >= 2 ? 1 : 0;
}

int32_t Player_WantsMidPeriodTimeout(const TEAM_GAME_RECORD* team) {
  if (!team) return 0;
  const float length = TTL::PeriodLength();
  if (length <= 0.0f) return 0;
  const float share = TTL::PeriodPlayed() / length;
  // In a 720 s period this leaves 144 to 576 s played.
  if (share < 0.2f || share > 0.8f || TTL::TakenThisPeriod(TTL::Side(team))) return 0;
  return Rules_GetScoreMargin(team) <= -TIMEOUT_MID_PERIOD_DEFICIT ? 1 : 0;
}

int32_t Player_WantsHalfPeriodTimeout(const TEAM_GAME_RECORD* team) {
  if (!team) return 0;
  const float length = TTL::PeriodLength();
  if (length < TIMEOUT_LONG_PERIOD || Rules_GetGameClock() > 0.5f * length) return 0;
  return TTL::TakenThisPeriod(0) || TTL::TakenThisPeriod(1) ? 0 : 1;
}

int32_t Actor_WantsLateGameTimeout(const TEAM_GAME_RECORD* team) {
  if (!team || Rules_GetState()->period < 4 || Rules_GetGameClock() > TIMEOUT_LATE_CLOCK) return 0;
  const int32_t margin = Rules_GetScoreMargin(team);
  // A leading team is refused; margins from -3 to 0 go on to the interval test.
  if (margin > 0 || margin < -TIMEOUT_LATE_DEFICIT) return 0;
  const float since = Rules_GetElapsedGameTime() - Rules_GetGameFlow()->last_timeout_time[TTL::Side(team)];
  return since >= TIMEOUT_LATE_INTERVAL ? 1 : 0;
}
