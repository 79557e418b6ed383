// The league header as the shell installs it: the end of a recorded match
// marks the league in season only while local option A is on.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/hash/name_hash.h"
#include "gameplay/rules/stats/stat_hooks.h"
#include "league/game_mode/settings/general_options.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/history/record_book.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_operation_services.h"
#include "league/schedule/schedule.h"
#include "league/season/stats_link.h"
#include "net/log/tangler_log.h"
#include "league/game_mode/state/league_header.h"
#include "shell/main/league/roster_services.h"
#include "shell/match/match_screen.h"
#include "stats/context/stat_context.h"
#include "stats/ids/stat_ids.h"
#include "stats/ranking/stat_ranking.h"
#include "stats/trackers/stat_trackers.h"
#include "stats/window/window_stats.h"

namespace roster_services_test {
namespace {

int32_t marks = 0, records = 0;

class ROSTER_SERVICES : public ::testing::Test {
 protected:
  void SetUp() override {
    marks = records = 0;
    state_ = Main_GetMatchState();
    Main_InstallRosterServices();
    LEAGUE_HEADER_STEPS steps = {};
    steps.mark_league_in_season = [] { ++marks; };
    steps.record_finished_match = [] { ++records; };
    GameMode_SetLeagueHeaderSteps(&steps);
  }
  void TearDown() override {
    GameMode_SetLocalOptionA(0);
    GameMode_SetLeagueHeaderSteps(nullptr);
    GameMode_SetLeagueHeaderServices(nullptr);
    Main_SetMatchState(state_);
    // The roster, record and statistics tables the install filled: a later
    // match in this process must rate and record its players as before.
    RosterData_SetServices(nullptr);
    RosterRecord_SetServices(nullptr);
    RosterData_SetOperationServices(nullptr);
    RosterRecord_SetMatchServices(nullptr);
    RosterData_SetRecordBookServices(nullptr);
    RosterData_SetScheduleServices(nullptr);
    RosterData_SetSeasonStatsContexts(nullptr);
    Stats_SetAliasServices(nullptr);
    Stats_SetContextServices(nullptr);
    Stats_SetPresentationServices(nullptr);
    Stats_SetHistoryServices(nullptr);
    Stats_SetTrackerServices(nullptr);
    Rules_SetStatHooks(nullptr);
  }
  int32_t state_ = 0;
};

}  // namespace

TEST_F(ROSTER_SERVICES, ARecordedMatchMarksTheLeagueInSeasonOnlyWithLocalOptionA) {
  Main_SetMatchState(3);
  GameMode_SetLocalOptionA(0);
  GameMode_OnMatchEnded();
  EXPECT_EQ(marks, 0);
  EXPECT_EQ(records, 1);
  GameMode_SetLocalOptionA(1);
  ASSERT_EQ(GameMode_GetLocalOptionA(), 1);
  GameMode_OnMatchEnded();
  EXPECT_EQ(marks, 1);
  EXPECT_EQ(records, 2);
  Main_SetMatchState(2);  // nothing to record
  GameMode_OnMatchEnded();
  EXPECT_EQ(marks, 1);
  EXPECT_EQ(records, 2);
}

// The roster reset's log line also goes out as an event of four values:
// label, line, level and message, each text by its name hash; with online
// logging off nothing is sent.
TEST_F(ROSTER_SERVICES, AResetLogLineSendsLabelLineLevelAndMessage) {
  const auto log = RosterData_GetServices().log_line;
  ASSERT_NE(log, nullptr);
  const char* message = "roster.iff is not cached - resetting roster CRC";
  Tangler_GetLogBuffer().Reset();
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  Tangler_SetOnlineLoggingOn(0);
  log("RosterData_Reset", 1283, "FAILED", message);
  Tangler_SetOnlineLoggingOn(1);
  log("RosterData_Reset", 1283, "FAILED", message);
  Tangler_SetOnlineLoggingOn(0);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  std::vector<uint32_t> w(TANGLER_LOG_RING_WORDS);
  w.resize(Tangler_GetLogBuffer().CopyWords(w.data(), TANGLER_LOG_RING_WORDS));
  Tangler_GetLogBuffer().Reset();
  for (uint32_t& x : w) {
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&x);
    x = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
  }
  // One record: its count, two words of kinds, then the clock (two
  // values), the label, the line, the level and the message.
  ASSERT_EQ(w.size(), 9u) << "only the line written while logging was on";
  EXPECT_EQ(w[0], 6u);
  EXPECT_EQ(w[5], 0x3c3c67fau);
  EXPECT_EQ(w[6], 1283u);
  EXPECT_EQ(w[7], 0x6e7364f1u);
  EXPECT_EQ(w[8], Util_HashNameConst(message));
}

}  // namespace roster_services_test
