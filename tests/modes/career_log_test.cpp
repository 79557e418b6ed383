#include <gtest/gtest.h>

#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "modes/career/career_log.h"

namespace career_log_test {

TEST(CareerLog, EventsAreKeptOnlyWhileACareerRuns) {
  Career_ClearEventLog();
  const CAREER_EVENT event = {0x1A000000u, 31, 2, 5, 7};
  GameMode_SetLeagueMode(1);
  Career_LogEvent(&event, 9);
  EXPECT_EQ(Career_GetLoggedEventCount(), 0);
  GameMode_SetLeagueMode(3);
  Career_LogEvent(&event, 9);
  Career_LogEvent(nullptr, 9);
  GameMode_SetLeagueMode(0);
  ASSERT_EQ(Career_GetLoggedEventCount(), 1);
  EXPECT_EQ(Career_GetLoggedEvent(0)->event.code, 31);
  EXPECT_EQ(Career_GetLoggedEvent(0)->logged, 9u);
  EXPECT_EQ(Career_GetLoggedEvent(1), nullptr);
  Career_ClearEventLog();
}

}  // namespace career_log_test
