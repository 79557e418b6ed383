// The defence frame step TeamAI_StepDefenceFrame, 5 on 5, over a recorded
// half-court possession (every player's path sampled once from a seeded
// walk, the ball with the home point guard), against the same step whose
// matchup switching refills every pair record of the 5 x 5 table inside its
// trade loop (for each pair of defenders weighed) and refills the pairs its
// pick-up weighs where it weighs them, instead of filling the table once a
// frame. Both sides run the same steps in the same order from the same
// records and end with the same assignments (checked once). Also printed:
// the time of one frame's step and its share of the 60 Hz frame budget.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/bench_ratio.h"
#include "bench/bench_rows.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/reaction_requests.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/matchup_pairs.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/courteval/defence/trap_machine.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "tests/support/game_type_fixture.h"

namespace defence_frame_bench {

constexpr int kFrames = 30;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSideRows = 12;

struct MATCH {
  GAME_ACTOR* players[2][5] = {};
  std::vector<float> path;  // per frame, per player: x, z
  TEAM_CONTROL_RECORD start[2];

  MATCH() {
    bench_rows::InstallSmallLeagueTeams(kSideRows);
    game_type_fixture::Install();  // a normal game, five players a side
    Util_GetGameRandomGenerator().Seed(84);
    Player_StartGame(1);
    GameType_SetState(10);
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      const int32_t slot = Actor_GetCourtSlot(p);
      if (p->team && slot >= 1 && slot <= 5) players[p->team->side_index & 1][slot - 1] = p;
    }
    for (auto& side : players)
      for (GAME_ACTOR* p : side)
        if (!p) {
          std::fprintf(stderr, "defence_frame_bench: a court slot without a player\n");
          std::abort();
        }
    TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Player_GetTeamGameRecord(1));
    for (int s = 1; s <= 5; ++s) c->assigned_opponents[s] = c->default_opponents[s] = players[0][s - 1];
    // The possession: attackers drift about their spots, defenders shadow
    // them a step toward the basket, with a seeded jitter.
    const float dir = static_cast<float>(Actor_GetAttackDirection(Player_GetTeamGameRecord(0)));
    for (int f = 0; f < kFrames; ++f)
      for (int s = 0; s < 5; ++s) {
        const float t = static_cast<float>(f) * kFrame;
        const float jitter = static_cast<float>(Util_RandomIntInRange(-20, 20));
        const float x = -500.0f + 250.0f * static_cast<float>(s) + 200.0f * std::sin(t * 2.0f + s);
        const float z = dir * (800.0f + 150.0f * std::cos(t * 1.5f + 2 * s));
        path.insert(path.end(), {x, z, x + jitter, z + dir * (90.0f + jitter)});
      }
    Ball_SetHolder(Ball_GetCurrentBall(), players[0][0]);
    for (int side = 0; side < 2; ++side) start[side] = *CourtEval_GetTeamControl(Player_GetTeamGameRecord(side));
  }
  void Reset() {
    for (int side = 0; side < 2; ++side) *CourtEval_GetTeamControl(Player_GetTeamGameRecord(side)) = start[side];
    CourtEval_ResetMatchupPairs();
    CourtEval_ResetTrapMachine();
    Actor_ResetReactionRequests();
    Util_GetGameRandomGenerator().Seed(7);
  }
  void Place(int f) {
    const float* row = &path[static_cast<size_t>(f) * 5 * 4];
    for (int s = 0; s < 5; ++s) {
      players[0][s]->physics->position[0] = row[4 * s];
      players[0][s]->physics->position[2] = row[4 * s + 1];
      players[1][s]->physics->position[0] = row[4 * s + 2];
      players[1][s]->physics->position[2] = row[4 * s + 3];
    }
  }
};

MATCH& Match() {
  static MATCH* m = new MATCH();
  return *m;
}

// ------------------------------------------------- the reference

float RefilledCost(GAME_ACTOR* d, GAME_ACTOR* e) {
  COURTEVAL_MATCHUP_PAIR p;
  CourtEval_FillMatchupPair(&p, d, e);
  return p.cost;
}

void RefillTable(TEAM_GAME_RECORD* t) {
  for (GAME_ACTOR* d = t->first_player; d; d = Actor_GetNextTeammate(d))
    for (GAME_ACTOR* e = t->opponent->first_player; e; e = Actor_GetNextTeammate(e))
      CourtEval_FillMatchupPair(CourtEval_GetMatchupPair(Actor_GetCourtSlot(d), Actor_GetCourtSlot(e)), d, e);
}
float TableCost(const GAME_ACTOR* d, const GAME_ACTOR* e) {
  return CourtEval_GetMatchupPair(Actor_GetCourtSlot(d), Actor_GetCourtSlot(e))->cost;
}

// The matchup switching with the table refilled inside the trade loop.
void NaiveUpdateMatchups(TEAM_GAME_RECORD* t) {
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(t);
  if (!c || (CourtEval_CurrentFlags() & (CONTROL_STATE_FLAG_ZONE | CONTROL_STATE_FLAG_DOUBLE_TEAM))) return;
  GAME_ACTOR* g = Rules_GetBallHolder();
  if (!g) g = Actor_GetBallHandler();
  for (GAME_ACTOR* d = t->first_player; d; d = Actor_GetNextTeammate(d)) {
    const int32_t slot = Actor_GetCourtSlot(d);
    c->assignment_times[slot] += GameTimer_GetLastStep();
    for (GAME_ACTOR* e = t->opponent->first_player; e; e = Actor_GetNextTeammate(e))
      CourtEval_FillMatchupPair(CourtEval_GetMatchupPair(slot, Actor_GetCourtSlot(e)), d, e);
  }
  if (g && g->team == t->opponent) {
    GAME_ACTOR* w = Player_FindMatchedOpponent(g);
    GAME_ACTOR* p3 = nullptr;
    float best = 0.0f;
    for (GAME_ACTOR* d = t->first_player; d; d = Actor_GetNextTeammate(d)) {
      const float cost = RefilledCost(d, g);
      if (!p3 || cost < best) p3 = d, best = cost;
    }
    if (p3 && p3 != w && w) {
      const float gap = std::fabs(RefilledCost(w, g) - RefilledCost(p3, g));
      GAME_ACTOR* q = Actor_GetOpponent(p3);
      const float m = CourtEval_GetDefaultOpponent(p3) == g ? 0.0f : MATCHUP_PICKUP_MARGIN;
      const bool take = (gap >= MATCHUP_PICKUP_GAP && GameType_GetRuleWord(4) <= 3) || !q ||
                        RefilledCost(w, q) + RefilledCost(p3, g) - (RefilledCost(p3, q) + RefilledCost(w, g)) - m <= 0.0f;
      if (take) CourtEval_SwitchAssignment(p3, g, 0);
    }
  }
  GAME_ACTOR *best_m = nullptr, *best_v = nullptr;
  float best_gain = 0.0f;
  for (GAME_ACTOR* m = t->first_player; m; m = Actor_GetNextTeammate(m)) {
    GAME_ACTOR* u = Actor_GetOpponent(m);
    if (!u || u == g || u->team != t->opponent) continue;
    for (GAME_ACTOR* v = Actor_GetNextTeammate(m); v; v = Actor_GetNextTeammate(v)) {
      GAME_ACTOR* w = Actor_GetOpponent(v);
      if (!w || w == g) continue;
      RefillTable(t);
      const float gain = TableCost(v, u) + TableCost(m, w) - (TableCost(m, u) + TableCost(v, w));
      if (!best_m || gain < best_gain) best_m = m, best_v = v, best_gain = gain;
    }
  }
  if (!best_m || best_gain >= MATCHUP_TRADE_MARGIN - 0.001f) return;
  GAME_ACTOR* u = Actor_GetOpponent(best_m);
  GAME_ACTOR* w = Actor_GetOpponent(best_v);
  CourtEval_SwitchAssignment(best_m, w, 0);
  Behavior_PushTimedBallCheck(best_v, w, best_m, 0.0f);
  Behavior_PushTimedBallCheck(best_m, u, best_v, 0.0f);
}

// The defence frame's steps in their order with the naive switching.
void ReferenceStep(TEAM_GAME_RECORD* t) {
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(t);
  if (!(GameType_GetRuleWord(0) & (1u << 16)) && c->pressure_call_active) {
    c->pressure_call_active = 0;
    c->pressure_target = nullptr;
  }
  const int32_t scheme = c->current_scheme;
  CourtEval_UpdateScreenSwitches(t);
  CourtEval_UpdateTrap(t);
  NaiveUpdateMatchups(t);
  CourtEval_FollowPressureCall(t);
  CourtEval_UpdateCloseOnHolder(t);
  if (const CONTROL_STATE_DESC* row = CourtEval_GetControlStateRow(scheme); row && row->update) row->update(t);
}

// ------------------------------------------------- the two sides

void Pass(MATCH& m, bool reference) {
  m.Reset();
  TEAM_GAME_RECORD* defence = Player_GetTeamGameRecord(1);
  for (int f = 0; f < kFrames; ++f) {
    m.Place(f);
    if (reference)
      ReferenceStep(defence);
    else
      TeamAI_StepDefenceFrame(defence);
  }
}

// Both sides leave the same assignments.
void CheckSameResult(MATCH& m) {
  GAME_ACTOR* after[2][6] = {};
  for (int side = 0; side < 2; ++side) {
    Pass(m, side == 1);
    for (int s = 1; s <= 5; ++s)
      after[side][s] = CourtEval_GetTeamControl(Player_GetTeamGameRecord(1))->assigned_opponents[s];
  }
  for (int s = 1; s <= 5; ++s)
    if (after[0][s] != after[1][s]) {
      std::fprintf(stderr, "defence_frame_bench: the sides disagree on slot %d\n", s);
      std::abort();
    }
}

void BM_DefenceFrame(benchmark::State& state) {
  MATCH& m = Match();
  GameTimer_StepRoot(kFrame);  // the frame time both sides read
  CheckSameResult(m);
  bench_ratio::Alternate(state, {{"defence",
                                  [&m] {
                                    Pass(m, false);
                                    benchmark::ClobberMemory();
                                  }},
                                 {"reference", [&m] {
                                    Pass(m, true);
                                    benchmark::ClobberMemory();
                                  }}});
}
BENCHMARK(BM_DefenceFrame);

}  // namespace defence_frame_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to the same defence step refilling its pair records (below 1 is faster):");
  char note[200] = "";
  const double pass = reporter.PassTime("BM_DefenceFrame", "defence");
  if (pass > 0) {
    const double frame_ns = pass / defence_frame_bench::kFrames;
    std::snprintf(note, sizeof note, "%.2f us a frame's step, %.5f of the 60 Hz budget", frame_ns / 1000.0,
                  frame_ns / (1e9 / 60.0));
  }
  bench_ratio::PrintRatio(reporter, "defence step vs the same step refilling the table in its trade loop", "BM_DefenceFrame",
                          "defence", "reference", bench_ratio::RATIO_TIME, "<= 0.5", note);
  benchmark::Shutdown();
  return 0;
}
