// Heap speed and memory against glibc malloc/free, measured in the same run.
// Each engine benchmark names its reference; the ratios (engine time over
// reference time, lower is better) are printed after the table.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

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
  KZHEAP2 heap;
  KZHEAP2_THREADSAFE safe;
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

template <typename A>
void RandomFrees(benchmark::State& state, A a) {
  const WORKLOAD& w = Work();
  std::vector<void*> live(kLive);
  for (int i = 0; i < kLive; ++i) live[i] = a.Alloc(w.sizes[i]);
  size_t k = 0;
  for (auto _ : state) {
    uint32_t s = w.slots[k];
    a.Free(live[s]);
    live[s] = a.Alloc(w.sizes[k]);
    benchmark::DoNotOptimize(live[s]);
    k = (k + 1) & (kSteps - 1);
  }
  for (void* p : live) a.Free(p);
  state.SetItemsProcessed(state.iterations());
}

template <typename A>
void Batches(benchmark::State& state, A a, int newest_first) {
  const WORKLOAD& w = Work();
  std::vector<void*> batch(kBatch);
  size_t k = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) batch[i] = a.Alloc(w.sizes[(k + i) & (kSteps - 1)]);
    if (newest_first)
      for (int i = kBatch; i-- > 0;) a.Free(batch[i]);
    else
      for (int i = 0; i < kBatch; ++i) a.Free(batch[i]);
    k = (k + kBatch) & (kSteps - 1);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_Malloc_RandomFrees(benchmark::State& s) { RandomFrees(s, MALLOC_REF{}); }
void BM_Heap2_RandomFrees(benchmark::State& s) { RandomFrees(s, HEAP_REF{&Heaps().heap}); }
void BM_Heap2Safe_RandomFrees(benchmark::State& s) { RandomFrees(s, HEAP_REF{&Heaps().safe}); }
void BM_Malloc_BatchNewestFirst(benchmark::State& s) { Batches(s, MALLOC_REF{}, 1); }
void BM_Heap2_BatchNewestFirst(benchmark::State& s) { Batches(s, HEAP_REF{&Heaps().heap}, 1); }
void BM_Malloc_BatchOldestFirst(benchmark::State& s) { Batches(s, MALLOC_REF{}, 0); }
void BM_Heap2_BatchOldestFirst(benchmark::State& s) { Batches(s, HEAP_REF{&Heaps().heap}, 0); }
BENCHMARK(BM_Malloc_RandomFrees);
BENCHMARK(BM_Heap2_RandomFrees);
BENCHMARK(BM_Heap2Safe_RandomFrees);
BENCHMARK(BM_Malloc_BatchNewestFirst);
BENCHMARK(BM_Heap2_BatchNewestFirst);
BENCHMARK(BM_Malloc_BatchOldestFirst);
BENCHMARK(BM_Heap2_BatchOldestFirst);

// Four threads on one heap: the thread-safe heap against malloc behind one
// global lock of the same kind.
UTIL_LOCK& GlobalLock() {
  static UTIL_LOCK* lock = [] {
    UTIL_LOCK* l = new UTIL_LOCK();
    l->Init();
    return l;
  }();
  return *lock;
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

template <typename A>
void Contended(benchmark::State& state, A a) {
  const WORKLOAD& w = Work();
  constexpr int kMine = 1024;
  std::vector<void*> live(kMine);
  const size_t offset = static_cast<size_t>(state.thread_index()) * 4096;
  for (int i = 0; i < kMine; ++i) live[i] = a.Alloc(w.sizes[(offset + i) & (kSteps - 1)]);
  size_t k = offset;
  for (auto _ : state) {
    uint32_t s = w.slots[k] & (kMine - 1);
    a.Free(live[s]);
    live[s] = a.Alloc(w.sizes[k]);
    k = (k + 1) & (kSteps - 1);
  }
  for (void* p : live) a.Free(p);
  state.SetItemsProcessed(state.iterations());
}
void BM_LockedMalloc_Contended4(benchmark::State& s) { Contended(s, LOCKED_MALLOC{}); }
void BM_Heap2Safe_Contended4(benchmark::State& s) { Contended(s, HEAP_REF{&Heaps().safe}); }
BENCHMARK(BM_LockedMalloc_Contended4)->Threads(4)->UseRealTime();
BENCHMARK(BM_Heap2Safe_Contended4)->Threads(4)->UseRealTime();

// Pool of 32-byte elements against malloc/free of 32 bytes: batches of
// records taken and given back, as per-frame records are.
constexpr uint32_t kElement = 32;
template <typename A>
void PoolPattern(benchmark::State& state, A a) {
  std::vector<void*> batch(kBatch);
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) batch[i] = a.Alloc(kElement);
    benchmark::DoNotOptimize(batch.data());
    for (int i = kBatch; i-- > 0;) a.Free(batch[i]);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
struct POOL_REF {
  KZPOOLHEAP* pool;
  void* Alloc(uint32_t n) { return pool->Alloc(n, 0, KZHEAP_PLACEMENT_DEFAULT, kHash, __LINE__); }
  void Free(void* p) { pool->Free(p, kHash, __LINE__); }
};
void BM_Malloc_Element32(benchmark::State& s) { PoolPattern(s, MALLOC_REF{}); }
void BM_Pool_Element32(benchmark::State& s) {
  static KZPOOLHEAP* pool = new KZPOOLHEAP(kElement, 16, Main_GetMainHeap(), 256 * 1024, 0);
  PoolPattern(s, POOL_REF{pool});
}
BENCHMARK(BM_Malloc_Element32);
BENCHMARK(BM_Pool_Element32);

// Collects real times so that the ratios can be printed after the table.
class RATIO_REPORTER : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // The median of repetitions when there are any, else the single run.
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const std::string& name = r.run_name.function_name;
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
        times[name] = r.GetAdjustedRealTime();
        medians[name] = 1;
      } else if (r.run_type == Run::RT_Iteration && !medians.count(name)) {
        times[name] = r.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
  std::map<std::string, int> medians;
};

void PrintRatio(const RATIO_REPORTER& rep, const char* what, const char* engine, const char* reference, double goal) {
  auto e = rep.times.find(engine), r = rep.times.find(reference);
  if (e == rep.times.end() || r == rep.times.end()) return;
  double ratio = e->second / r->second;
  printf("ratio %-36s %6.2fx of %-28s (goal <= %.2fx) %s\n", what, ratio, reference, goal,
         ratio <= goal ? "met" : "MISSED");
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
  using namespace heap_bench;
  benchmark::Initialize(&argc, argv);
  RATIO_REPORTER rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  PrintRatio(rep, "KZHEAP2 random frees, 8192 live", "BM_Heap2_RandomFrees", "BM_Malloc_RandomFrees", 1.5);
  PrintRatio(rep, "KZHEAP2 batch freed newest first", "BM_Heap2_BatchNewestFirst", "BM_Malloc_BatchNewestFirst", 1.2);
  PrintRatio(rep, "KZHEAP2 batch freed oldest first", "BM_Heap2_BatchOldestFirst", "BM_Malloc_BatchOldestFirst", 1.2);
  PrintRatio(rep, "KZHEAP2_THREADSAFE uncontended", "BM_Heap2Safe_RandomFrees", "BM_Heap2_RandomFrees", 1.5);
  auto e = rep.times.find("BM_Heap2Safe_Contended4"), r = rep.times.find("BM_LockedMalloc_Contended4");
  if (e != rep.times.end() && r != rep.times.end())
    printf("ratio %-36s %6.2fx of %-28s (reported, no goal)\n", "KZHEAP2_THREADSAFE 4 threads", e->second / r->second,
           "BM_LockedMalloc_Contended4");
  PrintRatio(rep, "KZPOOLHEAP 32-byte elements", "BM_Pool_Element32", "BM_Malloc_Element32", 1.0 / 3.0);
  PrintOverhead();
  benchmark::Shutdown();
  return 0;
}
