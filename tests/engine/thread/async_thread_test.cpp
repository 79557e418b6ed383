#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <climits>
#include <thread>
#include <vector>

#include "engine/core/boot.h"
#include "engine/startup/engine_start.h"
#include "engine/thread/async_thread.h"

namespace async_thread_test {

namespace {

uint32_t MainThreadId() {
  static uint32_t id = KZTHREAD_PLATFORM::GetCurrentThreadId();
  return id;
}

class PROBE_REQUEST : public KZASYNCTHREAD::REQUEST {
 public:
  void Execute() override {
    execute_thread = KZTHREAD_PLATFORM::GetCurrentThreadId();
    if (entered) entered->Signal();
    if (gate) gate->Wait(THREAD_EVENT_INFINITE);
    executed.fetch_add(1);
  }
  void Complete() override {
    complete_thread = KZTHREAD_PLATFORM::GetCurrentThreadId();
    completed_done_flag = done.load();
    if (order) order->push_back(id);
    completed.fetch_add(1);
  }
  int id = 0;
  std::vector<int>* order = nullptr;
  THREAD_EVENT* entered = nullptr;  // signalled when Execute starts
  THREAD_EVENT* gate = nullptr;     // Execute waits on it when set
  std::atomic<int> executed{0};
  std::atomic<int> completed{0};
  std::atomic<uint32_t> execute_thread{0};
  uint32_t complete_thread = 0;
  int completed_done_flag = -1;
};

// Counts update passes.
class PASS_COUNTER : public KZLIBRARY::UPDATE_FUNCTION {
 public:
  void Update() override { ++passes; }
  int passes = 0;
};

class AsyncThread : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThreadId();
    Util_GetBootModuleData()->quit_flag = 0;
    ASSERT_EQ(worker.Start("TestAsync", 0, 0x40000, 0), 1);
    ASSERT_EQ(entered.Create(1), 1);
    ASSERT_EQ(gate.Create(0), 1);
  }
  void TearDown() override {
    gate.Signal();
    worker.Stop();
    entered.Close();
    gate.Close();
    Util_GetBootModuleData()->quit_flag = 0;
  }
  // Submits a request that holds the worker until the gate opens, and
  // returns once it is executing.
  int64_t Block(PROBE_REQUEST* r) {
    r->entered = &entered;
    r->gate = &gate;
    int64_t t = worker.Submit(r);
    entered.Wait(THREAD_EVENT_INFINITE);
    return t;
  }
  KZASYNCTHREAD worker;
  THREAD_EVENT entered;
  THREAD_EVENT gate;
};

}  // namespace

TEST_F(AsyncThread, ConsecutiveTicketsCompleteInOrderOnTheMainThread) {
  std::vector<int> order;
  PROBE_REQUEST a, b;
  a.id = 1;
  b.id = 2;
  a.order = b.order = &order;
  EXPECT_EQ(worker.Submit(&a), 0);
  EXPECT_EQ(worker.Submit(&b), 1);
  EXPECT_EQ(a.IsDone(), 0);
  EXPECT_EQ(worker.WaitForRequest(1), 1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_NE(a.execute_thread.load(), MainThreadId());
  EXPECT_EQ(a.complete_thread, MainThreadId());
  EXPECT_EQ(b.complete_thread, MainThreadId());
  EXPECT_EQ(a.completed_done_flag, 1);  // idle again just before Complete
  // Done and completed: nothing to wait for, no pass is run.
  PASS_COUNTER counter;
  KZLIBRARY::RegisterUpdateFunction(&counter, 0);
  EXPECT_EQ(worker.WaitForRequest(1), 0);
  EXPECT_EQ(counter.passes, 0);
  // Idle again, so the same object may go once more.
  EXPECT_EQ(worker.Submit(&a), 2);
  worker.WaitForRequest(2);
  EXPECT_EQ(a.completed.load(), 2);
}

TEST_F(AsyncThread, TicketsSkipTheInvalidValue) {
  worker.ticket_counter = KZASYNCTHREAD::INVALID_TICKET - 1;
  PROBE_REQUEST a, b, c;
  EXPECT_EQ(worker.Submit(&a), KZASYNCTHREAD::INVALID_TICKET - 1);
  EXPECT_EQ(worker.Submit(&b), LLONG_MIN);
  EXPECT_EQ(worker.Submit(&c), LLONG_MIN + 1);
  worker.WaitForRequest(LLONG_MIN + 1);
  EXPECT_EQ(a.completed + b.completed + c.completed, 3);
}

TEST_F(AsyncThread, QueuedRequestOrStoppedThreadRefusesSubmission) {
  PROBE_REQUEST a, b;
  Block(&a);
  EXPECT_EQ(worker.Submit(&b), 1);
  EXPECT_EQ(worker.Submit(&b), KZASYNCTHREAD::INVALID_TICKET);
  gate.Signal();
  worker.WaitForRequest(1);
  EXPECT_EQ(b.executed.load(), 1);

  KZASYNCTHREAD idle;
  PROBE_REQUEST c;
  EXPECT_EQ(idle.Submit(&c), KZASYNCTHREAD::INVALID_TICKET);
  EXPECT_EQ(c.IsDone(), 1);
  EXPECT_EQ(idle.Stop(), 0);
}

TEST_F(AsyncThread, CompletionWaitsForTheUpdatePass) {
  PROBE_REQUEST a;
  int64_t t = Block(&a);
  gate.Signal();
  // Let the execution finish; nothing completes without a pass.
  while (a.executed.load() == 0) KZTHREAD_PLATFORM::Yield();
  worker.done_event.Wait(THREAD_EVENT_INFINITE);
  EXPECT_EQ(a.completed.load(), 0);
  EXPECT_EQ(a.IsDone(), 0);
  // A wait for a finished but uncompleted request runs exactly one pass.
  PASS_COUNTER counter;
  KZLIBRARY::RegisterUpdateFunction(&counter, 0);
  EXPECT_EQ(worker.WaitForRequest(t), 1);
  EXPECT_EQ(counter.passes, 1);
  EXPECT_EQ(a.completed.load(), 1);
  EXPECT_EQ(a.complete_thread, MainThreadId());
}

TEST_F(AsyncThread, WaitingKeepsTheUpdatePassRunning) {
  // A per-frame hook that waits on the thread: the nested passes run every
  // other hook, and the completion arrives through them.
  struct WAITER : KZLIBRARY::UPDATE_FUNCTION {
    KZASYNCTHREAD* thread = nullptr;
    THREAD_EVENT* gate = nullptr;
    int64_t ticket = 0;
    int result = -1;
    void Update() override {
      if (result >= 0) return;
      gate->Signal();  // the request is still executing when the wait begins
      result = thread->WaitForRequest(ticket);
    }
  } waiter;
  PASS_COUNTER counter;
  PROBE_REQUEST a;
  waiter.thread = &worker;
  waiter.gate = &gate;
  waiter.ticket = Block(&a);
  KZLIBRARY::RegisterUpdateFunction(&waiter, 0);
  KZLIBRARY::RegisterUpdateFunction(&counter, 0);
  Util_UpdateEngine();
  EXPECT_EQ(waiter.result, 1);
  EXPECT_EQ(a.completed.load(), 1);
  EXPECT_EQ(a.complete_thread, MainThreadId());
  EXPECT_EQ(counter.passes, 2);  // in the nested pass and in the outer one
}

TEST_F(AsyncThread, StopDropsQueuedRequestsWithoutCompletingThem) {
  PROBE_REQUEST a, b, c;
  Block(&a);
  worker.Submit(&b);
  worker.Submit(&c);
  // Open the gate only once Stop has asked the worker to leave.
  std::thread opener([this] {
    while (worker.stop_flag.load() == 0) KZTHREAD_PLATFORM::Yield();
    gate.Signal();
  });
  EXPECT_EQ(worker.Stop(), 1);
  opener.join();
  Util_UpdateEngine();
  EXPECT_EQ(a.executed.load(), 1);
  EXPECT_EQ(a.completed.load(), 0);
  EXPECT_EQ(b.executed + c.executed + b.completed + c.completed, 0);
  EXPECT_EQ(a.IsDone() + b.IsDone() + c.IsDone(), 3);
  EXPECT_EQ(worker.Stop(), 0);
  EXPECT_EQ(worker.WaitForRequest(1), 0);
}

TEST_F(AsyncThread, QuitFlagEndsTheWorkerAndPendingWaitsReturn) {
  PROBE_REQUEST a, b;
  Block(&a);
  int64_t tb = worker.Submit(&b);
  Util_GetBootModuleData()->quit_flag = 1;
  gate.Signal();
  // The worker leaves after its request; b never runs and the wait returns
  // (whether or not the worker had left before it began).
  worker.WaitForRequest(tb);
  EXPECT_EQ(worker.worker_gone.load(), 1);
  EXPECT_EQ(b.executed.load(), 0);
  EXPECT_EQ(a.completed.load(), 0);
  Util_UpdateEngine();
  EXPECT_EQ(a.completed.load(), 1);  // what had executed still completes
  PROBE_REQUEST c;
  EXPECT_EQ(worker.Submit(&c), KZASYNCTHREAD::INVALID_TICKET);
  EXPECT_EQ(worker.Stop(), 1);
  EXPECT_EQ(b.IsDone(), 1);
  EXPECT_EQ(b.completed.load(), 0);
}

TEST_F(AsyncThread, CancelTakesBackPendingExecutingAndCompletedRequests) {
  PROBE_REQUEST a, b;
  int64_t ta = Block(&a);
  int64_t tb = worker.Submit(&b);
  // Executing, no wait: left alone.
  EXPECT_EQ(worker.Cancel(0, ta), 0);
  EXPECT_EQ(a.IsDone(), 0);
  // Pending: out before it runs.
  EXPECT_EQ(worker.CancelRequest(&b, 0), 1);
  EXPECT_EQ(b.IsDone(), 1);
  // Executing, wait: returns once the execution ended, and the completion
  // never runs.
  std::thread opener([this] { gate.Signal(); });
  EXPECT_EQ(worker.Cancel(1, ta), 1);
  opener.join();
  Util_UpdateEngine();
  EXPECT_EQ(a.executed.load(), 1);
  EXPECT_EQ(a.completed.load(), 0);
  EXPECT_EQ(b.executed.load(), 0);
  EXPECT_EQ(a.IsDone(), 1);
  // Completed and delivered: nothing to take back.
  int64_t t2 = worker.Submit(&a);
  worker.WaitForRequest(t2);
  EXPECT_EQ(worker.Cancel(1, t2), 0);
  EXPECT_EQ(worker.Cancel(1, tb), 0);
}

TEST_F(AsyncThread, CancelRacesWithManySubmitters) {
  constexpr int THREADS = 6;
  constexpr int PER_THREAD = 150;
  constexpr int TOTAL = THREADS * PER_THREAD;
  std::vector<PROBE_REQUEST> requests(TOTAL);
  std::vector<std::atomic<int64_t>> tickets(TOTAL);
  for (auto& t : tickets) t.store(KZASYNCTHREAD::INVALID_TICKET);
  std::vector<int> cancelled(TOTAL, 0);

  std::atomic<int> go{0};
  std::vector<std::thread> submitters;
  for (int s = 0; s < THREADS; ++s) {
    submitters.emplace_back([&, s] {
      while (!go.load()) KZTHREAD_PLATFORM::Yield();
      for (int i = s * PER_THREAD; i < (s + 1) * PER_THREAD; ++i) tickets[i].store(worker.Submit(&requests[i]));
    });
  }
  go.store(1);
  // The main thread cancels every third request as soon as it has a ticket,
  // alternating the wait flag, and keeps the update pass going.
  int seen = 0;
  std::vector<int> tried(TOTAL, 0);
  while (seen < TOTAL) {
    seen = 0;
    for (int i = 0; i < TOTAL; ++i) {
      int64_t t = tickets[i].load();
      if (t == KZASYNCTHREAD::INVALID_TICKET) continue;
      ++seen;
      if (i % 3 == 0 && !tried[i]) {
        tried[i] = 1;
        cancelled[i] = worker.Cancel(i % 2, t);
      }
    }
    Util_UpdateEngine();
  }
  for (std::thread& t : submitters) t.join();
  for (int i = 0; i < TOTAL; ++i) worker.WaitForRequest(tickets[i].load());

  std::vector<int64_t> sorted;
  for (int i = 0; i < TOTAL; ++i) {
    const PROBE_REQUEST& r = requests[i];
    sorted.push_back(tickets[i].load());
    EXPECT_EQ(r.IsDone(), 1) << i;
    EXPECT_LE(r.executed.load(), 1) << i;
    // Exactly one of: taken back by Cancel, or completed once on the main thread.
    EXPECT_EQ(cancelled[i] + r.completed.load(), 1) << i;
    if (r.completed.load()) {
      EXPECT_EQ(r.executed.load(), 1) << i;
      EXPECT_EQ(r.complete_thread, MainThreadId()) << i;
    }
  }
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < TOTAL; ++i) EXPECT_EQ(sorted[i], i);  // every ticket once
}

TEST(GlobalAsyncThread, StartsOnFirstUseWithItsName) {
  KZASYNCTHREAD* global = Util_GetGlobalAsyncThread();
  EXPECT_EQ(global, Util_GetGlobalAsyncThread());
  EXPECT_EQ(global->IsStarted(), 1);
  EXPECT_STREQ(global->worker.GetName(), "KZGlobalAsyncThread");
  EXPECT_EQ(global->priority, 1);
  PROBE_REQUEST a;
  int64_t t = global->Submit(&a);
  EXPECT_NE(t, KZASYNCTHREAD::INVALID_TICKET);
  EXPECT_EQ(global->WaitForRequest(t), 1);
  EXPECT_EQ(a.completed.load(), 1);
}

namespace {

// Leaves the process with the global request thread busy and two requests
// still queued.
void ExitWithRequestsPending() {
  static THREAD_EVENT entered, gate;
  entered.Create(1);
  gate.Create(0);
  static PROBE_REQUEST a, b, c;
  a.entered = &entered;
  a.gate = &gate;
  KZASYNCTHREAD* global = Util_GetGlobalAsyncThread();
  global->Submit(&a);
  entered.Wait(THREAD_EVENT_INFINITE);
  global->Submit(&b);
  global->Submit(&c);
  gate.Signal();
  std::exit(0);  // static destruction stops the worker, whatever it is doing
}

}  // namespace

TEST(GlobalAsyncThread, ProcessExitWithRequestsPendingDoesNotHang) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ExitWithRequestsPending(), ::testing::ExitedWithCode(0), "");
}

}  // namespace async_thread_test
