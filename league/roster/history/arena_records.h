// Five record families written field by field through tracked stores: the
// arena rows (STADIUMDATA, table 9), the schedule source games
// (SCHEDULEDATA, tables 12-16), the playbooks (PLAYBOOKDATA, table 19), the
// rating records (PLAYERRATINGDATA, tables 27-31) and the dirty-string
// records (DIRTYSTRINGDATA, table 1); with their whole-record copies for
// the roster extracts and the team import, the arena text operations and
// the list operations of the free-agent blocks.
//
// Arena, schedule and playbook stores are refused inside the write-locked
// roster; rating, dirty-string and head stores are not. A mark bit's own
// setter stores the value and then marks again, so with tracking on it
// always ends at 1. Main thread only.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"
#include "league/records/record_fields.h"

struct PLAYERDATA;
struct TEAMDATA;
struct HEADDATA;
struct FREEAGENTDATA;
struct ROSTERDATA;
struct ROSTER_INDEX_MAP;

constexpr int32_t STADIUMDATA_TEXTS = 9;
constexpr int32_t STADIUMDATA_NAME_CHARACTERS = 34;  // with the terminator
constexpr int32_t PLAYBOOKDATA_VALUES = 50;

struct STADIUMDATA {
  int32_t value0;
  int32_t value4;
  KZPTR32<char16_t> texts[STADIUMDATA_TEXTS];  // +8 .. +40; +8, +12, +28 the names
  uint16_t value44;
  uint8_t value46;
  uint8_t value47;
  uint32_t word48;  // venue id, kinds, flags, modified bit 30
};
static_assert(sizeof(STADIUMDATA) == 52, "arena record");

struct SCHEDULEDATA {
  uint32_t date;  // LEAGUE_DATE
  uint16_t slot0;
  uint16_t slot1;
  uint32_t flags;  // bits 0-6, modified bit 7
  uint16_t value12;
  uint16_t value14;
};
static_assert(sizeof(SCHEDULEDATA) == 16, "schedule source record");

struct PLAYBOOKDATA {
  KZPTR32<char16_t> name;
  int32_t value4;
  int32_t id;  // +8
  uint16_t value12;
  uint16_t unused14;
  int32_t values[PLAYBOOKDATA_VALUES];  // +16 .. +212
  uint32_t modified;                    // +216
};
static_assert(sizeof(PLAYBOOKDATA) == 220, "playbook record");

struct PLAYERRATINGDATA {
  uint8_t values[24];
  uint32_t word24;  // modified bit 0
};
static_assert(sizeof(PLAYERRATINGDATA) == 28, "rating record");

struct DIRTYSTRINGDATA {
  KZPTR32<char16_t> text;
  uint32_t modified;
};
static_assert(sizeof(DIRTYSTRINGDATA) == 8, "dirty string record");

// Field setters (record, value): the schedule's in field order.
#define KZ_SCHEDULE_FIELDS(X) \
  X(Date, 0, 0, 32)           \
  X(Slot0, 4, 0, 16)          \
  X(Slot1, 4, 16, 16)         \
  X(Flag0, 8, 0, 1)           \
  X(Flag1, 8, 1, 1)           \
  X(Flag2, 8, 2, 1)           \
  X(Playoff, 8, 3, 1)         \
  X(Flag4, 8, 4, 1)           \
  X(Flag5, 8, 5, 1)           \
  X(Flag6, 8, 6, 1)           \
  X(Modified, 8, 7, 1)        \
  X(Value12, 12, 0, 16)       \
  X(Value14, 12, 16, 16)
#define KZ_STADIUM_FIELDS(X) \
  X(Value44, 44, 0, 16)      \
  X(Value46, 44, 16, 8)      \
  X(Value47, 44, 24, 8)      \
  X(VenueId, 48, 0, 11)      \
  X(Bits11, 48, 11, 6)       \
  X(Bits17, 48, 17, 5)       \
  X(Kind, 48, 22, 3)         \
  X(Bits25, 48, 25, 2)       \
  X(Flag27, 48, 27, 1)       \
  X(Flag28, 48, 28, 1)       \
  X(Flag29, 48, 29, 1)       \
  X(Modified, 48, 30, 1)

#define KZ_DECLARE_SCHEDULE_SETTER(Name, offset, bit, width) \
  void RosterData_SetSchedule##Name(SCHEDULEDATA* record, int32_t value);
KZ_SCHEDULE_FIELDS(KZ_DECLARE_SCHEDULE_SETTER)
#undef KZ_DECLARE_SCHEDULE_SETTER
#define KZ_DECLARE_STADIUM_SETTER(Name, offset, bit, width) \
  void RosterData_SetStadium##Name(STADIUMDATA* record, int32_t value);
KZ_STADIUM_FIELDS(KZ_DECLARE_STADIUM_SETTER)
#undef KZ_DECLARE_STADIUM_SETTER
// The venue id reads signed.
int32_t RosterData_GetStadiumVenueId(const STADIUMDATA* record);
// The arena's package names: texts +16 (the stadium), +20 (the advertising
// boards) and +24 (the LED boards); null for a null record or an empty text.
constexpr int32_t STADIUMDATA_STADIUM_PACKAGE_TEXT = 2;
constexpr int32_t STADIUMDATA_ADBOARD_PACKAGE_TEXT = 3;
constexpr int32_t STADIUMDATA_LED_PACKAGE_TEXT = 4;
const char16_t* RosterData_GetStadiumPackageName(const STADIUMDATA* record, int32_t text);

// The teams of the league slots +4 and +6 (GameMode_GetTeamBySlot).
TEAMDATA* RosterData_GetScheduleRecordTeam0(const SCHEDULEDATA* record);
TEAMDATA* RosterData_GetScheduleRecordTeam1(const SCHEDULEDATA* record);

// The words +0 and +4: the roster's own can-write test, then the arena mark.
void RosterRecord_SetStadiumValue0(STADIUMDATA* record, int32_t value);
void RosterRecord_SetStadiumValue4(STADIUMDATA* record, int32_t value);

// Playbooks: the name reference, +4, +12, value i (0..49) and +216.
void RosterData_SetPlaybookName(PLAYBOOKDATA* record, char16_t* text);
void RosterData_SetPlaybookValue4(PLAYBOOKDATA* record, int32_t value);
void RosterData_SetPlaybookValue12(PLAYBOOKDATA* record, int32_t value);
void RosterData_SetPlaybookEntry(PLAYBOOKDATA* record, int32_t index, int32_t value);
void RosterData_SetPlaybookModified(PLAYBOOKDATA* record, int32_t value);
// By playbook id; nothing for an unknown id or an index outside 0..49.
void RosterData_SetPlaybookValue(int32_t id, int32_t index, int32_t value);

void RosterData_SetRatingModified(PLAYERRATINGDATA* record, int32_t value);

// The marking part of a tracked store alone: nothing while the family is
// suspended; else the roster's edited mark (for a record inside it), then
// the record's own mark.
void RosterData_MarkArenaModified(STADIUMDATA* record);
void RosterData_MarkDirtyStringModified(DIRTYSTRINGDATA* record);
void RosterData_MarkPlayerListModified(FREEAGENTDATA* block);

// 1 when the arena kind (+48 bits 22-24) is 3, 4 or 5.
int32_t RosterData_IsArenaKind345(const STADIUMDATA* arena);
// Refused inside the write-locked roster. Clears +0 and +4, then writes
// each name (cut to 33 characters) over the arena's own text when it fits
// there, else into new pool space; a name never overruns the storage of
// the old text or of its neighbours.
void RosterData_SetArenaNames(STADIUMDATA* arena, const char16_t* first, const char16_t* second,
                              const char16_t* third);

// Whole-record copies for the extracts: 1, or 0 when destination, source or
// map is null. Texts go into the target blob's pool.
int32_t RosterData_CopyScheduleRecord(SCHEDULEDATA* destination, const SCHEDULEDATA* source,
                                      const ROSTER_INDEX_MAP* map, ROSTERDATA* target);
int32_t RosterData_CopyArenaRecord(STADIUMDATA* destination, const STADIUMDATA* source, const ROSTER_INDEX_MAP* map,
                                   ROSTERDATA* target);
int32_t RosterData_CopyPlaybookRecord(PLAYBOOKDATA* destination, const PLAYBOOKDATA* source,
                                      const ROSTER_INDEX_MAP* map, ROSTERDATA* target);
int32_t RosterData_CopyRatingRecord(PLAYERRATINGDATA* destination, const PLAYERRATINGDATA* source,
                                    const ROSTER_INDEX_MAP* map, ROSTERDATA* target);
int32_t RosterData_CopyDirtyString(DIRTYSTRINGDATA* destination, const DIRTYSTRINGDATA* source,
                                   const ROSTER_INDEX_MAP* map, ROSTERDATA* target);
int32_t RosterData_CopyHeadRecord(HEADDATA* destination, const HEADDATA* source, const ROSTER_INDEX_MAP* map,
                                  ROSTERDATA* target);

// Free-agent blocks (entries 0 .. count - 1 in use).
// 1 when the player is in the list or was added; 0 when it is full.
int32_t RosterData_AddToPlayerList(FREEAGENTDATA* block, PLAYERDATA* player);
int32_t RosterData_RemovePlayerListAt(FREEAGENTDATA* block, int32_t index);
int32_t RosterData_RemoveFromPlayerList(FREEAGENTDATA* block, PLAYERDATA* player);
// 0 for a null block, an index of 0 or below, or one not below the
// block's own count.
int32_t RosterData_SwapPlayerListEntries(FREEAGENTDATA* block, int32_t i, int32_t j);
