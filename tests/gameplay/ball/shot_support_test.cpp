#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/ball/shot_support.h"
#include "gameplay/ball/ball_frame.h"
#include "gameplay/behavior/handler_action.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/multianim/multianim_seams.h"
#include "gameplay/multianim/shot_start.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/made_basket.h"
#include "gameplay/rules/rules_state.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace shot_support_test {
namespace {

using default_clips_fixture::LOADED_CLIPS;

class SHOT_SUPPORT_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(3);
    shooter_ = Slot(Home(), 1);
    ASSERT_NE(shooter_, nullptr);
    shooter_->controller->user_slot = -1;
    d_ = static_cast<float>(Actor_GetAttackDirection(shooter_->team));
  }
  void TearDown() override {
    Ball_SetFrameSeams(nullptr);
    Ball_ResetShotLayers();
    MultiAnim_SetSeams(nullptr);
    GAME_START_TEST::TearDown();
  }
  void At(float x, float depth) { Place(shooter_, x, d_ * (1274.445f - depth)); }
  const ANIM_CLIP* Playing() const { return shooter_->anim_player->layer_a->clip; }
  GAME_ACTOR* shooter_ = nullptr;
  float d_ = 1.0f;
};

// A computer holder told to shoot enters the shot state, and its tail plays
// the signature pick's clip: the ball leaves his hand at the clip's release
// event, flies as a shot, and a make lands on the team's box line.
TEST_F(SHOT_SUPPORT_MATCH, AComputerShooterPlaysTheChosenClipReleasesAtItsEventAndScores) {
  LOADED_CLIPS clips;
  const ANIM_ACTOR_QUERY_SERVICES saved = Anim_GetActorQueryServices();
  ANIM_ACTOR_QUERY_SERVICES q = saved;
  q.Ball_IsFreeStateEntrySet = [](int32_t state) { return state == GAMETYPE_STATE_LIVE ? 1 : 0; };
  Anim_SetActorQueryServices(&q);
  // As the program binds it: a ball through the hoop scores.
  BALL_FRAME_SEAMS scoring{};
  scoring.Rules_OnBallThroughHoop = &Rules_OnBallThroughHoop;
  Ball_SetFrameSeams(&scoring);
  int32_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
    if (a != shooter_) Place(a, -700.0f + 20.0f * static_cast<float>(i), -d_ * 900.0f);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, shooter_);
  At(0.0f, 400.0f);
  Behavior_StartHandlerAction(shooter_, BEHAVIOR_ACTION_NO_DRAW, 1);
  const ANIM_CLIP* jump = LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_JUMP);
  int32_t f = 0;
  for (; f < 20 && shooter_->anim_state->desc != &MULTIANIM_STATE_SHOT; ++f) Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(shooter_->anim_state->desc, &MULTIANIM_STATE_SHOT);
  EXPECT_EQ(Playing(), jump) << "the tail started the chosen clip";
  EXPECT_EQ(Player_GetScriptRecord(shooter_)->shot.animation, jump);
  const BALL_SHOT_LAYER* layer = Ball_GetShotLayer(shooter_);
  EXPECT_EQ(layer->animation, jump);
  EXPECT_EQ(layer->bone_mask, BALL_SHOT_LAYER_MASK);
  int32_t released = 0;
  for (; released < 90 && ball->holder == shooter_; ++released) {
    EXPECT_EQ(Playing(), jump) << released;
    Player_StepGameFrame(1.0f / 60.0f);
  }
  Anim_SetActorQueryServices(&saved);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_NEAR(static_cast<float>(released) / 60.0f, 0.76f, 0.05f) << "the release event, not the clip's end";
  EXPECT_EQ(ball->state, 3);
  EXPECT_EQ(ball->shooter, shooter_);
  const int32_t before = Player_GetBoxPoints(Home()->box_score, Rules_GetState()->period);
  int32_t made = 0;
  for (int32_t g = 0; g < 60 * 4 && !made; ++g) {
    Player_StepGameFrame(1.0f / 60.0f);
    made = Player_GetBoxPoints(Home()->box_score, Rules_GetState()->period) > before;
  }

  EXPECT_EQ(made, 1);
  EXPECT_EQ(Player_GetBoxPoints(Home()->box_score, Rules_GetState()->period) - before, 2);
}

}  // namespace
}  // namespace shot_support_test
