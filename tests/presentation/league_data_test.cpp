// The around-the-league data over the default league's schedule: the other
// games of the current game's day, the featured games and the result
// pages by the tables, a game sharing a team never shown, a longer day
// ranked whole; the logo names; the awards outside a living season, and an
// award's period values, best game and texts; the players a game shows.
#include "presentation/hud/league_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/team_stats.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/records/teams/team_queries.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "league/schedule/scoreboard.h"
#include "league/season/awards.h"
#include "presentation/overlay/overlay_schedule.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/stat_subjects.h"
#include "stats/context/stat_context.h"
#include "tests/league/roster_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "engine/memory/window.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/text/overlay_text_families.h"
#include "tools/localize/default_texts.h"
#include "tools/localize/localize_writer.h"
#include "ui/text/date_text.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/tokens/team_tokens.h"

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

TEST_F(LEAGUE_DATA, AFinalWonByMoreThanTenAgainstATeamOfFiveTimesItsWinPercentageIsAnUpset) {
  // Team 2 beats team 3 by 15.
  Day({{2, 3, 13, 0, 105, 90}});
  ASSERT_EQ(Presentation_HasLeagueHighlights(), 1);
  const SCHEDULE_GAME* game = Presentation_GetLeagueEntry(0);
  ASSERT_NE(game, nullptr);
  const struct {
    int32_t one_wins, one_losses, two_wins, two_losses, upset;
  } cases[] = {
      {1, 9, 9, 1, 1},  // 0.9 x 0.2 >= 0.1
      {2, 8, 9, 1, 0},  // 0.18 < 0.2
      {5, 5, 9, 1, 0},
      {0, 0, 0, 0, 1},  // no games yet: both 0
  };
  for (const auto& c : cases) {
    RosterData_SetTeamCurrentStat(RosterData_GetTeam(2), 0, c.one_wins);
    RosterData_SetTeamCurrentStat(RosterData_GetTeam(2), 1, c.one_losses);
    RosterData_SetTeamCurrentStat(RosterData_GetTeam(3), 0, c.two_wins);
    RosterData_SetTeamCurrentStat(RosterData_GetTeam(3), 1, c.two_losses);
    EXPECT_EQ(Presentation_TestLeagueCriterion(game, 4), c.upset) << c.one_wins << "-" << c.one_losses;
  }
}

TEST_F(LEAGUE_DATA, AGameOfCategoryThreeIsNeverListed) {
  SCHEDULE_GAME* unranked = RosterData_InsertGame(RosterData_MakeDate(2011, 10, 2, 14, 0));
  ASSERT_NE(unranked, nullptr);
  RosterData_SetGameTeam0(unranked, RosterData_GetTeam(9));
  RosterData_SetGameTeam1(unranked, RosterData_GetTeam(10));
  RosterData_SetGameEvent(unranked, 3);
  Day({{2, 3, 13, 0}, {4, 5, 15, 0}});
  ASSERT_EQ(Presentation_HasLeagueHighlights(), 1);
  EXPECT_EQ(Presentation_GetLeagueEntryCount(), 2);
  for (int32_t i = 0; i < Presentation_GetLeagueEntryCount(); ++i)
    EXPECT_NE(RosterData_GetGameEvent(Presentation_GetLeagueEntry(i)), 3) << i;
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

// The HUD's game names subjects: each side's player to show and each
// team's second by stat 20 in scope 3; its star only once it has a score.
// The show's games name the teams of their sides.
TEST_F(LEAGUE_DATA, TheShowsGamesNameTeamSubjectsAndTheHudGameItsPlayers) {
  Day(Pairs(14));
  ASSERT_EQ(Presentation_HasLeagueHighlights(), 1);
  Presentation_SetLeagueGameIndex(1);
  const SCHEDULE_GAME* game = Presentation_GetHudCurrentGame();
  ASSERT_NE(game, nullptr);
  const TEAMDATA* teams[2] = {RosterData_GetGameTeam0(game), RosterData_GetGameTeam1(game)};
  EXPECT_EQ(Overlay_GetSubjectObject(199), nullptr) << "no score yet";
  for (int32_t side = 0; side < 2; ++side) {
    for (int32_t id : {200 + side, 202 + side}) {
      const auto* p = static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(id));
      ASSERT_NE(p, nullptr) << id;
      EXPECT_EQ(RosterData_IsPlayerOnTeam(teams[side], p), 1) << id;
    }
    const auto* second = static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(204 + side));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(RosterData_IsPlayerOnTeam(teams[side], second), 1);
    EXPECT_NE(second, Overlay_GetSubjectObject(200 + side)) << "the second, not the leader";
  }
  // The show's games as team subjects: side 0 on even ids, side 1 on odd.
  const SCHEDULE_GAME* current = Presentation_IsLeagueDataReady() ? Presentation_GetCurrentLeagueGame() : nullptr;
  EXPECT_EQ(Overlay_GetSubjectValue(1144), current ? RosterData_GetGameTeam0(current) : nullptr);
  Presentation_SetLeagueListPage(2);
  const SCHEDULE_GAME* entry = Presentation_GetLeagueEntry(10);  // the page's first
  EXPECT_EQ(Overlay_GetSubjectValue(1148), RosterData_GetGameTeam0(entry));
  EXPECT_EQ(Overlay_GetSubjectValue(1149), RosterData_GetGameTeam1(entry));
  EXPECT_EQ(Overlay_GetSubjectValue(1155), RosterData_GetGameTeam1(Presentation_GetLeagueEntry(13)));
  const SCHEDULE_GAME* best = Presentation_GetBestLeagueListGame();
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(Overlay_GetSubjectValue(1159), RosterData_GetGameTeam1(best));
  EXPECT_EQ(Overlay_GetSubjectValue(1160), nullptr) << "no awards enabled";
  Presentation_EndLeagueData();
  EXPECT_EQ(Overlay_GetSubjectObject(200), nullptr) << "no league data, no HUD game";
  EXPECT_EQ(Overlay_GetSubjectValue(1148), nullptr);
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

// Team 0's games of October 2011 against team 2, with one line for team
// 0's first player (free throws, field goals, rebounds, assists) and one
// for the opponent's; the current game is on 2 November.
struct LINE {
  int32_t day, free_throws, made, tried, rebounds, assists, home_points, away_points;
};

class LEAGUE_AWARDS : public LEAGUE_DATA {
 protected:
  void SetUp() override {
    LEAGUE_DATA::SetUp();
    schedule_ = RosterData_GetSchedule();
    static const STATS_CONTEXT_SERVICES services = {Overlay_GetRosterTeam,  Overlay_GetRosterPlayer,
                                                    Overlay_GetTeamOfObject, Overlay_GetPresentationDate,
                                                    Overlay_GetPlayoffRound, nullptr, nullptr, nullptr, nullptr};
    Stats_SetContextServices(&services);
    player_ = RosterData_GetTeam(0)->players[0].get();
    ASSERT_NE(player_, nullptr);
  }
  void TearDown() override {
    Presentation_ClearAwards();
    Stats_SetContextServices(nullptr);
    LEAGUE_DATA::TearDown();
  }
  SCHEDULE_GAME* Played(const LINE& l, int32_t month = 9) {
    SCHEDULE_GAME* g = RosterData_InsertGame(RosterData_MakeDate(2011, month, l.day, 19, 0));
    EXPECT_NE(g, nullptr);
    RosterData_SetGameTeam0(g, RosterData_GetTeam(0));
    RosterData_SetGameTeam1(g, RosterData_GetTeam(2));
    RosterData_SetGameStatus(g, 2);
    RosterData_SetGamePeriodScore(g, 0, 0, l.home_points);
    RosterData_SetGamePeriodScore(g, 1, 0, l.away_points);
    EXPECT_EQ(RosterData_AllocGameLines(&g->lines, &schedule_->lines, 1, 1), 1);
    BOX_LINE* line = RosterData_GetGameLine(&g->lines, &schedule_->lines, 0, 0);
    RosterData_SetBoxLinePlayer(line, player_);
    RosterData_SetBoxLineStat(line, 1, static_cast<float>(l.free_throws));
    RosterData_SetBoxLineStat(line, 3, static_cast<float>(l.made));
    RosterData_SetBoxLineStat(line, 4, static_cast<float>(l.tried));
    RosterData_SetBoxLineStat(line, 13, static_cast<float>(l.rebounds));
    RosterData_SetBoxLineStat(line, 16, static_cast<float>(l.assists));
    RosterData_SetBoxLineStat(line, 174, 30.0f);
    BOX_LINE* other = RosterData_GetGameLine(&g->lines, &schedule_->lines, 1, 0);
    RosterData_SetBoxLinePlayer(other, RosterData_GetTeam(2)->players[0].get());
    RosterData_SetBoxLineStat(other, 1, 4.0f);
    return g;
  }
  // Makes the 2 November game current again (inserting moves the games).
  void Current() {
    current_ = RosterData_FindTeamGameOfDay(date_, RosterData_GetTeam(0));
    ASSERT_NE(current_, nullptr);
    RosterData_SetCurrentGame(current_);
  }
  SCHEDULE* schedule_ = nullptr;
  PLAYERDATA* player_ = nullptr;
};

TEST_F(LEAGUE_AWARDS, APlayerAwardKeepsThePeriodsAveragesAndItsBestGameByPointsReboundsAndAssists) {
  // 20, 35 and 25 points; the third game's rebounds and assists make it the
  // best though the second has more points. A September game lies before
  // the period.
  Played({5, 10, 5, 10, 4, 2, 100, 90});
  Played({12, 15, 10, 20, 3, 1, 100, 101});
  Played({20, 15, 5, 10, 15, 6, 100, 95});
  Played({28, 40, 10, 20, 20, 20, 130, 90}, 8);
  Current();
  RosterData_SetMonthlyAwardA(schedule_, player_, 0, 9);
  const uint32_t start = RosterData_MakeDate(2011, 9, 1, 0, 0), end = RosterData_MakeDate(2011, 10, 1, 0, 0);
  Presentation_LoadAwardsOfPeriod(1, start, end);
  EXPECT_EQ(Presentation_AreAwardsLoaded(), 1);
  EXPECT_EQ(Presentation_GetAwardKind(), 1);
  EXPECT_EQ(Presentation_GetAwardPeriodStart(), start);
  ASSERT_EQ(Presentation_GetAwardPlayer(0), player_);
  EXPECT_EQ(Presentation_GetAwardPlayer(1), nullptr);
  EXPECT_EQ(Presentation_GetAwardCoach(0), nullptr);

  struct STAT {
    int32_t stat;
    float value;
  };
  const STAT stats[] = {
      {114, 80.0f / 3},  // points a game
      {121, 22.0f / 3},  // rebounds a game
      {123, 3.0f},       // assists a game
      {109, 50.0f},      // 20 of 40, times 100
      {55, 0.0f},        // not kept
  };
  for (const STAT& s : stats) EXPECT_NEAR(Presentation_GetAwardStatValue(0, s.stat), s.value, 1e-3f) << s.stat;
  EXPECT_EQ(Presentation_GetAwardStatValue(1, 114), 0.0f);

  const SCHEDULE_GAME* best = Presentation_GetAwardBestGame(0);
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(RosterData_GetDateDay(RosterData_GetGameDate(best)), 20);
  EXPECT_EQ(Presentation_GetAwardBestGameValue(0, 55), 25);
  EXPECT_EQ(Presentation_GetAwardBestGameValue(0, 108), 15);
  EXPECT_EQ(Presentation_GetAwardBestGameValue(0, 16), 6);
  EXPECT_EQ(Presentation_GetAwardBestGameValue(0, 114), 0);
  EXPECT_EQ(Presentation_GetAwardBestGame(1), nullptr);

  // Column 0 of a player award is its first value as a number; no column 6.
  text_token_fixture::RECORDING_TEXTS texts;
  texts.Bind({{AWARD_NUMBER_TEXT, 1}, {AWARD_RECORD_TEXT, 2}});
  const std::u16string number = text_token_fixture::Written([](KZSTRINGBUFFER* p) { Presentation_FormatAwardValue(p, 0, 3); });
  EXPECT_EQ(number.substr(0, 11), text_token_fixture::Hex(AWARD_NUMBER_TEXT) + u"(50");
  EXPECT_EQ(text_token_fixture::Written([](KZSTRINGBUFFER* p) { Presentation_FormatAwardValue(p, 0, 6); }), u"");
}

TEST_F(LEAGUE_AWARDS, TheCoachAwardIsItsTeamsRecordAndItsFirstColumnPrintsTwoWholeNumbersWinsFirst) {
  // Team 2's coach: his team lost 90-100, won 101-100, lost 95-100.
  Played({5, 10, 5, 10, 4, 2, 100, 90});
  Played({12, 15, 10, 20, 3, 1, 100, 101});
  Played({20, 15, 5, 10, 15, 6, 100, 95});
  Current();
  TEAMDATA* team = RosterData_GetTeam(2);
  const COACHDATA* coach = RosterData_GetTeamStaff(team, 0, 0);
  ASSERT_NE(coach, nullptr);
  RosterData_SetMonthlyStaffAward(schedule_, coach, 0, 9);
  ASSERT_EQ(RosterData_GetMonthlyStaffAward(schedule_, 0, 9), coach);
  Presentation_LoadAwardsOfPeriod(3, RosterData_MakeDate(2011, 9, 1, 0, 0), RosterData_MakeDate(2011, 10, 1, 0, 0));
  EXPECT_EQ(Presentation_GetAwardCoach(0), team);
  EXPECT_EQ(Presentation_GetAwardPlayer(0), nullptr) << "a coach award names no player";
  EXPECT_EQ(Presentation_GetAwardCoach(1), nullptr) << "no award on side 1";
  EXPECT_EQ(Presentation_GetAwardStatValue(0, 74), 1.0f);
  EXPECT_EQ(Presentation_GetAwardStatValue(0, 75), 2.0f);
  EXPECT_NEAR(Presentation_GetAwardStatValue(0, 114), 286.0f / 3, 1e-3f) << "points a game";
  EXPECT_EQ(Presentation_GetAwardStatValue(0, 121), 0.0f) << "not kept by a coach award";
  EXPECT_EQ(Presentation_GetAwardBestGame(0), nullptr) << "a coach award has no best game";

  text_token_fixture::RECORDING_TEXTS texts;
  texts.Bind({{AWARD_NUMBER_TEXT, 1}, {AWARD_RECORD_TEXT, 2}});
  EXPECT_EQ(text_token_fixture::Written([](KZSTRINGBUFFER* p) { Presentation_FormatAwardValue(p, 0, 0); }),
            text_token_fixture::Rec(AWARD_RECORD_TEXT, {u"1", u"2"}));
  EXPECT_EQ(text_token_fixture::Written([](KZSTRINGBUFFER* p) { Presentation_FormatAwardValue(p, 0, 1); }).substr(0, 11),
            text_token_fixture::Hex(AWARD_NUMBER_TEXT) + u"(95");
}

// The default texts bound and the overlay's handler installed, so that a
// text's OVERLAY tokens read the loaded award through their own sources.
class HUD_AWARDS : public LEAGUE_AWARDS {
 protected:
  void SetUp() override {
    LEAGUE_AWARDS::SetUp();
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table));
    size_ = (static_cast<uint32_t>(table.size()) + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    block_ = static_cast<uint8_t*>(Window_AllocPages(size_, 1));
    std::memcpy(block_, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block_, static_cast<uint32_t>(table.size())), 1);
    Overlay_SetTokenServices(nullptr);
    Overlay_InstallTextHandler();
  }
  void TearDown() override {
    Overlay_RemoveTextHandler();
    Util_GetLocalize().UnbindTable(block_);
    Window_FreePages(block_, size_);
    LEAGUE_AWARDS::TearDown();
  }
  static std::u16string Print(const std::u16string& rest) {
    const std::u16string text = u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:HUD_PLAYER_B478DDM:" + rest + u"}";
    char16_t out[256];
    KZSTRINGBUFFER pipe(out, 256);
    KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
    FORMAT_ARGUMENT argument{&head, &Util_ExpandParameterToken};
    FORMAT_ARGUMENT_LIST list{0, 1, &argument};
    pipe.Format(text.c_str(), &list);
    return std::u16string(pipe.WideBuffer(), pipe.Length());
  }
  static std::u16string Team(const TEAMDATA* team, const char16_t* form) {
    char16_t out[128];
    KZSTRINGBUFFER pipe(out, 128);
    const std::u16string field = std::u16string(form) + u"}";
    const char16_t* rest = field.c_str();
    GameText_ExpandTeamToken(&pipe, &team, &rest);
    return std::u16string(pipe.WideBuffer(), pipe.Length());
  }
  static std::u16string Date(uint32_t date) {
    char16_t out[64];
    KZSTRINGBUFFER pipe(out, 64);
    const uint32_t* value = &date;
    GameText_ExpandLeagueDate(&pipe, &value, u"DATE}");
    return std::u16string(pipe.WideBuffer(), pipe.Length());
  }
  uint8_t* block_ = nullptr;
  uint32_t size_ = 0;
};

// The HUD player components are the award panels' two sides: the month's
// player with his best game of the period (its line, the game, its
// opponent), his slot texts and his team; the week's award dates its
// first and last day; the coach award's subject is his team's line;
// nothing before an award loads or on a side without one.
TEST_F(HUD_AWARDS, TheComponentsShowTheLoadedAwardsSidesWithTheirBestGamesAndDates) {
  Played({5, 10, 5, 10, 4, 2, 100, 90});
  Played({20, 15, 5, 10, 15, 6, 100, 95});
  Current();
  const uint32_t sep1 = RosterData_MakeDate(2011, 9, 1, 0, 0), oct1 = RosterData_MakeDate(2011, 10, 1, 0, 0);
  EXPECT_EQ(Print(u"HUD_POINTS_AON4INW"), u"") << "no award loaded";
  EXPECT_EQ(Print(u"MONTH"), u"");
  EXPECT_EQ(Overlay_GetSubjectObject(215), nullptr);

  RosterData_SetMonthlyAwardA(schedule_, player_, 0, 9);
  RosterData_SetMonthlyAwardC(schedule_, player_, 1, 9);
  Presentation_LoadAwardsOfPeriod(1, sep1, oct1);
  const TEAMDATA* own = RosterData_GetTeam(0);
  struct ROW {
    const char16_t* rest;
    std::u16string reads;
  } rows[] = {
      {u"HUD_POINTS_AON4INW", u"25"},  // the 20th's game: 15 free throws and 5 baskets
      {u"REBOUNDS", u"15"},
      {u"HUD_BLOCKS_BX59BP9", u"6"},
      {u"STAT:1", u"22.5"},  // points a game over the period's two games
      {u"STAT:7", u""},
      {u"HUD_OPPONENT_HIN0DLU:NAME:LONG", u"vs " + Team(RosterData_GetTeam(2), u"NAME:LONG")},
      {u"TEAM:NAME:LONG", Team(own, u"NAME:LONG")},
      {u"MONTH", Date(sep1)},  // a month's award: its first day
      {u"HUD_SECOND_ATI7C9C:HUD_POINTS_AON4INW", u""},  // side 1's award is the rookie one
      {u"HUD_SECOND_ATI7C9C:TEAM:NAME:LONG", u""},
  };
  for (const ROW& r : rows) EXPECT_EQ(Print(r.rest), r.reads) << std::string(r.rest, r.rest + std::char_traits<char16_t>::length(r.rest));
  const SCHEDULE_GAME* best = Presentation_GetHudPlayerGame(0);
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(RosterData_GetDateDay(RosterData_GetGameDate(best)), 20);
  EXPECT_FALSE(Print(u"HUD_SUBJECT_AEH0DBB:NAME:LAST").empty());
  EXPECT_EQ(Overlay_GetSubjectObject(215), player_);
  EXPECT_EQ(Overlay_GetSubjectObject(216), nullptr);
  EXPECT_EQ(Overlay_GetSubjectObject(217), nullptr) << "the rookies' subjects name only the rookie award";

  Presentation_LoadAwardsOfPeriod(2, sep1, oct1);
  EXPECT_EQ(Overlay_GetSubjectObject(218), player_);
  EXPECT_EQ(Overlay_GetSubjectObject(216), nullptr);
  EXPECT_EQ(Print(u"HUD_SECOND_ATI7C9C:HUD_POINTS_AON4INW"), u"25");

  // The week's award: its two days, the last the day before its end.
  const uint32_t week = RosterData_MakeDate(2011, 9, 19, 0, 0), next = RosterData_MakeDate(2011, 9, 26, 0, 0);
  RosterData_SetWeeklyAward(schedule_, player_, 0, week);
  Presentation_LoadAwardsOfPeriod(0, week, next);
  EXPECT_EQ(Print(u"MONTH"), Date(week) + u" - " + Date(RosterData_MakeDate(2011, 9, 25, 0, 0)));
  EXPECT_EQ(Print(u"HUD_GAME_O29KDYX:TEAM:HOME:NAME:LONG"), Team(own, u"NAME:LONG")) << "the 20th's game lies in the week";

  // The coach award: his team's line; no player, no best game.
  RosterData_SetMonthlyStaffAward(schedule_, RosterData_GetTeamStaff(RosterData_GetTeam(2), 0, 0), 0, 9);
  Presentation_LoadAwardsOfPeriod(3, sep1, oct1);
  EXPECT_EQ(Print(u"HUD_SUBJECT_AEH0DBB:NAME:LONG"), u"Coach of " + Team(RosterData_GetTeam(2), u"NAME:LONG"));
  EXPECT_EQ(Print(u"STAT:1"), u"0-2") << "his team lost both games: wins, then losses";
  EXPECT_EQ(Print(u"HUD_POINTS_AON4INW"), u"");
  EXPECT_EQ(Overlay_GetSubjectObject(215), nullptr);
}

TEST_F(LEAGUE_AWARDS, EachGameShowsItsSidesPlayerByItsStateAndAFinalsStarIsItsTopScorer) {
  SCHEDULE_GAME* final_game = Played({5, 10, 5, 10, 4, 2, 100, 90});
  SCHEDULE_GAME* later = RosterData_InsertGame(RosterData_MakeDate(2011, 10, 2, 12, 0));
  ASSERT_NE(later, nullptr);
  RosterData_SetGameTeam0(later, RosterData_GetTeam(4));
  RosterData_SetGameTeam1(later, RosterData_GetTeam(5));
  Current();
  // Inserting moved the games: find them again by day.
  final_game = RosterData_FindTeamGameOfDay(RosterData_MakeDate(2011, 9, 5, 19, 0), RosterData_GetTeam(0));
  later = RosterData_FindTeamGameOfDay(RosterData_MakeDate(2011, 10, 2, 12, 0), RosterData_GetTeam(4));
  ASSERT_NE(final_game, nullptr);
  ASSERT_NE(later, nullptr);

  // Without a box score: each side's team leader.
  EXPECT_EQ(Presentation_GetLeagueGameStar(later), nullptr);
  for (int32_t side = 0; side < 2; ++side) {
    const PLAYERDATA* p = Presentation_GetLeagueGamePlayer(later, side);
    ASSERT_NE(p, nullptr) << side;
    EXPECT_EQ(RosterData_IsPlayerOnTeam(RosterData_GetTeam(4 + side), p), 1) << side;
  }
  // In progress: the box score's scorers; the star is the scorer ahead.
  SCOREBOARD_ENTRY* box = RosterData_AddScoreboardEntry(&schedule_->scoreboard, later->key);
  ASSERT_NE(box, nullptr);
  PLAYERDATA* home_scorer = RosterData_GetTeam(4)->players[2].get();
  PLAYERDATA* away_scorer = RosterData_GetTeam(5)->players[3].get();
  RosterData_SetScoreboardState(box, 1);
  RosterData_SetScoreboardPoints(box, 0, 0, 30);
  RosterData_SetScoreboardPoints(box, 1, 0, 34);
  RosterData_SetScoreboardScorer(box, 0, home_scorer, 12);
  RosterData_SetScoreboardScorer(box, 1, away_scorer, 14);
  EXPECT_EQ(Presentation_GetLeagueGamePlayer(later, 0), home_scorer);
  EXPECT_EQ(Presentation_GetLeagueGamePlayer(later, 1), away_scorer);
  EXPECT_EQ(Presentation_GetLeagueGameStar(later), away_scorer);
  // A final: each side's top line by points, the star the best of both
  // (team 0's player, 20 points, against the opponent's 4).
  SCOREBOARD_ENTRY* done = RosterData_AddScoreboardEntry(&schedule_->scoreboard, final_game->key);
  ASSERT_NE(done, nullptr);
  RosterData_SetScoreboardState(done, 2);
  RosterData_SetScoreboardScorer(done, 0, away_scorer, 99);
  EXPECT_EQ(Presentation_GetLeagueGamePlayer(final_game, 0), player_);
  EXPECT_EQ(Presentation_GetLeagueGamePlayer(final_game, 1), RosterData_GetTeam(2)->players[0].get());
  EXPECT_EQ(Presentation_GetLeagueGameStar(final_game), player_);
  EXPECT_EQ(Presentation_GetLeagueGamePlayer(nullptr, 0), nullptr);
}

}  // namespace league_data_test
