#include <gtest/gtest.h>

#include "gameplay/actors/game_actor.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/ball/jump_shot.h"
#include "gameplay/multianim/matchup_stats.h"
#include "gameplay/multianim/multianim_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "tests/support/match_fixture.h"

namespace jump_shot_test {

// Timing: the sign without a window (0 exactly at the press), and the
// window's early and late scales with their limits.
TEST(JumpShot, TimingIsZeroAtThePressAndScalesByTheWindow) {
  EXPECT_EQ(Ball_EvalShotTiming(2.0f, 2.0f, nullptr), 0.0f);
  EXPECT_EQ(Ball_EvalShotTiming(2.0f, 2.001f, nullptr), 1.0f);
  EXPECT_EQ(Ball_EvalShotTiming(2.0f, 1.999f, nullptr), -1.0f);
  const BALL_SHOT_WINDOW w = {0.5f, 0.3f, 1.55f, 0.5f};  // c = 1.0
  struct CASE {
    float release, timing;
  } cases[] = {{2.0f, 0.0f}, {1.9f, -0.5f}, {1.0f, -1.0f}, {2.25f, 0.5f}, {3.0f, 1.0f}};
  for (const CASE& c : cases) EXPECT_NEAR(Ball_EvalShotTiming(2.0f, c.release, &w), c.timing, 1e-5f) << c.release;
  const BALL_SHOT_WINDOW late = {1.2f, 0.3f, 1.55f, 0.5f};  // start past c
  EXPECT_EQ(Ball_EvalShotTiming(2.0f, 2.01f, &late), 1.0f);
  EXPECT_EQ(Ball_GetShotTiming(nullptr, 1, 0.0f), 0.0f);
}

class JUMP_SHOT_MATCH : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    MultiAnim_SetSeams(nullptr);
    MultiAnim_ResetMatchupTables();
  }
  void TearDown() override {
    MultiAnim_ResetMatchupTables();
    MATCH_TEST::TearDown();
  }
};

// The cylinder over the attacked rim: a point exactly at 289.56 cm is never
// inside, just above it is; outside the radius it is outside at any height.
TEST_F(JUMP_SHOT_MATCH, TheRimHeightIsNeverInsideTheCylinder) {
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const float z = basket[2] < 0.0f ? -1274.445f : 1274.445f;
  const float r = Ball_GetBallScale() * 11.811f + 22.9235f + 1.0f;
  struct CASE {
    float x, y;
    int32_t outside;
  } cases[] = {{0.0f, 289.56f, 1}, {0.0f, 289.6f, 0}, {r - 0.1f, 300.0f, 0}, {r + 0.1f, 300.0f, 1},
               {0.0f, 200.0f, 1}};
  for (const CASE& c : cases) {
    const float p[4] = {c.x, c.y, z, 1.0f};
    EXPECT_EQ(Ball_IsOutsideBasketCylinder(p), c.outside) << c.x << " " << c.y;
  }
  const float other[4] = {0.0f, 300.0f, -z, 1.0f};
  EXPECT_EQ(Ball_IsOutsideBasketCylinder(other), 1) << "the other basket";
}

// With the seam left empty the matchup hooks credit through the ball's own
// counter: the scorer's row and the mirrored row of the opponent in his
// court slot.
TEST_F(JUMP_SHOT_MATCH, AMadeTwoCreditsTheScorerAndHisOpponentsMirroredRow) {
  GAME_ACTOR* scorer = Player_GetTeamGameRecord(0)->first_player;
  GAME_ACTOR* opponent = nullptr;
  for (GAME_ACTOR* a = Player_GetTeamGameRecord(1)->first_player; a && !opponent; a = Actor_GetNextTeammate(a))
    if (Actor_GetCourtSlot(a) == Actor_GetCourtSlot(scorer)) opponent = a;
  ASSERT_NE(opponent, nullptr);
  MATCHUP_TABLE* home = MultiAnim_GetMatchupTable(0);
  MATCHUP_TABLE* away = MultiAnim_GetMatchupTable(1);
  home->players[0] = Actor_GetPlayerRow(scorer);
  home->count = 1;
  away->players[0] = nullptr;
  away->players[1] = Actor_GetPlayerRow(opponent);
  away->count = 2;
  MultiAnim_OnTwoPointerMade(scorer);
  EXPECT_EQ(home->own[0][1], 1) << "two made";
  EXPECT_EQ(home->own[0][35], 2) << "points";
  EXPECT_EQ(away->mirrored[1][35], 2);
  EXPECT_EQ(away->own[1][35], 0);
  Ball_AddMatchupCounter(scorer, 35, -2);
  EXPECT_EQ(home->own[0][35], 0);
  EXPECT_EQ(away->mirrored[1][35], 0);
  Ball_AddMatchupCounter(scorer, MATCHUP_COUNTERS, 1);  // no such counter
  Ball_AddMatchupCounter(nullptr, 1, 1);
  EXPECT_EQ(home->own[0][1], 1);
}

}  // namespace jump_shot_test
