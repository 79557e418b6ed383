// A historic matchup's season reaches the match rules through the shell's
// installers: the full timeout's length and the free throws of an old era.
#include <gtest/gtest.h>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "shell/main/wiring/gameplay_services.h"
#include "tests/support/match_fixture.h"

namespace historic_era_match_test {

namespace {

class HISTORIC_ERA_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    match_fixture::GAME_START_TEST::SetUp();
    Main_InstallGameplayServices();
    saved_type = GameMode_GetPlayType();
    saved_index = GameMode_GetHistoricGameIndex();
  }
  void TearDown() override {
    GameMode_SetPlayType(saved_type);
    GameMode_SetHistoricGameIndex(saved_index);
    match_fixture::GAME_START_TEST::TearDown();
  }
  int32_t saved_type = 0;
  int32_t saved_index = 0;
};

}  // namespace

TEST_F(HISTORIC_ERA_MATCH, AFullTimeoutLastsLongerOnlyInAHistoricGameBefore2000) {
  struct CASE {
    int32_t play_type, index;
    float length;
  } cases[] = {{HISTORIC_PLAY_TYPE, 10, 100.0f}, {HISTORIC_PLAY_TYPE, 14, 100.0f}, {0, 10, RULES_TIMEOUT_FULL}};
  StartLivePossession(1);
  GAME_ACTOR* holder = Ball_GetCurrentBall()->holder;
  ASSERT_NE(holder, nullptr);
  for (const CASE& c : cases) {
    GameMode_SetPlayType(c.play_type);
    ASSERT_EQ(GameMode_SetHistoricGameIndex(c.index), 1);
    GameType_SetState(10);
    Ball_AttachToActor(Ball_GetCurrentBall(), holder);
    holder->team->court_side->timeouts[0] = 2;
    ASSERT_EQ(Rules_CallTimeout(holder->team, RULES_TIMEOUT_FULL_KIND, 0), 1) << c.index;
    EXPECT_EQ(Rules_GetGameFlow()->timeout_length, c.length) << c.play_type << " " << c.index;
  }
}

TEST_F(HISTORIC_ERA_MATCH, TheScoringRulesSeeTheMatchupsSeason) {
  GameMode_SetPlayType(HISTORIC_PLAY_TYPE);
  ASSERT_EQ(GameMode_SetHistoricGameIndex(10), 1);
  const RULES_SCORING_SERVICES* sv = Rules_GetScoringServices();
  ASSERT_NE(sv->GameMode_GetHistoricEraYear, nullptr);
  EXPECT_EQ(sv->GameMode_GetHistoricEraYear(), 1965);
  GameMode_SetPlayType(0);
  EXPECT_EQ(sv->GameMode_GetHistoricEraYear(), 0);
}

}  // namespace historic_era_match_test
