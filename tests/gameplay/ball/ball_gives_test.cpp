// Giving a ball by the actor's kind in a match: players through the rules'
// give, bench, ball-boy and kind-3 actors by the non-player gives (a held
// ball let go first, no shooter after), any other kind leaves it free; the
// free-ball give and the take of the nearest held ball.
#include <gtest/gtest.h>

#include "gameplay/actors/game_actor.h"
#include "gameplay/ball/ball_gives.h"
#include "gameplay/ball/game_ball.h"
#include "tests/support/match_fixture.h"

namespace ball_gives_test {

using match_fixture::MATCH_TEST;

class GIVES_MATCH : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
  }
};

TEST_F(GIVES_MATCH, EachKindHasItsGive) {
  struct CASE {
    ACTOR_KIND kind;
    bool takes;
  };
  const CASE cases[] = {{ACTOR_KIND_PLAYER, true},  {ACTOR_KIND_BENCH, true}, {ACTOR_KIND_REFEREE, true},
                        {ACTOR_KIND_BALL_BOY, true}, {ACTOR_KIND_COACH, false}, {ACTOR_KIND_SECOND_COACH, false}};
  GAME_ACTOR* passer = Slot(Away(), 1);
  // The kinds the match has no actor of borrow a bench actor for the give.
  GAME_ACTOR* stand_in = Actor_GetNextOfKind(Actor_GetKindHead(ACTOR_KIND_BENCH));
  ASSERT_NE(stand_in, nullptr);
  for (const CASE& c : cases) {
    GAME_ACTOR* actor = c.kind == ACTOR_KIND_PLAYER ? Slot(Home(), 3) : Actor_GetKindHead(c.kind);
    if (!actor) actor = stand_in;
    const int32_t kind = actor->kind;
    actor->kind = c.kind;
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_SetHolder(ball, passer);
    ball->flags = 0x6000000u;
    Ball_GiveToActorByKind(ball, actor);
    if (c.takes) {
      EXPECT_EQ(ball->holder, actor) << c.kind;
      EXPECT_EQ(Actor_IsHoldingBall(actor), 1) << c.kind;
      EXPECT_EQ(ball->state, 1) << c.kind;
      EXPECT_EQ(ball->flags & 0x6000000u, 0u) << c.kind;
      EXPECT_EQ(ball->release_state, 7) << "the passer let go first";
      EXPECT_EQ(ball->shooter, c.kind == ACTOR_KIND_PLAYER ? passer : nullptr) << c.kind;
    } else {
      EXPECT_EQ(ball->holder, passer) << c.kind;
    }
    actor->kind = kind;
    Ball_ResetCurrentBall();
  }
  EXPECT_EQ(Ball_GiveToActorByKind(nullptr, passer), 0);
  EXPECT_EQ(Ball_GiveToActorByKind(Ball_GetCurrentBall(), nullptr), 0);
}

TEST_F(GIVES_MATCH, TheFreeBallGiveAndTheTakeOfTheNearestHeldBall) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = Slot(Away(), 2);
  GAME_ACTOR* taker = Slot(Home(), 2);
  Ball_SetHolder(ball, holder);
  Ball_GiveIfFree(taker);
  EXPECT_EQ(ball->holder, holder) << "a held ball stays";
  Ball_TakeNearestHeldBall(taker);
  EXPECT_EQ(ball->holder, taker);
  EXPECT_EQ(ball->last_holder, holder);

  Ball_ReleaseFromHolder(ball, 7);
  Ball_TakeNearestHeldBall(holder);  // nothing is held
  EXPECT_EQ(ball->holder, nullptr);
  Ball_GiveIfFree(holder);
  EXPECT_EQ(ball->holder, holder);
}

}  // namespace ball_gives_test
