#include <gtest/gtest.h>

#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "stats/text/stat_text.h"
#include "tests/stats/stat_text_fixture.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/record_parameters.h"

namespace record_parameters_test {

using stat_text_fixture::Out;

class RecordParameters : public stat_text_fixture::STAT_TEXT_TEST {
 protected:
  void TearDown() override {
    GameText_ClearPlayerParameters();
    GameText_ClearTeamParameters();
    STAT_TEXT_TEST::TearDown();
  }
  static std::u16string Field(uint32_t name_space, const char16_t* rest) {
    return Out([&](KZSTRINGBUFFER* pipe) {
      const char16_t* cursor = rest;
      KZLOCALIZE_PARAMETER_HANDLER::Dispatch(GameText_GetParameterList(), pipe, name_space, &cursor);
    });
  }
  TEAMDATA team_ = {};
  PLAYERDATA player_ = {};
};

TEST_F(RecordParameters, BoundSlotsExpandTheirStatPlaceholdersUntilCleared) {
  const TEAMDATA* team = &team_;
  GameText_SetTeamParameterData(3, team);
  EXPECT_EQ(GameText_GetTeamParameterData(3), team);
  // Outside a match a stat token reads the season (scope 19), for the team of slot 3 only.
  EXPECT_EQ(Field(GameText_TeamNamespaces[3], u"STAT:WINS:TIME}"), u"S19.1");
  EXPECT_EQ(Field(GameText_TeamNamespaces[2], u"STAT:WINS:TIME}"), u"");
  EXPECT_EQ(Field(GameText_TeamNamespaces[3], u"WINS:TIME}"), u"");  // not a stat placeholder
  // A null record stays bound and linked but writes nothing.
  GameText_SetPlayerParameterData(18, nullptr);
  EXPECT_EQ(Field(GameText_PlayerNamespaces[18], u"STAT:WINS:TIME}"), u"");
  GameText_SetPlayerParameterData(19, &player_);  // no such slot
  EXPECT_EQ(GameText_GetPlayerParameterData(19), nullptr);
  GameText_ClearTeamParameters();
  EXPECT_EQ(GameText_GetTeamParameterData(3), nullptr);
  EXPECT_EQ(Field(GameText_TeamNamespaces[3], u"STAT:WINS:TIME}"), u"");
  EXPECT_EQ(GameText_GetParameterList()->next->namespace_hash, GameText_PlayerNamespaces[18]);
}

}  // namespace record_parameters_test
