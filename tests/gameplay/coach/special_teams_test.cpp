#include <gtest/gtest.h>

#include <vector>

#include "gameplay/coach/rating_presets.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/record_copies.h"
#include "league/records/record_setters.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_operations.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace special_teams_test {

// Two custom teams of the default league become the special teams; lists
// A and B are six players of teams 0 and 1 with positions 0..4 and one
// more; the users' players come from team 2.
class SPECIAL_TEAMS : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    roster_fixture::ROSTER_TEST::SetUp();
    LoadDefault();
    first = RosterData_FindTeamByGroup(4, 0);
    second = RosterData_FindTeamByGroup(4, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    RosterRecord_StoreField(first, TEAMDATA_GROUP, SPECIAL_TEAM_GROUP_FIRST);
    RosterRecord_StoreField(second, TEAMDATA_GROUP, SPECIAL_TEAM_GROUP_SECOND);
    const int32_t positions[6] = {0, 1, 2, 3, 4, 0};
    for (int32_t k = 0; k < 2; ++k) {
      TEAMDATA* t = RosterData_GetTeam(k);
      for (int32_t i = 0; i < 6; ++i) {
        PLAYERDATA* p = t->players[i].get();
        RosterRecord_StoreField(p, PLAYERDATA_POSITION, positions[i]);
        (k ? b : a).push_back(p);
      }
    }
    TEAMDATA* t2 = RosterData_GetTeam(2);
    users = SPECIAL_TEAM_USERS{{t2->players[0].get(), t2->players[1].get(), nullptr, nullptr}, 2, 0};
  }
  static std::vector<PLAYERDATA*> Players(const TEAMDATA* t) {
    std::vector<PLAYERDATA*> out;
    for (int32_t i = 0; i < t->player_count; ++i) out.push_back(t->players[i].get());
    return out;
  }
  TEAMDATA* first = nullptr;
  TEAMDATA* second = nullptr;
  std::vector<PLAYERDATA*> a, b;
  SPECIAL_TEAM_USERS users{};
};

// Picks by position from their lists, skipping those already chosen and the
// users' players; flags 1 and 2 move a pick to its list's next place, flag
// 4 puts the first user's player there; outside mode 4 the second user joins
// the first team.
TEST_F(SPECIAL_TEAMS, TheRowOrdersBothTeams) {
  for (PLAYERDATA* p : a) RosterRecord_SetPlayerFlag32Bit11(p, 1);
  for (PLAYERDATA* p : b) RosterRecord_SetPlayerFlag32Bit10(p, 0);
  const SELECTION_ENTRY row[] = {
      {4, 0, SELECTION_FIRST_LIST},                         // the only centre of A
      {0, 0, SELECTION_FIRST_LIST | SELECTION_FIRST_USER},  // the first user's player
      {4, 0, SELECTION_FIRST_LIST},                         // centre chosen: the nearest, position 3
      {2, 0, SELECTION_KEEP_ORDER},                         // from B, moved
      {1, 0, 0},                                            // from B, left in place
      {-1, 0, 0}};
  GameType_SelectSpecialTeams(a.data(), 6, b.data(), 6, row, &users);
  const std::vector<PLAYERDATA*> team_a = {a[4], users.players[0], a[3], a[0], a[1], a[2], a[5], users.players[1]};
  EXPECT_EQ(Players(first), team_a);
  EXPECT_EQ(Players(second), (std::vector<PLAYERDATA*>{b[2], b[0], b[1], b[3], b[4], b[5]}));
  for (PLAYERDATA* p : Players(first)) {
    EXPECT_EQ(RosterRecord_GetPlayerFlag32Bit10(p), 0);
    EXPECT_EQ(RosterRecord_GetPlayerFlag32Bit11(p), 0);
  }
  for (PLAYERDATA* p : Players(second)) EXPECT_EQ(RosterRecord_GetPlayerFlag32Bit10(p), 1);

  // Two users in mode 4: flag 8 places the second user, who joins no other
  // team; a row without its end is read to 20 entries.
  users.mode = 4;
  std::vector<SELECTION_ENTRY> endless(SELECTION_ROW_LIMIT + 5, SELECTION_ENTRY{3, 0, SELECTION_KEEP_ORDER});
  endless[0] = {0, 0, SELECTION_SECOND_USER};
  GameType_SelectSpecialTeams(a.data(), 6, b.data(), 6, endless.data(), &users);
  EXPECT_EQ(Players(first), a) << "the first team is cleared before it is filled";
  const std::vector<PLAYERDATA*> team_b = Players(second);
  ASSERT_EQ(team_b.size(), 7u);
  EXPECT_EQ(team_b[0], users.players[1]);
  EXPECT_EQ(team_b[1], b[3]);
}

// Without a row the lists go in as they stand; null lists write empty
// teams.
TEST_F(SPECIAL_TEAMS, NullInputsEmptyTheTeams) {
  GameType_SelectSpecialTeams(a.data(), 6, b.data(), 6, nullptr, nullptr);
  EXPECT_EQ(Players(first), a);
  GameType_SelectSpecialTeams(nullptr, 0, nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(first->player_count, 0);
  EXPECT_EQ(second->player_count, 0);
}

// The screen's fill: the candidate team's players go to list A or B by
// their own team's conference, the row picks from each, and both special
// teams take the candidate team's staff. Without a candidate team nothing
// changes.
TEST_F(SPECIAL_TEAMS, TheFillSplitsTheCandidatesByConferenceAndTakesTheirStaff) {
  TEAMDATA* east = nullptr;
  TEAMDATA* west = nullptr;
  for (int32_t i = 0; i < 30 && (!east || !west); ++i) {
    TEAMDATA* t = RosterData_GetTeam(i);
    if (RosterRecord_GetTeamConference(t) == 0 && !east) east = t;
    if (RosterRecord_GetTeamConference(t) == 1 && !west) west = t;
  }
  ASSERT_NE(east, nullptr);
  ASSERT_NE(west, nullptr);
  static TEAMDATA* candidates;
  candidates = RosterData_FindTeamByGroup(4, 2);
  ASSERT_NE(candidates, nullptr);
  RosterRecord_ClearTeamPlayers(candidates);
  std::vector<PLAYERDATA*> from_east, from_west;
  for (int32_t i = 0; i < 3; ++i) {
    from_east.push_back(east->players[i].get());
    from_west.push_back(west->players[i].get());
    RosterRecord_AppendTeamPlayer(candidates, from_west.back());
    RosterRecord_AppendTeamPlayer(candidates, from_east.back());
  }
  for (int32_t s = 0; s < 9; ++s) candidates->staff[s] = east->staff[s].get();
  GameType_FillSpecialTeams(nullptr, nullptr);
  EXPECT_EQ(first->player_count, 0) << "no candidate team, no fill";

  SPECIAL_TEAM_SERVICES services{};
  services.FrontEnd_GetCandidateTeam = [] { return candidates; };
  GameType_SetSpecialTeamServices(&services);
  GameType_FillSpecialTeams(nullptr, nullptr);
  GameType_SetSpecialTeamServices(nullptr);
  EXPECT_EQ(Players(first), from_east);
  EXPECT_EQ(Players(second), from_west);
  for (int32_t s = 0; s < 9; ++s) {
    EXPECT_EQ(first->staff[s].get(), east->staff[s].get());
    EXPECT_EQ(second->staff[s].get(), east->staff[s].get());
  }
  EXPECT_NE(first->staff[0].get(), nullptr);
}

// The selection record's words 124 to 126 as they stand; none reads 0.
TEST(SpecialTeamSelection, WordsOfTheSelectionRecord) {
  int32_t selection[SPECIAL_TEAM_SELECTION_WORDS] = {};
  selection[124] = 7;
  selection[125] = -1;
  selection[126] = 400;
  EXPECT_EQ(GameType_GetSelectionWord124(selection), 7);
  EXPECT_EQ(GameType_GetSelectionWord125(selection), -1);
  EXPECT_EQ(GameType_GetSelectionWord126(selection), 400);
  EXPECT_EQ(GameType_GetSelectionWord124(nullptr), 0);
}

}  // namespace special_teams_test
