// The ball physics of ten balls in flight around both hoops for 600 frames
// of 1/60 s through Ball_UpdateAll, against a naive stepper in the same
// run, the two alternated on the same start states: once on an empty court
// and once with ten players in the collision world, five about each basket
// (a shape set of six boxes each, kinds 2..7). The naive stepper copies
// each ball's whole record and kinematic state in and out of every
// sub-step and runs every sweep every sub-step without the near-region
// pre-tests (of the flight handler's floor and near-basket window, of the
// board box, the rim torus and bracket, and of the world sweep): in flight
// the floor, both baskets' boards and rims and every player's shapes,
// rolling every player's shapes; the other states step through the same
// handlers (a dead ball's net step keeps its rim pre-test).
// Both sides must end with the same balls (checked at set-up: state,
// position and velocity of every ball).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/bench_court_players.h"
#include "bench/bench_naive_hoop.h"
#include "bench/bench_ratio.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_contacts.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/physics/ball_handlers.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/physics/rim_geometry.h"

namespace ball_physics_bench {

using bench_ratio::PrintRatio;
using bench_ratio::RATIO_REPORTER;

constexpr int kBalls = 10;
constexpr int kFrames = 600;
constexpr float kFrame = 1.0f / 60.0f;

struct SAVED {
  GAME_BALL record;
  BALL_KINEMATIC_STATE state;
};

struct SETUP {
  std::vector<GAME_BALL*> balls;
  std::vector<SAVED> start;
  bench_court_players::COURT_PLAYERS players;

  SETUP() {
    Ball_AllocateBalls(kBalls);
    Ball_SetUpPhysics();
    for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) balls.push_back(b);
    if (static_cast<int>(balls.size()) != kBalls) std::abort();
    // Five shots at each basket from spread spots, some short, some long,
    // some off to the side: through the net, off the rim, off the board.
    const float offsets[5] = {-30.0f, -8.0f, 0.0f, 14.0f, 40.0f};
    for (int i = 0; i < kBalls; ++i) {
      GAME_BALL* b = balls[i];
      BALL_KINEMATIC_STATE* k = b->kinematic;
      const float side = i < 5 ? 1.0f : -1.0f;
      const int j = i % 5;
      const float from[3] = {-300.0f + 150.0f * j, 210.0f, side * (RIM_CENTRE_Z - 250.0f - 80.0f * j)};
      for (int a = 0; a < 3; ++a) k->position[a] = from[a];
      k->position[3] = 1.0f;
      Ball_SyncPositionFromCentimetres(k);
      const float target[4] = {offsets[j], RIM_CENTRE_Y + 2.0f * j, side * (RIM_CENTRE_Z + 0.5f * offsets[j]), 1.0f};
      Ball_LaunchToPoint(k, target, 0.9f + 0.1f * j, 0.0f, 0);
      b->state = 7;
      Ball_MirrorIntoRecord(b);
    }
    for (GAME_BALL* b : balls) start.push_back({*b, *b->kinematic});
  }
  void Restore() {
    for (int i = 0; i < kBalls; ++i) {
      *balls[i] = start[i].record;
      *balls[i]->kinematic = start[i].state;
    }
    GameTimer_SetRootSeconds(0.0f);
  }
};

SETUP& Setup() {
  static SETUP* setup = new SETUP();
  return *setup;
}

// ---------------------------------------------------------- the naive side

// The flight of a loose ball with every sweep run: the floor, both
// baskets' boards and rims, then the players; the same responses as the
// flight handler.
int32_t NaiveFlight(GAME_BALL* ball, BALL_KINEMATIC_STATE* next, float* dt) {
  const BALL_KINEMATIC_STATE* previous = ball->kinematic;
  const float r = Ball_GetRadius();
  ball->catch_pending = 0;
  Ball_Integrate(next, previous, *dt, 0, 1);
  if (previous->velocity_m[1] >= 0.0f && next->velocity_m[1] <= 0.0f) ball->flags &= ~BALL_FLAG_RISING;
  int32_t contact = 0;
  bool touched_hoop = false;
  if (Ball_TestFloorContact(dt, next, previous, 0)) {
    contact = 1;
    if (next->velocity[1] < BALL_ROLL_SPEED) {
      next->position[1] = r;
      next->position_m[1] = r * 0.01f;
      next->velocity[1] = next->velocity_m[1] = next->momentum[1] = 0.0f;
      ball->state = 2;
      ball->state_time = GameTimer_GetRootSeconds();
    } else {
      ++ball->floor_bounces;
    }
  }
  if (!(ball->rim_pass_timer > 0.0f)) {
    // The basket of the ball's half: the board and rim tests answer for
    // the side they are given, and a ball near one basket is not near the
    // other, so that choice is no pre-test.
    uint32_t board = 0;
    int32_t rim = 0;
    bench_naive_hoop::NaiveHoops(dt, next, previous, &board, &rim);
    if (board) ball->flags |= BALL_FLAG_BOARD, contact = 1, touched_hoop = true;
    if (rim & BALL_RIM_CONTACT) {
      ball->flags = (ball->flags & ~BALL_FLAG_RIM_CLEARED) | BALL_FLAG_RIM | BALL_FLAG_RIM_THIS_STEP;
      contact = 1, touched_hoop = true;
    }
    if (rim & BALL_RIM_DOWN_THROUGH) {
      ball->state = 9;
      ball->state_time = GameTimer_GetRootSeconds();
    }
    bench_naive_hoop::Rebuild(next);
  }
  if (!touched_hoop && bench_court_players::NaivePlayerContact(dt, next, previous)) contact = 1, ball->state = 7;
  return contact;
}

// One ball's frame: whole-record copies in and out of every sub-step.
void NaiveStepBall(GAME_BALL* ball, float frame) {
  const float acc = ball->unstepped_time + frame;
  const int32_t n = static_cast<int32_t>(std::floor(acc * 128.0f));
  float x_min, x_max, z_min, z_max;
  Ball_GetArenaBounds(&x_min, &x_max, &z_min, &z_max);
  BALL_KINEMATIC_STATE* real_state = ball->kinematic;
  for (int32_t s = 0; s < n; ++s) {
    GAME_BALL copy;
    BALL_KINEMATIC_STATE state;
    std::memcpy(&copy, ball, sizeof copy);
    std::memcpy(&state, real_state, sizeof state);
    copy.kinematic = &state;
    float remaining = BALL_SUB_STEP;
    int32_t idle = 0;
    while (remaining > 1e-5f) {
      BALL_KINEMATIC_STATE next;
      std::memcpy(&next, &state, sizeof next);
      float dt = remaining;
      const int32_t st = copy.state;
      if (st == 3 || st == 4 || st == 7) {
        NaiveFlight(&copy, &next, &dt);
      } else if (st == 2) {
        copy.catch_pending = 0;
        if (bench_court_players::NaiveRollOnFloor(&next, copy.kinematic, &dt)) Ball_SetState(&copy, 0);
      } else if (const BALL_STATE_HANDLER h = Ball_GetStateHandler(st)) {
        h(&copy, &next, &dt, 0);
      } else {
        dt = remaining;
      }
      // A handler that used no time (a state change) runs again; the naive
      // side does not nudge, it spends the step after as many idle calls.
      if (!(dt > 0.0f)) dt = ++idle >= BALL_IDLE_CALLS ? remaining : 0.0f;
      if (dt > 0.0f) idle = 0;
      remaining -= dt;
      std::memcpy(&state, &next, BALL_STEPPED_BYTES);
      const float x = state.position[0], z = state.position[2];
      const float cx = x < x_min ? x_min : x > x_max ? x_max : x;
      const float cz = z < z_min ? z_min : z > z_max ? z_max : z;
      const bool hit_x = cx != x && state.velocity[0] * cx >= 0.0f;
      const bool hit_z = cz != z && state.velocity[2] * cz >= 0.0f;
      if ((hit_x || hit_z) && Ball_GetArenaClamp()) {
        state.position[0] = cx, state.position[2] = cz;
        if (hit_x) state.velocity[0] = 0.0f;
        if (hit_z) state.velocity[2] = 0.0f;
        Ball_SyncFromCentimetres(&state);
        Ball_SyncPositionFromCentimetres(&state);
      }
    }
    copy.kinematic = real_state;
    std::memcpy(real_state, &state, sizeof state);
    std::memcpy(ball, &copy, sizeof copy);
    Ball_MirrorIntoRecord(ball);
  }
  ball->unstepped_time = acc - static_cast<float>(n) / 128.0f;
  if (ball->rim_pass_timer > 0.0f) ball->rim_pass_timer = std::fmax(0.0f, ball->rim_pass_timer - frame);
}

void RunOurs(SETUP& s, bool players) {
  s.players.Stand(players);
  s.Restore();
  for (int f = 0; f < kFrames; ++f) {
    GameTimer_SetRootSeconds(static_cast<float>(f) * kFrame);
    Ball_UpdateAll(kFrame);
  }
}

void RunNaive(SETUP& s, bool players) {
  s.players.Stand(players);
  s.Restore();
  for (int f = 0; f < kFrames; ++f) {
    GameTimer_SetRootSeconds(static_cast<float>(f) * kFrame);
    for (GAME_BALL* b : s.balls) NaiveStepBall(b, kFrame);
  }
}

struct END {
  int32_t state;
  float position[3];
  float velocity[3];
};
std::vector<END> Ends(const SETUP& s) {
  std::vector<END> e;
  for (const GAME_BALL* b : s.balls)
    e.push_back({b->state,
                 {b->kinematic->position[0], b->kinematic->position[1], b->kinematic->position[2]},
                 {b->kinematic->velocity[0], b->kinematic->velocity[1], b->kinematic->velocity[2]}});
  return e;
}

// Both sides end with the same balls; the count of balls that touched a
// hoop or went through it shows the flights reach the baskets.
void CheckSameEnds(SETUP& s, bool players) {
  RunOurs(s, players);
  const std::vector<END> ours = Ends(s);
  int hoops = 0, touched = 0;
  for (const GAME_BALL* b : s.balls) {
    hoops += b->rim_contacts > 0 || b->backboard_contacts > 0 || b->state == 9;
    touched += b->player_contacts > 0;
  }
  RunNaive(s, players);
  const std::vector<END> naive = Ends(s);
  for (int i = 0; i < kBalls; ++i) {
    bool same = ours[i].state == naive[i].state;
    for (int a = 0; a < 3; ++a)
      same = same && std::fabs(ours[i].position[a] - naive[i].position[a]) <= 0.01f &&
             std::fabs(ours[i].velocity[a] - naive[i].velocity[a]) <= 0.01f;
    if (!same) {
      std::fprintf(stderr, "ball %d differs: state %d/%d, position (%g %g %g) / (%g %g %g)\n", i, ours[i].state,
                   naive[i].state, ours[i].position[0], ours[i].position[1], ours[i].position[2], naive[i].position[0],
                   naive[i].position[1], naive[i].position[2]);
      std::abort();
    }
  }
  std::printf("%s: %d of %d balls touched a hoop, %d a player; both steppers end alike\n",
              players ? "ten players" : "empty court", hoops, kBalls, touched);
}

void Measure(benchmark::State& state, bool players) {
  SETUP& s = Setup();
  bench_ratio::Alternate(state, {{"update_all", [&s, players] { RunOurs(s, players); benchmark::ClobberMemory(); }},
                                 {"naive", [&s, players] { RunNaive(s, players); benchmark::ClobberMemory(); }}});
}
// The balls alone on the court, and among ten players in the world.
void BM_UpdateAllBalls(benchmark::State& state) { Measure(state, false); }
void BM_UpdateAllBallsAmongPlayers(benchmark::State& state) { Measure(state, true); }
BENCHMARK(BM_UpdateAllBalls);
BENCHMARK(BM_UpdateAllBallsAmongPlayers);

}  // namespace ball_physics_bench

int main(int argc, char** argv) {
  using bench_ratio::RATIO_TIME;
  ball_physics_bench::SETUP& s = ball_physics_bench::Setup();
  ball_physics_bench::CheckSameEnds(s, false);
  ball_physics_bench::CheckSameEnds(s, true);
  ball_physics_bench::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to a naive stepper (every sweep every sub-step, whole-record copies):");
  PrintRatio(reporter, "Ball_UpdateAll / naive stepper, 10 balls x 600 frames", "BM_UpdateAllBalls", "update_all",
             "naive", RATIO_TIME, "<= 0.5");
  PrintRatio(reporter, "the same among ten players in the world", "BM_UpdateAllBallsAmongPlayers", "update_all",
             "naive", RATIO_TIME, "<= 0.5");
  benchmark::Shutdown();
  return 0;
}
