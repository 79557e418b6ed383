#include "gameplay/teamai/events/contest_hooks.h"

#include <gtest/gtest.h>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/stoppage/stoppage_service.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace contest_hooks_test {

using match_fixture::MATCH_TEST;

int32_t g_steal_events = 0;

class CONTEST_HOOKS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(40.0f);
    TeamAI_ResetContestHooks();
    Player_ResetStoppageService();
    g_steal_events = 0;
    TEAMAI_CONTEST_SERVICES s{};
    s.Presentation_PostEvent = [](int32_t event, GAME_ACTOR*) { g_steal_events += event == TEAMAI_EVENT_STEAL; };
    TeamAI_SetContestServices(&s);
  }
  void TearDown() override {
    TeamAI_SetContestServices(nullptr);
    TeamAI_ResetContestHooks();
    Player_ResetStoppageService();
    GameMode_SetPlayType(0);
    GameMode_SetPlayTypeOption(0);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  // The ball last handled by the loser is taken by the stealer.
  static void Steal(GAME_ACTOR* stealer, GAME_ACTOR* loser) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    ball->last_holder = loser;
    TeamAI_OnSteal(stealer, ball);
  }
};

// Two steals within 0.05 s keep the first loser; from 0.05 s on the next
// replaces him. Only a first-team stealer sets the steal-start marker.
TEST_F(CONTEST_HOOKS_TEST, TheTurnoverMarkerMergesQuickSteals) {
  GAME_ACTOR* a1 = Slot(Away(), 1);
  GAME_ACTOR* h1 = Slot(Home(), 1);
  GAME_ACTOR* h2 = Slot(Home(), 2);
  Steal(a1, h1);
  GameTimer_SetRootSeconds(40.04f);
  Steal(a1, h2);
  EXPECT_EQ(TeamAI_GetTurnoverMarker()->player, h1);
  EXPECT_FLOAT_EQ(TeamAI_GetTurnoverMarker()->time, 40.04f);
  EXPECT_EQ(TeamAI_GetStealStartMarker(), 0) << "the second team's steal";
  GameTimer_SetRootSeconds(40.1f);
  Steal(h1, h2);
  EXPECT_EQ(TeamAI_GetTurnoverMarker()->player, h2);
  EXPECT_EQ(TeamAI_TakeStealStartMarker(), 1);
  EXPECT_EQ(TeamAI_GetStealStartMarker(), 0) << "taken";
  EXPECT_EQ(g_steal_events, 3);
}

// A jump ball counts a possession for the winner in its period (7 counts as
// 5), except in play type 3 with an option other than 1.
TEST_F(CONTEST_HOOKS_TEST, JumpBallsCountPossessionsByPeriod) {
  struct CASE {
    int32_t type, option, period, slot;
    int32_t counted;
  };
  const CASE cases[] = {
      {0, 0, 7, 5, 1}, {0, 0, 2, 2, 1}, {3, 1, 1, 1, 1}, {3, 2, 1, 1, 0}, {3, 3, 1, 1, 0}, {3, 4, 1, 1, 0},
  };
  for (const CASE& c : cases) {
    TeamAI_ResetContestHooks();
    GameMode_SetPlayType(c.type);
    GameMode_SetPlayTypeOption(c.option);
    Rules_GetState()->period = c.period;
    TeamAI_OnJumpBallOver(Home(), Away());
    const TEAMAI_TEAM_STATS* s = TeamAI_GetTeamStats(0);
    EXPECT_EQ(s->possessions[c.slot - 1], c.counted) << c.type << " " << c.option << " " << c.period;
    EXPECT_EQ(s->total, c.counted);
    EXPECT_EQ(TeamAI_GetTeamStats(1)->total, 0);
  }
}

// A stoppage request registers once; a second while it is pending is
// ignored but still enters game state 18.
TEST_F(CONTEST_HOOKS_TEST, APendingStoppageStillStopsPlay) {
  Player_SetSituationStoppageFlag(1);
  TeamAI_RequestStoppage(0.5f);
  EXPECT_EQ(GameType_GetCurrentStateId(), 18);
  EXPECT_FLOAT_EQ(Player_GetStoppage()->due, 40.5f);
  EXPECT_EQ(Player_GetSituationStoppageFlag(), 2);
  GameType_SetState(GAME_STATE_LIVE);
  TeamAI_RequestStoppage(2.0f);
  EXPECT_EQ(GameType_GetCurrentStateId(), 18);
  EXPECT_FLOAT_EQ(Player_GetStoppage()->due, 40.5f) << "the first stays";
  // A steal in play type 3 with option 4 asks for the stoppage itself.
  Player_ResetStoppageService();
  GameMode_SetPlayType(3);
  GameMode_SetPlayTypeOption(4);
  Steal(Slot(Away(), 1), Slot(Home(), 1));
  EXPECT_FLOAT_EQ(Player_GetStoppage()->due, 40.5f);
}

// A jump ball's start shifts the history and starts a new entry at now.
TEST_F(CONTEST_HOOKS_TEST, TheJumpBallHistoryShifts) {
  TeamAI_OnJumpBallStart();
  GameTimer_SetRootSeconds(41.0f);
  TeamAI_OnJumpBallStart();
  EXPECT_FLOAT_EQ(TeamAI_GetJumpBallHistory()->previous_time, 40.0f);
  EXPECT_FLOAT_EQ(TeamAI_GetJumpBallHistory()->current_time, 41.0f);
  EXPECT_EQ(TeamAI_GetJumpBallHistory()->current_value, 0);
}

}  // namespace contest_hooks_test
