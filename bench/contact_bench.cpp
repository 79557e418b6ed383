// Contact pair collection against a naive all-pairs loop, the two alternated
// in one benchmark. The ten players stand in a 600 cm square around centre
// court, so that most of them are within reach of each other; every pass
// collects the pairs of 64 such layouts. The naive side computes the squared
// distance of every pair of the same players into a list, sorts it with
// std::sort and keeps the pairs within 274.32 cm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench/bench_ratio.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/contact_pass.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/anim/state/anim_state.h"

namespace contact_bench {

using bench_ratio::PrintRatio;
using bench_ratio::RATIO_REPORTER;

constexpr int kLayouts = 64;

struct NAIVE_PAIR {
  GAME_ACTOR* first;
  GAME_ACTOR* second;
  float distance_squared;
};

struct SETUP {
  std::vector<GAME_ACTOR*> players;
  std::vector<float> layouts;  // x, z per player per layout

  SETUP() {
    Actor_ClearActorList();
    Player_AllocatePlayerActors(ACTOR_PLAYER_POOL, 0);
    Anim_InitGameplay();
    Actor_AttachCollisionBodies(0);
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) players.push_back(p);
    if (players.size() != ACTOR_PLAYER_POOL) std::abort();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spot(-300.0f, 300.0f);
    for (int i = 0; i < kLayouts * ACTOR_PLAYER_POOL * 2; ++i) layouts.push_back(spot(random));
  }
  void Place(int layout) {
    const float* xz = &layouts[static_cast<size_t>(layout) * ACTOR_PLAYER_POOL * 2];
    for (size_t i = 0; i < players.size(); ++i) {
      float* p = players[i]->physics->position;
      p[0] = xz[2 * i];
      p[2] = xz[2 * i + 1];
    }
  }
};

SETUP& Setup() {
  static SETUP* setup = new SETUP();
  return *setup;
}

int NaivePairs(const std::vector<GAME_ACTOR*>& players, NAIVE_PAIR* out) {
  int n = 0;
  for (size_t i = 0; i < players.size(); ++i)
    for (size_t j = i + 1; j < players.size(); ++j) {
      const float* a = players[i]->physics->position;
      const float* b = players[j]->physics->position;
      const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
      out[n++] = {players[i], players[j], dx * dx + dy * dy + dz * dz};
    }
  std::sort(out, out + n, [](const NAIVE_PAIR& x, const NAIVE_PAIR& y) { return x.distance_squared < y.distance_squared; });
  while (n > 0 && out[n - 1].distance_squared > CONTACT_PAIR_RANGE_SQUARED) --n;
  return n;
}

void BM_CollectContactPairs(benchmark::State& state) {
  SETUP& s = Setup();
  static ACTOR_CONTACT_PAIR pairs[CONTACT_PAIR_CAPACITY];
  static NAIVE_PAIR naive[ACTOR_PLAYER_POOL * ACTOR_PLAYER_POOL];
  static float velocities[CONTACT_SLOTS][4];
  bench_ratio::Alternate(state, {{"collect",
                                  [&s] {
                                    for (int l = 0; l < kLayouts; ++l) {
                                      s.Place(l);
                                      benchmark::DoNotOptimize(
                                          Actor_CollectContactPairs(velocities, pairs, CONTACT_PAIR_CAPACITY));
                                      benchmark::ClobberMemory();
                                    }
                                  }},
                                 {"naive", [&s] {
                                    for (int l = 0; l < kLayouts; ++l) {
                                      s.Place(l);
                                      benchmark::DoNotOptimize(NaivePairs(s.players, naive));
                                      benchmark::ClobberMemory();
                                    }
                                  }}});
}
BENCHMARK(BM_CollectContactPairs);

}  // namespace contact_bench

int main(int argc, char** argv) {
  using bench_ratio::RATIO_TIME;
  contact_bench::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to a naive all-pairs loop with std::sort (below 1 is faster):");
  PrintRatio(reporter, "Actor_CollectContactPairs / all pairs + std::sort", "BM_CollectContactPairs", "collect",
             "naive", RATIO_TIME, "<= 1.2");
  benchmark::Shutdown();
  return 0;
}
