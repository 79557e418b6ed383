// The shot chance of a default match as the program computes it: the game
// sliders of the shooter's side move it, the other side's do not, a shot
// right after the shooter's catch pays the recency penalty, and the
// difficulty factor follows the team's control mode from its coach record.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/players/order/slider_side.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/shots/shot_chance.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/state/game_mode_init.h"
#include "tests/shell/match/default_match.h"

namespace shot_chance_match_test {

using default_match::DEFAULT_MATCH;

class SHOT_CHANCE_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    match_fixture::GAME_START_TEST::SetUp();
    saved_.resize(static_cast<size_t>(GameMode_GetSliderBlockSize()));
    GameMode_SaveSliders(saved_.data());
    GameMode_ResetSliders();
  }
  void TearDown() override {
    GameMode_LoadSliders(saved_.data());
    match_fixture::GAME_START_TEST::TearDown();
  }
  // Plays the match until an offence player holds the ball in live play
  // within range band 3 of the basket he attacks, with his next decision
  // already due. The holder, or null.
  static GAME_ACTOR* PlayToHolderInRange() {
    for (int32_t f = 0; f < 60 * 120; ++f) {
      DEFAULT_MATCH::Step();
      const GAME_BALL* ball = Ball_GetCurrentBall();
      GAME_ACTOR* h = ball ? ball->holder : nullptr;
      if (!h || GameType_GetCurrentStateId() != GAME_STATE_LIVE || h->team != Rules_GetState()->offence) continue;
      const float z = static_cast<float>(Actor_GetAttackDirection(h->team)) * 1274.445f;
      const float dx = h->physics->position[0], dz = h->physics->position[2] - z;
      if (std::sqrt(dx * dx + dz * dz) > 700.0f) continue;
      if (h->behavior_stack && h->behavior_stack->reaction_time > GameTimer_GetRootSeconds()) continue;
      return h;
    }
    return nullptr;
  }
  static float JumpShot(GAME_ACTOR* h) { return TeamAI_GetShotChanceByType(nullptr, h, 1, 1.0f, 1.0f, 0.5f, 0); }
  static float FlagShot(GAME_ACTOR* h) { return TeamAI_GetShotChanceByFlags(nullptr, h, 1u << 7, 1.0f, 1.0f, 0.5f); }
  static void SetRange(int32_t side, float v) {
    for (int32_t s = 20; s <= 23; ++s) GameMode_GetSliderBlock()->values[s][side] = v;
  }
  std::vector<uint8_t> saved_;
};

TEST_F(SHOT_CHANCE_MATCH, TheShootersSlidersMoveTheChanceAndACatchDelaysIt) {
  DEFAULT_MATCH match(2);
  DEFAULT_MATCH::Start(5);
  GAME_ACTOR* h = PlayToHolderInRange();
  ASSERT_NE(h, nullptr);
  const int32_t side = Player_GetSliderSide(h->team);
  const float neutral = JumpShot(h);
  ASSERT_GT(neutral, 0.05f);
  ASSERT_LT(neutral, 0.95f);

  // The range sliders of his side move a jump shot both ways; the other
  // side's leave it.
  SetRange(side, 0.3f);
  const float raised = JumpShot(h);
  SetRange(side, -0.3f);
  const float lowered = JumpShot(h);
  SetRange(side, 0.0f);
  SetRange(side ^ 1, 0.3f);
  EXPECT_GT(raised, neutral);
  EXPECT_LT(lowered, neutral);
  EXPECT_FLOAT_EQ(JumpShot(h), neutral);
  SetRange(side ^ 1, 0.0f);

  // The kind-2 shot slider moves a flagged shot, not a jump shot.
  const float flag_neutral = FlagShot(h);
  GameMode_GetSliderBlock()->values[25][side] = 0.3f;
  EXPECT_GT(FlagShot(h), flag_neutral);
  EXPECT_FLOAT_EQ(JumpShot(h), neutral);
  GameMode_GetSliderBlock()->values[25][side] = 0.0f;

  // A decision 0.3 s away costs a hundredth of the chance; more than half
  // a second away costs the most, a sixtieth.
  const float now = GameTimer_GetRootSeconds();
  h->behavior_stack->reaction_time = now + 0.3f;
  EXPECT_NEAR(JumpShot(h), neutral - 0.3f / 30.0f, 1e-5f);
  h->behavior_stack->reaction_time = now + 5.0f;
  EXPECT_NEAR(JumpShot(h), neutral - 0.5f / 30.0f, 1e-5f);
}

TEST_F(SHOT_CHANCE_MATCH, TheControlModeChoosesTheDifficultyFactor) {
  DEFAULT_MATCH match(2);
  DEFAULT_MATCH::Start(5);
  GAME_ACTOR* h = PlayToHolderInRange();
  ASSERT_NE(h, nullptr);
  ASSERT_NE(h->team->control, nullptr);
  const float computer = JumpShot(h);

  // A user on the shooter's team makes it a human team: the human row of
  // the difficulty factors, which at every level differs from the
  // computer's (harder from level 2 up, easier below).
  const int32_t slot = h->controller->user_slot;
  const uint32_t flags = h->team->control->flags;
  h->controller->user_slot = 0;
  const float human = JumpShot(h);
  // Control mode 2 in the coach record's user bits plays it as a computer
  // team again.
  h->team->control->flags = (flags & ~3u) | 2u;
  const float mode2 = JumpShot(h);
  h->team->control->flags = flags;
  h->controller->user_slot = slot;

  const int32_t level = GameMode_GetScaleLevel();
  if (level >= 2)
    EXPECT_LT(human, computer);
  else
    EXPECT_GT(human, computer);
  EXPECT_FLOAT_EQ(mode2, computer);
  EXPECT_FLOAT_EQ(JumpShot(h), computer);
}

}  // namespace shot_chance_match_test
