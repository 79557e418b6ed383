#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/anim/ball/reach_play.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/intercept_choice.h"
#include "gameplay/ball/contact/steal_chance.h"
#include "tests/support/court_turn.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace intercept_choice_test {

using default_clips_fixture::LOADED_CLIPS;

// A pass in flight from (0, 300) along +z at 700 cm/s, thrown level (it
// drops 44 cm in the 0.3 s to z 510), caught a second from now.
class INTERCEPT_CHOICE : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(5);
    court_turn::SendHomeTowardPlusZ();
    Ball_SetUpPhysics();
    ball = Ball_GetCurrentBall();
    Ball_ReleaseFromHolder(ball, 5);
    ball->receiver = Slot(Home(), 2);
    Fly(150.0f);
    ball->catch_time = GameTimer_GetRootSeconds() + 1.0f;
  }
  void Fly(float height) {
    BALL_KINEMATIC_STATE* k = ball->kinematic;
    const float p[3] = {0.0f, height, 300.0f}, v[3] = {0.0f, 0.0f, 700.0f};
    for (int32_t i = 0; i < 3; ++i) k->position[i] = p[i], k->velocity[i] = v[i];
    Ball_SyncFromCentimetres(k);
    Ball_SyncPositionFromCentimetres(k);
    Ball_MirrorIntoRecord(ball);
  }
  static BALL_REACH_CHOICE Choice(const int32_t words[28]) {
    BALL_REACH_CHOICE c;
    std::memcpy(&c, words, sizeof c);
    return c;
  }
  LOADED_CLIPS clips;
  GAME_BALL* ball = nullptr;
};

// The meeting is where the flight passes the defender; it must be ahead of
// the ball, before the catch, at a height the hands reach and within their
// reach on the floor.
TEST_F(INTERCEPT_CHOICE, TheChooserMeetsThePassWhereItPassesTheDefender) {
  GAME_ACTOR* d = Slot(Away(), 1);
  struct CASE {
    const char* what;
    int32_t move;
    float x, z, height;
    int32_t chosen;
  } cases[] = {
      {"60 cm off the line, 0.3 s on", 111, 60.0f, 510.0f, 150.0f, 1},
      {"another move", 110, 60.0f, 510.0f, 150.0f, 0},
      {"beyond the hands' reach", 111, 100.0f, 510.0f, 150.0f, 0},
      {"behind the ball", 111, 20.0f, 250.0f, 150.0f, 0},
      {"the pass over his head", 111, 20.0f, 510.0f, 300.0f, 0},
      {"the pass at his shins", 111, 20.0f, 510.0f, 60.0f, 0},
  };
  for (const CASE& c : cases) {
    Fly(c.height);
    Place(d, c.x, c.z);
    int32_t words[28] = {};
    EXPECT_EQ(Ball_ChooseMoveTarget(d, c.move, 1, words), c.chosen) << c.what;
  }
  Fly(150.0f);
  Place(d, 60.0f, 510.0f);
  int32_t words[28] = {};
  ASSERT_EQ(Ball_ChooseMoveTarget(d, 111, 1, words), 1);
  const BALL_REACH_CHOICE c = Choice(words);
  EXPECT_EQ(c.animations[0], LOADED_CLIPS::Clip(ANIM_CLIP_INTERCEPT_LOW)) << "met 106 cm up";
  EXPECT_EQ(c.move_flags, 0xcu | BALL_REACH_CATCHES);
  EXPECT_NEAR(c.offset[0], -60.0f, 0.5f);
  EXPECT_NEAR(c.offset[2], 0.0f, 0.5f);
  EXPECT_NEAR(c.offset[3], 0.3f, 0.01f);
  EXPECT_EQ(c.heading, static_cast<int32_t>(Util_Atan2Angle16(-60.0f, 0.0f)) & 0xffff);
  // The clip for the meeting's height.
  const struct {
    float thrown;
    uint32_t clip;
  } heights[] = {{170.0f, ANIM_CLIP_INTERCEPT_LOW}, {200.0f, ANIM_CLIP_INTERCEPT}, {240.0f, ANIM_CLIP_INTERCEPT_HIGH}};
  for (const auto& h : heights) {
    Fly(h.thrown);
    ASSERT_EQ(Ball_ChooseMoveTarget(d, 111, 1, words), 1) << h.thrown;
    EXPECT_EQ(Choice(words).animations[0], LOADED_CLIPS::Clip(h.clip)) << "thrown at " << h.thrown;
  }
  // The catch ends the flight: a meeting after it is none.
  ball->catch_time = GameTimer_GetRootSeconds() + 0.1f;
  EXPECT_EQ(Ball_ChooseMoveTarget(d, 111, 1, words), 0) << "caught before it passes him";
  ball->state = 7;
  EXPECT_EQ(Ball_ChooseMoveTarget(d, 111, 1, words), 0) << "no pass in flight";
}

// The interception plays so its hands are up and out at the meeting's
// distance when the ball is there: 70 cm in 0.3 s at rate 1, 40 cm and
// nearer at 0.15 s, never below the least rate nor above twice as fast;
// its target record names the meeting and catches.
TEST_F(INTERCEPT_CHOICE, ThePlayTimesTheHandsToTheMeeting) {
  GAME_ACTOR* d = Slot(Away(), 1);
  Place(d, 0.0f, 500.0f);
  const ANIM_CLIP* clip = LOADED_CLIPS::Clip(ANIM_CLIP_INTERCEPT);
  ASSERT_NE(clip, nullptr);
  struct CASE {
    float distance, time, rate;
  } cases[] = {{70.0f, 0.3f, 1.0f}, {55.0f, 0.3f, 0.75f}, {40.0f, 0.2f, 0.75f}, {20.0f, 0.2f, 0.75f},
               {70.0f, 0.1f, 2.0f}, {20.0f, 0.5f, 0.5f}};
  for (const CASE& c : cases) {
    BALL_REACH_CHOICE choice{};
    choice.animations[0] = choice.animations[1] = clip;
    choice.move_flags = 0xcu | BALL_REACH_CATCHES;
    choice.offset[0] = c.distance;
    choice.offset[1] = 140.0f;
    choice.offset[3] = c.time;
    choice.heading = 0x4000;
    choice.min_rate = 0.5f;
    Anim_PlayChoiceAction(d, &choice, nullptr);
    ASSERT_EQ(d->anim_player->layer_a->clip, clip);
    EXPECT_NEAR(d->anim_player->layer_a->rate, c.rate, 1e-4f) << c.distance << " cm in " << c.time << " s";
    const float* r = d->anim_state->target_record;
    EXPECT_FLOAT_EQ(r[0], c.distance);
    EXPECT_FLOAT_EQ(r[2], 500.0f);
    EXPECT_NEAR(r[ANIM_TARGET_MEET_TIME], GameTimer_GetRootSeconds() + c.time, 1e-4f);
  }
  EXPECT_EQ(Anim_IsTargetCaught(d), 0) << "only in the reach state";
  d->anim_state->desc = &BALL_SLAP_REACH_STATE;
  BALL_REACH_CHOICE slap{};
  slap.animations[0] = slap.animations[1] = clip;
  slap.min_rate = 0.8f;
  Anim_PlayChoiceAction(d, &slap, nullptr);
  EXPECT_FLOAT_EQ(d->anim_player->layer_a->rate, 1.0f) << "a reach that does not catch";
  EXPECT_EQ(Anim_IsTargetCaught(d), 0);
  slap.move_flags = BALL_REACH_CATCHES;
  slap.offset[3] = 0.3f;
  Anim_PlayChoiceAction(d, &slap, nullptr);
  EXPECT_EQ(Anim_IsTargetCaught(d), 1);
}

}  // namespace intercept_choice_test
