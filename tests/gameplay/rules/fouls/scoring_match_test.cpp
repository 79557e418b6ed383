// In a started match stepped frame by frame in live play: a released shot
// that goes in scores and sets up the throw-in; a missed shot ends and its
// rebound is credited to the player who gathers it; a shooting foul stops
// play, and its restart starts the free throws once due.
#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "gameplay/ball/core/ball_credit.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/shot_search.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/fouls/referee_calls.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/fouls/whistles.h"
#include "tests/support/match_fixture.h"

namespace scoring_match_test {

using match_fixture::GAME_START_TEST;

int32_t g_shot_ended = 0;

class SCORING_MATCH : public GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    g_shot_ended = 0;
    BALL_FRAME_SEAMS s{};
    s.Rules_OnBallThroughHoop = &Rules_OnBallThroughHoop;
    s.Rules_RecordBlockTouch = &Rules_RecordBlockTouch;
    s.Rules_DrawRefereeCall = &Rules_DrawRefereeCall;
    Ball_SetFrameSeams(&s);
    RULES_SCORING_SERVICES sv{};
    sv.Rules_RecordMissedShot = [](GAME_BALL*) { ++g_shot_ended; };
    Rules_SetScoringServices(&sv);
  }
  void TearDown() override {
    Ball_SetFrameSeams(nullptr);
    Rules_SetScoringServices(nullptr);
    GAME_START_TEST::TearDown();
  }
  // The home slot-1 player shoots from 500 cm in front of his basket with
  // everybody else far off; the release marks the shot counting as the
  // shot state's release does.
  GAME_ACTOR* Shoot(uint32_t flags) {
    StartLiveGame(10);
    match_fixture::SetClock(2, 400.0f);
    match_fixture::ClearTeamBoxes();
    GAME_ACTOR* shooter = Slot(Home(), 1);
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
      if (a != shooter) Place(a, -700.0f + 20.0f * static_cast<float>(i), -900.0f * Dir());
    Place(shooter, 100.0f, Dir() * (1274.445f - 500.0f));
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_SetHolder(ball, shooter);
    BALL_KINEMATIC_STATE* k = ball->kinematic;
    const float release[3] = {100.0f, 230.0f, Dir() * (1274.445f - 480.0f)};
    for (int32_t j = 0; j < 3; ++j) k->position[j] = release[j], k->velocity[j] = 0.0f;
    Ball_SyncFromCentimetres(k);
    Ball_SyncPositionFromCentimetres(k);
    Ball_MirrorIntoRecord(ball);
    // The shooter lets go first; the shot release launches the free ball.
    Ball_ReleaseFromHolder(ball, 3);
    Ball_ReleaseShot(shooter, ball, nullptr, 0.0f, flags);
    Rules_MarkShotCounts(shooter, ball);
    return shooter;
  }
  static float Dir() { return static_cast<float>(Actor_GetAttackDirection(Player_GetTeamGameRecord(0))); }
  static int32_t Points(int32_t side) { return Player_GetBoxPoints(match_fixture::TeamBox(side), 0); }
};

TEST_F(SCORING_MATCH, AMadeShotScoresAndTheTeamScoredOnInbounds) {
  Shoot(BALL_SHOT_FLAG_MAKE);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_EQ(ball->state, 3);
  ASSERT_EQ(ball->flags & RULES_BALL_SHOT_COUNTS, RULES_BALL_SHOT_COUNTS);
  for (int32_t f = 0; f < 60 * 4 && Points(0) == 0; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(Points(0), 2);
  EXPECT_EQ(Points(1), 0);
  EXPECT_EQ(GameType_GetCurrentStateId(), 8);
  EXPECT_EQ(Rules_GetState()->inbound_team, Away());
  EXPECT_EQ(Rules_GetScoringState()->last_scorer, Slot(Home(), 1));
}

TEST_F(SCORING_MATCH, AMissedShotEndsAndItsReboundIsCredited) {
  Shoot(BALL_SHOT_FLAG_MISS);
  GAME_BALL* ball = Ball_GetCurrentBall();
  // Off the rim, still the shot's flight: a defender gathers it.
  for (int32_t f = 0; f < 60 * 4 && ball->state == 3 && ball->rim_contacts == 0; ++f)
    Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(ball->state, 3);
  ASSERT_GT(ball->rim_contacts, 0);
  EXPECT_EQ(g_shot_ended, 0);
  GAME_ACTOR* rebounder = Slot(Away(), 5);
  Place(rebounder, ball->position[0], ball->position[2]);
  const int32_t before = Rules_GetCatchRecord()->rebounds;
  Rules_GiveBallToActor(ball, rebounder);
  EXPECT_EQ(g_shot_ended, 1) << "the miss was recorded once";
  EXPECT_EQ(Points(0), 0);
  EXPECT_EQ(Rules_GetCatchRecord()->rebounder, rebounder);
  EXPECT_EQ(Rules_GetCatchRecord()->rebounds, before + 1);
  EXPECT_EQ(Rules_GetScoringState()->last_possession_side, 3);
  EXPECT_EQ(Rules_GetScoringState()->rebound_pending, 0);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(GameType_GetCurrentStateId(), 10) << "play on";
  EXPECT_EQ(ball->holder, rebounder);
}

TEST_F(SCORING_MATCH, AShootingFoulStopsPlayAndItsRestartStartsTheFreeThrows) {
  GAME_ACTOR* shooter = Shoot(BALL_SHOT_FLAG_MAKE);
  Player_StepGameFrame(1.0f / 60.0f);
  GAME_ACTOR* fouler = Slot(Away(), 1);
  ASSERT_EQ(Rules_CallShootingFoul(fouler, shooter, 0), 1);
  EXPECT_EQ(GameType_GetCurrentStateId(), 18);
  const RULES_SCORING_STATE* s = Rules_GetScoringState();
  EXPECT_EQ(s->award.shooter, shooter);
  EXPECT_EQ(s->award.left, 2);
  // The game flow runs the restart hook each frame; it is due after 5 s.
  int32_t frames = 0;
  for (; frames < 60 * 6 && GameType_GetCurrentStateId() == 18; ++frames) {
    Player_StepGameFrame(1.0f / 60.0f);
    Rules_RunPendingHook();
  }
  EXPECT_EQ(GameType_GetCurrentStateId(), 14);
  EXPECT_GE(frames, 60 * 5 - 2);
  EXPECT_EQ(Rules_GetState()->restart_actor, shooter);
}

}  // namespace scoring_match_test
