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
