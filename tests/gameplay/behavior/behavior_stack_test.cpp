#include <gtest/gtest.h>

#include <string>

#include "gameplay/behavior/behavior_stack.h"
#include "tests/support/match_fixture.h"

namespace behavior_stack_test {

using match_fixture::MATCH_TEST;

struct COUNTER_PARAMS {
  int32_t runs;
  int32_t code;
};
std::string heard;
int32_t RunA(GAME_ACTOR*, void* params) {
  COUNTER_PARAMS* p = static_cast<COUNTER_PARAMS*>(params);
  ++p->runs;
  heard += 'A';
  return p->code;
}
int32_t RunB(GAME_ACTOR*, void* params) {
  heard += 'B';
  return static_cast<COUNTER_PARAMS*>(params)->code;
}
void ExitB(GAME_ACTOR*, void*) { heard += 'b'; }
const BEHAVIOR_DESC kA = {&RunA, nullptr, 0, &kA};
const BEHAVIOR_DESC kB = {&RunB, &ExitB, 0, &kB};

TEST_F(MATCH_TEST, RunCodesStayPopAndRunTheNewTop) {
  Start();
  GAME_ACTOR* p = Slot(Home(), 1);
  struct CASE {
    int32_t code;
    const char* heard;
    int32_t count;
  };
  // B over A; A stays (code 0).
  for (const CASE& c : {CASE{0, "B", 2}, CASE{1, "Bb", 1}, CASE{2, "BBBBBBBBBBBBBBBB", 2}, CASE{3, "BbA", 1}}) {
    Behavior_ClearStack(p);
    Behavior_GetParams<COUNTER_PARAMS>(Behavior_Push(p, &kA))->code = 0;
    Behavior_GetParams<COUNTER_PARAMS>(Behavior_Push(p, &kB))->code = c.code;
    heard.clear();
    Behavior_RunStack(p);
    EXPECT_EQ(heard, c.heard) << c.code;
    EXPECT_EQ(p->behavior_stack->count, c.count) << c.code;
  }
  Behavior_ClearStack(p);
}

TEST_F(MATCH_TEST, PushesStopAtFifteenAndUnderAPinnedTop) {
  Start();
  GAME_ACTOR* p = Slot(Home(), 2);
  for (int32_t i = 0; i < BEHAVIOR_STACK_ENTRIES; ++i) ASSERT_NE(Behavior_Push(p, &kA), nullptr);
  EXPECT_EQ(Behavior_Push(p, &kA), nullptr);
  Behavior_PopToLevel(p, 1);
  EXPECT_EQ(p->behavior_stack->count, 1);
  Behavior_PopOne(p);
  Behavior_PopOne(p);  // below the bottom: nothing
  EXPECT_EQ(p->behavior_stack->count, 0);

  Behavior_GetParams<COUNTER_PARAMS>(Behavior_Push(p, &kB))->runs = 7;
  p->behavior_stack->flags |= BEHAVIOR_STACK_PINNED;
  Behavior_PushUnderPinned(p, &kA);
  EXPECT_EQ(Behavior_GetTop(p)->row, &kB);
  EXPECT_EQ(Behavior_HasControlLockRow(p), 0);
  Behavior_PushUnderPinned(p, &Behavior_ControlLock);
  EXPECT_EQ(Behavior_HasControlLockRow(p), 1);
  heard.clear();
  Behavior_ClearStack(p);
  EXPECT_EQ(p->behavior_stack->count, 1) << "the pinned top comes back";
  EXPECT_EQ(Behavior_GetParams<COUNTER_PARAMS>(Behavior_GetTop(p))->runs, 7);
  EXPECT_EQ(Behavior_TopAllowsInterrupt(p), 1);
  Behavior_Push(p, &Behavior_Committed);
  EXPECT_EQ(Behavior_TopAllowsInterrupt(p), 0);
  EXPECT_EQ(Behavior_Push(nullptr, &kA), nullptr);
  EXPECT_EQ(Behavior_TopAllowsInterrupt(nullptr), 1);
}

}  // namespace behavior_stack_test
