// An installed roster for the prospect tests: four rows of table 2 (new
// players in the roster), attribute templates in table 5 and origin rows
// in three groups (row i: group i % 3, eligible, weight 10 + i, appearance
// key i % 6). Variants without templates or without origin rows.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/small_accessors.h"
#include "league/records/small_records.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "tools/roster/roster_writer.h"

namespace prospect_fixture {

constexpr int32_t kRosterPlayers = 4;
constexpr int32_t kTemplates = 4;
constexpr int32_t kOrigins = 9;

inline std::vector<uint8_t> BuildRoster(int32_t templates, int32_t origins) {
  ROSTER_WRITER w;
  w.AddTable(ROSTER_TABLE_CHECKSUM, 1);
  w.AddTable(ROSTER_TABLE_INFO, 1);
  w.AddTable(ROSTER_TABLE_PLAYERS, kRosterPlayers);
  if (templates) w.AddTable(ROSTER_TABLE_PLAYERS_5, templates);
  if (origins) w.AddTable(ROSTER_TABLE_COLLEGES, origins);
  for (int32_t i = 0; i < kRosterPlayers; ++i) w.Record<PLAYERDATA>(ROSTER_TABLE_PLAYERS, i)->unique_id = 1 + i;
  for (int32_t i = 0; i < origins; ++i) {
    COLLEGEDATA* c = w.Record<COLLEGEDATA>(ROSTER_TABLE_COLLEGES, i);
    w.SetReference(w.Row(ROSTER_TABLE_COLLEGES, i), w.AddText(u"Origin" + std::u16string(1, u'A' + i)));
    c->value10 = static_cast<uint16_t>(i % 6);
    RosterRecord_StoreField(c, COLLEGEDATA_GROUP, i % 3);
    RosterRecord_StoreField(c, COLLEGEDATA_ID, i);
    RosterRecord_StoreField(c, COLLEGEDATA_ELIGIBLE, 1);
    RosterRecord_StoreField(c, COLLEGEDATA_WEIGHT, 10 + i);
  }
  EXPECT_TRUE(w.Finish());
  return w.Blob();
}

class PROSPECT_ROSTER : public ::testing::Test {
 protected:
  // Installs the roster with the given template and origin counts.
  void Install(int32_t templates = kTemplates, int32_t origins = kOrigins) {
    RosterData_SetServices(nullptr);
    RosterData_SetInstallSteps(nullptr);
    RosterData_Init();
    RosterData_ClearWriteLocks();
    RosterRecord_SetPlayerMarkSuppressed(0);
    RosterRecord_ResetCollegeGroupList();
    const std::vector<uint8_t> blob = BuildRoster(templates, origins);
    ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(blob).data(), 0), 1) << RosterData_GetLastError();
  }
  void SetUp() override { Install(); }
  void TearDown() override {
    RosterData_ClearWriteLocks();
    RosterRecord_ResetCollegeGroupList();
  }
  static PLAYERDATA* Template(int32_t i) { return RosterData_GetAttributeTemplate(i); }
  static PLAYERDATA* RosterPlayer(int32_t i) { return RosterData_GetPlayer(i); }
  static void Seed(uint32_t seed) { Util_GetGameRandomGenerator().Seed(seed); }
  static std::vector<uint8_t> Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    return std::vector<uint8_t>(b, b + n);
  }
  static std::vector<uint8_t> GeneratorState() { return Bytes(&Util_GetGameRandomGenerator(), sizeof(RANDOM_GENERATOR)); }
};

}  // namespace prospect_fixture
