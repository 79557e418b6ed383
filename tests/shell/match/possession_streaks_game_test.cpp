// The program's own game counts each team's possessions as scores or stops
// from the director-event history: after every frame at most one of a
// team's two streaks is running, the streaks move all game long, and each
// team has both kinds.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/rules/stats/live_counters.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace possession_streaks_game_test {

struct WATCH {
  int32_t both_running = 0;  // frames with both streaks of a team above 0
  int32_t longest_scoring[2] = {};
  int32_t longest_stop[2] = {};
  int32_t counted = 0;  // frames at which a streak changed
  int32_t last[2][2] = {};

  static void OnFrame(int64_t, void* context) {
    WATCH* self = static_cast<WATCH*>(context);
    for (int32_t side = 0; side < 2; ++side) {
      const RULES_TEAM_SUMMARY* s = Rules_GetTeamSummary(side);
      if (!s) continue;
      if (s->scoring_streak > 0 && s->stop_streak > 0) ++self->both_running;
      self->longest_scoring[side] = std::max(self->longest_scoring[side], s->scoring_streak);
      self->longest_stop[side] = std::max(self->longest_stop[side], s->stop_streak);
      if (s->scoring_streak != self->last[side][0] || s->stop_streak != self->last[side][1]) ++self->counted;
      self->last[side][0] = s->scoring_streak;
      self->last[side][1] = s->stop_streak;
    }
  }
};

class POSSESSION_STREAKS_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(POSSESSION_STREAKS_GAME, EveryPossessionEndsAScoreOrAStop) {
  WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 2;
  // A game in which both sides end possessions both ways (seed 5's home
  // side scored on every one once halftime ran its show).
  options.seed = 7;
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  EXPECT_EQ(watch.both_running, 0);
  EXPECT_GT(watch.counted, 10) << "possessions end throughout the game";
  for (int32_t side = 0; side < 2; ++side) {
    EXPECT_GE(watch.longest_scoring[side], 1) << side;
    EXPECT_GE(watch.longest_stop[side], 1) << side;
  }
  // The summaries' rebuild after every change keeps a streak running.
  EXPECT_GE(std::max(watch.longest_stop[0], watch.longest_stop[1]), 2);
}

}  // namespace possession_streaks_game_test
