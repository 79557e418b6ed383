// Events and critical sections in place of the Win32 synchronisation calls.
//
// Events keep Win32 semantics: a manual-reset event stays signalled and
// releases every waiter until reset; an auto-reset event releases one waiter
// and resets itself (staying signalled while nobody waits). A pulse releases
// the threads waiting at that moment (all, or one for auto-reset) and leaves
// the event unsignalled, so a pulse with no waiter does nothing.
#pragma once
#include <cstdint>
#include <pthread.h>

constexpr uint32_t PLATFORM_INFINITE = 0xFFFFFFFFu;

struct PLATFORM_EVENT;  // opaque handle

PLATFORM_EVENT* Platform_CreateEvent(int manual_reset, int initially_signalled);
int Platform_CloseEvent(PLATFORM_EVENT* event);
int Platform_SetEvent(PLATFORM_EVENT* event);
int Platform_ResetEvent(PLATFORM_EVENT* event);
int Platform_PulseEvent(PLATFORM_EVENT* event);
// 1 when signalled, 0 on time-out; PLATFORM_INFINITE waits for ever.
int Platform_WaitEvent(PLATFORM_EVENT* event, uint32_t milliseconds);
// Same with a microsecond timeout (UINT64_MAX for ever).
int Platform_WaitEventMicroseconds(PLATFORM_EVENT* event, uint64_t microseconds);

// A recursive critical section; the owner may enter again.
struct PLATFORM_CRITICAL_SECTION {
  pthread_mutex_t mutex;
};

void Platform_InitializeCriticalSection(PLATFORM_CRITICAL_SECTION* cs);
void Platform_DeleteCriticalSection(PLATFORM_CRITICAL_SECTION* cs);
inline void Platform_EnterCriticalSection(PLATFORM_CRITICAL_SECTION* cs) { pthread_mutex_lock(&cs->mutex); }
int Platform_TryEnterCriticalSection(PLATFORM_CRITICAL_SECTION* cs);
inline void Platform_LeaveCriticalSection(PLATFORM_CRITICAL_SECTION* cs) { pthread_mutex_unlock(&cs->mutex); }
