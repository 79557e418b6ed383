#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "league/records/archetype_template.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/player_generation.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace roster_writer_test {

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST(RosterWriter, TwoRunsOfKzrosterWriteTheSameBytes) {
  char pattern[] = "/tmp/kzroster-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  const std::string a = root + "/a", b = root + "/b";
  ASSERT_EQ(std::system(("mkdir -p " + a + " " + b).c_str()), 0);
  ASSERT_EQ(std::system((std::string(KZ_KZROSTER) + " " + a).c_str()), 0);
  ASSERT_EQ(std::system((std::string(KZ_KZROSTER) + " " + b).c_str()), 0);
  const std::vector<uint8_t> first = ReadFile(a + "/roster.iff");
  EXPECT_GT(first.size(), 1000u);
  EXPECT_EQ(first, ReadFile(b + "/roster.iff"));
  EXPECT_EQ(first, RosterWriter_BuildPackage(roster_fixture::DefaultBlob()));
  std::system(("rm -rf " + root).c_str());
}

class RosterWriterLeague : public roster_fixture::ROSTER_TEST {};

TEST_F(RosterWriterLeague, TheDefaultLeagueHasItsShapeAndRoomInItsPool) {
  ROSTER_WRITER w;
  ASSERT_EQ(RosterWriter_WriteDefaultLeague(&w, ROSTER_WRITER_DEFAULT_SEED), 1);
  EXPECT_GE(w.PoolFreeBytes(), 256u * 1024);
  LoadDefault();
  for (int32_t t = 0; t < 30; ++t) {
    const TEAMDATA* team = RosterData_GetTeam(t);
    EXPECT_EQ(team->team_id, t);
    EXPECT_EQ(team->player_count, 15);
    EXPECT_EQ(RosterRecord_ReadField(team, TEAMDATA_DIVISION), t / 5);
    EXPECT_EQ(RosterRecord_ReadField(team, TEAMDATA_GROUP), 0);
    for (int32_t role = 0; role < 4; ++role) EXPECT_NE(RosterData_GetTeamStaff(team, role, 0), nullptr);
    ASSERT_NE(team->arena.get(), nullptr);
    // Every arena names the data set's stadium, ad-board and LED-board packages.
    const auto name = [&team](int32_t text) {
      const char16_t* n = RosterData_GetStadiumPackageName(team->arena.get(), text);
      return n ? std::u16string(n) : std::u16string();
    };
    EXPECT_EQ(name(STADIUMDATA_STADIUM_PACKAGE_TEXT), u"s729") << t;
    EXPECT_EQ(name(STADIUMDATA_ADBOARD_PACKAGE_TEXT), u"dadboard729") << t;
    EXPECT_EQ(name(STADIUMDATA_LED_PACKAGE_TEXT), u"boardclips") << t;
    EXPECT_NE(team->starters[4].get(), nullptr);
    // The rotation's minutes: the whole game's 240, the starters' most.
    EXPECT_EQ(RosterRecord_SumTeamMinutes(team, 1), 240) << t;
    EXPECT_EQ(RosterRecord_ReadField(team->starters[0].get(), PLAYERDATA_MINUTES), 32) << t;
  }
  // The featured game's teams, last: full rosters outside the league and
  // every team choice.
  for (int32_t id : {513, 514}) {
    int32_t index = -1;
    const TEAMDATA* team = RosterData_FindTeamById(id, &index);
    ASSERT_NE(team, nullptr) << id;
    EXPECT_EQ(index, 40 + id - 513);
    EXPECT_EQ(team->player_count, 15);
    EXPECT_EQ(team->league_slot, 0x7FFF);
    EXPECT_EQ(RosterRecord_ReadField(team, TEAMDATA_GROUP), 14) << "never selectable";
    EXPECT_GE(RosterRecord_ReadField(team, TEAMDATA_DIVISION), 6) << "no league division";
    EXPECT_NE(team->arena.get(), nullptr);
    EXPECT_NE(team->starters[4].get(), nullptr);
    EXPECT_NE(RosterData_GetTeamStaff(team, 0, 0), nullptr);
    EXPECT_EQ(RosterRecord_SumTeamMinutes(team, 1), 240);
    EXPECT_NE(team->players[0]->college.get(), nullptr);
  }
  EXPECT_EQ(RosterData_GetTableCount(ROSTER_TABLE_RECORDS), 62 + 20 * 42);
  EXPECT_EQ(RosterData_GetTableCount(ROSTER_TABLE_SCHEDULE), 82 * 15);
  EXPECT_EQ(RosterData_GetUniformCount(), 84);
  EXPECT_EQ(RosterData_IsPristineRoster(), 1);
}

// The featured teams draw from a generator of their own and take rows
// after every other one: each row before them is as in a league without
// them.
TEST_F(RosterWriterLeague, TheFeaturedTeamsLeaveTheRestOfTheLeagueAsItWas) {
  ROSTER_WRITER with, without;
  ROSTER_WRITER_LEAGUE shape;
  ASSERT_EQ(RosterWriter_WriteLeague(&with, ROSTER_WRITER_DEFAULT_SEED, shape), 1);
  shape.featured_teams = 0;
  ASSERT_EQ(RosterWriter_WriteLeague(&without, ROSTER_WRITER_DEFAULT_SEED, shape), 1);
  ASSERT_EQ(with.Count(ROSTER_TABLE_PLAYERS), without.Count(ROSTER_TABLE_PLAYERS) + 30);
  ASSERT_EQ(with.Count(ROSTER_TABLE_TEAMS), without.Count(ROSTER_TABLE_TEAMS) + 2);
  for (int32_t i = 0; i < without.Count(ROSTER_TABLE_PLAYERS); ++i) {
    const PLAYERDATA* a = with.Record<PLAYERDATA>(ROSTER_TABLE_PLAYERS, i);
    const PLAYERDATA* b = without.Record<PLAYERDATA>(ROSTER_TABLE_PLAYERS, i);
    ASSERT_EQ(a->height_cm, b->height_cm) << i;
    ASSERT_EQ(a->unique_id, b->unique_id) << i;
    ASSERT_EQ(std::memcmp(a->ratings, b->ratings, sizeof a->ratings), 0) << i;
    ASSERT_EQ(std::memcmp(a->attributes, b->attributes, sizeof a->attributes), 0) << i;
  }
  for (int32_t t = 0; t < without.Count(ROSTER_TABLE_TEAMS); ++t) {
    const TEAMDATA* a = with.Record<TEAMDATA>(ROSTER_TABLE_TEAMS, t);
    const TEAMDATA* b = without.Record<TEAMDATA>(ROSTER_TABLE_TEAMS, t);
    ASSERT_EQ(a->team_id, b->team_id) << t;
    ASSERT_EQ(std::memcmp(a->primary_colour, b->primary_colour, sizeof a->primary_colour), 0) << t;
    ASSERT_EQ(a->payroll, b->payroll) << t;
  }
}

// Tables 3 and 5 carry the templates of generated players: per archetype
// a low and a high row, and its attribute shape, from which a prospect of
// each archetype can be made.
TEST_F(RosterWriterLeague, TheDefaultLeagueCarriesGenerationTemplates) {
  LoadDefault();
  ASSERT_EQ(RosterData_GetTableCount(ROSTER_TABLE_PLAYERS_3), 62);
  ASSERT_EQ(RosterData_GetAttributeTemplateCount(), 31);
  Util_GetGameRandomGenerator().Seed(4);
  for (int32_t a = 0; a < 31; ++a) {
    EXPECT_EQ(RosterRecord_ReadField(RosterData_GetAttributeTemplate(a), PLAYERDATA_ROLE), a);
    const auto* low = static_cast<const PLAYERDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_PLAYERS_3, a));
    const auto* high = static_cast<const PLAYERDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_PLAYERS_3, a + 31));
    EXPECT_EQ(RosterRecord_ReadField(low, PLAYERDATA_ROLE), a);
    EXPECT_EQ(RosterRecord_ReadField(high, PLAYERDATA_ROLE), a);
    PLAYERDATA p = *low;
    RosterRecord_BlendPlayerFromTemplates(&p, low, high, 0);
    const int32_t overall = RosterRecord_ReadField(&p, PLAYERDATA_OVERALL);
    EXPECT_TRUE(overall >= 25 && overall <= 99) << a;
    EXPECT_NE(p.college.get(), nullptr);
    EXPECT_EQ(RosterRecord_ReadField(&p, PLAYERDATA_POSITION), a * 5 / 31);
  }
  RosterRecord_ResetCollegeGroupList();
}

// The shooting attributes (1 the rim .. 4 three) follow position: every
// guard shoots threes more readily than any centre, and the centres
// finish at the rim better than the guards. Every player whose three-point
// touch makes him a shooter from out there has the range rating to shoot
// from there at all (65, beyond which his rated range reaches past the
// arc).
TEST_F(RosterWriterLeague, TheDefaultLeagueShootsByPosition) {
  LoadDefault();
  int32_t lowest_guard_three = 100, highest_centre_three = 0;
  int32_t rim[2] = {}, counted[2] = {}, shooters = 0;
  for (int32_t i = 0; i < RosterData_GetTableCount(ROSTER_TABLE_PLAYERS); ++i) {
    const auto* p = static_cast<const PLAYERDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_PLAYERS, i));
    if (!p || !RosterRecord_ReadField(p, PLAYERDATA_ACTIVE)) continue;
    const int32_t position = RosterRecord_ReadField(p, PLAYERDATA_POSITION);
    for (int32_t k = 1; k <= 4; ++k) EXPECT_TRUE(p->attributes[k] >= 20 && p->attributes[k] <= 99) << i;
    if (p->attributes[4] >= 55) {
      EXPECT_GE(RosterRecord_GetCompositeRating(p), 65) << i;
      ++shooters;
    }
    if (position <= 1) {
      lowest_guard_three = std::min<int32_t>(lowest_guard_three, p->attributes[4]);
      rim[0] += p->attributes[1];
      ++counted[0];
    } else if (position == 4) {
      highest_centre_three = std::max<int32_t>(highest_centre_three, p->attributes[4]);
      rim[1] += p->attributes[1];
      ++counted[1];
    }
  }
  ASSERT_GT(counted[0], 100);
  ASSERT_GT(counted[1], 50);
  EXPECT_GT(lowest_guard_three, highest_centre_three);
  EXPECT_GT(shooters, counted[0]);
  EXPECT_GT(rim[1] / counted[1], rim[0] / counted[0] + 10);
}

// The free throw goes in at the shooter's free-throw rating (the stored
// rating 4): the default league shoots them as a real league does, about
// 76 % over its players (more from its starters, who take most of them),
// its guards clearly better than its centres, nobody outside 55..93.
TEST_F(RosterWriterLeague, TheDefaultLeagueShootsFreeThrowsLikeARealLeague) {
  LoadDefault();
  int32_t sum = 0, count = 0, by[2] = {}, counted[2] = {};
  for (int32_t i = 0; i < RosterData_GetTableCount(ROSTER_TABLE_PLAYERS); ++i) {
    const auto* p = static_cast<const PLAYERDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_PLAYERS, i));
    if (!p || !RosterRecord_ReadField(p, PLAYERDATA_ACTIVE)) continue;
    const int32_t r = RosterRecord_GetBaseRating(p, 4);
    EXPECT_TRUE(r >= 55 && r <= 93) << i << ": " << r;
    sum += r;
    ++count;
    const int32_t position = RosterRecord_ReadField(p, PLAYERDATA_POSITION);
    if (position <= 1 || position == 4) {
      by[position == 4] += r;
      ++counted[position == 4];
    }
  }
  ASSERT_GT(count, 200);
  ASSERT_GT(counted[1], 50);
  EXPECT_NEAR(static_cast<double>(sum) / count, 76.0, 3.0);
  EXPECT_GT(by[0] / counted[0], by[1] / counted[1] + 8);
}

// The long-range make rating (the stored rating 3) of the league's shooters
// (a three-point touch of 55 or more) spreads over the scale's upper half,
// a few at its top: lifted 12 above the mean of the drawn rating and the
// touch, they averaged 85 and nearly one in five sat at 95 or more.
TEST_F(RosterWriterLeague, TheDefaultLeaguesShootersLongRangeRatingsStayBelowTheTop) {
  LoadDefault();
  int32_t sum = 0, count = 0, top = 0;
  for (int32_t i = 0; i < RosterData_GetTableCount(ROSTER_TABLE_PLAYERS); ++i) {
    const auto* p = static_cast<const PLAYERDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_PLAYERS, i));
    if (!p || !RosterRecord_ReadField(p, PLAYERDATA_ACTIVE) || p->attributes[4] < 55) continue;
    const int32_t r = RosterRecord_GetBaseRating(p, 3);
    sum += r;
    top += r >= 95;
    ++count;
  }
  ASSERT_GT(count, 150);
  EXPECT_NEAR(static_cast<double>(sum) / count, 78.0, 3.0);
  EXPECT_LT(top * 10, count) << top << " of " << count;
}

TEST_F(RosterWriterLeague, ASavedRosterShorterThanTheBufferLoadsAndSavesAtItsOwnSize) {
  ROSTER_WRITER w(ROSTER_WRITER_SMALL_SIZE, 16 * 1024);
  ASSERT_EQ(RosterWriter_WriteLeague(&w, 3, RosterWriter_SmallLeague()), 1);
  const std::vector<uint8_t> saved = RosterWriter_SavedForm(w.Blob());
  ASSERT_EQ(RosterData_LoadFrom(saved.data(), 1), 1) << RosterData_GetLastError();
  EXPECT_EQ(RosterData_GetTeamCount(), 3);
  EXPECT_EQ(RosterData_GetPlayerCount(), 2 * 5 + 2 + 1 + 5);
  std::vector<uint8_t> again(RosterData_GetSaveSize());
  RosterData_SaveTo(again.data());
  again.resize(saved.size());
  EXPECT_EQ(again, saved);
}

}  // namespace roster_writer_test
