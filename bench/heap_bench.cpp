// Heap speed and memory against glibc malloc/free. Each benchmark alternates
// the engine's heap and its reference on the same workload; the median ratios
// (engine time over reference time, lower is better) follow the table.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "engine/memory/heaps.h"
#include "engine/memory/window.h"
#include "engine/thread/thread.h"

namespace heap_bench {

constexpr uint32_t kHash = "heap_bench.cpp"_kzhash;
constexpr int kLive = 8192;
constexpr int kBatch = 1024;
constexpr int kSteps = 1 << 16;

struct WORKLOAD {
  std::vector<uint32_t> sizes;  // 16..512
  std::vector<uint32_t> slots;  // which live block to replace
  WORKLOAD() {
    std::mt19937 rng(42);
    for (int i = 0; i < kSteps; ++i) {
      sizes.push_back(16 + rng() % 497);
      slots.push_back(rng() % kLive);
    }
  }
};
const WORKLOAD& Work() {
  static WORKLOAD w;
  return w;
}

// A general heap over its own window pages.
struct BENCH_HEAP {
  explicit BENCH_HEAP(uint32_t bytes = 64u << 20) : size(bytes), pages(Window_AllocPages(bytes, 1)) {
    heap.Init(0, nullptr, 0, nullptr);
    heap.AddRegion(pages, size, kHash, __LINE__);
    safe.Init(0, nullptr, 0, nullptr);
    safe_pages = Window_AllocPages(bytes, 1);
    safe.AddRegion(safe_pages, size, kHash, __LINE__);
  }
  uint32_t size;
  void* pages;
  void* safe_pages;
  // Each heap's state (the thread-safe one's lock with it) on cache lines of
  // its own, wherever the allocator puts the whole.
  alignas(64) KZHEAP2 heap;
  alignas(64) KZHEAP2_THREADSAFE safe;
};
BENCH_HEAP& Heaps() {
  static BENCH_HEAP* h = new BENCH_HEAP();
  return *h;
}

struct MALLOC_REF {
  void* Alloc(uint32_t n) { return malloc(n); }
  void Free(void* p) { free(p); }
};
struct HEAP_REF {
  KZHEAPINTERFACE* h;
  void* Alloc(uint32_t n) { return h->Alloc(n, 0, KZHEAP_PLACEMENT_DEFAULT, kHash, __LINE__); }
  void Free(void* p) { h->Free(p, kHash, __LINE__); }
};

// A pass of a few hundred microseconds: most passes then meet no moment the
// core is taken away (passes of 32768 steps met several and moved the ratio
// to malloc by 9% between processes).
constexpr int kPassSteps = 4096;

// Steady churn over 8192 live blocks: each step frees one and allocates anew.
template <typename A>
struct RANDOM_FREES {
  explicit RANDOM_FREES(A alloc) : a(alloc), live(kLive) {
    for (int i = 0; i < kLive; ++i) live[i] = a.Alloc(Work().sizes[i]);
  }
  ~RANDOM_FREES() {
    for (void* p : live) a.Free(p);
  }
  void Pass() {
    const WORKLOAD& w = Work();
    for (int i = 0; i < kPassSteps; ++i) {
      uint32_t s = w.slots[k];
      a.Free(live[s]);
      live[s] = a.Alloc(w.sizes[k]);
      benchmark::DoNotOptimize(live[s]);
      k = (k + 1) & (kSteps - 1);
    }
  }
  A a;
  std::vector<void*> live;
  size_t k = 0;
};

// Batches of blocks allocated, then freed newest or oldest first.
template <typename A>
struct BATCHES {
  BATCHES(A alloc, bool newest) : a(alloc), newest_first(newest), batch(kBatch) {}
  void Pass() {
    const WORKLOAD& w = Work();
    for (int round = 0; round < 4; ++round) {
      for (int i = 0; i < kBatch; ++i) batch[i] = a.Alloc(w.sizes[(k + i) & (kSteps - 1)]);
      if (newest_first)
        for (int i = kBatch; i-- > 0;) a.Free(batch[i]);
      else
        for (int i = 0; i < kBatch; ++i) a.Free(batch[i]);
      k = (k + kBatch) & (kSteps - 1);
    }
  }
  A a;
  bool newest_first;
  std::vector<void*> batch;
  size_t k = 0;
};

// The bare heap and the thread-safe one without contention, both against malloc.
void BM_RandomFrees(benchmark::State& state) {
  RANDOM_FREES<MALLOC_REF> m{MALLOC_REF{}};
  RANDOM_FREES<HEAP_REF> h{HEAP_REF{&Heaps().heap}}, safe{HEAP_REF{&Heaps().safe}};
  bench_ratio::Alternate(state, {{"malloc", [&] { m.Pass(); }},
                                 {"heap", [&] { h.Pass(); }},
                                 {"safe", [&] { safe.Pass(); }}});
}
BENCHMARK(BM_RandomFrees);

// range(0): 1 frees each batch newest first, 0 oldest first.
void BM_Batches(benchmark::State& state) {
  const bool newest = state.range(0) != 0;
  BATCHES<MALLOC_REF> m{MALLOC_REF{}, newest};
  BATCHES<HEAP_REF> h{HEAP_REF{&Heaps().heap}, newest};
  bench_ratio::Alternate(state, {{"malloc", [&] { m.Pass(); }}, {"heap", [&] { h.Pass(); }}});
}
BENCHMARK(BM_Batches)->Arg(1)->Arg(0);

// Four threads on one heap: the thread-safe heap against malloc behind one
// global lock of the same kind.
// The lock on a cache line of its own: beside other data that a thread
// writes, each hand-off would also move that line, by where it lands.
struct alignas(64) LINE_LOCK {
  UTIL_LOCK lock;
};
UTIL_LOCK& GlobalLock() {
  static LINE_LOCK* line = [] {
    LINE_LOCK* l = new LINE_LOCK();
    l->lock.Init();
    return l;
  }();
  return line->lock;
}
struct LOCKED_MALLOC {
  void* Alloc(uint32_t n) {
    UTIL_SCOPED_LOCK held(GlobalLock());
    return malloc(n);
  }
  void Free(void* p) {
    UTIL_SCOPED_LOCK held(GlobalLock());
    free(p);
  }
};

constexpr int kThreads = 4;

// The cores the process may use, in order. The calling thread keeps to the
// first, so that the single-thread benchmarks run on one core; the contended
// one puts each worker on a core of its own.
std::vector<int>& Cores() {
  static std::vector<int> cores;
  return cores;
}
void PinTo(int core) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(core, &set);
  pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}
void PinMainThread() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) Cores().push_back(c);
  if (!Cores().empty()) PinTo(Cores()[0]);
}
constexpr int kContendedSteps = 1024;

// Times this thread was switched out against its will (another process
// took its core); waiting on a lock is a switch of its own choosing.
long Preemptions() {
  rusage u;
  return getrusage(RUSAGE_THREAD, &u) == 0 ? u.ru_nivcsw : 0;
}

// Threads that run one job together on each call, the calling thread as
// thread 0 and kThreads - 1 workers, so that one pass of a side is all
// threads at once, timed from the calling thread, on kThreads cores. The
// workers spin between jobs: a pass starts with every thread on a core, as
// contention needs, rather than with threads still waking. Each thread
// counts the times it was preempted from the end of its last job to the end
// of this one (a worker preempted while it spun starts late): a pass with
// any is disturbed, measuring the other process rather than the lock.
class WORKERS {
 public:
  WORKERS() {
    for (int i = 1; i < kThreads; ++i)
      threads_.emplace_back([this, i] {
        PinTo(Cores()[i]);
        Loop(i);
      });
  }
  ~WORKERS() {
    job_ = nullptr;
    generation_.fetch_add(1, std::memory_order_release);
    for (std::thread& t : threads_) t.join();
  }
  void Run(const std::function<void(int)>& job) {
    job_ = &job;
    preempted_.store(0, std::memory_order_relaxed);
    done_.store(0, std::memory_order_relaxed);
    const long before = Preemptions();
    generation_.fetch_add(1, std::memory_order_release);
    job(0);
    while (done_.load(std::memory_order_acquire) != kThreads - 1) __builtin_ia32_pause();
    preempted_.fetch_add(Preemptions() - before, std::memory_order_relaxed);
  }
  // Whether any thread was preempted during the last Run.
  bool Disturbed() const { return preempted_.load(std::memory_order_relaxed) != 0; }

 private:
  void Loop(int thread) {
    long since = Preemptions();
    for (uint32_t seen = 0;;) {
      uint32_t g;
      while ((g = generation_.load(std::memory_order_acquire)) == seen) __builtin_ia32_pause();
      seen = g;
      if (!job_) return;
      (*job_)(thread);
      const long now = Preemptions();
      preempted_.fetch_add(now - since, std::memory_order_relaxed);
      since = now;
      done_.fetch_add(1, std::memory_order_release);
    }
  }
  // The line the workers spin on is written only to start a job.
  alignas(64) std::atomic<uint32_t> generation_{0};
  alignas(64) std::atomic<int> done_{0};
  std::atomic<long> preempted_{0};
  const std::function<void(int)>* job_ = nullptr;
  std::vector<std::thread> threads_;
};

// Each thread churns its own 1024 live blocks; blocks are made and freed on
// their own thread, as malloc's per-thread arenas expect.
template <typename A>
struct CONTENDED {
  static constexpr int kMine = 1024;
  CONTENDED(A alloc, WORKERS* w) : a(alloc), workers(w) {
    workers->Run([this](int t) {
      mine[t].k = static_cast<size_t>(t) * 4096;
      for (int i = 0; i < kMine; ++i) mine[t].live[i] = a.Alloc(Work().sizes[(mine[t].k + i) & (kSteps - 1)]);
    });
  }
  ~CONTENDED() {
    workers->Run([this](int t) {
      for (void* p : mine[t].live) a.Free(p);
    });
  }
  void Pass() { workers->Run(step); }
  A a;
  WORKERS* workers;
  // A thread's blocks and place in the workload on cache lines no other
  // thread writes: the place advances every step.
  struct alignas(64) MINE {
    void* live[kMine];
    size_t k;
  };
  MINE mine[kThreads];
  const std::function<void(int)> step = [this](int t) {
    const WORKLOAD& w = Work();
    MINE& m = mine[t];
    for (int i = 0; i < kContendedSteps; ++i) {
      uint32_t s = w.slots[m.k] & (kMine - 1);
      a.Free(m.live[s]);
      m.live[s] = a.Alloc(w.sizes[m.k]);
      m.k = (m.k + 1) & (kSteps - 1);
    }
  };
};

// Spinning threads that share a core measure the scheduler, not the lock:
// with fewer than kThreads cores allowed the benchmark is skipped.
void BM_Contended4(benchmark::State& state) {
  if (Cores().size() < static_cast<size_t>(kThreads)) {
    state.SkipWithError("needs 4 cores (taskset -c with four)");
    return;
  }
  WORKERS workers;
  CONTENDED<LOCKED_MALLOC> m{LOCKED_MALLOC{}, &workers};
  CONTENDED<HEAP_REF> safe{HEAP_REF{&Heaps().safe}, &workers};
  bench_ratio::Alternate(state, {{"locked_malloc", [&] { m.Pass(); }}, {"safe", [&] { safe.Pass(); }}},
                         bench_ratio::kMedianPass, [&workers] { return workers.Disturbed(); });
}
BENCHMARK(BM_Contended4);

// Pool of 32-byte elements against malloc/free of 32 bytes: batches of
// records taken and given back, as per-frame records are.
constexpr uint32_t kElement = 32;
template <typename A>
struct POOL_PATTERN {
  explicit POOL_PATTERN(A alloc) : a(alloc), batch(kBatch) {}
  void Pass() {
    for (int round = 0; round < 4; ++round) {
      for (int i = 0; i < kBatch; ++i) batch[i] = a.Alloc(kElement);
      benchmark::DoNotOptimize(batch.data());
      for (int i = kBatch; i-- > 0;) a.Free(batch[i]);
    }
  }
  A a;
  std::vector<void*> batch;
};
struct POOL_REF {
  KZPOOLHEAP* pool;
  void* Alloc(uint32_t n) { return pool->Alloc(n, 0, KZHEAP_PLACEMENT_DEFAULT, kHash, __LINE__); }
  void Free(void* p) { pool->Free(p, kHash, __LINE__); }
};
void BM_Element32(benchmark::State& state) {
  static KZPOOLHEAP* pool = new KZPOOLHEAP(kElement, 16, Main_GetMainHeap(), 256 * 1024, 0);
  POOL_PATTERN<MALLOC_REF> m{MALLOC_REF{}};
  POOL_PATTERN<POOL_REF> p{POOL_REF{pool}};
  bench_ratio::Alternate(state, {{"malloc", [&] { m.Pass(); }}, {"pool", [&] { p.Pass(); }}});
}
BENCHMARK(BM_Element32);

// glibc's malloc takes its locked paths (atomic fastbin updates, the arena
// lock) once the process has ever had a second thread, and its unlocked ones
// before. The contended benchmark starts threads, so the repetitions that ran
// before its first one measured a malloc up to twice as fast as those after,
// and the random order gave each process its own mix: the pool's ratio read
// 0.29 in one run and 0.7 in another. The game runs threads, so every
// benchmark meets malloc as a threaded program does.
void StartAsThreaded() { std::thread([] {}).join(); }

// glibc with its per-thread cache and fast bins takes most freed small blocks
// back unmerged and hands them out again as they were; KZHEAP2 merges every
// freed block with its free neighbours at once and splits what it hands out.
// The random frees are judged against glibc doing that same work, both
// caches off, which can only be asked for before a process starts (the
// per-thread cache is set up with it): the binary runs itself again for that
// row alone, with this variable set. The row against glibc as it comes is
// reported beside it.
constexpr char kMergingEnv[] = "KZ_HEAP_BENCH_MERGING_MALLOC";
constexpr char kNoCaches[] = "glibc.malloc.tcache_count=0:glibc.malloc.mxfast=0";

bool MergingMallocRun() {
  const char* s = std::getenv(kMergingEnv);
  return s && *s;
}

// Runs this binary again on BM_RandomFrees with glibc's caches off. Its
// output goes on to ours as it comes, but for its ratio lines, which are kept
// in `ratios` to be printed among ours. 1 when it ran and succeeded.
int RunWithMergingMalloc(int argc, char** argv, std::string* ratios) {
  std::vector<std::string> args(argv, argv + argc);
  args.push_back("--benchmark_filter=^BM_RandomFrees$");  // the last filter given wins
  std::vector<std::string> env;
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  env.push_back(std::string("GLIBC_TUNABLES=") + (tunables && *tunables ? std::string(tunables) + ":" : "") +
                kNoCaches);
  env.push_back(std::string(kMergingEnv) + "=1");
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "GLIBC_TUNABLES=", 15) != 0 && std::strncmp(*e, kMergingEnv, sizeof kMergingEnv - 1) != 0)
      env.push_back(*e);
  std::vector<char*> argp, envp;
  for (std::string& a : args) argp.push_back(a.data());
  for (std::string& e : env) envp.push_back(e.data());
  argp.push_back(nullptr);
  envp.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return 0;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    close(out[0]);
    close(out[1]);
    return 0;
  }
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execve("/proc/self/exe", argp.data(), envp.data());
    _exit(127);
  }
  close(out[1]);
  if (FILE* in = fdopen(out[0], "r")) {
    char line[1024];
    while (std::fgets(line, sizeof line, in)) {
      // A line may start with the colour reset that ends the table's last row.
      char* text = line;
      if (text[0] == '\033' && text[1] == '[')
        if (char* m = std::strchr(text, 'm')) text = m + 1;
      if (std::strncmp(text, "ratio ", 6) == 0) {
        *ratios += text;
        *text = 0;
      }
      std::fputs(line, stdout);
    }
    std::fclose(in);
  } else {
    close(out[0]);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return 0;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Bookkeeping per small block: bytes a block costs beyond its request.
void PrintOverhead() {
  const WORKLOAD& w = Work();
  BENCH_HEAP& h = Heaps();
  uint32_t free_before = h.heap.GetFreeBytes();
  std::vector<void*> blocks;
  uint64_t requested = 0, glibc = 0;
  for (int i = 0; i < kLive; ++i) {
    blocks.push_back(h.heap.Alloc(w.sizes[i], 0, KZHEAP_PLACEMENT_DEFAULT, kHash, __LINE__));
    requested += w.sizes[i];
    void* m = malloc(w.sizes[i]);
    glibc += malloc_usable_size(m) + 8 - w.sizes[i];  // 8: glibc's size word
    free(m);
  }
  uint64_t used = free_before - h.heap.GetFreeBytes();
  printf("overhead KZHEAP2 %.1f bytes per block (header 32 + slack), glibc malloc %.1f, mean request %.1f\n",
         static_cast<double>(used - requested) / kLive, static_cast<double>(glibc) / kLive,
         static_cast<double>(requested) / kLive);
  for (void* b : blocks) h.heap.Free(b, 0, 0);
}

}  // namespace heap_bench

int main(int argc, char** argv) {
  using bench_ratio::PrintRatio;
  using bench_ratio::RATIO_TIME;
  bench_ratio::RATIO_REPORTER rep;
  heap_bench::PinMainThread();
  heap_bench::StartAsThreaded();
  if (heap_bench::MergingMallocRun()) {
    bench_ratio::Run(argc, argv, &rep, bench_ratio::ORDER_FIXED);
    PrintRatio(rep, "KZHEAP2 random frees / malloc without its caches", "BM_RandomFrees", "heap", "malloc",
               RATIO_TIME, "<= 1.50x");
    benchmark::Shutdown();
    return 0;
  }
  // Each benchmark leaves malloc's bins and the engine heap as its workload
  // left them, and the next one meets that state: in random order the oldest-
  // first batches read 0.52 to 0.59 between processes, in a fixed one
  // within 3%.
  bench_ratio::Run(argc, argv, &rep, bench_ratio::ORDER_FIXED);
  std::string merging;
  if (rep.PassTime("BM_RandomFrees", "heap") >= 0 && !heap_bench::RunWithMergingMalloc(argc, argv, &merging)) {
    std::fprintf(stderr, "heap_bench: the run with glibc's caches off failed\n");
    return 1;
  }
  bench_ratio::PrintHeading("Time ratios to the reference (below 1 is faster):");
  std::fputs(merging.c_str(), stdout);
  PrintRatio(rep, "KZHEAP2 random frees, 8192 live / malloc", "BM_RandomFrees", "heap", "malloc", RATIO_TIME,
             nullptr);
  PrintRatio(rep, "KZHEAP2 batch freed newest first / malloc", "BM_Batches/1", "heap", "malloc", RATIO_TIME,
             "<= 1.20x");
  PrintRatio(rep, "KZHEAP2 batch freed oldest first / malloc", "BM_Batches/0", "heap", "malloc", RATIO_TIME,
             "<= 1.20x");
  PrintRatio(rep, "KZHEAP2_THREADSAFE uncontended / KZHEAP2", "BM_RandomFrees", "safe", "heap", RATIO_TIME,
             "<= 1.50x");
  PrintRatio(rep, "KZHEAP2_THREADSAFE uncontended / malloc", "BM_RandomFrees", "safe", "malloc", RATIO_TIME,
             nullptr);
  // Beside it, the share of passes that another process spoiled and that
  // were left out: near all of them, the figure is not the lock's.
  char disturbed[96] = "";
  const double d_safe = rep.Mean("BM_Contended4", "safe_disturbed");
  const double d_malloc = rep.Mean("BM_Contended4", "locked_malloc_disturbed");
  if (d_safe >= 0 && d_malloc >= 0)
    std::snprintf(disturbed, sizeof disturbed, "passes disturbed: %.0f%% and %.0f%%", 100 * d_safe, 100 * d_malloc);
  PrintRatio(rep, "KZHEAP2_THREADSAFE 4 threads / malloc behind one lock", "BM_Contended4", "safe",
             "locked_malloc", RATIO_TIME, nullptr, disturbed);
  PrintRatio(rep, "KZPOOLHEAP 32-byte elements / malloc", "BM_Element32", "pool", "malloc", RATIO_TIME,
             "<= 0.33x");
  heap_bench::PrintOverhead();
  benchmark::Shutdown();
  return 0;
}
