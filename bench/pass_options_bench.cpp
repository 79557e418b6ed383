// The pass-option builder CourtEval_EvaluateCandidates over a 10-player match
// started through the game start, in live play: the ball holder with all
// five defenders within 304.8 cm of him (six options), a receiver's target
// 560 cm away. The reference builds the same six options from the same
// steps (entries, flight set-up, lead side, pass kind, openness, lane value,
// cover) but finds the interceptions the naive way: for every opponent it
// steps the ball's flight in 1/120 s samples and keeps the closest reach of
// any sample. Also printed: the time of one build and its share of the
// 60 Hz frame budget. The set-up stops unless the engine's six options
// equal (bit for bit) the recorded ones.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_fingerprint.h"
#include "bench/bench_ratio.h"
#include "bench/bench_rows.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/anim/services/ai_decisions.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/passes/pass_options.h"
#include "tests/support/game_type_fixture.h"

namespace pass_options_bench {

constexpr int kSideRows = 12;
constexpr float kSample = 1.0f / 120.0f;
// The fingerprint of the six options, from the straightforward per-option
// build this benchmark first timed, recorded again since on the match the
// current game start gives.
constexpr uint64_t kRecordedFingerprint = 0xf0791a7c69c49e6aull;

struct MATCH {
  GAME_ACTOR* holder = nullptr;
  GAME_ACTOR* receiver = nullptr;
  MOVE_DECISION decision{};

  MATCH() {
    bench_rows::InstallSmallLeagueTeams(kSideRows);
    game_type_fixture::Install();  // a normal game, five players a side
    Util_GetGameRandomGenerator().Seed(85);
    Player_StartGame(1);
    GameType_SetState(GAME_STATE_LIVE);
    holder = Player_GetTeamGameRecord(0)->first_player;
    receiver = Actor_GetNextTeammate(holder);
    if (!holder || !receiver) std::abort();
    Place(holder, 0.0f, 300.0f, 0.0f, 0.0f);
    Place(receiver, 200.0f, 830.0f, 150.0f, 300.0f);
    int i = 0;
    for (GAME_ACTOR* a = Actor_GetNextTeammate(receiver); a; a = Actor_GetNextTeammate(a), ++i)
      Place(a, -600.0f + 400.0f * static_cast<float>(i), 1000.0f, 0.0f, 0.0f);
    i = 0;
    for (GAME_ACTOR* o = Player_GetTeamGameRecord(1)->first_player; o; o = Actor_GetNextTeammate(o), ++i)
      Place(o, -220.0f + 110.0f * static_cast<float>(i), 420.0f + 30.0f * static_cast<float>(i % 2),
            40.0f * static_cast<float>(i - 2), 120.0f);
    Ball_SetHolder(Ball_GetCurrentBall(), holder);
    decision.predicted_point[0] = 0.0f;
    decision.predicted_point[2] = 300.0f;
    decision.predicted_point[3] = 1.0f;
    decision.target_point[0] = 200.0f;
    decision.target_point[2] = 830.0f;
    decision.target_point[3] = 1.0f;
    MOVE_DECISION d = decision;
    CourtEval_EvaluateCandidates(&d, holder, receiver, 0u);
    if (d.option_count != MOVE_OPTIONS) {
      std::fprintf(stderr, "pass_options_bench: %d options\n", d.option_count);
      std::abort();
    }
    bench_fingerprint::FINGERPRINT f;
    f.Add(d);
    if (f.hash != kRecordedFingerprint) {
      std::fprintf(stderr, "pass_options_bench: fingerprint %#llx, recorded %#llx\n",
                   static_cast<unsigned long long>(f.hash), static_cast<unsigned long long>(kRecordedFingerprint));
      std::abort();
    }
  }
  static void Place(GAME_ACTOR* a, float x, float z, float vx, float vz) {
    a->physics->position[0] = x;
    a->physics->position[2] = z;
    a->physics->velocity[0] = vx;
    a->physics->velocity[2] = vz;
  }
};

MATCH& Match() {
  static MATCH* m = new MATCH();
  return *m;
}

// ------------------------------------------------- the reference

bool Teammates(const GAME_ACTOR* a, const GAME_ACTOR* b) { return a && b && a->team == b->team; }

void NaiveInterceptions(TEAMAI_OPTION_EVALUATION* e) {
  const float ts = TeamAI_GetPassReleaseDelay(e->reference, e->target);
  for (int32_t i = 0; i < e->count; ++i) {
    TEAMAI_OPTION_ENTRY& n = e->entries[i];
    GAME_ACTOR* a = n.actor;
    if (Teammates(a, e->reference) || a == e->option_actor || a == e->side_defender) continue;
    KZVECTOR4 d = {n.lateral, 0.0f, n.along, 0.0f}, r;
    Util_RotateVecByAngle16(&r, &d, e->frame_heading);
    const float h[4] = {e->origin[0] + r.x, 0.0f, e->origin[2] + r.z, 1.0f};
    const float m = TeamAI_GetChaseSpeed(a);
    float best = INFINITY, best_point[4] = {};
    for (float t = 0.0f; t <= e->flight_time; t += kSample) {
      float ball[4], reach[4];
      Ball_GetFlightPoint(&e->flight, t, ball);
      if (ball[1] >= 320.04f * a->scale) continue;
      if (!TeamAI_GetReachPoint(a, h, m, ball, ts + t, reach)) continue;
      const float dx = ball[0] - reach[0], dy = ball[1] - reach[1], dz = ball[2] - reach[2];
      const float gap = std::sqrt(dx * dx + dy * dy + dz * dz);
      if (gap < best) {
        best = gap;
        for (int k = 0; k < 4; ++k) best_point[k] = reach[k];
      }
    }
    if (!std::isfinite(best)) continue;
    n.distance = best;
    KZVECTOR4 q = {best_point[0] - e->origin[0], 0.0f, best_point[2] - e->origin[2], 0.0f}, f;
    Util_RotateVecByAngle16(&f, &q, -e->frame_heading);
    n.lateral = f.x;
    n.along = f.z;
  }
}

void ReferenceOption(MOVE_DECISION* s, GAME_ACTOR* v, GAME_ACTOR* p, GAME_ACTOR* o, GAME_ACTOR* side, uint32_t f) {
  TEAMAI_OPTION_EVALUATION e{};
  for (int k = 0; k < 4; ++k) {
    e.origin[k] = s->predicted_point[k];
    e.target[k] = s->target_point[k];
  }
  e.distance = std::hypot(e.target[0] - e.origin[0], e.target[2] - e.origin[2]);
  e.option_flags = f;
  e.reference = v;
  e.player = p;
  e.option_actor = o;
  e.side_defender = side;
  e.kind = (s->flags & SITUATION_FLAG_FAST_BREAK_LANE) ? 2 : (s->flags & SITUATION_FLAG_STATE_4C) ? 1 : 0;
  e.kind1_path = TeamAI_TestKind1Path(&e);
  const int32_t cut = (s->flags & SITUATION_FLAG_CUT_OPEN) || (s->flags2 & SITUATION_FLAG2_DENIED) ? 1 : 0;
  const int32_t special = (s->flags & SITUATION_FLAG_SPECIAL_PLAY) ? 1 : 0;
  const int32_t cutting = TeamAI_IsReceiverCutting(&e);
  const int32_t fast = (s->flags & SITUATION_FLAG_FAST_BREAK_LANE) ? 1 : 0;
  const int32_t no_finish = TeamAI_IsCloseFinishOption(s, &e) ? 0 : 1;
  TeamAI_BuildOptionEntries(&e);
  for (int pass = 0; pass < 6; ++pass) {
    const int32_t before = e.kind;
    TeamAI_SetUpOptionFlight(s, &e);
    NaiveInterceptions(&e);
    TeamAI_ChooseLeadSide(&e, s->situation_kind, s->target_set);
    TeamAI_ChoosePassKind(&e, cut, special, cutting, fast, no_finish);
    if (e.kind == before) break;
  }
  MOVE_OPTION& opt = s->options[s->option_count++];
  opt.actor = o;
  opt.pass_kind = e.kind;
  opt.lead_side = e.lead_side;
  opt.flight_code = e.flight_code;
  opt.openness = TeamAI_GetOptionOpenness(&e, cut);
  opt.long_lead = e.long_lead;
  opt.lane_value = TeamAI_GetOptionLaneValue(&e);
  opt.target_cover = TeamAI_GetOptionTargetCover(s, v);
}

void ReferenceBuild(MOVE_DECISION* s, GAME_ACTOR* v, GAME_ACTOR* p) {
  GAME_ACTOR* side = TeamAI_FindSideDefender(v, s, p);
  s->option_count = 0;
  s->option_index = 0;
  ReferenceOption(s, v, p, nullptr, side, 0u);
  GAME_ACTOR* near[MOVE_OPTIONS - 1];
  const int32_t n = TeamAI_CollectNearbyOpponents(v, p, near, MOVE_OPTIONS - 1);
  for (int32_t i = 0; i < n; ++i) ReferenceOption(s, v, p, near[i], side, 0x100u);
}

void BM_PassOptions(benchmark::State& state) {
  MATCH& m = Match();
  bench_ratio::Alternate(state, {{"options",
                                  [&m] {
                                    MOVE_DECISION d = m.decision;
                                    CourtEval_EvaluateCandidates(&d, m.holder, m.receiver, 0u);
                                    benchmark::DoNotOptimize(d);
                                  }},
                                 {"reference", [&m] {
                                    MOVE_DECISION d = m.decision;
                                    ReferenceBuild(&d, m.holder, m.receiver);
                                    benchmark::DoNotOptimize(d);
                                  }}});
}
BENCHMARK(BM_PassOptions);

}  // namespace pass_options_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading(
      "Time ratio to the same option builder stepping the ball flight in 1/120 s samples (below 1 is faster):");
  char note[200] = "";
  const double pass = reporter.PassTime("BM_PassOptions", "options");
  if (pass > 0)
    std::snprintf(note, sizeof note, "%.2f us a build of six options, %.5f of the 60 Hz budget", pass / 1000.0,
                  pass / (1e9 / 60.0));
  bench_ratio::PrintRatio(reporter, "pass-option builder vs naive sampled interceptions", "BM_PassOptions", "options",
                          "reference", bench_ratio::RATIO_TIME, "<= 0.3", note);
  benchmark::Shutdown();
  return 0;
}
