// Two actor look-ups against plain references, each pair alternated in one
// benchmark on the same data: Actor_FromHandle over every actor of a full
// match against std::find_if on a vector of the same actors, and
// Actor_FindNearestTeammateInCone against the same search written with
// std::atan2 and std::hypot in double.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_actors.h"
#include "bench/bench_ratio.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/actor_venue.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

namespace {

constexpr int kRounds = 64;  // look-ups of every actor per pass
constexpr int kSearches = 4096;

// Every pool full, the mascot and ball boy ready.
std::vector<GAME_ACTOR*> FillPools() {
  static ACTOR_VENUE_SERVICES venue{};
  venue.mascot_forced = [] { return 1; };
  venue.ball_boy_ready = [](int32_t) { return 1; };
  Actor_SetVenueServices(&venue);
  bench_actors::FillEveryPool();
  Player_BindTeams(5, 7, 5, 7);
  Rules_ResetState();
  Anim_InitGameplay();
  std::vector<GAME_ACTOR*> all;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) all.push_back(a);
  return all;
}

void BM_FromHandle(benchmark::State& state) {
  const std::vector<GAME_ACTOR*> all = FillPools();
  std::vector<uint32_t> handles;
  for (GAME_ACTOR* a : all) handles.push_back(Actor_GetHandle(a));
  std::shuffle(handles.begin(), handles.end(), std::mt19937(7));
  bench_ratio::Alternate(state, {{"engine", [&] {
                                    uintptr_t sum = 0;
                                    for (int r = 0; r < kRounds; ++r)
                                      for (uint32_t h : handles) sum += reinterpret_cast<uintptr_t>(Actor_FromHandle(h, nullptr));
                                    benchmark::DoNotOptimize(sum);
                                  }},
                                 {"find_if", [&] {
                                    uintptr_t sum = 0;
                                    for (int r = 0; r < kRounds; ++r)
                                      for (uint32_t h : handles) {
                                        const int32_t id = static_cast<int32_t>(h & 0xFFFFFFu);
                                        auto it = std::find_if(all.begin(), all.end(),
                                                               [id](const GAME_ACTOR* a) { return a->id == id; });
                                        sum += reinterpret_cast<uintptr_t>(it == all.end() ? nullptr : *it);
                                      }
                                    benchmark::DoNotOptimize(sum);
                                  }}});
}
BENCHMARK(BM_FromHandle);

// The same search in double with the standard library's atan2 and hypot.
GAME_ACTOR* ReferenceNearestInCone(const GAME_ACTOR* actor, const GAME_ACTOR* excluded) {
  const float* from = actor->physics->position;
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const double kTurn = 65536.0 / (2.0 * 3.14159265358979323846);
  const double axis = std::atan2(double(basket[0] - from[0]), double(basket[2] - from[2])) * kTurn;
  GAME_ACTOR* best = nullptr;
  double best_d = 0.0;
  for (GAME_ACTOR* p = actor->team->first_player; p; p = Actor_GetNextTeammate(p)) {
    if (p == excluded) continue;
    const float* at = p->physics->position;
    const double dx = double(at[0]) - from[0];
    const double dz = double(at[2]) - from[2];
    double off = std::atan2(dx, dz) * kTurn - axis;
    off = std::remainder(off, 65536.0);
    if (std::fabs(off) > ACTOR_CONE_HALF_WIDTH) continue;
    const double d = std::hypot(dx, dz);
    if (!best || d < best_d) best = p, best_d = d;
  }
  return best;
}

void BM_NearestInCone(benchmark::State& state) {
  FillPools();
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(-700.0f, 700.0f), z(-1400.0f, 1400.0f);
  // Positions of the home five for each search, applied before both sides.
  std::vector<float> layouts(kSearches * 10);
  for (float& v : layouts) v = (&v - layouts.data()) % 2 ? z(rng) : x(rng);
  TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  std::vector<GAME_ACTOR*> five;
  for (GAME_ACTOR* p = home->first_player; p; p = Actor_GetNextTeammate(p)) five.push_back(p);
  auto place = [&](int s) {
    for (size_t i = 0; i < five.size(); ++i) {
      five[i]->physics->position[0] = layouts[s * 10 + i * 2];
      five[i]->physics->position[2] = layouts[s * 10 + i * 2 + 1];
    }
  };
  // Placing costs the same on both sides.
  bench_ratio::Alternate(state, {{"engine", [&] {
                                    uintptr_t sum = 0;
                                    for (int s = 0; s < kSearches; ++s) {
                                      place(s);
                                      sum += reinterpret_cast<uintptr_t>(Actor_FindNearestTeammateInCone(five[0], five[0], 1));
                                    }
                                    benchmark::DoNotOptimize(sum);
                                  }},
                                 {"atan2_hypot", [&] {
                                    uintptr_t sum = 0;
                                    for (int s = 0; s < kSearches; ++s) {
                                      place(s);
                                      sum += reinterpret_cast<uintptr_t>(ReferenceNearestInCone(five[0], five[0]));
                                    }
                                    benchmark::DoNotOptimize(sum);
                                  }}});
}
BENCHMARK(BM_NearestInCone);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Ratios to the references (goals as stated):");
  char note[96];
  std::snprintf(note, sizeof note, "%zu actors", FillPools().size());
  bench_ratio::PrintRatio(reporter, "Actor_FromHandle vs std::find_if on a vector", "BM_FromHandle", "engine", "find_if",
                          bench_ratio::RATIO_TIME, "at most 1.2", note);
  bench_ratio::PrintRatio(reporter, "Actor_FindNearestTeammateInCone vs atan2/hypot in double", "BM_NearestInCone",
                          "engine", "atan2_hypot", bench_ratio::RATIO_SPEED, "at least 1.5");
  benchmark::Shutdown();
  return 0;
}
