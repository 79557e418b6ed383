#include "league/roster/team_file.h"

#include <cstring>
#include <initializer_list>

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "engine/memory/main_heap.h"
#include "engine/text/format_braces.h"
#include "engine/text/string.h"
#include "league/game_mode/teams/injuries.h"
#include "league/records/player_data.h"
#include "league/records/record_copies.h"
#include "league/records/record_guard.h"
#include "league/records/record_utils.h"
#include "league/records/small_accessors.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/head_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/roster_text.h"
#include "league/roster/standalone_player.h"
#include "league/roster/history/team_stats.h"
#include "league/roster/tracked_store.h"
#include "league/roster/uniform_lookup.h"

namespace team_file_local {

constexpr uint32_t kFileHash = "team_file.cpp"_kzhash;
constexpr uint32_t kTeamBytes = sizeof(TEAMDATA);
constexpr uint32_t kPlayerBytes = sizeof(PLAYERDATA);
constexpr uint32_t kHeadBytes = sizeof(HEADDATA);
constexpr uint32_t kStaffBytes = sizeof(COACHDATA);
constexpr uint32_t kUniformBytes = sizeof(UNIFORMDATA);
constexpr uint32_t kVenueBytes = sizeof(STADIUMDATA);
// Team texts a file may carry, and the longest text the import reads.
constexpr uint16_t kTeamTexts[] = {80, 84, 88, 92, 372, 380};
constexpr int32_t kTextCapacity = 64;
// The tables a team file may use, in the order the blob lays them out.
constexpr int32_t kFileTables[] = {ROSTER_TABLE_STADIUMS, ROSTER_TABLE_TEAMS, ROSTER_TABLE_UNIFORMS,
                                   ROSTER_TABLE_PLAYERS,  ROSTER_TABLE_HEADS, ROSTER_TABLE_STAFF};

inline uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline uint32_t TableField(int32_t table) { return 12u * static_cast<uint32_t>(table) + 4u; }
inline uint32_t Bytes(int32_t table) { return RosterData_GetTableInfo(table).record_bytes; }

// Depth word w (0..34): the starting five, then the six levels.
inline KZPTR32<PLAYERDATA>* Depth(TEAMDATA* team, int32_t w) {
  return reinterpret_cast<KZPTR32<PLAYERDATA>*>(reinterpret_cast<uint8_t*>(team) + offsetof(TEAMDATA, starters)) + w;
}
inline PLAYERDATA* DepthPlayer(const TEAMDATA* team, int32_t w) {
  return Depth(const_cast<TEAMDATA*>(team), w)->get();
}

int32_t TextBytes(const char16_t* text) { return text ? 2 * (Util_WideStringLength(text) + 1) : 0; }
const char16_t* FieldText(const void* record, uint16_t offset) {
  return reinterpret_cast<const KZPTR32<char16_t>*>(static_cast<const uint8_t*>(record) + offset)->get();
}

// ------------------------------------------------------------ the stored file

// A file that passed the check: table places relative to its start.
struct VIEW {
  const uint8_t* base;
  uint32_t size;
  int64_t start[ROSTERDATA_TABLE_COUNT];
  int32_t count[ROSTERDATA_TABLE_COUNT];
};

// Target of the self-relative field at rel: -1 null, -2 outside [0, size).
inline int64_t Target(const VIEW& v, uint32_t rel) {
  const uint32_t value = Load32(v.base + rel);
  if (value == 0) return -1;
  const int64_t t = int64_t{rel} + static_cast<int32_t>(value - 1u);
  return t < 0 || t >= int64_t{v.size} ? -2 : t;
}

inline int64_t RowOf(const VIEW& v, int32_t table, int32_t i) { return v.start[table] + int64_t{i} * Bytes(table); }

// -1 for null, the row index, or -2 when the field names no row of table.
int32_t RowIndex(const VIEW& v, uint32_t rel, int32_t table) {
  const int64_t t = Target(v, rel);
  if (t == -1) return -1;
  if (t < v.start[table]) return -2;
  const int64_t d = t - v.start[table];
  if (d % Bytes(table) || d / Bytes(table) >= v.count[table]) return -2;
  return static_cast<int32_t>(d / Bytes(table));
}

int32_t IsTextField(const VIEW& v, uint32_t rel) {
  const int64_t t = Target(v, rel);
  if (t == -1) return 1;
  if (t < 0 || (t & 1)) return 0;
  for (int64_t at = t; at + 2 <= int64_t{v.size}; at += 2)
    if (v.base[at] == 0 && v.base[at + 1] == 0) return 1;
  return 0;
}

// The text a checked field names, cut to capacity - 1 characters; null for
// a null field.
const char16_t* ReadText(const VIEW& v, uint32_t rel, char16_t* out, int32_t capacity) {
  const int64_t t = Target(v, rel);
  if (t < 0) return nullptr;
  int32_t n = 0;
  for (; n < capacity - 1; ++n) {
    char16_t c;
    std::memcpy(&c, v.base + t + 2 * n, 2);
    if (!c) break;
    out[n] = c;
  }
  out[n] = 0;
  return out;
}

int32_t IsFileTable(int32_t table) {
  for (int32_t t : kFileTables)
    if (t == table) return 1;
  return 0;
}

int32_t CheckLayout(const uint8_t* base, uint32_t size, VIEW* v) {
  v->base = base;
  v->size = size;
  if (!base || size < ROSTERDATA_HEADER_SIZE) return 0;
  for (int32_t i = 0; i < ROSTERDATA_TABLE_COUNT; ++i) {
    const int32_t count = static_cast<int32_t>(Load32(base + 12 * i));
    v->count[i] = 0;
    v->start[i] = 0;
    if (count == 0) continue;
    if (count < 0 || !IsFileTable(i)) return 0;
    const int64_t t = Target(*v, TableField(i));
    if (t < ROSTERDATA_HEADER_SIZE || (t & 3) || t + int64_t{count} * Bytes(i) > int64_t{size}) return 0;
    v->count[i] = count;
    v->start[i] = t;
  }
  const int32_t players = v->count[ROSTER_TABLE_PLAYERS];
  if (v->count[ROSTER_TABLE_TEAMS] != 1 || players > TEAM_FILE_MAX_PLAYERS) return 0;
  if (base[v->start[ROSTER_TABLE_TEAMS] + offsetof(TEAMDATA, player_count)] != players) return 0;
  if (v->count[ROSTER_TABLE_HEADS] != players || v->count[ROSTER_TABLE_STAFF] > TEAM_FILE_MAX_STAFF) return 0;
  if (v->count[ROSTER_TABLE_UNIFORMS] > 2 || v->count[ROSTER_TABLE_STADIUMS] > 1) return 0;
  return 1;
}

int32_t CheckTeam(const VIEW& v) {
  const uint32_t team = static_cast<uint32_t>(v.start[ROSTER_TABLE_TEAMS]);
  const int32_t players = v.count[ROSTER_TABLE_PLAYERS];
  for (int32_t s = 0; s < TEAM_FILE_MAX_PLAYERS; ++s) {
    const int32_t row = RowIndex(v, team + 4 * s, ROSTER_TABLE_PLAYERS);
    if (row == -2 || (s < players && row < 0) || (s >= players && row != -1)) return 0;
  }
  for (uint16_t offset : kTeamTexts)
    if (!IsTextField(v, team + offset)) return 0;
  if (RowIndex(v, team + offsetof(TEAMDATA, arena), ROSTER_TABLE_STADIUMS) == -2) return 0;
  for (int32_t s = 0; s < TEAM_FILE_MAX_STAFF; ++s)
    if (RowIndex(v, team + offsetof(TEAMDATA, staff) + 4 * s, ROSTER_TABLE_STAFF) == -2) return 0;
  for (int32_t w = 0; w < TEAM_FILE_DEPTH_WORDS; ++w) {
    const int32_t slot = static_cast<int32_t>(Load32(v.base + team + offsetof(TEAMDATA, starters) + 4 * w));
    if (slot < -1 || slot >= players) return 0;
  }
  return 1;
}

int32_t CheckRecords(const VIEW& v) {
  const int32_t colleges = RosterData_GetCollegeCount();
  const int32_t teams = RosterData_GetTeamCount();
  for (int32_t i = 0; i < v.count[ROSTER_TABLE_PLAYERS]; ++i) {
    const uint32_t row = static_cast<uint32_t>(RowOf(v, ROSTER_TABLE_PLAYERS, i));
    for (uint16_t offset : {0, 4, 236})
      if (!IsTextField(v, row + offset)) return 0;
    if (RowIndex(v, row + offsetof(PLAYERDATA, head), ROSTER_TABLE_HEADS) == -2) return 0;
    const int32_t college = static_cast<int32_t>(Load32(v.base + row + 36));
    const int32_t team = static_cast<int32_t>(Load32(v.base + row + 40));
    if (college < -1 || college >= colleges || team < -1 || team >= teams) return 0;
  }
  for (int32_t i = 0; i < v.count[ROSTER_TABLE_STAFF]; ++i) {
    const uint32_t row = static_cast<uint32_t>(RowOf(v, ROSTER_TABLE_STAFF, i));
    if (!IsTextField(v, row) || !IsTextField(v, row + 4)) return 0;
  }
  for (int32_t i = 0; i < v.count[ROSTER_TABLE_UNIFORMS]; ++i) {
    const uint32_t row = static_cast<uint32_t>(RowOf(v, ROSTER_TABLE_UNIFORMS, i));
    if (!IsTextField(v, row + 8) || !IsTextField(v, row + 12)) return 0;
  }
  for (int32_t i = 0; i < v.count[ROSTER_TABLE_STADIUMS]; ++i)
    for (int32_t k = 0; k < STADIUMDATA_TEXTS; ++k)
      if (!IsTextField(v, static_cast<uint32_t>(RowOf(v, ROSTER_TABLE_STADIUMS, i)) + 8 + 4 * k)) return 0;
  return 1;
}

int32_t Check(const void* file, uint32_t size, VIEW* v) {
  return CheckLayout(static_cast<const uint8_t*>(file), size, v) && CheckTeam(*v) && CheckRecords(*v);
}

// ------------------------------------------------------------ building

struct COUNTS {
  int32_t teams, players, uniforms, venues, staff;
};

COUNTS Count(const TEAMDATA* team, const TEAMDATA* second, const UNIFORMDATA* home, const UNIFORMDATA* away,
             const STADIUMDATA* venue) {
  COUNTS c = {0, 0, (home != nullptr) + (away != nullptr), venue != nullptr, 0};
  for (const TEAMDATA* t : {team, second}) {
    if (!t) continue;
    ++c.teams;
    c.players += t->player_count < TEAM_FILE_MAX_PLAYERS ? t->player_count : TEAM_FILE_MAX_PLAYERS;
    for (const auto& s : t->staff) c.staff += s.get() != nullptr;
  }
  return c;
}

uint32_t RecordBytes(const COUNTS& c) {
  return ROSTERDATA_HEADER_SIZE + kVenueBytes * c.venues + kTeamBytes * c.teams + kUniformBytes * c.uniforms +
         (kPlayerBytes + kHeadBytes) * c.players + kStaffBytes * c.staff;
}

// Every text the blob may carry, with its terminator.
uint32_t TextBound(const TEAMDATA* team, const UNIFORMDATA* home, const UNIFORMDATA* away) {
  uint32_t bytes = 0;
  for (uint16_t offset : kTeamTexts) bytes += TextBytes(FieldText(team, offset));
  const int32_t n = team->player_count < TEAM_FILE_MAX_PLAYERS ? team->player_count : TEAM_FILE_MAX_PLAYERS;
  for (int32_t s = 0; s < n; ++s)
    if (const PLAYERDATA* p = team->players[s].get())
      for (uint16_t offset : {0, 4, 236}) bytes += TextBytes(FieldText(p, offset));
  for (const auto& s : team->staff)
    if (s.get()) bytes += TextBytes(s->first_name.get()) + TextBytes(s->last_name.get());
  for (const UNIFORMDATA* u : {home, away})
    if (u) bytes += TextBytes(u->text8.get()) + TextBytes(u->text12.get());
  return bytes;
}

// Lays the blob out and copies the records; the end of the texts, or null.
uint8_t* Build(const TEAMDATA* team, const TEAMDATA* second, const UNIFORMDATA* home, const UNIFORMDATA* away,
               const STADIUMDATA* venue, void* out) {
  if (!team || !out || !Window_Contains(out, ROSTERDATA_HEADER_SIZE) || (reinterpret_cast<uintptr_t>(out) & 3))
    return nullptr;
  const COUNTS c = Count(team, second, home, away, venue);
  auto* base = static_cast<uint8_t*>(out);
  auto* header = static_cast<ROSTERDATA_HEADER*>(out);
  std::memset(header, 0, ROSTERDATA_HEADER_SIZE);
  ROSTERDATA_TABLE* tables = header->tables;
  tables[ROSTER_TABLE_TEAMS].count = c.teams;
  tables[ROSTER_TABLE_TEAMS].records = base + ROSTERDATA_HEADER_SIZE + kVenueBytes * c.venues;
  tables[ROSTER_TABLE_PLAYERS].count = c.players;
  tables[ROSTER_TABLE_HEADS].count = c.players;
  tables[ROSTER_TABLE_UNIFORMS].count = c.uniforms;
  tables[ROSTER_TABLE_UNIFORMS].records = tables[ROSTER_TABLE_TEAMS].records.get() + kTeamBytes * c.teams;
  tables[ROSTER_TABLE_PLAYERS].records = tables[ROSTER_TABLE_UNIFORMS].records.get() + kUniformBytes * c.uniforms;
  tables[ROSTER_TABLE_HEADS].records = tables[ROSTER_TABLE_PLAYERS].records.get() + kPlayerBytes * c.players;
  tables[ROSTER_TABLE_STADIUMS].count = c.venues;
  tables[ROSTER_TABLE_STADIUMS].records = c.venues ? base + ROSTERDATA_HEADER_SIZE : nullptr;

  uint8_t* records = base + ROSTERDATA_HEADER_SIZE;
  char16_t* texts = reinterpret_cast<char16_t*>(base + RecordBytes(c));
  if (venue) RosterData_CopyVenueToBlob(venue, &records, &texts);
  TEAMDATA* copies[2] = {};
  const TEAMDATA* sources[2] = {team, second};
  for (int32_t k = 0; k < 2; ++k) {
    if (!sources[k]) continue;
    copies[k] = reinterpret_cast<TEAMDATA*>(records);
    RosterData_CopyTeamToBlob(sources[k], &records, &texts);
  }
  if (venue) copies[0]->arena = reinterpret_cast<STADIUMDATA*>(base + ROSTERDATA_HEADER_SIZE);
  for (const UNIFORMDATA* u : {home, away})
    if (u) RosterRecord_CopyUniformWithTexts(u, &records, &texts);

  auto* heads = reinterpret_cast<HEADDATA*>(tables[ROSTER_TABLE_HEADS].records.get());
  int32_t head_index = 0;
  for (int32_t k = 0; k < 2; ++k) {
    if (!sources[k]) continue;
    const TEAMDATA* source = sources[k];
    TEAMDATA* copy = copies[k];
    copy->player_count = source->player_count;
    const int32_t n = source->player_count < TEAM_FILE_MAX_PLAYERS ? source->player_count : TEAM_FILE_MAX_PLAYERS;
    for (int32_t s = 0; s < n; ++s) {
      const PLAYERDATA* player = source->players[s].get();
      auto* row = reinterpret_cast<PLAYERDATA*>(records);
      copy->players[s] = row;
      for (int32_t w = 0; w < TEAM_FILE_DEPTH_WORDS; ++w)
        if (player && DepthPlayer(source, w) == player) *Depth(copy, w) = row;
      if (player) {
        RosterRecord_ExportPlayer(player, &records, &texts);
      } else {
        std::memset(row, 0, kPlayerBytes);
        records += kPlayerBytes;
      }
      HEADDATA* head = heads + head_index++;
      std::memset(head, 0, kHeadBytes);
      if (player && player->head.get()) RosterData_CopyHeadValues(head, player->head.get());
      row->head = head;
    }
  }
  records = reinterpret_cast<uint8_t*>(heads + head_index);
  tables[ROSTER_TABLE_STAFF].count = 0;
  tables[ROSTER_TABLE_STAFF].records = records;
  for (int32_t k = 0; k < 2; ++k) {
    if (!sources[k]) continue;
    for (int32_t s = 0; s < TEAM_FILE_MAX_STAFF; ++s) {
      const COACHDATA* staff = sources[k]->staff[s].get();
      if (!staff) {
        copies[k]->staff[s] = nullptr;
        continue;
      }
      copies[k]->staff[s] = reinterpret_cast<COACHDATA*>(records);
      RosterRecord_ExportStaff(staff, &records, &texts);
      ++tables[ROSTER_TABLE_STAFF].count;
    }
  }
  return reinterpret_cast<uint8_t*>(texts);
}

// Window offsets of a built blob back to self-relative values, the table
// pointers last.
void ToStored(ROSTERDATA_HEADER* header) {
  for (int32_t table : kFileTables) {
    const ROSTERDATA_TABLE_INFO& info = RosterData_GetTableInfo(table);
    uint8_t* rows = header->tables[table].records.get();
    for (int32_t i = 0; rows && i < header->tables[table].count; ++i)
      for (int32_t r = 0; r < info.run_count; ++r)
        for (uint32_t k = 0; k < info.runs[r].count; ++k) {
          auto* field = reinterpret_cast<uint32_t*>(rows + info.record_bytes * i + info.runs[r].offset + 4 * k);
          if (*field) *field -= Window_ToOffset(field) - 1u;
        }
  }
  for (int32_t table = 0; table < ROSTERDATA_TABLE_COUNT; ++table) {
    auto* field = reinterpret_cast<uint32_t*>(&header->tables[table].records);
    if (*field) *field -= Window_ToOffset(field) - 1u;
  }
}

// ------------------------------------------------------------ importing

struct SWITCHES {
  static void Set(int32_t flag) {
    RosterRecord_SetPlayerMarkSuppressed(flag);
    RosterRecord_SetTeamMarkSuppressed(flag);
    RosterRecord_SetStaffMarkSuppressed(flag);
    RosterRecord_SetUniformMarkSuppressed(flag);
    RosterData_SetTeamStatTrackingSuspended(flag);
    RosterData_SetArenaTrackingSuspended(flag);
  }
};

// Copies the team fields the import takes over, in record order: runs of
// words, halfwords or bytes {first, last, unit}.
struct SPAN {
  uint16_t first, last;
  uint8_t unit;
};
constexpr SPAN kTeamSpans[] = {
    {96, 108, 4},  {116, 120, 2}, {122, 139, 1}, {140, 140, 4}, {156, 160, 4}, {200, 207, 1},
    {356, 371, 1}, {376, 376, 4}, {480, 483, 1}, {488, 488, 4}, {492, 494, 2}, {496, 500, 4},
    {504, 524, 4}, {528, 532, 2}, {534, 535, 1}, {536, 748, 4}, {752, 756, 4},
};

inline RECORD_FIELD Part(uint32_t offset, uint32_t unit) {
  return RECORD_FIELD{static_cast<uint16_t>(offset & ~3u), static_cast<uint8_t>((offset & 3u) * 8u),
                      static_cast<uint8_t>(unit * 8u), 0};
}

void CopyTeamFields(TEAMDATA* target, const TEAMDATA& file) {
  for (const SPAN& s : kTeamSpans)
    for (uint32_t at = s.first; at <= s.last; at += s.unit) {
      const RECORD_FIELD f = Part(at, s.unit);
      RosterRecord_StoreTeamField(target, f, RosterRecord_ReadField(&file, f));
    }
  const RECORD_FIELD bit0 = {760, 0, 1, 0};
  RosterRecord_StoreTeamField(target, bit0, RosterRecord_ReadField(&file, bit0));
}

// The player words the import copies: all but the references, the unique
// id (+282), the status code (+32 bits 5-6) and the season-stat slots
// (+68..+115: row numbers of another roster; the slot keeps its own).
void CopyPlayerFields(PLAYERDATA* g, const PLAYERDATA& f) {
  constexpr uint16_t kSkipped[] = {0, 4, 20, 32, 36, 40, 44, 48, 236, 272, 276, 280};
  for (uint16_t at = 0; at < kPlayerBytes; at += 4) {
    bool skip = at >= offsetof(PLAYERDATA, stat_slots) && at < offsetof(PLAYERDATA, word116);
    for (uint16_t s : kSkipped) skip |= s == at;
    if (skip) continue;
    const RECORD_FIELD w = {at, 0, 32, 0};
    RosterRecord_StorePlayerField(g, w, RosterRecord_ReadField(&f, w));
  }
  for (RECORD_FIELD part : {RECORD_FIELD{32, 0, 5, 0}, RECORD_FIELD{32, 7, 25, 0}, RECORD_FIELD{280, 0, 16, 0}})
    RosterRecord_StorePlayerField(g, part, RosterRecord_ReadField(&f, part));
}

void CopyStaffFields(COACHDATA* g, const COACHDATA& f, int32_t team_id) {
  constexpr RECORD_FIELD kFields[] = {
      {8, 0, 32, 0},   {116, 0, 32, 0}, {120, 0, 32, 0}, {124, 0, 21, 0},
      {128, 13, 17, 0}, {132, 0, 19, 0},
  };
  const RECORD_FIELD first = {8, 0, 32, 0};
  RosterRecord_StoreStaffField(g, first, RosterRecord_ReadField(&f, first));
  for (uint32_t at = 92; at <= 114; ++at) {
    const RECORD_FIELD b = Part(at, 1);
    RosterRecord_StoreStaffField(g, b, RosterRecord_ReadField(&f, b));
  }
  for (size_t i = 1; i < sizeof(kFields) / sizeof(kFields[0]); ++i)
    RosterRecord_StoreStaffField(g, kFields[i], RosterRecord_ReadField(&f, kFields[i]));
  // The file's team id names the exporting roster's team: the staff now
  // works for the target.
  RosterRecord_StoreStaffField(g, RECORD_FIELD{128, 0, 13, 0}, team_id);
}

inline int32_t Ref(const void* p) { return static_cast<int32_t>(Window_ToOffset(p)); }

// A text of the pool for a uniform or team text of the file: the first equal
// text of another uniform, else a copy of its own, else the empty text.
char16_t* SharedUniformText(const char16_t* text, int32_t second_text, const UNIFORMDATA* home,
                            const UNIFORMDATA* away) {
  if (!text) return nullptr;
  const int32_t count = RosterData_GetUniformCount();
  for (int32_t i = 0; i < count; ++i) {
    const UNIFORMDATA* u = RosterData_GetUniform(i);
    if (!u || u == home || u == away) continue;
    char16_t* other = second_text ? u->text12.get() : u->text8.get();
    if (other && Util_WideStringsEqual(other, text)) return other;
  }
  if (char16_t* copy = RosterData_AddText(text, Util_WideStringLength(text) + 1)) return copy;
  return const_cast<char16_t*>(RosterData_GetEmptyText());
}

void ImportUniform(UNIFORMDATA* target, const VIEW& v, int32_t index, int32_t team_id, const UNIFORMDATA* home,
                   const UNIFORMDATA* away) {
  if (!target || index >= v.count[ROSTER_TABLE_UNIFORMS] || !RosterRecord_IsWritable(target)) return;
  const uint32_t row = static_cast<uint32_t>(RowOf(v, ROSTER_TABLE_UNIFORMS, index));
  char16_t t8[kTextCapacity], t12[kTextCapacity];
  const char16_t* text8 = ReadText(v, row + 8, t8, kTextCapacity);
  const char16_t* text12 = ReadText(v, row + 12, t12, kTextCapacity);
  std::memcpy(target, v.base + row, kUniformBytes);
  // The file's texts are self-relative values until they are given here.
  target->text8 = SharedUniformText(text8, 0, home, away);
  target->text12 = SharedUniformText(text12, 1, home, away);
  RosterRecord_StoreUniformField(target, RECORD_FIELD{0, 0, 16, 0}, team_id);
  RosterRecord_MarkUniformModified(target);
}

// A free staff record of the role that no team claims: the status-1 rule
// of the search alone would hand out another team's own staff.
COACHDATA* FreeStaff(int32_t role) {
  for (int32_t n = 0;; ++n) {
    COACHDATA* s = RosterData_FindFreeStaff(n, role);
    if (!s || RosterRecord_ReadField(s, RECORD_FIELD{128, 0, 13, 0}) == COACHDATA_NO_TEAM) return s;
  }
}

void ImportStaff(TEAMDATA* target, const VIEW& v, int32_t team_id) {
  const uint32_t team = static_cast<uint32_t>(v.start[ROSTER_TABLE_TEAMS]);
  for (int32_t s = 0; s < TEAM_FILE_MAX_STAFF; ++s) {
    const int32_t row = RowIndex(v, team + offsetof(TEAMDATA, staff) + 4 * s, ROSTER_TABLE_STAFF);
    if (row < 0) continue;  // an empty file slot keeps the target's staff
    const uint32_t at = static_cast<uint32_t>(RowOf(v, ROSTER_TABLE_STAFF, row));
    COACHDATA f;
    std::memcpy(&f, v.base + at, kStaffBytes);
    COACHDATA* g = target->staff[s].get();
    if (!g) g = FreeStaff(RosterRecord_ReadField(&f, COACHDATA_ROLE));
    if (!g) continue;
    RosterRecord_StoreTeamField(target, RECORD_FIELD{static_cast<uint16_t>(164 + 4 * s), 0, 32, 0}, Ref(g));
    for (uint16_t offset : {0, 4}) {
      char16_t buffer[PLAYER_TEXT_CAPACITY];
      const char16_t* text = ReadText(v, at + offset, buffer, PLAYER_TEXT_CAPACITY);
      if (!text) continue;
      const char16_t* stored = RosterData_FindNameText(text);
      if (!stored) stored = RosterData_AddText(text, PLAYER_TEXT_CAPACITY);
      if (stored) RosterRecord_StoreStaffField(g, RECORD_FIELD{offset, 0, 32, 0}, Ref(stored));
    }
    CopyStaffFields(g, f, team_id);
  }
}

int32_t ImportPlayers(TEAMDATA* target, const VIEW& v) {
  const uint32_t team = static_cast<uint32_t>(v.start[ROSTER_TABLE_TEAMS]);
  const int32_t count = v.count[ROSTER_TABLE_PLAYERS];
  for (int32_t k = 0; k < count; ++k) {
    PLAYERDATA* g = RosterData_FindFreeTeamPlayerSlot();
    if (!g) return 0;
    const uint32_t at = static_cast<uint32_t>(RowOf(v, ROSTER_TABLE_PLAYERS, RowIndex(v, team + 4 * k, ROSTER_TABLE_PLAYERS)));
    PLAYERDATA f;
    std::memcpy(&f, v.base + at, kPlayerBytes);
    RosterRecord_StoreTeamField(target, RECORD_FIELD{static_cast<uint16_t>(4 * k), 0, 32, 0}, Ref(g));
    const int32_t status = RosterRecord_ReadField(g, PLAYERDATA_SLOT_KIND);
    const uint16_t unique_id = g->unique_id;
    const KZPTR32<HEADDATA> head = g->head;
    char16_t first[PLAYER_TEXT_CAPACITY], last[PLAYER_TEXT_CAPACITY], text236[PLAYER_TEXT_CAPACITY];
    const char16_t* first_text = ReadText(v, at + 0, first, PLAYER_TEXT_CAPACITY);
    const char16_t* last_text = ReadText(v, at + 4, last, PLAYER_TEXT_CAPACITY);
    const char16_t* other_text = ReadText(v, at + 236, text236, PLAYER_TEXT_CAPACITY);
    if (RosterRecord_IsWritable(g)) {
      if (first_text && g->first_name) RosterData_StoreSlotText(&g->first_name, g, first_text, PLAYER_TEXT_CAPACITY);
      if (last_text && g->last_name) RosterData_StoreSlotText(&g->last_name, g, last_text, PLAYER_TEXT_CAPACITY);
    }
    CopyPlayerFields(g, f);
    if (other_text && g->text236 && RosterRecord_IsWritable(g))
      RosterData_StoreSlotText(&g->text236, g, other_text, PLAYER_TEXT_CAPACITY);
    for (uint16_t offset : {48, 272}) RosterRecord_StorePlayerField(g, RECORD_FIELD{offset, 0, 32, 0}, 0);
    const int32_t head_row = RowIndex(v, at + offsetof(PLAYERDATA, head), ROSTER_TABLE_HEADS);
    if (head.get() && head_row >= 0 && RosterRecord_IsWritable(g))
      std::memcpy(head.get(), v.base + RowOf(v, ROSTER_TABLE_HEADS, head_row), kHeadBytes);
    RosterRecord_StorePlayerField(g, PLAYERDATA_SLOT_KIND, status);
    RosterRecord_StorePlayerField(g, PLAYERDATA_ACTIVE, 1);
    RosterRecord_StorePlayerField(g, PLAYERDATA_UNIQUE_ID, unique_id);
    RosterRecord_StorePlayerField(g, RECORD_FIELD{44, 0, 32, 0}, static_cast<int32_t>(head.offset));
    RosterRecord_StorePlayerField(g, RECORD_FIELD{20, 0, 32, 0}, Ref(target));
    RosterRecord_StorePlayerField(g, RECORD_FIELD{276, 0, 32, 0}, Ref(target));
    GameMode_SetPlayerInjury(g, 0, 0, 0);
  }
  return 1;
}

int32_t CountFreeTeamPlayerSlots() {
  const int32_t count = RosterData_GetTableCount(ROSTER_TABLE_PLAYERS);
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    const auto* p = static_cast<const PLAYERDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_PLAYERS, i));
    n += p && RosterRecord_ReadField(p, PLAYERDATA_SLOT_KIND) == 2 && !RosterRecord_ReadField(p, PLAYERDATA_ACTIVE);
  }
  return n;
}

void ImportVenue(TEAMDATA* target, const char16_t* name, const char16_t* text88) {
  STADIUMDATA* arena = target->arena.get();
  if (!arena) return;
  char16_t title[32];
  const char16_t* format = Util_GetLocalize().FindString(TEAM_FILE_VENUE_TEXT_HASH);
  Util_FormatBraces(title, 32, format ? format : u"{0}", name ? name : u"");
  char16_t short_name[PLAYER_TEXT_CAPACITY];
  Util_CopyWideString(short_name, text88 ? text88 : u"", PLAYER_TEXT_CAPACITY);
  RosterData_SetArenaNames(arena, title, title, short_name);
}

}  // namespace team_file_local

namespace TFL = team_file_local;

ROSTERDATA* RosterData_BuildTeamBlob(const TEAMDATA* team, const TEAMDATA* second_team, const UNIFORMDATA* home,
                                     const UNIFORMDATA* away, const STADIUMDATA* venue, void* out) {
  return TFL::Build(team, second_team, home, away, venue, out) ? static_cast<ROSTERDATA*>(out) : nullptr;
}

uint32_t RosterData_ExportTeamFile(void* out, uint32_t capacity, const TEAMDATA* team) {
  if (!out || !team || team->player_count > TEAM_FILE_MAX_PLAYERS) return 0;
  const int32_t n = team->player_count;
  for (int32_t s = 0; s < n; ++s)
    if (!team->players[s]) return 0;
  int32_t slots[TEAM_FILE_DEPTH_WORDS];
  for (int32_t w = 0; w < TEAM_FILE_DEPTH_WORDS; ++w) {
    slots[w] = -1;
    for (int32_t s = 0; s < n; ++s)
      if (TFL::DepthPlayer(team, w) && TFL::DepthPlayer(team, w) == team->players[s].get()) slots[w] = s;
  }
  const UNIFORMDATA* home = RosterData_GetDefaultTeamUniform(0, team);
  const UNIFORMDATA* away = RosterData_GetDefaultTeamUniform(1, team);
  const TFL::COUNTS c = TFL::Count(team, nullptr, home, away, nullptr);
  const uint32_t bound = TFL::RecordBytes(c) + TFL::TextBound(team, home, away) + 4;
  auto* scratch = static_cast<uint8_t*>(Util_AllocMemory(bound, 4, TFL::kFileHash, __LINE__));
  if (!scratch) return 0;
  std::memset(scratch, 0, bound);
  const uint8_t* end = TFL::Build(team, nullptr, home, away, nullptr, scratch);
  uint32_t size = end ? static_cast<uint32_t>((end - scratch + 3) & ~3) : 0;
  if (size && size <= capacity) {
    auto* header = reinterpret_cast<ROSTERDATA_HEADER*>(scratch);
    TEAMDATA* copy = reinterpret_cast<TEAMDATA*>(header->tables[ROSTER_TABLE_TEAMS].records.get());
    auto* players = reinterpret_cast<PLAYERDATA*>(header->tables[ROSTER_TABLE_PLAYERS].records.get());
    auto* staff = reinterpret_cast<COACHDATA*>(header->tables[ROSTER_TABLE_STAFF].records.get());
    int32_t college[TEAM_FILE_MAX_PLAYERS], team_row[TEAM_FILE_MAX_PLAYERS];
    for (int32_t s = 0; s < n; ++s) {
      RosterRecord_StorePlayerField(&players[s], PLAYERDATA_BIRTH_YEAR,
                                    TEAM_FILE_BIRTH_YEAR_BASE - RosterRecord_GetAge(&players[s]));
      const PLAYERDATA* source = team->players[s].get();
      college[s] = RosterData_GetTableRecordIndex(ROSTER_TABLE_COLLEGES, source->college.get());
      team_row[s] = RosterData_GetTableRecordIndex(ROSTER_TABLE_TEAMS, source->team2.get());
    }
    // Season-stat rows of this roster would name unrelated rows elsewhere.
    for (int16_t& slot : copy->stat_slots) slot = -1;
    for (int32_t i = 0; i < header->tables[ROSTER_TABLE_STAFF].count; ++i)
      for (int16_t& slot : staff[i].stat_slots) slot = -1;
    TFL::ToStored(header);
    copy->word752 &= ~(1u << 31);
    for (int32_t s = 0; s < n; ++s) {
      std::memcpy(reinterpret_cast<uint8_t*>(&players[s]) + 36, &college[s], 4);
      std::memcpy(reinterpret_cast<uint8_t*>(&players[s]) + 40, &team_row[s], 4);
    }
    std::memcpy(reinterpret_cast<uint8_t*>(copy) + offsetof(TEAMDATA, starters), slots, sizeof(slots));
    std::memcpy(out, scratch, size);
  } else {
    size = 0;
  }
  Main_GetMainHeap()->Free(scratch, TFL::kFileHash, __LINE__);
  return size;
}

int32_t RosterData_CheckTeamFile(const void* file, uint32_t size) {
  TFL::VIEW v;
  return TFL::Check(file, size, &v);
}

int32_t RosterData_ImportTeamFile(const void* file, uint32_t size, TEAMDATA* target) {
  TFL::VIEW v;
  if (!target || !TFL::Check(file, size, &v) || !RosterRecord_IsWritable(target)) return 0;
  // Only an empty custom-team slot is kept in reserve for a file's team.
  if (RosterRecord_ReadField(target, RECORD_FIELD{496, 26, 6, 0}) != 4 || target->player_count != 0) return 0;
  UNIFORMDATA* home = RosterData_GetDefaultTeamUniform(0, target);
  UNIFORMDATA* away = RosterData_GetDefaultTeamUniform(1, target);
  if (!home || !away) return 0;
  const int32_t players = v.count[ROSTER_TABLE_PLAYERS];
  if (TFL::CountFreeTeamPlayerSlots() < players) return 0;

  TFL::SWITCHES::Set(1);
  const int32_t team_id = target->team_id;
  const uint32_t at = static_cast<uint32_t>(v.start[ROSTER_TABLE_TEAMS]);
  TEAMDATA file_team;
  std::memcpy(&file_team, v.base + at, sizeof(TEAMDATA));
  int32_t slots[TEAM_FILE_DEPTH_WORDS];
  std::memcpy(slots, v.base + at + offsetof(TEAMDATA, starters), sizeof(slots));
  int32_t college[TEAM_FILE_MAX_PLAYERS], team_row[TEAM_FILE_MAX_PLAYERS];
  for (int32_t k = 0; k < players; ++k) {
    const uint32_t row = static_cast<uint32_t>(TFL::RowOf(v, ROSTER_TABLE_PLAYERS, TFL::RowIndex(v, at + 4 * k, ROSTER_TABLE_PLAYERS)));
    college[k] = static_cast<int32_t>(TFL::Load32(v.base + row + 36));
    team_row[k] = static_cast<int32_t>(TFL::Load32(v.base + row + 40));
  }

  TFL::CopyTeamFields(target, file_team);
  RosterRecord_StoreTeamField(target, RECORD_FIELD{496, 26, 6, 0}, 4);
  RosterRecord_StoreTeamField(target, RECORD_FIELD{116, 0, 16, 0}, team_id);
  RosterData_SetTeamCurrentStat(target, 0, 0);
  RosterData_SetTeamCurrentStat(target, 1, 0);

  constexpr struct {
    uint16_t offset;
    int32_t capacity;
  } kTexts[] = {{80, 16}, {84, 4}, {88, 16}, {92, 16}, {380, 16}};
  char16_t name[TFL::kTextCapacity] = {}, text88[TFL::kTextCapacity] = {};
  const char16_t* name_text = TFL::ReadText(v, at + 80, name, TFL::kTextCapacity);
  const char16_t* text88_text = TFL::ReadText(v, at + 88, text88, TFL::kTextCapacity);
  for (const auto& t : kTexts) {
    char16_t buffer[TFL::kTextCapacity];
    const char16_t* text = TFL::ReadText(v, at + t.offset, buffer, t.capacity);
    auto* field = reinterpret_cast<KZPTR32<char16_t>*>(reinterpret_cast<uint8_t*>(target) + t.offset);
    if (text && field->get()) RosterData_StoreSlotText(field, target, text, t.capacity);
  }
  TFL::ImportVenue(target, name_text, text88_text);

  TFL::ImportUniform(home, v, 0, team_id, home, away);
  TFL::ImportUniform(away, v, 1, team_id, home, away);
  char16_t buffer372[TFL::kTextCapacity];
  if (const char16_t* text372 = TFL::ReadText(v, at + 372, buffer372, TFL::kTextCapacity))
    RosterRecord_StoreTeamField(target, RECORD_FIELD{372, 0, 32, 0},
                                TFL::Ref(TFL::SharedUniformText(text372, 1, home, away)));

  if (!TFL::ImportPlayers(target, v)) {
    TFL::SWITCHES::Set(0);
    return 0;
  }
  TFL::ImportStaff(target, v, team_id);
  for (int32_t k = 0; k < players; ++k) {
    PLAYERDATA* p = target->players[k].get();
    if (!p) continue;
    RosterRecord_StorePlayerField(p, RECORD_FIELD{36, 0, 32, 0}, TFL::Ref(RosterData_GetCollege(college[k])));
    RosterRecord_StorePlayerField(p, RECORD_FIELD{40, 0, 32, 0}, TFL::Ref(RosterData_GetTeam(team_row[k])));
  }
  for (int32_t w = 0; w < TEAM_FILE_DEPTH_WORDS; ++w) {
    const PLAYERDATA* p = slots[w] >= 0 ? target->players[slots[w]].get() : nullptr;
    RosterRecord_StoreTeamField(target, RECORD_FIELD{static_cast<uint16_t>(208 + 4 * w), 0, 32, 0}, TFL::Ref(p));
  }
  RosterRecord_StoreTeamField(target, RECORD_FIELD{496, 0, 2, 0}, 0);
  RosterRecord_StoreTeamField(target, RECORD_FIELD{760, 0, 1, 0}, 1);
  TFL::SWITCHES::Set(0);
  return 1;
}
