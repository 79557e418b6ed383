#include <gtest/gtest.h>

#include <set>

#include "gameplay/actors/game_actor.h"
#include "gameplay/behavior/behavior_game_order.h"
#include "gameplay/behavior/behavior_stack.h"

namespace behavior_game_order_test {

TEST(BehaviorGameOrder, TheStackResetGivesEveryActorItsOwnEmptyStack) {
  Actor_ClearActorList();
  int32_t id = Player_AllocatePlayerActors(4, 0);
  id = Player_AllocateBenchActors(2, id);
  Actor_AllocateReferees(3, id);
  Behavior_ResetAllStacks();
  // What the last game left: entries, a pinned top, a guard target.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    ASSERT_NE(Behavior_Push(a, &Behavior_HoldStill), nullptr);
    ASSERT_NE(Behavior_Push(a, &Behavior_Committed), nullptr);
    a->behavior_stack->flags |= BEHAVIOR_STACK_PINNED;
    a->behavior_stack->guard_target = a;
    a->behavior_stack->hold_value = 1.0f;
  }

  Behavior_ResetAllStacks();
  std::set<const BEHAVIOR_STACK*> seen;
  int32_t actors = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++actors) {
    const BEHAVIOR_STACK* s = a->behavior_stack;
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(seen.insert(s).second) << "actor " << a->id << " shares a stack";
    EXPECT_EQ(s->count, 0);
    EXPECT_EQ(s->flags, 3u);
    EXPECT_EQ(s->guard_target, nullptr);
    EXPECT_FLOAT_EQ(s->hold_value, 0.0f);
    EXPECT_EQ(Behavior_GetTop(a), nullptr);
    EXPECT_EQ(Behavior_HasCommittedRow(a), 0);
  }
  EXPECT_EQ(actors, 9);

  Actor_ReleaseReferees();
  Actor_ReleaseBenchActors();
  Actor_ReleasePlayerActors();
  Actor_ClearActorList();
}

}  // namespace behavior_game_order_test
