// The screen, box-out and restart trackers, and the trackers in the
// program's frames: they step only in the dead-ball and live states, and a
// scripted possession (screen, pass, catch, made basket) awards its
// channels through the rules' own event paths.
#include <gtest/gtest.h>

#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/hooks/game_type_hooks.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/reactions/tracker_ball.h"
#include "gameplay/reactions/tracker_defence.h"
#include "gameplay/reactions/tracker_events.h"
#include "gameplay/reactions/tracker_screens.h"
#include "gameplay/rules/state/last_passer.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/state/off_ball_control.h"
#include "tests/gameplay/reactions/tracker_fixture.h"

namespace tracker_screens_test {

using Screens = tracker_fixture::TRACKER_TEST;

// H3's screen on A1 frees H1: H1 scoring credits H3 (channel 67), unless
// H1 caught and passed the ball on, or scores 8.1 s later.
TEST_F(Screens, AScreenIsCreditedOnlyWhenItsBeneficiaryScoresSoon) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  const struct {
    const char* name;
    bool catch_and_pass;
    float wait;
    int32_t credited;
  } cases[] = {{"scores at once", false, 1.0f, 1}, {"caught and passed on", true, 1.0f, 0}, {"8.1 s later", false, 8.1f, 0}};
  NewPossession();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t before = Count(H(3), 67);
    GameType_OnScreenContactAssist(H(3), A(1));
    if (c.catch_and_pass) {
      GameType_OnScreenAssistCatch(H(1));
      Rules_SetLastPasser(H(1));
      ball->state = 5;
    }
    Run(c.wait);
    ball->state = 0;
    GameType_OnScreenAssistScored(H(1));
    EXPECT_EQ(Count(H(3), 67) - before, c.credited);
  }
  Rules_SetLastPasser(nullptr);
}

// Five on-ball screens outside the zones are listed, the sixth is not;
// each listed screen is credited (channel 66) once it is over.
TEST_F(Screens, TheSixthOnBallScreenIsNotListed) {
  Ball_SetHolder(Ball_GetCurrentBall(), H(1));
  GAME_ACTOR* screeners[] = {H(2), H(3), H(4), H(5), H(2), H(3)};
  for (GAME_ACTOR* s : screeners) GameType_OnScreenContact(s, A(1));
  EXPECT_EQ(GameType_GetScreenContactCount(1), 5);
  GameType_OnScreenContact(H(4), A(5));  // off the ball
  EXPECT_EQ(GameType_GetScreenContactCount(0), 1);
  Run(tracker_fixture::kFrame);
  EXPECT_EQ(GameType_GetScreenContactCount(1), 0);
  EXPECT_EQ(Count(H(2), 66) + Count(H(3), 66) + Count(H(4), 66) + Count(H(5), 66), 5);
  EXPECT_EQ(Count(H(4), 65), 1);
}

// An offensive rebound: the rebounder's main defender loses his box-out
// credit, the other boxing-out defenders get channel 72.
TEST_F(Screens, AnOffensiveReboundCostsTheMainDefenderHisBoxOut) {
  NewPossession();
  for (int32_t s : {1, 2, 3}) GameType_OnBoxOut(A(s), 1.0f);
  GameType_OnBoxOut(H(4), 1.0f);  // an attacker's box-out is not kept
  GameType_OnReboundTrackers(H(1));
  EXPECT_EQ(Count(A(1), 72), 0);
  EXPECT_EQ(Count(A(2), 72), 1);
  EXPECT_EQ(Count(A(3), 72), 1);
  EXPECT_EQ(Count(H(4), 72), 0);
}

// The restart player is credited (channel 78) when a team-mate gains the
// ball; an interception by the other side forgets him.
TEST_F(Screens, ARestartThenAnInterceptionCreditsNobody) {
  GameType_RememberRestartPlayer(H(1));
  GameType_OnTrackersCatch(A(2), Ball_GetCurrentBall());
  EXPECT_EQ(Count(H(1), 78), 0);
  EXPECT_EQ(GameType_GetRestartPlayer(), nullptr);
  GameType_RememberRestartPlayer(H(1));
  GameType_OnRestartBallGained(H(2));
  EXPECT_EQ(Count(H(1), 78), 1);
}

class TrackerMatch : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (a->controller) a->controller->user_slot = -1;
    Rules_ResetChannels();
    Rules_SetChannelWeights(nullptr, 0);
    GAME_START_TEST::TearDown();
  }
  void UseWeights() {
    weights_ = tracker_fixture::Weights();
    ASSERT_EQ(Rules_SetChannelWeights(weights_.data(), static_cast<uint32_t>(weights_.size())), 1);
  }
  static int32_t Count(const GAME_ACTOR* a, int32_t channel) {
    int32_t n = 0;
    return Rules_GetChannelEntry(Rules_GetPlayerChannelIndex(a), channel, nullptr, &n, nullptr) ? n : 0;
  }
  std::vector<uint8_t> weights_;
};

// The game start fills the run list; the frames step the trackers in live
// play and at the dead ball, not in another state.
TEST_F(TrackerMatch, TheFramesStepTheTrackersOnlyAtTheDeadBallAndInLivePlay) {
  StartLivePossession(3);
  ASSERT_EQ(Rules_GetChannelTrackerCount(), GAMETYPE_TRACKER_ROWS);
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(tracker_fixture::kFrame);
  const float live = GameType_GetMatchupState()->set_defence_time;
  EXPECT_GT(live, 0.3f);
  EXPECT_GT(GameType_GetBallHoldTime(), 0.3f);
  const struct {
    int32_t state;
    bool steps;
  } states[] = {{9, false}, {GAME_STATE_DEAD_BALL, true}, {GAME_STATE_LIVE, true}};
  for (const auto& c : states) {
    GameType_SetState(c.state);
    const float before = GameType_GetMatchupState()->set_defence_time;
    Player_StepGameFrame(tracker_fixture::kFrame);
    EXPECT_EQ(GameType_GetMatchupState()->set_defence_time > before, c.steps) << c.state;
  }
}

// A screen frees the receiver; the pass goes through the rules' pass path,
// the catch through the trackers' catch, the shot through the ball's
// release and the basket through the rules' made two: the screener gets
// channel 67, the boxing-out defender 72 and the scorer's guard 2.
TEST_F(TrackerMatch, AScriptedPossessionAwardsItsChannels) {
  TEAM_GAME_RECORD* o = StartLivePossession(4);
  for (int32_t s = 1; s <= 5; ++s) {
    if (GAME_ACTOR* a = Slot(o, s)) a->controller->user_slot = s - 1;
    if (GAME_ACTOR* d = Slot(o->opponent, s)) d->controller->user_slot = 4 + s;
  }
  UseWeights();
  Rules_SetUserPlayerTypes();
  // Over 2 s of set defence, so that the made basket blames a guard.
  for (int32_t f = 0; f < 130; ++f) Player_StepGameFrame(tracker_fixture::kFrame);
  ASSERT_EQ(Rules_GetState()->offence, o) << "the possession went on";
  GAME_ACTOR* passer = Slot(o, 1);
  GAME_ACTOR* scorer = Slot(o, 2);
  GAME_ACTOR* screener = Slot(o, 3);
  GAME_ACTOR* guard = nullptr;
  for (GAME_ACTOR* d = o->opponent->first_player; d; d = Actor_GetNextTeammate(d))
    if (Actor_GetOpponent(d) == scorer) guard = d;
  ASSERT_NE(guard, nullptr);
  GameType_OnScreenContactAssist(screener, guard);
  GAME_ACTOR* boxer = Slot(o->opponent, 5);
  GameType_OnBoxOut(boxer, 1.0f);
  ASSERT_EQ(Rules_OnPassLaunched(passer, scorer, 0, RULES_PASS_VALUE_NOT_GIVEN), 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, scorer);
  GameType_OnTrackersCatch(scorer, ball);
  Player_StepGameFrame(tracker_fixture::kFrame);
  Ball_NoteShotReleased(ball, scorer, 0.5f, 0, 0.0f, 0.0f, 0.0f, 0);
  Player_StepGameFrame(tracker_fixture::kFrame);
  Rules_ScoreTwoPointer(scorer, ball);
  EXPECT_EQ(Count(screener, 67), 1);
  EXPECT_EQ(Count(boxer, 72), 1);
  EXPECT_EQ(Count(passer, 67), 0);
  GAME_ACTOR* main = nullptr;
  ASSERT_EQ(GameType_GetMainDefender(scorer, &main), 1);
  EXPECT_EQ(Count(main, 2), 1) << "the scorer's guard";
}

}  // namespace tracker_screens_test
