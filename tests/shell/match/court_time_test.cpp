// A player's court time in a default match runs with the game clock also
// late in a game, when his minutes are past 1024 s: the box score's minutes
// add up to five times the time played.
#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/shell/match/default_match.h"

namespace court_time_test {
namespace {

class COURT_TIME_MATCH : public match_fixture::GAME_START_TEST {};

TEST_F(COURT_TIME_MATCH, LateInAGameCourtTimeRunsWithTheGameClock) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(3);
  for (int32_t f = 0; f < 60 * 60 && !Rules_AreClocksRunning(); ++f) default_match::DEFAULT_MATCH::Step();
  ASSERT_TRUE(Rules_AreClocksRunning());
  // Every player on the court has played 25 minutes.
  std::vector<PLAYER_GAME_STATE*> on_court;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (PLAYER_GAME_STATE* s = Player_GetActorGameState(a)) {
      s->rules_record.court_timer.value = 1500.0f;
      on_court.push_back(s);
    }
  ASSERT_EQ(on_court.size(), 10u);
  // A minute of play within the period, with its stoppages; the time
  // played is the frames the game clock ran (its own float sum is not
  // exact either).
  const int32_t period = Rules_GetState()->period;
  int32_t running = 0;
  for (int32_t f = 0; f < 60 * 60 && Rules_GetState()->period == period && Rules_GetGameClockTimer()->value > 1.0f;
       ++f) {
    const float before = Rules_GetGameClockTimer()->value;
    default_match::DEFAULT_MATCH::Step();
    running += Rules_GetGameClockTimer()->value < before;
  }
  const double played = running / 60.0;
  ASSERT_GT(played, 10.0);
  for (const PLAYER_GAME_STATE* s : on_court)
    if (s->game_flags & PLAYER_GAME_ON_COURT) EXPECT_NEAR(s->rules_record.court_timer.value - 1500.0, played, 2e-3);
}

}  // namespace
}  // namespace court_time_test
