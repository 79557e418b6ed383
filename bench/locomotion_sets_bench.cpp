// The locomotion state's evaluation (MultiAnim_EvaluateLocomotion) of the
// ten players of a started live match over a table of 78 locomotion sets,
// against the same evaluation with the situation mask rebuilt for every
// row the set choice scans. Each player's own covering row sits near the
// end of the table, behind rows that miss his ball band, so a choice scans
// most of the table. Both sides start every pass from the same blocks.
// Also printed: the time of one frame's ten evaluations and its share of
// the 60 Hz frame budget.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/bench_ratio.h"
#include "bench/bench_rows.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/locomotion/locomotion_situation.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/players/order/game_order.h"
#include "tests/support/game_type_fixture.h"

namespace locomotion_sets_bench {

constexpr int kSets = 78;
constexpr int kSideRows = 12;
constexpr uint64_t kBallBands = 0x700000u;

struct MATCH {
  std::vector<GAME_ACTOR*> players;
  std::vector<LOCOMOTION_BLOCK> start;
  LOCOMOTION_ENTRY entries[2] = {};  // one resting entry without a clip, then the end
  LOCOMOTION_GROUP group{};
  const LOCOMOTION_GROUP* groups[2] = {&group, nullptr};
  LOCOMOTION_SET rows[kSets] = {};
  LOCOMOTION_SET fallback{};

  MATCH() {
    bench_rows::InstallSmallLeagueTeams(kSideRows);
    game_type_fixture::Install();  // a normal game, five players a side
    Util_GetGameRandomGenerator().Seed(92);
    Player_StartGame(1);
    GameType_SetState(10);
    GameTimer_StepRoot(1.0f / 60.0f);
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    entries[0].flags_a = 0x1u;
    group = {0.0f, 1.0f, 1.0f, 0x1u, {entries, nullptr, nullptr, nullptr, nullptr, nullptr}};
    fallback = {groups, 0, 0u, 0u};
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      if (p->kind != ACTOR_KIND_PLAYER || !p->anim_state) continue;
      Anim_SwitchState(p, &ANIM_STATE_ACTION);
      if (p->anim_state->desc != &ANIM_STATE_ACTION) continue;
      players.push_back(p);
    }
    if (players.size() != 10) {
      std::fprintf(stderr, "locomotion_sets_bench: %zu players in the state, not 10\n", players.size());
      std::abort();
    }
    // Rows 68..77 cover one player each; the rows before them are copies
    // that miss the ball band, so no player's choice stops early.
    const int first_cover = kSets - static_cast<int>(players.size());
    for (size_t i = 0; i < players.size(); ++i) {
      const uint64_t m = MultiAnim_BuildSituationMask(1, players[i], nullptr, 0);
      const uint64_t row = m | (~0ull & ~0x80005fc0ull);
      rows[first_cover + i] = {groups, 0, static_cast<uint32_t>(row), static_cast<uint32_t>(row >> 32)};
    }
    for (int r = 0; r < first_cover; ++r) {
      const LOCOMOTION_SET& cover = rows[first_cover + r % static_cast<int>(players.size())];
      const uint64_t bits = ((static_cast<uint64_t>(cover.mask_high) << 32) | cover.mask_low) & ~kBallBands;
      rows[r] = {groups, 0, static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
    }
    static LOCOMOTION_SET_TABLE table;
    table = {rows, kSets, &fallback};
    MultiAnim_SetLocomotionSets(&table);
    // The first evaluation after enter is skipped; the passes start after it.
    for (GAME_ACTOR* p : players) {
      MultiAnim_EvaluateLocomotion(p);
      if (MultiAnim_LocomotionBlock(p->anim_state)->pending_move & LOCOMOTION_MOVE_SKIP_EVALUATION) std::abort();
      start.push_back(*MultiAnim_LocomotionBlock(p->anim_state));
    }
  }
  void Reset() {
    for (size_t i = 0; i < players.size(); ++i) *MultiAnim_LocomotionBlock(players[i]->anim_state) = start[i];
    Util_GetGameRandomGenerator().Seed(7);
  }
  // The rows a choice with the mask scans: up to the first match, else all.
  int Scanned(uint64_t m) const {
    for (int r = 0; r < kSets; ++r)
      if (MultiAnim_SetRowMatches(&rows[r], m)) return r + 1;
    return kSets;
  }
};

MATCH& Match() {
  static MATCH* m = new MATCH();
  return *m;
}

void Pass(MATCH& m, bool reference) {
  m.Reset();
  for (GAME_ACTOR* p : m.players) {
    MultiAnim_EvaluateLocomotion(p);
    if (!reference) continue;
    // The naive choice builds the mask again for every row it tests.
    const uint64_t mask = MultiAnim_BuildSituationMask(1, p, nullptr, 0);
    for (int r = 1, n = m.Scanned(mask); r < n; ++r) benchmark::DoNotOptimize(MultiAnim_BuildSituationMask(1, p, nullptr, 0));
  }
}

void BM_Locomotion(benchmark::State& state) {
  MATCH& m = Match();
  bench_ratio::Alternate(state, {{"locomotion",
                                  [&m] {
                                    Pass(m, false);
                                    benchmark::ClobberMemory();
                                  }},
                                 {"reference", [&m] {
                                    Pass(m, true);
                                    benchmark::ClobberMemory();
                                  }}});
}
BENCHMARK(BM_Locomotion);

}  // namespace locomotion_sets_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to the same evaluation rebuilding the situation mask per row (below 1 is faster):");
  char note[200] = "";
  const double pass = reporter.PassTime("BM_Locomotion", "locomotion");
  if (pass > 0)
    std::snprintf(note, sizeof note, "%.2f us a frame's ten evaluations, %.5f of the 60 Hz budget (goal < 0.02)",
                  pass / 1000.0, pass / (1e9 / 60.0));
  bench_ratio::PrintRatio(reporter, "locomotion evaluation vs the mask rebuilt per scanned row", "BM_Locomotion",
                          "locomotion", "reference", bench_ratio::RATIO_TIME, "<= 0.5", note);
  benchmark::Shutdown();
  return 0;
}
