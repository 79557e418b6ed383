// An installed roster for the copy and extract tests: three teams (groups
// 0, 4 and 6) whose lists share a player, staff, colleges, heads, season
// stat rows, record-book rows, arenas, uniforms, last-name records and a
// few whole tables; every season-stat slot empty unless set here.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/tracked_store.h"
#include "tools/roster/roster_writer.h"

namespace copy_roster_fixture {

constexpr int32_t kPlayers = 6;

inline void SetGroup(ROSTER_WRITER& w, int32_t team, uint32_t group) {
  w.Record<TEAMDATA>(ROSTER_TABLE_TEAMS, team)->word496 = group << 26;
}

inline std::vector<uint8_t> BuildCopyRoster() {
  ROSTER_WRITER w;
  w.AddTable(ROSTER_TABLE_CHECKSUM, 1);
  w.AddTable(ROSTER_TABLE_INFO, 1);
  w.AddTable(ROSTER_TABLE_DIRTY_STRINGS, 2);
  w.AddTable(ROSTER_TABLE_PLAYERS, kPlayers);
  w.AddTable(ROSTER_TABLE_STADIUMS, 2);
  w.AddTable(ROSTER_TABLE_TEAMS, 3);
  w.AddTable(ROSTER_TABLE_COLLEGES, 2);
  w.AddTable(ROSTER_TABLE_STAFF, 2);
  w.AddTable(ROSTER_TABLE_STAFF_STATS, 2);
  w.AddTable(ROSTER_TABLE_PLAYBOOKS, 1);
  w.AddTable(ROSTER_TABLE_PLAYER_STATS, 4);
  w.AddTable(ROSTER_TABLE_TEAM_STATS, 2);
  w.AddTable(ROSTER_TABLE_FIRST_NAMES, 1);
  w.AddTable(ROSTER_TABLE_LAST_NAMES, 3);
  w.AddTable(ROSTER_TABLE_UNIFORMS, 4);
  w.AddTable(ROSTER_TABLE_HEADS, 3);
  w.AddTable(ROSTER_TABLE_RATINGS, 2);
  w.AddTable(ROSTER_TABLE_RECORDS, 2);
  w.AddTable(ROSTER_TABLE_ONLINE_TEAM_UPDATES, 1);
  for (int32_t i = 0; i < kPlayers; ++i) {
    auto* p = w.Record<PLAYERDATA>(ROSTER_TABLE_PLAYERS, i);
    p->unique_id = static_cast<uint16_t>(100 + i);
    for (int16_t& s : p->stat_slots) s = -1;
    w.SetReference(w.Row(ROSTER_TABLE_PLAYERS, i) + 0, w.AddText(u"Given" + std::u16string(1, u'A' + i)));
    w.SetReference(w.Row(ROSTER_TABLE_PLAYERS, i) + 4, w.AddText(u"Family" + std::u16string(1, u'A' + i)));
  }
  // Player 0: college 1, head 2, a stat row and a slot past the table.
  auto* p0 = w.Record<PLAYERDATA>(ROSTER_TABLE_PLAYERS, 0);
  p0->stat_slots[0] = 1;
  p0->stat_slots[3] = 9;
  w.SetReference(w.Row(ROSTER_TABLE_PLAYERS, 0) + 36, w.Row(ROSTER_TABLE_COLLEGES, 1));
  w.SetReference(w.Row(ROSTER_TABLE_PLAYERS, 0) + 44, w.Row(ROSTER_TABLE_HEADS, 2));
  for (int32_t i = 0; i < 2; ++i)
    w.SetReference(w.Row(ROSTER_TABLE_COLLEGES, i), w.AddText(i ? u"North" : u"South"));

  // Team 0 (group 0) lists players 1, 0, 2; team 1 (group 4) player 3;
  // team 2 (group 6) players 4 and 1. Player 5 has no team.
  const int32_t lists[3][3] = {{1, 0, 2}, {3, -1, -1}, {4, 1, -1}};
  const uint32_t groups[3] = {0, 4, 6};
  const char16_t* names[3] = {u"First Team", u"Custom Team", u"Third Team"};
  for (int32_t t = 0; t < 3; ++t) {
    auto* team = w.Record<TEAMDATA>(ROSTER_TABLE_TEAMS, t);
    team->team_id = static_cast<uint16_t>(7 + t);
    for (int16_t& s : team->stat_slots) s = -1;
    SetGroup(w, t, groups[t]);
    const uint32_t row = w.Row(ROSTER_TABLE_TEAMS, t);
    w.SetReference(row + 80, w.AddText(names[t]));
    w.SetReference(row + 84, w.AddText(u"TM"));
    int32_t n = 0;
    for (int32_t p : lists[t]) {
      if (p < 0) continue;
      w.SetReference(row + 4 * n++, w.Row(ROSTER_TABLE_PLAYERS, p));
      if (p != 1 || t == 0) w.SetReference(w.Row(ROSTER_TABLE_PLAYERS, p) + 20, row);
    }
    team->player_count = static_cast<uint8_t>(n);
    if (t < 2) w.SetReference(row + 112, w.Row(ROSTER_TABLE_STADIUMS, t));
  }
  const uint32_t team0 = w.Row(ROSTER_TABLE_TEAMS, 0);
  w.SetReference(team0 + 208, w.Row(ROSTER_TABLE_PLAYERS, 0));  // a starter also in the list
  w.SetReference(team0 + 228, w.Row(ROSTER_TABLE_PLAYERS, 2));
  w.SetReference(team0 + 164, w.Row(ROSTER_TABLE_STAFF, 0));
  w.SetReference(team0 + 388, w.Row(ROSTER_TABLE_RECORDS, 1));
  w.Record<TEAMDATA>(ROSTER_TABLE_TEAMS, 0)->stat_slots[0] = 0;
  w.Record<TEAMDATA>(ROSTER_TABLE_TEAMS, 0)->stat_slots[2] = 1;
  for (int32_t s = 0; s < 2; ++s) {
    auto* staff = w.Record<COACHDATA>(ROSTER_TABLE_STAFF, s);
    for (int16_t& slot : staff->stat_slots) slot = -1;
    w.SetReference(w.Row(ROSTER_TABLE_STAFF, s), w.AddText(u"Coach"));
    w.SetReference(w.Row(ROSTER_TABLE_STAFF, s) + 4, w.AddText(s ? u"Second" : u"First"));
  }
  w.Record<COACHDATA>(ROSTER_TABLE_STAFF, 0)->stat_slots[0] = 1;
  for (int32_t a = 0; a < 2; ++a)
    for (int32_t k = 0; k < 9; ++k)
      w.SetReference(w.Row(ROSTER_TABLE_STADIUMS, a) + 8 + 4 * k, w.AddText(u"Arena" + std::u16string(1, u'0' + k)));
  for (int32_t r = 0; r < 2; ++r) w.SetReference(w.Row(ROSTER_TABLE_RECORDS, r), w.AddText(u"Record"));
  // Last names in name order; players 0, 1 and 4 find theirs.
  const char16_t* last[3] = {u"GivenA", u"GivenB", u"GivenE"};
  for (int32_t i = 0; i < 3; ++i) {
    w.SetReference(w.Row(ROSTER_TABLE_LAST_NAMES, i), w.AddText(last[i]));
    w.Record<NAMEDATA>(ROSTER_TABLE_LAST_NAMES, i)->first_id = static_cast<uint16_t>(i + 1);
  }
  w.SetReference(w.Row(ROSTER_TABLE_FIRST_NAMES, 0), w.AddText(u"Aaron"));
  // Team 0's uniforms: away default, a numbered home one, home default;
  // the last belongs to team 1.
  const uint32_t uniform_words[4] = {1u, 3u << 1, 0u, 0u};
  const uint16_t uniform_teams[4] = {7, 7, 7, 8};
  for (int32_t u = 0; u < 4; ++u) {
    auto* uniform = w.Record<UNIFORMDATA>(ROSTER_TABLE_UNIFORMS, u);
    uniform->team_id = uniform_teams[u];
    uniform->word4 = uniform_words[u];
    uniform->colours[0] = 0xFF000000u + static_cast<uint32_t>(u);
    w.SetReference(w.Row(ROSTER_TABLE_UNIFORMS, u) + 8, w.AddText(u"Kit" + std::u16string(1, u'0' + u)));
  }
  w.SetReference(w.Row(ROSTER_TABLE_PLAYBOOKS, 0), w.AddText(u"Book"));
  EXPECT_TRUE(w.Finish());
  return w.Blob();
}

class COPY_ROSTER : public ::testing::Test {
 protected:
  void SetUp() override {
    RosterData_SetServices(nullptr);
    RosterData_SetInstallSteps(nullptr);
    RosterData_SetCopyServices(nullptr);
    RosterData_Init();
    RosterData_ClearWriteLocks();
    static const std::vector<uint8_t> blob = BuildCopyRoster();
    ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(blob).data(), 0), 1) << RosterData_GetLastError();
  }
  void TearDown() override {
    RosterData_ClearWriteLocks();
    RosterData_SetCopyServices(nullptr);
    RosterRecord_SetPlayerMarkSuppressed(0);
    RosterRecord_SetTeamMarkSuppressed(0);
  }
  template <typename T>
  static T* Row(int32_t table, int32_t index) {
    return static_cast<T*>(RosterData_GetTableRecord(table, index));
  }
  template <typename T>
  static T* Row(ROSTERDATA* blob, int32_t table, int32_t index) {
    return reinterpret_cast<T*>(blob->header.tables[table].records.get() +
                                static_cast<size_t>(index) * RosterData_GetTableInfo(table).record_bytes);
  }
  static ROSTERDATA* Extract() { return reinterpret_cast<ROSTERDATA*>(RosterData_GetWorkBuffer()); }
  static bool InPool(const ROSTERDATA* blob, const char16_t* text) {
    return text >= blob->header.pool_start.get() && text < blob->header.pool_end.get();
  }
};

}  // namespace copy_roster_fixture
