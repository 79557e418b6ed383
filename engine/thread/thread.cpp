/*
 * Wraps the platform's threads, events and critical sections in objects that each hold one
 * platform resource. Start fills in the fields and creates a thread on Entry, which applies the
 * priority and name and then calls the virtual Run. Join waits but keeps the handle; Close waits
 * if no Join has succeeded, then gives the handle up. For threads and events a null handle means
 * nothing is open, and the live counters move with creation and closing.
 */
#include "engine/thread/thread.h"

#include "engine/core/system.h"

void KZTHREAD_PLATFORM::Sleep(uint64_t microseconds) {
  // Whole milliseconds, as the engine's sleeps always were; under 1 ms yields.
  Platform_Sleep(static_cast<uint32_t>(microseconds / 1000u));
}

void KZTHREAD_PLATFORM::Yield() { Platform_Yield(); }
uint32_t KZTHREAD_PLATFORM::GetCurrentThreadId() { return Platform_GetCurrentThreadId(); }
void KZTHREAD_PLATFORM::SetCurrentPriority(int priority) { Platform_SetCurrentThreadPriority(priority); }

KZTHREAD::~KZTHREAD() { Close(); }

uint32_t KZTHREAD::Entry(void* parameter) {
  KZTHREAD* t = static_cast<KZTHREAD*>(parameter);
  KZTHREAD_PLATFORM::SetCurrentPriority(t->priority);
  Platform_SetCurrentThreadName(t->name);
  t->running.store(1, std::memory_order_release);
  uint32_t code = t->Run(t->start_value, t->user_data);
  // Only running is cleared here; finished stays 0 until the owner's Join or Close has waited for
  // the thread.
  t->running.store(0, std::memory_order_release);
  return code;
}

int KZTHREAD::Start(const char* thread_name, uint32_t start, uintptr_t data, int prio,
                    uint32_t stack_size, uint32_t extra, int priority_boost) {
  Close();
  user_data = data;
  priority = prio;
  name = thread_name;
  start_value = start;
  extra_word = extra;
  self = this;
  finished = 0;
  joined = 0;
  // Set before the thread exists: a short Run could return and store 0 before Start goes on, and a
  // later store here would mark it running again.
  running = 1;
  handle = Platform_CreateThread(&KZTHREAD::Entry, this, stack_size, &thread_id);
  if (!handle) {
    finished = 1;
    joined = 1;
    running = 0;
    return 0;
  }
  Platform_SetThreadPriorityBoost(handle, priority_boost);
  Util_GetSystemCounters().live_threads.fetch_add(1, std::memory_order_relaxed);
  return 1;
}

int KZTHREAD::Join(uint32_t* exit_code) {
  if (!handle) return 0;
  uint32_t code = 0;
  if (!Platform_JoinThread(handle, &code)) return 0;
  if (exit_code) *exit_code = code;
  finished = 1;
  joined = 1;
  return 1;
}

int KZTHREAD::Close() {
  if (!handle) return 1;
  if (!joined) Platform_JoinThread(handle, nullptr);
  Platform_CloseThread(handle);
  handle = nullptr;
  Util_GetSystemCounters().live_threads.fetch_sub(1, std::memory_order_relaxed);
  finished = 1;
  joined = 1;
  running = 0;
  return 1;
}

int THREAD_EVENT::Create(int auto_reset_flag) {
  auto_reset = auto_reset_flag == 1 ? 1 : 0;
  handle = Platform_CreateEvent(auto_reset ? 0 : 1, 0);
  if (!handle) return 0;
  Util_GetSystemCounters().live_events.fetch_add(1, std::memory_order_relaxed);
  return 1;
}

int THREAD_EVENT::Close() {
  if (!handle) return 0;
  int rc = Platform_CloseEvent(handle);
  handle = nullptr;
  Util_GetSystemCounters().live_events.fetch_sub(1, std::memory_order_relaxed);
  return rc;
}

int THREAD_EVENT::Wait(uint32_t timeout_microseconds) {
  if (!handle) return 0;
  // The endless value is picked out before the division, which would turn it into 4294967 ms,
  // about 71.6 minutes.
  uint32_t ms = timeout_microseconds == THREAD_EVENT_INFINITE ? PLATFORM_INFINITE : timeout_microseconds / 1000u;
  return Platform_WaitEvent(handle, ms);
}

int THREAD_EVENT::IsSignalled() { return handle ? Platform_WaitEvent(handle, 0) : 0; }

void THREAD_EVENT::Signal(int pulse) {
  if (!handle) return;
  if (pulse) Platform_PulseEvent(handle);
  else Platform_SetEvent(handle);
}

void THREAD_EVENT::Reset() {
  if (handle) Platform_ResetEvent(handle);
}

int UTIL_LOCK::Init() {
  Platform_InitializeCriticalSection(&section);
  owner = 0xFFFFFFFFu;
  initialised = 1;
  return 1;
}

int UTIL_LOCK::Destroy() {
  // The flag drops to 0 below, so a second call returns 0 and leaves the section alone.
  if (!initialised) return 0;
  Platform_DeleteCriticalSection(&section);
  initialised = 0;
  return 1;
}

