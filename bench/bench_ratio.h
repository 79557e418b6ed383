// Shared by the benchmarks that print time ratios: keeps each benchmark's
// best time over its repetitions and prints ours against the reference.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench_ratio {

// Best time per iteration over the repetitions (the machine may be shared).
class RATIO_REPORTER : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      std::string name = r.run_name.function_name;
      if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
      const double t = r.GetAdjustedRealTime();
      if (r.run_type == Run::RT_Iteration) {
        auto it = best.find(name);
        if (it == best.end() || t < it->second) best[name] = t;
      } else if (r.aggregate_name == "median") {
        median[name] = t;  // all that is reported with aggregates only
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Time of a over time of b; negative when either did not run.
  double Ratio(const std::string& a, const std::string& b) const {
    const double ta = Time(a), tb = Time(b);
    return ta <= 0 || tb <= 0 ? -1 : ta / tb;
  }
  double Time(const std::string& name) const {
    auto it = best.find(name);
    if (it != best.end()) return it->second;
    it = median.find(name);
    return it != median.end() ? it->second : -1;
  }
  std::map<std::string, double> best, median;
};

void PrintRatio(const RATIO_REPORTER& r, const char* what, const std::string& ours,
                const std::string& reference, const char* goal) {
  const double ratio = r.Ratio(ours, reference);
  if (ratio < 0) return;
  std::printf("ratio %-52s %6.3f  (goal %s)\n", what, ratio, goal);
}

// Runs the registered benchmarks with ours and the reference interleaved,
// so that a busy moment of a shared machine does not fall on one side only;
// flags given on the command line still win.
inline void RunInterleaved(int argc, char** argv, RATIO_REPORTER* reporter) {
  std::vector<char*> args(argv, argv + argc);
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks(reporter);
}

}  // namespace bench_ratio
