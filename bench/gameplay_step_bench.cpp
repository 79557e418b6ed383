// The per-frame gameplay step of a 10-player match built by the roster
// tools, against the same frames with the naive contact reference swapped
// in, the two alternated in one benchmark. Both sides start every pass from
// the same layout (the ten players close together round centre court, so
// that the contact pass has pairs to push) and run kFrames steps of 1/60 s.
// The reference runs the frame's own step table, each step as the frame
// does, except the player contact pass: in its place every pair of the ten
// players is measured into a list, sorted with std::sort and cut at the
// contact range, and each pair in range is pushed apart by the same push.
// No module of the frame steers an actor yet, so the naive steering
// reference has nothing to stand in for; it joins when the behaviours that
// steer are in the frame. Also printed: the time of one frame and its share
// of the 60 Hz frame budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "bench/bench_ratio.h"
#include "gameplay/actors/collision_body.h"
#include "gameplay/actors/contact_pass.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_state.h"
#include "gameplay/anim/game_timer.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/game_order.h"
#include "gameplay/players/match_teams.h"
#include "league/records/player_data.h"
#include "league/records/team_data.h"
#include "league/roster/roster_data.h"
#include "tools/roster/roster_writer.h"

namespace gameplay_step_bench {

constexpr int kFrames = 8;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSideRows = 12;

// ------------------------------------------------- the match

std::vector<PLAYERDATA> g_rows[2];
TEAMDATA g_teams[2];

PLAYERDATA* NextRow(const PLAYERDATA* p, int side) {
  std::vector<PLAYERDATA>& r = g_rows[side];
  if (p < r.data() || p >= r.data() + r.size()) return nullptr;
  const size_t i = static_cast<size_t>(p - r.data()) + 1;
  return i < r.size() ? &r[i] : nullptr;
}

struct MATCH {
  std::vector<float> layout;  // x, z per player

  MATCH() {
    ROSTER_WRITER_LEAGUE shape = RosterWriter_SmallLeague();
    shape.per_team = kSideRows;
    ROSTER_WRITER w(2 * ROSTER_WRITER_SMALL_SIZE, 16 * 1024);
    if (RosterWriter_WriteLeague(&w, ROSTER_WRITER_DEFAULT_SEED, shape) != 1 ||
        w.Count(ROSTER_TABLE_PLAYERS) < 2 * kSideRows)
      std::abort();
    for (int side = 0; side < 2; ++side) {
      g_rows[side].resize(kSideRows);
      for (int i = 0; i < kSideRows; ++i) {
        std::memcpy(static_cast<void*>(&g_rows[side][i]), w.At(w.Row(ROSTER_TABLE_PLAYERS, side * kSideRows + i)),
                    sizeof(PLAYERDATA));
        PLAYERDATA& p = g_rows[side][i];
        p.first_name = p.last_name = nullptr;
        p.team = p.team2 = nullptr;
        p.college = nullptr;
        p.head = nullptr;
        p.reference48 = nullptr;
        p.text236 = nullptr;
        p.reference272 = p.reference276 = nullptr;
      }
      g_teams[side].player_count = kSideRows;
    }
    GAMEPLAY_MATCH_TEAMS t{};
    t.home_first = [] { return &g_rows[0][0]; };
    t.home_next = [](const PLAYERDATA* p) { return NextRow(p, 0); };
    t.away_first = [] { return &g_rows[1][0]; };
    t.away_next = [](const PLAYERDATA* p) { return NextRow(p, 1); };
    t.player_slot = [](const PLAYERDATA* p) -> int32_t {
      for (int side = 0; side < 2; ++side)
        if (p >= g_rows[side].data() && p < g_rows[side].data() + kSideRows)
          return static_cast<int32_t>(p - g_rows[side].data());
      return -1;
    };
    t.home_team = [] { return &g_teams[0]; };
    t.away_team = [] { return &g_teams[1]; };
    Player_SetMatchTeams(&t);
    GameType_SetRuleWord(4, 5);
    Player_StartGame(1);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> spot(-150.0f, 150.0f);
    for (int i = 0; i < ACTOR_PLAYER_POOL * 2; ++i) layout.push_back(spot(random));
  }
  void Place() {
    int i = 0;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), ++i) {
      float* pos = p->physics->position;
      pos[0] = layout[2 * static_cast<size_t>(i)];
      pos[2] = layout[2 * static_cast<size_t>(i) + 1];
      std::memcpy(p->physics->previous_position, pos, sizeof p->physics->previous_position);
    }
  }
};

MATCH& Match() {
  static MATCH* m = new MATCH();
  return *m;
}

// ------------------------------------------------- the reference

struct NAIVE_PAIR {
  GAME_ACTOR* first;
  GAME_ACTOR* second;
  float distance_squared;
};

float Radius(const GAME_ACTOR* a) { return a->body ? a->body->radius : 0.0f; }

void NaiveContacts(float dt) {
  NAIVE_PAIR pairs[ACTOR_PLAYER_POOL * ACTOR_PLAYER_POOL];
  int n = 0;
  std::vector<GAME_ACTOR*> players;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) players.push_back(p);
  for (size_t i = 0; i < players.size(); ++i)
    for (size_t j = i + 1; j < players.size(); ++j) {
      const float* a = players[i]->physics->position;
      const float* b = players[j]->physics->position;
      const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
      pairs[n++] = {players[i], players[j], dx * dx + dy * dy + dz * dz};
    }
  std::sort(pairs, pairs + n,
            [](const NAIVE_PAIR& x, const NAIVE_PAIR& y) { return x.distance_squared < y.distance_squared; });
  while (n > 0 && pairs[n - 1].distance_squared > CONTACT_PAIR_RANGE_SQUARED) --n;
  for (int k = 0; k < n; ++k)
    Actor_PushApart(pairs[k].second, Radius(pairs[k].first) + Radius(pairs[k].second), dt, 0, 0, pairs[k].first);
}

// The frame's own table with the contact pass swapped.
void ReferenceFrame(float dt) {
  const GAME_ORDER_STEP<GAME_FRAME>* steps = Player_GetGameFrameSteps();
  GAME_FRAME state{};
  state.dt = dt;
  for (int32_t i = 0; i < GAME_FRAME_STEP_COUNT && !state.ended; ++i) {
    const GAME_ORDER_STEP<GAME_FRAME>& s = steps[i];
    if (s.when && !s.when(state)) continue;
    if (std::strcmp(s.name, "Actor_StepPlayerContacts") == 0)
      NaiveContacts(state.dt);
    else
      s.run(state);
  }
}

void BM_GameplayStep(benchmark::State& state) {
  MATCH& m = Match();
  bench_ratio::Alternate(state, {{"step",
                                  [&m] {
                                    m.Place();
                                    for (int f = 0; f < kFrames; ++f) Player_StepGameFrame(kFrame);
                                    benchmark::ClobberMemory();
                                  }},
                                 {"reference", [&m] {
                                    m.Place();
                                    for (int f = 0; f < kFrames; ++f) ReferenceFrame(kFrame);
                                    benchmark::ClobberMemory();
                                  }}});
}
BENCHMARK(BM_GameplayStep);

}  // namespace gameplay_step_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to the frames with the naive contact reference (below 1 is faster):");
  char note[160] = "";
  const double pass = reporter.PassTime("BM_GameplayStep", "step");
  if (pass > 0) {
    const double frame_ns = pass / gameplay_step_bench::kFrames;
    std::snprintf(note, sizeof note, "%.1f us a frame, %.4f of the 60 Hz budget (goal under 0.06)",
                  frame_ns / 1000.0, frame_ns / (1e9 / 60.0));
  }
  bench_ratio::PrintRatio(reporter, "gameplay frame step vs the same frames, naive contact", "BM_GameplayStep",
                          "step", "reference", bench_ratio::RATIO_TIME, "<= 0.8", note);
  benchmark::Shutdown();
  return 0;
}
