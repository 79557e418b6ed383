/*
 * Checks the thread wrapper, the event and the lock against real threads. The tests avoid
 * sleeping: a worker is held on an event or a lock, the state is checked while it cannot move, and
 * then it is released and joined. Events must be created before a thread that waits on them
 * starts, and closed after it has ended.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/system.h"
#include "engine/thread/thread.h"

namespace thread_test {

namespace {

// A thread that stays in Run until the test signals go, so the test decides when a run may end.
class COUNTING_THREAD : public KZTHREAD {
 public:
  THREAD_EVENT go;
  std::atomic<uint32_t> ran{0};
  uint32_t Run(uint32_t start_value, uintptr_t user_data) override {
    go.Wait(THREAD_EVENT_INFINITE);
    ran++;
    // The exit code combines both start arguments, so 40 and 2 arrive at Join as 42.
    return start_value + static_cast<uint32_t>(user_data);
  }
};

}  // namespace

TEST(KzThread, StartJoinCloseAndCounters) {
  COUNTING_THREAD t;
  ASSERT_EQ(t.go.Create(1), 1);  // auto-reset: one release per signal
  // The counter covers the whole process, so the test compares it with its earlier value and not
  // with a fixed number.
  int32_t before = Util_GetSystemCounters().live_threads.load();
  ASSERT_EQ(t.Start("Counting", 40, 2, 1, 16 * 1024, 0, 0), 1);
  EXPECT_EQ(Util_GetSystemCounters().live_threads.load(), before + 1);
  EXPECT_EQ(t.IsFinished(), 0);
  t.go.Signal();
  uint32_t code = 0;
  EXPECT_EQ(t.Join(&code), 1);
  EXPECT_EQ(code, 42u);
  EXPECT_EQ(t.IsRunning(), 0);
  EXPECT_EQ(t.Close(), 1);
  EXPECT_EQ(t.Close(), 1);  // twice: uncounted once
  EXPECT_EQ(Util_GetSystemCounters().live_threads.load(), before);
  EXPECT_EQ(t.Join(), 0);  // no thread any more
  t.go.Close();
}

TEST(KzThread, RestartWaitsForThePreviousRun) {
  COUNTING_THREAD t;
  ASSERT_EQ(t.go.Create(1), 1);  // auto-reset: one release per signal
  ASSERT_EQ(t.Start("First", 0, 0, 0, 0, 0, 1), 1);
  // The signal has to come from another thread because the second Start blocks this one until the
  // first run ends. The event keeps the signal if nobody is waiting yet, so the order of the two
  // does not matter.
  std::thread releaser([&] { t.go.Signal(); });
  // Start closes (joins) the first run before creating the second.
  ASSERT_EQ(t.Start("Second", 1, 0, 0, 0, 0, 1), 1);
  releaser.join();
  // The single signal was used up by the first run, so the second is still held on go.
  EXPECT_EQ(t.ran.load(), 1u);
  t.go.Signal();
  uint32_t code = 0;
  t.Join(&code);
  EXPECT_EQ(code, 1u);
  EXPECT_EQ(t.ran.load(), 2u);
  t.go.Close();
}

TEST(ThreadEvent, WaitTimesAndModes) {
  THREAD_EVENT manual, automatic;
  ASSERT_EQ(manual.Create(0), 1);
  ASSERT_EQ(automatic.Create(1), 1);
  EXPECT_EQ(manual.Wait(999), 0);  // 999 us is a 0 ms poll
  manual.Signal();
  // Checking a manual-reset event leaves it signalled, hence the same answer twice; a successful
  // wait on the automatic one clears it.
  EXPECT_EQ(manual.IsSignalled(), 1);
  EXPECT_EQ(manual.IsSignalled(), 1);
  manual.Reset();
  EXPECT_EQ(manual.IsSignalled(), 0);
  automatic.Signal();
  EXPECT_EQ(automatic.Wait(THREAD_EVENT_INFINITE), 1);
  EXPECT_EQ(automatic.IsSignalled(), 0);
  automatic.Signal(1);  // pulse with no waiter
  EXPECT_EQ(automatic.IsSignalled(), 0);
  EXPECT_EQ(manual.Close(), 1);
  EXPECT_EQ(manual.Close(), 0);
  EXPECT_EQ(manual.Wait(0), 0);  // no handle
  automatic.Close();
}

TEST(UtilLock, RecordsOwnerAndDestroyOnlyOnce) {
  UTIL_LOCK never;
  EXPECT_EQ(never.Destroy(), 0);
  UTIL_LOCK lock;
  ASSERT_EQ(lock.Init(), 1);
  EXPECT_EQ(lock.owner, 0xFFFFFFFFu);
  lock.Enter();
  EXPECT_EQ(lock.owner, KZTHREAD_PLATFORM::GetCurrentThreadId());
  uint32_t seen_by_other = 0;
  std::atomic<int> inside{0};
  std::thread other([&] {
    lock.Enter();
    inside = 1;
    seen_by_other = lock.owner;
    lock.Leave();
  });
  // This holds however the threads are scheduled, since the other thread cannot pass Enter before
  // the Leave below. Joining before that Leave would deadlock.
  EXPECT_EQ(inside.load(), 0);
  lock.Leave();
  other.join();
  EXPECT_EQ(inside.load(), 1);
  EXPECT_NE(seen_by_other, 0xFFFFFFFFu);
  EXPECT_NE(seen_by_other, KZTHREAD_PLATFORM::GetCurrentThreadId());
  EXPECT_EQ(lock.Destroy(), 1);
  EXPECT_EQ(lock.Destroy(), 0);
}

TEST(UtilLock, ExcludesUnderContention) {
  UTIL_LOCK lock;
  lock.Init();
  int64_t counter = 0;
  std::thread ts[8];
  for (auto& t : ts)
    t = std::thread([&] {
      for (int i = 0; i < 20000; ++i) {
        UTIL_SCOPED_LOCK hold(lock);
        // A plain integer on purpose: without the lock, increments from the eight threads could
        // overwrite each other and the total would fall short of 160000.
        counter++;
      }
    });
  for (auto& t : ts) t.join();
  EXPECT_EQ(counter, 8 * 20000);
  lock.Destroy();
}

}  // namespace thread_test
