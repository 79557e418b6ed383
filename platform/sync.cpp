#include "platform/sync.h"

#include <cerrno>
#include <ctime>

struct PLATFORM_EVENT {
  pthread_mutex_t mutex;
  pthread_cond_t cond;
  int manual_reset;
  int signalled;
  uint32_t waiters;
  // Pulses: threads waiting when a pulse came may take a release token;
  // later waiters see a newer generation and cannot.
  uint64_t generation;
  uint32_t pulse_tokens;
  // Sets of a manual-reset event: a waiter released by a set stays released
  // even when a reset follows before it runs again, as with Win32 events.
  uint64_t sets;
};

namespace platform_sync_local {

void DeadlineAfter(uint64_t microseconds, struct timespec* ts) {
  clock_gettime(CLOCK_MONOTONIC, ts);
  uint64_t ns = static_cast<uint64_t>(ts->tv_nsec) + (microseconds % 1000000u) * 1000u;
  ts->tv_sec += static_cast<time_t>(microseconds / 1000000u + ns / 1000000000u);
  ts->tv_nsec = static_cast<long>(ns % 1000000000u);
}

}  // namespace platform_sync_local

PLATFORM_EVENT* Platform_CreateEvent(int manual_reset, int initially_signalled) {
  PLATFORM_EVENT* e = new PLATFORM_EVENT();
  pthread_mutex_init(&e->mutex, nullptr);
  pthread_condattr_t attr;
  pthread_condattr_init(&attr);
  pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
  pthread_cond_init(&e->cond, &attr);
  pthread_condattr_destroy(&attr);
  e->manual_reset = manual_reset ? 1 : 0;
  e->signalled = initially_signalled ? 1 : 0;
  return e;
}

int Platform_CloseEvent(PLATFORM_EVENT* e) {
  if (!e) return 0;
  pthread_cond_destroy(&e->cond);
  pthread_mutex_destroy(&e->mutex);
  delete e;
  return 1;
}

int Platform_SetEvent(PLATFORM_EVENT* e) {
  if (!e) return 0;
  pthread_mutex_lock(&e->mutex);
  e->signalled = 1;
  e->sets++;
  if (e->manual_reset) pthread_cond_broadcast(&e->cond);
  else pthread_cond_signal(&e->cond);
  pthread_mutex_unlock(&e->mutex);
  return 1;
}

int Platform_ResetEvent(PLATFORM_EVENT* e) {
  if (!e) return 0;
  pthread_mutex_lock(&e->mutex);
  e->signalled = 0;
  pthread_mutex_unlock(&e->mutex);
  return 1;
}

int Platform_PulseEvent(PLATFORM_EVENT* e) {
  if (!e) return 0;
  pthread_mutex_lock(&e->mutex);
  uint32_t waiting = e->waiters - e->pulse_tokens;
  if (waiting > 0) {
    e->pulse_tokens += e->manual_reset ? waiting : 1;
    e->generation++;
    pthread_cond_broadcast(&e->cond);
  }
  e->signalled = 0;
  pthread_mutex_unlock(&e->mutex);
  return 1;
}

int Platform_WaitEventMicroseconds(PLATFORM_EVENT* e, uint64_t microseconds) {
  if (!e) return 0;
  struct timespec deadline;
  const bool forever = microseconds == UINT64_MAX;
  if (!forever) platform_sync_local::DeadlineAfter(microseconds, &deadline);
  pthread_mutex_lock(&e->mutex);
  const uint64_t my_generation = e->generation;
  const uint64_t my_sets = e->sets;
  int result = 0;
  e->waiters++;
  for (;;) {
    if (e->signalled || (e->manual_reset && e->sets != my_sets)) {
      if (!e->manual_reset) e->signalled = 0;
      result = 1;
      break;
    }
    if (e->generation != my_generation && e->pulse_tokens > 0) {
      e->pulse_tokens--;
      result = 1;
      break;
    }
    if (!forever && microseconds == 0) break;
    int rc = forever ? pthread_cond_wait(&e->cond, &e->mutex)
                     : pthread_cond_timedwait(&e->cond, &e->mutex, &deadline);
    if (rc == ETIMEDOUT) {
      // A last look: a release that raced the time-out still counts.
      if (e->signalled || (e->manual_reset && e->sets != my_sets)) {
        if (!e->manual_reset) e->signalled = 0;
        result = 1;
      } else if (e->generation != my_generation && e->pulse_tokens > 0) {
        e->pulse_tokens--;
        result = 1;
      }
      break;
    }
  }
  e->waiters--;
  if (e->pulse_tokens > e->waiters) e->pulse_tokens = e->waiters;
  pthread_mutex_unlock(&e->mutex);
  return result;
}

int Platform_WaitEvent(PLATFORM_EVENT* e, uint32_t milliseconds) {
  return Platform_WaitEventMicroseconds(
      e, milliseconds == PLATFORM_INFINITE ? UINT64_MAX : static_cast<uint64_t>(milliseconds) * 1000u);
}

void Platform_InitializeCriticalSection(PLATFORM_CRITICAL_SECTION* cs) {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&cs->mutex, &attr);
  pthread_mutexattr_destroy(&attr);
}

void Platform_DeleteCriticalSection(PLATFORM_CRITICAL_SECTION* cs) { pthread_mutex_destroy(&cs->mutex); }
int Platform_TryEnterCriticalSection(PLATFORM_CRITICAL_SECTION* cs) {
  return pthread_mutex_trylock(&cs->mutex) == 0 ? 1 : 0;
}
