// The direction fan's choice against a plain reference, alternated in one
// benchmark. A 10-player match in live play with 20 court-side actors
// (bench players, referees and cheerleaders) standing round and on
// the court; every player chooses a direction toward a random target with
// the other actors' repulsion, the team-mate term and the walls
// (Behavior_ChooseDirection). The reference computes each of the 31
// directions with sinf/cosf and, per direction, rescans every actor with
// sqrtf, then adds the same wall and toward-target terms. Both pick the same
// index; the count of agreeing choices is printed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_ratio.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/decisions/direction_choice.h"
#include "gameplay/behavior/modules/placement_routines.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_ball.h"
#include "tests/support/game_type_fixture.h"

namespace {

constexpr int kRounds = 16;  // choices of every player per pass
constexpr uint32_t kClassWord = BEHAVIOR_FAN_PLAYERS_REPEL | BEHAVIOR_FAN_OTHERS_REPEL | BEHAVIOR_FAN_MATES;

struct CHOICE {
  GAME_ACTOR* actor;
  float target[4];
};

std::vector<CHOICE> Match() {
  Actor_ClearActorList();
  int32_t id = Player_AllocatePlayerActors(ACTOR_PLAYER_POOL, 0);
  id = Player_AllocateBenchActors(ACTOR_BENCH_POOL, id);
  id = Actor_AllocateReferees(ACTOR_REFEREE_POOL, id);
  Actor_AllocateCheerleaders(3, id);
  Anim_InitGameplay();
  game_type_fixture::Install();
  GameType_SetState(GAME_STATE_LIVE);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> court_x(-700.0f, 700.0f), court_z(-1350.0f, 1350.0f);
  std::uniform_real_distribution<float> side_x(780.0f, 950.0f), near(-500.0f, 500.0f);
  std::vector<GAME_ACTOR*> players;
  int32_t others = 0, n = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    float* p = a->physics->position;
    if (a->kind == ACTOR_KIND_PLAYER) {
      a->team = Player_GetTeamGameRecord(n++ < 5 ? 0 : 1);
      p[0] = court_x(random);
      p[2] = court_z(random);
      players.push_back(a);
    } else if (a->kind == ACTOR_KIND_REFEREE) {
      p[0] = court_x(random);
      p[2] = court_z(random);
      ++others;
    } else {
      p[0] = (random() & 1 ? 1.0f : -1.0f) * side_x(random);
      p[2] = court_z(random);
      ++others;
    }
  }
  if (others != 20) {
    std::fprintf(stderr, "%d court-side actors, not 20\n", others);
    std::abort();
  }
  std::vector<CHOICE> choices;
  for (int r = 0; r < kRounds; ++r)
    for (GAME_ACTOR* a : players) {
      const float* p = a->physics->position;
      choices.push_back({a, {p[0] + near(random), 0.0f, p[2] + near(random), 1.0f}});
    }
  return choices;
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Every direction computed on its own, every actor rescanned for it.
int NaiveChoose(const GAME_ACTOR* actor, const float target[4]) {
  const float* s = actor->physics->position;
  const float tx = target[0] - s[0], tz = target[2] - s[2];
  const float dist = std::sqrt(tx * tx + tz * tz);
  const float ux = tx / dist, uz = tz / dist;
  const float h0 = std::atan2(tx, tz);
  const float reach = dist < 609.6f ? dist : 609.6f;
  const bool holds = Rules_ActorHasBall(actor) != 0;
  int best = 0;
  float best_score = -1e30f;
  for (int i = 0; i < BEHAVIOR_FAN_ENTRIES; ++i) {
    const float a = h0 + static_cast<float>(i * 1092 - 16380) * (6.2831853f / 65536.0f);
    const float dx = sinf(a), dz = cosf(a);
    float value = 0.0f, mates = 0.0f;
    for (const GAME_ACTOR* o = Actor_GetFirstActor(); o; o = o->next_actor) {
      if (o == actor || (o->flags & ACTOR_FLAG_SKIP)) continue;
      const float ox = o->physics->position[0] - s[0], oz = o->physics->position[2] - s[2];
      const float d = sqrtf(ox * ox + oz * oz);
      if (d > reach || d <= 0.0f) continue;
      const float p = (dx * ox + dz * oz) / d;
      const float ahead = p > 0.0f ? p : 0.0f;
      value += (1.0f - 609.6f / Clamp(d, 76.2f, 609.6f)) / 7.0f * ahead * ahead;
      if (Behavior_AreTeamMates(actor, o))
        mates += Clamp((dist - 365.76f) / 365.76f, 0.0f, 1.0f) * (1.0f - 609.6f / Clamp(d, 121.92f, 609.6f)) / 4.0f * p;
    }
    float score = value > -2.0f ? value : -2.0f;
    if (!holds) score += mates > -1.0f ? mates : -1.0f;
    const float walls[4][3] = {{1, 0, 762.0f}, {-1, 0, 762.0f}, {0, 1, 1432.56f}, {0, -1, 1432.56f}};
    for (const auto& w : walls) {
      if (w[2] - (w[0] * target[0] + w[1] * target[2]) < 60.96f) continue;
      const float c = Clamp(w[2] - (w[0] * s[0] + w[1] * s[2]), 60.96f, 152.4f);
      const float p = dx * w[0] + dz * w[1];
      score += (p > 0.0f ? p : 0.0f) * (2.0f / 3.0f - 101.6f / c) * 6.0f;
    }
    score += (dx * ux + dz * uz) * 0.9f;
    if (score > best_score) {
      best_score = score;
      best = i;
    }
  }
  return best;
}

int agree = 0, total = 0;

void BM_ChooseDirection(benchmark::State& state) {
  const std::vector<CHOICE> choices = Match();
  std::vector<int> ours(choices.size()), naive(choices.size());
  auto fan = [&] {
    for (size_t i = 0; i < choices.size(); ++i) {
      BEHAVIOR_FAN_CHOICE c{};
      const float* p = choices[i].actor->physics->position;
      for (int k = 0; k < 4; ++k) c.start[k] = p[k];
      c.class_word = kClassWord;
      c.player_mask = ~0u;
      BEHAVIOR_FAN_RESULT r{};
      Behavior_ChooseDirection(&c, choices[i].target, &r, choices[i].actor);
      const float tx = choices[i].target[0] - p[0], tz = choices[i].target[2] - p[2];
      const int h0 = static_cast<int>(std::lround(std::atan2(tx, tz) * 65536.0f / 6.2831853f));
      ours[i] = (static_cast<int16_t>(r.heading - h0) + 16380 + 546) / 1092;
    }
    benchmark::DoNotOptimize(ours.data());
  };
  auto plain = [&] {
    for (size_t i = 0; i < choices.size(); ++i) naive[i] = NaiveChoose(choices[i].actor, choices[i].target);
    benchmark::DoNotOptimize(naive.data());
  };
  bench_ratio::Alternate(state, {{"fan", fan}, {"naive", plain}});
  agree = 0;
  total = static_cast<int>(choices.size());
  for (size_t i = 0; i < choices.size(); ++i) agree += ours[i] == naive[i];
  Actor_ClearActorList();
}
BENCHMARK(BM_ChooseDirection);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to the reference (below 1 is faster):");
  char note[128];
  std::snprintf(note, sizeof note, "%d choices a pass, %d of them the same index", total, agree);
  bench_ratio::PrintRatio(reporter, "direction fan vs 31 sinf/cosf directions rescanning every actor",
                          "BM_ChooseDirection", "fan", "naive", bench_ratio::RATIO_TIME, "<= 0.5", note);
  benchmark::Shutdown();
  return 0;
}
