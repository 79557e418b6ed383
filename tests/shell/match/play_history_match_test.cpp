// A default match through the program's frame step: the play's director
// events reach the history as the players pass, catch and bring the ball
// over half court.
#include <gtest/gtest.h>

#include <set>

#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/state/game_mode_init.h"
#include "presentation/events/event_triggers.h"
#include "presentation/events/play_events.h"
#include "presentation/replay/director_events.h"
#include "tests/shell/match/default_match.h"

namespace play_history_match_test {

class PLAY_HISTORY_MATCH : public match_fixture::GAME_START_TEST {};

TEST_F(PLAY_HISTORY_MATCH, PassesCatchesAndTheHalfCourtCrossingAreInTheHistory) {
  default_match::DEFAULT_MATCH match;
  default_match::SCALE_LEVEL level(1);
  // A seed whose first 80 s hold a pass (seed 1's holders shoot off their
  // default for a minute and more; seed 3's first 80 s, rebounds tipped,
  // hold none).
  default_match::DEFAULT_MATCH::Start(4);
  std::set<int32_t> seen;
  // The history keeps 40 s of game time: look every half second, for 80 s
  // (a foul's free throws may fill the first 40).
  for (int32_t f = 0; f < 4800; ++f) {
    default_match::DEFAULT_MATCH::Step();
    if (f % 30 == 0)
      for (const DIRECTOR_EVENT* e = Replay_GetOldestEvent(); e; e = Replay_GetNewerEvent(e)) seen.insert(e->id);
  }
  for (int32_t id : {DIRECTOR_EVENT_PASS, DIRECTOR_EVENT_BALL_CAUGHT, DIRECTOR_EVENT_BALL_CROSS_HALF_COURT_LINE,
                     DIRECTOR_EVENT_SHOOT})
    EXPECT_EQ(seen.count(id), 1u) << "event " << id;
}

}  // namespace play_history_match_test
