// PLAYERDATA: the 464-byte row of roster tables 2 to 7, one basketball
// player. Offsets, widths and bit positions are the stored roster format.
// The ten reference fields hold self-relative values while the row lies in
// a stored blob and window offsets (KZPTR32) after the roster's fix-up; 0
// is null in both forms. Fields packed into words are reached through the
// RECORD_FIELD descriptors below; a cleared row is all zero bytes.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"
#include "league/records/record_fields.h"

struct TEAMDATA;
struct COLLEGEDATA;
struct HEADDATA;

struct PLAYERDATA {
  KZPTR32<char16_t> first_name;  // +0
  KZPTR32<char16_t> last_name;   // +4
  int32_t first_name_text_id;    // +8: 0 shows the stored text
  float height_cm;               // +12
  float weight_lb;               // +16
  KZPTR32<TEAMDATA> team;        // +20: null for no team
  int32_t value24;
  uint32_t word28;  // id key, birth year, birth month
  uint32_t word32;  // birth day, slot kind, active, flags
  KZPTR32<COLLEGEDATA> college;  // +36
  KZPTR32<TEAMDATA> team2;       // +40
  KZPTR32<HEADDATA> head;        // +44
  KZPTR32<uint8_t> reference48;  // +48
  uint32_t word52;               // injury, position, handedness
  uint16_t injury_days;          // +56
  uint16_t value58;
  int32_t value60;
  int32_t value64;
  int16_t stat_slots[24];  // +68: PLAYERSTATDATA rows, -1 empty
  uint32_t word116;        // career and contract status
  float value120;
  float standing124;
  int32_t editor_values[6];  // +128 .. +148
  uint32_t word152;          // shoe
  uint32_t appearance[8];    // +156 .. +184
  uint32_t word188;          // role, cached overall
  uint32_t word192;
  uint32_t counters196[3];   // +196, +200, +204
  uint32_t word208;          // counters, modified mark (bit 31)
  uint32_t styles[6];        // +212 .. +232: signature-style selections
  KZPTR32<char16_t> text236;
  int32_t contract[7];  // +240: contract years 0..6
  int16_t value268;
  int16_t value270;
  KZPTR32<uint8_t> reference272;
  KZPTR32<uint8_t> reference276;
  uint16_t half280;
  uint16_t unique_id;  // +282
  uint32_t word284;
  uint32_t word288;
  uint32_t word292;
  uint32_t word296;
  uint32_t word300;
  int32_t value304;
  int16_t value308;
  int16_t value310;
  uint16_t player_slot;  // +312: 0xFFFF none
  uint16_t unused314;
  uint32_t word316;
  uint32_t word320;
  uint32_t word324;
  uint8_t ratings[35];  // +328: RATING_INDEX 0..34
  uint8_t unused363;
  uint32_t levels364;      // RATING_INDEX 35..50, two bits each
  uint32_t levels368;      // RATING_INDEX 51..56
  uint8_t attributes[92];  // +372: RATING_INDEX 57..148
};
static_assert(sizeof(PLAYERDATA) == 464, "player record");

constexpr int32_t PLAYERDATA_REFERENCE_COUNT = 10;
// The reference fields that the roster fix-up converts, in offset order.
inline constexpr uint16_t PLAYERDATA_REFERENCES[PLAYERDATA_REFERENCE_COUNT] = {0,  4,   20,  36,  40,
                                                                               44, 48, 236, 272, 276};

inline constexpr RECORD_FIELD PLAYERDATA_ID_KEY = {28, 0, 16, 0};
inline constexpr RECORD_FIELD PLAYERDATA_BIRTH_YEAR = {28, 16, 12, 0};
inline constexpr RECORD_FIELD PLAYERDATA_BIRTH_MONTH = {28, 28, 4, 0};
inline constexpr RECORD_FIELD PLAYERDATA_BIRTH_DAY = {32, 0, 5, 0};
inline constexpr RECORD_FIELD PLAYERDATA_SLOT_KIND = {32, 5, 2, 0};  // 1 created, 2 custom team
inline constexpr RECORD_FIELD PLAYERDATA_ACTIVE = {32, 7, 1, 0};     // slot in use
inline constexpr RECORD_FIELD PLAYERDATA_JERSEY_NUMBER = {32, 13, 7, 0};
inline constexpr RECORD_FIELD PLAYERDATA_INJURY_TYPE = {52, 0, 8, 0};
inline constexpr RECORD_FIELD PLAYERDATA_POSITION = {52, 8, 3, 0};
inline constexpr RECORD_FIELD PLAYERDATA_HANDEDNESS = {52, 31, 1, 0};
// The announcer's name variant: 0 calls the record with variant 14.
inline constexpr RECORD_FIELD PLAYERDATA_PA_VARIANT = {116, 10, 2, 0};
inline constexpr RECORD_FIELD PLAYERDATA_CONTRACT_STATUS = {116, 19, 3, 0};
inline constexpr RECORD_FIELD PLAYERDATA_CONTRACT_YEARS = {116, 22, 5, 0};
inline constexpr RECORD_FIELD PLAYERDATA_SKIN_TONE = {156, 13, 3, 0};
inline constexpr RECORD_FIELD PLAYERDATA_HAIR_STYLE = {156, 16, 6, 0};
inline constexpr RECORD_FIELD PLAYERDATA_ROLE = {188, 0, 5, 0};
inline constexpr RECORD_FIELD PLAYERDATA_OVERALL_STALE = {188, 8, 1, 0};
inline constexpr RECORD_FIELD PLAYERDATA_OVERALL = {188, 9, 8, 0};
inline constexpr RECORD_FIELD PLAYERDATA_MODIFIED = {208, 31, 1, 0};
inline constexpr RECORD_FIELD PLAYERDATA_UNIQUE_ID = {280, 16, 16, 0};

// Stored to absolute form and back (absolute = stored + field - 1; 0 stays
// 0). The row must lie in the address window.
void RosterRecord_FixPlayerPointers(PLAYERDATA* record);
void RosterRecord_UnfixPlayerPointers(PLAYERDATA* record);
// 464 and the bytes of the texts at +0, +4 and +236 that are present, each
// with its terminator, as the export writes them (an absolute row).
void RosterRecord_GetPlayerExportSize(const PLAYERDATA* record, uint32_t* out_record_bytes,
                                      uint32_t* out_text_bytes);
