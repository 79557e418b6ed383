#include "league/roster/team_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/text/string.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/small_accessors.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/head_data.h"
#include "league/records/record_utils.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/roster_text.h"
#include "league/roster/uniform_lookup.h"
#include "tests/league/roster_fixture.h"

namespace team_file_test {

using roster_fixture::Load32;
using roster_fixture::ROSTER_TEST;
using roster_fixture::Row;
using roster_fixture::Store32;
using roster_fixture::TableStart;
using roster_fixture::Target;

// Depth word w (0..34): the starting five, then the six levels.
PLAYERDATA* Depth(const TEAMDATA* team, int32_t w) {
  uint32_t offset;
  std::memcpy(&offset, reinterpret_cast<const uint8_t*>(team) + 208 + 4 * w, 4);
  return KZPTR32<PLAYERDATA>::FromOffset(offset).get();
}

class TEAM_FILE : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    source = RosterData_GetTeam(0);
    target = RosterData_FindCustomTeamSlot();
    ASSERT_NE(target, nullptr);
  }
  std::vector<uint8_t> Export(const TEAMDATA* team) {
    std::vector<uint8_t> file(static_cast<size_t>(RosterData_GetTeamFileBufferSize()));
    const uint32_t size = RosterData_ExportTeamFile(file.data(), static_cast<uint32_t>(file.size()), team);
    EXPECT_GT(size, 0u);
    file.resize(size);
    return file;
  }
  static int32_t Import(const std::vector<uint8_t>& file, TEAMDATA* to) {
    return RosterData_ImportTeamFile(file.data(), static_cast<uint32_t>(file.size()), to);
  }
  // Leaves exactly n custom-team player slots free.
  static void KeepFreeTeamSlots(int32_t n) {
    for (int32_t i = 0; i < RosterData_GetPlayerCount(); ++i) {
      PLAYERDATA* p = RosterData_GetPlayer(i);
      if (RosterRecord_ReadField(p, PLAYERDATA_SLOT_KIND) != 2 || RosterRecord_ReadField(p, PLAYERDATA_ACTIVE))
        continue;
      if (n > 0) --n;
      else RosterRecord_StoreField(p, PLAYERDATA_ACTIVE, 1);
    }
  }
  // The writer's free staff carry status 2, which the free-staff search
  // passes over: make them plain unattached staff.
  static void ReleaseFreeStaff() {
    for (int32_t i = 0; i < RosterData_GetStaffCount(); ++i) {
      COACHDATA* s = RosterData_GetStaff(i);
      if (RosterRecord_ReadField(s, RECORD_FIELD{128, 0, 13, 0}) == COACHDATA_NO_TEAM)
        RosterRecord_StoreField(s, COACHDATA_STATUS, 0);
    }
  }
  TEAMDATA* source = nullptr;
  TEAMDATA* target = nullptr;
};

TEST_F(TEAM_FILE, ExportThenImportKeepsAgesCollegesTeamIndicesAndTargetIdentity) {
  PLAYERDATA* two = source->players[2].get();
  two->team2 = RosterData_GetTeam(7);
  two->reference48 = reinterpret_cast<uint8_t*>(RosterData_GetTeam(3));
  two->reference272 = reinterpret_cast<uint8_t*>(RosterData_GetTeam(4));
  const int32_t target_id = target->team_id;
  UNIFORMDATA* home = RosterData_GetDefaultTeamUniform(0, target);
  UNIFORMDATA* away = RosterData_GetDefaultTeamUniform(1, target);
  const UNIFORMDATA* source_home = RosterData_GetDefaultTeamUniform(0, source);
  ASSERT_TRUE(home && away && source_home);
  std::vector<uint16_t> slot_ids;
  for (int32_t i = 0; i < RosterData_GetPlayerCount() && slot_ids.size() < 15; ++i) {
    const PLAYERDATA* p = RosterData_GetPlayer(i);
    if (RosterRecord_ReadField(p, PLAYERDATA_SLOT_KIND) == 2 && !RosterRecord_ReadField(p, PLAYERDATA_ACTIVE))
      slot_ids.push_back(p->unique_id);
  }

  ReleaseFreeStaff();
  std::vector<uint8_t> file = Export(source);
  ASSERT_EQ(RosterData_CheckTeamFile(file.data(), static_cast<uint32_t>(file.size())), 1);
  ROSTERDATA* installed = RosterData_GetInstalled();
  ASSERT_EQ(Import(file, target), 1);
  // The file's buffer is the caller's: nothing may still refer into it.
  std::fill(file.begin(), file.end(), 0xEE);
  EXPECT_EQ(RosterData_GetInstalled(), installed);

  EXPECT_EQ(target->team_id, target_id);
  EXPECT_EQ(target->player_count, source->player_count);
  EXPECT_EQ(RosterRecord_ReadField(target, TEAMDATA_GROUP), 4);
  EXPECT_EQ(RosterRecord_ReadField(target, RECORD_FIELD{760, 0, 1, 0}), 1);
  EXPECT_TRUE(Util_WideStringsEqual(target->name.get(), source->name.get()));
  EXPECT_TRUE(Util_WideStringsEqual(target->text372.get(), source->text372.get()));
  EXPECT_EQ(home->team_id, target_id);
  EXPECT_EQ(away->team_id, target_id);
  EXPECT_EQ(std::memcmp(home->colours, source_home->colours, sizeof home->colours), 0);
  EXPECT_TRUE(Util_WideStringsEqual(home->text12.get(), source_home->text12.get()));
  EXPECT_TRUE(Util_WideStringsEqual(home->text8.get(), source_home->text8.get()));
  for (int32_t k = 0; k < source->player_count; ++k) {
    const PLAYERDATA* from = source->players[k].get();
    const PLAYERDATA* to = target->players[k].get();
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(RosterRecord_GetAge(to), RosterRecord_GetAge(from)) << k;
    EXPECT_EQ(to->college.get(), from->college.get()) << k;
    EXPECT_EQ(to->team2.get(), from->team2.get()) << k;
    EXPECT_EQ(to->unique_id, slot_ids[k]) << k;
    EXPECT_EQ(to->team.get(), target) << k;
    EXPECT_EQ(to->reference48.get(), nullptr) << k;
    EXPECT_EQ(to->reference272.get(), nullptr) << k;
    EXPECT_EQ(RosterRecord_ReadField(to, PLAYERDATA_SLOT_KIND), 2) << k;
    EXPECT_EQ(RosterRecord_ReadField(to, PLAYERDATA_ACTIVE), 1) << k;
    EXPECT_EQ(std::memcmp(to->ratings, from->ratings, sizeof to->ratings), 0) << k;
    EXPECT_TRUE(Util_WideStringsEqual(to->last_name.get(), from->last_name.get())) << k;
    for (int32_t i = 0; i < HEADDATA_MORPH_COUNT; ++i)
      ASSERT_EQ(RosterData_GetHeadValue(to->head.get(), i), RosterData_GetHeadValue(from->head.get(), i)) << k;
  }
  EXPECT_EQ(target->players[2]->team2.get(), RosterData_GetTeam(7));
  for (int32_t w = 0; w < TEAM_FILE_DEPTH_WORDS; ++w) {
    int32_t slot = -1;
    for (int32_t s = 0; s < source->player_count; ++s)
      if (Depth(source, w) && Depth(source, w) == source->players[s].get()) slot = s;
    EXPECT_EQ(Depth(target, w), slot >= 0 ? target->players[slot].get() : nullptr) << w;
  }
  for (int32_t s = 0; s < TEAM_FILE_MAX_STAFF; ++s) {
    if (!source->staff[s]) continue;
    const COACHDATA* staff = target->staff[s].get();
    ASSERT_NE(staff, nullptr) << s;
    EXPECT_NE(staff, source->staff[s].get());
    EXPECT_EQ(RosterRecord_ReadField(source->staff[s].get(), COACHDATA_TEAM_ID), 0);
    EXPECT_EQ(RosterRecord_ReadField(staff, COACHDATA_TEAM_ID), target_id);
    EXPECT_EQ(RosterRecord_ReadField(staff, COACHDATA_ROLE), RosterRecord_ReadField(source->staff[s].get(), COACHDATA_ROLE));
    EXPECT_TRUE(Util_WideStringsEqual(staff->last_name.get(), source->staff[s]->last_name.get()));
  }
  // The switches end at 0.
  EXPECT_EQ(RosterRecord_IsPlayerMarkSuppressed(), 0);
  EXPECT_EQ(RosterRecord_IsTeamMarkSuppressed(), 0);
}

TEST_F(TEAM_FILE, TwelvePlayersNeedTwelveFreeSlots) {
  source->player_count = 12;
  const std::vector<uint8_t> file = Export(source);
  KeepFreeTeamSlots(11);
  const std::vector<uint8_t> before = Saved();
  EXPECT_EQ(Import(file, target), 0);
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(RosterRecord_IsPlayerMarkSuppressed(), 0);

  LoadDefault();
  source = RosterData_GetTeam(0);
  source->player_count = 12;
  target = RosterData_FindCustomTeamSlot();
  KeepFreeTeamSlots(12);
  EXPECT_EQ(Import(Export(source), target), 1);
  EXPECT_EQ(RosterData_FindFreeTeamPlayerSlot(), nullptr);
  EXPECT_EQ(target->player_count, 12);
}

TEST_F(TEAM_FILE, EmptyFileStaffSlotKeepsTheTargetsStaff) {
  ASSERT_TRUE(source->staff[0] && !source->staff[5]);
  ReleaseFreeStaff();
  COACHDATA* kept = RosterData_FindFreeStaff(0, 1);
  ASSERT_NE(kept, nullptr);
  target->staff[5] = kept;
  ASSERT_EQ(Import(Export(source), target), 1);
  EXPECT_EQ(target->staff[5].get(), kept);
  EXPECT_NE(target->staff[0].get(), nullptr);
}

TEST_F(TEAM_FILE, SeasonStatSlotsOfTheExportingRosterStayBehind) {
  for (int16_t& s : source->stat_slots) s = 3;
  source->staff[0]->stat_slots[0] = 5;
  const std::vector<uint8_t> file = Export(source);
  const uint32_t team = TableStart(file, ROSTER_TABLE_TEAMS);
  for (int32_t i = 0; i < 4; ++i) {
    int16_t slot;
    std::memcpy(&slot, file.data() + team + 348 + 2 * i, 2);
    EXPECT_EQ(slot, -1);
  }
  // Nor does a damaged file's slot word reach the imported players.
  std::vector<uint8_t> damaged = file;
  const uint32_t player = TableStart(damaged, ROSTER_TABLE_PLAYERS);
  Store32(&damaged, player + 68, 0x00070007u);
  ASSERT_EQ(RosterData_ImportTeamFile(damaged.data(), static_cast<uint32_t>(damaged.size()), target), 1);
  EXPECT_EQ(target->players[0]->stat_slots[0], -1);
  EXPECT_EQ(target->players[0]->stat_slots[1], -1);
  int16_t staff_slot;
  std::memcpy(&staff_slot, file.data() + TableStart(file, ROSTER_TABLE_STAFF) + 12, 2);
  EXPECT_EQ(staff_slot, -1);
  // The file's index fields: depth words hold slot numbers, +752 bit 31 is 0.
  EXPECT_EQ(Load32(file, team + 752) >> 31, 0u);
  for (int32_t w = 0; w < TEAM_FILE_DEPTH_WORDS; ++w) {
    const int32_t slot = static_cast<int32_t>(Load32(file, team + 208 + 4 * w));
    EXPECT_TRUE(slot >= -1 && slot < source->player_count) << w;
  }
}

TEST_F(TEAM_FILE, ExportRefusesABufferTooSmall) {
  const std::vector<uint8_t> file = Export(source);
  std::vector<uint8_t> small(file.size() - 4, 0xAB);
  EXPECT_EQ(RosterData_ExportTeamFile(small.data(), static_cast<uint32_t>(small.size()), source), 0u);
  EXPECT_EQ(small, std::vector<uint8_t>(file.size() - 4, 0xAB));
  EXPECT_EQ(RosterData_ExportTeamFile(small.data(), 100000, nullptr), 0u);
  // A long text is counted with its terminator: the file still checks.
  char16_t* long_name = RosterData_AddText(std::u16string(200, u'n').c_str(), 201);
  ASSERT_NE(long_name, nullptr);
  source->players[0]->last_name = long_name;
  std::vector<uint8_t> big(30000);
  const uint32_t size = RosterData_ExportTeamFile(big.data(), 30000, source);
  ASSERT_GT(size, file.size());
  EXPECT_EQ(RosterData_CheckTeamFile(big.data(), size), 1);
  EXPECT_EQ(RosterData_ExportTeamFile(big.data(), size - 1, source), 0u);
}

TEST_F(TEAM_FILE, ATargetWithoutDefaultUniformsIsRefused) {
  UNIFORMDATA* away = RosterData_GetDefaultTeamUniform(1, target);
  RosterRecord_StoreField(away, UNIFORMDATA_NUMBER, 3);
  const std::vector<uint8_t> file = Export(source);
  const std::vector<uint8_t> before = Saved();
  EXPECT_EQ(Import(file, target), 0);
  EXPECT_EQ(Saved(), before);
}

TEST_F(TEAM_FILE, DamagedFilesAreRefusedBeforeAnythingChanges) {
  source->player_count = 12;
  const std::vector<uint8_t> good = Export(source);
  const uint32_t team = TableStart(good, ROSTER_TABLE_TEAMS);
  const uint32_t player = TableStart(good, ROSTER_TABLE_PLAYERS);
  struct CASE {
    const char* what;
    std::function<void(std::vector<uint8_t>*)> damage;
  };
  const CASE cases[] = {
      {"shorter than the header", [](std::vector<uint8_t>* f) { f->resize(400); }},
      {"a foreign table", [](std::vector<uint8_t>* f) { Store32(f, 12 * 11, 1); }},
      {"two teams", [](std::vector<uint8_t>* f) { Store32(f, 12 * 10, 2); }},
      {"players unlike the team's count", [](std::vector<uint8_t>* f) { Store32(f, 12 * 2, 11); }},
      {"heads unlike the players", [](std::vector<uint8_t>* f) { Store32(f, 12 * 25, 11); }},
      {"team count above 20", [=](std::vector<uint8_t>* f) { (*f)[team + 125] = 21; }},
      {"ten staff", [](std::vector<uint8_t>* f) { Store32(f, 12 * 17, 10); }},
      {"three uniforms", [](std::vector<uint8_t>* f) { Store32(f, 12 * 24, 3); }},
      {"table past the end", [](std::vector<uint8_t>* f) { Store32(f, 12 * 2 + 4, 0x100000); }},
      {"name outside the file", [=](std::vector<uint8_t>* f) { Store32(f, player + 4, 0x7FFFFFF0); }},
      {"text without terminator", [](std::vector<uint8_t>* f) { f->resize(f->size() - 6); }},
      {"player slot naming a head", [=](std::vector<uint8_t>* f) {
         roster_fixture::SetReference(f, team + 0, TableStart(*f, ROSTER_TABLE_HEADS));
       }},
      {"depth slot past the count", [=](std::vector<uint8_t>* f) { Store32(f, team + 228, 12); }},
      {"depth slot below -1", [=](std::vector<uint8_t>* f) { Store32(f, team + 208, 0xFFFFFFFEu); }},
      {"college index past the table", [=](std::vector<uint8_t>* f) {
         Store32(f, player + 36, static_cast<uint32_t>(RosterData_GetCollegeCount()));
       }},
      {"team index past the table", [=](std::vector<uint8_t>* f) {
         Store32(f, player + 40, static_cast<uint32_t>(RosterData_GetTeamCount()));
       }},
  };
  const std::vector<uint8_t> before = Saved();
  for (const CASE& c : cases) {
    std::vector<uint8_t> file = good;
    c.damage(&file);
    EXPECT_EQ(RosterData_CheckTeamFile(file.data(), static_cast<uint32_t>(file.size())), 0) << c.what;
    EXPECT_EQ(Import(file, target), 0) << c.what;
  }
  // A league team is no slot for a file's team.
  EXPECT_EQ(Import(good, RosterData_GetTeam(1)), 0);
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(RosterData_CheckTeamFile(good.data(), static_cast<uint32_t>(good.size())), 1);
}

TEST_F(TEAM_FILE, BlobOfAMatchCarriesBothTeamsAndTheVenue) {
  const TEAMDATA* second = RosterData_GetTeam(1);
  const UNIFORMDATA* home = RosterData_GetDefaultTeamUniform(0, source);
  const UNIFORMDATA* away = RosterData_GetDefaultTeamUniform(1, second);
  const STADIUMDATA* venue = source->arena.get();
  const uint32_t bytes = RosterData_GetTeamBlobByteSize(source, second, home, away, venue);
  auto* out = static_cast<uint8_t*>(RosterData_GetWorkBuffer());
  EXPECT_EQ(RosterData_BuildTeamBlob(nullptr, second, home, away, venue, out), nullptr);
  ROSTERDATA* blob = RosterData_BuildTeamBlob(source, second, home, away, venue, out);
  ASSERT_EQ(reinterpret_cast<uint8_t*>(blob), out);
  const ROSTERDATA_TABLE* t = blob->header.tables;
  EXPECT_EQ(t[ROSTER_TABLE_TEAMS].count, 2);
  EXPECT_EQ(t[ROSTER_TABLE_STADIUMS].records.get(), out + 496);
  EXPECT_EQ(t[ROSTER_TABLE_PLAYERS].count, source->player_count + second->player_count);
  EXPECT_EQ(t[ROSTER_TABLE_UNIFORMS].count, 2);
  const auto* teams = reinterpret_cast<const TEAMDATA*>(t[ROSTER_TABLE_TEAMS].records.get());
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(teams[0].arena.get()), out + 496);
  EXPECT_EQ(teams[1].players[0].get(),
            reinterpret_cast<PLAYERDATA*>(t[ROSTER_TABLE_PLAYERS].records.get()) + source->player_count);
  EXPECT_EQ(RosterData_GetTableRecordIndex(ROSTER_TABLE_STAFF, teams[0].staff[0].get()), -1);
  EXPECT_LE(t[ROSTER_TABLE_STAFF].records.get() + 136 * t[ROSTER_TABLE_STAFF].count, out + bytes);
}

}  // namespace team_file_test
