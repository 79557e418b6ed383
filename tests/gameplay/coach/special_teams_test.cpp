#include <gtest/gtest.h>

#include <vector>

#include "gameplay/coach/rating_presets.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/record_setters.h"
#include "league/records/team_data.h"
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
    users = SPECIAL_TEAM_SELECTION{{t2->players[0].get(), t2->players[1].get(), nullptr, nullptr}, 2, 0, nullptr, {}};
  }
  static std::vector<PLAYERDATA*> Players(const TEAMDATA* t) {
    std::vector<PLAYERDATA*> out;
    for (int32_t i = 0; i < t->player_count; ++i) out.push_back(t->players[i].get());
    return out;
  }
  TEAMDATA* first = nullptr;
  TEAMDATA* second = nullptr;
  std::vector<PLAYERDATA*> a, b;
  SPECIAL_TEAM_SELECTION users{};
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

// The row names the candidate team's players by index: flag 1 into the
// first team, else the second; a repeated, out-of-range or user entry adds
// no candidate; both teams take the candidate team's staff.
TEST_F(SPECIAL_TEAMS, TheRowFillsTheTeamsFromTheCandidateTeam) {
  TEAMDATA* candidates = RosterData_GetTeam(3);
  ASSERT_GE(candidates->player_count, 4);
  PLAYERDATA* c[4];
  for (int32_t i = 0; i < 4; ++i) {
    c[i] = candidates->players[i].get();
    RosterRecord_StoreField(c[i], PLAYERDATA_POSITION, i);
  }
  SPECIAL_TEAM_SELECTION selection = users;
  selection.candidates = candidates;
  selection.words[0] = 11;
  selection.words[2] = 33;
  const SELECTION_ENTRY row[] = {{0, 1, SELECTION_FIRST_LIST},
                                 {3, 3, SELECTION_FIRST_LIST},
                                 {2, 2, 0},   // left in place: the user takes the next place
                                 {1, 2, 0},   // named before
                                 {1, 40, 0},  // no such candidate
                                 {0, 0, SELECTION_FIRST_USER},
                                 {-1, 0, 0}};
  GameType_FillSpecialTeams(row, &selection);
  EXPECT_EQ(Players(first), (std::vector<PLAYERDATA*>{c[1], c[3], users.players[1]}));
  EXPECT_EQ(Players(second), (std::vector<PLAYERDATA*>{users.players[0], c[2]}));
  for (int32_t s = 0; s < SPECIAL_TEAM_STAFF; ++s) {
    EXPECT_EQ(first->staff[s].get(), candidates->staff[s].get()) << s;
    EXPECT_EQ(second->staff[s].get(), candidates->staff[s].get()) << s;
  }
  EXPECT_EQ(GameType_GetSelectionWord124(&selection), 11u);
  EXPECT_EQ(GameType_GetSelectionWord125(&selection), 0u);
  EXPECT_EQ(GameType_GetSelectionWord126(&selection), 33u);
  EXPECT_EQ(GameType_GetSelectionWord124(nullptr), 0u);

  // Without a candidate team nothing changes.
  selection.candidates = nullptr;
  GameType_FillSpecialTeams(row, &selection);
  GameType_FillSpecialTeams(row, nullptr);
  EXPECT_EQ(Players(second), (std::vector<PLAYERDATA*>{users.players[0], c[2]}));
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

}  // namespace special_teams_test
