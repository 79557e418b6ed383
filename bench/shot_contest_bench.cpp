// The defenders' contest of a shot in the point-pair mode (mode 2) for five
// defenders, two of them in reach and three out beyond the far reach,
// against the same evaluation without the far-reach early-out: every one
// of the ten (shooter point, defender bone) pairs solved for every
// defender. Both alternate in one benchmark on a bound match whose
// skeleton points are a fixed offset table; the set-up checks once that
// both give the same total.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_actors.h"
#include "bench/bench_ratio.h"
#include "bench/bench_rows.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/shots/shot_chance.h"

namespace shot_contest_bench {

constexpr int kSideRows = 12;
constexpr int kShots = 200;
constexpr int32_t kBones[5] = {20, 14, 19, 13, 15};

// Bone heights and sideways offsets of a made-up standing skeleton.
int32_t BonePoint(const GAME_ACTOR* a, int32_t bone, float out[4]) {
  const float* p = a->physics->position;
  const float up = 100.0f + static_cast<float>(bone) * 6.0f;
  const float side = bone % 2 ? 20.0f : -20.0f;
  out[0] = p[0] + side;
  out[1] = p[1] + up;
  out[2] = p[2];
  out[3] = 1.0f;
  return 1;
}
int32_t HandPoint(const GAME_ACTOR* a, float out[4]) { return BonePoint(a, 20, out); }

struct SCENE {
  GAME_ACTOR* shooter;
  float spots[kShots][2];
};

SCENE& Scene() {
  static SCENE scene = [] {
    static const GAMEPLAY_MATCH_TEAMS t = bench_rows::SmallLeagueTeams(kSideRows);
    bench_actors::StartCourt(&t);
    SCENE s{};
    s.shooter = Player_GetTeamGameRecord(0)->first_player;
    if (!s.shooter) std::abort();
    Rules_GetState()->offence = s.shooter->team;
    Ball_SetHolder(Ball_GetCurrentBall(), s.shooter);
    for (int i = 0; i < kShots; ++i) {
      s.spots[i][0] = -400.0f + 4.0f * static_cast<float>(i);
      s.spots[i][1] = 500.0f + 2.0f * static_cast<float>(i % 50);
    }
    TEAMAI_SHOT_SEAMS seams{};
    seams.Anim_GetBonePoint = BonePoint;
    seams.Anim_GetBallHandPoint = HandPoint;
    TeamAI_SetShotSeams(&seams);
    return s;
  }();
  return scene;
}

// The shooter at spot i with the ball, two defenders close, three far.
void Place(const SCENE& s, int i) {
  const float dir = static_cast<float>(Actor_GetAttackDirection(s.shooter->team));
  float* p = s.shooter->physics->position;
  p[0] = s.spots[i][0];
  p[2] = dir * s.spots[i][1];
  GAME_BALL* ball = Ball_GetCurrentBall();
  for (int k = 0; k < 4; ++k) ball->position[k] = p[k];
  ball->position[1] = 220.0f;
  int n = 0;
  for (GAME_ACTOR* d = s.shooter->team->opponent->first_player; d; d = Actor_GetNextTeammate(d), ++n) {
    const float reach = n < 2 ? 40.0f + 30.0f * static_cast<float>(n) : 600.0f + 100.0f * static_cast<float>(n);
    d->physics->position[0] = p[0] + (n % 2 ? 25.0f : -25.0f);
    d->physics->position[2] = p[2] + dir * reach;
    d->physics->facing = dir > 0.0f ? 0x8000 : 0;
  }
}

// Every pair of every defender, then the same sort and weights.
float EveryPair(GAME_ACTOR* shooter) {
  const TEAMAI_SHOT_SEAMS* seams = TeamAI_GetShotSeams();
  float basket[4];
  Actor_GetBasketPoint(basket, Actor_GetAttackDirection(shooter->team));
  float contests[5] = {};
  int n = 0;
  for (GAME_ACTOR* q = shooter->team->opponent->first_player; q && n < 5; q = Actor_GetNextTeammate(q), ++n) {
    float refs[2][4];
    seams->Anim_GetBallHandPoint(shooter, refs[0]);
    refs[0][1] += 20.32f;
    const float* b = Ball_GetCurrentBall()->position;
    for (int k = 0; k < 4; ++k) refs[1][k] = b[k];
    const float lx = refs[1][0] - basket[0], lz = refs[1][2] - basket[2];
    const float len = std::sqrt(lx * lx + lz * lz);
    if (len > 0.0f) {
      refs[1][0] -= lx / len * 2.54f;
      refs[1][2] -= lz / len * 2.54f;
    }
    float best = -1.0f, pd[4] = {}, ps[4] = {};
    for (auto& ref : refs) {
      const float dist = std::sqrt((ref[0] - basket[0]) * (ref[0] - basket[0]) + (ref[2] - basket[2]) * (ref[2] - basket[2]));
      for (int32_t bone : kBones) {
        float bp[4];
        seams->Anim_GetBonePoint(q, bone, bp);
        const float c = TeamAI_ComputeDefenderContest(bp, q, ref, dist, 2);
        if (c > best) {
          best = c;
          for (int k = 0; k < 4; ++k) pd[k] = bp[k], ps[k] = ref[k];
        }
      }
    }
    const float dist = std::sqrt((ps[0] - basket[0]) * (ps[0] - basket[0]) + (ps[2] - basket[2]) * (ps[2] - basket[2]));
    contests[n] = TeamAI_ComputeDefenderContest(pd, q, ps, dist, 2);
  }
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && contests[j] > contests[j - 1]; --j) std::swap(contests[j], contests[j - 1]);
  const float weights[5] = {1.0f, 0.75f, 0.7f, 0.65f, 0.6f};
  float total = 0.0f;
  for (int i = 0; i < n; ++i) total += contests[i] * weights[i];
  return std::fmin(total, 1.0f);
}

void CheckSame(const SCENE& s) {
  for (int i = 0; i < kShots; ++i) {
    Place(s, i);
    TEAMAI_CONTEST_RESULT r;
    TeamAI_EvaluateContest(s.shooter, &r, 2);
    if (std::fabs(r.total - EveryPair(s.shooter)) > 1e-4f) {
      std::fprintf(stderr, "the two sides differ at shot %d: %g\n", i, static_cast<double>(r.total));
      std::abort();
    }
  }
}

void BM_EvaluateContest(benchmark::State& state) {
  SCENE& s = Scene();
  CheckSame(s);
  bench_ratio::Alternate(state, {{"teamai", [&] {
                                    float sum = 0.0f;
                                    for (int i = 0; i < kShots; ++i) {
                                      Place(s, i);
                                      TEAMAI_CONTEST_RESULT r;
                                      TeamAI_EvaluateContest(s.shooter, &r, 2);
                                      sum += r.total;
                                    }
                                    benchmark::DoNotOptimize(sum);
                                  }},
                                 {"every_pair", [&] {
                                    float sum = 0.0f;
                                    for (int i = 0; i < kShots; ++i) {
                                      Place(s, i);
                                      sum += EveryPair(s.shooter);
                                    }
                                    benchmark::DoNotOptimize(sum);
                                  }}});
}
BENCHMARK(BM_EvaluateContest);

}  // namespace shot_contest_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Ratios to the references (goals as stated):");
  bench_ratio::PrintRatio(reporter, "TeamAI_EvaluateContest mode 2 vs every bone pair", "BM_EvaluateContest",
                          "teamai", "every_pair", bench_ratio::RATIO_TIME, "at most 0.6",
                          "five defenders, three beyond the far reach");
  return 0;
}
