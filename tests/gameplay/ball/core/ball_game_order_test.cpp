/*
 * Checks how the game's balls are allocated, linked and reset. Ball_AllocateBalls rebuilds the
 * whole list on each call, so the tests call it repeatedly with different counts and walk the
 * result from the head through next. Records come from a static array of ten and, beyond that,
 * from one heap block, which the next allocation must free after letting go of held balls. The
 * tests also cover a heap that refuses the block, the hold record's start words and the capture
 * flag of each ball.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

#include "engine/memory/heap.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "tests/support/match_fixture.h"

namespace ball_game_order_test {

class BallGameOrder : public match_fixture::MATCH_TEST {
 protected:
  // Goes back to a single ball before the match is torn down, so no long list or heap block
  // outlives the test that asked for it.
  void TearDown() override {
    Ball_AllocateBalls(1);
    MATCH_TEST::TearDown();
  }
  // The cap of 64 is above the largest legal list of 31. A list linked into a ring then fails the
  // size checks instead of looping forever.
  static std::vector<GAME_BALL*> List() {
    std::vector<GAME_BALL*> balls;
    for (GAME_BALL* b = Ball_GetFirstBall(); b && balls.size() < 64; b = b->next) balls.push_back(b);
    return balls;
  }
};

TEST_F(BallGameOrder, AllocationLinksFromTheHighestIndexDownAndTheHeadIsCurrent) {
  Start();
  struct CASE {
    int32_t asked, got;
  };
  // Ten static records, the rest from the heap; the index is a bit of the
  // 31-bit ball mask, so no more than 31.
  for (const CASE c : {CASE{1, 1}, CASE{11, 11}, CASE{31, 31}, CASE{40, 31}, CASE{0, 1}, CASE{-3, 1}}) {
    SCOPED_TRACE(c.asked);
    Ball_AllocateBalls(c.asked);
    EXPECT_STREQ(Ball_GetAllocationError(), "");
    const std::vector<GAME_BALL*> balls = List();
    // Must be an ASSERT: the loop below indexes the vector up to c.got and would read past its end
    // if the list were shorter.
    ASSERT_EQ(static_cast<int32_t>(balls.size()), c.got);
    EXPECT_EQ(Ball_GetBallCount(), c.got);
    // The list runs downwards, so its last entry is index 0, the start of the static array. With
    // 11 balls the front has index 10, the one record that must lie outside that array.
    GAME_BALL* const record0 = balls.back();
    for (int32_t i = 0; i < c.got; ++i) {
      const GAME_BALL* b = balls[i];
      EXPECT_EQ(b->index, c.got - 1 - i);
      EXPECT_EQ(b->holder, nullptr);
      EXPECT_EQ(b->last_holder, nullptr);
      EXPECT_EQ(b->state, 0);
      EXPECT_EQ(b->landing_point[3], 1.0f);
      EXPECT_EQ(b->landing_time, FLT_MAX) << "nothing predicted";
      EXPECT_EQ(b->catch_height_time, FLT_MAX);
      EXPECT_EQ(b->recovery_deadline, FLT_MAX);
      // Records 0..9 are the static array; the heap block holds the rest.
      if (b->index < 10) EXPECT_EQ(b, record0 + b->index);
      else EXPECT_NE(b, record0 + b->index);
    }
    EXPECT_EQ(balls.back()->next, nullptr);
    EXPECT_EQ(Ball_GetCurrentBall(), balls.front());
    // Actors keep their own pointer to a ball, so each allocation has to repoint it; otherwise it
    // could still lead into the freed heap block.
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) ASSERT_EQ(a->tracked_ball, balls.front());
  }
}

TEST_F(BallGameOrder, ReallocationFreesTheHeldBallsAndTheHeapBlock) {
  Start();
  Ball_AllocateBalls(31);
  GAME_ACTOR* holder = Slot(Home(), 1);
  // The current ball has index 30 and therefore lies in the heap block. If the next allocation
  // freed that block without detaching the ball, the holder's attachment list would point at freed
  // memory.
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  ASSERT_EQ(Rules_GetBallHolder(), holder);
  Ball_AllocateBalls(31);  // a second start frees the first block
  EXPECT_EQ(Actor_IsHoldingBall(holder), 0) << "the old ball left the holder's attachment list";
  EXPECT_EQ(Rules_GetBallHolder(), nullptr);
  Ball_AllocateBalls(2);
  EXPECT_EQ(static_cast<int32_t>(List().size()), 2);
  // The current ball is a full record: the existing ball operations work on
  // it, and a take ends its rebound prediction.
  Ball_GetCurrentBall()->rebound_kind = 2;
  Ball_GetCurrentBall()->catch_height_time = 4.0f;
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  EXPECT_EQ(Ball_GetCurrentBall()->rebound_kind, 0);
  EXPECT_EQ(Ball_GetCurrentBall()->catch_height_time, FLT_MAX);
  EXPECT_EQ(Ball_GetCurrentBall()->index, 1) << "the head is the highest index";
  Ball_ResetCurrentBall();
  EXPECT_EQ(Actor_IsHoldingBall(holder), 0);
  // The index and the next link have to survive a reset, since the list is built from them and
  // only an allocation rebuilds it.
  EXPECT_EQ(Ball_GetCurrentBall()->index, 1) << "a reset keeps the ball's number";
  EXPECT_EQ(static_cast<int32_t>(List().size()), 2) << "and its place in the list";
}

// A heap that refuses every block.
class REFUSING_HEAP : public KZHEAPINTERFACE {
 public:
  void* Alloc(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override { return nullptr; }
  void Free(void*, uint32_t, uint32_t) override {}
};

TEST_F(BallGameOrder, WithoutAHeapBlockOnlyTheTenStaticBallsExistAndTheErrorSaysSo) {
  Start();
  Ball_AllocateBalls(31);  // a block from the main heap first: freed there
  REFUSING_HEAP refusing;
  Ball_SetBlockHeap(&refusing);
  Ball_AllocateBalls(25);
  // Put back before the assertions, because a failing ASSERT leaves the function at once and the
  // ball code would keep a pointer to a destroyed local heap.
  Ball_SetBlockHeap(nullptr);
  EXPECT_STRNE(Ball_GetAllocationError(), "");
  EXPECT_EQ(Ball_GetBallCount(), 10);
  const std::vector<GAME_BALL*> balls = List();
  ASSERT_EQ(balls.size(), 10u);
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(balls[i]->index, 9 - i);
  // Twelve balls need two heap records, so success shows both that the heap path works again and
  // that the old error text is gone.
  Ball_AllocateBalls(12);
  EXPECT_STREQ(Ball_GetAllocationError(), "") << "a later whole allocation clears it";
  EXPECT_EQ(Ball_GetBallCount(), 12);
}

TEST_F(BallGameOrder, HoldRecordResetsToItsStartWordsAndCaptureFlagIsKept) {
  BALL_HOLD_RECORD* r = Ball_GetHoldRecord();
  *r = BALL_HOLD_RECORD{7, 2.5f, 3, 4, 5, 0};
  Ball_ResetHoldRecord();
  EXPECT_EQ(r->word0, 0);
  EXPECT_EQ(r->value1, 0.0f);
  EXPECT_EQ(r->word2, 0);
  EXPECT_EQ(r->word3, 0);
  EXPECT_EQ(r->word4, 0);
  // The one word that starts at 1, which is why the record was filled with 0 there and with other
  // values elsewhere.
  EXPECT_EQ(r->word5, 1);

  Ball_AllocateBalls(3);
  EXPECT_EQ(Ball_IsCaptureFlagSet(Ball_GetCurrentBall()), 0);
  Ball_SetCaptureFlag(Ball_GetCurrentBall(), 1);
  EXPECT_EQ(Ball_IsCaptureFlagSet(Ball_GetCurrentBall()), 1);
  EXPECT_EQ(Ball_IsCaptureFlagSet(Ball_GetCurrentBall()->next), 0);
  EXPECT_EQ(Ball_IsCaptureFlagSet(nullptr), 0);
  // Three balls reuse the same static records, so a flag set before would show through if the
  // allocation did not clear it.
  Ball_AllocateBalls(3);
  EXPECT_EQ(Ball_IsCaptureFlagSet(Ball_GetCurrentBall()), 0) << "a new game's balls start clear";
}

}  // namespace ball_game_order_test
