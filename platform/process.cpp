/*
 * Wraps the C library's environment, stderr and CPU-affinity calls as free functions that keep no
 * state of their own. Affinity crosses this interface as a 64-bit mask converted bit by bit to and
 * from cpu_set_t, so processors from number 64 up cannot be expressed in it.
 */
#include "platform/process.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

uint32_t Platform_GetEnvironmentVariable(const char* name, char* buffer, uint32_t capacity) {
  if (!name) return 0;
  const char* value = getenv(name);
  if (!value) return 0;
  size_t length = strlen(value);
  // Counts the NUL: "abc" needs capacity 4, and with 3 the result is 4. With a non-null buffer, a
  // result at or above capacity means nothing was copied.
  if (!buffer || length + 1 > capacity) return static_cast<uint32_t>(length + 1);
  memcpy(buffer, value, length + 1);
  return static_cast<uint32_t>(length);
}

int Platform_SetEnvironmentVariable(const char* name, const char* value) {
  if (!name || !*name) return 0;
  if (!value) return unsetenv(name) == 0 ? 1 : 0;
  return setenv(name, value, 1) == 0 ? 1 : 0;
}

void Platform_OutputDebugString(const char* text) {
  if (!text) return;
  fputs(text, stderr);
  fflush(stderr);
}

int Platform_IsErrorOutputTerminal() { return isatty(STDERR_FILENO) ? 1 : 0; }

int Platform_GetProcessAffinityMask(uint64_t* process_mask, uint64_t* system_mask) {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return 0;
  uint64_t mask = 0;
  for (int i = 0; i < 64; ++i)
    if (CPU_ISSET(i, &set)) mask |= uint64_t{1} << i;
  uint64_t all = 0;
  long n = sysconf(_SC_NPROCESSORS_CONF);
  for (long i = 0; i < n && i < 64; ++i) all |= uint64_t{1} << i;
  if (process_mask) *process_mask = mask;
  if (system_mask) *system_mask = all;
  return 1;
}

int Platform_SetCurrentThreadAffinityMask(uint64_t mask) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int i = 0; i < 64; ++i)
    if (mask & (uint64_t{1} << i)) CPU_SET(i, &set);
  return pthread_setaffinity_np(pthread_self(), sizeof(set), &set) == 0 ? 1 : 0;
}

uint32_t Platform_GetProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return 1;
  // Counts the processors the caller may run on, not those installed: pinned to two of eight, it
  // gets 2.
  int n = CPU_COUNT(&set);
  return n > 0 ? static_cast<uint32_t>(n) : 1;
}
