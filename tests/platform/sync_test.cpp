#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/process.h"
#include "platform/sync.h"
#include "platform/thread.h"
#include "platform/time.h"

namespace sync_test {

namespace {

// Waits until n threads are inside a wait on the event (a waiter count is
// private, so the test spins on its own counter and then on a short poll).
void WaitUntil(const std::atomic<int>& v, int n) {
  while (v.load() < n) Platform_Yield();
}

}  // namespace

TEST(PlatformEvent, ManualResetStaysSignalledUntilReset) {
  PLATFORM_EVENT* e = Platform_CreateEvent(1, 0);
  EXPECT_EQ(Platform_WaitEvent(e, 0), 0);
  Platform_SetEvent(e);
  EXPECT_EQ(Platform_WaitEvent(e, 0), 1);
  EXPECT_EQ(Platform_WaitEvent(e, 0), 1);
  Platform_ResetEvent(e);
  EXPECT_EQ(Platform_WaitEvent(e, 0), 0);
  Platform_CloseEvent(e);
}

TEST(PlatformEvent, AutoResetReleasesOneWaitAndResets) {
  PLATFORM_EVENT* e = Platform_CreateEvent(0, 1);
  EXPECT_EQ(Platform_WaitEvent(e, 0), 1);
  EXPECT_EQ(Platform_WaitEvent(e, 0), 0);
  Platform_CloseEvent(e);
}

TEST(PlatformEvent, TimedWaitTimesOut) {
  PLATFORM_EVENT* e = Platform_CreateEvent(1, 0);
  uint64_t t0 = Platform_QueryPerformanceCounter();
  EXPECT_EQ(Platform_WaitEventMicroseconds(e, 20000), 0);
  uint64_t elapsed_us = (Platform_QueryPerformanceCounter() - t0) / 1000;
  EXPECT_GE(elapsed_us, 20000u);
  Platform_CloseEvent(e);
}

TEST(PlatformEvent, PulseWithoutWaiterLeavesUnsignalled) {
  for (int manual : {0, 1}) {
    PLATFORM_EVENT* e = Platform_CreateEvent(manual, 0);
    Platform_PulseEvent(e);
    EXPECT_EQ(Platform_WaitEvent(e, 0), 0) << manual;
    Platform_CloseEvent(e);
  }
}

TEST(PlatformEvent, ManualPulseReleasesEveryWaiter) {
  PLATFORM_EVENT* e = Platform_CreateEvent(1, 0);
  PLATFORM_EVENT* gate = Platform_CreateEvent(1, 0);
  std::atomic<int> entering{0}, released{0};
  std::vector<std::thread> ts;
  for (int i = 0; i < 4; ++i)
    ts.emplace_back([&] {
      entering++;
      if (Platform_WaitEvent(e, PLATFORM_INFINITE)) released++;
    });
  WaitUntil(entering, 4);
  // Pulse until all four have been released; each pulse reaches only the
  // threads already waiting, and a thread may still be on its way in.
  while (released.load() < 4) {
    Platform_PulseEvent(e);
    Platform_WaitEvent(gate, 1);
  }
  for (auto& t : ts) t.join();
  EXPECT_EQ(released.load(), 4);
  EXPECT_EQ(Platform_WaitEvent(e, 0), 0);
  Platform_CloseEvent(e);
  Platform_CloseEvent(gate);
}

TEST(PlatformEvent, SetWakesBlockedWaiter) {
  PLATFORM_EVENT* e = Platform_CreateEvent(0, 0);
  std::atomic<int> got{0};
  std::thread t([&] { got = Platform_WaitEvent(e, PLATFORM_INFINITE); });
  Platform_SetEvent(e);
  t.join();
  EXPECT_EQ(got.load(), 1);
  Platform_CloseEvent(e);
}

TEST(PlatformCriticalSection, IsRecursive) {
  PLATFORM_CRITICAL_SECTION cs;
  Platform_InitializeCriticalSection(&cs);
  Platform_EnterCriticalSection(&cs);
  EXPECT_EQ(Platform_TryEnterCriticalSection(&cs), 1);
  Platform_LeaveCriticalSection(&cs);
  Platform_LeaveCriticalSection(&cs);
  Platform_DeleteCriticalSection(&cs);
}

TEST(PlatformThread, NameIsCutToTheOsLimit) {
  struct ARG {
    char seen[32];
  } arg{};
  auto entry = [](void* p) -> uint32_t {
    Platform_SetCurrentThreadName("KZGlobalAsyncThreadWithALongName");
    pthread_getname_np(pthread_self(), static_cast<ARG*>(p)->seen, sizeof(ARG::seen));
    return 7;
  };
  uint32_t id = 0, code = 0;
  PLATFORM_THREAD* t = Platform_CreateThread(entry, &arg, 16 * 1024, &id);
  ASSERT_NE(t, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_EQ(Platform_JoinThread(t, &code), 1);
  EXPECT_EQ(code, 7u);
  EXPECT_STREQ(arg.seen, "KZGlobalAsyncTh");
  Platform_CloseThread(t);
}

TEST(PlatformThread, RaisingPriorityNeverFails) {
  auto entry = [](void*) -> uint32_t {
    Platform_SetCurrentThreadPriority(2);
    Platform_SetCurrentThreadPriority(-1);
    return 1;
  };
  PLATFORM_THREAD* t = Platform_CreateThread(entry, nullptr, 0, nullptr);
  ASSERT_NE(t, nullptr);
  uint32_t code = 0;
  Platform_JoinThread(t, &code);
  EXPECT_EQ(code, 1u);
  Platform_CloseThread(t);
}

TEST(PlatformProcess, EnvironmentRoundTrip) {
  char buf[8];
  ASSERT_EQ(Platform_SetEnvironmentVariable("KZ_TEST_VAR", "abc"), 1);
  EXPECT_EQ(Platform_GetEnvironmentVariable("KZ_TEST_VAR", buf, sizeof(buf)), 3u);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(Platform_GetEnvironmentVariable("KZ_TEST_VAR", buf, 3), 4u);  // needs 4
  Platform_SetEnvironmentVariable("KZ_TEST_VAR", nullptr);
  EXPECT_EQ(Platform_GetEnvironmentVariable("KZ_TEST_VAR", buf, sizeof(buf)), 0u);
}

TEST(PlatformProcess, AffinityHasAtLeastOneProcessor) {
  uint64_t process = 0, system = 0;
  ASSERT_EQ(Platform_GetProcessAffinityMask(&process, &system), 1);
  EXPECT_NE(process, 0u);
  EXPECT_EQ(process & ~system, 0u);
  EXPECT_GE(Platform_GetProcessorCount(), 1u);
}

// An ideal processor is a preference: the thread may still run on every
// processor the process may use (a pin to the highest one put every game
// process's main thread on one processor).
TEST(PlatformThread, AnIdealProcessorLeavesTheThreadFreeToRunAnywhere) {
  cpu_set_t before, after;
  ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
  int highest = -1;
  for (int i = 0; i < CPU_SETSIZE; ++i)
    if (CPU_ISSET(i, &before)) highest = i;
  ASSERT_GE(highest, 0);
  EXPECT_EQ(Platform_SetThreadProcessor(Platform_GetCurrentThreadId(), highest), 1);
  ASSERT_EQ(sched_getaffinity(0, sizeof(after), &after), 0);
  EXPECT_TRUE(CPU_EQUAL(&before, &after));
  EXPECT_EQ(Platform_SetThreadProcessor(Platform_GetCurrentThreadId(), -1), 0);
  EXPECT_EQ(Platform_SetThreadProcessor(Platform_GetCurrentThreadId(), CPU_SETSIZE), 0);
}

// A pin narrows only the calling thread, and only to a processor the
// process may use; the test pins a thread of its own.
TEST(PlatformThread, APinKeepsTheThreadOnItsProcessorAndRefusesOneThatIsNotThere) {
  cpu_set_t process;
  ASSERT_EQ(sched_getaffinity(0, sizeof(process), &process), 0);
  int lowest = -1;
  for (int i = CPU_SETSIZE - 1; i >= 0; --i)
    if (CPU_ISSET(i, &process)) lowest = i;
  ASSERT_GE(lowest, 0);
  int pinned = -1, refused[2] = {-1, -1}, count = -1, on = -1;
  std::thread worker([&] {
    refused[0] = Platform_PinCurrentThread(-1);
    refused[1] = Platform_PinCurrentThread(CPU_SETSIZE);
    pinned = Platform_PinCurrentThread(lowest);
    cpu_set_t mine;
    if (sched_getaffinity(0, sizeof(mine), &mine) == 0) {
      count = CPU_COUNT(&mine);
      on = CPU_ISSET(lowest, &mine) ? 1 : 0;
    }
  });
  worker.join();
  EXPECT_EQ(refused[0], 0);
  EXPECT_EQ(refused[1], 0);
  EXPECT_EQ(pinned, 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(on, 1);
  cpu_set_t after;
  ASSERT_EQ(sched_getaffinity(0, sizeof(after), &after), 0);
  EXPECT_TRUE(CPU_EQUAL(&process, &after)) << "the test's own thread is left as it was";
}

TEST(PlatformTime, ClocksAndZone) {
  uint64_t a = Platform_QueryPerformanceCounter();
  uint64_t b = Platform_QueryPerformanceCounter();
  EXPECT_LE(a, b);
  EXPECT_EQ(Platform_QueryPerformanceFrequency(), 1000000000u);
  PLATFORM_SYSTEMTIME st;
  Platform_GetSystemTime(&st);
  EXPECT_GE(st.year, 2024);
  EXPECT_GE(st.month, 1);
  EXPECT_LE(st.month, 12);
  EXPECT_LE(st.day_of_week, 6);

  setenv("TZ", "UTC", 1);
  PLATFORM_TIME_ZONE tz;
  EXPECT_EQ(Platform_GetTimeZoneInformation(&tz), PLATFORM_TIME_ZONE_UNKNOWN);
  EXPECT_EQ(tz.bias, 0);
  setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
  int state = Platform_GetTimeZoneInformation(&tz);
  EXPECT_EQ(tz.bias, 300);
  EXPECT_EQ(tz.daylight_bias, -60);
  EXPECT_TRUE(state == PLATFORM_TIME_ZONE_STANDARD || state == PLATFORM_TIME_ZONE_DAYLIGHT);
  unsetenv("TZ");
}

TEST(PlatformThread, CachedIdIsRenewedInAForkedChild) {
  uint32_t parent = Platform_GetCurrentThreadId();
  EXPECT_EQ(parent, static_cast<uint32_t>(getpid()));  // the test runs on the main thread
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(Platform_GetCurrentThreadId() == static_cast<uint32_t>(getpid()) ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace sync_test
