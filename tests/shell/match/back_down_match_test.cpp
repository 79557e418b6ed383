// The back-down count in a started default match: the normal game's frame
// runs it for the ball's holder, from the start the game's scale level
// gives, and a holder who backs down deep in the front court too long is
// the count's violator, called for it by the referee.
#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/state/game_mode_init.h"
#include "tests/shell/match/default_match.h"

namespace back_down_match_test {

using default_match::DEFAULT_MATCH;

const ANIM_STATE_DESC kBackDown{0x24000000u};

class BACK_DOWN_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  // The holder backing down 900 cm toward the basket he attacks, his back to it.
  static void BackDown(GAME_ACTOR* p) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball->holder != p) {
      if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
      Ball_SetHolder(ball, p);
    }
    const int32_t direction =
        p->team && p->team->court_side && p->team->court_side->attack_direction < 0 ? -1 : 1;
    if (p->anim_state->desc != &kBackDown) {
      Anim_SwitchState(p, &kBackDown, 0);
      Anim_PostWords(p->anim_state)->post_opponent = Actor_GetOpponent(p);  // the man he backs down
    }
    p->anim_state->state_flags = (1u << 5) | ANIM_STATE_OWN_FACING;
    p->anim_state->own_facing = direction > 0 ? 0x8000 : 0;
    if (p->anim_player) p->anim_player->clip_word = 0;
    Place(p, 0.0f, static_cast<float>(direction) * 900.0f);
  }
};

TEST_F(BACK_DOWN_MATCH, TheNormalGamesFrameCountsTheHoldersBackDown) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  // Live play with a player holding the ball.
  for (int32_t f = 0; f < 60 * 60; ++f) {
    DEFAULT_MATCH::Step();
    const GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
    if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && h && h->kind == ACTOR_KIND_PLAYER) break;
  }
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  ASSERT_NE(GameType_GetCurrent(), nullptr);
  ASSERT_EQ(GameType_GetCurrent()->GetKind(), 4);
  ASSERT_TRUE(GameType_TestRuleBit(0, 7)) << "the default rules count back-downs";
  const float lengths[] = {7.0f, 7.0f, 6.5f, 5.5f, 5.0f};
  const int32_t level = GameMode_GetScaleLevel();
  ASSERT_GE(level, 0);
  ASSERT_LT(level, 5);
  RULES_GAME_FLOW* flow = Rules_GetGameFlow();
  EXPECT_FLOAT_EQ(flow->back_down_length, lengths[level]) << "the frame set the length while no one backs down";

  GAME_ACTOR* p = Ball_GetCurrentBall()->holder;
  ASSERT_NE(p, nullptr);
  const int32_t before = flow->back_down_violations;
  BackDown(p);
  Rules_ResetBackDownCount();
  for (int32_t f = 0; f < 30; ++f) {
    BackDown(p);
    DEFAULT_MATCH::Step();
  }
  EXPECT_LT(flow->back_down_count.value, lengths[level] - 0.3f) << "half a second of back-down counted";
  EXPECT_EQ(flow->back_down_violations, before);
  for (int32_t f = 0; f < 60 * 8 && flow->back_down_violations == before; ++f) {
    BackDown(p);
    DEFAULT_MATCH::Step();
  }
  EXPECT_EQ(flow->back_down_violations, before + 1);
  EXPECT_EQ(flow->back_down_violator, p);
  // The run-out count is the referee's holding-count call: the restart is
  // armed and the defence throws in.
  EXPECT_EQ(GameType_GetCurrentStateId(), 18);
  EXPECT_EQ(Rules_GetState()->inbound_team, Rules_GetState()->defence);

  // Free of the ball, the count stops and holds.
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 8);
  DEFAULT_MATCH::Step();
  const float held = flow->back_down_count.value;
  for (int32_t f = 0; f < 30; ++f) DEFAULT_MATCH::Step();
  EXPECT_FLOAT_EQ(flow->back_down_count.value, held);
  Anim_SwitchState(p, &ANIM_STATE_MOVE, 0);
}

}  // namespace back_down_match_test
