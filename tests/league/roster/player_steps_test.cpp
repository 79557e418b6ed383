#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/record_guard.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_strength.h"
#include "league/roster/draft_class.h"
#include "league/roster/index_map.h"
#include "league/roster/player_steps.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/roster_operation_services.h"
#include "tests/league/roster_fixture.h"

namespace player_steps_test {

class PlayerSteps : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
  }
  void TearDown() override { RosterData_SetOperationServices(nullptr); }
  // Column of the five threshold rows of a position, levels 0..4.
  static void SetThresholds(int32_t position, int32_t column, const int32_t (&values)[5]) {
    for (int32_t level = 0; level < 5; ++level)
      static_cast<uint8_t*>(RosterRecord_GetPlayerRatingRecord(position, level))[column] =
          static_cast<uint8_t>(values[level]);
  }
};

TEST_F(PlayerSteps, HeightStepsAnInchAndWeightAPoundInTheDefaultUnits) {
  PLAYERDATA* p = RosterData_GetPlayer(0);
  const float height = p->height_cm;
  const float weight = p->weight_lb;
  RosterData_IncreaseHeight(p);
  EXPECT_FLOAT_EQ(p->height_cm, height + 2.54f);
  RosterData_DecreaseHeight(p);
  RosterData_DecreaseHeight(p);
  EXPECT_FLOAT_EQ(p->height_cm, height + 2.54f - 2.54f - 2.54f);
  RosterData_IncreaseWeight(p);
  EXPECT_FLOAT_EQ(p->weight_lb, weight + 1.0f);
  EXPECT_EQ(RosterRecord_ReadField(p, PLAYERDATA_MODIFIED), 1);
  RosterData_IncreaseHeight(nullptr);
}

TEST_F(PlayerSteps, GradesFollowFallingAndRisingThresholds) {
  PLAYERDATA* p = RosterData_GetPlayer(0);
  const int32_t position = RosterRecord_ReadField(p, PLAYERDATA_POSITION);
  SetThresholds(position, 1, {90, 80, 70, 60, 50});  // column 1 grades rating 1
  SetThresholds(position, 4, {10, 20, 30, 40, 50});  // column 4: lower is better
  struct CASE {
    int32_t column, rating_index, rating, grade;
  };
  const CASE cases[] = {
      {1, 1, 75, 2}, {1, 1, 95, 0}, {1, 1, 40, 0}, {1, 1, 80, 1}, {1, 1, 50, 4}, {4, 4, 25, 2}, {4, 4, 60, 0},
  };
  for (const CASE& c : cases) {
    RosterRecord_SetRating(p, c.rating_index, c.rating);
    ASSERT_EQ(RosterRecord_GetRating(p, c.rating_index), c.rating);
    EXPECT_EQ(RosterData_GetRatingGrade(p, c.column), c.grade) << c.column << " " << c.rating;
  }
  EXPECT_EQ(RosterData_GetRatingGrade01(p), RosterData_GetRatingGrade(p, 1));
  EXPECT_EQ(RosterData_GetThreshold02(RosterRecord_GetPlayerRatingRecord(position, 0)),
            static_cast<uint8_t*>(RosterRecord_GetPlayerRatingRecord(position, 0))[2]);
}

TEST_F(PlayerSteps, ReleasingATeamFreesItsPlayersAndEmptiesTheList) {
  TEAMDATA* team = RosterData_GetTeam(0);
  ASSERT_GE(team->player_count, 12);
  team->player_count = 12;
  std::vector<PLAYERDATA*> players;
  for (int32_t i = 0; i < 12; ++i) {
    players.push_back(team->players[i].get());
    RosterData_SetPlayerInUse(players.back(), 1);
    RosterData_SetPlayerFlag10(players.back(), 1);
  }
  RosterData_ReleaseTeamPlayers(team);
  EXPECT_EQ(team->player_count, 0);
  for (PLAYERDATA* p : players) {
    EXPECT_EQ(RosterData_IsPlayerInUse(p), 0);
    EXPECT_EQ(RosterData_IsPlayerFlag10(p), 0);
    EXPECT_EQ(RosterRecord_ReadField(p, RECORD_FIELD{156, 8, 1, 0}), 0);
  }
}

TEST_F(PlayerSteps, OnlyACreatedPlayerIsStored) {
  PLAYERDATA* p = RosterData_GetPlayer(0);
  DRAFT_PROSPECT out;
  std::memset(&out, 0x5A, sizeof out);
  const DRAFT_PROSPECT untouched = out;
  RosterRecord_StorePlayerField(p, PLAYERDATA_SLOT_KIND, 2);
  RosterData_StoreCreatedPlayer(&out, p);
  EXPECT_EQ(std::memcmp(&out, &untouched, sizeof out), 0);
  RosterRecord_StorePlayerField(p, PLAYERDATA_SLOT_KIND, 1);
  RosterData_StoreCreatedPlayer(&out, p);
  EXPECT_EQ(RosterData_IsDraftProspectSound(&out), 1);
  EXPECT_EQ(RosterData_CountPlayerTexts(&out.row), RosterData_CountPlayerTexts(p));
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(reinterpret_cast<const uint8_t*>(&out.row.last_name) +
                                                              out.row.last_name.offset - 1)),
            std::u16string(p->last_name.get()));
}

TEST_F(PlayerSteps, TeamsRankByRatingThenSumThenId) {
  const int32_t ratings[3][3] = {{70, 60, 50}, {70, 65, 50}, {80, 40, 40}};
  ROSTER_TEAM_RANK entries[3];
  for (int32_t i = 0; i < 3; ++i)
    entries[i] = {RosterData_FindTeamById(i, nullptr), {ratings[i][0], ratings[i][1], ratings[i][2]}};
  RosterData_RankRatedTeams(entries, 3);
  // By the first rating: (80,..) first, then (70,65,50) on its higher sum.
  EXPECT_EQ(entries[2].values[0], 0);
  EXPECT_EQ(entries[1].values[0], 1);
  EXPECT_EQ(entries[0].values[0], 2);
  EXPECT_EQ(entries[1].values[1], 0);
  // Equal thirds (50, 50) and sums of the first two differ; the 40 is last.
  EXPECT_EQ(entries[1].values[2], 0);
  EXPECT_EQ(entries[0].values[2], 1);
  EXPECT_EQ(entries[2].values[2], 2);
  // Equal ratings and sums fall back to the lower team id.
  ROSTER_TEAM_RANK twins[2] = {{RosterData_FindTeamById(1, nullptr), {60, 60, 60}},
                               {RosterData_FindTeamById(0, nullptr), {60, 60, 60}}};
  RosterData_RankRatedTeams(twins, 2);
  EXPECT_EQ(twins[0].values[0], 1);
  EXPECT_EQ(twins[1].values[0], 0);
}

TEST_F(PlayerSteps, TeamRankingReadsOverallOffenceAndDefenceRatings) {
  ROSTER_TEAM_RANK entries[2] = {{RosterData_FindTeamById(0, nullptr), {0, 0, 0}},
                                 {RosterData_FindTeamById(1, nullptr), {0, 0, 0}}};
  ASSERT_NE(entries[0].team, nullptr);
  ASSERT_NE(entries[1].team, nullptr);
  const TEAMDATA* t0 = entries[0].team;
  EXPECT_EQ(RosterData_GetTeamRatingA(t0), RosterRecord_GetTeamOverallRating(t0));
  EXPECT_EQ(RosterData_GetTeamRatingB(t0), RosterRecord_GetTeamOffenseRating(t0));
  EXPECT_EQ(RosterData_GetTeamRatingC(t0), RosterRecord_GetTeamDefenseRating(t0));
  EXPECT_GE(RosterData_GetTeamRatingB(t0), 60);
  ROSTER_TEAM_RANK expected[2];
  for (int32_t i = 0; i < 2; ++i)
    expected[i] = {entries[i].team,
                   {RosterData_GetTeamRatingA(entries[i].team), RosterData_GetTeamRatingB(entries[i].team),
                    RosterData_GetTeamRatingC(entries[i].team)}};
  RosterData_RankRatedTeams(expected, 2);
  RosterData_RankTeams(entries, 2);
  for (int32_t i = 0; i < 2; ++i)
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(entries[i].values[k], expected[i].values[k]);
  // A null team stops before any ranking.
  ROSTER_TEAM_RANK partial[2] = {{RosterData_FindTeamById(0, nullptr), {9, 9, 9}}, {nullptr, {9, 9, 9}}};
  RosterData_RankTeams(partial, 2);
  EXPECT_EQ(partial[0].values[0], RosterData_GetTeamRatingA(partial[0].team));
  EXPECT_EQ(partial[1].values[0], 9);
}

const char16_t* Last(int32_t) { return u"Staffordshire"; }
const char16_t* First(int32_t) { return u"Mo"; }

TEST_F(PlayerSteps, ACustomTeamIsResetToBlankNamesNoPlayersAndANamedCoach) {
  TEAMDATA* team = nullptr;
  for (int32_t i = 0; i < RosterData_GetTableCount(ROSTER_TABLE_TEAMS) && !team; ++i)
    if (RosterRecord_ReadField(RosterData_GetTeam(i), TEAMDATA_GROUP) == 4) team = RosterData_GetTeam(i);
  ASSERT_NE(team, nullptr);
  // Two staff: the coach of role 0 is renamed, the other keeps its names.
  COACHDATA* coach = RosterData_GetStaff(0);
  COACHDATA* other = RosterData_GetStaff(1);
  RosterRecord_StoreField(coach, COACHDATA_ROLE, 0);
  RosterRecord_StoreField(other, COACHDATA_ROLE, 2);
  team->staff[0] = other;
  team->staff[1] = coach;
  const std::u16string other_last = other->last_name.get();
  team->player_count = 3;
  ROSTERDATA_OPERATION_SERVICES s = {};
  s.random_last_name = Last;
  s.random_first_name = First;
  RosterData_SetOperationServices(&s);
  RosterData_ResetCustomTeam(team);
  EXPECT_EQ(team->player_count, 0);
  EXPECT_EQ(std::u16string(coach->last_name.get()), u"Staffordshire");
  EXPECT_EQ(std::u16string(coach->first_name.get()), u"Mo");
  EXPECT_EQ(std::u16string(other->last_name.get()), other_last);
  // No localised texts are bound here: the names read empty.
  EXPECT_EQ(std::u16string(team->name.get()), u"");
  RosterData_ResetCustomTeam(nullptr);
}

TEST_F(PlayerSteps, AStaffMemberAndItsSeasonRowsJoinTheIndexMapOnce) {
  ROSTER_INDEX_MAP map;
  RosterData_InitIndexMap(&map);
  COACHDATA* staff = RosterData_GetStaff(0);
  for (int16_t& slot : staff->stat_slots) slot = -1;
  staff->stat_slots[0] = 3;
  staff->stat_slots[5] = 3;
  staff->stat_slots[7] = 32000;  // past table 18: a null row
  RosterData_MapAddStaff(&map, staff);
  RosterData_MapAddStaff(&map, staff);
  const ROSTER_INDEX_MAP_ENTRY& people = map.entries[ROSTER_TABLE_STAFF];
  const ROSTER_INDEX_MAP_ENTRY& rows = map.entries[ROSTER_TABLE_STAFF_STATS];
  ASSERT_EQ(people.used, 1);
  EXPECT_EQ(people.records[0].get(), reinterpret_cast<uint8_t*>(staff));
  ASSERT_EQ(rows.used, 2);
  EXPECT_EQ(rows.records[0].get(), RosterData_GetTableRecord(ROSTER_TABLE_STAFF_STATS, 3));
  EXPECT_EQ(rows.records[1].get(), nullptr);
  RosterData_FreeIndexMap(&map);
}

}  // namespace player_steps_test
