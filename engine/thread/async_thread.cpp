/*
 * Runs submitted requests on a worker thread and brings them back to the thread that runs the
 * update pass. Submit queues a request in pending and signals the worker; WorkerLoop executes it
 * and moves it to completed, from which Update calls Complete. WaitForRequest and Cancel follow a
 * ticket through pending, current and completed. Start must succeed before requests are accepted,
 * and Stop joins the worker before it drops what is queued.
 */
#include "engine/thread/async_thread.h"

#include <climits>
#include <cstdlib>
#include <mutex>

namespace async_local {

using REQUEST = KZASYNCTHREAD::REQUEST;

bool IsEmpty(const REQUEST* head) { return head->next == head; }

void Append(REQUEST* head, REQUEST* r) {
  r->next = head;
  r->prev = head->prev;
  head->prev->next = r;
  head->prev = r;
}

void Unlink(REQUEST* r) {
  r->prev->next = r->next;
  r->next->prev = r->prev;
  r->next = r;
  r->prev = r;
}

REQUEST* Find(REQUEST* head, int64_t ticket) {
  for (REQUEST* r = head->next; r != head; r = r->next) {
    if (r->ticket == ticket) return r;
  }
  return nullptr;
}

// Unlinks every queued request, marking it idle without its completion.
void DropAll(REQUEST* head) {
  while (!IsEmpty(head)) {
    REQUEST* r = head->next;
    Unlink(r);
    // Set after the unlink, because from here on the owner may submit the request again.
    r->done.store(1, std::memory_order_release);
  }
}

}  // namespace async_local

uint32_t KZASYNCTHREAD::THREAD::Run(uint32_t start_value, uintptr_t user_data) {
  (void)start_value;
  return reinterpret_cast<KZASYNCTHREAD*>(user_data)->WorkerLoop();
}

KZASYNCTHREAD::~KZASYNCTHREAD() { Stop(); }

int KZASYNCTHREAD::Start(const char* name, int thread_priority, uint32_t stack_size, uint32_t extra_word) {
  if (started) return 1;
  priority = thread_priority;
  pending_lock.Init();
  completed_lock.Init();
  work_event.Create(1);
  done_event.Create(0);
  boot = Util_GetBootModuleData();  // on this thread, before the worker reads it
  stop_flag.store(0);
  worker_gone.store(0);
  current = nullptr;
  // Everything the worker touches is set up by now, since it may enter WorkerLoop before
  // worker.Start returns.
  KZLIBRARY::RegisterUpdateFunction(this, 0);
  if (!worker.Start(name, 0, reinterpret_cast<uintptr_t>(this), priority, stack_size, extra_word, 1)) {
    // No worker: undo, rather than accept requests that would never run.
    Unlink();
    work_event.Close();
    done_event.Close();
    pending_lock.Destroy();
    completed_lock.Destroy();
    return 0;
  }
  started = 1;
  return 1;
}

uint32_t KZASYNCTHREAD::WorkerLoop() {
  auto should_leave = [this] { return stop_flag.load() != 0 || boot->quit_flag.load() == 1; };
  pending_lock.Enter();
  for (;;) {
    bool leave = false;
    // A wake does not prove there is work: requests are taken without waiting while the queue is
    // non-empty, so a signal can outlive the request it was for.
    while (async_local::IsEmpty(&pending)) {
      pending_lock.Leave();
      work_event.Wait(THREAD_EVENT_INFINITE);
      pending_lock.Enter();
      if (should_leave()) {
        leave = true;
        break;
      }
    }
    if (leave || should_leave()) break;
    done_event.Reset();
    REQUEST* r = pending.next;
    async_local::Unlink(r);
    current = r;
    pending_lock.Leave();

    r->Execute();
    {
      // Appended to completed before current is cleared, so the ticket stays visible in at least
      // one place. In the other order WaitForRequest could find it in neither and return before
      // Complete had run.
      UTIL_SCOPED_LOCK hold(completed_lock);
      async_local::Append(&completed, r);
    }
    {
      UTIL_SCOPED_LOCK hold(pending_lock);
      current = nullptr;
    }
    done_event.Signal();
    pending_lock.Enter();
  }
  pending_lock.Leave();
  // Waiters blocked on a request that will never run now see the worker
  // gone; the done event stays set from here on.
  worker_gone.store(1);
  done_event.Signal();
  return 0;
}

int64_t KZASYNCTHREAD::Submit(REQUEST* request) {
  if (!request || !started || worker_gone.load()) return INVALID_TICKET;
  UTIL_SCOPED_LOCK hold(pending_lock);
  int32_t idle = 1;
  // Two threads submitting the same object: only one takes it.
  if (!request->done.compare_exchange_strong(idle, 0, std::memory_order_acq_rel)) return INVALID_TICKET;
  int64_t ticket = ticket_counter;
  // INVALID_TICKET is the largest int64_t, so the counter jumps from one below it to LLONG_MIN;
  // this skips the reserved value and avoids signed overflow.
  ticket_counter = ticket_counter == INVALID_TICKET - 1 ? LLONG_MIN : ticket_counter + 1;
  request->ticket = ticket;
  async_local::Append(&pending, request);
  work_event.Signal();
  return ticket;
}

bool KZASYNCTHREAD::PendingHolds(int64_t ticket) {
  UTIL_SCOPED_LOCK hold(pending_lock);
  bool holds = (current && current->ticket == ticket) || async_local::Find(&pending, ticket);
  // Queued behind a worker that has left: it will never run.
  return holds && !(worker_gone.load() && !current);
}

bool KZASYNCTHREAD::CompletedHolds(int64_t ticket) {
  UTIL_SCOPED_LOCK hold(completed_lock);
  return async_local::Find(&completed, ticket) != nullptr;
}

int KZASYNCTHREAD::WaitForRequest(int64_t ticket) {
  if (!started) return 0;
  int waited = 0;
  while (PendingHolds(ticket)) {
    waited = 1;
    // The event is shared by all requests: a waiter for ticket 5 may wake when 4 finishes, finds 5
    // still pending and waits again.
    done_event.Wait(THREAD_EVENT_INFINITE);
  }
  while (CompletedHolds(ticket)) {
    waited = 1;
    // Called from inside this thread's own completion, the pass would skip
    // this hook and the completion would never come.
    if (running) break;
    // Complete runs on this thread, so blocking here would never end; the pass is run in place
    // instead.
    KZLIBRARY::RunUpdateFunctions();
  }
  return waited;
}

void KZASYNCTHREAD::Update() {
  if (!started) return;
  for (;;) {
    REQUEST* r;
    {
      UTIL_SCOPED_LOCK hold(completed_lock);
      if (async_local::IsEmpty(&completed)) return;
      r = completed.next;
      async_local::Unlink(r);
    }
    // Done is set first, with the lock released: Complete may submit the same request again, and r
    // is not touched after it returns.
    r->done.store(1, std::memory_order_release);
    r->Complete();
  }
}

int KZASYNCTHREAD::Cancel(int wait, int64_t ticket) {
  if (!started) return 0;
  pending_lock.Enter();
  while (current && current->ticket == ticket) {
    pending_lock.Leave();
    if (!wait) return 0;
    done_event.Wait(THREAD_EVENT_INFINITE);
    pending_lock.Enter();
  }
  if (REQUEST* r = async_local::Find(&pending, ticket)) {
    async_local::Unlink(r);
    r->done.store(1, std::memory_order_release);
    pending_lock.Leave();
    return 1;
  }
  pending_lock.Leave();
  UTIL_SCOPED_LOCK hold(completed_lock);
  // A ticket awaited above has finished Execute and is found here, so cancelling it suppresses
  // only Complete.
  if (REQUEST* r = async_local::Find(&completed, ticket)) {
    async_local::Unlink(r);
    r->done.store(1, std::memory_order_release);
    return 1;
  }
  return 0;
}

int KZASYNCTHREAD::CancelRequest(REQUEST* request, int wait) {
  if (!request) return 0;
  // A request never submitted still has INVALID_TICKET, which Submit never hands out, so nothing
  // matches and the result is 0.
  return Cancel(wait, request->ticket);
}

int KZASYNCTHREAD::Stop() {
  if (!started) return 0;
  // The flag is set before the signal so the woken worker sees it. Join then lets an executing
  // request finish, and only afterwards are the events closed and the queues dropped.
  stop_flag.store(1);
  work_event.Signal();
  worker.Join();
  worker.Close();
  Unlink();
  work_event.Close();
  done_event.Close();
  {
    UTIL_SCOPED_LOCK hold(pending_lock);
    async_local::DropAll(&pending);
    current = nullptr;
  }
  {
    UTIL_SCOPED_LOCK hold(completed_lock);
    async_local::DropAll(&completed);
  }
  pending_lock.Destroy();
  completed_lock.Destroy();
  started = 0;
  return 1;
}

namespace async_local {
KZASYNCTHREAD& GlobalInstance() {
  static KZASYNCTHREAD instance;
  return instance;
}
void StopGlobalAtExit() { GlobalInstance().Stop(); }
}  // namespace async_local

KZASYNCTHREAD* Util_GetGlobalAsyncThread() {
  KZASYNCTHREAD& instance = async_local::GlobalInstance();
  static std::mutex starting;
  // Two first callers must not both find started at 0 inside Start, so they take turns here. A
  // failed start is tried again on the next call, and the instance is returned either way.
  std::lock_guard<std::mutex> hold(starting);
  instance.Start("KZGlobalAsyncThread", 1, 0x20000, 2);
  return &instance;
}

void Util_StopGlobalAsyncThreadAtExit() {
  static const int registered = std::atexit(&async_local::StopGlobalAtExit);
  (void)registered;
}
