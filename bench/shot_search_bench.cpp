// The shot trajectory search: Ball_SearchShotTrajectory with 32 attempts
// from ten release spots around both hoops, against the same search over a
// naive stepper, the two alternated on the same records. Every aim is moved
// 30 cm short of the hoop's centre, onto the front of the rim, and the
// outcome is a make, so that the attempts meet the rim and nearly all of
// them fail: the search runs its 32 attempts (the online rule: no budget).
// The naive stepper copies the simulation ball's whole record and
// kinematic state in and out of every sub-step and runs every sweep every
// sub-step without the near-region pre-tests (of the flight handler's floor
// and near-basket window, of the board box, the rim torus and bracket, and
// of the world sweep): in flight the floor, both baskets' boards and rims
// and every player's shapes, rolling every player's shapes. Measured on an
// empty court and with ten players about the baskets
// (bench_court_players.h). Also printed: one 32-attempt search as a share
// of a 1/60 s frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/bench_court_players.h"
#include "bench/bench_naive_hoop.h"
#include "bench/bench_ratio.h"
#include "engine/math/random.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_contacts.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/physics/ball_handlers.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/physics/rim_geometry.h"
#include "gameplay/ball/shots/shot_record.h"
#include "gameplay/ball/shots/shot_search.h"

namespace shot_search_bench {

using bench_ratio::PrintRatio;
using bench_ratio::RATIO_REPORTER;

constexpr int kSpots = 10;
constexpr int kAttempts = 32;

struct SETUP {
  GAME_BALL* ball = nullptr;
  std::vector<BALL_KINEMATIC_STATE> spots;
  GAME_BALL record{};
  int searches = 0;
  int steps = 0;
  std::vector<std::array<float, 4>> aims;  // each search's final aim and success
  bench_court_players::COURT_PLAYERS players;

  SETUP() {
    Ball_AllocateBalls(1);
    Ball_SetUpPhysics();
    ball = Ball_GetFirstBall();
    if (!ball || !ball->kinematic) std::abort();
    BALL_FRAME_SEAMS s{};
    s.Online_IsGameInProgress = [] { return 1; };
    Ball_SetFrameSeams(&s);
    ball->state = 3;
    record = *ball;
    for (int i = 0; i < kSpots; ++i) {
      const float side = i < 5 ? 1.0f : -1.0f;
      const int j = i % 5;
      BALL_KINEMATIC_STATE k = *ball->kinematic;
      const float from[3] = {-300.0f + 150.0f * j, 215.0f, side * (RIM_CENTRE_Z - 250.0f - 90.0f * j)};
      for (int a = 0; a < 3; ++a) k.position[a] = from[a], k.velocity[a] = 0.0f;
      k.position[3] = 1.0f;
      Ball_SyncFromCentimetres(&k);
      Ball_SyncPositionFromCentimetres(&k);
      spots.push_back(k);
    }
  }
  void Arm(int spot) {
    *ball = record;
    *ball->kinematic = spots[spot];
    Ball_MirrorIntoRecord(ball);
    Util_GetGameRandomGenerator().Seed(static_cast<uint32_t>(spot + 1));
    Ball_SetUpShotRecord(nullptr, ball, nullptr, 0.5f, 0);
    Ball_DecideShotOutcome(nullptr, BALL_SHOT_FLAG_MAKE, 0.5f);
    BALL_SHOT_RECORD* r = Ball_GetShotRecord();
    r->aim_offset[2] = -r->side * 30.0f;
  }
  // All ten searches; the attempts decided and sub-steps simulated.
  void Pass() {
    searches = steps = 0;
    aims.clear();
    for (int i = 0; i < kSpots; ++i) {
      Arm(i);
      benchmark::DoNotOptimize(Ball_SearchShotTrajectory(kAttempts, nullptr));
      searches += Ball_GetShotRecord()->searches;
      steps += Ball_GetSearchSteps();
      const BALL_SHOT_RESULT& r = Ball_GetShotRecord()->result;
      aims.push_back({r.aim[0], r.aim[1], r.aim[2], static_cast<float>(Ball_GetShotRecord()->success)});
    }
  }
};

SETUP& Setup() {
  static SETUP* setup = new SETUP();
  return *setup;
}

// ---------------------------------------------------------- the naive side

// A flight sub-step with every sweep run; the responses of the flight
// handler (a make is state 9, a player touch ends the flight).
int32_t NaiveFlight(GAME_BALL* ball, BALL_KINEMATIC_STATE* next, float* dt) {
  const BALL_KINEMATIC_STATE* previous = ball->kinematic;
  const float r = Ball_GetRadius();
  Ball_Integrate(next, previous, *dt, 0, 1);
  int32_t contact = 0;
  if (Ball_TestFloorContact(dt, next, previous, 0)) {
    contact = 1;
    if (next->velocity[1] < BALL_ROLL_SPEED) {
      next->position[1] = r;
      next->position_m[1] = r * 0.01f;
      next->velocity[1] = next->velocity_m[1] = next->momentum[1] = 0.0f;
      ball->state = 2;
    } else {
      ++ball->floor_bounces;
    }
  }
  uint32_t board = 0;
  int32_t rim = 0;
  bench_naive_hoop::NaiveHoops(dt, next, previous, &board, &rim);
  if (board) ++ball->backboard_contacts, contact = 1;
  if (rim & BALL_RIM_CONTACT) ++ball->rim_contacts, contact = 1;
  if (rim & BALL_RIM_DOWN_THROUGH) ball->state = 9;
  bench_naive_hoop::Rebuild(next);
  if (bench_court_players::NaivePlayerContact(dt, next, previous)) ++ball->player_contacts, contact = 1;
  return contact;
}

// One sub-step of 1/128 s with whole-record copies in and out.
void NaiveStep(GAME_BALL* ball) {
  GAME_BALL copy;
  BALL_KINEMATIC_STATE state, next;
  std::memcpy(&copy, ball, sizeof copy);
  std::memcpy(&state, ball->kinematic, sizeof state);
  copy.kinematic = &state;
  float remaining = BALL_SUB_STEP;
  for (int guard = 0; remaining > 1e-6f && guard < 8; ++guard) {
    std::memcpy(&next, &state, sizeof next);
    float dt = remaining;
    if (copy.state == 3) {
      NaiveFlight(&copy, &next, &dt);
    } else if (copy.state == 2) {
      copy.catch_pending = 0;
      if (bench_court_players::NaiveRollOnFloor(&next, copy.kinematic, &dt)) copy.state = 0;
    } else {
      const BALL_STATE_HANDLER handler = Ball_GetStateHandler(copy.state);
      if (handler) handler(&copy, &next, &dt, 1);
    }
    if (!(dt > 0.0f)) dt = remaining;
    remaining -= dt;
    std::memcpy(&state, &next, sizeof state);
  }
  BALL_KINEMATIC_STATE* real = ball->kinematic;
  std::memcpy(real, &state, sizeof state);
  std::memcpy(ball, &copy, sizeof copy);
  ball->kinematic = real;
  Ball_MirrorIntoRecord(ball);
}

void Measure(benchmark::State& state, bool players) {
  SETUP& s = Setup();
  bench_ratio::Alternate(state, {{"search",
                                  [&s, players] {
                                    s.players.Stand(players);
                                    Ball_SetShotSearchStepper(nullptr);
                                    s.Pass();
                                    benchmark::ClobberMemory();
                                  }},
                                 {"naive", [&s, players] {
                                    s.players.Stand(players);
                                    Ball_SetShotSearchStepper(&NaiveStep);
                                    s.Pass();
                                    Ball_SetShotSearchStepper(nullptr);
                                    benchmark::ClobberMemory();
                                  }}});
}
// The shots alone on the court, and among ten players in the world.
void BM_ShotSearch(benchmark::State& state) { Measure(state, false); }
void BM_ShotSearchAmongPlayers(benchmark::State& state) { Measure(state, true); }
BENCHMARK(BM_ShotSearch);
BENCHMARK(BM_ShotSearchAmongPlayers);

// The naive stepper must decide the same flights and end on the same aims.
bool CheckSameSearches(SETUP& s, bool players) {
  s.players.Stand(players);
  s.Pass();
  const int searches = s.searches, steps = s.steps;
  const auto aims = s.aims;
  Ball_SetShotSearchStepper(&NaiveStep);
  s.Pass();
  Ball_SetShotSearchStepper(nullptr);
  if (s.searches != searches || s.aims != aims) {
    std::fprintf(stderr, "the naive search differs: %d/%d flights\n", searches, s.searches);
    return false;
  }
  std::printf("%s: ten searches, %d flights decided (alike on both steppers), %d sub-steps simulated (naive %d)\n",
              players ? "ten players" : "empty court", searches, steps, s.steps);
  return true;
}

}  // namespace shot_search_bench

int main(int argc, char** argv) {
  shot_search_bench::SETUP& s = shot_search_bench::Setup();
  if (!shot_search_bench::CheckSameSearches(s, false) || !shot_search_bench::CheckSameSearches(s, true)) return 1;
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to the same search over a naive stepper (below 1 is faster):");
  struct ROW {
    const char* name;
    const char* label;
  };
  for (const ROW& row : {ROW{"BM_ShotSearch", "Ball_SearchShotTrajectory / naive stepper"},
                         ROW{"BM_ShotSearchAmongPlayers", "the same among ten players in the world"}}) {
    const char* name = row.name;
    char note[200] = "";
    const double pass = reporter.PassTime(name, "search");
    if (pass > 0) {
      const double one = pass / shot_search_bench::kSpots;
      std::snprintf(note, sizeof note, "%.1f us a 32-attempt search, %.3f of a 1/60 s frame (goal < 0.25)",
                    one / 1000.0, one / (1e9 / 60.0));
    }
    PrintRatio(reporter, row.label, name, "search", "naive", bench_ratio::RATIO_TIME, "<= 0.5", note);
  }
  benchmark::Shutdown();
  return 0;
}
