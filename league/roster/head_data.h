// Head records: the face shape of a person as 52 morph values packed into
// 98 bytes, stored in the roster blob's head table (HEADDATA, table 25),
// with a modified word that every tracked store sets. Six morph indices
// (0, 1, 3, 6, 15, 51) are single bytes 0..255; the other 46 are a
// positive and a negative byte, -255..255. Indices 0 and 1 are the base
// blend; clearing and randomising leave 0, 1 and 51 alone. The bytes are
// written one at a time through one byte store; each store marks the
// record (and the roster, when the record lies in it) unless head tracking
// is suspended. The last 150 records of the table are the reserve from
// which generated people take a blank head.
//
// Morph indices and byte offsets come from stored rows and callers: out of
// range they read 0 and store nothing. Values outside -255..255 are
// truncated to a byte. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t HEADDATA_MORPH_BYTES = 98;
constexpr int32_t HEADDATA_MORPH_COUNT = 52;
constexpr int32_t HEADDATA_RESERVE = 150;

struct HEADDATA {
  uint8_t morph[HEADDATA_MORPH_BYTES];  // +0 .. +97
  uint8_t unused[2];                    // +98, +99
  uint32_t modified;                    // +100: 1 after a tracked store
};
static_assert(sizeof(HEADDATA) == 104, "head record");
static_assert(offsetof(HEADDATA, modified) == 100, "head record's modified word");

// The create-player screen suspends tracking from its entry to its exit.
void RosterData_SetHeadTrackingSuspended(int32_t flag);
int32_t RosterData_IsHeadTrackingSuspended();

// The tracked store of morph byte +offset (0..97): the low 8 bits of value,
// then the record's marking step. A null record or an offset outside the
// morph bytes stores nothing.
void RosterData_StoreHeadByte(HEADDATA* record, int32_t offset, int32_t value);
// One setter per byte +0 .. +97.
using HEADDATA_BYTE_SETTER = void (*)(HEADDATA* record, int32_t value);
HEADDATA_BYTE_SETTER RosterData_GetHeadByteSetter(int32_t offset);
void RosterData_SetHeadByte0(HEADDATA* record, int32_t value);
void RosterData_SetHeadByte1(HEADDATA* record, int32_t value);

// Nothing while tracking is suspended; else marks the roster edited when the
// record lies inside it, then sets the record's modified word to 1.
void RosterData_MarkHeadModified(HEADDATA* record);
// The mark word's own setter: stores value, then marks again, so a 0 stays
// only while tracking is suspended.
void RosterData_SetHeadModified(HEADDATA* record, int32_t value);

// The bytes of a morph index: positive (or single) and negative (-1 for a
// single byte); 0 for an index outside 0..51.
struct HEADDATA_MORPH {
  int8_t positive;
  int8_t negative;
};
const HEADDATA_MORPH* RosterData_GetHeadMorph(int32_t index);
int32_t RosterData_GetHeadValue(const HEADDATA* record, int32_t index);
void RosterData_SetHeadValue(HEADDATA* record, int32_t index, int32_t value);
void RosterData_ClearHeadShape(HEADDATA* record);
void RosterData_RandomizeHead(HEADDATA* record);
// Kind 2: index 0 full; kind 3: index 1 full; kinds 0 and 1 (and others):
// both 0. Index 0 is written first.
void RosterData_SetHeadBaseBlend(HEADDATA* record, int32_t kind);
void RosterData_CopyHeadValues(HEADDATA* destination, const HEADDATA* source);
int32_t RosterData_IsHeadBlank(const HEADDATA* record);
HEADDATA* RosterData_FindBlankHead();

// A bell-shaped draw of n uniform numbers around centre, taken from the
// game's generator (the one player generation draws from): up to 25 tries
// for a value in low..high, else low.
int32_t RosterData_RandomBellInt(int32_t n, int32_t centre, int32_t low, int32_t high);
// Group of an index 0..6; group 7 means any of the groups 1 to 5.
int32_t RosterData_GetHeadMorphGroup(int32_t index);
int32_t RosterData_IsHeadMorphInGroup(int32_t index, int32_t group);
