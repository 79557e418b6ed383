/*
 * Turns installed roster tables into typed rows and answers searches over them. Row access goes
 * through one bounds-checked path, from table header to record count to byte offset, and the typed
 * getters only cast its result. Three scan templates carry most searches: two count or pick the
 * n-th matching player or team, one finds the first matching row of a given table. Player ids take
 * a shortcut through a static cache that is checked against the roster's key and player count
 * before use. League order is built on top of the team table, with custom teams appended after a
 * fixed block. The free-agent setter is the one function here that writes to roster data.
 */
#include "league/roster/roster_lookup.h"

#include <cstring>

#include "league/game_mode/settings/unlocks.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"

namespace roster_lookup_local {

constexpr RECORD_FIELD kVenueId = {48, 0, 11, 1};
// Byte offset of the 4-byte id inside a playbook row, read by RosterData_FindPlaybookById.
constexpr uint32_t kPlaybookIdOffset = 8;
// Ids 0 to 3999 have a cache slot. Higher ids are found by a linear scan in
// RosterData_FindPlayerById.
constexpr int32_t kCachedIds = 4000;
// Marks an id without a row. It also means a real row index of 65535 could not be told apart from
// an empty slot.
constexpr uint16_t kNoEntry = 0xFFFF;
constexpr int32_t kCustomGroup = 4;
// League indices 0 to 29 are plain team table rows; populated custom teams follow from 30.
constexpr int32_t kLeagueTeams = 30;
// Goes to both the counting and the fetching call in RosterData_FindTeamOfPlayerInSet, so that the
// index runs over the same set of teams.
constexpr uint32_t kPlayerSetMask = 0x110e0015u;

// Maps a unique id to a row index of the player table. The key and count record which roster the
// entries were built from. Indices are stored instead of pointers, so each hit is resolved against
// the roster installed at that moment.
struct ID_CACHE {
  uint8_t key[16];
  int32_t count;
  uint16_t entries[kCachedIds];
};
ID_CACHE cache;

// The single gate to a table header: null without an installed roster or for a table number out of
// range. The roster is fetched anew on each call, so callers here hold no header across a roster
// change.
const ROSTERDATA_TABLE* Table(int32_t table) {
  ROSTERDATA* roster = RosterData_GetInstalled();
  if (!roster || table < 0 || table >= ROSTERDATA_TABLE_COUNT) return nullptr;
  return &roster->header.tables[table];
}

uint32_t Bytes(int32_t table) { return RosterData_GetTableInfo(table).record_bytes; }

int32_t Group(const TEAMDATA* t) { return RosterRecord_ReadField(t, TEAMDATA_GROUP); }
int32_t SlotKind(const PLAYERDATA* p) { return RosterRecord_ReadField(p, PLAYERDATA_SLOT_KIND); }
int32_t InUse(const PLAYERDATA* p) { return RosterRecord_ReadField(p, PLAYERDATA_ACTIVE); }

// The n-th player of table 2 that passes the test, or how many pass.
template <typename TEST>
PLAYERDATA* NthPlayer(int32_t n, TEST test, int32_t* out_matches) {
  // Rows below the count are never null, because the count is 0 when the table has no records. The
  // tests can therefore read the player without a null check.
  const int32_t count = RosterData_GetPlayerCount();
  int32_t matches = 0;
  for (int32_t i = 0; i < count; ++i) {
    PLAYERDATA* p = RosterData_GetPlayer(i);
    if (!test(p)) continue;
    // The counter rises on each match whether or not this is the wanted one. With n = 2 the third
    // match is returned; with n = -1 nothing ever equals n, so the loop visits every row and the
    // total is reported below.
    if (matches++ == n) return p;
  }
  // Reached only when the scan ran to the end. An early return leaves *out_matches untouched, so
  // callers that want a count must pass -1.
  if (out_matches) *out_matches = matches;
  return nullptr;
}

// Same contract as NthPlayer, over the team table: n = -1 counts, n >= 0 picks a match in table
// order.
template <typename TEST>
TEAMDATA* NthTeam(int32_t n, TEST test, int32_t* out_matches) {
  const int32_t count = RosterData_GetTeamCount();
  int32_t matches = 0;
  for (int32_t i = 0; i < count; ++i) {
    TEAMDATA* t = RosterData_GetTeam(i);
    if (!test(t)) continue;
    if (matches++ == n) return t;
  }
  if (out_matches) *out_matches = matches;
  return nullptr;
}

// Returns the first row whose raw bytes pass the test. In an empty table *out_index becomes 0, the
// same value as a hit on the first row, so callers must judge success by the returned pointer.
template <typename TEST>
void* FindRow(int32_t table, TEST test, int32_t* out_index) {
  const int32_t count = RosterData_GetTableCount(table);
  for (int32_t i = 0; i < count; ++i) {
    void* row = RosterData_GetTableRecord(table, i);
    if (test(static_cast<const uint8_t*>(row))) {
      if (out_index) *out_index = i;
      return row;
    }
  }
  if (out_index) *out_index = count;
  return nullptr;
}

// Copies the first 16 bytes of the checksum table's records as the roster's identity. Both
// branches fill the whole buffer, so the later memcmp never reads uninitialised bytes.
void CurrentKey(uint8_t key[16]) {
  const ROSTERDATA_TABLE* t = Table(ROSTER_TABLE_CHECKSUM);
  if (t && t->count >= 1 && t->records) std::memcpy(key, t->records.get(), 16);
  else std::memset(key, 0, 16);
}

void RebuildCache(const uint8_t key[16], int32_t count) {
  std::memcpy(cache.key, key, 16);
  cache.count = count;
  // Old entries must go first, or ids that no longer exist would still point at rows.
  for (uint16_t& e : cache.entries) e = kNoEntry;
  for (int32_t i = 0; i < count; ++i) {
    const uint16_t u = RosterData_GetPlayer(i)->unique_id;
    // The bound keeps ids of 4000 and up from writing past the array; such players simply stay
    // uncached.
    if (u < kCachedIds) cache.entries[u] = static_cast<uint16_t>(i);
  }
}

// Answers from the cache only after checking the row itself, so a stale entry yields null instead
// of the wrong player.
PLAYERDATA* Cached(int32_t id, int32_t count) {
  if (id < 0 || id >= kCachedIds) return nullptr;
  const uint16_t e = cache.entries[id];
  // The second test covers an entry that lies beyond the current table, which would make the row
  // lookup return null and the next read fail.
  if (e == kNoEntry || e >= count) return nullptr;
  PLAYERDATA* p = RosterData_GetPlayer(e);
  return p->unique_id == id ? p : nullptr;
}

}  // namespace roster_lookup_local

namespace RLK = roster_lookup_local;

// ---------------------------------------------------------------- tables

int32_t RosterData_GetTable4Count() { return RosterData_GetTableCount(4) + 30; }

// Reports 0 when the records pointer is null, even if the header holds a count. Loops in this code
// rely on that to dereference rows without checking them.
int32_t RosterData_GetTableCount(int32_t table) {
  const ROSTERDATA_TABLE* t = RLK::Table(table);
  return t && t->records ? t->count : 0;
}

void* RosterData_GetTableRecord(int32_t table, int32_t index) {
  const ROSTERDATA_TABLE* t = RLK::Table(table);
  if (!t || !t->records || index < 0 || index >= t->count) return nullptr;
  // Records are packed back to back and addressed in bytes: with 100-byte records, index 3 starts
  // 300 bytes in.
  return t->records.get() + static_cast<uint32_t>(index) * RLK::Bytes(table);
}

// The inverse of RosterData_GetTableRecord. The division rounds down, so a pointer into the middle
// of a row gives that row's index: with 100-byte records, offset 250 gives 2.
int32_t RosterData_GetTableRecordIndex(int32_t table, const void* record) {
  const ROSTERDATA_TABLE* t = RLK::Table(table);
  const uint8_t* r = static_cast<const uint8_t*>(record);
  // Addresses below the table must be refused here, since a negative difference would turn into a
  // huge unsigned number in the next step.
  if (!t || !t->records || !r || r < t->records.get()) return -1;
  const uint64_t index = static_cast<uint64_t>(r - t->records.get()) / RLK::Bytes(table);
  // An address past the last row divides to an index at or above the count and is reported as -1.
  return index < static_cast<uint64_t>(t->count) ? static_cast<int32_t>(index) : -1;
}

void* RosterData_GetNextTableRecord(int32_t table, const void* record) {
  const int32_t i = RosterData_GetTableRecordIndex(table, record);
  const int32_t count = RosterData_GetTableCount(table);
  // The last row wraps to row 0, and so does a record that is not in the table. An empty table
  // still gives null, because row 0 is then out of range.
  return RosterData_GetTableRecord(table, i < 0 || i + 1 >= count ? 0 : i + 1);
}

void* RosterData_GetPreviousTableRecord(int32_t table, const void* record) {
  const int32_t i = RosterData_GetTableRecordIndex(table, record);
  // Unlike the next-record step, an unknown record gives null here instead of a starting row.
  if (i < 0) return nullptr;
  // Row 0 wraps to the last row: with a count of 5 it steps to 4.
  return RosterData_GetTableRecord(table, i == 0 ? RosterData_GetTableCount(table) - 1 : i - 1);
}

// The start of the table's records, with no count check. Callers need RosterData_GetTableCount to
// know how far they may read.
void* RosterData_GetTableData(int32_t table) {
  const ROSTERDATA_TABLE* t = RLK::Table(table);
  return t ? t->records.get() : nullptr;
}

int32_t RosterData_GetPlayerCount() { return RosterData_GetTableCount(ROSTER_TABLE_PLAYERS); }
PLAYERDATA* RosterData_GetPlayer(int32_t index) {
  return static_cast<PLAYERDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_PLAYERS, index));
}
PLAYERDATA* RosterData_GetStoredPlayer(int32_t index) {
  return static_cast<PLAYERDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_PLAYERS_3, index));
}
int32_t RosterData_GetPlayerIndex(const PLAYERDATA* player) {
  return RosterData_GetTableRecordIndex(ROSTER_TABLE_PLAYERS, player);
}
int32_t RosterData_GetTeamCount() { return RosterData_GetTableCount(ROSTER_TABLE_TEAMS); }
TEAMDATA* RosterData_GetTeam(int32_t index) {
  return static_cast<TEAMDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_TEAMS, index));
}
int32_t RosterData_GetTeamIndex(const TEAMDATA* team) { return RosterData_GetTableRecordIndex(ROSTER_TABLE_TEAMS, team); }
TEAMDATA* RosterData_GetNextTeam(const TEAMDATA* team) {
  return static_cast<TEAMDATA*>(RosterData_GetNextTableRecord(ROSTER_TABLE_TEAMS, team));
}
TEAMDATA* RosterData_GetPreviousTeam(const TEAMDATA* team) {
  return static_cast<TEAMDATA*>(RosterData_GetPreviousTableRecord(ROSTER_TABLE_TEAMS, team));
}
int32_t RosterData_GetStadiumCount() { return RosterData_GetTableCount(ROSTER_TABLE_STADIUMS); }
STADIUMDATA* RosterData_GetStadium(int32_t index) {
  return static_cast<STADIUMDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_STADIUMS, index));
}
STADIUMDATA* RosterData_GetNextStadium(const STADIUMDATA* stadium) {
  return static_cast<STADIUMDATA*>(RosterData_GetNextTableRecord(ROSTER_TABLE_STADIUMS, stadium));
}
STADIUMDATA* RosterData_GetPreviousStadium(const STADIUMDATA* stadium) {
  return static_cast<STADIUMDATA*>(RosterData_GetPreviousTableRecord(ROSTER_TABLE_STADIUMS, stadium));
}
int32_t RosterData_GetCollegeCount() { return RosterData_GetTableCount(ROSTER_TABLE_COLLEGES); }
COLLEGEDATA* RosterData_GetCollege(int32_t index) {
  return static_cast<COLLEGEDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_COLLEGES, index));
}
int32_t RosterData_GetStaffCount() { return RosterData_GetTableCount(ROSTER_TABLE_STAFF); }
COACHDATA* RosterData_GetStaff(int32_t index) {
  return static_cast<COACHDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_STAFF, index));
}
int32_t RosterData_GetUniformCount() { return RosterData_GetTableCount(ROSTER_TABLE_UNIFORMS); }
UNIFORMDATA* RosterData_GetUniform(int32_t index) {
  return static_cast<UNIFORMDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_UNIFORMS, index));
}
int32_t RosterData_GetUniformIndex(const UNIFORMDATA* uniform) {
  return RosterData_GetTableRecordIndex(ROSTER_TABLE_UNIFORMS, uniform);
}
FREEAGENTDATA* RosterData_GetFreeAgentBlock(int32_t index) {
  return static_cast<FREEAGENTDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_FREE_AGENTS, index));
}

// ---------------------------------------------------------------- players

void RosterData_ClearPlayerIdCache() { std::memset(&RLK::cache, 0, sizeof RLK::cache); }

// Tries the cache, then a rebuilt cache, then a plain scan. The scan serves ids of 4000 and up,
// and cached-range ids whose slot is empty because a row took that id after the last build.
PLAYERDATA* RosterData_FindPlayerById(int32_t id) {
  const int32_t count = RosterData_GetPlayerCount();
  if (!count) return nullptr;
  uint8_t key[16];
  RLK::CurrentKey(key);
  // A different key or count means the entries belong to another roster. A cleared cache has count
  // 0, which cannot match here because a count of 0 has already returned, so the first lookup
  // after clearing builds it.
  if (count != RLK::cache.count || std::memcmp(key, RLK::cache.key, 16) != 0) RLK::RebuildCache(key, count);
  if (PLAYERDATA* p = RLK::Cached(id, count)) return p;
  // A row edited since the build no longer carries its id: build again.
  if (id >= 0 && id < RLK::kCachedIds && RLK::cache.entries[id] != RLK::kNoEntry) {
    // Example: row 7 was cached under id 120 and then edited to 130. Looking up 120 finds a filled
    // slot whose row disagrees, and the rebuild empties slot 120 and points 130 at row 7.
    RLK::RebuildCache(key, count);
    if (PLAYERDATA* p = RLK::Cached(id, count)) return p;
  }
  // Unique ids are 16 bits wide, so nothing outside 0 to 65535 can match and the scan is skipped.
  if (id < 0 || id > 0xFFFF) return nullptr;
  for (int32_t i = 0; i < count; ++i) {
    PLAYERDATA* p = RosterData_GetPlayer(i);
    if (p->unique_id == id) return p;
  }
  return nullptr;
}

// Only the low 16 bits of the key take part in the comparison: 0x12345 searches for 0x2345, and -1
// searches for 0xFFFF.
PLAYERDATA* RosterData_FindPlayerByKey28(int32_t key, int32_t* out_index) {
  return static_cast<PLAYERDATA*>(RLK::FindRow(
      ROSTER_TABLE_PLAYERS,
      [key](const uint8_t* r) { return RosterRecord_ReadField(r, PLAYERDATA_ID_KEY) == (key & 0xFFFF); },
      out_index));
}

int32_t RosterData_IsPlayerStatus1(const PLAYERDATA* player) { return player && RLK::SlotKind(player) == 1; }
int32_t RosterData_IsPlayerStatus2(const PLAYERDATA* player) { return player && RLK::SlotKind(player) == 2; }

// Counts players with slot kind 1 whose active field is set. Passing -1 makes NthPlayer scan the
// whole table and fill n.
int32_t RosterData_CountUsedCreatedPlayers() {
  int32_t n = 0;
  RLK::NthPlayer(-1, [](const PLAYERDATA* p) { return RLK::SlotKind(p) == 1 && RLK::InUse(p); }, &n);
  return n;
}

int32_t RosterData_CountFreeCreatedPlayers() {
  int32_t n = 0;
  RLK::NthPlayer(-1, [](const PLAYERDATA* p) { return RLK::SlotKind(p) == 1 && !RLK::InUse(p); }, &n);
  return n;
}

// Uses the same test as RosterData_CountUsedCreatedPlayers, so n from 0 to that count minus 1
// gives a player and anything else gives null.
PLAYERDATA* RosterData_GetUsedCreatedPlayer(int32_t n) {
  if (n < 0) return nullptr;
  return RLK::NthPlayer(n, [](const PLAYERDATA* p) { return RLK::SlotKind(p) == 1 && RLK::InUse(p); }, nullptr);
}

// The first inactive row of slot kind 1, or null when all are taken. The slot is not reserved:
// until its active field is set, the next call returns the same row.
PLAYERDATA* RosterData_FindFreeCreatedPlayerSlot() {
  return RLK::NthPlayer(0, [](const PLAYERDATA* p) { return RLK::SlotKind(p) == 1 && !RLK::InUse(p); }, nullptr);
}

// Works like RosterData_FindFreeCreatedPlayerSlot but for slot kind 2, so the two never hand out
// the same row.
PLAYERDATA* RosterData_FindFreeTeamPlayerSlot() {
  return RLK::NthPlayer(0, [](const PLAYERDATA* p) { return RLK::SlotKind(p) == 2 && !RLK::InUse(p); }, nullptr);
}

// Searches table 5 by the role field; RosterData_FindPlayer6ByRole runs the same test over table
// 6.
PLAYERDATA* RosterData_FindPlayer5ByRole(int32_t role) {
  return static_cast<PLAYERDATA*>(RLK::FindRow(
      ROSTER_TABLE_PLAYERS_5, [role](const uint8_t* r) { return RosterRecord_ReadField(r, PLAYERDATA_ROLE) == role; },
      nullptr));
}

PLAYERDATA* RosterData_FindPlayer6ByRole(int32_t role) {
  return static_cast<PLAYERDATA*>(RLK::FindRow(
      ROSTER_TABLE_PLAYERS_6, [role](const uint8_t* r) { return RosterRecord_ReadField(r, PLAYERDATA_ROLE) == role; },
      nullptr));
}

int32_t RosterData_GetAttributeTemplateCount() { return RosterData_GetTableCount(ROSTER_TABLE_PLAYERS_5); }

PLAYERDATA* RosterData_GetAttributeTemplate(int32_t index) {
  return static_cast<PLAYERDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_PLAYERS_5, index));
}

// Compares unique ids, so a separate copy of a player's record counts as being on the team.
// RosterData_IsPlayerInTeamList accepts only the very same row.
int32_t RosterData_IsPlayerOnTeam(const TEAMDATA* team, const PLAYERDATA* player) {
  if (!team || !player) return 0;
  // The limit of 20 keeps the loop inside the player array even if the stored count is larger.
  for (int32_t i = 0; i < team->player_count && i < 20; ++i) {
    const PLAYERDATA* p = team->players[i].get();
    if (p && p->unique_id == player->unique_id) return 1;
  }
  return 0;
}

int32_t RosterData_IsPlayerInTeamList(const TEAMDATA* team, const PLAYERDATA* player) {
  if (!team || !player) return 0;
  for (int32_t i = 0; i < team->player_count && i < 20; ++i)
    if (team->players[i].get() == player) return 1;
  return 0;
}

// ---------------------------------------------------------------- teams

TEAMDATA* RosterData_FindTeamById(int32_t id, int32_t* out_index) {
  return static_cast<TEAMDATA*>(RLK::FindRow(
      ROSTER_TABLE_TEAMS, [id](const uint8_t* r) { return reinterpret_cast<const TEAMDATA*>(r)->team_id == id; },
      out_index));
}

int32_t RosterData_CountTeamsInGroup(int32_t group) {
  int32_t n = 0;
  RLK::NthTeam(-1, [group](const TEAMDATA* t) { return RLK::Group(t) == group; }, &n);
  return n;
}

TEAMDATA* RosterData_FindTeamByGroup(int32_t group, int32_t n) {
  if (n < 0) return nullptr;
  return RLK::NthTeam(n, [group](const TEAMDATA* t) { return RLK::Group(t) == group; }, nullptr);
}

TEAMDATA* RosterData_GetTeamInGroup(int32_t group, int32_t n) { return RosterData_FindTeamByGroup(group, n); }

// The n-th team of the group that has at least one player. Empty teams are passed over and do not
// use up an n, so numbering shifts when a team gains its first player or loses its last.
TEAMDATA* RosterData_GetPopulatedTeamInGroup(int32_t group, int32_t n) {
  if (n < 0) return nullptr;
  return RLK::NthTeam(n, [group](const TEAMDATA* t) { return RLK::Group(t) == group && t->player_count; }, nullptr);
}

int32_t RosterData_CountPopulatedTeamsInGroup(int32_t group) {
  int32_t n = 0;
  RLK::NthTeam(-1, [group](const TEAMDATA* t) { return RLK::Group(t) == group && t->player_count; }, &n);
  return n;
}

int32_t RosterData_CountEmptyTeamsInGroup(int32_t group) {
  int32_t n = 0;
  RLK::NthTeam(-1, [group](const TEAMDATA* t) { return RLK::Group(t) == group && !t->player_count; }, &n);
  return n;
}

// A custom slot counts as free purely because its player count is 0. It is offered again until a
// player is added.
TEAMDATA* RosterData_FindCustomTeamSlot() {
  return RLK::NthTeam(0, [](const TEAMDATA* t) { return RLK::Group(t) == RLK::kCustomGroup && !t->player_count; },
                    nullptr);
}

// Counts the populated teams of the same group that come before this one. If those sit in rows 31,
// 33 and 36, the team in row 36 has rank 2. A team that is empty or not in the table also gets 0,
// so 0 alone does not prove a first place.
int32_t RosterData_GetTeamRankInGroup(const TEAMDATA* team) {
  // Confirms that the pointer, null included, lies in the team table before its group field is
  // read.
  if (RosterData_GetTeamIndex(team) < 0) return 0;
  const int32_t group = RLK::Group(team);
  const int32_t count = RosterData_GetTeamCount();
  int32_t rank = 0;
  for (int32_t i = 0; i < count; ++i) {
    const TEAMDATA* t = RosterData_GetTeam(i);
    if (RLK::Group(t) != group || !t->player_count) continue;
    if (t == team) return rank;
    ++rank;
  }
  return 0;
}

// The fixed block of 30 always counts in full, whatever the team table holds; only the custom part
// varies.
int32_t RosterData_GetLeagueTeamCount() {
  return RLK::kLeagueTeams + RosterData_CountPopulatedTeamsInGroup(RLK::kCustomGroup);
}

int32_t RosterData_GetTeamLeagueIndex(const TEAMDATA* team) {
  const int32_t index = RosterData_GetTeamIndex(team);
  if (index < 0) return -1;
  // A custom team's place depends on its rank, not its row: the third populated one gets 30 + 2 =
  // 32. Teams of other groups use their table row directly.
  return RLK::Group(team) == RLK::kCustomGroup ? RLK::kLeagueTeams + RosterData_GetTeamRankInGroup(team) : index;
}

TEAMDATA* RosterData_GetTeamByLeagueIndex(int32_t index) {
  // Undoes the mapping of RosterData_GetTeamLeagueIndex: 32 becomes populated custom team 2. Below
  // 30 the index is a table row, and a negative one gives null.
  if (index >= RLK::kLeagueTeams) return RosterData_GetPopulatedTeamInGroup(RLK::kCustomGroup, index - RLK::kLeagueTeams);
  return RosterData_GetTeam(index);
}

TEAMDATA* RosterData_GetNextLeagueTeam(const TEAMDATA* team) {
  const int32_t n = RosterData_GetLeagueTeamCount();
  const int32_t i = RosterData_GetTeamLeagueIndex(team);
  // With two populated custom teams n is 32, so index 31 wraps to 0. A team outside the table also
  // starts at 0.
  return RosterData_GetTeamByLeagueIndex(i < 0 || i + 1 >= n ? 0 : i + 1);
}

TEAMDATA* RosterData_GetPreviousLeagueTeam(const TEAMDATA* team) {
  const int32_t n = RosterData_GetLeagueTeamCount();
  const int32_t i = RosterData_GetTeamLeagueIndex(team);
  if (i < 0) return nullptr;
  // Going back from index 0 lands on the last populated custom team, or on row 29 when there is
  // none.
  return RosterData_GetTeamByLeagueIndex(i == 0 ? n - 1 : i - 1);
}

TEAMDATA* RosterData_FindTeamOfPlayerInSet(const PLAYERDATA* player) {
  if (!player) return nullptr;
  const int32_t n = GameMode_CountTeamsInMask(RLK::kPlayerSetMask);
  for (int32_t i = 0; i < n; ++i) {
    TEAMDATA* team = GameMode_GetTeamInMask(RLK::kPlayerSetMask, i);
    // Matches by unique id, so the player passed in may be a copy held outside the team's own
    // list.
    if (RosterData_IsPlayerOnTeam(team, player)) return team;
  }
  return nullptr;
}

TEAMDATA* RosterData_FindTeamOfPlayer(const PLAYERDATA* player) {
  if (!player) return nullptr;
  // Walks the whole team table in row order, without the mask that
  // RosterData_FindTeamOfPlayerInSet applies.
  for (int32_t i = 0; i < RosterData_GetTeamCount(); ++i) {
    TEAMDATA* team = RosterData_GetTeam(i);
    for (int32_t k = 0; team && k < team->player_count && k < 20; ++k)
      if (const PLAYERDATA* p = team->players[k].get(); p && p->unique_id == player->unique_id) return team;
  }
  return nullptr;
}

TEAMDATA* RosterData_GetPlayerTeam(const PLAYERDATA* player) { return player ? player->team.get() : nullptr; }

// ---------------------------------------------------------------- staff

COACHDATA* RosterData_GetTeamStaff(const TEAMDATA* team, int32_t role, int32_t n) {
  if (!team) return nullptr;
  for (const KZPTR32<COACHDATA>& ref : team->staff) {
    COACHDATA* staff = ref.get();
    // The order of the tests matters: n drops only for staff who exist and have the role. With n =
    // 1 the first match lowers it to 0 and the second is returned.
    if (staff && RosterRecord_ReadField(staff, COACHDATA_ROLE) == role && n-- == 0) return staff;
  }
  return nullptr;
}

// A null record or another role returns before *out_team_id is written, so callers should set it
// beforehand. Once the role matches, the id is written even when it is negative or no team carries
// it.
TEAMDATA* RosterData_FindTeamOfRecord(const COACHDATA* staff, int32_t role, int32_t* out_team_id) {
  if (!staff || RosterRecord_ReadField(staff, COACHDATA_ROLE) != role) return nullptr;
  const int32_t id = RosterRecord_ReadField(staff, COACHDATA_TEAM_ID);
  if (out_team_id) *out_team_id = id;
  return id < 0 ? nullptr : RosterData_FindTeamById(id, nullptr);
}

COACHDATA* RosterData_FindStaffById(int32_t id, int32_t* out_index) {
  return static_cast<COACHDATA*>(RLK::FindRow(
      ROSTER_TABLE_STAFF, [id](const uint8_t* r) { return RosterRecord_ReadField(r, COACHDATA_STAFF_ID) == id; },
      out_index));
}

// ---------------------------------------------------------------- venues

STADIUMDATA* RosterData_FindVenueById(int32_t id, int32_t* out_index) {
  void* venue = RLK::FindRow(
      ROSTER_TABLE_STADIUMS, [id](const uint8_t* r) { return RosterRecord_ReadField(r, RLK::kVenueId) == id; },
      out_index);
  // The failed search has left the row count in *out_index, so falling back to the first venue
  // must also reset it to 0. Callers cannot tell a fallback from a real match without comparing
  // ids; null comes back only when there is no venue row at all.
  if (!venue) {
    venue = RosterData_GetTableRecord(ROSTER_TABLE_STADIUMS, 0);
    if (venue && out_index) *out_index = 0;
  }
  return static_cast<STADIUMDATA*>(venue);
}

COLLEGEDATA* RosterData_FindCollegeById(int32_t id, int32_t* out_index) {
  return static_cast<COLLEGEDATA*>(RLK::FindRow(
      ROSTER_TABLE_COLLEGES, [id](const uint8_t* r) { return RosterRecord_ReadField(r, COLLEGEDATA_ID) == id; },
      out_index));
}

void* RosterData_FindPlaybookById(int32_t id, int32_t* out_index) {
  return RLK::FindRow(
      ROSTER_TABLE_PLAYBOOKS,
      [id](const uint8_t* r) {
        int32_t v;
        // Copying the bytes avoids reading an int32_t through a pointer that may not be aligned
        // for it.
        std::memcpy(&v, r + RLK::kPlaybookIdOffset, 4);
        return v == id;
      },
      out_index);
}

// ---------------------------------------------------------------- free agents

int32_t RosterData_GetPlayerListCount() {
  const FREEAGENTDATA* block = RosterData_GetFreeAgentBlock(0);
  return block ? block->count : 0;
}

PLAYERDATA* RosterData_GetPlayerListEntry(int32_t index) {
  const FREEAGENTDATA* block = RosterData_GetFreeAgentBlock(0);
  // The index must lie below both the stored count and the array's capacity, so an oversized count
  // cannot lead to a read past the slots. A slot inside the range may still hold null.
  if (!block || index < 0 || index >= block->count || index >= FREEAGENTDATA_SLOTS) return nullptr;
  return block->players[index].get();
}

// Compares row addresses, not ids. On a miss *out_index keeps its old value, unlike the searches
// built on FindRow.
int32_t RosterData_IsInPlayerList(const PLAYERDATA* player, int32_t* out_index) {
  const FREEAGENTDATA* block = RosterData_GetFreeAgentBlock(0);
  if (!block || !player) return 0;
  for (int32_t i = 0; i < block->count && i < FREEAGENTDATA_SLOTS; ++i)
    if (block->players[i].get() == player) {
      if (out_index) *out_index = i;
      return 1;
    }
  return 0;
}

int32_t RosterData_CountListPlayersAtPosition(int32_t position) {
  const int32_t count = RosterData_GetPlayerListCount();
  // For any position the stored count is returned as it is, including entries that are null; the
  // loop below leaves those out.
  if (position == 5) return count;
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    const PLAYERDATA* p = RosterData_GetPlayerListEntry(i);
    if (p && RosterRecord_ReadField(p, PLAYERDATA_POSITION) == position) ++n;
  }
  return n;
}

PLAYERDATA* RosterData_GetListPlayerAtPosition(int32_t n, int32_t position) {
  if (position == 5) return RosterData_GetPlayerListEntry(n);
  const int32_t count = RosterData_GetPlayerListCount();
  for (int32_t i = 0; i < count && n >= 0; ++i) {
    PLAYERDATA* p = RosterData_GetPlayerListEntry(i);
    // n counts down only on entries with the wanted position, so n = 0 returns the first of them.
    if (p && RosterRecord_ReadField(p, PLAYERDATA_POSITION) == position && n-- == 0) return p;
  }
  return nullptr;
}

// Replaces one slot and leaves the block's count alone. A player written at or beyond that count
// stays invisible to the list readers until the count covers the slot.
void RosterData_SetPlayerListEntry(FREEAGENTDATA* block, int32_t index, PLAYERDATA* player) {
  if (!block || index < 0 || index >= FREEAGENTDATA_SLOTS) return;
  // A block that is not writable is left unchanged and the caller gets no signal.
  if (!RosterRecord_IsWritable(block)) return;
  block->players[index] = player;
  // The roster is marked changed only if the block belongs to it; the block's own flag is set
  // either way.
  if (RosterData_ContainsAddress(block)) RosterData_MarkRosterChanged();
  block->changed = 1;
}

// ---------------------------------------------------------------- other

uint32_t RosterData_GetGradeTextId(int32_t grade) {
  static constexpr uint32_t kGrades[13] = {0xe7666a9e, 0xa3246e06, 0xfa190221, 0x84a5d7c7, 0x8f397603,
                                           0x3e9f8c9f, 0xa8b8cfc2, 0x4f601d99, 0xdd98bbe0, 0x68e1a458,
                                           0xd4faa776, 0x23e0e420, 0xf37b1eb7};
  // Grades 0 to 12 index the table directly, so the order of its entries must not change. Anything
  // else gives 0.
  return grade >= 0 && grade < 13 ? kGrades[grade] : 0;
}

// A constant 28242 bytes, independent of the installed roster.
int32_t RosterData_GetTeamFileBufferSize() { return 26618 + 200 + 1424; }

uint8_t* RosterData_GetListItem(const ROSTERDATA_ITEM_LIST* list, int32_t index) {
  if (!list || !list->items || index < 0 || index >= list->count) return nullptr;
  // Items are 17 bytes apart with no padding, so item 3 starts at byte 51. Wider fields inside an
  // item may be unaligned and should be copied out rather than read through a cast pointer.
  return list->items + 17 * index;
}
