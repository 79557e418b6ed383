#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/catch_states.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/post_catch.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace post_catch_test {

struct ASKED {
  GAME_ACTOR* defender;
  int32_t side, a, kind;
};
struct WORLD {
  std::vector<ASKED> asked;
  MULTIANIM_POST_CHOICE choice{};
  bool refuse = false;
};
WORLD w;

class POST_CATCH_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    w = WORLD{};
    o = StartLivePossession(7);
    holder = Slot(o, 1);
    ASSERT_TRUE(Anim_ActorHoldsBall(holder));
    PLAYER_POST_SERVICES s = Player_GetPostServices();
    s.MultiAnim_PickPostChoice = [](GAME_ACTOR*, GAME_ACTOR* d, int32_t side, int32_t a, int32_t kind, int32_t,
                                    int32_t) -> const MULTIANIM_POST_CHOICE* {
      w.asked.push_back({d, side, a, kind});
      return w.refuse ? nullptr : &w.choice;
    };
    s.MultiAnim_PlayPostChoice = nullptr;
    s.MultiAnim_AnnouncePost = nullptr;
    s.TeamAI_OnPostUp = nullptr;
    Player_SetPostServices(&s);
  }
  void TearDown() override {
    Anim_SetCatchServices(nullptr);
    GAME_START_TEST::TearDown();
  }
  // The holder in the catching state 400 cm out on the basket line, locked
  // as the catch's switch leaves him, with the post flag and pending pair.
  void Catching(int32_t post_flag, int32_t pending) {
    Player_ClearPostStartedThisFrame();
    const float dir = static_cast<float>(Actor_GetAttackDirection(o));
    Place(holder, 0.0f, dir * (1274.445f - 400.0f));
    holder->controller->requested_move = 0;
    Anim_SwitchState(holder, &ANIM_STATE_CATCHING);
    ANIM_STATE* s = holder->anim_state;
    s->state_flags |= ANIM_STATE_MOVE_LOCK;
    s->pending_catch = post_flag;
    s->pending_move = pending;
    s->pending_move_argument = pending ? 2 : 0;
    w.asked.clear();
  }
  TEAM_GAME_RECORD* o = nullptr;
  GAME_ACTOR* holder = nullptr;
};

// Without the post flag the catch takes the move asked for during it (the
// pair handed to the controller), else the controller's requested move:
// move 0's free-movement state, unlocked.
TEST_F(POST_CATCH_TEST, APlainCatchTakesItsPendingMoveOrTheRequestedOne) {
  Catching(0, 4);
  Ball_FinishPostIdle(holder, nullptr);
  EXPECT_EQ(holder->anim_state->pending_move, 0);
  EXPECT_EQ(holder->controller->requested_move, 4);
  EXPECT_EQ(holder->controller->move_arg, 2);
  EXPECT_TRUE(w.asked.empty()) << "no post move without the post flag";

  Catching(0, 0);
  Ball_FinishPostIdle(holder, nullptr);
  EXPECT_EQ(Anim_GetStateCategory(holder), 1);
  EXPECT_EQ(holder->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
}

// With the post flag the catch goes on into a post move alone (the close
// kind, a = 1, the shoulder by the holder's side of the basket line),
// unless a pass is pending, a post-up already started this frame, the
// holder has no ball or no move is found: then it ends as a plain catch.
TEST_F(POST_CATCH_TEST, APostCatchGoesOnIntoAPostMoveWhenOneMayStart) {
  Catching(1, 0);
  Ball_FinishPostIdle(holder, nullptr);
  ASSERT_EQ(w.asked.size(), 1u);
  EXPECT_EQ(w.asked[0].defender, nullptr);
  EXPECT_EQ(w.asked[0].a, 1);
  EXPECT_EQ(w.asked[0].kind, BALL_POST_CATCH_KIND);
  EXPECT_EQ(w.asked[0].side, 0) << "on the basket line: not the side with x along the attack";
  EXPECT_EQ(holder->anim_state->desc, &Player_PostState);
  EXPECT_EQ(Anim_PostWords(holder->anim_state)->post_kind, BALL_POST_CATCH_KIND);
  EXPECT_EQ(Player_GetPostStartedThisFrame(), 1);

  const struct {
    const char* what;
    int32_t pending;
    bool started_before, drop_ball, refuse;
  } plain[] = {
      {"a pending pass", 4, false, false, false},
      {"a post-up already started", 0, true, false, false},
      {"no ball", 0, false, true, false},
      {"no post move", 0, false, false, true},
  };
  for (const auto& k : plain) {
    Catching(1, k.pending);
    if (k.started_before) Player_MarkPostStarted();
    if (k.drop_ball) Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    w.refuse = k.refuse;
    Ball_FinishPostIdle(holder, nullptr);
    EXPECT_NE(holder->anim_state->desc, &Player_PostState) << k.what;
    EXPECT_EQ(holder->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u) << k.what;
    if (k.pending) EXPECT_EQ(holder->controller->requested_move, k.pending) << k.what;
    w.refuse = false;
    Ball_SetHolder(Ball_GetCurrentBall(), holder);
  }
}

// A referee's catch ends in the post recovery clip, never taking a move:
// without the clip in the set nothing else happens.
TEST_F(POST_CATCH_TEST, ARefereesCatchTakesNoMove) {
  Catching(1, 4);
  holder->kind = ACTOR_KIND_REFEREE;
  Ball_FinishPostIdle(holder, nullptr);
  holder->kind = ACTOR_KIND_PLAYER;
  EXPECT_EQ(holder->anim_state->desc, &ANIM_STATE_CATCHING);
  EXPECT_EQ(holder->anim_state->pending_move, 4);
  EXPECT_TRUE(w.asked.empty());
}

// The catching state's finish is the ball code's once it is installed:
// the clip's end in the state runs it.
TEST_F(POST_CATCH_TEST, TheCatchingStatesFinishIsTheBallCodes) {
  ANIM_CATCH_SERVICES c{};
  c.Ball_FinishPostIdle = &Ball_FinishPostIdle;
  Anim_SetCatchServices(&c);
  Catching(0, 4);
  Anim_FinishState(holder->anim_state, holder, nullptr);
  EXPECT_EQ(holder->controller->requested_move, 4) << "the pending move taken";
  Anim_SetCatchServices(nullptr);
  Catching(0, 4);
  Anim_FinishState(holder->anim_state, holder, nullptr);
  EXPECT_EQ(holder->anim_state->pending_move, 4) << "the free-movement switch keeps it";
}

}  // namespace post_catch_test
