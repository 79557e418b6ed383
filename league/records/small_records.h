// The roster's smaller stored records: UNIFORMDATA (table 24, 68 bytes),
// COLLEGEDATA (table 11, 20), NAMEDATA (tables 22 and 23, 16; each table
// sorted by name), DRAFTDATA and ONLINETEAMUPDATA (tables 34 and 39, 12),
// SPECIALTEAMDATA (table 26, 56). Offsets are the stored roster format.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"
#include "league/records/record_fields.h"

struct UNIFORMDATA {
  uint16_t team_id;  // +0: the owning team's +116
  uint16_t reserved2;
  uint32_t word4;  // side bit 0, number bits 1-8, colours defined bit 12, modified bit 15
  KZPTR32<char16_t> text8;
  KZPTR32<char16_t> text12;
  int32_t value16;
  int32_t value20;
  uint32_t colours[6];  // +24 .. +44, 0xAARRGGBB
  uint32_t word48;
  uint32_t word52;
  uint32_t word56;
  int32_t value60;
  int32_t value64;
};
static_assert(sizeof(UNIFORMDATA) == 68, "uniform record");
inline constexpr RECORD_FIELD UNIFORMDATA_SIDE = {4, 0, 1, 0};  // 0 home, 1 away
inline constexpr RECORD_FIELD UNIFORMDATA_NUMBER = {4, 1, 8, 0};
inline constexpr RECORD_FIELD UNIFORMDATA_COLOURS_DEFINED = {4, 12, 1, 0};
inline constexpr RECORD_FIELD UNIFORMDATA_MODIFIED = {4, 15, 1, 0};

struct COLLEGEDATA {
  KZPTR32<char16_t> name;  // +0
  int32_t value4;
  uint16_t value8;
  uint16_t value10;
  uint32_t word12;  // group, id, eligible, modified, weight
  int32_t value16;
};
static_assert(sizeof(COLLEGEDATA) == 20, "college record");
inline constexpr RECORD_FIELD COLLEGEDATA_GROUP = {12, 0, 7, 1};
inline constexpr RECORD_FIELD COLLEGEDATA_ID = {12, 7, 11, 1};
inline constexpr RECORD_FIELD COLLEGEDATA_ELIGIBLE = {12, 18, 1, 0};
inline constexpr RECORD_FIELD COLLEGEDATA_MODIFIED = {12, 19, 1, 0};
inline constexpr RECORD_FIELD COLLEGEDATA_WEIGHT = {12, 20, 8, 0};

struct NAMEDATA {
  KZPTR32<char16_t> name;  // +0
  uint16_t first_id;       // +4
  uint16_t second_id;      // +6
  uint32_t word8;          // 15-bit value
  uint32_t word12;         // modified bit 0
};
static_assert(sizeof(NAMEDATA) == 16, "name record");
inline constexpr RECORD_FIELD NAMEDATA_MODIFIED = {12, 0, 1, 0};

// DRAFTDATA and ONLINETEAMUPDATA share one layout.
struct DRAFTDATA {
  KZPTR32<uint8_t> first;   // +0
  KZPTR32<uint8_t> second;  // +4
  uint32_t word8;           // modified bit 0
};
static_assert(sizeof(DRAFTDATA) == 12, "draft record");
struct ONLINETEAMUPDATA {
  KZPTR32<uint8_t> first;
  KZPTR32<uint8_t> second;
  uint32_t word8;
};
static_assert(sizeof(ONLINETEAMUPDATA) == 12, "online team update record");
inline constexpr RECORD_FIELD DRAFTDATA_MODIFIED = {8, 0, 1, 0};

struct SPECIALTEAMDATA {
  KZPTR32<uint8_t> references[13];  // +0 .. +48
  uint32_t modified;                // +52: 1 once written
};
static_assert(sizeof(SPECIALTEAMDATA) == 56, "special team record");

void RosterRecord_FixUniformPointers(UNIFORMDATA* record);
void RosterRecord_UnfixUniformPointers(UNIFORMDATA* record);
// The single text at +0 of a COLLEGEDATA or NAMEDATA row.
void RosterRecord_FixRecordText(void* record);
void RosterRecord_UnfixRecordText(void* record);
// 68 and the bytes of the texts at +8 and +12 present, each with its
// terminator.
void RosterRecord_GetUniformExportSize(const UNIFORMDATA* record, uint32_t* out_record_bytes,
                                       uint32_t* out_text_bytes);
