#include <gtest/gtest.h>

#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/stoppage/energy.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/flow/game_periods.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/teamai/core/substitutions.h"
#include "league/game_mode/settings/team_match_settings.h"
#include "tests/support/match_fixture.h"

namespace coach_match_test {

// The computer coach in a started match: the rules' period start and dead
// ball call it, and its choices reach the court.
class COACH_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    GameMode_ResetTeamSettings();
    TeamAI_ResetSubstitutions();
    GAME_START_TEST::TearDown();
  }
  static bool OnCourt(const PLAYERDATA* p) {
    for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a))
      if (Actor_GetPlayerRow(a) == p) return true;
    return false;
  }
  static PLAYERDATA* FirstBench() { return Actor_GetPlayerRow(Home()->first_bench); }
};

// A non-starter who came on in the first half makes way at the start of the
// second: the rested starter returns.
TEST_F(COACH_MATCH, TheSecondHalfBringsTheStarterBack) {
  StartLiveGame(5);
  PLAYERDATA* starter = Actor_GetPlayerRow(Slot(Home(), 2));
  PLAYERDATA* sub = FirstBench();
  ASSERT_NE(Player_GetGameState(starter)->projected_starter, 0);
  ASSERT_EQ(Player_GetGameState(sub)->projected_starter, 0);
  TeamAI_SubstitutePlayerNow(Home(), sub, Slot(Home(), 2));
  ASSERT_TRUE(OnCourt(sub));
  RULES_STATE* r = Rules_GetState();
  r->period = 3;
  Rules_StartPeriod();
  EXPECT_TRUE(OnCourt(starter));
  EXPECT_FALSE(OnCourt(sub));
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_TRUE(OnCourt(starter)) << "the frames keep the lineup";
}

// A plain period start rests a tired starter for the bench player who fits
// best; the other four stay on the court.
TEST_F(COACH_MATCH, APeriodStartRestsATiredStarter) {
  StartLiveGame(9);
  GameMode_SetTeamSettings(0, {0, 0, 50, 0});
  PLAYERDATA* tired = Actor_GetPlayerRow(Slot(Home(), 4));
  Player_GetGameState(tired)->energy = 0.3f;
  PLAYERDATA* others[4] = {Actor_GetPlayerRow(Slot(Home(), 1)), Actor_GetPlayerRow(Slot(Home(), 2)),
                           Actor_GetPlayerRow(Slot(Home(), 3)), Actor_GetPlayerRow(Slot(Home(), 5))};
  Rules_GetState()->period = 2;
  Rules_StartPeriod();
  EXPECT_FALSE(OnCourt(tired));
  for (PLAYERDATA* p : others) EXPECT_TRUE(OnCourt(p));
}

// The dead ball asks the computer whether to call a timeout: a tired
// player, long after the last rest timeout, brings one (game state 17).
TEST_F(COACH_MATCH, ADeadBallBringsARestTimeoutForATiredPlayer) {
  StartLiveGame(11);
  GameType_SetRuleWord(PLAYER_FATIGUE_RULE_WORD, 1u << PLAYER_FATIGUE_RULE_BIT);  // energies drain and stay low
  GameMode_SetTeamSettings(0, {0, 0, 50, 0});
  match_fixture::SetClock(2, 400.0f);
  Home()->control->last_substitution_time = -600.0f;
  Player_GetGameState(Actor_GetPlayerRow(Slot(Home(), 3)))->energy = 0.5f;
  Rules_GetGameFlow()->last_timeout_time[0] = -600.0f;
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  r->defence = Away();
  Rules_SetThrowInByKind(Home(), 1, 0);
  GameType_SetState(8);
  bool timeout = false;
  for (int32_t f = 0; f < 600 && !timeout; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    timeout = GameType_GetCurrentStateId() == 17;
  }
  EXPECT_TRUE(timeout);
  EXPECT_EQ(Rules_GetGameFlow()->timeout_team, Home());
  EXPECT_GT(Home()->control->last_rest_timeout_time, 0.0f);
}

}  // namespace coach_match_test

namespace coach_match_test {

// A side trailing by 15 in the second period picks the full-court press
// when it starts to defend the other side's throw-in.
TEST_F(COACH_MATCH, ATrailingSidePressesTheThrowIn) {
  StartLiveGame(13);
  match_fixture::SetClock(2, 500.0f);
  match_fixture::SetMargin(15);
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  r->defence = Away();
  Rules_SetThrowInByKind(Home(), 1, 0);
  GameType_SetState(8);
  int32_t scheme = 0;
  for (int32_t f = 0; f < 240 && scheme != 12; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    scheme = CourtEval_GetControlState(Away());
  }
  EXPECT_EQ(scheme, 12);
  EXPECT_NE(CourtEval_GetControlState(Home()), 12);
}

}  // namespace coach_match_test
