#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/head_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace records_test {

struct OFFSET {
  size_t actual;
  size_t stored;
};

TEST(RecordLayout, PlayerOffsetsAreTheStoredOnes) {
  const OFFSET table[] = {
      {offsetof(PLAYERDATA, first_name), 0},    {offsetof(PLAYERDATA, last_name), 4},
      {offsetof(PLAYERDATA, height_cm), 12},    {offsetof(PLAYERDATA, team), 20},
      {offsetof(PLAYERDATA, word28), 28},       {offsetof(PLAYERDATA, college), 36},
      {offsetof(PLAYERDATA, head), 44},         {offsetof(PLAYERDATA, word52), 52},
      {offsetof(PLAYERDATA, injury_days), 56},  {offsetof(PLAYERDATA, stat_slots), 68},
      {offsetof(PLAYERDATA, word116), 116},     {offsetof(PLAYERDATA, word152), 152},
      {offsetof(PLAYERDATA, appearance), 156},  {offsetof(PLAYERDATA, word188), 188},
      {offsetof(PLAYERDATA, word208), 208},     {offsetof(PLAYERDATA, styles), 212},
      {offsetof(PLAYERDATA, text236), 236},     {offsetof(PLAYERDATA, contract), 240},
      {offsetof(PLAYERDATA, reference272), 272}, {offsetof(PLAYERDATA, unique_id), 282},
      {offsetof(PLAYERDATA, word300), 300},     {offsetof(PLAYERDATA, player_slot), 312},
      {offsetof(PLAYERDATA, word320), 320},     {offsetof(PLAYERDATA, ratings), 328},
      {offsetof(PLAYERDATA, levels364), 364},   {offsetof(PLAYERDATA, levels368), 368},
      {offsetof(PLAYERDATA, attributes), 372},
  };
  for (const OFFSET& o : table) EXPECT_EQ(o.actual, o.stored);
}

TEST(RecordLayout, TeamAndStaffOffsetsAreTheStoredOnes) {
  const OFFSET table[] = {
      {offsetof(TEAMDATA, name), 80},           {offsetof(TEAMDATA, abbreviation), 84},
      {offsetof(TEAMDATA, name_text_id), 96},   {offsetof(TEAMDATA, arena), 112},
      {offsetof(TEAMDATA, team_id), 116},       {offsetof(TEAMDATA, league_slot), 118},
      {offsetof(TEAMDATA, player_count), 125},  {offsetof(TEAMDATA, primary_colour), 132},
      {offsetof(TEAMDATA, secondary_colour), 136}, {offsetof(TEAMDATA, payroll), 140},
      {offsetof(TEAMDATA, staff), 164},         {offsetof(TEAMDATA, starters), 208},
      {offsetof(TEAMDATA, depth_chart), 228},   {offsetof(TEAMDATA, stat_slots), 348},
      {offsetof(TEAMDATA, text372), 372},       {offsetof(TEAMDATA, season_records), 384},
      {offsetof(TEAMDATA, playoff_records), 424}, {offsetof(TEAMDATA, reference484), 484},
      {offsetof(TEAMDATA, value488), 488},      {offsetof(TEAMDATA, word496), 496},
      {offsetof(TEAMDATA, values536), 536},     {offsetof(TEAMDATA, word752), 752},
      {offsetof(TEAMDATA, word756), 756},       {offsetof(TEAMDATA, word760), 760},
      {offsetof(COACHDATA, stat_slots), 12},    {offsetof(COACHDATA, tendencies), 92},
      {offsetof(COACHDATA, byte114), 114},      {offsetof(COACHDATA, word116), 116},
      {offsetof(COACHDATA, word124), 124},      {offsetof(COACHDATA, word128), 128},
      {offsetof(COACHDATA, word132), 132},
  };
  for (const OFFSET& o : table) EXPECT_EQ(o.actual, o.stored);
  int32_t words = 0;
  for (const RECORD_REFERENCE_RUN& run : TEAMDATA_REFERENCE_RUNS) words += run.count;
  EXPECT_EQ(words, TEAMDATA_REFERENCE_COUNT);
}

TEST(RecordLayout, SmallRecordOffsetsAreTheStoredOnes) {
  const OFFSET table[] = {
      {offsetof(UNIFORMDATA, word4), 4},   {offsetof(UNIFORMDATA, text8), 8},    {offsetof(UNIFORMDATA, text12), 12},
      {offsetof(UNIFORMDATA, colours), 24}, {offsetof(UNIFORMDATA, word48), 48}, {offsetof(UNIFORMDATA, value64), 64},
      {offsetof(COLLEGEDATA, value8), 8},  {offsetof(COLLEGEDATA, word12), 12},  {offsetof(COLLEGEDATA, value16), 16},
      {offsetof(NAMEDATA, first_id), 4},   {offsetof(NAMEDATA, second_id), 6},   {offsetof(NAMEDATA, word12), 12},
      {offsetof(DRAFTDATA, word8), 8},     {offsetof(ONLINETEAMUPDATA, word8), 8},
      {offsetof(SPECIALTEAMDATA, modified), 52},
  };
  for (const OFFSET& o : table) EXPECT_EQ(o.actual, o.stored);
}

TEST(RecordFields, BitFieldsKeepTheRestOfTheWordTruncateAndSignExtend) {
  uint8_t row[8];
  std::memset(row, 0xFF, sizeof row);
  const RECORD_FIELD f = {4, 7, 11, 1};
  RosterRecord_StoreField(row, f, 0x1FFFF);  // 17 bits into 11: truncated to 0x7FF
  EXPECT_EQ(RosterRecord_ReadField(row, f), -1);
  RosterRecord_StoreField(row, f, 5);
  EXPECT_EQ(RosterRecord_ReadField(row, f), 5);
  uint32_t word;
  std::memcpy(&word, row + 4, 4);
  EXPECT_EQ(word, (0xFFFFFFFFu & ~(0x7FFu << 7)) | (5u << 7));
  EXPECT_EQ(RosterRecord_ReadField(row, RECORD_FIELD{4, 7, 11, 0}), 5);
  EXPECT_EQ(row[0], 0xFF);
  RosterRecord_StoreField(row, RECORD_FIELD{0, 0, 32, 0}, 0x12345678);
  EXPECT_EQ(RosterRecord_ReadField(row, RECORD_FIELD{0, 0, 32, 0}), 0x12345678);
  // A staff member without a team reads -1 through the signed field.
  COACHDATA staff = {};
  RosterRecord_StoreField(&staff, COACHDATA_TEAM_ID, COACHDATA_NO_TEAM);
  EXPECT_EQ(RosterRecord_ReadField(&staff, COACHDATA_TEAM_ID), -1);
  PLAYERDATA player = {};
  RosterRecord_StoreField(&player, PLAYERDATA_BIRTH_YEAR, 4095);
  EXPECT_EQ(RosterRecord_ReadField(&player, PLAYERDATA_BIRTH_YEAR), 4095);
  EXPECT_EQ(RosterRecord_ReadField(&player, PLAYERDATA_BIRTH_MONTH), 0);
}

class RecordGuard : public roster_fixture::ROSTER_TEST {};

TEST_F(RecordGuard, ALockedRosterRowIsNotWrittenWhileACopyIsAndMarked) {
  LoadDefault();
  PLAYERDATA* row = RosterData_GetPlayer(4);
  PLAYERDATA copy = *row;
  const int32_t position = RosterRecord_ReadField(row, PLAYERDATA_POSITION);
  RosterData_PushWriteLock(1);
  RosterRecord_StorePlayerField(row, PLAYERDATA_POSITION, (position + 1) % 5);
  RosterRecord_StorePlayerField(&copy, PLAYERDATA_POSITION, (position + 1) % 5);
  EXPECT_EQ(RosterRecord_ReadField(row, PLAYERDATA_POSITION), position);
  EXPECT_EQ(RosterRecord_ReadField(row, PLAYERDATA_MODIFIED), 0);
  EXPECT_EQ(RosterData_IsPristineRoster(), 1);
  EXPECT_EQ(RosterRecord_ReadField(&copy, PLAYERDATA_POSITION), (position + 1) % 5);
  EXPECT_EQ(RosterRecord_ReadField(&copy, PLAYERDATA_MODIFIED), 1);
  // The staff guard lets a write through while the staff switch is set; the
  // team guard does not.
  COACHDATA* staff = RosterData_GetStaff(0);
  RosterRecord_SetStaffMarkSuppressed(1);
  RosterRecord_StoreStaffField(staff, COACHDATA_STATUS, 3);
  EXPECT_EQ(RosterRecord_ReadField(staff, COACHDATA_STATUS), 3);
  EXPECT_EQ(RosterRecord_ReadField(staff, COACHDATA_MODIFIED), 0);
  RosterRecord_SetTeamMarkSuppressed(1);
  RosterRecord_StoreTeamField(RosterData_GetTeam(0), TEAMDATA_DIVISION, 9);
  EXPECT_EQ(RosterRecord_ReadField(RosterData_GetTeam(0), TEAMDATA_DIVISION), 0);
  // Online team updates are stored through a lock, and still mark.
  ONLINETEAMUPDATA update = {};
  RosterRecord_StoreOnlineTeamUpdateField(&update, RECORD_FIELD{8, 4, 4, 0}, 6);
  EXPECT_EQ(update.word8, (6u << 4) | 1u);
  RosterData_ClearWriteLocks();
}

TEST_F(RecordGuard, MarksFollowTheSwitchesAndTheMarkBitCannotBeClearedWhileMarking) {
  LoadDefault();
  PLAYERDATA* row = RosterData_GetPlayer(8);
  RosterRecord_SetPlayerMarkSuppressed(1);
  RosterRecord_StorePlayerField(row, PLAYERDATA_ROLE, 3);
  EXPECT_EQ(RosterRecord_ReadField(row, PLAYERDATA_ROLE), 3);
  EXPECT_EQ(RosterRecord_ReadField(row, PLAYERDATA_MODIFIED), 0);
  EXPECT_EQ(RosterData_IsPristineRoster(), 1);
  RosterRecord_SetPlayerMarkSuppressed(0);
  RosterRecord_StorePlayerField(row, PLAYERDATA_MODIFIED, 0);
  EXPECT_EQ(RosterRecord_ReadField(row, PLAYERDATA_MODIFIED), 1);
  EXPECT_EQ(RosterData_IsPristineRoster(), 0);
  // With marking suppressed the mark bit carries whatever is stored.
  RosterRecord_SetPlayerMarkSuppressed(1);
  RosterRecord_StorePlayerField(row, PLAYERDATA_MODIFIED, 0);
  EXPECT_EQ(RosterRecord_ReadField(row, PLAYERDATA_MODIFIED), 0);
  // The special-team mark is the whole word.
  SPECIALTEAMDATA special = {};
  special.modified = 0xABCD;
  RosterRecord_StoreSpecialTeamField(&special, RECORD_FIELD{0, 0, 32, 0}, 0);
  EXPECT_EQ(special.modified, 1u);
  // Colleges, names and draft rows have no switch.
  COLLEGEDATA college = {};
  RosterRecord_StoreCollegeField(&college, COLLEGEDATA_WEIGHT, 200);
  EXPECT_EQ(RosterRecord_ReadField(&college, COLLEGEDATA_MODIFIED), 1);
  EXPECT_EQ(RosterRecord_ReadField(&college, COLLEGEDATA_WEIGHT), 200);
}

TEST_F(RecordGuard, RecordFixUpIsSelfRelativeAndReversible) {
  // A row in the window with its texts behind it, in stored form.
  struct ROW {
    PLAYERDATA player;
    char16_t text[4];
  };
  ROW* r = new ROW{};
  std::memcpy(r->text, u"Abc", 8);
  const uint32_t field = offsetof(PLAYERDATA, last_name);
  r->player.last_name.offset = static_cast<uint32_t>(offsetof(ROW, text) - field + 1);
  const PLAYERDATA stored = r->player;
  RosterRecord_FixPlayerPointers(&r->player);
  EXPECT_EQ(r->player.last_name.get(), r->text);
  EXPECT_EQ(r->player.first_name.offset, 0u);
  uint32_t record_bytes = 0, text_bytes = 0;
  RosterRecord_GetPlayerExportSize(&r->player, &record_bytes, &text_bytes);
  EXPECT_EQ(record_bytes, 464u);
  EXPECT_EQ(text_bytes, 8u);  // "Abc" and its terminator
  RosterRecord_UnfixPlayerPointers(&r->player);
  EXPECT_EQ(std::memcmp(&r->player, &stored, sizeof stored), 0);
  delete r;
  RosterRecord_GetStaffExportSize(nullptr, &record_bytes, &text_bytes);
  EXPECT_EQ(record_bytes + text_bytes, 0u);
}

}  // namespace records_test
