#include "platform/thread.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

struct PLATFORM_THREAD {
  pthread_t thread;
  PLATFORM_THREAD_ENTRY entry;
  void* parameter;
  uint32_t exit_code;
  int joined;
  volatile uint32_t id;
  pthread_mutex_t start_lock;
  pthread_cond_t started;
  int has_id;
};

namespace platform_thread_local {

void* ThreadMain(void* arg) {
  PLATFORM_THREAD* t = static_cast<PLATFORM_THREAD*>(arg);
  pthread_mutex_lock(&t->start_lock);
  t->id = Platform_GetCurrentThreadId();
  t->has_id = 1;
  pthread_cond_broadcast(&t->started);
  pthread_mutex_unlock(&t->start_lock);
  t->exit_code = t->entry(t->parameter);
  return nullptr;
}

// Win32 priorities map onto nice values; higher priority is a lower nice.
int NiceForPriority(int priority) {
  if (priority > 2) priority = 2;
  if (priority < -2) priority = -2;
  return -5 * priority;
}

}  // namespace platform_thread_local

uint64_t Platform_MinimumStackSize() {
  long m = sysconf(_SC_THREAD_STACK_MIN);
  if (m < PTHREAD_STACK_MIN) m = PTHREAD_STACK_MIN;
  // Leave room for sanitizer and libc frames on top of the bare minimum.
  return static_cast<uint64_t>(m) < 65536 ? 65536 : static_cast<uint64_t>(m);
}

PLATFORM_THREAD* Platform_CreateThread(PLATFORM_THREAD_ENTRY entry, void* parameter,
                                       uint64_t stack_size, uint32_t* out_id) {
  if (!entry) return nullptr;
  PLATFORM_THREAD* t = new PLATFORM_THREAD();
  t->entry = entry;
  t->parameter = parameter;
  pthread_mutex_init(&t->start_lock, nullptr);
  pthread_cond_init(&t->started, nullptr);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  uint64_t minimum = Platform_MinimumStackSize();
#if defined(KZ_ASAN) || defined(KZ_TSAN)
  // Sanitizers need far more stack per frame than the game's own threads ask.
  minimum = minimum < (1u << 20) ? (1u << 20) : minimum;
#endif
  if (stack_size < minimum) stack_size = minimum;
  long page = sysconf(_SC_PAGESIZE);
  stack_size = (stack_size + page - 1) / page * page;
  pthread_attr_setstacksize(&attr, stack_size);
  int rc = pthread_create(&t->thread, &attr, platform_thread_local::ThreadMain, t);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    pthread_cond_destroy(&t->started);
    pthread_mutex_destroy(&t->start_lock);
    delete t;
    return nullptr;
  }
  // The id is the kernel's thread id, known only once the thread runs.
  pthread_mutex_lock(&t->start_lock);
  while (!t->has_id) pthread_cond_wait(&t->started, &t->start_lock);
  pthread_mutex_unlock(&t->start_lock);
  if (out_id) *out_id = t->id;
  return t;
}

int Platform_JoinThread(PLATFORM_THREAD* t, uint32_t* exit_code) {
  if (!t) return 0;
  if (!t->joined) {
    if (pthread_join(t->thread, nullptr) != 0) return 0;
    t->joined = 1;
  }
  if (exit_code) *exit_code = t->exit_code;
  return 1;
}

void Platform_CloseThread(PLATFORM_THREAD* t) {
  if (!t) return;
  Platform_JoinThread(t, nullptr);
  pthread_cond_destroy(&t->started);
  pthread_mutex_destroy(&t->start_lock);
  delete t;
}

void Platform_SetThreadPriorityBoost(PLATFORM_THREAD*, int) {}

void Platform_SetCurrentThreadName(const char* name) {
  if (!name) return;
  char cut[16];
  std::strncpy(cut, name, 15);
  cut[15] = 0;
  pthread_setname_np(pthread_self(), cut);
}

void Platform_SetCurrentThreadPriority(int priority) {
  // Per-thread nice; an unprivileged raise fails and is ignored on purpose.
  setpriority(PRIO_PROCESS, static_cast<id_t>(Platform_GetCurrentThreadId()),
              platform_thread_local::NiceForPriority(priority));
}

int Platform_GetCurrentThreadPriority() {
  errno = 0;
  int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(Platform_GetCurrentThreadId()));
  if (nice <= -10) return 2;
  if (nice < 0) return 1;
  if (nice == 0) return 0;
  if (nice < 10) return -1;
  return -2;
}

namespace platform_thread_local {

// Locks record their owner on every entry: the id is cached per thread so
// that costs no system call. A forked child's one thread has a new id.
thread_local uint32_t cached_id = 0;
void ForgetIdAfterFork() { cached_id = 0; }
const int fork_handler_installed = pthread_atfork(nullptr, nullptr, &ForgetIdAfterFork);

}  // namespace platform_thread_local

uint32_t Platform_GetCurrentThreadId() {
  uint32_t id = platform_thread_local::cached_id;
  if (!id) {
    id = static_cast<uint32_t>(syscall(SYS_gettid));
    platform_thread_local::cached_id = id;
  }
  return id;
}

void Platform_Sleep(uint32_t milliseconds) {
  if (milliseconds == 0) {
    sched_yield();
    return;
  }
  Platform_SleepMicroseconds(static_cast<uint64_t>(milliseconds) * 1000u);
}

void Platform_SleepMicroseconds(uint64_t microseconds) {
  if (microseconds == 0) {
    sched_yield();
    return;
  }
  struct timespec ts;
  ts.tv_sec = static_cast<time_t>(microseconds / 1000000u);
  ts.tv_nsec = static_cast<long>((microseconds % 1000000u) * 1000u);
  while (nanosleep(&ts, &ts) != 0) {
  }
}

void Platform_Yield() { sched_yield(); }

int Platform_SetThreadProcessor(uint32_t thread_id, int32_t processor) {
  (void)thread_id;
  if (processor < 0 || processor >= CPU_SETSIZE) return 0;
  // The processors the process may use, as the first caller found them.
  static cpu_set_t allowed;
  static int read = [] {
    CPU_ZERO(&allowed);
    return sched_getaffinity(0, sizeof(allowed), &allowed) == 0 ? 1 : 0;
  }();
  // An ideal processor is a preference the scheduler may overrule. Linux
  // keeps no such preference short of an affinity, and an affinity of one
  // processor is a hard pin: every copy of the game (and every test process)
  // would put its main thread on the same highest processor and wait there
  // while others stand idle. So the preference is checked and left to the
  // scheduler.
  return read && CPU_ISSET(processor, &allowed) ? 1 : 0;
}

int Platform_PinCurrentThread(int32_t processor) {
  if (processor < 0 || processor >= CPU_SETSIZE) return 0;
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0 || !CPU_ISSET(processor, &allowed)) return 0;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(processor, &one);
  return pthread_setaffinity_np(pthread_self(), sizeof(one), &one) == 0 ? 1 : 0;
}
