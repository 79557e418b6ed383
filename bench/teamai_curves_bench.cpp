// The range-rating interpolation of the team AI over 10,000 distances from
// the basket (0..1500 cm, both the rating and the percentage form) against a
// naive version that reads all four range ratings and evaluates the
// percentage curves of every band at each distance before it picks the two
// it needs, the two alternated in one benchmark on the same player of a
// match built by the roster tools. The set-up checks once that both give the
// same values.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench/bench_actors.h"
#include "bench/bench_ratio.h"
#include "bench/bench_rows.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

namespace teamai_curves_bench {

constexpr int kDistances = 10000;
constexpr int kSideRows = 12;

// The first home player of a bound match with per-game states.
GAME_ACTOR* Player() {
  static GAME_ACTOR* player = [] {
    static const GAMEPLAY_MATCH_TEAMS t = bench_rows::SmallLeagueTeams(kSideRows);
    Player_SetMatchTeams(&t);
    bench_actors::FillEveryPool();
    Actor_StartControl();
    Player_BindTeams(5, 7, 5, 7);
    Player_ResetGameState();
    GAME_ACTOR* a = Player_GetTeamGameRecord(0)->first_player;
    if (!a || !Player_GetActorGameState(a)) std::abort();
    return a;
  }();
  return player;
}

// Every band's percentage at the range rating it reads, then the band walk
// and the pick.
float NaiveInterpolate(const GAME_ACTOR* actor, int32_t raw, float d) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(actor);
  float rating[4];
  for (int k = 0; k < 4; ++k) rating[k] = static_cast<float>(Player_GetRating(s, k));
  // Band b reads range rating min(b, 3).
  float percent[TEAMAI_PERCENT_BANDS];
  for (int b = 0; b < TEAMAI_PERCENT_BANDS; ++b) {
    const TUNING_CURVE3* c = TEAMAI_BAND_PERCENT_CURVES[b];
    const float r = rating[b < 3 ? b : 3];
    const float p = (TeamAI_EvalCurve3(&c[0], r) + TeamAI_EvalCurve3(&c[1], r)) * 0.5f * 100.0f;
    percent[b] = static_cast<float>(static_cast<int32_t>(p < 0.0f ? p - 0.5f : p + 0.5f));
  }
  int i = 0;
  while (i < 7 && !(TEAMAI_RANGE_BANDS[i + 1].start > d)) ++i;
  const int band = TEAMAI_RANGE_BANDS[i].band;
  float f = 0.0f;
  if (TEAMAI_RANGE_BANDS[i + 1].band != band)
    f = std::fmin(1.0f, std::fmax(0.0f, (d - TEAMAI_RANGE_BANDS[i].start) /
                                            (TEAMAI_RANGE_BANDS[i + 1].start - TEAMAI_RANGE_BANDS[i].start)));
  float a = raw ? rating[band < 3 ? band : 3] : percent[band];
  float b = raw ? rating[band + 1 < 3 ? band + 1 : 3] : percent[band + 1];
  if (band == 3) b *= 0.5f;
  if (band == 4) a *= 0.5f, b = 0.0f;
  if (band >= 5) a = b = 0.0f;
  return a + (b - a) * f;
}

std::vector<float> Distances() {
  std::mt19937 rng(81);
  std::uniform_real_distribution<float> d(0.0f, 1500.0f);
  std::vector<float> out(kDistances);
  for (float& v : out) v = d(rng);
  return out;
}

void CheckSame(const GAME_ACTOR* a, const std::vector<float>& distances) {
  for (float d : distances)
    for (int32_t raw = 0; raw < 2; ++raw)
      if (std::fabs(TeamAI_InterpolateRating(a, raw, d) - NaiveInterpolate(a, raw, d)) > 1e-3f) {
        std::fprintf(stderr, "the two sides differ at %g cm (raw %d)\n", d, raw);
        std::abort();
      }
}

void BM_InterpolateRating(benchmark::State& state) {
  const GAME_ACTOR* a = Player();
  const std::vector<float> distances = Distances();
  CheckSame(a, distances);
  bench_ratio::Alternate(state, {{"teamai", [&] {
                                    float sum = 0.0f;
                                    for (float d : distances)
                                      sum += TeamAI_InterpolateRating(a, 0, d) + TeamAI_InterpolateRating(a, 1, d);
                                    benchmark::DoNotOptimize(sum);
                                  }},
                                 {"naive", [&] {
                                    float sum = 0.0f;
                                    for (float d : distances)
                                      sum += NaiveInterpolate(a, 0, d) + NaiveInterpolate(a, 1, d);
                                    benchmark::DoNotOptimize(sum);
                                  }}});
}
BENCHMARK(BM_InterpolateRating);

}  // namespace teamai_curves_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Ratios to the references (goals as stated):");
  bench_ratio::PrintRatio(reporter, "TeamAI_InterpolateRating vs every band's curves", "BM_InterpolateRating",
                          "teamai", "naive", bench_ratio::RATIO_TIME, "at most 0.5", "10,000 distances, both forms");
  return 0;
}
