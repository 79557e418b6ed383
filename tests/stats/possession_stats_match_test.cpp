// Derived ids 189..191 in a match: the rules score and change possession,
// the presentation records each new possession, and the team formulas read
// the lead changes, the side's largest lead and the times tied.
#include <gtest/gtest.h>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/record_fields.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "presentation/events/possession_events.h"
#include "presentation/replay/director_events.h"
#include "stats/value/stat_value.h"
#include "stats/window/window_stats.h"
#include "tests/stats/window_history_fixture.h"
#include "tests/support/replay_fixture.h"

namespace possession_stats_match_test {

class PossessionStatsMatch : public replay_fixture::REPLAY_TEST {
 protected:
  void SetUp() override {
    REPLAY_TEST::SetUp();
    saved_schedule_ = RosterData_GetScheduleServices();
    SCHEDULE_SERVICES s = saved_schedule_;
    s.get_active_match = [] { return 1; };
    s.get_home_game_team = [] { return &Copies()[0]; };
    s.get_away_game_team = [] { return &Copies()[1]; };
    RosterData_SetScheduleServices(&s);
    // The shell's wiring of a change of possession.
    RULES_POSSESSION_SERVICES p{};
    p.Presentation_PostChangeOfPossessionEvent = [](TEAM_GAME_RECORD* team) {
      Presentation_PostChangeOfPossessionEvent(team == Player_GetTeamGameRecord(0) ? 0 : 1);
    };
    Rules_SetPossessionServices(&p);
    window_history_fixture::InstallHistory();
    StartReplayMatch();
    Rules_StartBoxScores();
    // The copies list the window-held rows, as the session's copies list
    // their players.
    for (int32_t side = 0; side < 2; ++side) {
      Copies()[side] = TEAMDATA{};
      for (int32_t i = 0; i < match_fixture::kSideRows; ++i)
        Copies()[side].players[Copies()[side].player_count++] = replay_fixture::Rows().rows[side] + i;
    }
    StageHomePass();
    Replay_ResetHistory();
    Presentation_OpenDirectorEvents();
  }
  void TearDown() override {
    Rules_SetPossessionServices(nullptr);
    Stats_SetHistoryServices(nullptr);
    RosterData_SetScheduleServices(&saved_schedule_);
    Replay_ClearHistory();
    Rules_ResetState();
    REPLAY_TEST::TearDown();
  }
  static TEAMDATA* Copies() {
    static TEAMDATA copies[2] = {};
    return copies;
  }
  // The side on offence scores and the ball changes hands.
  static void Score(int32_t points, float t) {
    TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
    GAME_BALL* ball = Ball_GetCurrentBall();
    ball->flags = 0x200u;
    if (points == 3) Rules_ScoreThreePointer(Slot(offence, 1), ball);
    else Rules_ScoreTwoPointer(Slot(offence, 1), ball);
    Replay_SetEventClock(t);
    Rules_ChangePossession();
  }
  static float Team(int32_t side, int32_t id) { return Stats_GetTeamValue(&Copies()[side], id, 0, 0); }
  SCHEDULE_SERVICES saved_schedule_ = {};
};

TEST_F(PossessionStatsMatch, LeadChangesLargestLeadAndTiesFollowThePossessions) {
  for (int32_t id : {189, 190, 191}) EXPECT_EQ(Team(0, id), 0.0f) << id << " at the opening";
  Score(2, 10.0f);  // home 2-0, the away side's ball
  EXPECT_EQ(Team(0, 55), 2.0f);
  EXPECT_EQ(Rules_GetState()->offence, Away());
  Score(2, 20.0f);  // 2-2
  EXPECT_EQ(Team(0, 191), 1.0f);
  EXPECT_EQ(Team(0, 189), 0.0f);
  Score(2, 30.0f);  // home 4-2: the home side led last, no change
  EXPECT_EQ(Team(0, 189), 0.0f);
  Score(3, 40.0f);  // away 5-4
  EXPECT_EQ(Team(0, 189), 1.0f);
  EXPECT_EQ(Team(1, 189), 1.0f) << "a record of the game, the same for both sides";
  EXPECT_EQ(Team(0, 191), 1.0f);
  // The newest possession the home side had was recorded at 4-2.
  EXPECT_EQ(Team(0, 190), 2.0f);
  EXPECT_EQ(Team(1, 190), 0.0f) << "the away side had not led when its last possession began";
  Score(2, 50.0f);  // home 6-5, the away side's ball again
  EXPECT_EQ(Team(1, 190), 1.0f);
  EXPECT_EQ(Team(0, 189), 2.0f);
}

// 186 and 187 sum the running match's points of the team's guards, and of
// its forwards and centres.
TEST_F(PossessionStatsMatch, PositionGroupsTakeTheirScorersPoints) {
  Score(2, 10.0f);
  Score(3, 20.0f);
  Score(2, 30.0f);
  const int32_t position = RosterRecord_ReadField(Actor_GetPlayerRow(Slot(Home(), 1)), PLAYERDATA_POSITION);
  ASSERT_LE(position, 4);
  const bool guard = position <= 1;
  EXPECT_EQ(Team(0, 186), guard ? 4.0f : 0.0f);
  EXPECT_EQ(Team(0, 187), guard ? 0.0f : 4.0f);
  EXPECT_EQ(Team(0, 186) + Team(0, 187), Team(0, 55));
  EXPECT_EQ(Team(1, 186) + Team(1, 187), 3.0f);
  EXPECT_EQ(Stats_GetTeamValue(&Copies()[0], 186, 1, 0), 0.0f) << "the current match only";
}

}  // namespace possession_stats_match_test
