// The eight database slots, the director packages' groups and the script
// team table.
#include "script/runtime/rule_slots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "script/director/director.h"
#include "script/runtime/script_dispatch.h"
#include "tests/league/roster_fixture.h"
#include "tests/script/rule_fixture.h"

namespace rule_slots_test {

using rule_fixture::BOUND;
using rule_fixture::OneTable;

const std::string kText = OneTable(9, {"rule priority 1 cooldown 0 repeat 0 unit 0 channels 0\n    action 2"});

class RULE_SLOTS : public rule_fixture::RuleTest {};

TEST_F(RULE_SLOTS, KeysSlotsAndDisabledFlags) {
  {
    BOUND a(kText, 0x77u), b(kText, 0x77u);
    EXPECT_EQ(Script_GetDatabaseSlotIndex(a.db), 0);
    EXPECT_EQ(Script_GetDatabaseSlotIndex(b.db), 1) << "one key twice takes two slots";
    EXPECT_EQ(Script_FindDatabaseByKey(0x77u), a.db);
    EXPECT_EQ(Script_FindDatabaseByKey(0x78u), nullptr);
    EXPECT_EQ(Script_GetDatabaseInSlot(1), b.db);
    EXPECT_EQ(Script_GetDatabaseInSlot(8), nullptr);
    EXPECT_EQ(Script_GetDatabaseInSlot(-1), nullptr);
    EXPECT_EQ(Script_GetDatabaseSlot(0)->v1, 0);
    Script_DisableDatabaseSlot(1);
    Script_DisableDatabaseSlot(8);  // ignored
    EXPECT_EQ(Script_IsDatabaseSlotEnabled(8), 0);
  }
  EXPECT_EQ(Script_GetDatabaseSlotIndex(nullptr), -1);
  EXPECT_EQ(Script_GetDatabaseInSlot(0), nullptr);
  {
    BOUND c(kText, 1u), d(kText, 2u);
    EXPECT_EQ(Script_GetDatabaseSlotIndex(d.db), 1);
    EXPECT_EQ(Script_IsDatabaseSlotEnabled(0), 1);
    EXPECT_EQ(Script_IsDatabaseSlotEnabled(1), 0) << "the slot index stays disabled for the next database";
    Script_EnableDatabaseSlot(1);
    const RULE_DATABASE* gone = c.db;
    Script_RemoveDatabaseSlot(gone);
    EXPECT_EQ(Script_GetDatabaseSlotIndex(gone), -1);
    BOUND e(kText, RULE_DISABLED_DATABASE_KEY);
    EXPECT_EQ(Script_GetDatabaseSlotIndex(e.db), 0);
    EXPECT_EQ(Script_IsDatabaseSlotEnabled(0), 0) << "this key binds disabled";
    BOUND v1(OneTable(9, {"rule priority 1 cooldown 0 repeat 0 unit 0 channels 0\n    action 2"}, "v1"),
             RULE_V1_DATABASE_KEYS[5]);
    EXPECT_EQ(Script_GetDatabaseSlot(Script_GetDatabaseSlotIndex(v1.db))->v1, 1);
  }
}

TEST_F(RULE_SLOTS, ANinthDatabaseFindsNoSlotAndBindingClearsStamps) {
  std::vector<std::unique_ptr<BOUND>> bound;
  for (uint32_t k = 0; k < 9; ++k) bound.push_back(std::make_unique<BOUND>(kText, 100 + k));
  EXPECT_EQ(Script_GetDatabaseSlotIndex(bound[7]->db), 7);
  EXPECT_EQ(Script_GetDatabaseSlotIndex(bound[8]->db), -1);
  const RULE_DATABASE* db = bound[0]->db;
  const RULE_RECORD* rule = bound[0]->Rule(9, 0);
  Script_SetRuleStamp(rule, 9);
  Script_RemoveDatabaseSlot(db);
  Script_BindDatabase(db, static_cast<uint32_t>(bound[0]->n), 100, 1);
  EXPECT_EQ(Script_GetRuleStamp(rule), 0u);
}

std::vector<std::u16string> g_requests;
int Load(KZRESOURCECONTEXT*, uint32_t, const char16_t* path) {
  g_requests.push_back(path);
  return 1;
}
int Unload(uint32_t hash) {
  g_requests.push_back(u"-" + std::u16string(1, static_cast<char16_t>(hash & 0xFF)));
  return 1;
}

TEST_F(RULE_SLOTS, GroupOneRequestsThreePackagesAndGroupZeroOne) {
  const DIRECTOR_PACKAGE_LOADER loader = {&Load, &Unload};
  Script_SetDirectorPackageLoader(&loader);
  Script_LoadDirectorDatabase(1);
  EXPECT_EQ(g_requests, (std::vector<std::u16string>{u"director.iff", u"directorcommentary.iff", u"directorlegends.iff"}));
  g_requests.clear();
  Script_LoadDirectorDatabase(0);
  EXPECT_EQ(g_requests, std::vector<std::u16string>{u"directoraudio.iff"});
  g_requests.clear();
  Script_UnloadDirectorDatabase(1);
  EXPECT_EQ(g_requests, (std::vector<std::u16string>{u"-\xbc", u"-\xd9", u"-\x22"}));
  Script_SetDirectorPackageLoader(nullptr);
}

TEST_F(RULE_SLOTS, TheScriptTeamTable) {
  EXPECT_EQ(Script_GetScriptTeamId(0), 0);
  EXPECT_EQ(Script_GetScriptTeamId(29), 31);
  EXPECT_EQ(Script_GetScriptTeamId(30), 7);
  EXPECT_EQ(Script_GetScriptTeamId(31), 30);
  EXPECT_EQ(Script_GetScriptTeamId(64), 593);
  EXPECT_EQ(Script_GetScriptTeamId(65), -1);
  EXPECT_EQ(Script_GetTeamForScriptIndex(-1), nullptr);
  EXPECT_EQ(Script_GetTeamForScriptIndex(65), nullptr);
}

// On the default league: index k is the team of the table's k-th id, and
// the table type's field k reads it as a team value.
class SCRIPT_TEAMS : public roster_fixture::ROSTER_TEST {};

TEST_F(SCRIPT_TEAMS, IndexThirtyIsTeamSevenAndThirtyOneTeamThirty) {
  LoadDefault();
  const TEAMDATA* seven = Script_GetTeamForScriptIndex(30);
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->team_id, 7);
  EXPECT_EQ(Script_GetTeamForScriptIndex(31), RosterData_FindTeamById(30, nullptr));
  EXPECT_EQ(Script_GetTeamForScriptIndex(8)->team_id, 9);
  SCRIPT_VALUE table = {};
  table.type = 150;
  SCRIPT_VALUE out = {};
  const SCRIPT_EVENT context = {};
  ASSERT_EQ(Script_CallMemberField(&context, 30, &table, 0, &out), 1);
  EXPECT_EQ(out.type, 106u);
  EXPECT_EQ(Script_GetValueObject(&out), seven);
  EXPECT_EQ(Script_CallMemberField(&context, 65, &table, 0, &out), 0) << "no field past the table";
}

}  // namespace rule_slots_test
