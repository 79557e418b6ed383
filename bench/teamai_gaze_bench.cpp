// The gaze pass TeamAI_StepGaze over a 10-player match started through the
// game start (with its 14 bench players and the three officials: 27
// records; the default start places no coaches at the table), in live play with every player marking his opposite number,
// against the same pass with the head turned the naive way: the look's
// rotation and the animation's head as 3x3 matrices, the step blended
// linearly between them and the result re-orthonormalised (Gram-Schmidt)
// every frame, the step angle from the trace. Both sides run the same mode
// updates (the rows of GAZE_MODE_TABLE) and write the same head-pose
// fields; each pass starts from the same records and turns every actor's
// facing a little every frame, so that heads keep turning. Also printed:
// the time of one pass and its share of the 60 Hz frame budget.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/bench_ratio.h"
#include "bench/bench_rows.h"
#include "engine/math/angle.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/gaze/gaze_controller.h"
#include "tests/support/game_type_fixture.h"

namespace teamai_gaze_bench {

constexpr int kFrames = 8;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSideRows = 12;
constexpr int32_t kFacingStep = 300;  // per frame, so that heads keep turning

struct MATCH {
  std::vector<GAME_ACTOR*> actors;  // those with a record
  std::vector<GAZE_RECORD> start;   // their records at the start of a pass
  std::vector<int32_t> facings;

  MATCH() {
    bench_rows::InstallSmallLeagueTeams(kSideRows);
    game_type_fixture::Install();  // a normal game, five players a side
    Util_GetGameRandomGenerator().Seed(99);
    Player_StartGame(1);
    GameType_SetState(10);
    // Spread the players over a half court, each marking the other team's
    // player of his slot.
    GAME_ACTOR* side_players[2][5] = {};
    int i = 0;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), ++i) {
      p->physics->position[0] = -600.0f + 130.0f * static_cast<float>(i);
      p->physics->position[2] = 300.0f + 90.0f * static_cast<float>(i % 5);
      p->physics->facing = i * 0x1900;
      const int32_t slot = Actor_GetCourtSlot(p);
      if (p->team && slot >= 1 && slot <= 5) side_players[p->team->side_index][slot - 1] = p;
    }
    for (int s = 0; s < 5; ++s)
      if (side_players[0][s] && side_players[1][s]) {
        side_players[0][s]->assignment = side_players[1][s];
        side_players[1][s]->assignment = side_players[0][s];
      }
    // A second of the real pass so that every record is in its team or
    // spectator mode and looking.
    for (int f = 0; f < 60; ++f) {
      GameTimer_StepRoot(kFrame);
      TeamAI_StepGaze();
    }
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      if (a->gaze) {
        actors.push_back(a);
        start.push_back(*a->gaze);
        facings.push_back(a->physics ? a->physics->facing : 0);
      }
    if (actors.size() < 24) {
      std::fprintf(stderr, "teamai_gaze_bench: %zu gaze records\n", actors.size());
      std::abort();
    }
  }
  void Reset() {
    for (size_t k = 0; k < actors.size(); ++k) {
      *actors[k]->gaze = start[k];
      if (actors[k]->physics) actors[k]->physics->facing = facings[k];
    }
  }
  void TurnBodies() {
    for (GAME_ACTOR* a : actors)
      if (a->physics) a->physics->facing = (a->physics->facing + kFacingStep) & 0xffff;
  }
};

MATCH& Match() {
  static MATCH* m = new MATCH();
  return *m;
}

// ------------------------------------------------- the reference

struct M3 {
  float r[3][3];
};

M3 FromQuaternion(const KZQUATERNION& q) {
  KZMATRIX m;
  Util_QuaternionsToMatrices(&q, 1, &m);
  M3 out;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out.r[i][j] = m.m[i][j];
  return out;
}

// Row 2 the look direction, rows 0 and 1 made square to it.
M3 LookMatrix(double yaw, double pitch) {
  const double cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
  M3 m;
  const double f[3] = {sy * cp, sp, cy * cp};
  const double x[3] = {cy, 0.0, -sy};
  const double u[3] = {f[1] * x[2] - f[2] * x[1], f[2] * x[0] - f[0] * x[2], f[0] * x[1] - f[1] * x[0]};
  for (int j = 0; j < 3; ++j) {
    m.r[0][j] = static_cast<float>(x[j]);
    m.r[1][j] = static_cast<float>(u[j]);
    m.r[2][j] = static_cast<float>(f[j]);
  }
  return m;
}

void Orthonormalise(M3* m) {
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < i; ++k) {
      double d = 0.0;
      for (int j = 0; j < 3; ++j) d += static_cast<double>(m->r[i][j]) * m->r[k][j];
      for (int j = 0; j < 3; ++j) m->r[i][j] -= static_cast<float>(d) * m->r[k][j];
    }
    double n = 0.0;
    for (int j = 0; j < 3; ++j) n += static_cast<double>(m->r[i][j]) * m->r[i][j];
    n = std::sqrt(n);
    if (n > 0.0)
      for (int j = 0; j < 3; ++j) m->r[i][j] = static_cast<float>(m->r[i][j] / n);
  }
}

std::vector<M3> g_heads;  // the reference's head matrices, one per record

void NaiveTurn(GAME_ACTOR* a, M3* head) {
  GAZE_RECORD* g = a->gaze;
  const KZQUATERNION anim = a->anim_player && a->anim_player->pose ? a->anim_player->pose[ANIM_JOINT_HEAD].rotation
                                                                   : KZQUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
  if (g->look_state == GAZE_LOOK_IDLE) {
    *head = FromQuaternion(anim);
  } else {
    M3 wanted;
    if (g->look_state == GAZE_LOOK_RELEASING) {
      wanted = FromQuaternion(anim);
    } else {
      const float* h = a->pose ? a->pose[ANIM_JOINT_HEAD].m[3] : a->physics->position;
      const double dx = g->look_target[0] - h[0], dy = g->look_target[1] - h[1], dz = g->look_target[2] - h[2];
      const double facing = static_cast<double>(a->physics ? a->physics->facing : 0) * (6.283185307179586 / 65536.0);
      double rel = std::atan2(dx, dz) - facing;
      while (rel > 3.141592653589793) rel -= 6.283185307179586;
      while (rel < -3.141592653589793) rel += 6.283185307179586;
      const double limit = TeamAI_GetHeadTurnLimit(a) * (6.283185307179586 / 65536.0);
      rel = rel > limit ? limit : rel < -limit ? -limit : rel;
      wanted = LookMatrix(rel, std::atan2(dy, std::sqrt(dx * dx + dz * dz)));
    }
    double trace = 0.0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) trace += static_cast<double>(head->r[i][j]) * wanted.r[i][j];
    double c = (trace - 1.0) / 2.0;
    c = c > 1.0 ? 1.0 : c < -1.0 ? -1.0 : c;
    const double angle = std::acos(c) * (65536.0 / 6.283185307179586);
    const int32_t step = static_cast<int32_t>(kFrame * static_cast<float>(TeamAI_GetHeadTurnSpeed(a)));
    if (step < angle) {
      const float t = static_cast<float>(step / angle);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) head->r[i][j] += (wanted.r[i][j] - head->r[i][j]) * t;
      Orthonormalise(head);
    } else {
      *head = wanted;
      if (g->look_state == GAZE_LOOK_RELEASING) g->look_state = GAZE_LOOK_IDLE;
    }
  }
  g->look_weight += g->look_state == GAZE_LOOK_TARGET ? 2.5f * kFrame : -2.5f * kFrame;
  g->look_weight = g->look_weight < 0.0f ? 0.0f : g->look_weight > 1.0f ? 1.0f : g->look_weight;
  // The head pose: the matrix and the look point along its line of sight.
  g->head_override = 0;
  if (g->look_state != GAZE_LOOK_IDLE || g->look_weight != 0.0f) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) g->head_matrix.m[i][j] = head->r[i][j];
    g->head_override = a->kind == ACTOR_KIND_PLAYER;
    const float* h = a->pose ? a->pose[ANIM_JOINT_HEAD].m[3] : a->physics->position;
    const double facing = static_cast<double>(a->physics ? a->physics->facing : 0) * (6.283185307179586 / 65536.0);
    const double lx = head->r[2][0], ly = head->r[2][1], lz = head->r[2][2];
    const double wx = lx * std::cos(facing) + lz * std::sin(facing), wz = lz * std::cos(facing) - lx * std::sin(facing);
    const double tx = g->look_target[0] - h[0], ty = g->look_target[1] - h[1], tz = g->look_target[2] - h[2];
    const double d = std::sqrt(tx * tx + ty * ty + tz * tz);
    g->look_point[0] = static_cast<float>(h[0] + wx * d);
    g->look_point[1] = static_cast<float>(h[1] + ly * d);
    g->look_point[2] = static_cast<float>(h[2] + wz * d);
    g->look_point[3] = 1.0f;
    g->looking = 1;
  } else {
    std::memset(g->look_point, 0, sizeof g->look_point);
    g->looking = 0;
  }
  g->was_standing = a->anim_state && a->anim_state->moving_time > 0.0f ? 0 : 1;
}

void ReferenceStep(MATCH& m) {
  for (size_t k = 0; k < m.actors.size(); ++k) {
    GAME_ACTOR* a = m.actors[k];
    if (a->gaze->mode && a->gaze->mode->update) a->gaze->mode->update(a);
    NaiveTurn(a, &g_heads[k]);
  }
}

// ------------------------------------------------- the two sides

void Pass(MATCH& m, bool reference) {
  m.Reset();
  if (reference) {
    g_heads.resize(m.actors.size());
    for (size_t k = 0; k < m.actors.size(); ++k) g_heads[k] = FromQuaternion(m.start[k].head_rotation);
  }
  for (int f = 0; f < kFrames; ++f) {
    m.TurnBodies();
    if (reference) ReferenceStep(m);
    else TeamAI_StepGaze();
  }
}

void BM_Gaze(benchmark::State& state) {
  MATCH& m = Match();
  GameTimer_StepRoot(kFrame);  // the frame time both sides read
  bench_ratio::Alternate(state, {{"gaze",
                                  [&m] {
                                    Pass(m, false);
                                    benchmark::ClobberMemory();
                                  }},
                                 {"reference", [&m] {
                                    Pass(m, true);
                                    benchmark::ClobberMemory();
                                  }}});
}
BENCHMARK(BM_Gaze);

}  // namespace teamai_gaze_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to the same gaze pass turning heads by rotation matrices (below 1 is faster):");
  char note[200] = "";
  const double pass = reporter.PassTime("BM_Gaze", "gaze");
  if (pass > 0) {
    const double frame_ns = pass / teamai_gaze_bench::kFrames;
    std::snprintf(note, sizeof note, "%.2f us a pass over %zu records, %.5f of the 60 Hz budget", frame_ns / 1000.0,
                  teamai_gaze_bench::Match().actors.size(), frame_ns / (1e9 / 60.0));
  }
  bench_ratio::PrintRatio(reporter, "gaze pass vs the same pass with matrix head turns", "BM_Gaze", "gaze",
                          "reference", bench_ratio::RATIO_TIME, "<= 0.6", note);
  benchmark::Shutdown();
  return 0;
}
