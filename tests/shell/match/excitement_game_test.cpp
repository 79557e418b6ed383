// The sides' excitement, the scoring runs and the game story in the
// program's own game on the built data set: every frame both levels and
// fractions stay in range, the levels move off the unset 0 once the match
// frame steps them, and every basket grows its scoring team's first live
// run by the points the box score gained; at each break the story's team,
// leaders and top fives are the match's, with the statistics' values; the
// global lighting is loaded throughout and unloaded at the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "gameplay/players/order/match_teams.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "presentation/events/game_story.h"
#include "presentation/flow/global_lighting.h"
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
  int32_t unlit = 0;
  void Frame() {
    ++frames;
    unlit += Presentation_IsGlobalLightingLoaded() ? 0 : 1;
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
  // At a period change: the story rebuilt over the box scores so far.
  int32_t period = 0, breaks = 0, story_wrong = 0, stories = 0, leaders = 0;
  static bool OnTeam(const TEAMDATA* team, const PLAYERDATA* p) {
    for (const PLAYERDATA* q = team ? RosterRecord_GetFirstPlayer(team) : nullptr; q;
         q = RosterRecord_GetNextPlayer(team, q))
      if (q == p) return true;
    return false;
  }
  void Break() {
    ++breaks;
    Presentation_RebuildGameStory();
    Presentation_BuildTopFives();
    const PRESENTATION_GAME_STORY* s = Presentation_GetGameStory();
    const TEAMDATA* sides[2] = {Player_GetHomeGameTeam(), Player_GetAwayGameTeam()};
    if (s->selected.team) {
      ++stories;
      if (s->selected.team != sides[0] && s->selected.team != sides[1]) ++story_wrong;
      if (s->selected.kind != 1 && s->selected.kind != 2) ++story_wrong;
    }
    // Category k's weight: points 3.2, rebounds 7.8, assists 8.6, steals 12,
    // blocks 14.
    const auto weighted = [](const PLAYERDATA* p, int32_t category) {
      switch (category) {
        case 0: return Stats_GetPlayerValue(p, 55, 0, 0) * 3.2f;
        case 7: return Stats_GetPlayerValue(p, 108, 0, 0) * 7.8f;
        case 6: return Stats_GetPlayerValue(p, 18, 0, 0) * 8.6f;
        case 10: return Stats_GetPlayerValue(p, 15, 0, 0) * 12.0f;
        case 11: return Stats_GetPlayerValue(p, 16, 0, 0) * 14.0f;
        default: return -1.0f;
      }
    };
    for (int32_t side = 0; side < 2; ++side) {
      const PRESENTATION_LEADER_LINE& line = s->lines[side];
      if (!OnTeam(sides[side], line.player)) ++story_wrong;
      if (line.total > 0.0f) {
        ++leaders;
        for (int32_t k = 0; k < 3; ++k)
          if (weighted(line.player, line.categories[k]) != line.values[k]) ++story_wrong;
      }
      float before = 3.4e38f;
      for (int32_t i = 0; i < 5; ++i) {
        const PLAYERDATA* p = Presentation_GetTopFivePlayer(side, i);
        if (!OnTeam(sides[side], p)) {
          ++story_wrong;
          continue;
        }
        const float v = Presentation_GetPlayerSortValue(p);
        if (v > before) ++story_wrong;
        before = v;
      }
    }
  }
  static void OnFrame(int64_t, void* context) {
    WATCH* w = static_cast<WATCH*>(context);
    w->Frame();
    const int32_t p = Rules_GetCurrentPeriod();
    if (p != w->period && w->period > 0) w->Break();
    w->period = p;
  }
};

class EXCITEMENT_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(EXCITEMENT_GAME, LevelsRunsAndEachBreaksStoryFollowTheGameAsPlayed) {
  WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 1;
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
  std::printf("[ game ] %d breaks: %d stories, %d leader lines with values\n", watch.breaks, watch.stories,
              watch.leaders);
  EXPECT_GE(watch.breaks, 3);
  EXPECT_GT(watch.stories, 0);
  EXPECT_GT(watch.leaders, 0);
  EXPECT_EQ(watch.story_wrong, 0);
  EXPECT_EQ(watch.unlit, 0) << "the match's start loads its global lighting";
  EXPECT_EQ(Presentation_IsGlobalLightingLoaded(), 0) << "and its end unloads it";
}

}  // namespace excitement_game_test
