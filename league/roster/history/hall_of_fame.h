// Hall of fame: one HALLOFFAMEDATA row (table 38, 40 bytes) per inducted
// player, a summary that no longer depends on his PLAYERDATA row: his two
// name texts, career totals of selected stat kinds, his primary position,
// appearance fields of the player row and a private copy of his head. The
// franchise engine inducts at the end of a season with the current year;
// the screens read the rows and show the induction year.
//
// A row whose year field (year - 1950, modulo 128) is 0 is free. Every
// field store is a tracked store with the lock guard (never suspended); a
// value wider than its field keeps only its low bits. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"
#include "league/records/record_fields.h"

struct PLAYERDATA;
struct HEADDATA;
struct ROSTERDATA;
struct ROSTER_INDEX_MAP;

struct HALLOFFAMEDATA {
  KZPTR32<char16_t> first_text;   // +0: PLAYERDATA +4
  KZPTR32<char16_t> second_text;  // +4: PLAYERDATA +0
  uint16_t points;                // +8: kind 17
  uint16_t rebounds;              // +10: kinds 11 + 10
  uint32_t word12;
  uint32_t word16;
  uint32_t word20;  // year field bits 0-6
  uint32_t word24;
  uint32_t word28;
  uint32_t word32;  // mark bit 28
  KZPTR32<HEADDATA> head;  // +36
};
static_assert(sizeof(HALLOFFAMEDATA) == 40, "hall-of-fame record");
static_assert(offsetof(HALLOFFAMEDATA, head) == 36, "hall-of-fame head");

// The stored fields in record order. Texts and the head take window
// offsets.
enum HALLOFFAME_FIELD : int32_t {
  HALLOFFAME_FIRST_TEXT,
  HALLOFFAME_SECOND_TEXT,
  HALLOFFAME_POINTS,       // kind 17
  HALLOFFAME_REBOUNDS,     // kinds 11 + 10
  HALLOFFAME_KIND15,       // +12 bits 0-14
  HALLOFFAME_KIND13,       // +12 bits 15-27
  HALLOFFAME_KIND19,       // +16 bits 0-4
  HALLOFFAME_KIND12,       // +16 bits 5-17
  HALLOFFAME_GAMES,        // +16 bits 18-29: kind 0
  HALLOFFAME_YEAR,         // +20 bits 0-6: year - 1950
  HALLOFFAME_KIND20,       // +20 bit 7
  HALLOFFAME_KIND29,       // +20 bit 8
  HALLOFFAME_KIND24,       // +20 bits 9-13
  HALLOFFAME_KIND25,       // 14-18
  HALLOFFAME_KIND26,       // 19-23
  HALLOFFAME_KIND27,       // 24-28
  HALLOFFAME_KIND28,       // +24 bits 0-4
  HALLOFFAME_KIND31,       // 5-9
  HALLOFFAME_KIND30,       // bit 10
  HALLOFFAME_POSITION,     // 11-13
  HALLOFFAME_KIND32,       // 14-18: championships
  HALLOFFAME_FINALS_AWARDS,  // 19-23: category-0 history entries
  HALLOFFAME_KIND22,       // 24-28
  HALLOFFAME_KIND21,       // +28 bits 0-4
  HALLOFFAME_APPEARANCE_28_5,   // +156 bits 22-25
  HALLOFFAME_APPEARANCE_28_9,   // +160 bits 13-16
  HALLOFFAME_PLAYER_ID_WORD,    // +28 bits 13-28: PLAYERDATA +28 bits 0-15
  HALLOFFAME_HAIR_STYLE,        // +32 bits 0-5: +156 bits 16-21
  HALLOFFAME_APPEARANCE_32_6,   // +156 bits 9-11
  HALLOFFAME_APPEARANCE_32_9,   // +156 bits 26-28
  HALLOFFAME_APPEARANCE_32_12,  // +160 bits 17-20
  HALLOFFAME_APPEARANCE_32_16,  // +156 bits 13-15
  HALLOFFAME_APPEARANCE_32_19,  // +160 bits 10-12
  HALLOFFAME_APPEARANCE_32_22,  // +160 bits 21-25
  HALLOFFAME_APPEARANCE_32_27,  // +156 bit 8
  HALLOFFAME_MARK,              // +32 bit 28
  HALLOFFAME_HEAD,
  HALLOFFAME_FIELD_COUNT,
};
RECORD_FIELD RosterData_GetHallOfFameFieldInfo(int32_t field);
int32_t RosterData_GetHallOfFameField(const HALLOFFAMEDATA* record, int32_t field);
// Nothing for a null record or a field out of range; the mark's store
// sets the mark again afterwards.
void RosterData_SetHallOfFameField(HALLOFFAMEDATA* record, int32_t field, int32_t value);

int32_t RosterData_HallOfFameYearFromYear(int32_t year);   // year - 1950
int32_t RosterData_YearFromHallOfFameYear(int32_t value);  // value + 1950

// Stored form to window offsets and back for +0, +4 and +36 (0 stays 0).
void RosterData_FixHallOfFamePointers(HALLOFFAMEDATA* record);
void RosterData_UnfixHallOfFamePointers(HALLOFFAMEDATA* record);

// The first free row takes the player; null (nothing written) when every
// row is taken or without a player. The head becomes a copy of the
// player's in a blank reserve head; with no blank head left the row keeps
// the head it had.
HALLOFFAMEDATA* RosterData_InductHallOfFame(int32_t year, const PLAYERDATA* player);

// The cross-roster copy of the roster extracts: the two texts appended to
// the destination blob's pool, every field in record order, the head
// translated into the destination roster. 0 without destination, source
// or map.
int32_t RosterData_CopyHallOfFameEntry(HALLOFFAMEDATA* destination, const HALLOFFAMEDATA* source,
                                       const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob);
