// Ratios to a reference measured side by side. One benchmark times a pass of
// every side in turn on the same data, the order rotating each round, so that
// a busy moment of a shared machine falls on all sides alike; each repetition
// yields one ratio, and the median over the repetitions is what is printed.
// Timing each side in its own benchmark swung ratios by 2x between runs.
//
// A shared machine also has slow and fast spells that last tens of seconds
// and move some ratios by 10-15% (code that waits on memory slows less than
// code that computes). The repetitions of all benchmarks in a binary are
// therefore run in random interleaved order (unless the binary asks for its
// own order, see ORDER), so that each benchmark's spread over the binary's
// run; and with KZ_BENCH_SAMPLES naming a file, every
// repetition's ratio is appended to it, so that scripts/bench.sh can take the
// median over several runs of the binaries far apart in time.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench_ratio {

// At least five, odd so that the median is one measured repetition.
constexpr int kRepetitions = 5;

struct SIDE {
  const char* name;  // reported as the counter "<name>_ns", the time of one pass
  std::function<void()> pass;
};

// Which of a side's sorted pass times stands for the side. A pass of fixed
// work is only ever slowed by the machine: on the virtual machines we run on,
// the core is taken away for 10-100 us several times a millisecond, and in
// some spells for most of a pass, so the median of short passes still moved
// with how busy the host was (a side of 3.5 us read 5.5 us in one spell).
// Both sides are slowed in turn, but not alike, so such spells moved ratios by
// 10-20%. The pass a tenth of the way up is one the machine left alone, and
// a few thousand passes make it a stable figure.
constexpr double kUndisturbedPass = 0.10;
// For sides whose passes differ by nature (threads meeting at a lock), the
// median stands for the typical pass.
constexpr double kMedianPass = 0.50;

// Fewest passes of a side that must be left when disturbed ones are dropped;
// with fewer, every pass counts.
constexpr size_t kFewestKeptPasses = 5;

// Runs every side once untimed (first-touch faults, cold caches), then one
// pass of each side per iteration, rotating which goes first. A side's time
// is the pass at `quantile` of its sorted pass times (see kUndisturbedPass).
// `disturbed`, if given, is asked after each pass whether another process
// took a core the pass ran on (a side spread over threads on cores of their
// own waits for its slowest thread, so one such moment spoils its pass);
// such passes are left out, and "<name>_disturbed" gives their share.
inline void Alternate(benchmark::State& state, const std::vector<SIDE>& sides,
                      double quantile = kUndisturbedPass, const std::function<bool()>& disturbed = {}) {
  using CLOCK = std::chrono::steady_clock;
  const size_t n = sides.size();
  for (const SIDE& s : sides) s.pass();
  std::vector<std::vector<double>> passes(n), spoiled(n);
  // Room for every pass up front: no allocation between passes (the heap
  // benchmarks measure the allocator).
  const size_t room = static_cast<size_t>(std::min<benchmark::IterationCount>(state.max_iterations, 1 << 22));
  for (auto& p : passes) p.reserve(room);
  if (disturbed)
    for (auto& p : spoiled) p.reserve(room);
  size_t round = 0;
  for (auto _ : state) {
    for (size_t j = 0; j < n; ++j) {
      const size_t i = (j + round) % n;
      const auto t0 = CLOCK::now();
      sides[i].pass();
      const double ns = std::chrono::duration<double, std::nano>(CLOCK::now() - t0).count();
      (disturbed && disturbed() ? spoiled[i] : passes[i]).push_back(ns);
    }
    ++round;
  }
  for (size_t i = 0; i < n; ++i) {
    std::vector<double>& p = passes[i];
    const size_t all = p.size() + spoiled[i].size();
    if (disturbed && all)
      state.counters[std::string(sides[i].name) + "_disturbed"] =
          static_cast<double>(spoiled[i].size()) / static_cast<double>(all);
    if (p.size() < kFewestKeptPasses) p.insert(p.end(), spoiled[i].begin(), spoiled[i].end());
    if (p.empty()) continue;
    std::sort(p.begin(), p.end());
    const double at = quantile * static_cast<double>(p.size() - 1);
    const size_t k = static_cast<size_t>(at);
    const double between = k + 1 < p.size() ? p[k] + (at - static_cast<double>(k)) * (p[k + 1] - p[k]) : p[k];
    state.counters[std::string(sides[i].name) + "_ns"] = between;
  }
}

// A smoke run (KZ_BENCH_SMOKE set and not "0", as the test build's ctest
// entries run them): one repetition of one pass a side, a benchmark with a
// size of its own choosing it small; its set-up checks run as ever, its
// ratios are printed but mean nothing.
inline bool Smoke() {
  const char* s = std::getenv("KZ_BENCH_SMOKE");
  return s && *s && std::string(s) != "0";
}

enum RATIO_KIND {
  RATIO_TIME,   // ours' time over the reference's: below 1 is faster
  RATIO_SPEED,  // the reference's time over ours: above 1 is faster
};

struct MEDIAN {
  double median = -1, low = 0, high = 0;
  size_t runs = 0;
  std::vector<double> ratios;  // one a repetition, sorted
  // The same repetitions' pass times (ns) of the two sides, in the ratios' order.
  std::vector<double> ours_ns, reference_ns;
};

// Keeps every repetition's counters and shows only the median row of each
// benchmark (or its one run when there is no repetition).
class RATIO_REPORTER : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
        std::map<std::string, double>& c = repetitions_[Key(r)].emplace_back();
        for (const auto& [name, counter] : r.counters) c[name] = counter.value;
      }
      const bool repeated = r.run_type == Run::RT_Iteration && r.repetitions > 1 && !r.error_occurred;
      if (!repeated && (r.run_type == Run::RT_Iteration || r.aggregate_name == "median"))
        shown.push_back(r);
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }

  // Median over the repetitions of `benchmark` of the ratio between the pass
  // times of the sides `ours` and `reference`.
  MEDIAN Ratio(const std::string& benchmark, const char* ours, const char* reference,
               RATIO_KIND kind) const {
    MEDIAN m;
    auto it = repetitions_.find(benchmark);
    if (it == repetitions_.end()) return m;
    struct REPETITION {
      double ratio, ours_ns, reference_ns;
    };
    std::vector<REPETITION> pairs;
    for (const auto& c : it->second) {
      auto a = c.find(std::string(ours) + "_ns"), b = c.find(std::string(reference) + "_ns");
      if (a == c.end() || b == c.end() || a->second <= 0 || b->second <= 0) continue;
      pairs.push_back({kind == RATIO_TIME ? a->second / b->second : b->second / a->second, a->second, b->second});
    }
    if (pairs.empty()) return m;
    std::sort(pairs.begin(), pairs.end(), [](const REPETITION& x, const REPETITION& y) { return x.ratio < y.ratio; });
    std::vector<double> ratios;
    for (const REPETITION& r : pairs) {
      ratios.push_back(r.ratio);
      m.ours_ns.push_back(r.ours_ns);
      m.reference_ns.push_back(r.reference_ns);
    }
    const size_t n = ratios.size();
    m.median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
    m.low = ratios.front();
    m.high = ratios.back();
    m.runs = n;
    m.ratios = std::move(ratios);
    return m;
  }

  // Mean pass time of one side over the repetitions, in nanoseconds; -1 if absent.
  double PassTime(const std::string& benchmark, const char* side) const {
    return Mean(benchmark, std::string(side) + "_ns");
  }

  // Mean of one counter over the repetitions; -1 if absent.
  double Mean(const std::string& benchmark, const std::string& counter) const {
    auto it = repetitions_.find(benchmark);
    if (it == repetitions_.end()) return -1;
    double sum = 0;
    size_t n = 0;
    for (const auto& c : it->second) {
      auto t = c.find(counter);
      if (t != c.end()) sum += t->second, ++n;
    }
    return n ? sum / static_cast<double>(n) : -1;
  }

 private:
  static std::string Key(const Run& r) {
    return r.run_name.args.empty() ? r.run_name.function_name
                                   : r.run_name.function_name + "/" + r.run_name.args;
  }
  std::map<std::string, std::vector<std::map<std::string, double>>> repetitions_;
};

// One line per ratio: the median, the range over the repetitions, the goal
// (none: only reported), and anything the benchmark adds (compressed sizes).
// With KZ_BENCH_SAMPLES set, also one line in that file: the same fields,
// tab-separated, the repetitions' ratios and, in the same order, the pass
// times of ours and of the reference.
inline void PrintRatio(const RATIO_REPORTER& r, const std::string& what, const std::string& benchmark,
                       const char* ours, const char* reference, RATIO_KIND kind, const char* goal,
                       const std::string& note = "") {
  const MEDIAN m = r.Ratio(benchmark, ours, reference, kind);
  if (m.median < 0) return;
  const std::string g = Smoke() ? "smoke run, not judged" : goal ? std::string("goal ") + goal : "reported";
  std::printf("ratio %-58s %7.3f  [%.3f-%.3f, %zu runs]  (%s)%s%s\n", what.c_str(), m.median, m.low,
              m.high, m.runs, g.c_str(), note.empty() ? "" : "  ", note.c_str());
  const char* samples = std::getenv("KZ_BENCH_SAMPLES");
  if (!samples || !*samples) return;
  if (FILE* f = std::fopen(samples, "a")) {
    std::fprintf(f, "%s\t%s\t%s\t", what.c_str(), g.c_str(), note.c_str());
    for (size_t i = 0; i < m.ratios.size(); ++i) std::fprintf(f, i ? " %.6g" : "%.6g", m.ratios[i]);
    for (const std::vector<double>* times : {&m.ours_ns, &m.reference_ns}) {
      std::fprintf(f, "\t");
      for (size_t i = 0; i < times->size(); ++i) std::fprintf(f, i ? " %.6g" : "%.6g", (*times)[i]);
    }
    std::fprintf(f, "\n");
    std::fclose(f);
  }
}

inline void PrintHeading(const char* text) { std::printf("\n%s\n", text); }

// How the repetitions of a binary's benchmarks are ordered.
enum ORDER {
  ORDER_INTERLEAVED,  // at random, spread over the binary's run
  ORDER_FIXED,        // as registered, each benchmark's repetitions together:
                      // for benchmarks that leave state the next one meets
                      // (the C library's heap), so that every process meets
                      // the same
};

// Runs the registered benchmarks with kRepetitions repetitions, counters in
// columns; flags given on the command line still win, except in a smoke run,
// whose one repetition of one iteration wins over them.
inline void Run(int argc, char** argv, RATIO_REPORTER* reporter, ORDER order = ORDER_INTERLEAVED) {
  static std::string repetitions = "--benchmark_repetitions=" + std::to_string(kRepetitions);
  static char tabular[] = "--benchmark_counters_tabular=true";
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  static char in_order[] = "--benchmark_enable_random_interleaving=false";
  static char once[] = "--benchmark_repetitions=1";
  static char one_pass[] = "--benchmark_min_time=0";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + 1, {repetitions.data(), tabular, order == ORDER_FIXED ? in_order : interleave});
  if (Smoke()) args.insert(args.end(), {once, one_pass});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks(reporter);
  std::fflush(stdout);
}

}  // namespace bench_ratio
