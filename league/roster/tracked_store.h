// The tracked store of the roster's table records: one protocol behind the
// field setters of the season-stat, head, record-book, history, matchup
// and hall-of-fame rows and the free-agent block's changed word. A store
// is refused while the record lies in the installed roster and the roster
// is write-locked (families with the lock guard); player-stat bit fields
// are clamped to their width (a negative value stores the maximum); then,
// unless the family's tracking is suspended, the roster is marked edited
// (for a record inside it) and the record's own mark is set. The setter of
// a family's mark field stores the value and then sets the mark again, so
// a stored 0 survives only while tracking is suspended. Main thread only.
#pragma once
#include <cstdint>

#include "league/records/record_fields.h"

enum TRACKED_FAMILY_ID : int32_t {
  TRACKED_COACH_STATS,
  TRACKED_PLAYER_STATS,
  TRACKED_HEADS,
  TRACKED_RECORDS,
  TRACKED_LEAGUE_HISTORY,
  TRACKED_MATCHUPS,
  TRACKED_HALL_OF_FAME,
  TRACKED_FREE_AGENTS,
  TRACKED_SCHEDULE,
  TRACKED_STADIUMS,
  TRACKED_PLAYBOOKS,
  TRACKED_RATINGS,
  TRACKED_DIRTY_STRINGS,
  TRACKED_TRADES,
  TRACKED_FAMILY_COUNT,
};

struct TRACKED_FAMILY {
  const char* name;
  uint32_t record_bytes;
  uint8_t lock_guard;
  uint8_t clamp;
  RECORD_FIELD mark;  // stored as 1 (a one-bit field or a whole word)
  int32_t (*suspended)();  // null: always tracked
};
const TRACKED_FAMILY& RosterData_GetTrackedFamily(int32_t family);

// The protocol for one field; clamp 0 stores a bit field of a clamped
// family unclamped (the player-stat 16-bit words).
void RosterData_TrackedStore(int32_t family, void* record, RECORD_FIELD field, int32_t value, int32_t clamp = 1);
// Steps 4 to 6 alone, for stores that are not bit fields (pointers).
void RosterData_TrackRecordChange(int32_t family, void* record);

void RosterData_SetPlayerStatTrackingSuspended(int32_t flag);
int32_t RosterData_IsPlayerStatTrackingSuspended();
void RosterData_SetFreeAgentTrackingSuspended(int32_t flag);
int32_t RosterData_IsFreeAgentTrackingSuspended();
// The arena switch is also set by the team import; the schedule switch only
// by the installation (through its step table).
void RosterData_SetArenaTrackingSuspended(int32_t flag);
int32_t RosterData_IsArenaTrackingSuspended();
void RosterData_SetScheduleTrackingSuspended(int32_t flag);
int32_t RosterData_IsScheduleTrackingSuspended();
// The head family's flag lives with the head records (head_data.h).

// The four words of a ROSTERINFODATA row copied between rosters as they
// stand: no guard, no marks. Nothing without destination, source or map.
struct ROSTER_INDEX_MAP;
void RosterData_CopyRosterInfo(void* destination, const void* source, const ROSTER_INDEX_MAP* map);

// The free-agent block's changed word (+4004), through the protocol.
struct FREEAGENTDATA;
void RosterData_SetFreeAgentBlockChanged(FREEAGENTDATA* block, int32_t value);

// What the cross-roster copies need of the roster extracts, filled by the
// extract code while it builds: the translation of a record of the
// installed roster into the destination blob, and its position in the map.
// Without them no record is in a map: every reference translates to null
// and every position to the fallback.
struct ROSTERDATA;
struct ROSTERDATA_COPY_SERVICES {
  void* (*map_translate)(const void* source, const ROSTER_INDEX_MAP* map, ROSTERDATA* destination);
  int32_t (*map_index_of)(const void* record, const ROSTER_INDEX_MAP* map, int32_t fallback);
};
void RosterData_SetCopyServices(const ROSTERDATA_COPY_SERVICES* services);
ROSTERDATA_COPY_SERVICES RosterData_GetCopyServices();
void* RosterData_TranslateThroughMap(const void* source, const ROSTER_INDEX_MAP* map, ROSTERDATA* destination);
int32_t RosterData_IndexThroughMap(const void* record, const ROSTER_INDEX_MAP* map, int32_t fallback);
