// Season highs over two scheduled games of the default league: a player's
// best line, the won-game flag, a club's best summed line, an in-match copy
// of a club and a player without games.
#include <gtest/gtest.h>

#include <cstring>

#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "script/bind/script_value.h"
#include "script/bind/season_highs.h"
#include "script/runtime/script_dispatch.h"
#include "tests/league/roster_fixture.h"

namespace season_highs_test {

// Season-high fields are read here the way a script reads them: a type number and a record pointer
// go into a value, the dispatcher is called, and the success flag comes back with the number. The
// fixture puts two scored games into the current schedule, so the expected highs follow from the
// box lines it writes. Fields are not numbered like stats, so tests go through FieldOf first. A
// failed call leaves number at -1, which keeps a failure from passing as a high of 0.
struct READ {
  int32_t ok = 0;
  float number = -1.0f;
};
READ Read(uint32_t type, const void* record, uint32_t field) {
  SCRIPT_VALUE object{};
  object.type = type;
  Script_PutValueObject(&object, 0, record);
  SCRIPT_VALUE out{};
  READ r;
  r.ok = Script_CallMemberField(nullptr, field, &object, 0, &out);
  if (r.ok) r.number = Script_GetValueNumber(&out);
  return r;
}
// The field that reads a stat id; -1 for none.
int32_t FieldOf(int32_t stat) {
  // The search gives the index of the first match: stat 22 sits at index 20, so FieldOf(22) is 20.
  for (int32_t k = 0; k < SEASON_HIGH_FIELD_COUNT; ++k)
    if (SEASON_HIGH_STATS[k] == stat) return k;
  return -1;
}

class SeasonHighs : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    // The base fixture comes first because the clubs and players below are taken from the roster.
    // If an ASSERT here fails, gtest skips the test body but still runs TearDown, which then finds
    // schedule either null or filled.
    ROSTER_TEST::SetUp();
    first = StartCurrentGame(&schedule);
    ASSERT_NE(first, nullptr);
    club = RosterData_GetTeam(0);
    other = RosterData_GetTeam(1);
    p0 = club->players[0].get();
    p1 = club->players[1].get();
    // Slot 5 gets no line in either game, so this player's highs must all be 0.
    idle = club->players[5].get();
    // Game 1: the club at home wins 100-90; p0 2 of stat 8, p1 3.
    ASSERT_EQ(RosterData_AllocGameLines(&first->lines, 2, 1), 1);
    // The whole score is entered as period 0. These 100 points are also the club's expected high
    // for stat 55, against 80 in game 2.
    RosterData_SetGamePeriodScore(first, 0, 0, 100);
    RosterData_SetGamePeriodScore(first, 1, 0, 90);
    Line(first, 0, 0, p0, 2);
    Line(first, 0, 1, p1, 3);
    Line(first, 1, 0, other->players[0].get(), 9);
    // Game 2: the club away loses 80-95; p0 4 of stat 8.
    second = RosterData_InsertGame(RosterData_MakeDate(2011, 10, 5, 19, 30));
    ASSERT_NE(second, nullptr);
    RosterData_SetGameTeam0(second, other);
    // The club is side 1 this time, so its score and p0's line are stored under side 1. A search
    // that looked at side 0 alone would miss p0's 4.
    RosterData_SetGameTeam1(second, club);
    ASSERT_EQ(RosterData_AllocGameLines(&second->lines, 1, 1), 1);
    RosterData_SetGamePeriodScore(second, 0, 0, 95);
    RosterData_SetGamePeriodScore(second, 1, 0, 80);
    Line(second, 0, 0, other->players[0].get(), 1);
    Line(second, 1, 0, p0, 4);
  }
  void TearDown() override {
    // The schedule stops being the current one before it is freed, so nothing is left pointing at
    // released memory. One test has already cleared it by then, so this call also runs with no
    // schedule set.
    RosterData_ClearSchedule(nullptr);
    RosterData_FreeSchedule(schedule);
    ROSTER_TEST::TearDown();
  }
  static void Line(SCHEDULE_GAME* game, int32_t side, int32_t i, const PLAYERDATA* player, int32_t stat8) {
    BOX_LINE* line = RosterData_GetGameLine(&game->lines, side, i);
    // A failed ASSERT leaves only this helper; SetUp carries on with the next line.
    ASSERT_NE(line, nullptr);
    RosterData_SetBoxLinePlayer(line, player);
    RosterData_SetBoxLineStat(line, 8, static_cast<float>(stat8));
  }
  SCHEDULE* schedule = nullptr;
  SCHEDULE_GAME* first = nullptr;
  SCHEDULE_GAME* second = nullptr;
  TEAMDATA* club = nullptr;
  TEAMDATA* other = nullptr;
  const PLAYERDATA* p0 = nullptr;
  const PLAYERDATA* p1 = nullptr;
  const PLAYERDATA* idle = nullptr;
};

TEST_F(SeasonHighs, TheFieldTableSkipsTheStatsWithoutAField) {
  // The pairs sit around the gaps in the table: field 19 is stat 19, but field 20 is stat 22
  // because stats 20 and 21 have no field. By field 113 the offset has grown to 82.
  const struct {
    int32_t field, stat;
  } fields[] = {{0, 0}, {19, 19}, {20, 22}, {53, 55}, {54, 59}, {66, 74}, {68, 93}, {87, 148}, {113, 195}};
  for (const auto& f : fields) EXPECT_EQ(SEASON_HIGH_STATS[f.field], f.stat) << f.field;
  for (int32_t stat : {20, 21, 56, 68, 72, 76, 116, 191, 196}) EXPECT_EQ(FieldOf(stat), -1) << stat;
  EXPECT_EQ(Read(65, p0, 114).ok, 0) << "114 fields";
  // The second registry numbers both types alike.
  SCRIPT_VALUE object{};
  object.type = 66;
  Script_PutValueObject(&object, 0, club);
  SCRIPT_VALUE out{};
  ASSERT_EQ(Script_CallMemberFieldB(nullptr, static_cast<uint32_t>(FieldOf(8)), &object, 0, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 5.0f);
}

TEST_F(SeasonHighs, APlayerReadsHisBestLineAndWhetherHeWonAGame) {
  const int32_t stat8 = FieldOf(8), won = FieldOf(74), lost = FieldOf(75);
  // The high is the larger of 2 and 4, not their sum of 6.
  EXPECT_EQ(Read(65, p0, stat8).number, 4.0f);
  EXPECT_EQ(Read(65, p1, stat8).number, 3.0f);
  EXPECT_EQ(Read(65, p0, won).number, 1.0f) << "the club won game 1";
  EXPECT_EQ(Read(65, p0, lost).number, 1.0f) << "and lost game 2";
  EXPECT_EQ(Read(65, p1, lost).number, 0.0f) << "p1 has no line in the lost game";
  // No game: 0 in every field, never a missing value.
  for (int32_t k = 0; k < SEASON_HIGH_FIELD_COUNT; ++k) {
    const READ r = Read(65, idle, static_cast<uint32_t>(k));
    ASSERT_EQ(r.ok, 1) << k;
    EXPECT_EQ(r.number, 0.0f) << k;
  }
  // A null record must succeed and read 0; a failed call would show as -1.
  EXPECT_EQ(Read(65, nullptr, stat8).number, 0.0f);
}

TEST_F(SeasonHighs, AClubReadsItsBestSummedLineAlsoThroughItsInMatchCopy) {
  const int32_t stat8 = FieldOf(8);
  EXPECT_EQ(Read(66, club, stat8).number, 5.0f) << "2 + 3 in game 1 beats 4 in game 2";
  EXPECT_EQ(Read(66, other, stat8).number, 9.0f);
  EXPECT_EQ(Read(66, club, FieldOf(55)).number, 100.0f);
  EXPECT_EQ(Read(66, club, FieldOf(74)).number, 1.0f);
  // The copy has the club's bytes at another address, so a search that compared club pointers
  // would find no game for it.
  static TEAMDATA copy;
  std::memcpy(&copy, club, sizeof(TEAMDATA));
  EXPECT_EQ(Read(66, &copy, stat8).number, 5.0f) << "the roster club of the same id";
  RosterData_ClearSchedule(nullptr);
  // The same read gave 5 a moment ago, so a high kept from the earlier call would show up here.
  EXPECT_EQ(Read(66, club, stat8).number, 0.0f) << "no schedule";
  EXPECT_EQ(Read(65, p0, stat8).number, 0.0f);
}

}  // namespace season_highs_test
