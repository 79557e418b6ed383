#include "league/roster/roster_data.h"

#include <cstdio>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/memory/main_heap.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_start.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/ratings/league_rating_stats.h"
#include "league/records/teams/team_operations.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/coach_stats.h"
#include "league/roster/history/league_history.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "league/roster/tracked_store.h"

namespace roster_data_local {

constexpr uint32_t kFileHash = "roster_data.cpp"_kzhash;

// ------------------------------------------------------------ table list

constexpr ROSTERDATA_REFERENCE_RUN kDirtyRuns[] = {{0, 1, ROSTER_REF_ANY}};
constexpr ROSTERDATA_REFERENCE_RUN kPlayerRuns[] = {
    {0, 2, ROSTER_REF_TEXT},    {20, 1, ROSTER_REF_TEAM}, {36, 1, ROSTER_REF_COLLEGE}, {40, 1, ROSTER_REF_TEAM},
    {44, 1, ROSTER_REF_HEAD},   {48, 1, ROSTER_REF_ANY},  {236, 1, ROSTER_REF_TEXT},   {272, 2, ROSTER_REF_ANY}};
constexpr ROSTERDATA_REFERENCE_RUN kStadiumRuns[] = {{8, 9, ROSTER_REF_TEXT}};
constexpr ROSTERDATA_REFERENCE_RUN kTeamRuns[] = {
    {0, 20, ROSTER_REF_PLAYER}, {80, 4, ROSTER_REF_TEXT},   {112, 1, ROSTER_REF_STADIUM}, {144, 3, ROSTER_REF_ANY},
    {164, 9, ROSTER_REF_STAFF}, {208, 35, ROSTER_REF_PLAYER}, {372, 1, ROSTER_REF_TEXT},  {380, 1, ROSTER_REF_TEXT},
    {384, 20, ROSTER_REF_RECORD}, {464, 4, ROSTER_REF_ANY}, {484, 1, ROSTER_REF_ANY}};
constexpr ROSTERDATA_REFERENCE_RUN kTextRuns[] = {{0, 1, ROSTER_REF_TEXT}};
constexpr ROSTERDATA_REFERENCE_RUN kStaffRuns[] = {{0, 2, ROSTER_REF_TEXT}};
constexpr ROSTERDATA_REFERENCE_RUN kPairRuns[] = {{0, 2, ROSTER_REF_ANY}};
constexpr ROSTERDATA_REFERENCE_RUN kUniformRuns[] = {{8, 2, ROSTER_REF_TEXT}};
constexpr ROSTERDATA_REFERENCE_RUN kSpecialRuns[] = {{0, 13, ROSTER_REF_ANY}};
constexpr ROSTERDATA_REFERENCE_RUN kHistoryRuns[] = {{0, 6, ROSTER_REF_ANY}};
constexpr ROSTERDATA_REFERENCE_RUN kFameRuns[] = {{0, 2, ROSTER_REF_ANY}, {36, 1, ROSTER_REF_ANY}};

#define KZ_RUNS(r) static_cast<uint8_t>(sizeof(r) / sizeof(r[0])), r
constexpr ROSTERDATA_TABLE_INFO kTables[ROSTERDATA_TABLE_COUNT] = {
    {"ROSTERCHECKSUMDATA", 17, ROSTER_WALK_NONE, 0, nullptr, 0xb5f7e410},
    {"DIRTYSTRINGDATA", 8, ROSTER_WALK_RECORDS, KZ_RUNS(kDirtyRuns), 0xdabaa4d3},
    {"PLAYERDATA", 464, ROSTER_WALK_RECORDS, KZ_RUNS(kPlayerRuns), 0x34e461d9},
    {"PLAYERDATA", 464, ROSTER_WALK_RECORDS, KZ_RUNS(kPlayerRuns), 0x34e461d9},
    {"PLAYERDATA", 464, ROSTER_WALK_RECORDS, KZ_RUNS(kPlayerRuns), 0x34e461d9},
    {"PLAYERDATA", 464, ROSTER_WALK_RECORDS, KZ_RUNS(kPlayerRuns), 0x34e461d9},
    {"PLAYERDATA", 464, ROSTER_WALK_RECORDS, KZ_RUNS(kPlayerRuns), 0x34e461d9},
    {"PLAYERDATA", 464, ROSTER_WALK_RECORDS, KZ_RUNS(kPlayerRuns), 0x34e461d9},
    {"FREEAGENTDATA", 4008, ROSTER_WALK_FREE_AGENTS, 0, nullptr, 0xb264d789},
    {"STADIUMDATA", 52, ROSTER_WALK_RECORDS, KZ_RUNS(kStadiumRuns), 0x97339d99},
    {"TEAMDATA", 764, ROSTER_WALK_RECORDS, KZ_RUNS(kTeamRuns), 0x45e6c0d5},
    {"COLLEGEDATA", 20, ROSTER_WALK_RECORDS, KZ_RUNS(kTextRuns), 0x352f4ae3},
    {"SCHEDULEDATA", 16, ROSTER_WALK_NONE, 0, nullptr, 0x7fffee10},
    {"SCHEDULEDATA", 16, ROSTER_WALK_NONE, 0, nullptr, 0x7fffee10},
    {"SCHEDULEDATA", 16, ROSTER_WALK_NONE, 0, nullptr, 0x7fffee10},
    {"SCHEDULEDATA", 16, ROSTER_WALK_NONE, 0, nullptr, 0x7fffee10},
    {"SCHEDULEDATA", 16, ROSTER_WALK_NONE, 0, nullptr, 0x7fffee10},
    {"COACHDATA", 136, ROSTER_WALK_RECORDS, KZ_RUNS(kStaffRuns), 0x7a5de4f7},
    {"COACHSTATDATA", 20, ROSTER_WALK_RECORDS, 0, nullptr, 0x25c87228},
    {"PLAYBOOKDATA", 220, ROSTER_WALK_RECORDS, KZ_RUNS(kTextRuns), 0xb0689dec},
    {"PLAYERSTATDATA", 40, ROSTER_WALK_RECORDS, KZ_RUNS(kPairRuns), 0x4a606a02},
    {"TEAMSTATDATA", 40, ROSTER_WALK_RECORDS, 0, nullptr, 0x51c2699b},
    {"NAMEDATA", 16, ROSTER_WALK_RECORDS, KZ_RUNS(kTextRuns), 0x054f30a1},
    {"NAMEDATA", 16, ROSTER_WALK_RECORDS, KZ_RUNS(kTextRuns), 0x054f30a1},
    {"UNIFORMDATA", 68, ROSTER_WALK_RECORDS, KZ_RUNS(kUniformRuns), 0x87afec79},
    {"HEADDATA", 104, ROSTER_WALK_NONE, 0, nullptr, 0x2d78541d},
    {"SPECIALTEAMDATA", 56, ROSTER_WALK_RECORDS, KZ_RUNS(kSpecialRuns), 0x878049d8},
    {"PLAYERRATINGDATA", 28, ROSTER_WALK_NONE, 0, nullptr, 0x47d9f037},
    {"PLAYERRATINGDATA", 28, ROSTER_WALK_NONE, 0, nullptr, 0x47d9f037},
    {"PLAYERRATINGDATA", 28, ROSTER_WALK_NONE, 0, nullptr, 0x47d9f037},
    {"PLAYERRATINGDATA", 28, ROSTER_WALK_NONE, 0, nullptr, 0x47d9f037},
    {"PLAYERRATINGDATA", 28, ROSTER_WALK_NONE, 0, nullptr, 0x47d9f037},
    {"RECORDDATA", 16, ROSTER_WALK_RECORDS, KZ_RUNS(kPairRuns), 0xfc1c866e},
    {"LEAGUEHISTORYDATA", 36, ROSTER_WALK_RECORDS, KZ_RUNS(kHistoryRuns), 0x14f41517},
    {"DRAFTDATA", 12, ROSTER_WALK_RECORDS, KZ_RUNS(kPairRuns), 0x686c5045},
    {"TRADEHISTORYDATA", 148, ROSTER_WALK_RECORDS, 0, nullptr, 0xcfb295e8},
    {"ROSTERINFODATA", 16, ROSTER_WALK_RECORDS, 0, nullptr, 0x6efeec17},
    {"MATCHUPDATA", 12, ROSTER_WALK_RECORDS, KZ_RUNS(kPairRuns), 0x4d689009},
    {"HALLOFFAMEDATA", 40, ROSTER_WALK_RECORDS, KZ_RUNS(kFameRuns), 0xb093c927},
    {"ONLINETEAMUPDATA", 12, ROSTER_WALK_RECORDS, KZ_RUNS(kPairRuns), 0x95d6a9c5},
};
#undef KZ_RUNS

// ------------------------------------------------------------ module state

struct STATE {
  ROSTERDATA* installed = nullptr;
  uint8_t* buffer = nullptr;
  uint32_t capacity = 0;
  uint32_t size = 0;
  uint8_t* work = nullptr;
  uint32_t work_size = 0;
  uint8_t* snapshot = nullptr;
  int32_t depth = 0;
  int32_t locks[ROSTERDATA_WRITE_LOCK_DEPTH + 1] = {};
  int32_t loaded = 0;
  uint32_t crc = 0;
  // Blobs whose pointers are absolute now: a second fix-up of one would
  // corrupt it, an undo of any other would too.
  ROSTERDATA* fixed[8] = {};
  ROSTERDATA_SERVICES services = {};
  ROSTERDATA_INSTALL_STEPS steps = RosterData_GetDefaultInstallSteps();
  void (*trace)(const char*) = nullptr;
};
STATE state;
char last_error[192] = "";

void Fail(const char* format, int64_t a = 0, int64_t b = 0) {
  std::snprintf(last_error, sizeof last_error, format, static_cast<long long>(a), static_cast<long long>(b));
}

void Trace(const char* step) {
  if (state.trace) state.trace(step);
}

int32_t FixedIndex(const ROSTERDATA* blob) {
  for (int32_t i = 0; i < 8; ++i)
    if (blob && state.fixed[i] == blob) return i;
  return -1;
}

void Forget(const void* blob) {
  for (ROSTERDATA*& f : state.fixed)
    if (f == blob) f = nullptr;
}

// ------------------------------------------------------------ checking

inline uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline uint16_t Load16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// Table and pool places as offsets from the blob's start.
struct LAYOUT {
  uint32_t start[ROSTERDATA_TABLE_COUNT];
  uint32_t end[ROSTERDATA_TABLE_COUNT];
  uint32_t pool_start;
  uint32_t pool_end;
  uint32_t size;
};

// Whether x is a multiple of a record size d = 2^shift x odd, without a
// division: x / 2^shift times the inverse of the odd part stays below
// 2^32 / odd exactly for the multiples.
struct DIVISOR {
  uint32_t shift, inverse, limit;
};
constexpr DIVISOR MakeDivisor(uint32_t d) {
  uint32_t shift = 0;
  while (!(d & 1u)) {
    d >>= 1;
    ++shift;
  }
  uint32_t inverse = d;  // Newton's steps double the correct low bits
  for (int i = 0; i < 5; ++i) inverse *= 2u - d * inverse;
  return {shift, inverse, 0xFFFFFFFFu / d};
}
constexpr bool IsMultiple(uint32_t x, const DIVISOR& d) {
  return !(x & ((1u << d.shift) - 1u)) && (x >> d.shift) * d.inverse <= d.limit;
}
constexpr DIVISOR kPlayerDivisor = MakeDivisor(464);
constexpr DIVISOR kTeamDivisor = MakeDivisor(764);
constexpr DIVISOR kStaffDivisor = MakeDivisor(136);
constexpr DIVISOR kStadiumDivisor = MakeDivisor(52);
constexpr DIVISOR kCollegeDivisor = MakeDivisor(20);
constexpr DIVISOR kHeadDivisor = MakeDivisor(104);
constexpr DIVISOR kRecordDivisor = MakeDivisor(16);
static_assert(IsMultiple(464 * 7, kPlayerDivisor) && !IsMultiple(464 * 7 + 4, kPlayerDivisor), "divisor");
static_assert(IsMultiple(764 * 39, kTeamDivisor) && !IsMultiple(764 * 39 - 4, kTeamDivisor), "divisor");

// Target of a stored field at rel: -1 for null, -2 when it leaves [0, size].
inline int64_t Target(const uint8_t* blob, uint32_t rel, uint32_t size) {
  const uint32_t v = Load32(blob + rel);
  if (v == 0) return -1;
  const int64_t t = int64_t{rel} + static_cast<int32_t>(v - 1u);
  return t < 0 || t > int64_t{size} ? -2 : t;
}

inline int32_t IsRow(const LAYOUT& l, int32_t table, int64_t t, const DIVISOR& d) {
  if (t < l.start[table] || t >= l.end[table]) return 0;
  return IsMultiple(static_cast<uint32_t>(t - l.start[table]), d);
}

inline int32_t IsPlayerRow(const LAYOUT& l, int64_t t) {
  for (int32_t table = ROSTER_TABLE_PLAYERS; table <= ROSTER_TABLE_PLAYERS_7; ++table)
    if (IsRow(l, table, t, kPlayerDivisor)) return 1;
  return 0;
}

// The pool ends with a terminator (checked with the header), so a text
// that starts inside it is terminated inside it.
inline int32_t IsText(const LAYOUT& l, int64_t t) { return t >= l.pool_start && t < l.pool_end && !(t & 1); }

int32_t CheckReference(const LAYOUT& l, int64_t t, uint8_t kind) {
  switch (kind) {
    case ROSTER_REF_TEXT: return IsText(l, t);
    case ROSTER_REF_PLAYER: return IsPlayerRow(l, t);
    case ROSTER_REF_TEAM: return IsRow(l, ROSTER_TABLE_TEAMS, t, kTeamDivisor);
    case ROSTER_REF_STAFF: return IsRow(l, ROSTER_TABLE_STAFF, t, kStaffDivisor);
    case ROSTER_REF_STADIUM: return IsRow(l, ROSTER_TABLE_STADIUMS, t, kStadiumDivisor);
    case ROSTER_REF_COLLEGE: return IsRow(l, ROSTER_TABLE_COLLEGES, t, kCollegeDivisor);
    case ROSTER_REF_HEAD: return IsRow(l, ROSTER_TABLE_HEADS, t, kHeadDivisor);
    case ROSTER_REF_RECORD: return IsRow(l, ROSTER_TABLE_RECORDS, t, kRecordDivisor);
    default: return t + 4 <= l.size;
  }
}

// The header's tables and pool: counts, places and that nothing the fix-up
// writes overlaps anything else it writes.
int32_t CheckHeader(const uint8_t* blob, uint32_t size, LAYOUT* l) {
  l->size = size;
  if (size < ROSTERDATA_HEADER_SIZE) {
    Fail("roster blob of %lld bytes is shorter than its header", size);
    return 0;
  }
  for (int32_t i = 0; i < ROSTERDATA_TABLE_COUNT; ++i) {
    const int32_t count = static_cast<int32_t>(Load32(blob + 12 * i));
    const int64_t t = Target(blob, 12 * i + 4, size);
    l->start[i] = l->end[i] = 0;
    if (count < 0) {
      Fail("roster table %lld has a negative count %lld", i, count);
      return 0;
    }
    if (t == -1) {
      if (count > 0) {
        Fail("roster table %lld has %lld records and no place", i, count);
        return 0;
      }
      continue;
    }
    const int64_t end = t + int64_t{count} * kTables[i].record_bytes;
    if (t == -2 || (t & 3) || end > size || (count > 0 && t < ROSTERDATA_HEADER_SIZE)) {
      Fail("roster table %lld lies outside the blob (%lld records)", i, count);
      return 0;
    }
    l->start[i] = static_cast<uint32_t>(t);
    l->end[i] = static_cast<uint32_t>(end);
  }
  int64_t pool[3];
  for (int32_t k = 0; k < 3; ++k) pool[k] = Target(blob, 480 + 4 * k, size);
  const int64_t extra = Target(blob, 492, size);
  if (pool[0] == -2 || pool[1] == -2 || pool[2] == -2 || extra == -2) {
    Fail("roster text pool pointer lies outside the blob");
    return 0;
  }
  const int none = (pool[0] == -1) + (pool[1] == -1) + (pool[2] == -1);
  l->pool_start = l->pool_end = 0;
  if (none != 0 && none != 3) {
    Fail("roster text pool is half described");
    return 0;
  }
  if (none == 0) {
    if (pool[1] < ROSTERDATA_HEADER_SIZE || pool[1] > pool[0] || pool[0] > pool[2] || ((pool[1] | pool[2]) & 1)) {
      Fail("roster text pool is out of order (start %lld, end %lld)", pool[1], pool[2]);
      return 0;
    }
    l->pool_start = static_cast<uint32_t>(pool[1]);
    l->pool_end = static_cast<uint32_t>(pool[2]);
    if (l->pool_end > l->pool_start && Load16(blob + l->pool_end - 2) != 0) {
      Fail("roster text pool does not end with a terminator");
      return 0;
    }
  }
  // Ranges that the fix-up writes or reads texts from, with the header.
  struct RANGE {
    uint32_t start, end;
    int32_t table;
  };
  RANGE ranges[ROSTERDATA_TABLE_COUNT + 2];
  int32_t n = 0;
  ranges[n++] = {0, ROSTERDATA_HEADER_SIZE, -1};
  if (l->pool_end > l->pool_start) ranges[n++] = {l->pool_start, l->pool_end, -2};
  for (int32_t i = 0; i < ROSTERDATA_TABLE_COUNT; ++i) {
    const bool writes = kTables[i].walk == ROSTER_WALK_FREE_AGENTS || kTables[i].run_count > 0;
    if (writes && l->end[i] > l->start[i]) ranges[n++] = {l->start[i], l->end[i], i};
  }
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = i; j > 0 && ranges[j].start < ranges[j - 1].start; --j) {
      const RANGE swap = ranges[j];
      ranges[j] = ranges[j - 1];
      ranges[j - 1] = swap;
    }
  for (int32_t i = 1; i < n; ++i)
    if (ranges[i].start < ranges[i - 1].end) {
      Fail("roster table %lld overlaps table %lld (-1 header, -2 text pool)", ranges[i].table, ranges[i - 1].table);
      return 0;
    }
  return 1;
}

// Row walkers specialised on each table's run list, so that the runs of a
// row unroll into straight code.
template <const auto& kRuns, uint32_t kBytes>
int32_t CheckRows(const uint8_t* blob, const LAYOUT& l, uint32_t start, uint32_t end, uint32_t* out_bad) {
  for (uint32_t row = start; row < end; row += kBytes)
    for (const ROSTERDATA_REFERENCE_RUN& run : kRuns)
      for (uint32_t k = 0; k < run.count; ++k) {
        const uint32_t rel = row + run.offset + 4 * k;
        const int64_t t = Target(blob, rel, l.size);
        if (t == -1) continue;
        if (t == -2 || !CheckReference(l, t, run.kind)) {
          *out_bad = rel;
          return 0;
        }
      }
  return 1;
}

template <const auto& kRuns, uint32_t kBytes, bool kToAbsolute>
void ConvertRows(uint8_t* blob, uint32_t bias, uint32_t start, uint32_t end);

#define KZ_ROSTER_TABLES(X)                                                                              \
  X(1, kDirtyRuns) X(2, kPlayerRuns) X(3, kPlayerRuns) X(4, kPlayerRuns) X(5, kPlayerRuns)              \
  X(6, kPlayerRuns) X(7, kPlayerRuns) X(9, kStadiumRuns) X(10, kTeamRuns) X(11, kTextRuns)              \
  X(17, kStaffRuns) X(19, kTextRuns) X(20, kPairRuns) X(22, kTextRuns) X(23, kTextRuns)                 \
  X(24, kUniformRuns) X(26, kSpecialRuns) X(32, kPairRuns) X(33, kHistoryRuns) X(34, kPairRuns)         \
  X(37, kPairRuns) X(38, kFameRuns) X(39, kPairRuns)
#define KZ_SAME_RUNS(i, list) static_assert(kTables[i].runs == list, "walker of table " #i);
KZ_ROSTER_TABLES(KZ_SAME_RUNS)
#undef KZ_SAME_RUNS

int32_t CheckTable(int32_t i, const uint8_t* blob, const LAYOUT& l, uint32_t* out_bad) {
  switch (i) {
#define KZ_CHECK(i, list) \
  case i: return CheckRows<list, kTables[i].record_bytes>(blob, l, l.start[i], l.end[i], out_bad);
    KZ_ROSTER_TABLES(KZ_CHECK)
#undef KZ_CHECK
    default: return 1;
  }
}

int32_t CheckRecords(const uint8_t* blob, const LAYOUT& l) {
  for (int32_t i = 0; i < ROSTERDATA_TABLE_COUNT; ++i) {
    const ROSTERDATA_TABLE_INFO& info = kTables[i];
    if (info.walk == ROSTER_WALK_NONE || (info.walk == ROSTER_WALK_RECORDS && !info.run_count)) continue;
    // Free-agent slots past the count are not checked: the fix-up clears
    // those that name no player.
    for (uint32_t row = l.start[i]; info.walk == ROSTER_WALK_FREE_AGENTS && row < l.end[i];
         row += info.record_bytes) {
      const uint16_t count = Load16(blob + row + 4000);
      if (count > FREEAGENTDATA_SLOTS) {
        Fail("free-agent block at %lld holds a count of %lld", row, count);
        return 0;
      }
      for (uint32_t s = 0; s < count; ++s) {
        const int64_t t = Target(blob, row + 4 * s, l.size);
        if (t != -1 && !IsPlayerRow(l, t)) {
          Fail("free-agent slot %lld at %lld names no player", s, row);
          return 0;
        }
      }
    }
    uint32_t bad = 0;
    if (info.walk == ROSTER_WALK_RECORDS && !CheckTable(i, blob, l, &bad)) {
      Fail("roster table %lld: the pointer at %lld names nothing it may name", i, bad);
      return 0;
    }
  }
  return 1;
}

int32_t Check(const uint8_t* blob, uint32_t size, LAYOUT* l) {
  return CheckHeader(blob, size, l) && CheckRecords(blob, *l);
}

// ------------------------------------------------------------ conversion

// The layout of a blob whose pointers are absolute (window offsets).
void FixedLayout(ROSTERDATA* blob, LAYOUT* l) {
  const uint32_t base = Window_ToOffset(blob);
  for (int32_t i = 0; i < ROSTERDATA_TABLE_COUNT; ++i) {
    const ROSTERDATA_TABLE& t = blob->header.tables[i];
    l->start[i] = t.records.offset ? t.records.offset - base : 0;
    l->end[i] = l->start[i] + static_cast<uint32_t>(t.count > 0 ? t.count : 0) * kTables[i].record_bytes;
  }
}

// The layout of a stored blob whose header was checked before (the undo
// inside a save or a snapshot has just written it).
void StoredLayout(ROSTERDATA* blob, LAYOUT* l) {
  const uint8_t* b = reinterpret_cast<const uint8_t*>(blob);
  for (int32_t i = 0; i < ROSTERDATA_TABLE_COUNT; ++i) {
    const int64_t t = Target(b, 12 * i + 4, 0xFFFFFFFFu);
    const int32_t count = blob->header.tables[i].count;
    l->start[i] = t >= 0 ? static_cast<uint32_t>(t) : 0;
    l->end[i] = l->start[i] + static_cast<uint32_t>(count > 0 ? count : 0) * kTables[i].record_bytes;
  }
}

// Stored to absolute adds (window offset of the field - 1), the undo takes
// it away again; null stays 0 both ways.
template <bool kToAbsolute>
inline void ConvertField(uint8_t* blob, uint32_t bias, uint32_t rel) {
  uint32_t* f = reinterpret_cast<uint32_t*>(blob + rel);
  const uint32_t v = *f;
  if (v) *f = kToAbsolute ? v + (bias + rel) : v - (bias + rel);
}

template <const auto& kRuns, uint32_t kBytes, bool kToAbsolute>
void ConvertRows(uint8_t* blob, uint32_t bias, uint32_t start, uint32_t end) {
  for (uint32_t row = start; row < end; row += kBytes)
    for (const ROSTERDATA_REFERENCE_RUN& run : kRuns)
      for (uint32_t k = 0; k < run.count; ++k) ConvertField<kToAbsolute>(blob, bias, row + run.offset + 4 * k);
}

template <bool kToAbsolute>
void ConvertTable(int32_t i, uint8_t* blob, uint32_t bias, const LAYOUT& l) {
  switch (i) {
#define KZ_CONVERT(i, list) \
  case i: ConvertRows<list, kTables[i].record_bytes, kToAbsolute>(blob, bias, l.start[i], l.end[i]); break;
    KZ_ROSTER_TABLES(KZ_CONVERT)
#undef KZ_CONVERT
    default: break;
  }
}

// Stored to absolute, in table order, then the four single pointers; the
// undo converts a table's rows before its table pointer. Without kRows the
// record tables' rows are left alone (the fused pass converted them).
template <bool kToAbsolute, bool kRows>
void ConvertAll(ROSTERDATA* roster, const LAYOUT& l) {
  uint8_t* blob = reinterpret_cast<uint8_t*>(roster);
  const uint32_t bias = Window_ToOffset(roster) - 1u;
  for (int32_t i = 0; i < ROSTERDATA_TABLE_COUNT; ++i) {
    const ROSTERDATA_TABLE_INFO& info = kTables[i];
    if (kToAbsolute) ConvertField<kToAbsolute>(blob, bias, 12 * i + 4);
    if (info.walk == ROSTER_WALK_FREE_AGENTS) {
      for (uint32_t row = l.start[i]; row < l.end[i]; row += info.record_bytes) {
        const uint16_t count = Load16(blob + row + 4000);
        for (uint32_t s = 0; s < FREEAGENTDATA_SLOTS; ++s) {
          const uint32_t rel = row + 4 * s;
          if (kToAbsolute && s >= count) {
            const int64_t t = Target(blob, rel, l.size);
            if (t == -1) continue;
            if (t < 0 || !IsPlayerRow(l, t)) {
              std::memset(blob + rel, 0, 4);
              continue;
            }
          }
          ConvertField<kToAbsolute>(blob, bias, rel);
        }
      }
    } else if (kRows && info.walk == ROSTER_WALK_RECORDS) {
      ConvertTable<kToAbsolute>(i, blob, bias, l);
    }
    if (!kToAbsolute) ConvertField<kToAbsolute>(blob, bias, 12 * i + 4);
  }
  for (uint32_t rel = 480; rel < ROSTERDATA_HEADER_SIZE; rel += 4) ConvertField<kToAbsolute>(blob, bias, rel);
}

void Convert(ROSTERDATA* roster, const LAYOUT& l, int32_t to_absolute) {
  if (to_absolute) ConvertAll<true, true>(roster, l);
  else ConvertAll<false, true>(roster, l);
}

uint32_t SizeOf(const ROSTERDATA* blob) {
  return reinterpret_cast<const uint8_t*>(blob) == state.buffer && state.size ? state.size : ROSTERDATA_SIZE;
}

int32_t Remember(ROSTERDATA* blob) {
  for (ROSTERDATA*& f : state.fixed)
    if (!f) {
      f = blob;
      return 1;
    }
  Fail("eight roster blobs are fixed up already");
  return 0;
}

template <const auto& kRuns, uint32_t kBytes>
void UnconvertRowsBefore(uint8_t* blob, uint32_t bias, uint32_t start, uint32_t stop) {
  for (uint32_t row = start;; row += kBytes)
    for (const ROSTERDATA_REFERENCE_RUN& run : kRuns)
      for (uint32_t k = 0; k < run.count; ++k) {
        const uint32_t rel = row + run.offset + 4 * k;
        if (rel == stop) return;
        ConvertField<false>(blob, bias, rel);
      }
}

// The check and the fix-up of a table's rows in one pass: each reference is
// checked and made absolute before the next is read, so the blob is walked
// once. A bad reference stops the walk; the fields converted before it in
// walk order are converted back, and *out_bad names it.
template <const auto& kRuns, uint32_t kBytes>
int32_t CheckConvertRows(uint8_t* blob, const LAYOUT& l, uint32_t bias, uint32_t start, uint32_t end,
                         uint32_t* out_bad) {
  for (uint32_t row = start; row < end; row += kBytes)
    for (const ROSTERDATA_REFERENCE_RUN& run : kRuns)
      for (uint32_t k = 0; k < run.count; ++k) {
        const uint32_t rel = row + run.offset + 4 * k;
        const uint32_t v = Load32(blob + rel);
        if (!v) continue;
        const int64_t t = int64_t{rel} + static_cast<int32_t>(v - 1u);
        if (t < 0 || t > int64_t{l.size} || !CheckReference(l, t, run.kind)) {
          *out_bad = rel;
          UnconvertRowsBefore<kRuns, kBytes>(blob, bias, start, rel);
          return 0;
        }
        const uint32_t absolute = v + (bias + rel);
        std::memcpy(blob + rel, &absolute, 4);
      }
  return 1;
}

int32_t CheckConvertTable(int32_t i, uint8_t* blob, const LAYOUT& l, uint32_t bias, uint32_t* out_bad) {
  switch (i) {
#define KZ_CHECK_CONVERT(i, list) \
  case i: return CheckConvertRows<list, kTables[i].record_bytes>(blob, l, bias, l.start[i], l.end[i], out_bad);
    KZ_ROSTER_TABLES(KZ_CHECK_CONVERT)
#undef KZ_CHECK_CONVERT
    default: return 1;
  }
}

// Takes the rows of the record tables before table `below` back to their
// stored form (the roll-back of a fused pass that failed).
void UnconvertRecordTables(ROSTERDATA* roster, const LAYOUT& l, int32_t below) {
  uint8_t* blob = reinterpret_cast<uint8_t*>(roster);
  const uint32_t bias = Window_ToOffset(roster) - 1u;
  for (int32_t i = 0; i < below; ++i) ConvertTable<false>(i, blob, bias, l);
}

// Check() and Convert(to absolute) of a blob in one walk of its records, with
// the same result and the same first error; a blob refused on the way, or
// one that cannot be remembered, is left exactly as it was.
int32_t CheckAndFixUp(ROSTERDATA* roster, uint32_t size) {
  uint8_t* blob = reinterpret_cast<uint8_t*>(roster);
  LAYOUT l;
  if (!CheckHeader(blob, size, &l)) return 0;
  const uint32_t bias = Window_ToOffset(roster) - 1u;
  for (int32_t i = 0; i < ROSTERDATA_TABLE_COUNT; ++i) {
    const ROSTERDATA_TABLE_INFO& info = kTables[i];
    if (info.walk == ROSTER_WALK_FREE_AGENTS) {
      // Checked here, converted (and cleared past the count) once all passed.
      for (uint32_t row = l.start[i]; row < l.end[i]; row += info.record_bytes) {
        const uint16_t count = Load16(blob + row + 4000);
        int32_t bad = count > FREEAGENTDATA_SLOTS;
        if (bad) Fail("free-agent block at %lld holds a count of %lld", row, count);
        for (uint32_t s = 0; !bad && s < count; ++s) {
          const int64_t t = Target(blob, row + 4 * s, l.size);
          if (t != -1 && !IsPlayerRow(l, t)) {
            Fail("free-agent slot %lld at %lld names no player", s, row);
            bad = 1;
          }
        }
        if (bad) {
          UnconvertRecordTables(roster, l, i);
          return 0;
        }
      }
    } else if (info.walk == ROSTER_WALK_RECORDS && info.run_count) {
      uint32_t bad = 0;
      if (!CheckConvertTable(i, blob, l, bias, &bad)) {
        Fail("roster table %lld: the pointer at %lld names nothing it may name", i, bad);
        UnconvertRecordTables(roster, l, i);
        return 0;
      }
    }
  }
  if (!Remember(roster)) {
    UnconvertRecordTables(roster, l, ROSTERDATA_TABLE_COUNT);
    return 0;
  }
  ConvertAll<true, false>(roster, l);
  return 1;
}

int32_t FixUp(ROSTERDATA* blob, int32_t checked) {
  if (!blob) return 0;
  if (FixedIndex(blob) >= 0) {
    Fail("the roster blob is fixed up already");
    return 0;
  }
  const uint32_t size = SizeOf(blob);
  if (!Window_Contains(blob, size) || (reinterpret_cast<uintptr_t>(blob) & 3)) {
    Fail("the roster blob lies outside the address window");
    return 0;
  }
  if (checked) return CheckAndFixUp(blob, size);
  LAYOUT l;
  StoredLayout(blob, &l);
  l.size = size;
  if (!Remember(blob)) return 0;
  Convert(blob, l, 1);
  return 1;
}

// ------------------------------------------------------------ install

int32_t Install(ROSTERDATA* blob, int32_t rebuild, int32_t checked) {
  const ROSTERDATA_INSTALL_STEPS& s = state.steps;
  const ROSTERDATA_SUSPEND_SWITCH switches[9] = {
      {RosterRecord_IsPlayerMarkSuppressed, RosterRecord_SetPlayerMarkSuppressed},
      {RosterRecord_IsTeamMarkSuppressed, RosterRecord_SetTeamMarkSuppressed},
      {RosterRecord_IsStaffMarkSuppressed, RosterRecord_SetStaffMarkSuppressed},
      {RosterRecord_IsUniformMarkSuppressed, RosterRecord_SetUniformMarkSuppressed},
      {RosterRecord_IsSpecialTeamMarkSuppressed, RosterRecord_SetSpecialTeamMarkSuppressed},
      s.arena,
      s.schedule,
      s.player_stats,
      s.team_stats,
  };
  int32_t saved[9];
  for (int32_t i = 0; i < 9; ++i) {
    saved[i] = switches[i].get ? switches[i].get() : 0;
    if (switches[i].set) switches[i].set(1);
  }
  const int32_t fixed = FixUp(blob, checked);
  if (fixed) {
    state.installed = blob;
    Trace("RosterData_FixUpPointers");
    if (rebuild) {
      Trace("GameMode_ResetLeagueDate");
      GameMode_ResetLeagueDate();
      Trace("RosterRecord_InitLeagueStats");
      RosterRecord_InitLeagueStats();
      Trace("RosterRecord_PrepareTeams");
      RosterRecord_PrepareTeams();
      Trace("RosterData_RebuildPlayerStatFreeList");
      if (s.rebuild_player_stat_free_list) s.rebuild_player_stat_free_list();
      Trace("RosterData_RebuildTeamStatFreeList");
      if (s.rebuild_team_stat_free_list) s.rebuild_team_stat_free_list();
      Trace("RosterData_RebuildCoachStatFreeList");
      if (s.rebuild_coach_stat_free_list) s.rebuild_coach_stat_free_list();
      Trace("RosterRecord_ApplyLineupTable");
      RosterRecord_ApplyLineupTable(blob);
    }
    Trace("RosterData_RebuildHistorySummary");
    if (s.rebuild_history_summary) s.rebuild_history_summary();
  }
  for (int32_t i = 0; i < 9; ++i)
    if (switches[i].set) switches[i].set(saved[i]);
  return fixed;
}

// Copies a checked stored blob into the roster buffer and installs it.
int32_t InstallCopy(const void* source, uint32_t size, int32_t rebuild) {
  ROSTERDATA* buffer = reinterpret_cast<ROSTERDATA*>(state.buffer);
  Forget(buffer);
  if (state.installed == buffer) state.installed = nullptr;
  std::memcpy(buffer, source, size);
  state.size = size;
  return Install(buffer, rebuild, 1);
}

// ------------------------------------------------------------ handlers

class ROSTERDATA_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  ROSTERDATA_RESOURCE_HANDLER() : KZRESOURCEHANDLER(ROSTERDATA_TYPE_HASH) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override {
    state.loaded = 0;
    uint32_t size = 0;
    const void* data = Util_FindResourceChunk(item, header, ROSTERDATA_DATA_KIND, &size);
    if (!data) {
      Fail("the roster item holds no roster data");
      return 0;
    }
    if (size < ROSTERDATA_SIZE) {
      Fail("the roster item holds %lld bytes of the %lld a roster needs", size, ROSTERDATA_SIZE);
      return 0;
    }
    LAYOUT l;
    if (!state.buffer || !Check(static_cast<const uint8_t*>(data), ROSTERDATA_SIZE, &l)) return 0;
    if (!InstallCopy(data, ROSTERDATA_SIZE, 1)) return 0;
    state.loaded = 1;
    return 1;
  }
};

// The delta image is not applied to the installed roster; its bytes stay
// with the package and are dropped with it.
class ROSTERDELTADATA_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  ROSTERDELTADATA_RESOURCE_HANDLER() : KZRESOURCEHANDLER(ROSTERDELTADATA_TYPE_HASH) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override {
    return Util_FindResourceChunk(item, header, ROSTERDATA_DATA_KIND, nullptr) ? 1 : 0;
  }
};

ROSTERDATA_RESOURCE_HANDLER& Handler() {
  static ROSTERDATA_RESOURCE_HANDLER handler;
  return handler;
}
ROSTERDELTADATA_RESOURCE_HANDLER& DeltaHandler() {
  static ROSTERDELTADATA_RESOURCE_HANDLER handler;
  return handler;
}

// ------------------------------------------------------------ reset

void Log(int32_t line, const char* level, const char* message) {
  if (state.services.log_line) state.services.log_line("RosterData_Reset", line, level, message);
}

int32_t PollLoading(float) { return Loading_GetService().IsIdle() ? 0 : 1; }

// Loads the package into the context, keeps the wait dialog up while the
// load runs, waits for the loading service itself (a dialog that cannot
// open must not let the context go while it still loads), then unloads.
void LoadAndRelease(KZSTATICCONTEXT* context, const char16_t* path, void* parent) {
  LOADING_THREAD& loading = Loading_GetService();
  const int posted = loading.LoadStaticContext(context, ROSTERDATA_CONTEXT_HASH, path, nullptr, nullptr, nullptr, nullptr, 0, 0,
                            kFileHash, __LINE__);
  if (state.services.open_wait_dialog) state.services.open_wait_dialog(parent, ROSTERDATA_WAIT_TEXT_HASH, PollLoading);
  loading.WaitForAll();
  if (!posted) Fail("the roster package could not be queued");
  loading.UnloadContextByHash(ROSTERDATA_CONTEXT_HASH, nullptr, 0);
}

ROSTERDATA_TABLE* InfoTable() {
  if (!state.installed) return nullptr;
  ROSTERDATA_TABLE* t = &state.installed->header.tables[ROSTER_TABLE_INFO];
  return t->count > 0 && t->records ? t : nullptr;
}

}  // namespace roster_data_local

namespace RDL = roster_data_local;

const ROSTERDATA_TABLE_INFO& RosterData_GetTableInfo(int32_t table) {
  return roster_data_local::kTables[table >= 0 && table < ROSTERDATA_TABLE_COUNT ? table : 0];
}

void RosterData_Init() {
  namespace L = roster_data_local;
  uint8_t* buffer = RDL::state.buffer;
  uint8_t* work = RDL::state.work;
  const ROSTERDATA_SERVICES services = RDL::state.services;
  const ROSTERDATA_INSTALL_STEPS steps = RDL::state.steps;
  RDL::state = L::STATE{};
  RDL::state.services = services;
  RDL::state.steps = steps;
  RosterData_ClearPlayerIdCache();
  Util_RegisterResourceHandler(&L::Handler());
  Util_RegisterResourceHandler(&L::DeltaHandler());
  // The buffers are never freed; a second start keeps them.
  RDL::state.capacity = ROSTERDATA_SIZE;
  RDL::state.buffer = buffer ? buffer : static_cast<uint8_t*>(Util_AllocMemory(ROSTERDATA_SIZE, 0, L::kFileHash, __LINE__));
  RDL::state.work_size = ROSTERDATA_WORK_SIZE;
  RDL::state.work = work ? work : static_cast<uint8_t*>(Util_AllocMemory(ROSTERDATA_WORK_SIZE, 0, L::kFileHash, __LINE__));
}

void RosterData_InitAccessors() { RosterData_ClearPlayerIdCache(); }

int32_t RosterData_IsLoaded() { return RDL::state.loaded; }
const char* RosterData_GetLastError() { return roster_data_local::last_error; }
KZRESOURCEHANDLER* RosterData_GetResourceHandler() { return &roster_data_local::Handler(); }
KZRESOURCEHANDLER* RosterData_GetDeltaResourceHandler() { return &roster_data_local::DeltaHandler(); }

int32_t RosterData_ValidateBlob(const void* blob, uint32_t size) {
  roster_data_local::LAYOUT l;
  return blob && roster_data_local::Check(static_cast<const uint8_t*>(blob), size, &l);
}

int32_t RosterData_FixUpPointers(ROSTERDATA* blob) { return roster_data_local::FixUp(blob, 1); }

int32_t RosterData_UnfixPointers(ROSTERDATA* blob) {
  namespace L = roster_data_local;
  if (L::FixedIndex(blob) < 0) {
    L::Fail("the roster blob is not fixed up");
    return 0;
  }
  L::LAYOUT l;
  L::FixedLayout(blob, &l);
  l.size = L::SizeOf(blob);
  L::Convert(blob, l, 0);
  L::Forget(blob);
  return 1;
}

int32_t RosterData_Install(ROSTERDATA* blob, int32_t rebuild) { return roster_data_local::Install(blob, rebuild, 1); }

uint32_t RosterData_GetSaveSize() { return RDL::state.installed ? RDL::state.capacity + 4 : 0; }

void RosterData_SaveTo(void* dest) {
  namespace L = roster_data_local;
  ROSTERDATA* roster = RDL::state.installed;
  if (!roster || !dest) return;
  const uint32_t size = RDL::state.size ? RDL::state.size : RDL::state.capacity;
  std::memcpy(dest, &size, 4);
  const int32_t was_fixed = RosterData_UnfixPointers(roster);
  std::memcpy(static_cast<uint8_t*>(dest) + 4, roster, size);
  // The roster was checked when it was installed: putting its own pointers
  // back needs no second check (and must not fail on what play stored).
  if (was_fixed) L::FixUp(roster, 0);
}

int32_t RosterData_LoadFrom(const void* saved, int32_t rebuild) {
  namespace L = roster_data_local;
  if (!saved || !RDL::state.buffer) return 0;
  uint32_t n;
  std::memcpy(&n, saved, 4);
  if (n > RDL::state.capacity) {
    L::Fail("the saved roster of %lld bytes exceeds the roster's %lld", n, RDL::state.capacity);
    return 0;
  }
  const uint8_t* blob = static_cast<const uint8_t*>(saved) + 4;
  L::LAYOUT l;
  if (!L::Check(blob, n, &l)) return 0;
  if (!L::InstallCopy(blob, n, rebuild)) return 0;
  RosterData_RefreshMatchTeams();
  return 1;
}

int32_t RosterData_CheckSaved(const void* saved, uint32_t size) {
  namespace L = roster_data_local;
  if (!saved || !RDL::state.buffer || size < 4) return 0;
  uint32_t n;
  std::memcpy(&n, saved, 4);
  if (n > RDL::state.capacity || n > size - 4) return 0;
  L::LAYOUT l;
  return L::Check(static_cast<const uint8_t*>(saved) + 4, n, &l) ? 1 : 0;
}

int32_t RosterData_Snapshot() {
  namespace L = roster_data_local;
  if (!RDL::state.buffer) return 0;
  if (!RDL::state.snapshot) {
    RDL::state.snapshot = static_cast<uint8_t*>(Util_AllocMemory(RDL::state.capacity, 0, L::kFileHash, __LINE__));
    if (!RDL::state.snapshot) return 0;
  }
  ROSTERDATA* buffer = reinterpret_cast<ROSTERDATA*>(RDL::state.buffer);
  const int32_t was_fixed = RosterData_UnfixPointers(buffer);
  std::memcpy(RDL::state.snapshot, buffer, RDL::state.capacity);
  if (was_fixed) L::Install(buffer, 0, 0);
  return 1;
}

int32_t RosterData_RestoreSnapshot(int32_t release) {
  namespace L = roster_data_local;
  if (!RDL::state.snapshot) return 0;
  L::LAYOUT l;
  const uint32_t size = RDL::state.size ? RDL::state.size : RDL::state.capacity;
  int32_t result = 0;
  if (L::Check(RDL::state.snapshot, size, &l)) {
    ROSTERDATA* buffer = reinterpret_cast<ROSTERDATA*>(RDL::state.buffer);
    L::Forget(buffer);
    if (RDL::state.installed == buffer) RDL::state.installed = nullptr;
    std::memcpy(buffer, RDL::state.snapshot, RDL::state.capacity);
    result = L::Install(buffer, 0, 1);
    RosterData_RefreshMatchTeams();
  }
  if (release) {
    Main_GetMainHeap()->Free(RDL::state.snapshot, L::kFileHash, __LINE__);
    RDL::state.snapshot = nullptr;
  }
  return result;
}

void RosterData_Reset(void* dialog_parent, const char16_t* path) {
  namespace L = roster_data_local;
  const ROSTERDATA_SERVICES& s = RDL::state.services;
  void* parent = s.get_top_process_kind && s.get_top_process_kind() == 2 ? dialog_parent : nullptr;
  KZSTATICCONTEXT context;
  if (s.pause_sync) s.pause_sync();
  L::Log(1278, "INFO", "Resetting Roster");
  L::LoadAndRelease(&context, path, parent);
  uint32_t crc = 0;
  if (s.get_cached_file_crc && s.get_cached_file_crc("roster.iff", &crc)) {
    RDL::state.crc = crc;
  } else {
    L::Log(1283, "FAILED", "roster.iff is not cached - resetting roster CRC");
    RDL::state.crc = 0;
  }
  if (!RDL::state.loaded) {
    L::Log(1293, "FAILED", "Online Sync Service Roster failed to load. Using default roster");
    KZSTATICCONTEXT fallback;
    L::LoadAndRelease(&fallback, u"NO_SYNC_SERVICE:roster.iff", parent);
    RDL::state.crc = 0;
  }
  if (s.resume_sync) s.resume_sync();
  RosterData_RefreshMatchTeams();
}

void RosterData_ResetToDefault() {
  KZSTATICCONTEXT context;
  roster_data_local::LoadAndRelease(&context, u"NO_SYNC_SERVICE:roster.iff", nullptr);
  RosterData_RefreshMatchTeams();
}

void RosterData_RefreshMatchTeams() {
  TEAMDATA* home = RosterData_FindTeamById(17, nullptr);
  TEAMDATA* away = RosterData_FindTeamById(10, nullptr);
  GameMode_SetHomeTeam(home);
  GameMode_SetAwayTeam(away);
  GameMode_SetSavedHomeTeam(GameMode_GetHomeTeam());
  GameMode_SetSavedAwayTeam(GameMode_GetAwayTeam());
  GameMode_SetVenue(home ? home->arena.get() : nullptr);
}

uint32_t RosterData_GetRosterCrc() { return RDL::state.crc; }
ROSTERDATA* RosterData_GetInstalled() { return RDL::state.installed; }
void RosterData_SetInstalled(ROSTERDATA* blob) { RDL::state.installed = blob; }
uint8_t* RosterData_GetWorkBuffer() { return RDL::state.work; }
ROSTERDATA* RosterData_GetBuffer() { return reinterpret_cast<ROSTERDATA*>(RDL::state.buffer); }

int32_t RosterData_ContainsAddress(const void* address) {
  const uint8_t* a = static_cast<const uint8_t*>(address);
  return RDL::state.buffer && a >= RDL::state.buffer && a < RDL::state.buffer + RDL::state.capacity ? 1 : 0;
}

int32_t RosterData_CanWrite(const void* address) {
  return RosterData_ContainsAddress(address) && RosterData_IsWriteLocked() ? 0 : 1;
}

void RosterData_MarkRosterChanged() {
  ROSTERDATA_TABLE* t = roster_data_local::InfoTable();
  if (!t) return;
  uint32_t* words = reinterpret_cast<uint32_t*>(t->records.get());
  words[0] = 0;
  words[1] = 1;
}

void RosterData_SetPristineFlag(int32_t value, ROSTERDATA* blob) {
  if (!blob) return;
  ROSTERDATA_TABLE& t = blob->header.tables[ROSTER_TABLE_INFO];
  if (t.count <= 0 || !t.records) return;
  uint32_t* words = reinterpret_cast<uint32_t*>(t.records.get());
  words[0] = static_cast<uint32_t>(value);
  if (value) words[1] = 0;
}

int32_t RosterData_IsPristineRoster() {
  ROSTERDATA_TABLE* info = roster_data_local::InfoTable();
  if (!info || reinterpret_cast<uint32_t*>(info->records.get())[0] == 0) return 0;
  const ROSTERDATA_TABLE& sum = RDL::state.installed->header.tables[ROSTER_TABLE_CHECKSUM];
  if (sum.count <= 0 || !sum.records) return 0;
  const uint8_t* bytes = sum.records.get();
  for (int32_t i = 0; i < 16; ++i)
    if (bytes[i]) return 1;
  return 0;
}

int32_t RosterData_PushWriteLock(int32_t value) {
  if (RDL::state.depth < ROSTERDATA_WRITE_LOCK_DEPTH) ++RDL::state.depth;
  RDL::state.locks[RDL::state.depth] = value;
  return RDL::state.depth;
}

int32_t RosterData_PopWriteLock() {
  const int32_t old = RDL::state.depth;
  if (RDL::state.depth > 0) --RDL::state.depth;
  return old - 1;
}

void RosterData_ClearWriteLocks() { RDL::state.depth = 0; }
int32_t RosterData_IsWriteLocked() { return RDL::state.locks[RDL::state.depth]; }
int32_t RosterData_CanWriteStats() { return RosterData_IsWriteLocked() == 0; }

void RosterData_SetServices(const ROSTERDATA_SERVICES* services) {
  RDL::state.services = services ? *services : ROSTERDATA_SERVICES{};
}
const ROSTERDATA_SERVICES& RosterData_GetServices() { return RDL::state.services; }
ROSTERDATA_INSTALL_STEPS RosterData_GetDefaultInstallSteps() {
  ROSTERDATA_INSTALL_STEPS steps = {};
  steps.arena = {RosterData_IsArenaTrackingSuspended, RosterData_SetArenaTrackingSuspended};
  steps.schedule = {RosterData_IsScheduleTrackingSuspended, RosterData_SetScheduleTrackingSuspended};
  steps.player_stats = {RosterData_IsPlayerStatTrackingSuspended, RosterData_SetPlayerStatTrackingSuspended};
  steps.team_stats = {RosterData_IsTeamStatTrackingSuspended, RosterData_SetTeamStatTrackingSuspended};
  steps.rebuild_player_stat_free_list = RosterData_RebuildPlayerStatFreeList;
  steps.rebuild_team_stat_free_list = RosterData_RebuildTeamStatFreeList;
  steps.rebuild_coach_stat_free_list = RosterData_RebuildCoachStatFreeList;
  steps.rebuild_history_summary = RosterData_RebuildHistorySummary;
  return steps;
}

void RosterData_SetInstallSteps(const ROSTERDATA_INSTALL_STEPS* steps) {
  RDL::state.steps = steps ? *steps : RosterData_GetDefaultInstallSteps();
}
const ROSTERDATA_INSTALL_STEPS& RosterData_GetInstallSteps() { return RDL::state.steps; }
void RosterData_SetInstallTrace(void (*trace)(const char* step)) { RDL::state.trace = trace; }
