// The around-the-league data over the default league's schedule: the other
// games of the current game's day, the featured games and the result
// pages by the tables, a game sharing a team never shown, a longer day
// ranked whole; the logo names; the awards outside a living season.
#include "presentation/hud/league_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/hash/name_hash.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace league_data_test {

struct PAIR {
  int32_t team0, team1, hour, minute;
  int32_t final_score0 = -1, final_score1 = -1;
};

class LEAGUE_DATA : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    Presentation_SetLeagueDataServices(nullptr);
    SCHEDULE* schedule = nullptr;
    ASSERT_NE(StartCurrentGame(&schedule), nullptr);
    date_ = RosterData_MakeDate(2011, 10, 2, 19, 30);
  }
  void TearDown() override {
    Presentation_EndLeagueData();
    Presentation_SetLeagueDataServices(nullptr);
    RosterData_ClearSchedule(nullptr);
  }
  // Adds the other games of the day, then makes team 0's game current
  // again (inserting moves the games) and begins the block.
  void Day(const std::vector<PAIR>& pairs) {
    for (const PAIR& p : pairs) {
      SCHEDULE_GAME* g = RosterData_InsertGame(RosterData_MakeDate(2011, 10, 2, p.hour, p.minute));
      ASSERT_NE(g, nullptr);
      RosterData_SetGameTeam0(g, RosterData_GetTeam(p.team0));
      RosterData_SetGameTeam1(g, RosterData_GetTeam(p.team1));
      if (p.final_score0 >= 0) {
        RosterData_SetGamePeriodScore(g, 0, 0, p.final_score0);
        RosterData_SetGamePeriodScore(g, 1, 0, p.final_score1);
        RosterData_MarkGamePlayed(g, 1);
      }
    }
    current_ = RosterData_FindTeamGameOfDay(date_, RosterData_GetTeam(0));
    ASSERT_NE(current_, nullptr);
    RosterData_SetCurrentGame(current_);
    Presentation_BeginLeagueData();
    ASSERT_EQ(Presentation_IsLeagueDataStarted(), 1);
  }
  static std::vector<PAIR> Pairs(int32_t n) {
    std::vector<PAIR> out;
    for (int32_t i = 0; i < n; ++i) out.push_back({2 + 2 * i, 3 + 2 * i, 12 + (i * 5) % 9, (i * 7) % 60});
    return out;
  }
  uint32_t date_ = 0;
  SCHEDULE_GAME* current_ = nullptr;
};

TEST_F(LEAGUE_DATA, FourteenGamesFeatureTheTwoEarliestAndFillThreePagesOfFour) {
  Day(Pairs(14));
  ASSERT_EQ(Presentation_HasLeagueHighlights(), 1);
  EXPECT_EQ(Presentation_GetLeagueEntryCount(), 14);
  EXPECT_EQ(Presentation_GetLeagueGameCount(), 2);
  EXPECT_EQ(Presentation_GetLeagueListCount(), 12);
  const int32_t pages[4] = {4, 4, 4, 0};
  for (int32_t p = 0; p < 4; ++p) EXPECT_EQ(Presentation_GetLeagueListPageSize(p), pages[p]) << p;
  EXPECT_EQ(Presentation_GetLeagueListPageSize(4), 0);
  EXPECT_EQ(Presentation_GetLeagueListPageCount(), 3);
  // In time order: the featured games first, then the pages.
  for (int32_t i = 1; i < 14; ++i)
    EXPECT_LE(RosterData_GetGameDate(Presentation_GetLeagueEntry(i - 1)),
              RosterData_GetGameDate(Presentation_GetLeagueEntry(i)));
  EXPECT_EQ(Presentation_GetLeagueGame(1), Presentation_GetLeagueEntry(1));
  EXPECT_EQ(Presentation_GetLeagueGame(2), nullptr);
  EXPECT_EQ(Presentation_GetLeagueListPageEntry(0, 1), Presentation_GetLeagueEntry(6));
  EXPECT_EQ(Presentation_GetLeagueListPageEntry(3, 2), Presentation_GetLeagueEntry(13));
  EXPECT_EQ(Presentation_GetLeagueListPageEntry(4, 2), nullptr);
  // The list's current page and the featured index the states keep.
  Presentation_SetLeagueListPage(2);
  EXPECT_EQ(Presentation_GetLeagueListEntry(0), Presentation_GetLeagueEntry(10));
  EXPECT_EQ(Presentation_GetLeagueListEntry(4), nullptr);
  Presentation_SetLeagueGameIndex(1);
  EXPECT_EQ(Presentation_HasNextLeagueGame(), 1);
  Presentation_SetLeagueGameIndex(2);
  EXPECT_EQ(Presentation_HasNextLeagueGame(), 0);
}

TEST_F(LEAGUE_DATA, ThreeGamesAreAllFeaturedAndAGameSharingATeamIsNeverShown) {
  // Team 1 (the current game's away side) also plays at noon.
  Day({{2, 3, 13, 0}, {4, 5, 14, 0}, {1, 6, 12, 0}, {7, 8, 15, 0}});
  ASSERT_EQ(Presentation_HasLeagueHighlights(), 1);
  EXPECT_EQ(Presentation_GetLeagueGameCount(), 3);
  EXPECT_EQ(Presentation_GetLeagueListCount(), 0);
  EXPECT_EQ(Presentation_HasLeagueListEntries(), 0);
  EXPECT_EQ(Presentation_GetLeagueListPageCount(), 0);
  for (int32_t i = 0; i < Presentation_GetLeagueEntryCount(); ++i) {
    const SCHEDULE_GAME* g = Presentation_GetLeagueEntry(i);
    EXPECT_NE(g, current_);
    for (const TEAMDATA* t : {RosterData_GetGameTeam0(g), RosterData_GetGameTeam1(g)}) {
      EXPECT_NE(t, RosterData_GetTeam(0));
      EXPECT_NE(t, RosterData_GetTeam(1));
    }
  }
}

TEST_F(LEAGUE_DATA, ADayOfMoreThanFourteenGamesKeepsTheFourteenMostNewsworthy) {
  // Twenty games, six of them finals won by 40 (a blow-out, criterion 3).
  std::vector<PAIR> pairs;
  for (int32_t i = 0; i < 20; ++i) {
    PAIR p{2 + i % 28, 2 + (i + 9) % 28, 12 + i % 8, i};
    if (i >= 14) {
      p.final_score0 = 110;
      p.final_score1 = 70;
    }
    pairs.push_back(p);
  }
  Day(pairs);
  ASSERT_EQ(Presentation_HasLeagueHighlights(), 1);
  EXPECT_EQ(Presentation_GetLeagueEntryCount(), 14);
  EXPECT_EQ(Presentation_GetLeagueGameCount(), 2);
  // The fourteen-game row's split: two featured, pages of 4, 4 and 4.
  const int32_t pages[4] = {4, 4, 4, 0};
  for (int32_t p = 0; p < 4; ++p) EXPECT_EQ(Presentation_GetLeagueListPageSize(p), pages[p]) << p;
  EXPECT_EQ(Presentation_GetLeagueListPageCount(), 3);
  // Every game kept scores at least as much as every game left out.
  float lowest_kept = 1e9f, highest_dropped = -1e9f;
  const int32_t n = RosterData_CountGamesOfDay(date_);
  for (int32_t i = 0; i < n; ++i) {
    const SCHEDULE_GAME* g = RosterData_GetGameOfDay(date_, i);
    if (g == current_) continue;
    bool kept = false;
    for (int32_t k = 0; k < 14; ++k) kept = kept || Presentation_GetLeagueEntry(k) == g;
    const float score = Presentation_ScoreLeagueGame(g);
    if (kept) lowest_kept = std::min(lowest_kept, score);
    else highest_dropped = std::max(highest_dropped, score);
  }
  EXPECT_GE(lowest_kept, highest_dropped);
  EXPECT_GT(highest_dropped, -1e9f) << "six games were left out";
  for (int32_t i = 0; i < 14; ++i) {
    if (RosterData_GetGameStatus(Presentation_GetLeagueEntry(i)) == 2) {
      EXPECT_EQ(Presentation_TestLeagueCriterion(Presentation_GetLeagueEntry(i), 3), 1);
    }
  }
  // The best of the results list is the first of the highest-scored ones
  // after the featured games.
  const SCHEDULE_GAME* best = Presentation_GetBestLeagueListGame();
  ASSERT_NE(best, nullptr);
  for (int32_t i = 2; i < 14; ++i)
    EXPECT_LE(Presentation_GetLeagueGameScore(i), Presentation_ScoreLeagueGame(best)) << i;
}

TEST_F(LEAGUE_DATA, WithoutAScheduleNothingBeginsAndEveryGetterAnswersNone) {
  RosterData_ClearSchedule(nullptr);
  Presentation_BeginLeagueData();
  EXPECT_EQ(Presentation_IsLeagueDataStarted(), 0);
  EXPECT_EQ(Presentation_HasLeagueHighlights(), 0);
  EXPECT_EQ(Presentation_GetLeagueGameCount(), 0);
  EXPECT_EQ(Presentation_GetLeagueGame(0), nullptr);
  EXPECT_EQ(Presentation_GetCurrentLeagueGame(), nullptr);
}

TEST_F(LEAGUE_DATA, TheLogoIsLogoAndTheTeamIdInThreeDigitsAndAMissingOneIsNull) {
  static uint32_t asked = 0;
  static int32_t have = 0;
  LEAGUE_DATA_SERVICES s;
  s.AcquireLogos = [](void (*loaded)()) {
    loaded();
    return 1;
  };
  s.FindLogoTexture = [](uint32_t name) -> GFX_TEXTURE* {
    asked = name;
    return have ? reinterpret_cast<GFX_TEXTURE*>(&asked) : nullptr;
  };
  Presentation_SetLeagueDataServices(&s);
  const TEAMDATA* team = RosterData_GetTeam(3);
  EXPECT_EQ(Presentation_GetTeamLogo(team), nullptr) << "before the package is requested";
  Day({});
  have = 0;
  EXPECT_EQ(Presentation_GetTeamLogo(team), nullptr) << "no such texture: the element hides";
  char16_t name[8] = u"logo000";
  name[4] = static_cast<char16_t>(u'0' + team->team_id / 100 % 10);
  name[5] = static_cast<char16_t>(u'0' + team->team_id / 10 % 10);
  name[6] = static_cast<char16_t>(u'0' + team->team_id % 10);
  EXPECT_EQ(asked, Util_HashWideString(name, KZHASH_NO_LIMIT));
  have = 1;
  EXPECT_NE(Presentation_GetTeamLogo(team), nullptr);
  EXPECT_EQ(Presentation_GetTeamLogo(nullptr), nullptr);
}

TEST_F(LEAGUE_DATA, OutsideALivingSeasonTheAwardsAreSeenAndNoPeriodIsComputed) {
  uint32_t start = 7, end = 7;
  EXPECT_EQ(Presentation_ComputeAwardPeriod(0, &start, &end), 0);
  EXPECT_EQ(start, 7u);
  EXPECT_EQ(Presentation_WereAwardsSeen(0), 1);
  EXPECT_EQ(Presentation_WereAwardsSeen(1), 1);
  Presentation_InitAwards();
  EXPECT_EQ(Presentation_AreAwardsEnabled(), 0);
  EXPECT_EQ(Presentation_AreAwardsLoaded(), 0);
  Presentation_LoadAwards(3);
  EXPECT_EQ(Presentation_GetAwardKind(), 3);
  EXPECT_EQ(Presentation_GetAwardPlayer(0), nullptr) << "a coach award names no player";
  Presentation_ClearAwards();
  EXPECT_EQ(Presentation_GetAwardKind(), 0);
}

}  // namespace league_data_test
