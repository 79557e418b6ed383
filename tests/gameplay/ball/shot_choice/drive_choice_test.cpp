#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/anim/choice/actor_stride.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/shots/ball_shot_start.h"
#include "gameplay/ball/shot_choice/drive_choice.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace drive_choice_test {
namespace {

using match_fixture::GAME_START_TEST;

// A clip of 1 s: move-on at 0.2 s, move-off at 0.6 s.
CLIP_DESCRIPTION StrideClip() {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{ANIM_EVENT_MOVE_ON, 0.2f, {}}, {ANIM_EVENT_MOVE_OFF, 0.6f, {}}};
  return d;
}

struct PLAYED {
  int32_t choice = 0;
  int32_t resolves = 1;
  int32_t stride_move_ok = 1;
};
PLAYED g;

class DriveChoice : public GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(21);
    g = PLAYED{};
    actor_ = Slot(Home(), 1);
    ASSERT_NE(actor_, nullptr);
    d_ = static_cast<float>(Actor_GetAttackDirection(actor_->team));
    layer_ = actor_->anim_player->layer_a;
    saved_ = *layer_;
    BALL_DRIVE_SEAMS s{};
    s.Anim_TestStrideMove = [](GAME_ACTOR*, int32_t) { return g.stride_move_ok; };
    s.Anim_PlayDriveChoice = [](GAME_ACTOR* a, int32_t choice) -> const ANIM_CLIP* {
      g.choice = choice;
      return g.resolves ? a->anim_player->layer_a->clip : nullptr;
    };
    Ball_SetDriveSeams(&s);
  }
  void TearDown() override {
    *layer_ = saved_;
    Ball_SetDriveSeams(nullptr);
    Anim_SetStrideFallback(nullptr);
    Ball_SetShotStartSeams(nullptr);
    GAME_START_TEST::TearDown();
  }
  // depth cm in front of the attacked basket, facing off it by deg degrees.
  void At(float depth, float deg) {
    Place(actor_, 0.0f, d_ * (1274.445f - depth));
    const int32_t facing = (d_ > 0.0f ? 0 : 0x8000) + static_cast<int32_t>(deg * 182.044f);
    actor_->physics->facing = facing & 0xffff;
    actor_->anim_player->heading = facing & 0xffff;
  }
  void Stride(const ANIM_CLIP* clip, float time) {
    layer_->clip = clip;
    layer_->time = time;
  }
  GAME_ACTOR* actor_ = nullptr;
  ANIM_LAYER* layer_ = nullptr;
  ANIM_LAYER saved_{};
  float d_ = 1.0f;
};

// The playing clip's last marker up to its time decides; before either the
// installed locomotion test answers (none: not in stride).
TEST_F(DriveChoice, TheLastStrideMarkerUpToTheClipTimeDecides) {
  clip_fixture::WINDOW_CLIP clip(StrideClip());
  const struct {
    float time;
    int32_t fallback, want;
  } cases[] = {{0.1f, 0, 0}, {0.1f, 1, 1}, {0.2f, 0, 1}, {0.5f, 0, 1}, {0.7f, 1, 0}};
  for (const auto& c : cases) {
    const ANIM_STRIDE_FALLBACK in_stride = [](const GAME_ACTOR*) { return 1; };
    Anim_SetStrideFallback(c.fallback ? in_stride : nullptr);
    Stride(clip.Clip(), c.time);
    EXPECT_EQ(Anim_IsActorInStride(actor_), c.want) << c.time << " s, fallback " << c.fallback;
  }
}

// The turn request, the ranges and the choices, with the flag words they
// leave: mask 0x6b (0x73 in stride), value bit 0 turn, 1 choice, 5 medium,
// 6 far.
TEST_F(DriveChoice, TheTurnTheRangesAndTheChoicesWriteTheSituation) {
  clip_fixture::WINDOW_CLIP clip(StrideClip());
  const struct {
    const char* what;
    bool stride;
    float depth, facing_deg;
    int32_t move, user;
    float stick, stick_deg;
    int32_t resolves, stride_ok;
    uint32_t w;  // the animation flag word
    int32_t choice;
    uint32_t value;
  } cases[] = {
      {"near, nothing asked", false, 500.0f, 0.0f, 0, -1, 0.0f, 0.0f, 1, 1, 0x20u, 0, 0x0u},
      {"move 21 turns", false, 500.0f, 0.0f, 21, -1, 0.0f, 0.0f, 1, 1, 0x20u, 0, 0x1u},
      {"not inside 304.8 cm", false, 250.0f, 0.0f, 21, -1, 0.0f, 0.0f, 1, 1, 0x20u, 0, 0x0u},
      {"not facing away", false, 500.0f, 125.0f, 21, -1, 0.0f, 0.0f, 1, 1, 0x20u, 0, 0x0u},
      {"a user's stick away", false, 500.0f, 0.0f, 0, 0, 0.95f, 140.0f, 1, 1, 0x20u, 0, 0x1u},
      {"a soft stick", false, 500.0f, 0.0f, 0, 0, 0.85f, 140.0f, 1, 1, 0x20u, 0, 0x0u},
      {"a stick short of 130", false, 500.0f, 0.0f, 0, 0, 0.95f, 125.0f, 1, 1, 0x20u, 0, 0x0u},
      {"the computer's stick", false, 500.0f, 0.0f, 0, -1, 0.95f, 140.0f, 1, 1, 0x20u, 0, 0x0u},
      {"move 19 cancels", false, 500.0f, 0.0f, 19, 0, 0.95f, 140.0f, 1, 1, 0x20u, 0, 0x0u},
      {"medium cancels the turn", false, 1100.0f, 0.0f, 21, -1, 0.0f, 0.0f, 1, 1, 0x20u, 0, 0x20u},
      {"far", false, 1900.0f, 0.0f, 21, -1, 0.0f, 0.0f, 1, 1, 0x20u, 0, 0x40u},
      {"move 35: choice 30", false, 500.0f, 0.0f, 35, 0, 0.95f, 140.0f, 1, 1, 0x20u, 30, 0x2u},
      {"move 35 turned away: 18", false, 500.0f, 125.0f, 35, -1, 0.0f, 0.0f, 1, 1, 0x20u, 18, 0x2u},
      {"move 35 released hands", false, 500.0f, 0.0f, 35, -1, 0.0f, 0.0f, 1, 1, 0x40u, 0, 0x0u},
      {"move 35 without flags", false, 500.0f, 0.0f, 35, -1, 0.0f, 0.0f, 1, 1, 0x0u, 30, 0x2u},
      {"move 35 too near", false, 250.0f, 0.0f, 35, -1, 0.0f, 0.0f, 1, 1, 0x20u, 0, 0x0u},
      {"move 35 medium", false, 1100.0f, 0.0f, 35, -1, 0.0f, 0.0f, 1, 1, 0x20u, 0, 0x20u},
      {"move 35 unresolved", false, 500.0f, 0.0f, 35, -1, 0.0f, 0.0f, 0, 1, 0x20u, 0, 0x0u},
      {"move 35 in stride", true, 500.0f, 0.0f, 35, -1, 0.0f, 0.0f, 1, 1, 0x20u, 0, 0x0u},
      {"stride 36", true, 500.0f, 0.0f, 36, -1, 0.0f, 0.0f, 1, 1, 0x20u, 31, 0x2u},
      {"stride 38", true, 250.0f, 0.0f, 38, -1, 0.0f, 0.0f, 1, 1, 0x20u, 31, 0x2u},
      {"stride 40", true, 500.0f, 0.0f, 40, -1, 0.0f, 0.0f, 1, 1, 0x20u, 32, 0x2u},
      {"stride 41", true, 500.0f, 0.0f, 41, -1, 0.0f, 0.0f, 1, 1, 0x20u, 33, 0x2u},
      {"stride 37: none", true, 500.0f, 0.0f, 37, -1, 0.0f, 0.0f, 1, 1, 0x20u, 0, 0x0u},
      {"stride move refused", true, 500.0f, 0.0f, 36, -1, 0.0f, 0.0f, 1, 0, 0x20u, 0, 0x0u},
      {"stride 36 medium", true, 1100.0f, 0.0f, 36, -1, 0.0f, 0.0f, 1, 1, 0x20u, 0, 0x20u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Stride(clip.Clip(), c.stride ? 0.3f : 0.7f);
    At(c.depth, c.facing_deg);
    ACTOR_CONTROLLER* pad = actor_->controller;
    pad->requested_move = c.move;
    pad->user_slot = c.user;
    pad->stick_magnitude = c.stick;
    pad->stick_angle = ((d_ > 0.0f ? 0 : 0x8000) + static_cast<int32_t>(c.stick_deg * 182.044f)) & 0xffff;
    actor_->anim_state->flag_word1 = c.w;
    g.choice = 0, g.resolves = c.resolves, g.stride_move_ok = c.stride_ok;
    uint32_t mask = 0, value = 0xffu;
    EXPECT_EQ(Ball_ChooseDriveMove(actor_, &mask, &value), c.choice);
    EXPECT_EQ(mask, c.stride ? 0x73u : 0x6bu);
    EXPECT_EQ(value, c.value);
    if (c.choice) EXPECT_EQ(g.choice, c.choice);
  }
  actor_->controller->user_slot = -1;
}

// In the match the shot start reads the built chooser: a shot from medium
// range takes style row 4 (row 5 in stride), a near one row 0 (the jump
// shot), and a played choice takes over when the state test holds. With no
// shot clip loaded the picked style has nothing to play: the shot does not
// start.
TEST_F(DriveChoice, TheShotStartPlaysTheChoiceOrPicksTheStyleByRange) {
  clip_fixture::WINDOW_CLIP clip(StrideClip());
  BALL_SHOT_START_SEAMS s{};
  s.Anim_TestDriveState = [](GAME_ACTOR*) { return 1; };
  Ball_SetShotStartSeams(&s);
  actor_->controller->user_slot = -1;
  const struct {
    bool stride;
    float depth;
    int32_t move, result, row;
  } cases[] = {{false, 500.0f, 0, BALL_SHOT_START_NONE, 0},
               {false, 1100.0f, 0, BALL_SHOT_START_NONE, 4},
               {true, 1100.0f, 0, BALL_SHOT_START_NONE, 5},
               {false, 500.0f, 35, 2, -1}};
  for (const auto& c : cases) {
    Stride(clip.Clip(), c.stride ? 0.3f : 0.7f);
    At(c.depth, 0.0f);
    actor_->controller->requested_move = c.move;
    actor_->anim_state->flag_word1 = 0x20u;
    const ANIM_STATE_DESC* before = actor_->anim_state->desc;
    EXPECT_EQ(Ball_EnterShotStart(actor_), c.result) << c.depth << " " << c.move;
    if (c.row >= 0) EXPECT_EQ(Ball_GetShotStartWords(actor_)->style_row, c.row) << c.depth;
    Anim_SwitchState(actor_, before);
  }
}

}  // namespace
}  // namespace drive_choice_test
