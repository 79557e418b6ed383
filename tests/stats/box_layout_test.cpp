// The rules' recorders and the statistics engine agree on the box record:
// what a make, a miss, a free throw, rebounds, a steal, a block, a foul, a
// turnover and a basket's plus-minus write is what the live stats read, for
// the player and for his team's summary.
#include <gtest/gtest.h>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "stats/ids/stat_ids.h"
#include "stats/value/stat_live.h"
#include "tests/support/match_fixture.h"

namespace box_layout_test {

class RecordedStats : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    saved_ = RosterData_GetScheduleServices();
    SCHEDULE_SERVICES s = saved_;
    s.get_active_match = [] { return 1; };
    s.get_home_game_team = [] { return &Rows()[0]; };
    s.get_away_game_team = [] { return &Rows()[1]; };
    RosterData_SetScheduleServices(&s);
    Start();
    Rules_GetState()->period = 3;
  }
  void TearDown() override {
    RosterData_SetScheduleServices(&saved_);
    Rules_ResetState();
    MATCH_TEST::TearDown();
  }
  static TEAMDATA* Rows() {
    static TEAMDATA rows[2] = {};
    return rows;
  }
  SCHEDULE_SERVICES saved_ = {};
};

TEST_F(RecordedStats, WhatTheRecordersWriteTheLiveStatsRead) {
  GAME_ACTOR* shooter = Slot(Home(), 1);
  GAME_ACTOR* other = Slot(Away(), 2);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->shooter = shooter;
  ball->flags = 0x200u;
  Rules_RecordFieldGoal(shooter, ball);
  Rules_RecordMadeBasket(nullptr, ball, shooter);
  Rules_RecordThreePointer(shooter);
  ball->flags = 0x600u;
  Rules_OpenShotRecord(shooter, ball, 0.0f);
  Rules_RecordMissedShot(ball);
  Rules_RecordFreeThrowMade(shooter);
  Rules_RecordOffensiveRebound(shooter);
  Rules_RecordDefensiveRebound(shooter);
  Rules_RecordDefensiveRebound(shooter);
  Rules_RecordSteal(shooter);
  Rules_NoteBlock(shooter, other);
  Rules_FindBlockOnShot(nullptr, nullptr);
  Rules_RecordFoul(shooter, other, 0, 0);
  Rules_RecordTurnover(shooter);
  const PLAYERDATA* player = Player_GetMatchPlayerOf(shooter);
  const struct {
    int32_t stat;
    float value;
  } cases[] = {{STAT_FREE_THROWS_MADE, 1}, {STAT_FREE_THROWS_ATTEMPTED, 1}, {STAT_FIELD_GOALS_MADE, 2},
               {STAT_FIELD_GOALS_ATTEMPTED, 3}, {STAT_THREES_MADE, 1},    {STAT_THREES_ATTEMPTED, 2},
               {STAT_OFFENSIVE_REBOUNDS, 1},  {STAT_DEFENSIVE_REBOUNDS, 2}, {STAT_STEALS, 1},
               {STAT_BLOCKS, 1},              {STAT_PERSONAL_FOULS, 1},    {STAT_TURNOVERS, 1},
               {STAT_POINTS, 6},              {97, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(Stats_GetLivePlayerValue(player, c.stat, 0), c.value) << c.stat;
    EXPECT_EQ(Stats_GetLivePlayerValue(player, c.stat, 3), c.value) << c.stat << " in its period";
    if (c.stat != STAT_PERSONAL_FOULS && c.stat != 97)
      EXPECT_EQ(Stats_GetLiveTeamValue(&Rows()[0], c.stat, 0), c.value) << c.stat << " for the team";
  }
}

}  // namespace box_layout_test
