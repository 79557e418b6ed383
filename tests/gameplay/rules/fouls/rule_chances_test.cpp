// The referee's call chances: rule bit, slider level and the null player.
#include <gtest/gtest.h>

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "league/game_mode/settings/game_sliders.h"
#include "tests/support/match_fixture.h"

namespace rule_chances_test {

using match_fixture::MATCH_TEST;

class RULE_CHANCES : public MATCH_TEST {
 protected:
  void TearDown() override {
    GameMode_GetSliderBlock()->values[34][0] = GameMode_GetSliderBlock()->values[34][1] = 0.0f;
    MATCH_TEST::TearDown();
  }
};

TEST_F(RULE_CHANCES, ChanceTwelveFollowsItsSlider) {
  Start();
  GAME_ACTOR* player = Slot(Home(), 1);
  GameType_SetRuleWord(0, 1u << 12);
  struct CASE {
    float slider, chance;
  };
  for (const CASE& c : {CASE{-1.0f, 0.0f}, CASE{0.0f, 0.5f}, CASE{1.0f, 1.0f}, CASE{-3.0f, 0.0f}, CASE{3.0f, 1.0f}}) {
    GameMode_GetSliderBlock()->values[34][0] = GameMode_GetSliderBlock()->values[34][1] = c.slider;
    EXPECT_FLOAT_EQ(Rules_GetRuleChance12(player), c.chance) << c.slider;
  }
  EXPECT_FLOAT_EQ(Rules_GetRuleChance12(nullptr), 0.5f);
  EXPECT_FLOAT_EQ(Rules_GetRuleChance11(player), 0.0f);  // bit 11 clear
  GameType_SetRuleWord(0, 0);
  EXPECT_FLOAT_EQ(Rules_GetRuleChance12(player), 0.0f);
}

}  // namespace rule_chances_test
