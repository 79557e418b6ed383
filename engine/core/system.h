// The process-wide system object: the live-object counters that threads,
// events, files and sockets keep up to date. They are statistics only, so
// they are relaxed atomics rather than locks.
#pragma once
#include <atomic>
#include <cstdint>

struct KZSYSTEM_COUNTERS {
  std::atomic<int32_t> open_file_handles{0};
  std::atomic<int32_t> open_sockets{0};
  std::atomic<int32_t> live_threads{0};
  std::atomic<int32_t> mutexes{0};
  std::atomic<int32_t> semaphores{0};
  std::atomic<int32_t> live_events{0};
};

KZSYSTEM_COUNTERS& Util_GetSystemCounters();
