#include <gtest/gtest.h>

#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/hold_states.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace hold_states_test {

// The capture by mode: every state keeps the passes 1..16; the catch
// state move 53 too; the post move 53 with its flag clear, and 42, 43 and
// 53..72 (never 44..52) with it set.
TEST(HoldStates, WhichRequestedMovesAStateKeeps) {
  const struct {
    int32_t mode, move, post_flag, kept;
  } cases[] = {
      {BALL_CAPTURE_PLAIN, 1, 0, 1},      {BALL_CAPTURE_PLAIN, 16, 0, 1},     {BALL_CAPTURE_PLAIN, 17, 0, 0},
      {BALL_CAPTURE_PLAIN, 53, 0, 0},     {BALL_CAPTURE_CATCH, 53, 0, 1},     {BALL_CAPTURE_CATCH, 43, 0, 0},
      {BALL_CAPTURE_POST_MOVE, 44, 1, 0}, {BALL_CAPTURE_POST_MOVE, 43, 1, 1}, {BALL_CAPTURE_POST_MOVE, 42, 1, 1},
      {BALL_CAPTURE_POST_MOVE, 52, 1, 0}, {BALL_CAPTURE_POST_MOVE, 72, 1, 1}, {BALL_CAPTURE_POST_MOVE, 73, 1, 0},
      {BALL_CAPTURE_POST_MOVE, 53, 0, 1}, {BALL_CAPTURE_POST_MOVE, 43, 0, 0}, {BALL_CAPTURE_POST_MOVE, 8, 0, 1},
  };
  for (const auto& k : cases)
    EXPECT_EQ(Ball_KeepsPendingMove(k.mode, k.move, k.post_flag), k.kept) << k.mode << " " << k.move << " " << k.post_flag;
}

struct WORLD {
  int32_t noted = 0;
  BALL_SPOT_CHOICE choice{};
};
WORLD w;

class HOLD_STATES_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    w = WORLD{};
    BALL_CONTACT_SEAMS s{};
    s.Anim_NoteRequestedMove = [](GAME_ACTOR*, int32_t) { ++w.noted; };
    s.Ball_ChooseMoveToSpot = [](GAME_ACTOR*, const float*, int32_t, BALL_SPOT_CHOICE* out) {
      *out = w.choice;
      return w.choice.animation ? 1 : 0;
    };
    Ball_SetContactSeams(&s);
    o = StartLivePossession(5);
    holder = Slot(o, 1);
  }
  void TearDown() override {
    Ball_SetContactSeams(nullptr);
    GAME_START_TEST::TearDown();
  }
  TEAM_GAME_RECORD* o = nullptr;
  GAME_ACTOR* holder = nullptr;
};

// The post-move capture in a holder's state: 44 is dropped, 43 kept with
// the controller's argument, and the request is noted either way.
TEST_F(HOLD_STATES_MATCH, ThePendingMoveCapture) {
  holder->anim_state->pending_move = 0;
  holder->controller->requested_move = 44;
  EXPECT_EQ(Ball_CapturePendingMove(holder, BALL_CAPTURE_POST_MOVE, 1), 0);
  EXPECT_EQ(holder->anim_state->pending_move, 0);
  holder->controller->requested_move = 43;
  holder->controller->move_arg = 7;
  EXPECT_EQ(Ball_CapturePendingMove(holder, BALL_CAPTURE_POST_MOVE, 1), 1);
  EXPECT_EQ(holder->anim_state->pending_move, 43);
  EXPECT_EQ(holder->anim_state->pending_move_argument, 7);
  EXPECT_EQ(w.noted, 2);
  holder->controller->requested_move = 0;
}

// A hold of -1 keeps the holder in the hold state through the match
// frames; a timed hold ends at its time; a pending move applied instead
// never enters it.
TEST_F(HOLD_STATES_MATCH, AHoldUntilToldAndATimedHold) {
  holder->anim_state->pending_move = 4;
  Ball_HoldBallFor(holder, -1.0f);
  EXPECT_NE(holder->anim_state->desc, &BALL_HOLD_STATE) << "the pending move was applied";
  EXPECT_EQ(holder->anim_state->pending_move, 0);
  holder->controller->requested_move = 0;
  Ball_HoldBallFor(holder, -1.0f);
  ASSERT_EQ(holder->anim_state->desc, &BALL_HOLD_STATE);
  EXPECT_NE(holder->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  for (int32_t f = 0; f < 240; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_EQ(holder->anim_state->desc, &BALL_HOLD_STATE) << f;
  }
  Ball_HoldBallFor(holder, 0.5f);  // already holding: only the time changes
  int32_t frames = 0;
  while (holder->anim_state->desc == &BALL_HOLD_STATE && frames < 120) {
    Player_StepGameFrame(1.0f / 60.0f);
    ++frames;
  }
  EXPECT_GE(frames, 29);
  EXPECT_LE(frames, 32);
}

// A computer player beyond the choice's reach + 30.48 cm of the spot does
// not start when the choice asks for it; within it, or as a user, he does,
// with the play rate distance / (speed x scale). The near form refuses
// beyond 213.36 cm.
TEST_F(HOLD_STATES_MATCH, TheMoveToASpot) {
  clip_fixture::WINDOW_CLIP walk(clip_fixture::Plain(31));
  w.choice = {walk.Clip(), 2.5f, 0, 1u, 100.0f, 200.0f};
  const float* p = holder->physics->position;
  const float far[4] = {p[0] + 131.0f, 0.0f, p[2], 1.0f};
  const float in[4] = {p[0] + 130.0f, 0.0f, p[2], 1.0f};
  holder->controller->user_slot = -1;
  EXPECT_EQ(Ball_MoveToSpot(holder, far, 2, 0), 0);
  EXPECT_NE(holder->anim_state->desc, &BALL_MOVE_TO_SPOT_STATE);
  ASSERT_EQ(Ball_MoveToSpot(holder, in, 2, 0), 1);
  EXPECT_EQ(holder->anim_state->desc, &BALL_MOVE_TO_SPOT_STATE);
  const BALL_SPOT_WORDS* sw = Anim_StateParams<BALL_SPOT_WORDS>(holder->anim_state);
  EXPECT_EQ(sw->frames, 2);
  EXPECT_EQ(sw->kind, 2);
  EXPECT_NEAR(sw->rate, 130.0f / (200.0f * holder->scale), 1e-4f);
  EXPECT_EQ(holder->anim_player->layer_a->clip, walk.Clip());
  for (int32_t f = 0; f < 5; ++f) Player_StepGameFrame(1.0f / 60.0f);

  holder->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  const float beyond[4] = {holder->physics->position[0] + 214.0f, 0.0f, holder->physics->position[2], 1.0f};
  w.choice.flags = 0;
  EXPECT_EQ(Ball_MoveToSpotIfNear(holder, beyond, 2, 0), 0);
  EXPECT_EQ(Ball_MoveToSpot(holder, beyond, 2, 0), 1) << "no reach rule without flag bit 0";
  holder->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Ball_MoveToSpotIfNear(holder, in, 2, 0), 0) << "not while locked";
}

// The first catch state's finish: a pending pass applied ends it there;
// with nothing applied the pending pair is cleared and the requested move
// follows; the catch word's bit 0x20 tries the post-up after the catch
// first (outside live play it starts none).
TEST_F(HOLD_STATES_MATCH, TheFirstCatchStatesFinish) {
  holder->anim_state->pending_move = 4;
  holder->anim_state->pending_move_argument = 2;
  Ball_FinishCatchA(holder, nullptr);
  EXPECT_EQ(holder->anim_state->pending_move, 0) << "applied";
  EXPECT_EQ(holder->controller->requested_move, 4);
  holder->controller->requested_move = 0;
  Ball_FinishCatchA(holder, nullptr);
  EXPECT_EQ(Anim_GetStateCategory(holder), 1) << "the requested move 0's state";
  holder->anim_state->catch_word = 0x20;
  GameType_SetState(8);
  Ball_FinishCatchA(holder, nullptr);
  EXPECT_EQ(Anim_GetStateCategory(holder), 1) << "no post-up outside live play";
  holder->anim_state->catch_word = 0;
}

}  // namespace hold_states_test
