// Threads, events and locks: the thin types every worker, wake-up signal and
// critical region of the engine is built from.
//
// Times are microseconds. A KZTHREAD applies its priority and name from
// inside the new thread; a thread is never killed, its body returns when its
// owner asks. THREAD_EVENT waits convert microseconds to whole milliseconds
// (999 us is a poll). UTIL_LOCK is recursive and records its owner.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/sync.h"
#include "platform/thread.h"

struct KZTHREAD_PLATFORM {
  static void Sleep(uint64_t microseconds);
  static void Yield();
  static uint32_t GetCurrentThreadId();
  static void SetCurrentPriority(int priority);
};

class KZTHREAD {
 public:
  KZTHREAD() = default;
  KZTHREAD(const KZTHREAD&) = delete;
  KZTHREAD& operator=(const KZTHREAD&) = delete;
  virtual ~KZTHREAD();

  // The body; its result is the thread's exit code.
  virtual uint32_t Run(uint32_t start_value, uintptr_t user_data) = 0;

  int Start(const char* name, uint32_t start_value, uintptr_t user_data, int priority,
            uint32_t stack_size, uint32_t extra_word, int priority_boost);
  int Join(uint32_t* exit_code = nullptr);
  int Close();

  // Read by the owner while the thread itself clears them: atomic.
  int IsRunning() const { return running.load(std::memory_order_acquire); }
  int IsFinished() const { return finished.load(std::memory_order_acquire); }
  const char* GetName() const { return name; }
  uint32_t GetThreadId() const { return thread_id; }

  // Fields in the engine's order; the handle and id are the platform's part.
  PLATFORM_THREAD* handle = nullptr;
  uint32_t thread_id = 0;
  const char* name = nullptr;
  std::atomic<int32_t> finished{1};
  std::atomic<int32_t> running{0};
  KZTHREAD* self = nullptr;
  uint32_t start_value = 0;
  uintptr_t user_data = 0;
  uint32_t extra_word = 0;
  int32_t priority = 0;
  int32_t joined = 1;

 private:
  static uint32_t Entry(void* parameter);
};

struct THREAD_EVENT {
  PLATFORM_EVENT* handle = nullptr;  // null where the engine keeps -1
  int32_t auto_reset = 0;

  int Create(int auto_reset_flag);
  int Close();
  // timeout in microseconds; 0xFFFFFFFF waits for ever.
  int Wait(uint32_t timeout_microseconds);
  int IsSignalled();
  void Signal(int pulse = 0);
  void Reset();
};

constexpr uint32_t THREAD_EVENT_INFINITE = 0xFFFFFFFFu;

struct UTIL_LOCK {
  PLATFORM_CRITICAL_SECTION section;
  int32_t initialised = 0;
  volatile uint32_t owner = 0xFFFFFFFFu;  // thread inside, -1 when free

  int Init();
  int Destroy();
  // Inline: the heaps take a lock around every allocation.
  int Enter() {
    Platform_EnterCriticalSection(&section);
    owner = KZTHREAD_PLATFORM::GetCurrentThreadId();
    return 1;
  }
  int Leave() {
    owner = 0xFFFFFFFFu;
    Platform_LeaveCriticalSection(&section);
    return 1;
  }
};

// Holds a lock for one scope, so every path releases it.
class UTIL_SCOPED_LOCK {
 public:
  explicit UTIL_SCOPED_LOCK(UTIL_LOCK& lock) : lock_(lock) { lock_.Enter(); }
  ~UTIL_SCOPED_LOCK() { lock_.Leave(); }
  UTIL_SCOPED_LOCK(const UTIL_SCOPED_LOCK&) = delete;
  UTIL_SCOPED_LOCK& operator=(const UTIL_SCOPED_LOCK&) = delete;

 private:
  UTIL_LOCK& lock_;
};
