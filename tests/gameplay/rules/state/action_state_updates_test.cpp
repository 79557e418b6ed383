#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/handling/travel_moves.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/action_state_updates.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace action_state_updates_test {
namespace {

using match_fixture::GAME_START_TEST;

class ActionStateUpdates : public GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(11);
    actor_ = Slot(Home(), 3);
    ASSERT_NE(actor_, nullptr);
  }
  // The actor switched into the state, locked, playing the clip from 0.
  void Enter(const ANIM_STATE_DESC* desc, const ANIM_CLIP* clip) {
    actor_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(actor_, desc);
    actor_->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    Anim_PlayOnActorSimple(actor_, clip, 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  }
  GAME_ACTOR* actor_ = nullptr;
};

// A stumble ends at its clip's event 39, not before; without the event the
// clip plays to its end.
TEST_F(ActionStateUpdates, AStumbleEndsAtItsEvent39) {
  static float finished_at;
  static const ANIM_STATE_DESC stumble = {0x2c000000u, nullptr, Rules_UpdateStumble,
                                          [](GAME_ACTOR* a, const ANIM_CLIP*) {
                                            if (finished_at < 0.0f) finished_at = a->anim_player->layer_a->time;
                                            a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
                                          },
                                          nullptr};
  for (const bool with_event : {true, false}) {
    SCOPED_TRACE(with_event ? "event 39 at 0.3 s" : "no event");
    CLIP_DESCRIPTION d = clip_fixture::Plain(31);  // 1 s
    if (with_event) d.events.push_back(CLIP_WRITER_EVENT{RULES_STUMBLE_END_EVENT, 0.3f, {}});
    clip_fixture::WINDOW_CLIP clip(d);
    finished_at = -1.0f;
    Enter(&stumble, clip.Clip());
    for (int32_t f = 0; f < 75 && finished_at < 0.0f; ++f) Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_GE(finished_at, 0.0f) << "never finished";
    if (with_event) {
      EXPECT_GE(finished_at, 0.3f - 1e-4f);
      EXPECT_LT(finished_at, 0.3f + 1.0f / 60.0f + 1e-4f);
    } else {
      EXPECT_GT(finished_at, 0.9f);
    }
  }
}

// The move to a point turns the actor by its turn rate every frame and,
// past its window, brings the stretched speed ratio back to 1 by the end.
TEST_F(ActionStateUpdates, AMoveToAPointTurnsAtItsRateAndEasesItsSpeedBack) {
  clip_fixture::WINDOW_CLIP clip(clip_fixture::Plain(31));
  Enter(&BALL_STATE_MOVE_TO_POINT, clip.Clip());
  BALL_MOVE_TO_POINT_WORDS* w = Ball_GetMoveToPointWords(actor_);
  *w = BALL_MOVE_TO_POINT_WORDS{};
  w->turn_rate = 6000.0f;
  w->window_end = 0.4f;
  w->duration = 0.8f;
  w->speed_scale = 1.5f;
  actor_->physics->run_speed_ratio = 1.5f;
  int32_t last = actor_->anim_player->heading;
  float ratio_mid = 0.0f;
  for (int32_t f = 0; f < 48; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_EQ(actor_->anim_state->desc, &BALL_STATE_MOVE_TO_POINT);
    const int32_t h = actor_->anim_player->heading;
    EXPECT_EQ((h - last) & 0xffff, 100) << "frame " << f;  // 6000 x 1/60
    last = h;
    const float t = actor_->anim_player->layer_a->time;
    if (t <= 0.4f) EXPECT_FLOAT_EQ(actor_->physics->run_speed_ratio, 1.5f) << t;
    if (std::fabs(t - 0.6f) < 0.5f / 60.0f) ratio_mid = actor_->physics->run_speed_ratio;
  }
  // The update reads the clip's time before the frame advances it: a
  // frame's share (0.5 / 24) behind.
  EXPECT_NEAR(ratio_mid, 1.25f, 0.025f) << "halfway through the window";
  EXPECT_NEAR(actor_->physics->run_speed_ratio, 1.0f, 0.025f) << "back to 1 at the end";
  EXPECT_NEAR(actor_->physics->run_speed_stamp, GameTimer_GetRootSeconds(), 1e-4f);
}

// The turn is spread over the travel (the duration word and 1/6 s): past
// it the heading holds, so a step ends on the facing it was asked for.
TEST_F(ActionStateUpdates, AMoveToAPointStopsTurningOnceItsTravelIsOver) {
  clip_fixture::WINDOW_CLIP clip(clip_fixture::Plain(31));
  Enter(&BALL_STATE_MOVE_TO_POINT, clip.Clip());
  BALL_MOVE_TO_POINT_WORDS* w = Ball_GetMoveToPointWords(actor_);
  *w = BALL_MOVE_TO_POINT_WORDS{};
  w->turn_rate = 6000.0f;
  w->window_end = -0.3f;
  w->duration = 0.2f;
  w->speed_scale = 1.0f;
  const int32_t start = actor_->anim_player->heading;
  int32_t turned = 0;
  for (int32_t f = 0; f < 40; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_EQ(actor_->anim_state->desc, &BALL_STATE_MOVE_TO_POINT);
    turned = (actor_->anim_player->heading - start) & 0xffff;
  }
  EXPECT_NEAR(turned, 6000.0f * (0.2f + 1.0f / 6.0f), 30.0f);
}

}  // namespace
}  // namespace action_state_updates_test
