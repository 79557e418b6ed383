#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/ball/block_candidates.h"
#include "gameplay/anim/ball/block_choice.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/anim/services/behavior_services.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/shot_flight.h"
#include "gameplay/ball/shots/shot_support.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"
#include "tests/support/shooter_fixture.h"

namespace shot_state_target_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHoopY = 288.95673f;

using ShotStateTarget = shooter_fixture::SHOOTER_TEST;

// In the match frames the default jump shot's target, asked while the
// shooter gathers, is where his hands let the ball go at the release, jump
// included (well above his head, not at his hips where a blocker's hand
// once went); once the release has passed, or outside a shot state, there
// is none.
TEST_F(ShotStateTarget, InTheMatchFramesTheJumpShotsTargetIsWhereTheBallIsLetGo) {
  default_clips_fixture::LOADED_CLIPS clips;
  const ANIM_CLIP* clip = default_clips_fixture::LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_JUMP);
  ASSERT_NE(clip, nullptr);
  float target[4];
  EXPECT_EQ(Ball_GetShotTarget(shooter_, target), 0) << "not shooting";
  ASSERT_EQ(MultiAnim_BeginShotState(shooter_, clip, 0, 0, 0, 0.0f, nullptr), 1);
  Anim_PlayOnActorSimple(shooter_, clip, 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  for (int32_t f = 0; f < 12; ++f) Player_StepGameFrame(kFrame);
  ASSERT_EQ(ball_->holder, shooter_);
  ASSERT_EQ(Ball_GetShotTarget(shooter_, target), 1);
  EXPECT_GT(target[1], 230.0f) << "above his head";
  // The fixture's ball does not follow the hands; the hands carry it in play.
  float hands[3] = {};
  for (int32_t f = 0; f < 90 && ball_->holder == shooter_; ++f) {
    const float* a = shooter_->pose[ANIM_JOINT_HAND_A].m[3];
    const float* b = shooter_->pose[ANIM_JOINT_HAND_B].m[3];
    for (int32_t c = 0; c < 3; ++c) hands[c] = 0.5f * (a[c] + b[c]);
    Player_StepGameFrame(kFrame);
  }
  ASSERT_EQ(ball_->holder, nullptr) << "released";
  EXPECT_LT(std::hypot(hands[0] - target[0], hands[1] - target[1], hands[2] - target[2]), 15.0f)
      << "target (" << target[0] << ", " << target[1] << ", " << target[2] << "), hands (" << hands[0] << ", "
      << hands[1] << ", " << hands[2] << ")";
  EXPECT_EQ(Ball_GetShotTarget(shooter_, target), 0) << "the release has passed";
}

// A one-handed lay-up lets the ball go from its raised hand, the other
// one fallen away: the target is that hand at the release, not the point
// between the hands (once a blocker's hand went to the shooter's hips).
TEST_F(ShotStateTarget, InTheMatchFramesALayupsTargetIsItsRaisedHand) {
  default_clips_fixture::LOADED_CLIPS clips;
  const ANIM_CLIP* clip = default_clips_fixture::LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_LAYUP);
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(MultiAnim_BeginShotState(shooter_, clip, 0, 0, 0, 0.0f, nullptr), 1);
  Anim_PlayOnActorSimple(shooter_, clip, 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  for (int32_t f = 0; f < 12; ++f) Player_StepGameFrame(kFrame);
  ASSERT_EQ(ball_->holder, shooter_);
  float target[4];
  ASSERT_EQ(Ball_GetShotTarget(shooter_, target), 1);
  float raised[3] = {}, low = 0.0f;
  for (int32_t f = 0; f < 90 && ball_->holder == shooter_; ++f) {
    const float* a = shooter_->pose[ANIM_JOINT_HAND_A].m[3];
    const float* b = shooter_->pose[ANIM_JOINT_HAND_B].m[3];
    const float* up = a[1] >= b[1] ? a : b;
    for (int32_t c = 0; c < 3; ++c) raised[c] = up[c];
    low = std::fmin(a[1], b[1]);
    Player_StepGameFrame(kFrame);
  }
  ASSERT_EQ(ball_->holder, nullptr) << "released";
  ASSERT_GT(raised[1] - low, 30.48f) << "the hands apart at the release";
  EXPECT_LT(std::hypot(raised[0] - target[0], raised[1] - target[1], raised[2] - target[2]), 15.0f)
      << "target (" << target[0] << ", " << target[1] << ", " << target[2] << "), raised hand (" << raised[0]
      << ", " << raised[1] << ", " << raised[2] << ")";
}

// In the match frames a block started against the gathering jump shooter
// aims at that release and carries it on along the shot's flight: the
// block context's target is the shot state's, timed to the release event,
// with the launch toward the hoop (without the two answers it was his hips,
// standing still).
TEST_F(ShotStateTarget, InTheMatchFramesABlockOnTheJumpShotAimsAtItsReleaseAndFlight) {
  default_clips_fixture::LOADED_CLIPS clips;
  const ANIM_CLIP* clip = default_clips_fixture::LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_JUMP);
  ASSERT_NE(clip, nullptr);
  BLOCK_CHOICE_SERVICES choice{};
  choice.classify_shot_kind = [](GAME_ACTOR* a) { return Anim_ClassifyShotKind(a); };
  choice.get_event_offset = [](GAME_ACTOR* a, float* time, int32_t* event) {
    return Anim_GetEventOffset(a->anim_player ? a->anim_player->layer_a : nullptr, event, time);
  };
  choice.solve_flight = [](const float*, const float to[4], int32_t, float v[4]) {
    return Ball_SolveShotFlightFrom(to, v);
  };
  Anim_SetBlockChoiceServices(&choice);
  BLOCK_CANDIDATE_SERVICES candidates{};
  candidates.shot_target = &Ball_GetShotTarget;
  Anim_SetBlockCandidateServices(&candidates);
  GAME_ACTOR* blocker = shooter_->team->opponent->first_player;
  Place(blocker, 100.0f, d_ * (1274.445f - 420.0f));

  ASSERT_EQ(MultiAnim_BeginShotState(shooter_, clip, 0, 0, 0, 0.0f, nullptr), 1);
  Anim_PlayOnActorSimple(shooter_, clip, 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  for (int32_t f = 0; f < 12; ++f) Player_StepGameFrame(kFrame);
  ASSERT_EQ(ball_->state, 1);
  BLOCK_CONTEXT context;
  Anim_FillBlockContext(&context, blocker, 0, ball_);
  Anim_SetBlockChoiceServices(nullptr);
  Anim_SetBlockCandidateServices(nullptr);
  float release[4];
  ASSERT_EQ(Ball_GetShotTarget(shooter_, release), 1);
  EXPECT_EQ(context.shot_kind, 1);
  EXPECT_NEAR(context.target_time,
              Anim_GetEventTime(clip, 19) - shooter_->anim_player->layer_a->time, 1e-4f);
  for (int32_t c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(context.target[c], release[c]) << c;
  ASSERT_EQ(context.ballistic, 1);
  EXPECT_GT(context.target_velocity[1], 0.0f) << "up";
  EXPECT_GT(d_ * context.target_velocity[2], 0.0f) << "toward the attacked basket";
}

// The flight from a release point reaches the offence's hoop: toward it in
// the plane and at its height when it gets there; a release at the hoop
// has no flight.
TEST_F(ShotStateTarget, TheShotsFlightFromItsReleaseMeetsTheHoop) {
  float hoop[4];
  Actor_GetAttackBasketPoint(hoop);
  hoop[1] = kHoopY;
  const struct {
    float x, y, back;
  } releases[] = {{0.0f, 250.0f, 450.0f}, {-300.0f, 270.0f, 700.0f}, {200.0f, 230.0f, 150.0f}};
  for (const auto& r : releases) {
    SCOPED_TRACE(r.back);
    const float at[4] = {r.x, r.y, hoop[2] - d_ * r.back, 1.0f};
    float v[4];
    ASSERT_EQ(Ball_SolveShotFlightFrom(at, v), 1);
    const float dx = hoop[0] - at[0], dz = hoop[2] - at[2];
    const float planar = std::hypot(v[0], v[2]);
    ASSERT_GT(planar, 0.0f);
    EXPECT_NEAR((v[0] * dx + v[2] * dz) / (planar * std::hypot(dx, dz)), 1.0f, 1e-4f) << "toward the hoop";
    const float t = std::hypot(dx, dz) / planar;
    const float y = at[1] + v[1] * t - 0.5f * BALL_GRAVITY_SI * 100.0f * t * t;
    EXPECT_NEAR(y, kHoopY, 2.0f);
    EXPECT_EQ(v[3], 0.0f);
  }
  float v[4];
  EXPECT_EQ(Ball_SolveShotFlightFrom(hoop, v), 0);
}

}  // namespace
}  // namespace shot_state_target_test
