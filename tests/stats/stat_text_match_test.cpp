#include <gtest/gtest.h>

#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "stats/text/stat_text.h"
#include "tests/stats/stat_text_fixture.h"
#include "tests/support/match_fixture.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/record_parameters.h"

namespace stat_text_match_test {

// A started match the schedule and the texts report as running, with a
// localisation table that shows the number forms.
class StatTextsInAMatch : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    saved_ = RosterData_GetScheduleServices();
    SCHEDULE_SERVICES s = saved_;
    s.get_active_match = [] { return 1; };
    s.get_home_game_team = [] { return &Rows()[0]; };
    s.get_away_game_team = [] { return &Rows()[1]; };
    RosterData_SetScheduleServices(&s);
    texts_.Bind();
    STATS_TEXT_SERVICES t = {};
    t.active_match = [] { return 1; };
    t.expand_player = GameText_ExpandPlayerToken;
    Stats_SetTextServices(&t);
    Start();
    player_ = Player_GetMatchPlayerOf(Slot(Home(), 1));
    ASSERT_NE(player_, nullptr);
  }
  void TearDown() override {
    GameText_ClearPlayerParameters();
    texts_.Unbind();
    RosterData_SetScheduleServices(&saved_);
    MATCH_TEST::TearDown();
  }
  static TEAMDATA* Rows() {
    static TEAMDATA rows[2] = {};
    return rows;
  }
  // The field "{0:<player slot 0>:<rest>}" as the formatter hands it on.
  static std::u16string PlayerField(const char16_t* rest) {
    return stat_text_fixture::Out([&](KZSTRINGBUFFER* pipe) {
      const char16_t* cursor = rest;
      KZLOCALIZE_PARAMETER_HANDLER::Dispatch(GameText_GetParameterList(), pipe, GameText_PlayerNamespaces[0], &cursor);
    });
  }
  stat_text_fixture::BOUND_STAT_TEXTS texts_;
  SCHEDULE_SERVICES saved_ = {};
  PLAYERDATA* player_ = nullptr;
};

TEST_F(StatTextsInAMatch, ThePointsTokenOfAScorerWritesHisPoints) {
  GameText_SetPlayerParameterData(0, player_);
  for (int32_t basket = 0; basket < 6; ++basket) Player_AddBoxPoints(Player_GetGameStats(player_), 2, 1);
  EXPECT_EQ(PlayerField(u"STAT:TOTALPOINTS}"), u"C12");
  EXPECT_EQ(PlayerField(u"STAT:TOTALPOINTS:D2}"), u"D2(12)");
  EXPECT_EQ(PlayerField(u"STAT:TOTALPOINTS:TIME}"), u"S0.1");  // the whole live match
  EXPECT_EQ(PlayerField(u"NAME}"), u"");  // no other player token is expanded yet
  // A cleared slot leaves the ring: the field writes nothing.
  GameText_ClearPlayerParameters();
  EXPECT_EQ(PlayerField(u"STAT:TOTALPOINTS}"), u"");
}

}  // namespace stat_text_match_test
