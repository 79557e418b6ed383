// The coach's plans and calls the rules keep: the inbound plan taken by
// the next throw-in of its team (dropped by the other team's), the
// defensive call, the chosen player with the choice it may ask for, the
// called play's reset ending the focused call, and a player's picture
// value.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/ball/plays/play_state.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/inbound_plan.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/player_form.h"
#include "tests/support/match_fixture.h"

namespace coach_plans_test {

std::vector<int32_t> g_ended, g_opened;
int32_t g_may_pick = 0;

class COACH_PLANS : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    saved_ = Rules_GetClipboardServices();
    RULES_CLIPBOARD_SERVICES s = saved_;
    s.end_focused_play = [](int32_t home) { g_ended.push_back(home); };
    s.may_side_pick = [](int32_t) { return g_may_pick; };
    s.open_player_choice = [](int32_t side) { g_opened.push_back(side); };
    Rules_SetClipboardServices(&s);
    Rules_ClearInboundPlan();
    Rules_ResetClipboardCalls();
  }
  void TearDown() override {
    Rules_SetClipboardServices(&saved_);
    Rules_ClearInboundPlan();
    Rules_ResetClipboardCalls();
    Actor_ResetInboundSetup(0);
    g_ended.clear();
    g_opened.clear();
    g_may_pick = 0;
    GAME_START_TEST::TearDown();
  }
  RULES_CLIPBOARD_SERVICES saved_{};
};

TEST_F(COACH_PLANS, APlanNamesTheRolesOfItsTeamsNextThrowInOnly) {
  StartLiveGame(3);
  INBOUND_SETUP* setup = Actor_GetInboundSetup();
  SetPlayState* run = Ball_GetSetPlayState();
  run->play = 0x1234u;
  Rules_GetGameFlow()->timeout_team = Home();
  Rules_SetInboundPlan(2, 3, 1);
  const RULES_INBOUND_PLAN* plan = Rules_GetInboundPlan();
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->team, Home());
  EXPECT_EQ(Rules_GetInboundPlanWord(plan), 9u | 2u << 20 | 3u << 26) << "row 1 is kind 9";

  EXPECT_EQ(Rules_AssignInboundRolesByPlan(Home()), 1);
  EXPECT_EQ(setup->inbound_kind, RULES_INBOUND_CALLED_PLAY);
  EXPECT_EQ(setup->inbounder, Slot(Home(), 3));
  EXPECT_EQ(setup->receiver, Slot(Home(), 2));
  EXPECT_EQ(run->play, 0x1234u) << "the run keeps its own word";
  EXPECT_EQ(Rules_GetInboundPlan(), nullptr) << "one throw-in takes the plan";

  EXPECT_EQ(Rules_AssignInboundRolesByPlan(Home()), 0);
  EXPECT_EQ(setup->inbound_kind, 0) << "the next throw-in is a plain one";

  // The restart went to the other team: the plan goes unused.
  Rules_SetInboundPlan(2, 3, 4);
  EXPECT_EQ(Rules_AssignInboundRolesByPlan(Away()), 0);
  EXPECT_EQ(setup->inbound_kind, 0);
  EXPECT_EQ(Rules_GetInboundPlan(), nullptr);
}

// A timeout the rules run themselves (no clipboard), the plan handed in the
// frame they end it: the restart's throw-in is taken by the plan's
// inbounder and the ball comes into play.
TEST_F(COACH_PLANS, ThePlanHandedAsTheTimeoutEndsReachesTheThrowIn) {
  TEAM_GAME_RECORD* home = StartLivePossession(7);
  home->court_side->timeouts[1] = 1;
  ASSERT_EQ(Rules_CallTimeout(home, RULES_TIMEOUT_SHORT_KIND, 0), 1);
  ASSERT_EQ(GameType_GetCurrentStateId(), 17);
  int32_t f = 0;
  while (GameType_GetCurrentStateId() == 17 && f < 60 * 40) Player_StepGameFrame(1.0f / 60.0f), ++f;
  ASSERT_NE(GameType_GetCurrentStateId(), 17) << "the timeout never ended";
  EXPECT_EQ(Rules_GetGameFlow()->timeout_team, nullptr);
  Rules_SetInboundPlan(4, 5, 2);
  ASSERT_NE(Rules_GetInboundPlan(), nullptr);
  EXPECT_EQ(Rules_GetInboundPlan()->team, home) << "the team whose timeout ended last";
  EXPECT_EQ(Rules_GetInboundPlan()->play_kind, 10);
  bool taken = false, live = false;
  for (f = 0; f < 60 * 20 && !live; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    if (!taken && Rules_GetInboundPlan() == nullptr) {
      taken = true;
      EXPECT_EQ(Actor_GetInboundSetup()->inbounder, Slot(home, 5));
      EXPECT_EQ(Actor_GetInboundSetup()->receiver, Slot(home, 4));
      EXPECT_EQ(Rules_GetState()->inbounder, Slot(home, 5)) << "the plan's inbounder takes the throw-in";
    }
    live = GameType_GetCurrentStateId() == 10;
  }
  EXPECT_TRUE(taken) << "no throw-in took the plan";
  EXPECT_TRUE(live) << "the throw-in was never made";
}

TEST_F(COACH_PLANS, ADefensivePlayIsTheDefencesAndOfKindFiveOnly) {
  StartLiveGame(3);
  struct CASE {
    const char* what;
    bool defence;
    uint32_t play;
    int32_t taken;
  };
  const CASE cases[] = {
      {"the defence's kind-5 play", true, 0x125u, 1},
      {"an offensive play word", true, 0x121u, 0},
      {"the offence's call", false, 0x125u, 0},
  };
  for (const CASE& c : cases) {
    Rules_ClearCalledDefensivePlays();
    TEAM_GAME_RECORD* team = c.defence ? Away() : Home();
    EXPECT_EQ(Rules_CallDefensivePlay(team, c.play), c.taken) << c.what;
    EXPECT_EQ(Rules_GetCalledDefensivePlay(team), c.taken ? c.play : 0u) << c.what;
  }
  EXPECT_EQ(Rules_CallDefensivePlay(nullptr, 0x125u), 0);
  Rules_CallDefensivePlay(Away(), 0x125u);
  Rules_ResetCalledPlay(Away());
  EXPECT_EQ(Rules_GetCalledDefensivePlay(Away()), 0u) << "taken back with the called play";
  EXPECT_EQ(g_ended, (std::vector<int32_t>{0})) << "the away side's focused call ends";
}

TEST_F(COACH_PLANS, TheChosenPlayerIsTheOneGivenOrTheBestByRatingFiveAndMayAskForAChoice) {
  StartLiveGame(3);
  GAME_ACTOR* best = nullptr;
  int32_t best_rating = 0;
  for (int32_t slot = 1; slot <= 5; ++slot) {
    GAME_ACTOR* a = Slot(Home(), slot);
    const int32_t r = Player_GetRating(Player_GetActorGameState(a), 5);
    if (!best || r > best_rating) best = a, best_rating = r;
  }
  Rules_SetChosenPlayer(Home(), nullptr);
  EXPECT_EQ(Rules_GetChosenPlayer(Home()), best);
  EXPECT_EQ(Rules_GetSituationWord(), 0) << "the side may not pick";
  EXPECT_TRUE(g_opened.empty());

  g_may_pick = 1;
  Rules_SetChosenPlayer(Away(), nullptr);
  EXPECT_EQ(Rules_GetSituationWord(), RULES_SITUATION_CHOOSING);
  EXPECT_EQ(g_opened, (std::vector<int32_t>{1})) << "the away side's first user gets the choice";
  EXPECT_EQ(Rules_GetChosenPlayer(Home()), best) << "each team its own";

  GAME_ACTOR* picked = Slot(Away(), 4);
  Rules_SetChosenPlayer(Away(), picked);
  EXPECT_EQ(Rules_GetChosenPlayer(Away()), picked);
  EXPECT_EQ(Rules_GetSituationWord(), 0) << "the choice is made";
  EXPECT_EQ(g_opened.size(), 1u);
}

TEST_F(COACH_PLANS, APlayersPictureValueIsHisFormLevelNeutralWithoutHim) {
  StartLiveGame(3);
  PLAYERDATA* p = Actor_GetPlayerRow(Slot(Home(), 2));
  PLAYER_GAME_STATE* g = Player_GetGameState(p);
  ASSERT_NE(g, nullptr);
  const int32_t kept = g->form_level;
  for (const int32_t level : {0, 1, 2, 3, 4}) {
    g->form_level = level;
    EXPECT_EQ(Rules_GetPlayerPictureIndex(p), level);
  }
  g->form_level = kept;
  EXPECT_EQ(Rules_GetPlayerPictureIndex(nullptr), RULES_FORM_NEUTRAL);
}

}  // namespace coach_plans_test
