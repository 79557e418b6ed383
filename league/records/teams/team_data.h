// TEAMDATA, the 764-byte row of roster table 10 (a team with its player
// list, names, arena, colours, staff, lineup, depth chart, records, group
// and division), and COACHDATA, the 136-byte row of table 17 (one member of
// a team's staff). Offsets are the stored roster format; references are
// self-relative in a stored blob and window offsets after the fix-up.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"
#include "league/records/record_fields.h"

struct PLAYERDATA;
struct COACHDATA;
struct STADIUMDATA;
struct RECORDDATA;

struct TEAMDATA {
  KZPTR32<PLAYERDATA> players[20];  // +0: packed from the front
  KZPTR32<char16_t> name;           // +80
  KZPTR32<char16_t> abbreviation;   // +84
  KZPTR32<char16_t> text88;
  KZPTR32<char16_t> text92;
  int32_t name_text_id;          // +96
  int32_t abbreviation_text_id;  // +100
  int32_t value104;
  int32_t value108;
  KZPTR32<STADIUMDATA> arena;  // +112
  uint16_t team_id;            // +116
  uint16_t league_slot;        // +118
  uint16_t value120;
  uint8_t bytes122[3];
  uint8_t player_count;  // +125: 0..20
  uint8_t bytes126[6];
  uint8_t primary_colour[3];  // +132 red, green, blue
  uint8_t byte135;
  uint8_t secondary_colour[3];  // +136
  uint8_t byte139;
  int32_t payroll;                  // +140
  KZPTR32<uint8_t> references144[3];
  float value156;
  float value160;
  KZPTR32<COACHDATA> staff[9];  // +164
  uint8_t bytes200[8];
  KZPTR32<PLAYERDATA> starters[5];      // +208
  KZPTR32<PLAYERDATA> depth_chart[30];  // +228: six levels of five positions
  int16_t stat_slots[4];                // +348: TEAMSTATDATA rows, -1 none
  uint8_t bytes356[16];
  KZPTR32<char16_t> text372;
  float value376;
  KZPTR32<char16_t> text380;
  KZPTR32<RECORDDATA> season_records[10];   // +384
  KZPTR32<RECORDDATA> playoff_records[10];  // +424
  KZPTR32<uint8_t> references464[3];
  KZPTR32<uint8_t> reference476;
  uint8_t bytes480[4];
  KZPTR32<uint8_t> reference484;
  int32_t value488;  // not a reference
  uint16_t value492;
  uint16_t value494;
  uint32_t word496;  // ..., team group in bits 26-31
  uint32_t word500;
  int32_t pairs504[6];
  uint16_t values528[3];
  uint8_t byte534;
  uint8_t byte535;
  int32_t values536[44];
  int32_t values712[10];
  uint32_t word752;  // user-controlled bit 31
  uint32_t word756;  // modified bit 22, division bits 23-26
  uint32_t word760;
};
static_assert(sizeof(TEAMDATA) == 764, "team record");

// Reference fields fixed up with the roster: +0..+76, +80, +84, +88, +92,
// +112, +144, +148, +152, +164..+196, +208..+344, +372, +380..+476, +484.
struct RECORD_REFERENCE_RUN {
  uint16_t first;
  uint16_t count;  // words, 4 bytes apart
};
constexpr int32_t TEAMDATA_REFERENCE_RUN_COUNT = 9;
inline constexpr RECORD_REFERENCE_RUN TEAMDATA_REFERENCE_RUNS[TEAMDATA_REFERENCE_RUN_COUNT] = {
    {0, 20}, {80, 4}, {112, 1}, {144, 3}, {164, 9}, {208, 35}, {372, 1}, {380, 25}, {484, 1}};
constexpr int32_t TEAMDATA_REFERENCE_COUNT = 99;

inline constexpr RECORD_FIELD TEAMDATA_GROUP = {496, 26, 6, 0};
inline constexpr RECORD_FIELD TEAMDATA_USER_CONTROLLED = {752, 31, 1, 0};
inline constexpr RECORD_FIELD TEAMDATA_MODIFIED = {756, 22, 1, 0};
inline constexpr RECORD_FIELD TEAMDATA_DIVISION = {756, 23, 4, 0};

struct COACHDATA {
  KZPTR32<char16_t> first_name;  // +0
  KZPTR32<char16_t> last_name;   // +4
  float value8;
  int16_t stat_slots[40];  // +12: COACHSTATDATA rows, -1 none
  uint8_t tendencies[21];  // +92: 0..100
  uint8_t byte113;
  uint8_t byte114;
  uint8_t unused115;
  uint32_t word116;  // modified bit 7
  uint32_t word120;
  uint32_t word124;  // staff id bits 8-20
  uint32_t word128;  // team id bits 0-12 (0x1FFF none), role bits 16-18
  uint32_t word132;
};
static_assert(sizeof(COACHDATA) == 136, "staff record");

inline constexpr uint16_t COACHDATA_REFERENCES[2] = {0, 4};
inline constexpr RECORD_FIELD COACHDATA_MODIFIED = {116, 7, 1, 0};
inline constexpr RECORD_FIELD COACHDATA_STAFF_ID = {124, 8, 13, 0};
inline constexpr RECORD_FIELD COACHDATA_TEAM_ID = {128, 0, 13, 1};
inline constexpr RECORD_FIELD COACHDATA_ROLE = {128, 16, 3, 0};
inline constexpr RECORD_FIELD COACHDATA_STATUS = {128, 25, 2, 0};
constexpr int32_t COACHDATA_NO_TEAM = 0x1FFF;

void RosterRecord_FixTeamPointers(TEAMDATA* record);
void RosterRecord_UnfixTeamPointers(TEAMDATA* record);
void RosterRecord_FixStaffPointers(COACHDATA* record);
void RosterRecord_UnfixStaffPointers(COACHDATA* record);
// A null record gives 0 and 0; else 136 and the bytes of the two name
// texts present, each with its terminator (an absolute row).
void RosterRecord_GetStaffExportSize(const COACHDATA* record, uint32_t* out_record_bytes,
                                     uint32_t* out_text_bytes);
