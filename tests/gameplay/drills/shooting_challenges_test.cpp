// The shooting challenges: FREE_THROW's make and miss points with the
// count rows, and SHOOTING's spot owners (taken, re-claimed with its bonus,
// untouched by a basket off every spot), in a started match through the
// drill-option block and the rules' made-basket handler.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/contests/drill_setup.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/court_layout.h"
#include "gameplay/drills/shooting_challenges.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace shooting_challenges_test {
namespace {

float release_z = 0.0f;
bool has_release = true;

class SHOOTING_CHALLENGES : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    has_release = true;
    COURT_LAYOUT_SERVICES s{};
    s.Replay_FindShotEvent = [](int32_t, const GAME_ACTOR*, const GAME_BALL*, float out[4]) -> int32_t {
      if (!has_release) return 0;
      out[0] = 0.0f;
      out[1] = 0.0f;
      out[2] = release_z;
      return 1;
    };
    GameType_SetCourtLayoutServices(&s);
  }
  void TearDown() override {
    CourtEval_EndDrill();
    GameType_ResetChallengeSession();
    GameType_SetCourtLayoutServices(nullptr);
    GAME_START_TEST::TearDown();
  }
  // A SINGLE challenge of the kind started on the block, in play.
  ChallengeRecord* Play(int32_t kind) {
    StartLiveGame(5);
    GameType_SetChallengeMode(CHALLENGE_MODE_SINGLE);
    EXPECT_EQ(GameType_StartChallenge(kind, 1), 1);
    EXPECT_EQ(GameType_StartChallengeDrill(kind), 1);
    GameType_SetDrillStage(6);
    CourtEval_ResetDrillMatchups();  // the attempt start: clock, ball, owners
    GameType_GetChallengeHookState()->clock_running = 1;
    return GameType_GetDrillRecord();
  }
  static void Basket(GAME_ACTOR* shooter, bool made) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    GameType_GetChallengeHookState()->attempt_over = 0;
    ball->shooter = shooter;
    ball->flags = BALL_FLAG_RIM;
    if (made) Rules_OnBallThroughHoop(ball, 0);
    else Rules_OnShotEnded(ball, 0);
  }
};

TEST_F(SHOOTING_CHALLENGES, FreeThrowsScoreFiftyAMakeLessTwentyFiveAMissAndTheCountRows) {
  struct CASE {
    std::vector<bool> shots;
    int32_t score;
  };
  const CASE cases[] = {
      {{true}, 50},
      {{false}, 0},                                 // never below 0
      {{true, false}, 25},
      {{true, true}, 130},                          // the second make's row: 30
      {{true, true, true, true, true}, 430},        // 30, 40, 50, 60
      {{true, true, false, true}, 155},             // the miss breaks the count
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.score);
    ChallengeRecord* r = Play(CHALLENGE_KIND_FREE_THROW);
    GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(CHALLENGE_KIND_FREE_THROW, 0);
    for (bool made : c.shots) Basket(trainee, made);
    EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], c.score);
    CourtEval_EndDrill();
    GameType_ResetChallengeSession();
  }
}

TEST_F(SHOOTING_CHALLENGES, ATeamMateTakesASpotAndTheTraineeReclaimsItForTwentyFive) {
  ChallengeRecord* r = Play(CHALLENGE_KIND_SHOOTING);
  GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(CHALLENGE_KIND_SHOOTING, 0);
  GAME_ACTOR* mate = GameType_GetChallengeRoleActor(CHALLENGE_KIND_SHOOTING, 2);
  ASSERT_NE(trainee, nullptr);
  ASSERT_NE(mate, nullptr);
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  CourtRegionTable* table = GameType_GetCourtRegions();
  const int32_t spot = GameType_FindCourtRegion(table, table->regions[8].region_class, 0.0f, 700.0f);
  ASSERT_EQ(spot, 8);
  release_z = 700.0f * d;
  // The spot class the made basket looks up comes from the ball's flags:
  // the release point alone names spot 8 here.
  const int32_t region_class = table->regions[8].region_class;
  const uint32_t flags = BALL_FLAG_RIM | (region_class == 1   ? CHALLENGE_BALL_MID_RANGE
                                          : region_class == 2 ? CHALLENGE_BALL_SHORT_RANGE
                                                              : CHALLENGE_BALL_THREE);
  auto basket = [&](GAME_ACTOR* shooter) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    GameType_GetChallengeHookState()->attempt_over = 0;
    ball->shooter = shooter;
    ball->flags = flags;
    Rules_OnBallThroughHoop(ball, 0);
  };
  basket(trainee);
  EXPECT_EQ(table->regions[8].owner, 1);
  basket(mate);
  EXPECT_EQ(table->regions[8].owner, -1);
  // What the basket alone scores, without the re-claim.
  const ChallengeRecord saved = *r;
  GAME_BALL probe = *Ball_GetCurrentBall();
  probe.flags = flags;
  GameType_OnChallengeMadeBasket(&probe, trainee);
  const int32_t plain = (*r)[CHALLENGE_WORD_SCORE];
  *r = saved;
  GameType_GetChallengeHookState()->attempt_over = 0;
  basket(trainee);
  EXPECT_EQ(table->regions[8].owner, 1);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], plain + 25);
  // A basket whose release point lies on no spot changes no owner.
  has_release = false;
  basket(mate);
  EXPECT_EQ(table->regions[8].owner, 1);
  EXPECT_EQ(GameType_SumCourtRegionOwners(table), 1);
  // The frame shows spot 8 as the trainee's.
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_LT(GameType_GetShootingMarkerState(8), 4);
  EXPECT_EQ(GameType_GetShootingMarkerColour(8, 0), 0x80404040u);
}

// SHOOTING's attempt start: the trainee holds the current ball and every
// other ball lies loose at rest inside the arc of his half, each point
// drawn as two fractions until it is not beyond the arc.
TEST_F(SHOOTING_CHALLENGES, TheOtherBallsLieLooseInsideTheArcByTheirDraws) {
  Play(CHALLENGE_KIND_SHOOTING);
  GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(CHALLENGE_KIND_SHOOTING, 0);
  ASSERT_GE(Ball_GetBallCount(), 2);
  RANDOM_GENERATOR expected = Util_GetGameRandomGenerator();
  GameType_StartShootingAttempt();
  int32_t loose = 0;
  for (GAME_BALL* ball = Ball_GetFirstBall(); ball; ball = ball->next) {
    if (ball == Ball_GetCurrentBall()) {
      EXPECT_EQ(ball->holder, trainee);
      continue;
    }
    SCOPED_TRACE(ball->index);
    ++loose;
    float p[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const float d = static_cast<float>(Rules_GetOffenceDirection());
    for (int32_t tries = 0; tries < 64; ++tries) {
      p[0] = Util_RandomBitsToFloat(static_cast<uint32_t>(expected.Next())) * 1524.0f - 762.0f;
      p[2] = Util_RandomBitsToFloat(static_cast<uint32_t>(expected.Next())) * 1432.56f * d;
      if (!Rules_IsPointBeyondArc(p, 0.0f)) break;
    }
    EXPECT_EQ(Rules_IsPointBeyondArc(ball->position, 0.0f), 0);
    EXPECT_EQ(ball->holder, nullptr);
    EXPECT_EQ(ball->state, 0);
    EXPECT_FLOAT_EQ(ball->position[0], p[0]);
    EXPECT_FLOAT_EQ(ball->position[2], p[2]);
    EXPECT_EQ(ball->flags & 0x3000u, 0u);
  }
  EXPECT_GT(loose, 0);
  EXPECT_EQ(std::memcmp(&expected, &Util_GetGameRandomGenerator(), sizeof expected), 0);
}

}  // namespace
}  // namespace shooting_challenges_test
