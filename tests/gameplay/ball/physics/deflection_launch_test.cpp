#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/physics/deflection_launch.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "tests/support/match_fixture.h"

namespace deflection_launch_test {
namespace {

using match_fixture::MATCH_TEST;

int32_t g_advances = 0;
int32_t g_recorded_state = 0;
float g_recorded_height = 500.0f;
float g_recorded_vy = -100.0f;

class DeflectionLaunch : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Ball_SetUpPhysics();
    g_advances = 0, g_recorded_state = 0, g_recorded_height = 500.0f, g_recorded_vy = -100.0f;
    MULTIANIM_SEAMS s{};
    s.Ball_AdvanceRecorder = [](GAME_BALL*, float) { ++g_advances; };
    s.Ball_GetRecordedState = [](const GAME_BALL*, float, BALL_KINEMATIC_STATE* out, int32_t* state) {
      out->position[1] = g_recorded_height;
      out->velocity[1] = g_recorded_vy;
      *state = g_recorded_state;
      return 1;
    };
    MultiAnim_SetSeams(&s);
    actor_ = Slot(Away(), 1);
    // A held ball: the launch takes the facing as it is, no random turn.
    Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
    ball_ = Ball_GetCurrentBall();
  }
  void TearDown() override {
    Ball_StopFlightRecording();
    MultiAnim_SetSeams(nullptr);
    MATCH_TEST::TearDown();
  }
  void Face(int32_t facing, uint32_t flags) {
    ANIM_STATE* s = actor_->anim_state;
    s->state_flags |= ANIM_STATE_OWN_FACING;
    s->own_facing = facing;
    s->flag_word1 = flags;
  }
  GAME_ACTOR* actor_ = nullptr;
  GAME_BALL* ball_ = nullptr;
};

float Planar(const float v[4]) { return std::sqrt(v[0] * v[0] + v[2] * v[2]); }

// The directed side launch of a bit-19 animation between 60 and 110 degrees
// (the upper end excluded); else the default speed, and the pop-up when
// the directed flag is clear.
TEST_F(DeflectionLaunch, TheDirectedSideLaunchSpansSixtyToUnderOneHundredTenDegrees) {
  const struct {
    int32_t facing;
    uint32_t anim_flags;
    int32_t directed;
    float speed, y;
  } rows[] = {{10923, 0x80000u, 1, 762.0f, 304.8f},   {-10923, 0x80000u, 1, 762.0f, 304.8f},
              {20026, 0x80000u, 1, 487.68f, -304.8f}, {10923, 0u, 1, 487.68f, -304.8f},
              {10923, 0x80000u, 0, 304.8f, 259.08f},  {0, 0u, 1, 487.68f, -304.8f}};
  for (const auto& r : rows) {
    Face(r.facing & 0xffff, r.anim_flags);
    ball_->state = 7;
    float v[4], w[4];
    ASSERT_EQ(Ball_ChooseDeflectionLaunch(actor_, ball_, 0, 487.68f, v, w, r.directed), 1);
    EXPECT_NEAR(Planar(v), r.speed, 0.05f) << r.facing;
    EXPECT_FLOAT_EQ(v[1], r.y) << r.facing;
    const float spin = std::round(Ball_GetDeflectionSpin(r.speed) * 65536.0f / 360.0f);
    EXPECT_NEAR(std::sqrt(w[0] * w[0] + w[2] * w[2]), std::fabs(spin), 0.5f);
  }
  EXPECT_EQ(g_advances, 0);  // not in flight: no prediction
}

TEST_F(DeflectionLaunch, FourFailedPredictionsReturnZeroTurnedTwentyDegrees) {
  Face(0, 0);
  ball_->state = 7;
  float first[4], w[4];
  ASSERT_EQ(Ball_ChooseDeflectionLaunch(actor_, ball_, 0, 487.68f, first, w, 1), 1);
  ball_->state = 3;
  g_recorded_height = 500.0f;  // never comes down
  float v[4];
  EXPECT_EQ(Ball_ChooseDeflectionLaunch(actor_, ball_, 0, 487.68f, v, w, 1), 0);
  const int32_t a0 = static_cast<int32_t>(Util_Atan2Angle16(first[0], first[2]));
  const int32_t a4 = static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2]));
  EXPECT_NEAR(std::abs(static_cast<int16_t>(a4 - a0)), 4 * BALL_DEFLECTION_STEP, 2);
  EXPECT_EQ(ball_->state, 3);
  EXPECT_EQ(Ball_GetFlightRecorder()->recording, 0);
}

TEST_F(DeflectionLaunch, APredictionThatDiesFirstIsRejectedAndAFallWithinReachAccepted) {
  Face(0, 0);
  ball_->state = 3;
  g_recorded_height = 100.0f;
  g_recorded_state = 9;
  float v[4], w[4];
  EXPECT_EQ(Ball_ChooseDeflectionLaunch(actor_, ball_, 0, 487.68f, v, w, 1), 0);
  g_recorded_state = 3;
  const int32_t before = g_advances;
  EXPECT_EQ(Ball_ChooseDeflectionLaunch(actor_, ball_, 0, 487.68f, v, w, 1), 1);
  EXPECT_EQ(g_advances - before, 1);
  g_recorded_vy = 10.0f;  // below the height but rising: not a fall
  EXPECT_EQ(Ball_LaunchAndPredict(v, w, ball_), 0);
  EXPECT_NEAR(g_advances - before, 1 + 90, 1);  // the 3 s horizon at 1/30 s, summed in floats
}

TEST_F(DeflectionLaunch, TheRecordedFallTimeIsTheFirstFallingSampleAtTheHeight) {
  float t = -1.0f;
  EXPECT_EQ(Ball_GetRecordedFallTime(&t, ball_, 200.0f), 0);
  Ball_StartFlightRecording(ball_);
  BALL_FLIGHT_RECORDER* r = Ball_GetFlightRecorder();
  EXPECT_EQ(r->ball, ball_);
  EXPECT_EQ(r->shadow_ball.kinematic, &r->shadow_state);
  const struct {
    float time, y, vy;
  } samples[] = {{0.0f, 150.0f, 50.0f}, {0.1f, 250.0f, -10.0f}, {0.2f, 180.0f, -20.0f}, {0.3f, 120.0f, -30.0f}};
  r->sample_count = 4;
  for (int32_t i = 0; i < 4; ++i) {
    r->samples[i].time = samples[i].time;
    r->samples[i].state.position[1] = samples[i].y;
    r->samples[i].state.velocity[1] = samples[i].vy;
  }
  r->time_offset = 0.05f;
  ASSERT_EQ(Ball_GetRecordedFallTime(&t, ball_, 200.0f), 1);
  EXPECT_FLOAT_EQ(t, 0.15f);
  t = -1.0f;
  EXPECT_EQ(Ball_GetRecordedFallTime(&t, ball_, 100.0f), 0);
  EXPECT_EQ(t, -1.0f);
  EXPECT_EQ(Ball_GetRecordedFallTime(&t, nullptr, 200.0f), 0);  // not the recorded ball

  // A full ring is read from its oldest sample, the next to be written, on
  // past the end to the newest.
  for (int32_t i = 0; i < BALL_RECORDER_SAMPLES; ++i) {
    r->samples[i].time = static_cast<float>(i);
    r->samples[i].state.position[1] = 300.0f;
    r->samples[i].state.velocity[1] = -1.0f;
  }
  r->samples[5].state.position[1] = r->samples[60].state.position[1] = r->samples[93].state.position[1] = 50.0f;
  r->sample_count = BALL_RECORDER_SAMPLES + 54;
  r->next_sample = BALL_RECORDER_SAMPLES + 90;
  r->time_offset = 0.0f;
  ASSERT_EQ(Ball_GetRecordedFallTime(&t, ball_, 100.0f), 1);
  EXPECT_EQ(t, 93.0f);
  r->samples[93].state.velocity[1] = 1.0f;
  ASSERT_EQ(Ball_GetRecordedFallTime(&t, ball_, 100.0f), 1);
  EXPECT_EQ(t, 5.0f);
  r->next_sample = 0;
  ASSERT_EQ(Ball_GetRecordedFallTime(&t, ball_, 100.0f), 1);
  EXPECT_EQ(t, 5.0f);
  r->next_sample = 6;
  ASSERT_EQ(Ball_GetRecordedFallTime(&t, ball_, 100.0f), 1);
  EXPECT_EQ(t, 60.0f);
}

}  // namespace
}  // namespace deflection_launch_test
