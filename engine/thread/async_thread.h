// Request threads: a worker thread that is also a per-frame hook.
//
// A request's Execute runs on the worker, one request at a time in
// submission order; its Complete runs later on the thread that runs the
// update pass (the main thread), so it may touch game state without locks.
// Any thread may submit; waits and cancels are for the main thread. The
// pending queue (with the executing request and the ticket counter) and the
// completed queue have their own locks, never held together and never held
// while a request's operations run. The caller owns every request object.
//
// Request life: idle (done 1) -> pending -> executing -> completed -> idle
// again just before Complete runs. Cancel and Stop take requests back to
// idle without their completion.
//
// A worker leaves when the thread is stopped or the process's quit flag is
// set; requests still queued then never run, and a wait for one of them
// returns instead of blocking for ever.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/core/boot.h"
#include "engine/core/hooks.h"
#include "engine/thread/thread.h"

class KZASYNCTHREAD : public KZLIBRARY::UPDATE_FUNCTION {
 public:
  static constexpr int64_t INVALID_TICKET = 0x7FFFFFFFFFFFFFFFll;

  class REQUEST {
   public:
    REQUEST() = default;
    REQUEST(const REQUEST&) = delete;
    REQUEST& operator=(const REQUEST&) = delete;
    virtual void Execute() = 0;   // worker thread
    virtual void Complete() = 0;  // update pass (main thread)
    virtual ~REQUEST() = default;

    int IsDone() const { return done.load(std::memory_order_acquire); }

    int64_t ticket = INVALID_TICKET;
    std::atomic<int32_t> done{1};  // 1 while in no queue of a thread
    REQUEST* next = this;
    REQUEST* prev = this;
  };

  class REQUEST_SENTINEL final : public REQUEST {
   public:
    void Execute() override {}
    void Complete() override {}
  };

  class THREAD final : public KZTHREAD {
   public:
    uint32_t Run(uint32_t start_value, uintptr_t user_data) override;
  };

  KZASYNCTHREAD() = default;
  // Stops the worker first, so a thread object destroyed at exit never
  // leaves its worker waiting on an event that is gone.
  ~KZASYNCTHREAD() override;

  int Start(const char* name, int priority, uint32_t stack_size, uint32_t extra_word);
  // The ticket, or INVALID_TICKET when the request is still queued or the
  // thread is not running.
  int64_t Submit(REQUEST* request);
  // Main thread, never from inside this thread's own Update. 1 when it had
  // to wait, 0 when the request was already finished.
  int WaitForRequest(int64_t ticket);
  void Update() override;
  // 1 when the request was taken out of a queue (its completion will not
  // run); a running request is waited for when wait is set, else left.
  int Cancel(int wait, int64_t ticket);
  int CancelRequest(REQUEST* request, int wait);
  // 1, or 0 when not started. Queued requests are dropped uncompleted.
  int Stop();

  int IsStarted() const { return started; }

  REQUEST_SENTINEL pending;
  REQUEST_SENTINEL completed;
  THREAD_EVENT work_event;  // auto-reset
  THREAD_EVENT done_event;  // manual-reset: reset before, set after each execution
  THREAD worker;
  UTIL_LOCK pending_lock;
  UTIL_LOCK completed_lock;
  REQUEST* current = nullptr;
  int64_t ticket_counter = 0;
  std::atomic<int32_t> stop_flag{0};
  int32_t started = 0;
  int32_t priority = 0;
  // Set by the worker as it leaves, so waits and submits stop expecting it.
  std::atomic<int32_t> worker_gone{0};
  KZBOOT_GLOBAL_MODULE_DATA* boot = nullptr;

 private:
  uint32_t WorkerLoop();
  bool PendingHolds(int64_t ticket);
  bool CompletedHolds(int64_t ticket);
};

// "KZGlobalAsyncThread": started on first use.
KZASYNCTHREAD* Util_GetGlobalAsyncThread();
// Stops that thread at exit before the static objects built until this call
// are destroyed (its requests read through the file devices among them),
// rather than after them. The first call registers; later calls do nothing.
void Util_StopGlobalAsyncThreadAtExit();
