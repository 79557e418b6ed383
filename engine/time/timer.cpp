/*
 * Gives the engine one 64-bit tick clock, taken from the performance counter or built from a
 * 32-bit millisecond count. Reading and converting first pass through EnsureInitialised, which
 * runs Util_InitTimer under the lock if it has not run yet. In the fallback a read also updates
 * the last tick count and the wrap count, so it takes the same lock.
 */
#include "engine/time/timer.h"

#include <atomic>

#include "platform/sync.h"
#include "platform/time.h"

namespace timer_local {

KZTIMER timer{};
uint32_t (*tick_source)() = &Platform_GetTickCount;
int force_fallback = 0;
std::atomic<int> initialised{0};

PLATFORM_CRITICAL_SECTION& FallbackLock() {
  static PLATFORM_CRITICAL_SECTION cs = [] {
    PLATFORM_CRITICAL_SECTION c;
    Platform_InitializeCriticalSection(&c);
    return c;
  }();
  return cs;
}

// The first use may come from any thread: one of them initialises, the
// others wait for it.
void EnsureInitialised() {
  // The acquire pairs with the release at the end of Util_InitTimer, so a thread that sees 1 also
  // sees the timer fields written before it.
  if (initialised.load(std::memory_order_acquire)) return;
  PLATFORM_CRITICAL_SECTION& cs = FallbackLock();
  Platform_EnterCriticalSection(&cs);
  if (!initialised.load(std::memory_order_relaxed)) Util_InitTimer();
  Platform_LeaveCriticalSection(&cs);
}

}  // namespace timer_local

uint64_t Util_TimerFrequency = 0;
float Util_SecondsPerTick = 0.0f;

void Util_InitTimer() {
  KZTIMER& t = timer_local::timer;
  uint64_t frequency = timer_local::force_fallback ? 0 : Platform_QueryPerformanceFrequency();
  if (frequency) {
    t.has_performance_counter = 1;
    t.frequency = frequency;
  } else {
    t.has_performance_counter = 0;
    t.frequency = 1000;
    t.last_tick_count = timer_local::tick_source();
    t.wrap_count = 0;
  }
  Util_TimerFrequency = t.frequency;
  Util_SecondsPerTick = static_cast<float>(1.0 / static_cast<double>(t.frequency));
  timer_local::initialised.store(1, std::memory_order_release);
}

uint64_t Util_ReadTimer() {
  timer_local::EnsureInitialised();
  KZTIMER& t = timer_local::timer;
  if (t.has_performance_counter) return Platform_QueryPerformanceCounter();
  PLATFORM_CRITICAL_SECTION& cs = timer_local::FallbackLock();
  Platform_EnterCriticalSection(&cs);
  // Read inside the lock: a count taken before waiting could be older than last_tick_count and
  // pass for a wrap. With 4294967290 stored, a count of 5 is a wrap and yields 4294967296 + 5 =
  // 4294967301 ticks.
  uint32_t now = timer_local::tick_source();
  if (now < t.last_tick_count) ++t.wrap_count;
  t.last_tick_count = now;
  uint64_t ticks = (static_cast<uint64_t>(t.wrap_count) << 32) | now;
  Platform_LeaveCriticalSection(&cs);
  return ticks;
}

uint64_t Util_SecondsToTicks(float seconds) {
  timer_local::EnsureInitialised();
  uint64_t frequency = timer_local::timer.frequency;
  // At 1,000 ticks a second, 2.5 splits into 2 and 0.5 and gives 2000 + 500 = 2500.
  int64_t whole = static_cast<int64_t>(seconds);
  long double fraction = static_cast<long double>(seconds) - static_cast<long double>(whole);
  return static_cast<uint64_t>(whole) * frequency +
         static_cast<uint64_t>(static_cast<int64_t>(fraction * static_cast<long double>(frequency)));
}

KZTIMER& Util_GetTimer() { return timer_local::timer; }

void Util_SetTimerTickSource(uint32_t (*tick_count)(), int force_fallback) {
  // Both settings go in before Util_InitTimer, which reads them.
  timer_local::tick_source = tick_count ? tick_count : &Platform_GetTickCount;
  timer_local::force_fallback = force_fallback;
  Util_InitTimer();
}
