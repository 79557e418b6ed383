// The dynamic-goals screen's offers at stoppages (at least 5 s of game
// clock apart), its two-step flow with the introduction once, and its
// handler's attach and detach.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/state/league_header.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/dynamic_goals.h"
#include "presentation/overlay/panels/rating_indicator.h"
#include "tests/support/game_type_fixture.h"
#include "ui/menu/element_handler.h"
#include "ui/scene/ui_element.h"

namespace dynamic_goals_test {

// Steps the dynamic-goals logic through stoppages and screen showings with a fake clock, a fake
// career and a fake user record. The service lambdas read these globals and count the offers and
// screen pushes, so a test moves the clock or game state, runs an update and compares the counts.
// SetUp leaves the feature armed in league mode 3 with a scheduled game; a test that needs it
// unarmed ends it first. The step is driven directly through the advance call and the handler's
// attach and detach, with no screen loaded.
float g_clock = 100.0f;
// g_goal is what the career service answers to an offer, and 0 means it has no goal to give.
// g_seen is the user's stored introduction flag.
int32_t g_offers = 0, g_pushes = 0, g_record = 0, g_seen = 0, g_goal = 16, g_event104 = 0;

class DYNAMIC_GOALS : public ::testing::Test {
 protected:
  void SetUp() override {
    game_type_fixture::Install();
    saved_ = Overlay_GetDynamicGoalsServices();
    league_ = GameMode_GetLeagueMode();
    had_schedule_ = RosterData_HasSchedule();
    g_clock = 100.0f;
    g_offers = g_pushes = g_record = g_seen = g_event104 = 0;
    g_goal = 16;
    DYNAMIC_GOALS_SERVICES& s = Overlay_GetDynamicGoalsServices();
    s = DYNAMIC_GOALS_SERVICES{};
    s.GameMode_HasScheduledGame = [] { return 1; };
    s.Rules_GetClockState = [] { return 3; };
    s.Rules_GetGameClock = [] { return g_clock; };
    s.Rules_GetPeriodEndClock = [] { return 0.0f; };
    s.Replay_HasPossessionEvent = [](int32_t id) { return id == 104 ? g_event104 : 0; };
    s.Career_OfferDynamicGoal = [](int32_t, int32_t) {
      ++g_offers;
      return g_goal;
    };
    s.VelkoMenu_PushGoalsScreen = [] { ++g_pushes; };
    s.Career_HasUserRecord = [] { return g_record; };
    s.Career_GetGoalsIntroSeen = [] { return g_seen; };
    s.Career_SetGoalsIntroSeen = [] { g_seen = 1; };
    // The league mode and the services must be in place before Overlay_StartDynamicGoals, which
    // arms just in a career with a scheduled game.
    GameMode_SetLeagueMode(3);
    Overlay_Init(Overlay_GetManager(), 0, 0);
    Overlay_StartDynamicGoals();
  }
  // Undoes SetUp: the goals end while the overlay manager and the fake services still stand, and
  // the game type fixture, installed first, is removed last.
  void TearDown() override {
    Overlay_EndDynamicGoals();
    Overlay_Shutdown(Overlay_GetManager());
    Overlay_GetDynamicGoalsServices() = saved_;
    GameMode_SetLeagueMode(league_);
    // Entering a career installs the league schedule; leaving it unloads none.
    if (!had_schedule_ && RosterData_HasSchedule()) RosterData_FreeSchedule(nullptr);
    game_type_fixture::Remove();
  }
  DYNAMIC_GOALS_SERVICES saved_;
  int32_t league_ = 0, had_schedule_ = 0;
};

// The clock counts down from 100. At 96 just 4 s have passed, so nothing is offered; at 94.5 it is
// 5.5 s and the second offer is made.
TEST_F(DYNAMIC_GOALS, TwoStoppagesWithinFiveSecondsOfGameClockOfferAtMostOnce) {
  ASSERT_EQ(Overlay_IsDynamicGoalsArmed(), 1);
  EXPECT_EQ(Overlay_GetDynamicGoalsTriggerKind(), 4);
  g_goal = 19;
  // A goal that is accepted writes its stat into the rating indicator's override, which this test
  // has to put back.
  const int32_t saved_override = Overlay_GetRatingStatOverride();
  // State 10 is live play and state 8 a stoppage; just the second may lead to an offer.
  GameType_SetState(10);
  Overlay_UpdateDynamicGoals(0.1f);
  EXPECT_EQ(g_offers, 0) << "live play offers nothing";
  GameType_SetState(8);
  Overlay_UpdateDynamicGoals(0.1f);
  EXPECT_EQ(g_offers, 1);
  EXPECT_EQ(g_pushes, 1);
  EXPECT_EQ(Overlay_GetDynamicGoalsTriggerKind(), 1) << "no event 104 in the possession";
  EXPECT_EQ(Overlay_GetRatingStatOverride(), 19) << "the goal's stat";
  Overlay_SetRatingStatOverride(saved_override);
  g_clock = 96.0f;
  Overlay_UpdateDynamicGoals(0.1f);
  EXPECT_EQ(g_offers, 1) << "4 s of game clock later";
  g_clock = 94.5f;
  g_event104 = 1;
  g_goal = 0;  // the engine offers nothing: no screen, the clock is kept
  Overlay_UpdateDynamicGoals(0.1f);
  EXPECT_EQ(g_offers, 2);
  EXPECT_EQ(g_pushes, 1);
  // 1.5 s after the offer at 94.5 but 7 s after the screen at 100, so counting from the screen
  // would have made a third offer.
  g_clock = 93.0f;
  Overlay_UpdateDynamicGoals(0.1f);
  EXPECT_EQ(g_offers, 2) << "spaced from the last offer, not the last screen";
}

// Without a user record the introduction is remembered for the match; with one, the user's own
// flag is used instead.
TEST_F(DYNAMIC_GOALS, TheIntroductionShowsOnceAndASeenUserGoesStraightToTheList) {
  // An empty element is enough, since the test looks just at the flags that attaching sets on it.
  KZUIELEMENT root{};
  Overlay_AdvanceDynamicGoals();
  EXPECT_EQ(Overlay_GetDynamicGoalsStep(), 1) << "no record: the first time in this match";
  Overlay_AdvanceDynamicGoals();
  EXPECT_EQ(Overlay_GetDynamicGoalsStep(), 2);
  Overlay_GetDynamicGoalsHandler()->Attach(&root);
  EXPECT_EQ(Overlay_IsDynamicGoalsScreenUp(), 1);
  EXPECT_EQ(root.flags & 0x3u, 0x3u) << "the screen's root marked";
  Overlay_GetDynamicGoalsHandler()->Detach(&root);
  EXPECT_EQ(Overlay_IsDynamicGoalsScreenUp(), 0);
  EXPECT_EQ(Overlay_GetDynamicGoalsStep(), 0) << "detach resets the step";
  Overlay_AdvanceDynamicGoals();
  EXPECT_EQ(Overlay_GetDynamicGoalsStep(), 2) << "shown once this match";
  // A user with a record: his flag decides and is set by the introduction.
  Overlay_GetDynamicGoalsHandler()->Detach(&root);
  // The introduction has already been shown in this match, yet it is due again, because g_seen is
  // still 0 for this user.
  g_record = 1;
  Overlay_AdvanceDynamicGoals();
  EXPECT_EQ(Overlay_GetDynamicGoalsStep(), 1);
  Overlay_AdvanceDynamicGoals();
  EXPECT_EQ(g_seen, 1);
  Overlay_GetDynamicGoalsHandler()->Detach(&root);
  // g_seen is now 1, so the first advance skips step 1 and lands on the list.
  Overlay_AdvanceDynamicGoals();
  EXPECT_EQ(Overlay_GetDynamicGoalsStep(), 2);
  EXPECT_EQ(UI_FindElementHandler(DYNAMIC_GOALS_SCREEN), Overlay_GetDynamicGoalsHandler()) << "registered while armed";
  EXPECT_EQ(UI_FindElementHandler(0x1u), nullptr);
  Overlay_EndDynamicGoals();
  EXPECT_EQ(UI_FindElementHandler(DYNAMIC_GOALS_SCREEN), nullptr);
}

TEST_F(DYNAMIC_GOALS, OutsideCareerOrWithoutAScheduledGameItStaysUnarmed) {
  // SetUp armed the feature, so it is ended before each condition is taken away in turn.
  Overlay_EndDynamicGoals();
  GameMode_SetLeagueMode(0);
  Overlay_StartDynamicGoals();
  EXPECT_EQ(Overlay_IsDynamicGoalsArmed(), 0);
  GameMode_SetLeagueMode(3);
  // With no service to ask, the start behaves as if no game were scheduled, even in league mode 3.
  Overlay_GetDynamicGoalsServices().GameMode_HasScheduledGame = nullptr;
  Overlay_StartDynamicGoals();
  EXPECT_EQ(Overlay_IsDynamicGoalsArmed(), 0);
  // The same stoppage state that brings an offer when armed must bring none here.
  GameType_SetState(8);
  Overlay_UpdateDynamicGoals(0.1f);
  EXPECT_EQ(g_offers, 0);
}

}  // namespace dynamic_goals_test
