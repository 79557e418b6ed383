/*
 * Tests the timed callbacks of the two owners, 0 and 1: the order in which timers fire, how time
 * carries over between updates, the limit on active timers, their ids, and callbacks that change
 * the list while it is being updated. Timers are added with a delay and an argument, and an update
 * advances one owner's time. Record appends the argument of each timer that fires to a shared
 * list, so comparing that list checks both which timers fired and in what order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/timed/timed_callbacks.h"

namespace timed_callbacks_test {

namespace {

std::vector<uint32_t> fired;
// Declared ahead because the first test uses it and has to stand before the fixture.
void Record(uint32_t argument);

// Before any fixture reset: resetting one owner first still prepares the
// other (each test runs in a process of its own under ctest).
TEST(TimedCallbacksFirstUse, ResettingOneOwnerPreparesBoth) {
  Main_ResetTimedCallbacks(1);
  EXPECT_EQ(Main_AddTimedCallback(0, Record, 0.5f, 1), 0);
  EXPECT_EQ(Main_GetTimedCallbackCount(0), 1);
  Main_UpdateTimedCallbacks(0, 1.0f);
  EXPECT_EQ(Main_GetTimedCallbackCount(0), 0);
  Main_ResetAllTimedCallbacks();
  fired.clear();
}

void Record(uint32_t argument) { fired.push_back(argument); }

// The timers and the list of fired arguments outlive a single test, so both are emptied before
// each one.
class TimedCallbacksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Main_ResetAllTimedCallbacks();
    fired.clear();
  }
};

TEST_F(TimedCallbacksTest, TimersFireInDueOrder) {
  // The returned ids count up in the order of adding, 0, 1, 2, whatever the delays are.
  EXPECT_EQ(Main_AddTimedCallback(0, Record, 1.0f, 10), 0);
  EXPECT_EQ(Main_AddTimedCallback(0, Record, 0.5f, 5), 1);
  EXPECT_EQ(Main_AddTimedCallback(0, Record, 2.0f, 20), 2);
  Main_UpdateTimedCallbacks(0, 0.25f);
  EXPECT_TRUE(fired.empty());
  // The two steps add up to exactly 0.5, and a timer fires when its time is reached, not just when
  // it is passed.
  Main_UpdateTimedCallbacks(0, 0.25f);
  EXPECT_EQ(fired, (std::vector<uint32_t>{5}));
  Main_UpdateTimedCallbacks(0, 0.5f);
  EXPECT_EQ(fired, (std::vector<uint32_t>{5, 10}));
  // 1.0 + 0.75 = 1.75 s, still short of the last timer's 2.0 s.
  Main_UpdateTimedCallbacks(0, 0.75f);
  EXPECT_EQ(fired.size(), 2u);
  Main_UpdateTimedCallbacks(0, 0.25f);
  EXPECT_EQ(fired, (std::vector<uint32_t>{5, 10, 20}));
  EXPECT_EQ(Main_GetTimedCallbackCount(0), 0);
}

TEST_F(TimedCallbacksTest, OneLongFrameFiresAllInOrderAndOvershootCarries) {
  Main_AddTimedCallback(0, Record, 1.0f, 10);
  Main_AddTimedCallback(0, Record, 0.5f, 5);
  Main_AddTimedCallback(0, Record, 2.0f, 20);
  Main_UpdateTimedCallbacks(0, 3.0f);
  EXPECT_EQ(fired, (std::vector<uint32_t>{5, 10, 20}));

  // A frame that passes the first timer by 0.3 s leaves the second 0.2 s.
  fired.clear();
  Main_AddTimedCallback(0, Record, 0.5f, 1);
  Main_AddTimedCallback(0, Record, 1.0f, 2);
  Main_UpdateTimedCallbacks(0, 0.8f);
  EXPECT_EQ(fired, (std::vector<uint32_t>{1}));
  // 0.8 + 0.19 = 0.99 s stays just under the second timer's 1.0 s; the next 0.02 s takes it to
  // 1.01.
  Main_UpdateTimedCallbacks(0, 0.19f);
  EXPECT_EQ(fired.size(), 1u);
  Main_UpdateTimedCallbacks(0, 0.02f);
  EXPECT_EQ(fired, (std::vector<uint32_t>{1, 2}));
}

TEST_F(TimedCallbacksTest, EqualTimes) {
  // Same time as the head: after it.
  Main_AddTimedCallback(0, Record, 1.0f, 1);
  Main_AddTimedCallback(0, Record, 1.0f, 2);
  Main_UpdateTimedCallbacks(0, 1.0f);
  EXPECT_EQ(fired, (std::vector<uint32_t>{1, 2}));
  // Same time as a timer further down: before it.
  fired.clear();
  Main_AddTimedCallback(0, Record, 0.5f, 1);
  Main_AddTimedCallback(0, Record, 1.0f, 2);
  // Timer 3 ties with timer 2, which stands behind the 0.5 s head, so it goes in front of timer 2.
  Main_AddTimedCallback(0, Record, 1.0f, 3);
  Main_UpdateTimedCallbacks(0, 1.0f);
  EXPECT_EQ(fired, (std::vector<uint32_t>{1, 3, 2}));
}

TEST_F(TimedCallbacksTest, FifteenActiveAtMostAndBadArguments) {
  // The delays run from 1 to 15 seconds, so a later update of one second fires just the first
  // timer, with argument 0.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(Main_AddTimedCallback(1, Record, 1.0f + i, i), i);
  EXPECT_EQ(Main_AddTimedCallback(1, Record, 0.1f, 99), -1);
  EXPECT_EQ(Main_GetTimedCallbackCount(1), 15);
  // The other owner is independent.
  EXPECT_EQ(Main_AddTimedCallback(0, Record, 0.1f, 7), 0);
  // Firing one frees one slot.
  Main_UpdateTimedCallbacks(1, 1.0f);
  EXPECT_EQ(fired, (std::vector<uint32_t>{0}));
  // The id is 15 because the refused add above used none up. The list is full again afterwards, so
  // the next add fails.
  EXPECT_EQ(Main_AddTimedCallback(1, Record, 0.1f, 98), 15);
  EXPECT_EQ(Main_AddTimedCallback(1, Record, 0.1f, 97), -1);

  // A missing function, an owner other than 0 or 1, and a delay that is not a finite number are
  // each refused with -1.
  EXPECT_EQ(Main_AddTimedCallback(0, nullptr, 1.0f, 0), -1);
  EXPECT_EQ(Main_AddTimedCallback(2, Record, 1.0f, 0), -1);
  EXPECT_EQ(Main_AddTimedCallback(-1, Record, 1.0f, 0), -1);
  EXPECT_EQ(Main_AddTimedCallback(0, Record, __builtin_nanf(""), 0), -1);
  EXPECT_EQ(Main_AddTimedCallback(0, Record, __builtin_inff(), 0), -1);
  Main_UpdateTimedCallbacks(5, 1.0f);  // unknown owner: nothing
}

TEST_F(TimedCallbacksTest, IdsWrapAt10000) {
  int32_t last = -1;
  for (int i = 0; i < 10002; ++i) {
    last = Main_AddTimedCallback(0, Record, 0.0f, 0);
    if (i == 9999) {
      EXPECT_EQ(last, 9999);
    }
    // Firing the timer in each round keeps the list short; without this the limit of 15 would
    // refuse the sixteenth add.
    Main_UpdateTimedCallbacks(0, 0.0f);
  }
  // Round 9999 gives id 9999, round 10000 starts again at 0, and the last round, 10001, gives 1.
  EXPECT_EQ(last, 1);
  Main_ResetTimedCallbacks(0);
  // Without the reset the next id would be 2, so a reset also restarts the ids.
  EXPECT_EQ(Main_AddTimedCallback(0, Record, 0.0f, 0), 0);
}

int32_t rearm_count = 0;
void Rearm(uint32_t) {
  ++rearm_count;
  Main_AddTimedCallback(0, Rearm, 0.0f, 0);
}
// Empties the list that the running update is working through, then leaves one new timer in it.
void ResetOwner(uint32_t argument) {
  fired.push_back(argument);
  Main_ResetTimedCallbacks(0);
  Main_AddTimedCallback(0, Record, 0.0f, 77);
}

TEST_F(TimedCallbacksTest, CallbacksThatAddOrResetDuringTheUpdate) {
  // Re-arming with no delay fires once per update, never in a loop.
  rearm_count = 0;
  Main_AddTimedCallback(0, Rearm, 0.0f, 0);
  // The timer added from within the callback is already due, but it waits for the next update.
  Main_UpdateTimedCallbacks(0, 0.016f);
  EXPECT_EQ(rearm_count, 1);
  Main_UpdateTimedCallbacks(0, 0.016f);
  EXPECT_EQ(rearm_count, 2);
  EXPECT_EQ(Main_GetTimedCallbackCount(0), 1);

  // A callback that resets its owner: the list it left behind stands.
  Main_ResetTimedCallbacks(0);
  Main_AddTimedCallback(0, ResetOwner, 0.5f, 1);
  Main_AddTimedCallback(0, Record, 0.6f, 2);
  // One second also passes the 0.6 s timer, yet it does not fire, because the first callback's
  // reset removed it. The one timer left is the new one with argument 77.
  Main_UpdateTimedCallbacks(0, 1.0f);
  EXPECT_EQ(fired, (std::vector<uint32_t>{1}));
  EXPECT_EQ(Main_GetTimedCallbackCount(0), 1);
  // A delay of zero is due even when no time passes.
  Main_UpdateTimedCallbacks(0, 0.0f);
  EXPECT_EQ(fired, (std::vector<uint32_t>{1, 77}));
  EXPECT_EQ(Main_GetTimedCallbackCount(0), 0);
}

}  // namespace

}  // namespace timed_callbacks_test
