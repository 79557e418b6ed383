// The engine timer: every measured time is a 64-bit tick count of one clock,
// the platform's monotonic high-resolution counter, or (when it has none)
// the 32-bit millisecond tick count widened by counting its wraps.
//
// Util_ReadTimer may be called from any thread. The fallback's wrap count
// is kept under a lock and only works when the timer is read at least once
// per 49.7 days.
#pragma once
#include <cstdint>

struct KZTIMER {
  int32_t has_performance_counter;
  uint32_t last_tick_count;  // fallback only
  uint32_t wrap_count;       // fallback only
  uint64_t frequency;        // ticks per second; 1,000 in the fallback
};

// Copies of the frequency and its reciprocal, read everywhere.
extern uint64_t Util_TimerFrequency;
extern float Util_SecondsPerTick;

// Queries the counter's frequency, falling back to the tick count.
void Util_InitTimer();
uint64_t Util_ReadTimer();
// Whole seconds exactly in 64 bits, the fraction in extended precision,
// truncated toward zero.
uint64_t Util_SecondsToTicks(float seconds);

// For tests: the timer record, and the source of the millisecond tick count
// (null restores the platform's). Forcing the fallback lets the wrap be
// driven by a fake tick count.
KZTIMER& Util_GetTimer();
void Util_SetTimerTickSource(uint32_t (*tick_count)(), int force_fallback);
