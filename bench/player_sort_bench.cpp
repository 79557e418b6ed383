// The player-model manager's distance sort: PlayerModel_SortNodes, an
// insertion sort over the node list, against std::stable_sort of the same
// distances, alternated on the same frames. A frame's list is last frame's
// order with the players moved a little, so it is nearly sorted: 40 nodes
// (ten on the court, the benches, the staff), each distance nudged by up to
// a tenth of the gap to its neighbours' and a few pairs swapped. A pass runs
// the 64 frames; each writes its distances into the nodes on the order the
// last frame left, as the prepare pass does, and sorts; a second, reported, links the
// whole list again first. Goal: half the reference's time or less.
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
      // Neighbours trade places: one draw a pair (two draws in one call
      // would pair unrelated places, in an order the compiler chooses).
      for (int s = 0; s < 3; ++s) {
        const int k = pick(rng);
        std::swap(d[k], d[k + 1]);
      }
      distances.push_back(d);
    }
  }
  // Each node's distance of the frame, in place, the links as they are.
  void Measure(const std::vector<float>& d) {
    for (int i = 0; i < kNodes; ++i) nodes[i].distance = d[i];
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

// Whether the list runs through the frame's distances in sorted order.
void CheckOrder(const FRAMES& frames, const std::vector<float>& d) {
  std::vector<float> keys = d;
  std::stable_sort(keys.begin(), keys.end());
  int i = 0;
  for (const PLAYERMODEL_NODE* n = frames.head.next; n != &frames.head; n = n->next)
    if (i >= kNodes || n->distance != keys[i++]) std::abort();
  if (i != kNodes) std::abort();
}

// Both passes: each frame's list prepared by `prepare` (the frames, the
// frame's distances), sorted and checked once, then timed against the copy
// and std::stable_sort of the same distances.
template <class PREPARE>
void SortPasses(benchmark::State& state, FRAMES& frames, PREPARE prepare) {
  for (const std::vector<float>& d : frames.distances) {
    prepare(frames, d);
    PlayerModel_SortNodes(&frames.head);
    CheckOrder(frames, d);
  }
  std::vector<float> keys(kNodes);
  bench_ratio::Alternate(state, {{"list",
                                  [&] {
                                    for (const std::vector<float>& d : frames.distances) {
                                      prepare(frames, d);
                                      PlayerModel_SortNodes(&frames.head);
                                      benchmark::DoNotOptimize(frames.head.next);
                                    }
                                  }},
                                 {"stable_sort", [&] {
                                    for (const std::vector<float>& d : frames.distances) {
                                      std::copy(d.begin(), d.end(), keys.begin());
                                      std::stable_sort(keys.begin(), keys.end());
                                      benchmark::DoNotOptimize(keys.data());
                                    }
                                  }}});
}

// The manager's frame: every node's distance written in place on last
// frame's order (the prepare pass), then the sort; the reference copies the
// same distances and sorts them.
void BM_SortNodes(benchmark::State& state) {
  static FRAMES frames;
  frames.Lay(frames.distances[0]);
  SortPasses(state, frames, [](FRAMES& f, const std::vector<float>& d) { f.Measure(d); });
}
BENCHMARK(BM_SortNodes);

// The same with the whole list linked again in index order before each
// sort (reported: the manager links its nodes once a group).
void BM_SortRelinkedNodes(benchmark::State& state) {
  static FRAMES frames;
  SortPasses(state, frames, [](FRAMES& f, const std::vector<float>& d) { f.Lay(d); });
}
BENCHMARK(BM_SortRelinkedNodes);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to std::stable_sort of the same distances (below 1 is faster):");
  char note[96];
  std::snprintf(note, sizeof note, "%.1f ns and %.1f ns a frame of %d nodes",
                reporter.PassTime("BM_SortNodes", "list") / kFrames,
                reporter.PassTime("BM_SortNodes", "stable_sort") / kFrames, kNodes);
  bench_ratio::PrintRatio(reporter, "PlayerModel_SortNodes vs std::stable_sort, 40 nearly sorted", "BM_SortNodes",
                          "list", "stable_sort", bench_ratio::RATIO_TIME, "<= 0.5", note);
  std::snprintf(note, sizeof note, "%.1f ns and %.1f ns a frame of %d nodes",
                reporter.PassTime("BM_SortRelinkedNodes", "list") / kFrames,
                reporter.PassTime("BM_SortRelinkedNodes", "stable_sort") / kFrames, kNodes);
  bench_ratio::PrintRatio(reporter, "the same, the list linked again before each sort", "BM_SortRelinkedNodes", "list",
                          "stable_sort", bench_ratio::RATIO_TIME, nullptr, note);
  benchmark::Shutdown();
  return 0;
}
