// A small installed roster for the record-family tests: a few rows of the
// dirty-string, player, free-agent, arena, team, playbook, name, head,
// schedule, rating and trade tables, with their texts in the pool.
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
#include "tools/roster/roster_writer.h"

namespace small_roster_fixture {

constexpr int32_t kPlayers = 6;

inline std::vector<uint8_t> BuildSmallRoster() {
  ROSTER_WRITER w;
  w.AddTable(ROSTER_TABLE_CHECKSUM, 1);
  w.AddTable(ROSTER_TABLE_INFO, 1);
  w.AddTable(ROSTER_TABLE_DIRTY_STRINGS, 4);
  w.AddTable(ROSTER_TABLE_PLAYERS, kPlayers);
  w.AddTable(ROSTER_TABLE_FREE_AGENTS, 2);
  w.AddTable(ROSTER_TABLE_STADIUMS, 2);
  w.AddTable(ROSTER_TABLE_TEAMS, 2);
  w.AddTable(ROSTER_TABLE_SCHEDULE, 2);
  w.AddTable(ROSTER_TABLE_PLAYBOOKS, 2);
  w.AddTable(ROSTER_TABLE_FIRST_NAMES, 1);
  w.AddTable(ROSTER_TABLE_HEADS, 2);
  w.AddTable(ROSTER_TABLE_RATINGS, 2);
  w.AddTable(ROSTER_TABLE_TRADES, 3);
  for (int32_t i = 0; i < kPlayers; ++i) {
    auto* p = w.Record<PLAYERDATA>(ROSTER_TABLE_PLAYERS, i);
    p->unique_id = static_cast<uint16_t>(100 + i);
    w.SetReference(w.Row(ROSTER_TABLE_PLAYERS, i) + 0, w.AddText(u"Given" + std::u16string(1, u'A' + i)));
    w.SetReference(w.Row(ROSTER_TABLE_PLAYERS, i) + 4, w.AddText(u"Family" + std::u16string(1, u'A' + i)));
  }
  for (int32_t i = 0; i < 2; ++i) {
    auto* t = w.Record<TEAMDATA>(ROSTER_TABLE_TEAMS, i);
    t->team_id = static_cast<uint16_t>(7 + i);
    const uint32_t row = w.Row(ROSTER_TABLE_TEAMS, i);
    w.SetReference(row + 80, w.AddText(i ? u"Second Team" : u"First Team"));
    w.SetReference(row + 84, w.AddText(u"FT"));
    w.SetReference(row + 112, w.Row(ROSTER_TABLE_STADIUMS, i));
    const uint32_t arena = w.Row(ROSTER_TABLE_STADIUMS, i);
    for (int32_t k = 0; k < 9; ++k)
      w.SetReference(arena + 8 + 4 * k, w.AddText(u"Arena" + std::u16string(1, u'0' + k)));
  }
  for (int32_t i = 0; i < 2; ++i) {
    const uint32_t row = w.Row(ROSTER_TABLE_PLAYBOOKS, i);
    w.Store32(row + 8, static_cast<uint32_t>(40 + i));  // playbook id
    w.SetReference(row, w.AddText(u"Book"));
  }
  w.SetReference(w.Row(ROSTER_TABLE_FIRST_NAMES, 0), w.AddText(u"Aaron"));
  // Free agents: block 0 holds players 0..2, block 1 players 3 and 4.
  auto* block0 = w.Record<FREEAGENTDATA>(ROSTER_TABLE_FREE_AGENTS, 0);
  block0->count = 3;
  for (int32_t i = 0; i < 3; ++i)
    w.SetReference(w.Row(ROSTER_TABLE_FREE_AGENTS, 0) + 4 * i, w.Row(ROSTER_TABLE_PLAYERS, i));
  w.Record<FREEAGENTDATA>(ROSTER_TABLE_FREE_AGENTS, 1)->count = 2;
  for (int32_t i = 0; i < 2; ++i)
    w.SetReference(w.Row(ROSTER_TABLE_FREE_AGENTS, 1) + 4 * i, w.Row(ROSTER_TABLE_PLAYERS, 3 + i));
  EXPECT_TRUE(w.Finish());
  return w.Blob();
}

class SMALL_ROSTER : public ::testing::Test {
 protected:
  void SetUp() override {
    RosterData_SetServices(nullptr);
    RosterData_SetInstallSteps(nullptr);
    RosterData_Init();
    RosterData_ClearWriteLocks();
    static const std::vector<uint8_t> blob = BuildSmallRoster();
    ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(blob).data(), 0), 1) << RosterData_GetLastError();
    ClearChanged();
  }
  void TearDown() override { RosterData_ClearWriteLocks(); }
  template <typename T>
  static T* Row(int32_t table, int32_t index) {
    return static_cast<T*>(RosterData_GetTableRecord(table, index));
  }
  // The roster's edited mark (word 1 of the info row).
  static uint32_t Changed() { return Row<uint32_t>(ROSTER_TABLE_INFO, 0)[1]; }
  static void ClearChanged() { Row<uint32_t>(ROSTER_TABLE_INFO, 0)[1] = 0; }
};

}  // namespace small_roster_fixture
