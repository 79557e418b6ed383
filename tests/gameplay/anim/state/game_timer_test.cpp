/*
 * Checks a tree of GameTimer nodes under one global root: how steps, rates, holds, detaches and
 * resets pass from a node to its descendants. A node is initialised, then attached, and gets its
 * time only through GameTimer_StepRoot. Because the root outlives every test while the nodes are
 * locals, the tests begin by starting the root afresh and must unlink their nodes before these go
 * out of scope.
 */
#include <gtest/gtest.h>

#include "gameplay/anim/state/game_timer.h"

namespace game_timer_test {

// root -> parent -> {first, second}; second -> grandchild.
struct TREE {
  GameTimer parent, first, second, grandchild;
  // The root is started first and every node initialised before any is attached. A null parent
  // means the root. Attaching puts a node at the head of the child list, so second comes before
  // first.
  TREE() {
    GameTimer_InitRoot();
    for (GameTimer* t : {&parent, &first, &second, &grandchild}) GameTimer_Init(t);
    GameTimer_Attach(&parent, nullptr);
    GameTimer_Attach(&first, &parent);
    GameTimer_Attach(&second, &parent);
    GameTimer_Attach(&grandchild, &second);
  }
  // The nodes are members of this object, so the root must let go of them before they are
  // destroyed, or it would keep dangling pointers for the next test.
  ~TREE() {
    GameTimer_DetachRoot();
    GameTimer_InitRoot();
  }
  void ExpectValues(float p, float f, float s, float g, const char* when) {
    EXPECT_FLOAT_EQ(parent.value, p) << when;
    EXPECT_FLOAT_EQ(first.value, f) << when;
    EXPECT_FLOAT_EQ(second.value, s) << when;
    EXPECT_FLOAT_EQ(grandchild.value, g) << when;
  }
};

TEST(GameTimer, AHeldParentFreezesItsSubtreeAndItsReleaseSparesChildrenThatHoldThemselves) {
  TREE t;
  GameTimer_StepRoot(0.5f);
  t.ExpectValues(0.5f, 0.5f, 0.5f, 0.5f, "running");
  // This order gives second both flags, its own hold and the inherited one, which the release
  // below has to tell apart.
  GameTimer_Hold(&t.second);  // the child first, then its parent
  GameTimer_Hold(&t.parent);
  // Exact equality: a node's own hold does not also mark it as held by an ancestor.
  EXPECT_EQ(t.parent.timerFlags, GAMETIMER_LIVE | GAMETIMER_COUNTS_UP | GAMETIMER_HELD);
  EXPECT_EQ(t.second.timerFlags & (GAMETIMER_HELD | GAMETIMER_HELD_BY_ANCESTOR),
            GAMETIMER_HELD | GAMETIMER_HELD_BY_ANCESTOR);
  EXPECT_TRUE(t.grandchild.timerFlags & GAMETIMER_HELD_BY_ANCESTOR);
  GameTimer_StepRoot(0.25f);
  t.ExpectValues(0.5f, 0.5f, 0.5f, 0.5f, "parent held");
  // The hold stops only the subtree; the root itself goes on from 0.5 to 0.75.
  EXPECT_FLOAT_EQ(GameTimer_GetRootSeconds(), 0.75f);

  // The release travels down from parent but stops clearing at second, whose own hold still covers
  // grandchild.
  GameTimer_Release(&t.parent);
  EXPECT_EQ(t.second.timerFlags & (GAMETIMER_HELD | GAMETIMER_HELD_BY_ANCESTOR), GAMETIMER_HELD)
      << "the child keeps its own hold and loses the inherited one";
  EXPECT_TRUE(t.grandchild.timerFlags & GAMETIMER_HELD_BY_ANCESTOR) << "still under a held node";
  GameTimer_StepRoot(0.25f);
  t.ExpectValues(0.75f, 0.75f, 0.5f, 0.5f, "parent released");

  GameTimer_Release(&t.second);
  EXPECT_FALSE(t.grandchild.timerFlags & GAMETIMER_HELD_BY_ANCESTOR);
  GameTimer_StepRoot(0.25f);
  // Held time is not made up: second resumes at 0.5 and reaches 0.75, while parent is at 1.0.
  t.ExpectValues(1.0f, 1.0f, 0.75f, 0.75f, "all released");
}

TEST(GameTimer, ReleasingANodeThatAnAncestorHoldsClearsOnlyItsOwnHold) {
  TREE t;
  GameTimer_Hold(&t.parent);
  GameTimer_Hold(&t.second);
  // With parent still held, this must not pass a release on to grandchild, or grandchild would run
  // under a frozen ancestor.
  GameTimer_Release(&t.second);
  EXPECT_EQ(t.second.timerFlags & (GAMETIMER_HELD | GAMETIMER_HELD_BY_ANCESTOR), GAMETIMER_HELD_BY_ANCESTOR);
  EXPECT_TRUE(t.grandchild.timerFlags & GAMETIMER_HELD_BY_ANCESTOR);
  GameTimer_StepRoot(1.0f);
  t.ExpectValues(0.0f, 0.0f, 0.0f, 0.0f, "ancestor still holds");
  GameTimer_Release(&t.first);  // not held by itself: nothing
  EXPECT_TRUE(t.first.timerFlags & GAMETIMER_HELD_BY_ANCESTOR);
}

TEST(GameTimer, RatesMultiplyDownTheTreeAndEachNodeKeepsItsDirection) {
  TREE t;
  t.parent.rate = 0.5f;
  t.second.rate = 2.0f;
  t.grandchild.timerFlags &= ~GAMETIMER_COUNTS_UP;
  t.grandchild.value = 0.05f;
  GameTimer_GetRoot()->timer.rate = 2.0f;
  // The scaled step is passed down: root 0.1 * 2 = 0.2, parent 0.2 * 0.5 = 0.1, second 0.1 * 2 =
  // 0.2. Grandchild takes that 0.2 downwards from 0.05 and ends at -0.15.
  GameTimer_StepRoot(0.1f);
  EXPECT_FLOAT_EQ(GameTimer_GetRootSeconds(), 0.2f);
  EXPECT_FLOAT_EQ(t.parent.value, 0.1f);
  EXPECT_FLOAT_EQ(t.first.value, 0.1f);
  EXPECT_FLOAT_EQ(t.second.value, 0.2f) << "rate 2 under rate 0.5 under the root's 2";
  EXPECT_FLOAT_EQ(t.grandchild.value, -0.15f) << "a count-down goes below zero";
  EXPECT_FLOAT_EQ(GameTimer_GetRoot()->lastStep, 0.1f) << "the raw step, not the scaled one";
}

TEST(GameTimer, TheRootRecordsEveryStepAlsoWhileHeld) {
  TREE t;
  GameTimer_Hold(&GameTimer_GetRoot()->timer);
  GameTimer_StepRoot(0.02f);
  GameTimer_StepRoot(0.03f);
  // The count and the last step are kept apart from the value: a hold freezes the clock at 0 but
  // both steps are still recorded.
  EXPECT_EQ(GameTimer_GetRoot()->stepCount, 2);
  EXPECT_FLOAT_EQ(GameTimer_GetRoot()->lastStep, 0.03f);
  EXPECT_FLOAT_EQ(GameTimer_GetRootSeconds(), 0.0f);
  t.ExpectValues(0.0f, 0.0f, 0.0f, 0.0f, "root held");
  GameTimer_Release(&GameTimer_GetRoot()->timer);
  GameTimer_StepRoot(0.01f);
  t.ExpectValues(0.01f, 0.01f, 0.01f, 0.01f, "root released");
  GameTimer_InitRoot();
  EXPECT_EQ(GameTimer_GetRoot()->stepCount, 0);
  EXPECT_EQ(GameTimer_GetRoot()->lastStep, 0.0f);
}

TEST(GameTimer, DetachUnlinksALiveNodeAndDissolvesItsSubtree) {
  TREE t;
  GameTimer third;
  GameTimer_Init(&third);
  GameTimer_Attach(&third, &t.parent);  // parent's children: third, second, first
  EXPECT_EQ(t.parent.firstChild, &third);
  EXPECT_EQ(t.second.previous, &third);

  // Both neighbours have to be joined to each other here, unlike the head case further down, where
  // the parent's firstChild has to move.
  GameTimer_Detach(&t.second);  // a middle sibling with a child
  EXPECT_EQ(third.next, &t.first);
  EXPECT_EQ(t.first.previous, &third);
  // Grandchild is not handed over to parent: the whole subtree comes apart, with links and flags
  // cleared on each node.
  for (const GameTimer* n : {&t.second, &t.grandchild}) {
    EXPECT_EQ(n->firstChild, nullptr);
    EXPECT_EQ(n->parent, nullptr);
    EXPECT_EQ(n->next, nullptr);
    EXPECT_EQ(n->previous, nullptr);
    EXPECT_EQ(n->timerFlags, 0u);
  }
  GameTimer_Detach(&third);  // the first child
  EXPECT_EQ(t.parent.firstChild, &t.first);
  EXPECT_EQ(t.first.previous, nullptr);
  GameTimer_StepRoot(1.0f);
  EXPECT_FLOAT_EQ(t.first.value, 1.0f);
  EXPECT_FLOAT_EQ(t.grandchild.value, 0.0f) << "a dissolved node no longer advances";

  // Its links point into the real tree but GAMETIMER_LIVE is not set. Detach must go by that flag
  // and ignore the links; following them would damage the child list of parent.
  GameTimer never_initialised{};
  never_initialised.parent = &t.parent;
  never_initialised.next = &t.first;
  never_initialised.timerFlags = GAMETIMER_COUNTS_UP;
  GameTimer_Detach(&never_initialised);
  EXPECT_EQ(never_initialised.parent, &t.parent);
  EXPECT_EQ(never_initialised.next, &t.first);
  EXPECT_EQ(t.parent.firstChild, &t.first);

  // Takes down what is left of the tree. The destructor of TREE calls it again, so it must also
  // work on a root without children.
  GameTimer_DetachRoot();
  EXPECT_EQ(GameTimer_GetRoot()->timer.firstChild, nullptr);
  EXPECT_EQ(t.parent.timerFlags, 0u);
  EXPECT_EQ(t.first.parent, nullptr);
}

TEST(GameTimer, TheTreeResetDissolvesTheLastGamesClocksAndRestartsTheRootAtZero) {
  GameTimer_InitRoot();
  GameTimer clock, shot;
  GameTimer_Init(&clock);
  GameTimer_Init(&shot);
  GameTimer_Attach(&clock, nullptr);
  GameTimer_Attach(&shot, &clock);
  GameTimer_StepRoot(2.0f);
  // Gives the reset a hold to clear, and the next step leaves a lastStep of 0.5 and a stepCount of
  // 2 to be zeroed, besides the value of 2.0.
  GameTimer_Hold(&GameTimer_GetRoot()->timer);
  GameTimer_StepRoot(0.5f);

  GameTimer_ResetTree();
  const GAME_TIMER_ROOT* root = GameTimer_GetRoot();
  EXPECT_EQ(root->timer.firstChild, nullptr);
  EXPECT_EQ(root->timer.timerFlags, GAMETIMER_LIVE | GAMETIMER_COUNTS_UP) << "no longer held";
  EXPECT_FLOAT_EQ(root->timer.value, 0.0f);
  EXPECT_FLOAT_EQ(root->timer.rate, 1.0f);
  EXPECT_FLOAT_EQ(root->lastStep, 0.0f);
  EXPECT_EQ(root->stepCount, 0);
  // The reset clears flags and links on the clocks but not their values, which is why clock still
  // reads 2.0 below.
  for (const GameTimer* t : {&clock, &shot}) {
    EXPECT_EQ(t->timerFlags, 0u);
    EXPECT_EQ(t->parent, nullptr);
    EXPECT_EQ(t->firstChild, nullptr);
  }
  GameTimer_StepRoot(0.25f);
  EXPECT_FLOAT_EQ(GameTimer_GetRootSeconds(), 0.25f);
  EXPECT_FLOAT_EQ(clock.value, 2.0f) << "a dissolved clock no longer advances";

  GameTimer_ResetTree();
  GameTimer_ResetTree();
  EXPECT_EQ(GameTimer_GetRoot()->timer.timerFlags, GAMETIMER_LIVE | GAMETIMER_COUNTS_UP) << "a second reset is harmless";
}

// Starting the root again leaves no clock flagged live under a root that
// no longer lists it, so the owner of a clock can take it up again.
TEST(GameTimer, StartingTheRootAgainDissolvesTheClocksUnderIt) {
  GameTimer_InitRoot();
  GameTimer clock, shot;
  GameTimer_Init(&clock);
  GameTimer_Init(&shot);
  GameTimer_Attach(&clock, nullptr);
  GameTimer_Attach(&shot, &clock);
  // Starting the root with clocks still attached is the case under test; no detach comes first.
  GameTimer_InitRoot();
  EXPECT_EQ(GameTimer_GetRoot()->timer.firstChild, nullptr);
  for (const GameTimer* t : {&clock, &shot}) {
    EXPECT_EQ(t->timerFlags & GAMETIMER_LIVE, 0u);
    EXPECT_EQ(t->parent, nullptr);
  }
  // Init comes before Attach here too, since the restart took away the live flag. The clock had
  // not been stepped, so it starts from 0.
  GameTimer_Init(&clock);
  GameTimer_Attach(&clock, nullptr);
  GameTimer_StepRoot(0.5f);
  EXPECT_FLOAT_EQ(clock.value, 0.5f) << "taken up again, it advances";
  // Unlinks clock, a local, before it goes out of scope.
  GameTimer_ResetTree();
}

// A starter's 34 minutes of 60 Hz steps: his court time and a count-down
// clock end where the steps add up to (a float sum is 3 s long here), and
// a value set from outside between steps is where the next step starts.
TEST(GameTimer, AGameOfFrameStepsAddsUpAndASetValueRestartsTheSum) {
  TREE t;
  // Exact summing is chosen per node through a flag, so it is set on all four; the root is left as
  // it was.
  for (GameTimer* n : {&t.parent, &t.first, &t.second, &t.grandchild}) n->timerFlags |= GAMETIMER_EXACT_SUM;
  t.first.timerFlags &= ~GAMETIMER_COUNTS_UP;
  t.first.value = 2040.0f;
  constexpr int32_t kFrames = 34 * 60 * 60;
  // 34 * 60 * 60 = 122400 steps of 1/60 s make 2040 s. Rounding 1/60 to a float adds only about
  // 0.0001 s over the whole run, well inside the tolerance of 0.001.
  for (int32_t f = 0; f < kFrames; ++f) GameTimer_StepRoot(1.0f / 60.0f);
  EXPECT_NEAR(t.parent.value, 2040.0f, 1e-3f);
  EXPECT_NEAR(t.grandchild.value, 2040.0f, 1e-3f);
  EXPECT_NEAR(t.first.value, 0.0f, 1e-3f);
  // The exact sum must notice that the value was changed from outside: the next step gives 100.5,
  // not the old total plus 0.5.
  t.second.value = 100.0f;
  GameTimer_StepRoot(0.5f);
  EXPECT_FLOAT_EQ(t.second.value, 100.5f);
}

}  // namespace game_timer_test
