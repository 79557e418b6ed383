#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "league/game_mode/state/league_header.h"
#include "league/game_mode/season/selection_teams.h"
#include "league/records/player_data.h"
#include "league/records/player_scores.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace selection_teams_test {

class SelectionTeams : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    GameMode_SetLeagueMode(0);
    ASSERT_GT(RosterData_GetTeamCount(), 30);
    // A team outside the league holds the selection.
    selection = RosterData_GetTeam(RosterData_GetTeamCount() - 1);
    RosterRecord_StoreField(selection, TEAMDATA_DIVISION, 9);
    RosterRecord_StoreField(selection, TEAMDATA_GROUP, 2);
    for (auto& p : selection->players) p = nullptr;
    for (auto& p : selection->starters) p = nullptr;
    for (auto& p : selection->depth_chart) p = nullptr;
    selection->player_count = 0;
  }
  void TearDown() override { GameMode_SetSelectionServices(nullptr); }
  void List(std::initializer_list<PLAYERDATA*> players) {
    int32_t n = 0;
    for (PLAYERDATA* p : players) selection->players[n++] = p;
    selection->player_count = static_cast<uint8_t>(n);
  }
  static PLAYERDATA* At(int32_t slot, int32_t i) { return GameMode_GetTeamBySlot(slot)->players[i].get(); }
  static void SetPosition(PLAYERDATA* p, int32_t position) { RosterRecord_StoreField(p, PLAYERDATA_POSITION, position); }
  // Every league player the replacement may take, in walk order.
  template <typename ACCEPT>
  static std::vector<PLAYERDATA*> Eligible(int32_t group, ACCEPT accept) {
    std::vector<PLAYERDATA*> out;
    for (int32_t slot = 0; slot < GameMode_GetLeagueTeamCount(); ++slot) {
      TEAMDATA* t = GameMode_GetTeamBySlot(slot);
      if (!t || !GameMode_IsLeagueMemberTeam(t)) continue;
      for (int32_t i = 0; i < t->player_count && i < 20; ++i) {
        PLAYERDATA* p = t->players[i].get();
        const int32_t position = RosterRecord_ReadField(p, PLAYERDATA_POSITION);
        const int32_t g = position < 2 ? 1 : position < 4 ? 2 : position == 4 ? 3 : 0;
        if (p && RosterRecord_ReadField(p, PLAYERDATA_INJURY_TYPE) == 0 && g == group && accept(t, p))
          out.push_back(p);
      }
    }
    return out;
  }
  TEAMDATA* selection = nullptr;
};

TEST_F(SelectionTeams, RemovalMovesLaterPlayersOfThePositionUp) {
  PLAYERDATA* a = At(2, 0);
  PLAYERDATA* b = At(2, 1);
  PLAYERDATA* c = At(2, 2);
  PLAYERDATA* d = At(2, 3);
  PLAYERDATA* e = At(2, 4);
  PLAYERDATA* f = At(2, 5);
  PLAYERDATA* listed[5] = {a, b, c, d, e};
  const int32_t positions[5] = {0, 4, 0, 1, 0};
  for (int32_t i = 0; i < 5; ++i) SetPosition(listed[i], positions[i]);
  List({a, b, c, d, e});
  selection->starters[0] = a;
  selection->depth_chart[7] = a;
  selection->depth_chart[3] = b;
  selection->depth_chart[12] = f;
  EXPECT_EQ(GameMode_RemoveFromSelectionTeam(selection, a), 4);
  const PLAYERDATA* expected[5] = {c, b, e, d, nullptr};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(selection->players[i].get(), expected[i]) << i;
  EXPECT_EQ(selection->starters[0].get(), nullptr);
  EXPECT_EQ(selection->depth_chart[7].get(), nullptr);
  EXPECT_EQ(selection->depth_chart[3].get(), b);
  EXPECT_EQ(RosterRecord_ReadField(selection, TEAMDATA_MODIFIED), 1);
  // Not listed: -1, yet he leaves the depth chart.
  EXPECT_EQ(GameMode_RemoveFromSelectionTeam(selection, f), -1);
  EXPECT_EQ(selection->depth_chart[12].get(), nullptr);
  EXPECT_EQ(GameMode_RemoveFromSelectionTeam(nullptr, f), -1);
}

// With no season played every score is 0, so the last eligible player met
// wins; a removed centre is replaced by a centre, a guard by a guard.
TEST_F(SelectionTeams, ConferenceReplacementTakesTheLaterOfEqualScores) {
  for (int32_t i = 0; i < RosterData_GetPlayerCount(); ++i)
    ASSERT_EQ(RosterRecord_GetSeasonValue(RosterData_GetPlayer(i), 0, -1.0f, 0), 0.0f);
  PLAYERDATA* centre = At(0, 0);
  PLAYERDATA* guard = At(0, 1);
  SetPosition(centre, 4);
  SetPosition(guard, 1);
  List({centre, guard});
  const int32_t conference = 1;
  auto of_conference = [&](const TEAMDATA* t, const PLAYERDATA* p) {
    return RosterRecord_GetTeamConference(t) == conference && p != centre && p != guard;
  };
  std::vector<PLAYERDATA*> centres = Eligible(3, of_conference);
  ASSERT_GE(centres.size(), 2u);
  // The last one is injured: the one before him is taken.
  RosterRecord_StoreField(centres.back(), PLAYERDATA_INJURY_TYPE, 5);
  GameMode_ReplaceFromConference(centre, selection, conference);
  EXPECT_EQ(selection->players[0].get(), centres[centres.size() - 2]);
  EXPECT_EQ(RosterRecord_ReadField(selection->players[0].get(), PLAYERDATA_POSITION), 4);
  EXPECT_EQ(selection->players[1].get(), guard);
  // The guard's place goes to the last guard of group 1 (positions 0, 1).
  GameMode_ReplaceFromConference(guard, selection, conference);
  EXPECT_EQ(selection->players[1].get(), Eligible(1, of_conference).back());
  EXPECT_EQ(selection->player_count, 2);
}

TEST_F(SelectionTeams, YearsReplacementKeepsTheHoleWithoutACandidate) {
  for (int32_t i = 0; i < RosterData_GetPlayerCount(); ++i) GameMode_SetPlayerYearsInLeague(RosterData_GetPlayer(i), 5);
  PLAYERDATA* centre = At(0, 0);
  SetPosition(centre, 4);
  PLAYERDATA* early = At(3, 2);
  PLAYERDATA* late = At(7, 1);
  PLAYERDATA* guard = At(8, 0);
  for (PLAYERDATA* p : {early, late, guard}) GameMode_SetPlayerYearsInLeague(p, 2);
  SetPosition(early, 4);
  SetPosition(late, 4);
  SetPosition(guard, 0);
  List({centre});
  GameMode_ReplaceByYearsInLeague(centre, selection, 1);
  EXPECT_EQ(selection->players[0].get(), late);
  GameMode_ReplaceByYearsInLeague(late, selection, 0);  // nobody is in his first year
  EXPECT_EQ(selection->players[0].get(), nullptr);
  // The setter is guarded.
  RosterData_PushWriteLock(1);
  GameMode_SetPlayerYearsInLeague(early, 9);
  RosterData_PopWriteLock();
  EXPECT_EQ(GameMode_GetPlayerYearsInLeague(early), 2);
}

TEST_F(SelectionTeams, FallbackFillsEmptySlotsInRowOrder) {
  PLAYERDATA rows[8] = {};
  const int32_t positions[8] = {1, 3, 3, 0, 2, 1, 7, 4};
  for (int32_t i = 0; i < 8; ++i) SetPosition(&rows[i], positions[i]);
  PLAYERDATA* x = &rows[5];
  PLAYERDATA* candidates[5] = {&rows[0], &rows[1], &rows[2], &rows[3], &rows[4]};
  PLAYERDATA* slots[5] = {nullptr, x, nullptr, nullptr, nullptr};
  PLAYERDATA* used[10] = {x};
  int32_t count = 1;
  GameMode_FillSlotsByFallback(slots, &count, candidates, 5, used);
  const PLAYERDATA* expected[5] = {&rows[0], x, &rows[1], &rows[4], &rows[2]};
  for (int32_t s = 0; s < 5; ++s) EXPECT_EQ(slots[s], expected[s]) << s;
  EXPECT_EQ(count, 5);
  // A lone centre (stored 7 reads as 4) fills slot 0; the rest stay empty.
  PLAYERDATA* lone[1] = {&rows[6]};
  PLAYERDATA* empty[5] = {};
  count = 0;
  GameMode_FillSlotsByFallback(empty, &count, lone, 1, used);
  EXPECT_EQ(empty[0], &rows[6]);
  for (int32_t s = 1; s < 5; ++s) EXPECT_EQ(empty[s], nullptr);
  // Row 2 takes positions 3, 4, 1, 0 from the out index on.
  PLAYERDATA* out[8] = {};
  int32_t at = 2;
  count = 0;
  PLAYERDATA* pool[6] = {&rows[3], &rows[0], &rows[1], &rows[7], &rows[2], &rows[5]};
  GameMode_FillFromFallbackRow(&count, 2, out, &at, pool, 6, 4, used);
  const PLAYERDATA* taken[4] = {&rows[1], &rows[2], &rows[7], &rows[0]};
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(out[2 + i], taken[i]) << i;
  EXPECT_EQ(at, 6);
  EXPECT_EQ(count, 4);
  GameMode_FillFromFallbackRow(&count, 5, out, &at, pool, 6, 4, used);
  EXPECT_EQ(at, 6);
}

std::vector<int32_t> written;
int32_t state_marker = 0;
void* State() { return &state_marker; }
void SetEntry(void* state, int32_t index, int32_t value) {
  EXPECT_EQ(state, &state_marker);
  EXPECT_EQ(index, static_cast<int32_t>(written.size()));
  written.push_back(value);
}

TEST_F(SelectionTeams, OnlineTeamOrderWritesTheFixedTable) {
  GameMode_SetOnlineTeamOrder();  // no online services: nothing
  static const GAMEMODE_SELECTION_SERVICES services = {State, SetEntry};
  GameMode_SetSelectionServices(&services);
  written.clear();
  GameMode_SetOnlineTeamOrder();
  EXPECT_EQ(written, (std::vector<int32_t>{29, 0, 17, 26, 12, 28, 20, 6, 13, 19, 10, 7, 21, 22, 3,
                                           1, 2, 9, 5, 23, 25, 27, 18, 8, 11, 24, 16, 14, 15, 4}));
}

}  // namespace selection_teams_test
