// The players' per-game event tallies: adds land on the player's own
// record, anything without one is ignored, counts hold at their ends and
// the reset clears every record.
#include <gtest/gtest.h>

#include <cstdint>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/event_tallies.h"
#include "tests/support/match_fixture.h"

namespace event_tallies_test {

using match_fixture::MATCH_TEST;

TEST_F(MATCH_TEST, EventTalliesCountPerPlayerAndIgnoreWhatHasNoRecord) {
  Start();
  Ball_ResetEventTallies();
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  Ball_AddEventTally(a, 13, 1);
  Ball_AddEventTally(a, 13, 2);
  Ball_AddEventTally(b, 35, 1);
  EXPECT_EQ(Ball_GetEventTally(a, 13), 3);
  EXPECT_EQ(Ball_GetEventTally(b, 13), 0);
  EXPECT_EQ(Ball_GetEventTally(b, 35), 1);

  // No player, a tally outside 0..35, an actor without per-game state.
  GAME_ACTOR* referee = Actor_GetFirstActor();
  while (referee && referee->kind != ACTOR_KIND_REFEREE) referee = referee->next_actor;
  ASSERT_NE(referee, nullptr);
  Ball_AddEventTally(nullptr, 13, 1);
  Ball_AddEventTally(a, -1, 1);
  Ball_AddEventTally(a, BALL_EVENT_TALLIES, 1);
  Ball_AddEventTally(referee, 13, 1);
  EXPECT_EQ(Ball_GetEventTally(nullptr, 13), 0);
  EXPECT_EQ(Ball_GetEventTally(a, -1), 0);
  EXPECT_EQ(Ball_GetEventTally(a, BALL_EVENT_TALLIES), 0);
  EXPECT_EQ(Ball_GetEventTally(referee, 13), 0);
  EXPECT_EQ(Ball_GetEventTally(a, 13), 3);

  // A count holds at its end instead of wrapping.
  Ball_AddEventTally(a, 0, INT32_MAX);
  Ball_AddEventTally(a, 0, 5);
  EXPECT_EQ(Ball_GetEventTally(a, 0), INT32_MAX);

  Ball_ResetEventTallies();
  EXPECT_EQ(Ball_GetEventTally(a, 13), 0);
  EXPECT_EQ(Ball_GetEventTally(a, 0), 0);
  EXPECT_EQ(Ball_GetEventTally(b, 35), 0);
}

}  // namespace event_tallies_test
