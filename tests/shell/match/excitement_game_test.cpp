// The sides' excitement and the scoring runs in the program's own game on
// the built data set: every frame both levels and fractions stay in range,
// the levels move off the unset 0 once the match frame steps them, and every
// basket grows its scoring team's first live run by the points the box
// score gained.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "gameplay/players/order/match_teams.h"
#include "presentation/hud/scoring_runs.h"
#include "presentation/hud/team_excitement.h"
#include "stats/value/stat_value.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace excitement_game_test {

struct WATCH {
  int32_t frames = 0, out_of_range = 0, stepped = 0;
  int32_t score[2] = {0, 0}, slot[2] = {0, 0};
  int32_t baskets = 0, run_wrong = 0, resets = 0;

  static bool Level(int32_t l) { return l == 0 || l == 1 || (l >= 2 && l <= 6); }
  void Frame() {
    ++frames;
    for (int32_t side = 0; side < 2; ++side) {
      const int32_t level = Presentation_GetExcitementLevel(side);
      const float f = Presentation_GetExcitementFraction(side);
      if (!Level(level) || !(f >= 0.0f && f <= 1.0f)) ++out_of_range;
      stepped += level != 0;
    }
    // Run team 0 is the away side, 1 the home side.
    const PRESENTATION_RUN_TRACKER* t = Presentation_GetRunTracker();
    for (int32_t team = 0; team < 2; ++team) {
      const TEAMDATA* club = team ? Player_GetHomeGameTeam() : Player_GetAwayGameTeam();
      const int32_t now = club ? static_cast<int32_t>(Stats_GetTeamValue(club, 55, 0, 0)) : 0;
      const int32_t live = t->live[team][0].points;
      if (now > score[team]) {
        ++baskets;
        // The period's end clears the tracker, possibly in the frame of a
        // buzzer basket.
        if (live == 0) {
          ++resets;
        } else if (live - slot[team] != now - score[team]) {
          ++run_wrong;
        }
      }
      score[team] = now;
    }
    for (int32_t team = 0; team < 2; ++team) slot[team] = t->live[team][0].points;
  }
  static void OnFrame(int64_t, void* context) { static_cast<WATCH*>(context)->Frame(); }
};

class EXCITEMENT_GAME : public program_game::PROGRAM_GAME {};

TEST_F(EXCITEMENT_GAME, LevelsStayInRangeAndEveryBasketGrowsItsTeamsLiveRunByItsPoints) {
  WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 2;
  options.seed = 9;
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  ASSERT_EQ(result.ended, 1);
  std::printf("[ game ] %d baskets, %d in a frame that cleared the runs\n", watch.baskets, watch.resets);
  EXPECT_GT(watch.frames, 0);
  EXPECT_EQ(watch.out_of_range, 0);
  EXPECT_GT(watch.stepped, 0) << "the match frame steps the model";
  EXPECT_GT(watch.baskets, 5);
  EXPECT_EQ(watch.run_wrong, 0);
  EXPECT_LE(watch.resets, 4);
}

}  // namespace excitement_game_test
