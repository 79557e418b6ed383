// The formation search of the team AI: TeamAI_BuildFormation for the ball
// handler of a bound match at every floor spot, against the same search
// computing every player-to-spot cost afresh at each order it tries (no
// cost cache), the two alternated in one benchmark on the same players. The
// set-up checks once that both choose the same spots.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/bench_actors.h"
#include "bench/bench_ratio.h"
#include "bench/bench_rows.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "tests/support/game_type_fixture.h"

namespace formation_bench {

constexpr int kSideRows = 12;

// The home slot-1 player of a bound five-a-side match, the players spread
// over the front court.
GAME_ACTOR* Handler() {
  static GAME_ACTOR* handler = [] {
    static const GAMEPLAY_MATCH_TEAMS t = bench_rows::SmallLeagueTeams(kSideRows);
    Player_SetMatchTeams(&t);
    bench_actors::FillEveryPool();
    Actor_StartControl();
    Player_BindTeams(5, 7, 5, 7);
    Player_ResetGameState();
    Anim_InitGameplay();
    game_type_fixture::Install();  // a normal game, five players a side
    TeamAI_ResetFloorSpots();
    GAME_ACTOR* h = nullptr;
    int i = 0;
    for (GAME_ACTOR* a = Player_GetTeamGameRecord(0)->first_player; a; a = Actor_GetNextTeammate(a), ++i) {
      a->physics->position[0] = -500.0f + 250.0f * static_cast<float>(i);
      a->physics->position[2] = 600.0f + 80.0f * static_cast<float>(i);
      if (Actor_GetCourtSlot(a) == 1) h = a;
    }
    if (!h) std::abort();
    return h;
  }();
  return handler;
}

void CheckSame(GAME_ACTOR* h) {
  for (int32_t spot = 0; spot < TEAMAI_FLOOR_SPOTS; ++spot) {
    SPOT_LIST a{}, b{};
    const int32_t fa = TeamAI_BuildFormation(&a, h, spot);
    const int32_t fb = TeamAI_BuildFormationUncached(&b, h, spot);
    bool same = fa == fb && a.filled == b.filled;
    for (int32_t s = 0; s < 6 && same; ++s) same = a.spots[s] == b.spots[s];
    if (!same) {
      std::fprintf(stderr, "the two searches differ at ball spot %d\n", spot);
      std::abort();
    }
  }
}

void BM_BuildFormation(benchmark::State& state) {
  GAME_ACTOR* h = Handler();
  CheckSame(h);
  bench_ratio::Alternate(state, {{"teamai", [&] {
                                    int32_t sum = 0;
                                    for (int32_t spot = 0; spot < TEAMAI_FLOOR_SPOTS; ++spot) {
                                      SPOT_LIST list;
                                      sum += TeamAI_BuildFormation(&list, h, spot) + list.spots[2];
                                    }
                                    benchmark::DoNotOptimize(sum);
                                  }},
                                 {"uncached", [&] {
                                    int32_t sum = 0;
                                    for (int32_t spot = 0; spot < TEAMAI_FLOOR_SPOTS; ++spot) {
                                      SPOT_LIST list;
                                      sum += TeamAI_BuildFormationUncached(&list, h, spot) + list.spots[2];
                                    }
                                    benchmark::DoNotOptimize(sum);
                                  }}});
}
BENCHMARK(BM_BuildFormation);

}  // namespace formation_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Ratios to the references (goals as stated):");
  bench_ratio::PrintRatio(reporter, "TeamAI_BuildFormation vs the search without its cost cache", "BM_BuildFormation",
                          "teamai", "uncached", bench_ratio::RATIO_TIME, "at most 0.5", "every ball spot");
  return 0;
}
