// The featured and previous-day games over a made-up week of the default
// league: never the current day, nothing from the seventh day on, distinct
// dates, the strongest pairing kept; previous-day draws distinct, from the
// presentation's generator alone.
#include "presentation/overlay/subject_featured.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/math/random.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_strength.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "league/schedule/schedule_block.h"
#include "presentation/overlay/presentation_random.h"
#include "presentation/overlay/presentation_subjects.h"
#include "league/game_mode/career/career_state.h"
#include "tests/league/roster_fixture.h"

namespace subject_featured_test {

class FeaturedGames : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    ASSERT_NE(roster_fixture::InstallFreshSchedule({0, 0, 60, 4, 4}), nullptr);
    Overlay_SetFeaturedServices(nullptr);
  }
  void TearDown() override {
    Overlay_SetFeaturedServices(nullptr);
    RosterData_ClearSchedule(nullptr);
  }
  static LEAGUE_DATE Day(int32_t day, int32_t hour = 19) { return RosterData_MakeDate(2011, 10, day, hour, 0); }
  static SCHEDULE_GAME* Game(LEAGUE_DATE date, int32_t a, int32_t b) {
    SCHEDULE_GAME* g = RosterData_InsertGame(date);
    EXPECT_NE(g, nullptr);
    RosterData_SetGameTeam0(g, RosterData_GetTeam(a));
    RosterData_SetGameTeam1(g, RosterData_GetTeam(b));
    return g;
  }
  static uint32_t DayOf(const SCHEDULE_GAME* g) { return g ? g->key & 0xFFFF0000u : 0u; }
};

TEST_F(FeaturedGames, TheStrengthTableHoldsTheFirstOrdinaryTeamsAndMarksTheRest) {
  OVERLAY_TEAM_STRENGTH table[OVERLAY_STRENGTH_ROWS];
  TEAMDATA* first = RosterData_GetTeam(0);
  const uint32_t kept = first->word496;
  first->word496 = (kept & 0x03FFFFFFu) | (4u << 26);  // not an ordinary team
  const int32_t filled = Overlay_FillTeamStrengthTable(table, OVERLAY_STRENGTH_ROWS);
  first->word496 = kept;
  ASSERT_GT(filled, 0);
  EXPECT_EQ(table[0].team, RosterData_GetTeam(1)) << "team kind 4 has no row";
  EXPECT_FLOAT_EQ(table[0].strength, RosterRecord_GetTeamOverall(RosterData_GetTeam(1)));
  for (int32_t i = filled; i < OVERLAY_STRENGTH_ROWS; ++i) EXPECT_EQ(table[i].team_id, OVERLAY_NO_TEAM_ID) << i;
}

TEST_F(FeaturedGames, NeverTheCurrentDayNothingFromTheSeventhDayAndNoTwoOnOneDate) {
  SCHEDULE_GAME* current = Game(Day(1), 0, 1);
  Game(Day(1, 21), 2, 3);   // the current game's day
  Game(Day(3), 4, 5);
  Game(Day(3, 21), 6, 7);   // the same date as another
  Game(Day(5), 8, 9);
  Game(Day(8), 10, 11);     // seven days later: not examined
  RosterData_SetCurrentGame(current);
  const SCHEDULE_GAME* out[3] = {};
  Util_GetGameRandomGenerator().Seed(1);
  Overlay_SeedPresentationRandom();
  Overlay_PickFeaturedGames(3, out);
  ASSERT_NE(out[0], nullptr);
  ASSERT_NE(out[1], nullptr);
  EXPECT_EQ(out[2], nullptr) << "only two dates in the week";
  std::set<uint32_t> days{DayOf(out[0]), DayOf(out[1])};
  EXPECT_EQ(days, (std::set<uint32_t>{Day(3) & 0xFFFF0000u, Day(5) & 0xFFFF0000u}));
  RANDOM_GENERATOR fresh{};
  fresh.Seed(1);
  EXPECT_EQ(Util_GetGameRandomGenerator().Next(), fresh.Next()) << "gameplay's sequence unmoved";

  // On one date, the pairing of two shown featured players (+200) wins
  // beyond the strengths' and the random spread's difference.
  RosterData_ClearSchedule(nullptr);
  ASSERT_NE(roster_fixture::InstallFreshSchedule({0, 0, 60, 4, 4}), nullptr);
  OVERLAY_FEATURED_SERVICES s;
  s.Overlay_GetTeamFeaturedPlayer = [](const TEAMDATA* team) {
    return team == RosterData_GetTeam(6) || team == RosterData_GetTeam(7) ? reinterpret_cast<const PLAYERDATA*>(team)
                                                                            : nullptr;
  };
  s.Script_IsFeaturedPlayerShown = [](const PLAYERDATA*) { return 1; };
  Overlay_SetFeaturedServices(&s);
  current = Game(Day(1), 0, 1);
  Game(Day(2), 2, 3);
  SCHEDULE_GAME* featured = Game(Day(2, 21), 6, 7);
  Game(Day(2, 22), 4, 5);
  RosterData_SetCurrentGame(current);
  const SCHEDULE_GAME* best[1] = {};
  Overlay_PickFeaturedGames(1, best);
  EXPECT_EQ(best[0], featured);
}

TEST_F(FeaturedGames, PreviousDayGamesAreDistinctDrawsAndNoneGiveNothing) {
  Game(Day(2), 0, 1);
  Game(Day(2, 20), 2, 3);
  SCHEDULE_GAME* current = Game(Day(3), 4, 5);
  RosterData_SetCurrentGame(current);
  const SCHEDULE_GAME* out[3] = {};
  Overlay_SeedPresentationRandom();
  EXPECT_EQ(Overlay_PickPreviousDayGames(3, out), 2);
  ASSERT_NE(out[0], nullptr);
  ASSERT_NE(out[1], nullptr);
  EXPECT_NE(out[0], out[1]);
  EXPECT_EQ(out[2], nullptr);
  EXPECT_EQ(DayOf(out[0]), Day(2) & 0xFFFF0000u);
  // A day without games writes nothing.
  RosterData_SetCurrentGame(RosterData_GetGameOfDay(Day(2), 0));
  const SCHEDULE_GAME* untouched[1] = {current};
  EXPECT_EQ(Overlay_PickPreviousDayGames(1, untouched), 0);
  EXPECT_EQ(untouched[0], current);
}

}  // namespace subject_featured_test

namespace subject_featured_test {

// A scheduled game's side names its team's featured player; the career
// player stands in for his own side's (subjects 220 and 221 read the
// current scheduled game).
TEST_F(FeaturedGames, AGamesSideNamesItsFeaturedPlayerOrTheCareerPlayerOfThatSide) {
  OVERLAY_FEATURED_SERVICES s;
  // Team k's featured player: its first listed player.
  s.Overlay_GetTeamFeaturedPlayer = [](const TEAMDATA* team) -> const PLAYERDATA* {
    return team && team->player_count > 0 ? team->players[0].get() : nullptr;
  };
  Overlay_SetFeaturedServices(&s);
  TEAMDATA* first = RosterData_GetTeam(6);
  TEAMDATA* second = RosterData_GetTeam(7);
  ASSERT_GT(second->player_count, 1);
  SCHEDULE_GAME* game = Game(Day(2), 6, 7);
  RosterData_SetCurrentGame(game);
  EXPECT_EQ(Overlay_GetScheduleTeamFeaturedPlayer(game, 0), first->players[0].get());
  EXPECT_EQ(Overlay_GetScheduleTeamFeaturedPlayer(game, 1), second->players[0].get());
  EXPECT_EQ(Overlay_GetScheduleTeamFeaturedPlayer(game, 2), nullptr);
  EXPECT_EQ(Overlay_GetScheduleTeamFeaturedPlayer(nullptr, 0), nullptr);
  RosterData_SetGameTeam1(game, nullptr);
  EXPECT_EQ(Overlay_GetScheduleTeamFeaturedPlayer(game, 0), nullptr) << "both teams or none";
  RosterData_SetGameTeam1(game, second);

  // The career player (the second team's second player) takes side 1 only.
  const int32_t kept = GameMode_GetCareerPlayerIndex();
  PLAYERDATA* career = second->players[1].get();
  GameMode_SetCareerPlayerIndex(RosterData_GetPlayerIndex(career));
  ASSERT_EQ(GameMode_GetCareerPlayerInGame(), career);
  EXPECT_EQ(Overlay_GetCareerOrFeaturedPlayer(game, 1), career);
  EXPECT_EQ(Overlay_GetCareerOrFeaturedPlayer(game, 0), first->players[0].get());
  EXPECT_EQ(Overlay_GetCareerOrFeaturedPlayer(game, 2), nullptr);
  EXPECT_EQ(Overlay_GetSubjectObject(221), career);
  EXPECT_EQ(Overlay_GetSubjectObject(220), first->players[0].get());
  GameMode_SetCareerPlayerIndex(kept);
  EXPECT_EQ(Overlay_GetSubjectObject(221), second->players[0].get());
}

}  // namespace subject_featured_test

#include <algorithm>
#include <vector>

#include "gameplay/players/order/match_teams.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "presentation/overlay/ranking_rows.h"
#include "script/bind/script_globals.h"
#include "stats/ranking/leader_tables.h"
#include "tests/support/overlay_layout_package.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"

namespace subject_featured_test {

// The match's walks over two made-up lists, and shoes 1000.. whose records
// carry a creation date each (shoe 1099 has none).
std::vector<PLAYERDATA*> home_walk, away_walk;
LEAGUE_DATE shoe_dates[100];
PLAYERDATA* NextOf(const std::vector<PLAYERDATA*>& walk, const PLAYERDATA* p) {
  auto at = std::find(walk.begin(), walk.end(), p);
  return at == walk.end() || at + 1 == walk.end() ? nullptr : *(at + 1);
}

class NewShoes : public FeaturedGames {
 protected:
  void SetUp() override {
    FeaturedGames::SetUp();
    GAMEPLAY_MATCH_TEAMS teams{};
    teams.home_first = [] { return home_walk.empty() ? nullptr : home_walk[0]; };
    teams.home_next = [](const PLAYERDATA* p) { return NextOf(home_walk, p); };
    teams.away_first = [] { return away_walk.empty() ? nullptr : away_walk[0]; };
    teams.away_next = [](const PLAYERDATA* p) { return NextOf(away_walk, p); };
    Player_SetMatchTeams(&teams);
    OVERLAY_FEATURED_SERVICES s;
    s.PlayerCreate_FindCustomShoe = [](int32_t id) -> const void* {
      return id >= 1000 && id < 1099 ? &shoe_dates[id - 1000] : nullptr;
    };
    s.PlayerCreate_GetCustomShoeDate = [](const void* shoe) { return *static_cast<const LEAGUE_DATE*>(shoe); };
    Overlay_SetFeaturedServices(&s);
    RosterData_SetCurrentGame(Game(Day(4, 19), 0, 1));
    // Six players of the league, weakest first.
    for (int32_t t = 0; pool.size() < 6; ++t)
      for (int32_t i = 0; i < RosterData_GetTeam(t)->player_count && pool.size() < 6; ++i) {
        PLAYERDATA* p = RosterData_GetTeam(t)->players[i].get();
        if (std::none_of(pool.begin(), pool.end(), [p](const PLAYERDATA* q) {
              return RosterRecord_GetOverallFraction(q) == RosterRecord_GetOverallFraction(p);
            }))
          pool.push_back(p);
      }
    std::sort(pool.begin(), pool.end(), [](const PLAYERDATA* a, const PLAYERDATA* b) {
      return RosterRecord_GetOverallFraction(a) < RosterRecord_GetOverallFraction(b);
    });
    for (size_t k = 0; k < pool.size(); ++k) Wear(pool[k], 1000 + static_cast<int32_t>(k), Day(4, 9));
  }
  void TearDown() override {
    Overlay_ClearNewShoePlayers();
    home_walk.clear();
    away_walk.clear();
    Player_SetMatchTeams(nullptr);
    FeaturedGames::TearDown();
  }
  // The custom mark and the id in the shoe word; the record made that day.
  static void Wear(PLAYERDATA* p, int32_t id, LEAGUE_DATE made) {
    p->word152 = (p->word152 & ~0x7FFFu) | (7u << 12) | static_cast<uint32_t>(id);
    if (id >= 1000 && id < 1099) shoe_dates[id - 1000] = made;
  }
  std::vector<PLAYERDATA*> Found() const {
    std::vector<PLAYERDATA*> out;
    for (int32_t k = 0; k < OVERLAY_NEW_SHOE_ROWS; ++k)
      if (const PLAYERDATA* p = Overlay_GetNewShoeTable()[k].player) out.push_back(const_cast<PLAYERDATA*>(p));
    return out;
  }
  std::vector<PLAYERDATA*> pool;
};

TEST_F(NewShoes, ThirdPlayersReplaceTheWeakestOnlyWhenStrongerAndTheThinSideIsPreferred) {
  using V = std::vector<PLAYERDATA*>;
  const V& f = pool;
  struct CASE {
    V home, away, expected;
  } cases[] = {
      // A third home player weaker than both keeps out; a stronger fourth
      // replaces the weaker home entry.
      {{f[1], f[2], f[0], f[3]}, {}, {f[3], f[2]}},
      // An away player challenges the home side's weakest (his side has
      // fewer); the counts carry on, so the next away player meets his own
      // side's entry.
      {{f[2], f[3]}, {f[4], f[5]}, {f[5], f[3]}},
      {{f[3], f[4]}, {f[1]}, {f[4], f[3]}},
  };
  for (const CASE& c : cases) {
    home_walk = c.home;
    away_walk = c.away;
    Script_SetGlobalNumber(OVERLAY_NEW_SHOE_SLOT_GLOBAL, 5);
    Overlay_FindNewShoePlayers();
    EXPECT_EQ(Found(), c.expected);
    EXPECT_EQ(Script_GetGlobalInt(OVERLAY_NEW_SHOE_SLOT_GLOBAL), 0);
  }
  // The slot global picks the entry; subject 198 follows it.
  EXPECT_EQ(Overlay_GetNewShoePlayer(), f[4]);
  EXPECT_EQ(Overlay_GetNewShoeId(), 1004);
  EXPECT_EQ(Overlay_GetSubjectObject(198), f[4]);
  Script_SetGlobalNumber(OVERLAY_NEW_SHOE_SLOT_GLOBAL, 1);
  EXPECT_EQ(Overlay_GetSubjectObject(198), f[3]);
  Script_SetGlobalNumber(OVERLAY_NEW_SHOE_SLOT_GLOBAL, 2);
  EXPECT_EQ(Overlay_GetNewShoePlayer(), nullptr);
  EXPECT_EQ(Overlay_GetNewShoeId(), 0);
}

TEST_F(NewShoes, OnlyACustomShoeWithARecordMadeTodayCounts) {
  Wear(pool[0], 1099, 0);               // no record
  Wear(pool[1], 999, Day(4));           // below the custom ids
  Wear(pool[2], 1002, Day(3, 23));      // yesterday
  Wear(pool[3], 1003, Day(4, 23));      // today, late
  pool[4]->word152 &= ~(1u << 13);      // the custom mark incomplete
  home_walk = {pool[0], pool[1], pool[2], pool[3], pool[4]};
  Overlay_FindNewShoePlayers();
  EXPECT_EQ(Found(), (std::vector<PLAYERDATA*>{pool[3]}));
  Overlay_ClearNewShoePlayers();
  EXPECT_TRUE(Found().empty());
  // Without the shoe editor's services no shoe is new.
  Overlay_SetFeaturedServices(nullptr);
  Overlay_FindNewShoePlayers();
  EXPECT_TRUE(Found().empty());
}

}  // namespace subject_featured_test

#include "league/game_mode/settings/game_settings.h"
#include "league/roster/history/trade_history.h"
#include "presentation/overlay/match_presentation.h"

namespace subject_featured_test {

// The season's bounds follow the current game's date: a season begins in
// October, so September still counts as the season before.
TEST_F(FeaturedGames, SeasonBoundsFollowTheCurrentGamesSeasonAndFebruarysLength) {
  struct CASE {
    int32_t year, month, day;  // the current game (months from 0)
    int32_t key;
    LEAGUE_DATE expected;
  } cases[] = {
      {2011, 10, 3, 6, RosterData_MakeDate(2012, 1, 29, 23, 59)},  // leap February of the next year
      {2012, 8, 30, 6, RosterData_MakeDate(2012, 1, 29, 23, 59)},  // September: the same season
      {2012, 9, 1, 6, RosterData_MakeDate(2013, 1, 28, 23, 59)},   // October starts the next
      {2012, 9, 1, 5, RosterData_MakeDate(2013, 1, 1, 0, 0)},
      {2012, 9, 1, 25, RosterData_MakeDate(2012, 11, 1, 0, 0)},
      {2012, 9, 1, 20, RosterData_MakeDate(2013, 8, 30, 23, 59)},
  };
  for (const CASE& c : cases) {
    RosterData_ClearSchedule(nullptr);
    ASSERT_NE(roster_fixture::InstallFreshSchedule({0, 0, 60, 4, 4}), nullptr);
    RosterData_SetCurrentGame(Game(RosterData_MakeDate(c.year, c.month, c.day, 19, 0), 0, 1));
    EXPECT_EQ(Overlay_GetSeasonDateBound(c.key), c.expected) << c.year << "-" << c.month << " key " << c.key;
  }
}

// Keys 1 and 2 are the dates of the home and away sides' second stored
// records (none: 0).
TRADEHISTORYDATA g_trade{};
TEST_F(FeaturedGames, SeasonKeysOneAndTwoAreTheSidesSecondRecordsDates) {
  const OVERLAY_PRESENTATION_SERVICES saved = Overlay_GetPresentationServices();
  g_trade.date = RosterData_MakeDate(2011, 11, 25, 12, 0);
  Overlay_GetPresentationServices().Overlay_FindNotableRecordAny = [](const TEAMDATA* team, int32_t*,
                                                                      const PLAYERDATA**) -> const void* {
    return team && team == GameMode_GetHomeTeam() ? &g_trade : nullptr;
  };
  Overlay_SetUpMatchSubjects();
  EXPECT_EQ(Overlay_GetSeasonDateBound(1), g_trade.date);
  EXPECT_EQ(Overlay_GetSeasonDateBound(2), 0u);
  Overlay_GetPresentationServices() = saved;
  Overlay_SetUpMatchSubjects();
  EXPECT_EQ(Overlay_GetSeasonDateBound(1), 0u);
}

// Home and away without a match are the set-up's roster rows.
TEST_F(FeaturedGames, HomeAndAwayOutsideAMatchAreTheSetUpsTeams) {
  TEAMDATA* home = GameMode_GetHomeTeam();
  TEAMDATA* away = GameMode_GetAwayTeam();
  GameMode_SetHomeTeam(RosterData_GetTeam(4));
  GameMode_SetAwayTeam(RosterData_GetTeam(9));
  EXPECT_EQ(Overlay_GetSubjectValue(1260), RosterData_GetTeam(4));
  EXPECT_EQ(Overlay_GetSubjectValue(1261), RosterData_GetTeam(9));
  GameMode_SetHomeTeam(home);
  GameMode_SetAwayTeam(away);
}

}  // namespace subject_featured_test

#include "presentation/overlay/subject_resolvers.h"
#include "script/bind/rating_views.h"

namespace subject_featured_test {

// A team's average rating is the mean of its values in the profile
// composite's seven rows, whole numbers kept until the division.
TEST_F(FeaturedGames, ATeamsAverageRatingIsTheMeanOfTheCompositesSevenRows) {
  const TEAMDATA* team = RosterData_GetTeam(3);
  int32_t sum = 0;
  for (int32_t row : {1, 2, 3, 5, 6, 7, 33}) sum += Overlay_GetTeamAverage(team, row);
  ASSERT_GT(sum, 0);
  EXPECT_EQ(Overlay_GetTeamAverageRating(team), sum / 7);
  EXPECT_EQ(Overlay_GetTeamAverageRating(nullptr), 0);
}

}  // namespace subject_featured_test
