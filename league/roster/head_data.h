// Head records: the face shape of a person as 98 morph bytes, stored in the
// roster blob's head table (HEADDATA), with a modified word that every
// tracked store sets. The bytes are written one at a time through one byte
// store; each store marks the record (and the roster, when the record lies
// in it) unless head tracking is suspended.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t HEADDATA_MORPH_BYTES = 98;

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
void RosterData_SetHeadByte0(HEADDATA* record, int32_t value);
void RosterData_SetHeadByte1(HEADDATA* record, int32_t value);

// Nothing while tracking is suspended; else marks the roster edited when the
// record lies inside it, then sets the record's modified word to 1.
void RosterData_MarkHeadRecordChanged(HEADDATA* record);
