// A default match fills the director-event history through the program's
// wiring: the game start opens possession 0 with its record and the start
// of play, and the first shot posts its start, the shoot event, its
// outcome and the made or missed shot. (This fixture's match rows lie
// outside the memory window, so its payloads name no player; the stats
// tests read the same posters over window-held rows.)
#include <gtest/gtest.h>

#include <cstring>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "presentation/events/play_events.h"
#include "presentation/events/event_queries.h"
#include "presentation/events/possession_events.h"
#include "presentation/events/possession_info.h"
#include "presentation/replay/director_events.h"
#include "tests/shell/match/default_match.h"

namespace match_history_test {

class MATCH_HISTORY : public match_fixture::GAME_START_TEST {};

TEST_F(MATCH_HISTORY, TheFirstShotReachesTheHistory) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  const PRESENTATION_POSSESSION_INFO* opening = Presentation_GetPossessionInfo(0);
  ASSERT_NE(opening, nullptr) << "the game start opens possession 0 with its record";
  EXPECT_EQ(opening->home.fell_behind, -1.0f);
  EXPECT_EQ(Replay_GetEventId(Replay_GetNewerEvent(Replay_GetOldestEvent())), DIRECTOR_EVENT_PLAY_START);

  const DIRECTOR_EVENT* outcome = nullptr;
  for (int32_t f = 0; f < 90 * 60 && !outcome; ++f) {
    default_match::DEFAULT_MATCH::Step();
    outcome = Replay_FindEvent(DIRECTOR_EVENT_SHOT_OUTCOME);
  }
  ASSERT_NE(outcome, nullptr) << "a shot ends within 90 s";
  PRESENTATION_SHOT_OUTCOME o{};
  ASSERT_NE(outcome->part[0], nullptr);
  std::memcpy(&o, outcome->part[0], sizeof o);
  const DIRECTOR_EVENT* shoot = Replay_FindOlderEventUntil(outcome, DIRECTOR_EVENT_SHOOT, DIRECTOR_EVENT_POSSESSION_INFO);
  ASSERT_NE(shoot, nullptr) << "the outcome's shoot event lies in its possession";
  EXPECT_NE(Replay_FindOlderEventUntil(shoot, DIRECTOR_EVENT_SHOT_INITIATED, DIRECTOR_EVENT_POSSESSION_INFO), nullptr);
  EXPECT_TRUE(o.points == 2 || o.points == 3) << int(o.points);
  EXPECT_EQ(Replay_GetEventId(Replay_GetNewerEvent(outcome)),
            o.made ? DIRECTOR_EVENT_MADE_SHOT : DIRECTOR_EVENT_MISSED_SHOT);
}

}  // namespace match_history_test
