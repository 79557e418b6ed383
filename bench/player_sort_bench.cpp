// The player-model manager's distance sort: PlayerModel_SortNodes, an
// insertion sort over the node list, against std::stable_sort of the same
// distances, alternated on the same frames. A frame's list is last frame's
// order with the players moved a little, so it is nearly sorted: 40 nodes
// (ten on the court, the benches, the staff), each distance nudged by up to
// a tenth of the gap to its neighbours' and a few pairs swapped. Each pass
// lays the frame's list out again and sorts it. Goal: half the reference's
// time or less.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench/bench_ratio.h"
#include "render/playermodel/manager/player_manager.h"

namespace {

constexpr int kNodes = 40;
constexpr int kFrames = 64;

struct FRAMES {
  std::vector<std::vector<float>> distances;
  std::vector<PLAYERMODEL_NODE> nodes = std::vector<PLAYERMODEL_NODE>(kNodes);
  PLAYERMODEL_NODE head{};

  FRAMES() {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> nudge(-0.1f, 0.1f);
    std::uniform_int_distribution<int> pick(0, kNodes - 2);
    for (int f = 0; f < kFrames; ++f) {
      std::vector<float> d(kNodes);
      for (int i = 0; i < kNodes; ++i) d[i] = 100.0f + 10.0f * static_cast<float>(i) + 10.0f * nudge(rng);
      for (int s = 0; s < 3; ++s) std::swap(d[pick(rng)], d[pick(rng) + 1]);
      distances.push_back(d);
    }
  }
  void Lay(const std::vector<float>& d) {
    head.next = head.previous = &head;
    for (int i = 0; i < kNodes; ++i) {
      PLAYERMODEL_NODE& n = nodes[i];
      n.distance = d[i];
      n.previous = head.previous;
      n.next = &head;
      head.previous->next = &n;
      head.previous = &n;
    }
  }
};

void BM_SortNodes(benchmark::State& state) {
  static FRAMES frames;
  // Both sides give the same order.
  for (const std::vector<float>& d : frames.distances) {
    frames.Lay(d);
    PlayerModel_SortNodes(&frames.head);
    std::vector<float> keys = d;
    std::stable_sort(keys.begin(), keys.end());
    int i = 0;
    for (const PLAYERMODEL_NODE* n = frames.head.next; n != &frames.head; n = n->next)
      if (n->distance != keys[i++]) std::abort();
  }
  size_t frame = 0;
  std::vector<float> keys(kNodes);
  bench_ratio::Alternate(state, {{"list",
                                  [&] {
                                    frames.Lay(frames.distances[frame++ % kFrames]);
                                    PlayerModel_SortNodes(&frames.head);
                                    benchmark::DoNotOptimize(frames.head.next);
                                  }},
                                 {"stable_sort", [&] {
                                    const std::vector<float>& d = frames.distances[frame++ % kFrames];
                                    std::copy(d.begin(), d.end(), keys.begin());
                                    std::stable_sort(keys.begin(), keys.end());
                                    benchmark::DoNotOptimize(keys.data());
                                  }}});
}
BENCHMARK(BM_SortNodes);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to std::stable_sort of the same distances (below 1 is faster):");
  char note[96];
  std::snprintf(note, sizeof note, "%.1f ns and %.1f ns a frame of %d nodes", reporter.PassTime("BM_SortNodes", "list"),
                reporter.PassTime("BM_SortNodes", "stable_sort"), kNodes);
  bench_ratio::PrintRatio(reporter, "PlayerModel_SortNodes vs std::stable_sort, 40 nearly sorted", "BM_SortNodes",
                          "list", "stable_sort", bench_ratio::RATIO_TIME, "<= 0.5", note);
  benchmark::Shutdown();
  return 0;
}
