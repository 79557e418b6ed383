#include "gameplay/players/clips/pose_pass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_current.h"

namespace pose_pass_test {

class KIND_TYPE : public GAMETYPE_BASE {
 public:
  explicit KIND_TYPE(int32_t kind) : kind_(kind) {}
  int32_t GetKind() const override { return kind_; }

 private:
  int32_t kind_;
};

class PosePassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Ball_AllocateBalls(1);
    saved_time_ = GameTimer_GetRoot()->timer.value;
  }
  void TearDown() override {
    GameTimer_GetRoot()->timer.value = saved_time_;
    GameType_SetCurrent(nullptr);
    Player_SetPoseServices(nullptr);
    Ball_AllocateBalls(1);
  }
  static void At(float t) { GameTimer_GetRoot()->timer.value = t; }
  static GAME_BALL* Ball() { return Ball_GetFirstBall(); }
  float saved_time_ = 0.0f;
};

TEST_F(PosePassTest, OutOfPlayBallSettlesSixSecondsAfterFlaggingInsideTheCourt) {
  GAME_BALL* b = Ball();
  b->position[0] = 2000.0f;
  b->position[1] = 40.0f;
  b->position[2] = -3000.0f;
  b->velocity[0] = 300.0f;
  b->spin[1] = 2.0f;
  b->flags = BALL_FLAG_SETTLE_PENDING | BALL_FLAG_OUT_OF_PLAY;
  b->state = 3;  // a counted shot in flight ends when it settles
  b->shot_word = 1;
  At(10.0f);
  Player_SettleOutOfPlayBalls();
  EXPECT_FLOAT_EQ(b->recovery_deadline, 16.0f);
  At(12.0f);  // a later frame does not push the settling back
  Player_SettleOutOfPlayBalls();
  EXPECT_FLOAT_EQ(b->recovery_deadline, 16.0f);
  At(15.99f);
  Player_SettleOutOfPlayBalls();
  EXPECT_FLOAT_EQ(b->position[0], 2000.0f);
  EXPECT_NE(b->flags & BALL_FLAG_OUT_OF_PLAY, 0u);
  At(16.0f);
  Player_SettleOutOfPlayBalls();
  EXPECT_FLOAT_EQ(b->position[0], 853.44f);
  EXPECT_FLOAT_EQ(b->position[1], 40.0f);
  EXPECT_FLOAT_EQ(b->position[2], -1524.0f);
  EXPECT_FLOAT_EQ(b->position[3], 1.0f);
  EXPECT_FLOAT_EQ(b->model_position[0], 8.5344f);
  EXPECT_FLOAT_EQ(b->model_position[2], -15.24f);
  EXPECT_EQ(b->velocity[0], 0.0f);
  EXPECT_EQ(b->spin[1], 0.0f);
  EXPECT_EQ(b->flags & (BALL_FLAG_SETTLE_PENDING | BALL_FLAG_OUT_OF_PLAY), 0u);
  EXPECT_EQ(b->shot_word, 0);
  // The settled spot is now the last valid one; without both bits the
  // recovery deadline is never.
  EXPECT_FLOAT_EQ(b->last_valid[0], 853.44f);
  At(17.0f);
  Player_SettleOutOfPlayBalls();
  EXPECT_EQ(b->recovery_deadline, std::numeric_limits<float>::max());
}

TEST_F(PosePassTest, OneBitAloneNeverSettles) {
  GAME_BALL* b = Ball();
  b->position[0] = 2000.0f;
  b->flags = BALL_FLAG_OUT_OF_PLAY;
  At(10.0f);
  Player_SettleOutOfPlayBalls();
  At(30.0f);
  Player_SettleOutOfPlayBalls();
  EXPECT_FLOAT_EQ(b->position[0], 2000.0f);
  EXPECT_EQ(b->recovery_deadline, std::numeric_limits<float>::max());
}

TEST_F(PosePassTest, BallOutsideTheLimitsGoesBackToItsLastValidPosition) {
  struct CASE {
    int32_t kind;
    int32_t axis;
    float value;
    bool back;
  };
  const CASE cases[] = {
      {0, 0, 8000.0f, true},   {2, 0, 8000.0f, false}, {0, 0, 7620.0f, false}, {0, 1, -3100.0f, true},
      {0, 2, 9200.0f, true},   {2, 2, 39700.0f, true}, {0, 0, NAN, true},      {2, 1, NAN, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " axis " << c.axis << " value " << c.value);
    KIND_TYPE type(c.kind);
    GameType_SetCurrent(c.kind ? &type : nullptr);
    GAME_BALL* b = Ball();
    b->position[0] = 100.0f;
    b->position[1] = 50.0f;
    b->position[2] = -200.0f;
    Player_SettleOutOfPlayBalls();  // records the valid spot
    b->position[c.axis] = c.value;
    b->velocity[2] = 500.0f;
    b->spin[0] = 1.0f;
    Player_SettleOutOfPlayBalls();
    if (c.back) {
      EXPECT_FLOAT_EQ(b->position[0], 100.0f);
      EXPECT_FLOAT_EQ(b->position[1], 50.0f);
      EXPECT_FLOAT_EQ(b->position[2], -200.0f);
      EXPECT_FLOAT_EQ(b->model_position[1], 0.5f);
      EXPECT_EQ(b->velocity[2], 0.0f);
      EXPECT_EQ(b->spin[0], 0.0f);
    } else {
      EXPECT_FLOAT_EQ(b->position[c.axis], c.value);
      EXPECT_FLOAT_EQ(b->last_valid[c.axis], c.value);
      EXPECT_EQ(b->velocity[2], 500.0f);
    }
    GameType_SetCurrent(nullptr);
  }
}

TEST(PoseClearance, StraightAheadAtFiftyPassesAndFarOffAtTwentyFails) {
  auto candidate = [](float degrees, float distance) {
    POSE_CLEARANCE_CANDIDATE c{};
    c.participant[0] = 300.0f;
    c.participant[2] = -100.0f;
    c.participant[3] = 1.0f;
    c.facing = 0x4000;  // facing +x
    const float r = (90.0f - degrees) * 3.14159265f / 180.0f;
    c.target[0] = c.participant[0] + distance * std::sin(r);
    c.target[2] = c.participant[2] + distance * std::cos(r);
    c.target[3] = 1.0f;
    return c;
  };
  const POSE_CLEARANCE_CANDIDATE ahead = candidate(0.0f, 50.0f);
  EXPECT_EQ(Player_TestClearance(&ahead), 1);
  const POSE_CLEARANCE_CANDIDATE off = candidate(130.0f, 20.0f);
  EXPECT_EQ(Player_TestClearance(&off), 0);
  const POSE_CLEARANCE_CANDIDATE off_other_way = candidate(-130.0f, 20.0f);
  EXPECT_EQ(Player_TestClearance(&off_other_way), 0);
  const POSE_CLEARANCE_CANDIDATE off_close = candidate(130.0f, 15.0f);
  EXPECT_EQ(Player_TestClearance(&off_close), 1);
  const POSE_CLEARANCE_CANDIDATE ahead_far = candidate(0.0f, 61.5f);
  EXPECT_EQ(Player_TestClearance(&ahead_far), 0);
  // The limit: 60.96 cm to 60 degrees, 15.24 cm from 120 on, linear between.
  EXPECT_FLOAT_EQ(Player_GetClearanceLimitSq(0), 3716.1216f);
  EXPECT_FLOAT_EQ(Player_GetClearanceLimitSq(0x2AAA), 3716.1216f);
  EXPECT_NEAR(Player_GetClearanceLimitSq(0x4000), 3716.1216f - 30.0f * 3483.864f / 60.0f, 0.1f);
  EXPECT_FLOAT_EQ(Player_GetClearanceLimitSq(0x8000), 232.2576f);
}

namespace {
std::vector<std::vector<float>> drawn;
}

TEST_F(PosePassTest, BallTransformsRunAheadByTheRenderOffset) {
  PLAYER_POSE_SERVICES s{};
  s.set_ball_transform = [](const GAME_BALL*, const float m[4][4]) {
    drawn.push_back({m[3][0], m[3][1], m[3][2], m[3][3], m[0][0], m[0][2]});
  };
  Player_SetPoseServices(&s);
  Ball_AllocateBalls(3);
  GAME_BALL* free_ball = Ball_GetFirstBall();
  GAME_BALL* held = free_ball->next;
  GAME_BALL* hidden = held->next;
  for (GAME_BALL* b = free_ball; b; b = b->next) {
    b->position[0] = 100.0f;
    b->position[1] = 200.0f;
    b->position[2] = 300.0f;
    b->velocity[0] = 50.0f;
    b->velocity[1] = 100.0f;
    b->render_time_offset = 0.5f;
  }
  held->state = 1;
  hidden->flags = BALL_FLAG_HIDDEN;
  free_ball->spin[1] = 3.14159265f;  // half a turn a second: a quarter turn over 0.5 s
  drawn.clear();
  Player_UpdateBallTransforms();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_FLOAT_EQ(drawn[0][0], 125.0f);
  EXPECT_FLOAT_EQ(drawn[0][1], 200.0f + 50.0f - 926.592f * 0.125f);
  EXPECT_FLOAT_EQ(drawn[0][2], 300.0f);
  EXPECT_FLOAT_EQ(drawn[0][3], 1.0f);
  EXPECT_NEAR(drawn[0][4], 0.0f, 1e-3f);  // turned a quarter about y
  EXPECT_NEAR(std::fabs(drawn[0][5]), 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(drawn[1][0], 100.0f);  // held: no extrapolation
  EXPECT_FLOAT_EQ(drawn[1][1], 200.0f);
  EXPECT_FLOAT_EQ(drawn[1][4], 1.0f);
}

}  // namespace pose_pass_test
