// Every defender's spot against his man, frame by frame over a recorded
// possession, against the same spots made by a reference that rebuilds the
// guard context inside each sub-step (as a spot would without the shared
// context), alternated in one benchmark. A 10-player match of the small
// league in live play: the possession is 120 recorded frames (1/60 s) of
// the five attackers moving through a half-court set, the ball handler
// driving from the top, each defender a metre or two off his man toward the
// basket and trailing him. Each pass replays the frames: the positions and
// velocities are set, then ours builds the context of each pair once and
// computes the guard spot (CourtEval_ComputeGuardSpot); the reference
// walks the same path of the spot, rebuilding the context before the
// anchor, the cushions, the shade, the recover, the lead, the pressure
// flag, the handler's shade and the clamp. Both make the same spots; the
// count that agree is printed, with the frame's share of the 60 Hz budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_actors.h"
#include "bench/bench_ratio.h"
#include "bench/bench_rows.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spot_steps.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/player_data.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "tests/support/game_type_fixture.h"

namespace defender_spots_bench {

constexpr int kFrames = 120;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSideRows = 12;
constexpr float kBasketZ = 1274.445f;

GAME_ACTOR* g_home[5];
GAME_ACTOR* g_away[5];

void StartMatch() {
  static const GAMEPLAY_MATCH_TEAMS teams = bench_rows::SmallLeagueTeams(kSideRows);
  bench_actors::StartCourt(&teams);
  Behavior_AttachStacks(0);
  Player_SetGameFlags(0, 1);
  game_type_fixture::Install();
  GameType_SetState(GAME_STATE_LIVE);
  GameTimer_SetRootSeconds(100.0f);
  RULES_STATE* r = Rules_GetState();
  r->offence = Player_GetTeamGameRecord(0);
  r->defence = Player_GetTeamGameRecord(1);
  int i = 0;
  for (GAME_ACTOR* a = Player_GetTeamGameRecord(0)->first_player; a && i < 5; a = Actor_GetNextTeammate(a)) g_home[i++] = a;
  i = 0;
  for (GAME_ACTOR* a = Player_GetTeamGameRecord(1)->first_player; a && i < 5; a = Actor_GetNextTeammate(a)) g_away[i++] = a;
  Ball_SetHolder(Ball_GetCurrentBall(), g_home[0]);
  for (int s = 1; s <= 5; ++s) CourtEval_GetDefenderSlot(s)->ball_target = g_home[0];
}

// One player's recorded frame: x, z and the velocity's x, z.
struct MOTION {
  float x, z, vx, vz;
};
std::vector<MOTION> g_possession;  // kFrames x 10 (home 0..4, away 0..4)

void RecordPossession() {
  std::mt19937 rng(23);
  std::uniform_real_distribution<float> jitter(-60.0f, 60.0f), gap(90.0f, 200.0f);
  const float start[5][2] = {{0.0f, 420.0f}, {-520.0f, 700.0f}, {520.0f, 700.0f}, {-300.0f, 1100.0f}, {300.0f, 1100.0f}};
  const float goal[5][2] = {{60.0f, 1000.0f}, {-600.0f, 1150.0f}, {450.0f, 850.0f}, {250.0f, 1150.0f}, {-200.0f, 950.0f}};
  float g[5];
  for (float& v : g) v = gap(rng);
  g_possession.resize(static_cast<size_t>(kFrames) * 10);
  for (int f = 0; f < kFrames; ++f) {
    const float t = static_cast<float>(f) / static_cast<float>(kFrames - 1);
    for (int p = 0; p < 5; ++p) {
      const float vx = (goal[p][0] - start[p][0]) / (kFrames * kFrame);
      const float vz = (goal[p][1] - start[p][1]) / (kFrames * kFrame);
      const MOTION a = {start[p][0] + (goal[p][0] - start[p][0]) * t, start[p][1] + (goal[p][1] - start[p][1]) * t, vx, vz};
      // The defender off his man toward the basket, trailing and drifting.
      const float bx = -a.x, bz = kBasketZ - a.z, len = std::hypot(bx, bz);
      const float off = g[p] - 40.0f * t;
      const MOTION d = {a.x + bx / len * off + jitter(rng) * 0.2f, a.z + bz / len * off + jitter(rng) * 0.2f, vx * 0.9f,
                        vz * 0.9f};
      g_possession[static_cast<size_t>(f) * 10 + p] = a;
      g_possession[static_cast<size_t>(f) * 10 + 5 + p] = d;
    }
  }
}

void SetFrame(int f) {
  for (int p = 0; p < 10; ++p) {
    const MOTION& m = g_possession[static_cast<size_t>(f) * 10 + p];
    GAME_ACTOR* a = p < 5 ? g_home[p] : g_away[p - 5];
    a->physics->position[0] = m.x;
    a->physics->position[2] = m.z;
    a->physics->velocity[0] = m.vx;
    a->physics->velocity[2] = m.vz;
    a->anim_state->stand_still_time = 0.0f;
  }
}

int32_t Level(GAME_ACTOR* d, GAME_ACTOR* o) { return CourtEval_ChoosePickupLevel(d, o, 0); }

void Ours(COURTEVAL_GUARD_SPOT* out) {
  for (int p = 0; p < 5; ++p) {
    COURTEVAL_GUARD_CONTEXT c;
    CourtEval_BuildGuardContext(&c, g_away[p], g_home[p], Level(g_away[p], g_home[p]));
    out[p] = COURTEVAL_GUARD_SPOT{};
    CourtEval_ComputeGuardSpot(&out[p], &c);
  }
}

// The reference: the live-play path of the spot with a fresh context for
// every step.
constexpr TUNING_CURVE3 kClose = {0.0f, 0.5f, 1.0f, 91.44f, 45.72f, 15.24f};
constexpr TUNING_CURVE3 kPoor = {0.0f, 0.5f, 1.0f, 274.32f, 213.36f, 182.88f};
constexpr TUNING_CURVE3 kGood = {0.0f, 0.5f, 1.0f, 182.88f, 121.92f, 76.2f};
constexpr TUNING_CURVE3 kWeight = {25.0f, 50.0f, 75.0f, 1.0f, 0.5f, 0.0f};

COURTEVAL_GUARD_CONTEXT Fresh(GAME_ACTOR* d, GAME_ACTOR* o) {
  COURTEVAL_GUARD_CONTEXT c;
  CourtEval_BuildGuardContext(&c, d, o, Level(d, o));
  return c;
}

void Rebuilt(GAME_ACTOR* d, GAME_ACTOR* o, COURTEVAL_GUARD_SPOT* spot) {
  *spot = COURTEVAL_GUARD_SPOT{};
  spot->flags = GUARD_SPOT_TIGHT;
  COURTEVAL_GUARD_CONTEXT c = Fresh(d, o);
  float P[4];
  if (c.pickupLevel >= 1 && c.opponentToBasket > 1158.24f) {
    CourtEval_ComputeFarGuardSpot(&c, spot);
    std::copy(spot->point, spot->point + 4, P);
    c = Fresh(d, o);
    CourtEval_RecoverTowardBasket(&c, P, 15.24f, 167.64f);
    c = Fresh(d, o);
    CourtEval_ClampGuardSpot(&c, P);
    std::copy(P, P + 4, spot->point);
    c = Fresh(d, o);
    spot->flags |= CourtEval_GetPressureFlag(&c);
  } else {
    float A[4];
    CourtEval_GetGuardAnchor(&c, A);
    c = Fresh(d, o);
    const float t = c.tightness;
    const float near = TeamAI_EvalCurve3(&kClose, t);
    const float w = TeamAI_EvalCurve3(&kWeight, TeamAI_InterpolateRating(o, 1, c.opponentToBasket));
    const float far = (1.0f - w) * TeamAI_EvalCurve3(&kGood, t) + w * TeamAI_EvalCurve3(&kPoor, t);
    const uint32_t of = o->anim_state->flag_word1;
    const float D = (of & 0x40u) && !(of & 0x20u) ? 91.44f : c.opponentToBasket;
    float cushion = std::clamp(near + (D - 457.2f) * (far - near) / 274.32f, std::min(near, far), std::max(near, far));
    c = Fresh(d, o);
    const float e = Actor_GetPickupEdgeCushion(&c);
    if (e > 0.0f) {
      spot->flags |= GUARD_SPOT_EXTRA_CUSHION;
      cushion += e;
    }
    c = Fresh(d, o);
    cushion = std::max(cushion + c.bodyWidthCopy, CourtEval_GetMinimumCushion(&c));
    cushion = std::min(std::max(cushion, 0.0f), std::max(c.opponentToBasket - 30.48f, 1.0f));
    float shade[4];
    c = Fresh(d, o);
    CourtEval_GetLateralShade(&c, shade);
    P[0] = A[0] + cushion * c.toBasket[0] + shade[0];
    P[1] = 0.0f;
    P[2] = A[2] + cushion * c.toBasket[2] + shade[2];
    P[3] = 1.0f;
    c = Fresh(d, o);
    const bool shaping = !(c.trapping && c.separation > 152.4f);
    if (shaping) {
      CourtEval_RecoverTowardBasket(&c, P, 30.48f, 91.44f);
      c = Fresh(d, o);
      CourtEval_LeadRunningOpponent(&c, P);
    }
    c = Fresh(d, o);
    spot->flags |= CourtEval_GetPressureFlag(&c);
    if (shaping) {
      c = Fresh(d, o);
      CourtEval_ShadeBallHandler(&c, P);
    }
    c = Fresh(d, o);
    CourtEval_ClampGuardSpot(&c, P);
    std::copy(P, P + 4, spot->point);
  }
  if (CourtEval_IsDefenderBeaten(d, o, spot)) {
    spot->flags |= GUARD_SPOT_BEATEN;
    return;
  }
  if (spot->flags & GUARD_SPOT_PRESSURE) return;
  if (CourtEval_IsSpotLoose(spot, d, o)) spot->flags |= GUARD_SPOT_LOOSE;
}

int g_agree = 0, g_total = 0;

void BM_DefenderSpots(benchmark::State& state) {
  std::vector<COURTEVAL_GUARD_SPOT> ours(static_cast<size_t>(kFrames) * 5), reference(ours.size());
  auto run_ours = [&] {
    for (int f = 0; f < kFrames; ++f) {
      SetFrame(f);
      Ours(&ours[static_cast<size_t>(f) * 5]);
    }
    benchmark::DoNotOptimize(ours.data());
  };
  auto run_reference = [&] {
    for (int f = 0; f < kFrames; ++f) {
      SetFrame(f);
      for (int p = 0; p < 5; ++p) Rebuilt(g_away[p], g_home[p], &reference[static_cast<size_t>(f) * 5 + p]);
    }
    benchmark::DoNotOptimize(reference.data());
  };
  bench_ratio::Alternate(state, {{"spots", run_ours}, {"rebuilt", run_reference}});
  g_agree = 0;
  g_total = static_cast<int>(ours.size());
  for (size_t i = 0; i < ours.size(); ++i)
    g_agree += std::fabs(ours[i].point[0] - reference[i].point[0]) < 1e-3f &&
               std::fabs(ours[i].point[2] - reference[i].point[2]) < 1e-3f && ours[i].flags == reference[i].flags;
}
BENCHMARK(BM_DefenderSpots);

}  // namespace defender_spots_bench

int main(int argc, char** argv) {
  defender_spots_bench::StartMatch();
  defender_spots_bench::RecordPossession();
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to the reference (below 1 is faster):");
  char note[160];
  const bench_ratio::MEDIAN m = reporter.Ratio("BM_DefenderSpots", "spots", "rebuilt", bench_ratio::RATIO_TIME);
  const double frame_ns = m.ours_ns.empty() ? 0.0 : m.ours_ns[m.ours_ns.size() / 2] / defender_spots_bench::kFrames;
  std::snprintf(note, sizeof note, "%d of %d spots the same; one frame's spots %.0f ns, %.4f of the 60 Hz frame",
                defender_spots_bench::g_agree, defender_spots_bench::g_total, frame_ns, frame_ns / (1e9 / 60.0));
  bench_ratio::PrintRatio(reporter, "defender spots vs the context rebuilt in each sub-step", "BM_DefenderSpots",
                          "spots", "rebuilt", bench_ratio::RATIO_TIME, "<= 0.6", note);
  benchmark::Shutdown();
  return 0;
}
