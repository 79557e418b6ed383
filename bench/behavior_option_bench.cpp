// The ball handler's option choice in a 10-player match: one context build
// and one choice (Behavior_BuildOptionContext, Behavior_ChooseHandlerOption)
// for each of kLayouts half-court sets per pass, against a reference that
// does the same build and runs the same nine other scorers but values the
// shot and the passes (options 1 and 3: the handler's own shot and each
// team-mate's shot off the pass) the naive way: for every shooter it walks
// the opponent list again, and for every defender it builds both shot
// cones anew with sinf and cosf. Its values go through the same public zone
// and cone routines, so they equal the engine's; the set-up checks them
// once and stops if they differ. The set-up also fingerprints every
// layout's context and choice, standing and again running, and stops
// unless it equals the recorded one.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "bench/bench_actors.h"
#include "bench/bench_fingerprint.h"
#include "bench/bench_ratio.h"
#include "bench/bench_rows.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/behavior/options/shot_evaluation.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/player_data.h"
#include "tests/support/game_type_fixture.h"

namespace behavior_option_bench {

constexpr int kLayouts = 64;
constexpr int kSideRows = 12;
constexpr float kBasketZ = 1274.445f;

std::vector<PLAYERDATA> g_rows[2];

PLAYERDATA* NextRow(const PLAYERDATA* p, int side) {
  std::vector<PLAYERDATA>& r = g_rows[side];
  if (p < r.data() || p >= r.data() + r.size()) return nullptr;
  const size_t i = static_cast<size_t>(p - r.data()) + 1;
  return i < r.size() ? &r[i] : nullptr;
}

GAME_ACTOR* g_home[5];
GAME_ACTOR* g_away[5];
std::vector<float> g_layouts;  // x, z of ten players per layout

void StartMatch() {
  bench_rows::CopySmallLeague(g_rows, kSideRows);
  static GAMEPLAY_MATCH_TEAMS teams{};
  teams.home_first = [] { return &g_rows[0][0]; };
  teams.home_next = [](const PLAYERDATA* p) { return NextRow(p, 0); };
  teams.away_first = [] { return &g_rows[1][0]; };
  teams.away_next = [](const PLAYERDATA* p) { return NextRow(p, 1); };
  teams.player_slot = [](const PLAYERDATA* p) {
    for (int side = 0; side < 2; ++side)
      if (p >= g_rows[side].data() && p < g_rows[side].data() + g_rows[side].size())
        return static_cast<int32_t>(p - g_rows[side].data());
    return -1;
  };
  bench_actors::StartCourt(&teams);
  Behavior_AttachStacks(0);
  Player_SetGameFlags(0, 1);
  game_type_fixture::Install();
  GameType_SetState(GAME_STATE_LIVE);
  GameTimer_SetRootSeconds(100.0f);
  RULES_STATE* r = Rules_GetState();
  r->offence = Player_GetTeamGameRecord(0);
  // The layouts stand in front of the +z basket: the home side attacks it
  // whichever way the rules' first side runs.
  r->court_sides[0].attack_direction = 1;
  r->court_sides[1].attack_direction = -1;
  r->period = 2;
  r->game_clock.value = 300.0f;
  r->shot_clock.value = r->shot_clock_length = 24.0f;
  int i = 0;
  for (GAME_ACTOR* a = Player_GetTeamGameRecord(0)->first_player; a && i < 5; a = Actor_GetNextTeammate(a)) g_home[i++] = a;
  i = 0;
  for (GAME_ACTOR* a = Player_GetTeamGameRecord(1)->first_player; a && i < 5; a = Actor_GetNextTeammate(a)) g_away[i++] = a;
  Ball_SetHolder(Ball_GetCurrentBall(), g_home[0]);
  // Half-court sets: the five attackers spread in front of the basket, each
  // defender a metre or two off his man toward the basket, upright.
  std::mt19937 rng(17);
  std::uniform_real_distribution<float> x(-650.0f, 650.0f), depth(250.0f, 850.0f), gap(60.0f, 200.0f);
  g_layouts.resize(kLayouts * 20);
  for (int l = 0; l < kLayouts; ++l)
    for (int k = 0; k < 5; ++k) {
      float* v = &g_layouts[l * 20 + k * 4];
      v[0] = x(rng);
      v[1] = kBasketZ - depth(rng);
      v[2] = v[0] * 0.8f;
      v[3] = v[1] + gap(rng);
    }
}

void Place(int l) {
  for (int k = 0; k < 5; ++k) {
    const float* v = &g_layouts[l * 20 + k * 4];
    g_home[k]->physics->position[0] = v[0];
    g_home[k]->physics->position[2] = v[1];
    g_away[k]->physics->position[0] = v[2];
    g_away[k]->physics->position[1] = 100.0f;
    g_away[k]->physics->position[2] = v[3];
  }
}

// ------------------------------------------------- the naive reference

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float ClampBetween(float v, float a, float b) { return a < b ? Clamp(v, a, b) : Clamp(v, b, a); }

// Both cones rebuilt with sinf and cosf for every defender.
float NaiveClearance(const GAME_ACTOR* s, float pass_length, int self) {
  const float* p = s->physics->position;
  const float e = std::hypot(p[0], p[2] - kBasketZ);
  const BEHAVIOR_SHOT_CONE_ROW* rows = &BEHAVIOR_SHOT_CONE_ROWS[self ? 0 : 2];
  float c = FLT_MAX;
  for (GAME_ACTOR* d = s->team->opponent->first_player; d; d = Actor_GetNextTeammate(d)) {
    if ((d->flags & 3u) || d->physics->position[1] < 60.96f) continue;
    float cl[2];
    for (int k = 0; k < 2; ++k) {
      BEHAVIOR_SHOT_CONE cone{};
      cone.origin[0] = p[0];
      cone.origin[2] = p[2];
      cone.origin[3] = 1.0f;
      cone.heading = static_cast<int32_t>(Util_Atan2Angle16(-p[0], kBasketZ - p[2]));
      cone.row = rows[k];
      const float l = static_cast<float>(cone.heading + rows[k].half_angle) * (6.2831853f / 65536.0f);
      const float r = static_cast<float>(cone.heading - rows[k].half_angle) * (6.2831853f / 65536.0f);
      cone.left[0] = p[0] + rows[k].radius * sinf(l);
      cone.left[2] = p[2] + rows[k].radius * cosf(l);
      cone.right[0] = p[0] + rows[k].radius * sinf(r);
      cone.right[2] = p[2] + rows[k].radius * cosf(r);
      cone.left[3] = cone.right[3] = 1.0f;
      cl[k] = Behavior_GetConeClearance(d, &cone);
    }
    const float v = ClampBetween(cl[0] + (e - 365.76f) * (cl[1] - cl[0]) / 213.36f, cl[0], cl[1]);
    if (v < c) c = v;
  }
  if (!self) c -= Clamp(0.1f + (pass_length - 1066.8f) / 1524.0f, 0.1f, 0.2f) * pass_length + 30.48f;
  return c;
}

// The openness score with the naive clearance (no plan, and the shots here
// stay in front of the backboard).
float NaiveOpenness(GAME_ACTOR* s, GAME_ACTOR* h) {
  BEHAVIOR_SHOT_CONTEXT ctx;
  Behavior_InitShotContext(&ctx, s);
  const float l = Behavior_GetShotContextUrgency(&ctx);
  const float* p = s->physics->position;
  const float dist = std::hypot(p[0], p[2] - kBasketZ);
  const int self = s == h;
  const int beyond = Rules_IsActorBeyondArc(s);
  static const float kDist[6] = {762.0f, 762.0f, 579.12f, 365.76f, 152.4f, 152.4f};
  static const float kMargin[6] = {182.88f, 182.88f, 152.4f, 121.92f, 91.44f, 91.44f};
  int u, q;
  if (dist < 365.76f) u = self ? 5 : 4, q = 3;
  else if (dist < 579.12f) u = 3, q = 2;
  else u = 2, q = beyond ? 0 : 1;
  const int slot = Actor_GetCourtSlot(s);
  const float ru = Behavior_GetZoneShotRating(s, slot, l, u), rq = Behavior_GetZoneShotRating(s, slot, l, q);
  if (rq < 1.0f && (((q == 0 || q == 1) && dist > 579.12f) || (q == 2 && dist > 304.8f))) return -1.0f;
  const float du = Behavior_GetZoneOpenDistance(u, ru, l), dq = Behavior_GetZoneOpenDistance(q, rq, l);
  const float t = (dist - kDist[u]) / (kDist[q] - kDist[u]);
  const float base = ClampBetween(du + (dq - du) * t, du, dq);
  const float m = ClampBetween(kMargin[u] + (kMargin[q] - kMargin[u]) * t, kMargin[u], kMargin[q]);
  const float up = base + m, down = base - m > 0.0f ? base - m : 0.0f;
  const float hp = std::hypot(h->physics->position[0] - p[0], h->physics->position[2] - p[2]);
  const float c = NaiveClearance(s, self ? 0.0f : hp, self);
  float score;
  if (base < c) score = Clamp((c - base) / (up - base), 0.0f, 1.0f);
  else if (base > down) score = Clamp((c - down) / (base - down) - 1.0f, -1.0f, 0.0f);
  else score = c >= base ? 0.0f : -1.0f;
  if (dist <= 792.48f) return score;
  const float z = score < 0.0f ? score : 0.0f;  // beyond 26 feet
  if (dist <= 830.58f) return score + (z - score) * (dist - 792.48f) / 38.1f;
  if (dist <= 1432.56f) return z + (-2.0f - z) * (dist - 830.58f) / 601.98f;
  return -2.0f;
}

float g_reference_sum = 0.0f;
float g_engine_sum = 0.0f;

// The shot and pass openness values of one choice, the opponent list walked
// again for each shooter.
float ReferenceOpennessSum(int l) {
  Place(l);
  float sum = NaiveOpenness(g_home[0], g_home[0]);
  for (int k = 1; k < 5; ++k) sum += NaiveOpenness(g_home[k], g_home[0]);
  return sum;
}
float EngineOpennessSum(int l) {
  Place(l);
  BEHAVIOR_SHOT_CONTEXT ctx;
  Behavior_InitShotContext(&ctx, g_home[0]);
  float sum = Behavior_ScoreShotOpenness(g_home[0], g_home[0], &ctx);
  for (int k = 1; k < 5; ++k) sum += Behavior_ScoreShotOpenness(g_home[k], g_home[0], &ctx);
  return sum;
}

void Check() {
  for (int l = 0; l < kLayouts; ++l) {
    const float a = ReferenceOpennessSum(l), b = EngineOpennessSum(l);
    if (std::fabs(a - b) > 1e-3f) {
      std::fprintf(stderr, "layout %d: reference %f, engine %f\n", l, a, b);
      std::abort();
    }
  }
}

// The fingerprint of the contexts and choices of the layouts, from the
// straightforward per-option build this benchmark first timed; the default
// league's ratings enter it, so a change of the shipped roster records it
// again.
constexpr uint64_t kRecordedFingerprint = 0x804ba2a0fa2f32fdull;

// Every player running, at speeds across the layouts from standing to a
// sprint (the timed layouts stand still).
void SetVelocities(int l, float scale) {
  const float k = scale * static_cast<float>(1 + l % 4) * 0.5f;
  for (int i = 0; i < 5; ++i) {
    float* h = g_home[i]->physics->velocity;
    float* a = g_away[i]->physics->velocity;
    h[0] = k * static_cast<float>(i - 2) * 120.0f;
    h[2] = k * (250.0f - 60.0f * static_cast<float>(i));
    a[0] = -k * static_cast<float>(i - 2) * 90.0f;
    a[2] = k * (-200.0f + 70.0f * static_cast<float>(i));
  }
}

void CheckFingerprint() {
  BEHAVIOR_OPTION_REQUEST request{};
  request.excluded = 1u << 2;
  bench_fingerprint::FINGERPRINT f;
  for (int l = 0; l < 2 * kLayouts; ++l) {
    Place(l % kLayouts);
    SetVelocities(l, l < kLayouts ? 0.0f : 1.0f);
    BEHAVIOR_OPTION_CONTEXT context;
    Behavior_BuildOptionContext(&context, &request, g_home[0], 0);
    Behavior_ChooseHandlerOption(&context, &request, g_home[0]);
    f.Add(context.mate_count);
    for (int32_t i = 0; i < context.mate_count; ++i) {
      f.Add(context.mates[i].mate);
      f.Add(context.mates[i].situation);
    }
    for (const float s : context.scores) f.Add(s);
    f.Add(context.pressure);
    f.Add(context.chosen_option);
    f.Add(context.chosen_actor);
  }
  SetVelocities(0, 0.0f);
  if (f.hash != kRecordedFingerprint) {
    std::fprintf(stderr, "behavior_option_bench: fingerprint %#llx, recorded %#llx\n",
                 static_cast<unsigned long long>(f.hash), static_cast<unsigned long long>(kRecordedFingerprint));
    std::abort();
  }
}

void BM_OptionChoice(benchmark::State& state) {
  BEHAVIOR_OPTION_REQUEST request{};
  request.excluded = 1u << 2;  // no drive: the lane walk is the direction fan's benchmark
  bench_ratio::Alternate(state, {{"engine", [&] {
                                    int32_t sum = 0;
                                    for (int l = 0; l < kLayouts; ++l) {
                                      Place(l);
                                      BEHAVIOR_OPTION_CONTEXT context;
                                      Behavior_BuildOptionContext(&context, &request, g_home[0], 0);
                                      Behavior_ChooseHandlerOption(&context, &request, g_home[0]);
                                      sum += context.chosen_option;
                                    }
                                    benchmark::DoNotOptimize(sum);
                                  }},
                                 {"naive", [&] {
                                    // The same build and the other nine scorers; the shot and
                                    // the pass values the naive way.
                                    float sum = 0.0f;
                                    BEHAVIOR_OPTION_REQUEST others = request;
                                    others.excluded |= (1u << 1) | (1u << 3);
                                    for (int l = 0; l < kLayouts; ++l) {
                                      sum += ReferenceOpennessSum(l);
                                      BEHAVIOR_OPTION_CONTEXT context;
                                      Behavior_BuildOptionContext(&context, &others, g_home[0], 0);
                                      Behavior_ChooseHandlerOption(&context, &others, g_home[0]);
                                      sum += static_cast<float>(context.chosen_option);
                                    }
                                    benchmark::DoNotOptimize(sum);
                                  }},
                                 {"build", [&] {
                                    // Ours without its choice: the build both sides run.
                                    int32_t sum = 0;
                                    for (int l = 0; l < kLayouts; ++l) {
                                      Place(l);
                                      BEHAVIOR_OPTION_CONTEXT context;
                                      Behavior_BuildOptionContext(&context, &request, g_home[0], 0);
                                      sum += context.mate_count;
                                    }
                                    benchmark::DoNotOptimize(sum);
                                  }}});
}
BENCHMARK(BM_OptionChoice);

}  // namespace behavior_option_bench

int main(int argc, char** argv) {
  behavior_option_bench::StartMatch();
  behavior_option_bench::Check();
  behavior_option_bench::CheckFingerprint();
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Ratios to the references (goals as stated):");
  bench_ratio::PrintRatio(reporter, "context build and choice vs naive cones and rescans", "BM_OptionChoice", "engine",
                          "naive", bench_ratio::RATIO_TIME, "at most 0.5");
  bench_ratio::PrintRatio(reporter, "the context build alone vs the naive side (ours were its choice free)",
                          "BM_OptionChoice", "build", "naive", bench_ratio::RATIO_TIME, nullptr);
  benchmark::Shutdown();
  return 0;
}
