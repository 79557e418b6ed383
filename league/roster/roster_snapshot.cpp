/*
 * Packs two teams, their players, an optional uniform pair and an optional venue into one
 * contiguous blob, and converts its references between window offsets and a saved form that works
 * at any position. The size function and the builder assume the same layout (header, teams,
 * players, uniforms, venue, texts), so a change to one has to be made in the other. Unfixing
 * converts a built blob in place; fixing tests the saved form first and writes only once its
 * checks pass.
 */
#include "league/roster/roster_snapshot.h"

#include <cstring>

#include "engine/memory/window.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"

namespace roster_snapshot_local {

constexpr int32_t kTables[] = {ROSTER_TABLE_PLAYERS, ROSTER_TABLE_STADIUMS, ROSTER_TABLE_TEAMS,
                               ROSTER_TABLE_UNIFORMS};
// The rows whose texts the snapshot keeps in its own pool.
constexpr int32_t kTextTables[] = {ROSTER_TABLE_TEAMS, ROSTER_TABLE_PLAYERS, ROSTER_TABLE_STADIUMS};
constexpr int32_t kTeamPlayers = 20;

// Counts the slots in front of the first empty one, so a player behind a gap is neither sized nor
// copied. A null team gives 0.
int32_t PlayerCount(const TEAMDATA* team) {
  int32_t n = 0;
  while (team && n < kTeamPlayers && team->players[n]) ++n;
  return n;
}

uint32_t Bytes(int32_t table) { return RosterData_GetTableInfo(table).record_bytes; }

uint32_t Load(const uint8_t* at) {
  uint32_t v;
  std::memcpy(&v, at, 4);
  return v;
}
void Store(uint8_t* at, uint32_t v) { std::memcpy(at, &v, 4); }

// Calls visit(field, kind) for every reference field of a row of the table.
template <typename Visit>
void ForFields(int32_t table, Visit visit) {
  // A run is a stretch of adjacent 4-byte references of one kind: offset 80 with count 3 visits
  // 80, 84 and 88.
  const ROSTERDATA_TABLE_INFO& info = RosterData_GetTableInfo(table);
  for (uint8_t r = 0; r < info.run_count; ++r)
    for (uint8_t k = 0; k < info.runs[r].count; ++k) visit(info.runs[r].offset + 4u * k, info.runs[r].kind);
}

int32_t TextFields(int32_t table) {
  int32_t n = 0;
  ForFields(table, [&](uint32_t, uint8_t kind) { n += kind == ROSTER_REF_TEXT; });
  return n;
}

// Characters a kept text takes with its end.
uint32_t KeptChars(const char16_t* text) {
  if (!text) return 0;
  // Stops at 31 characters to leave room for the terminator: a 40-character text gives 32, "abc"
  // gives 4, an empty text 1. Only a null text gives 0, which makes KeepTexts store no reference.
  uint32_t n = 0;
  while (n + 1 < ROSTER_SNAPSHOT_TEXT_CHARS && text[n]) ++n;
  return n + 1;
}

// Must add up just what KeepTexts writes for the same row; both take the length from KeptChars, at
// 2 bytes a character.
uint32_t RowTextBytes(int32_t table, const void* row) {
  uint32_t bytes = 0;
  if (!row) return 0;
  ForFields(table, [&](uint32_t at, uint8_t kind) {
    if (kind == ROSTER_REF_TEXT)
      bytes += 2 * KeptChars(static_cast<const char16_t*>(Window_FromOffset(Load(static_cast<const uint8_t*>(row) + at))));
  });
  return bytes;
}

// The row's texts, read through the source row, copied into the pool at
// cursor and named by the row; its other references cleared (they would
// name the installed roster), its players' slots left to the caller.
void KeepTexts(int32_t table, uint8_t* row, const uint8_t* source, char16_t** cursor) {
  ForFields(table, [&](uint32_t at, uint8_t kind) {
    // Clears the field whatever its kind. The old value is then read from source, so source must
    // not be the same memory as row.
    Store(row + at, 0);
    if (kind != ROSTER_REF_TEXT) return;
    const auto* text = static_cast<const char16_t*>(Window_FromOffset(Load(source + at)));
    const uint32_t n = KeptChars(text);
    if (!n) return;
    // Copies n - 1 characters and writes the terminator apart, since a cut text has none at that
    // place.
    std::memcpy(*cursor, text, 2 * (n - 1));
    (*cursor)[n - 1] = 0;
    Store(row + at, Window_ToOffset(*cursor));
    *cursor += n;
  });
}

}  // namespace roster_snapshot_local

uint32_t RosterData_GetSnapshotSize(const TEAMDATA* home, const TEAMDATA* away, const UNIFORMDATA* home_uniform,
                                    const UNIFORMDATA* away_uniform, const STADIUMDATA* venue) {
  using namespace roster_snapshot_local;
  // Two team rows are counted even for a null team, because the builder lays out both and leaves a
  // missing one zeroed.
  uint32_t size = ROSTERDATA_HEADER_SIZE + 2 * Bytes(ROSTER_TABLE_TEAMS);
  size += static_cast<uint32_t>(PlayerCount(home) + PlayerCount(away)) * Bytes(ROSTER_TABLE_PLAYERS);
  // The uniforms go in as a pair or not at all; one alone adds nothing here and is not copied by
  // the builder.
  if (home_uniform && away_uniform) size += 2 * Bytes(ROSTER_TABLE_UNIFORMS);
  if (venue) size += Bytes(ROSTER_TABLE_STADIUMS) + RowTextBytes(ROSTER_TABLE_STADIUMS, venue);
  for (const TEAMDATA* team : {home, away}) {
    size += RowTextBytes(ROSTER_TABLE_TEAMS, team);
    for (int32_t i = 0; i < PlayerCount(team); ++i) size += RowTextBytes(ROSTER_TABLE_PLAYERS, team->players[i].get());
  }
  // Texts come in 2-byte units, so the sum can fall between words: 1002 becomes 1004.
  return (size + 3u) & ~3u;
}

uint32_t RosterData_GetLargestSnapshotSize() {
  using namespace roster_snapshot_local;
  // Counts fields, not characters: each is charged the full 32 characters, 64 bytes, so no record
  // has to be looked at.
  const uint32_t texts = static_cast<uint32_t>(2 * TextFields(ROSTER_TABLE_TEAMS) +
                                               2 * kTeamPlayers * TextFields(ROSTER_TABLE_PLAYERS) +
                                               TextFields(ROSTER_TABLE_STADIUMS));
  return ROSTERDATA_HEADER_SIZE + 2 * Bytes(ROSTER_TABLE_TEAMS) + 2 * kTeamPlayers * Bytes(ROSTER_TABLE_PLAYERS) +
         2 * Bytes(ROSTER_TABLE_UNIFORMS) + Bytes(ROSTER_TABLE_STADIUMS) + texts * 2 * ROSTER_SNAPSHOT_TEXT_CHARS;
}

ROSTERDATA* RosterData_BuildSnapshot(const TEAMDATA* home, const TEAMDATA* away, const UNIFORMDATA* home_uniform,
                                     const UNIFORMDATA* away_uniform, const STADIUMDATA* venue, void* memory) {
  using namespace roster_snapshot_local;
  if (!memory) return nullptr;
  const uint32_t size = RosterData_GetSnapshotSize(home, away, home_uniform, away_uniform, venue);
  uint8_t* base = static_cast<uint8_t*>(memory);
  // Gives the tables not filled below a count of 0 and null records, and starts the player count
  // at 0.
  std::memset(base, 0, size);
  ROSTERDATA* s = static_cast<ROSTERDATA*>(memory);
  uint8_t* at = base + ROSTERDATA_HEADER_SIZE;
  const TEAMDATA* teams[2] = {home, away};
  ROSTERDATA_TABLE& team_table = s->header.tables[ROSTER_TABLE_TEAMS];
  team_table.count = 2;
  team_table.records = at;
  uint8_t* team_rows = at;
  at += 2 * Bytes(ROSTER_TABLE_TEAMS);
  ROSTERDATA_TABLE& player_table = s->header.tables[ROSTER_TABLE_PLAYERS];
  player_table.records = at;
  at += static_cast<uint32_t>(PlayerCount(home) + PlayerCount(away)) * Bytes(ROSTER_TABLE_PLAYERS);
  if (home_uniform && away_uniform) {
    ROSTERDATA_TABLE& uniforms = s->header.tables[ROSTER_TABLE_UNIFORMS];
    uniforms.count = 2;
    uniforms.records = at;
    std::memcpy(at, home_uniform, Bytes(ROSTER_TABLE_UNIFORMS));
    std::memcpy(at + Bytes(ROSTER_TABLE_UNIFORMS), away_uniform, Bytes(ROSTER_TABLE_UNIFORMS));
    at += 2 * Bytes(ROSTER_TABLE_UNIFORMS);
  }
  uint8_t* venue_row = nullptr;
  if (venue) {
    ROSTERDATA_TABLE& venues = s->header.tables[ROSTER_TABLE_STADIUMS];
    venues.count = 1;
    venues.records = at;
    venue_row = at;
    std::memcpy(at, venue, Bytes(ROSTER_TABLE_STADIUMS));
    at += Bytes(ROSTER_TABLE_STADIUMS);
  }
  // The texts follow the rows in the snapshot's own pool, so a replay
  // shows its players' and teams' names wherever it is loaded.
  auto* cursor = reinterpret_cast<char16_t*>(at);
  s->header.pool_start = cursor;
  uint8_t* player = player_table.records.get();
  for (int32_t side = 0; side < 2; ++side) {
    auto* copy = reinterpret_cast<TEAMDATA*>(team_rows + side * Bytes(ROSTER_TABLE_TEAMS));
    if (!teams[side]) continue;
    std::memcpy(copy, teams[side], sizeof(TEAMDATA));
    KeepTexts(ROSTER_TABLE_TEAMS, reinterpret_cast<uint8_t*>(copy), reinterpret_cast<const uint8_t*>(teams[side]),
              &cursor);
    for (int32_t i = 0; i < PlayerCount(teams[side]); ++i) {
      const auto* source = reinterpret_cast<const uint8_t*>(teams[side]->players[i].get());
      std::memcpy(player, source, Bytes(ROSTER_TABLE_PLAYERS));
      KeepTexts(ROSTER_TABLE_PLAYERS, player, source, &cursor);
      // Has to follow KeepTexts on the team row, which clears the row's references; slots past the
      // counted players stay null.
      copy->players[i] = reinterpret_cast<PLAYERDATA*>(player);
      ++player_table.count;
      player += Bytes(ROSTER_TABLE_PLAYERS);
    }
  }
  if (venue_row) KeepTexts(ROSTER_TABLE_STADIUMS, venue_row, reinterpret_cast<const uint8_t*>(venue), &cursor);
  // The pool ends right behind the last text's terminator, which is the zero
  // RosterData_FixSnapshot looks for. Bytes added by rounding lie outside it.
  s->header.pool_next = cursor;
  s->header.pool_end = cursor;
  return s;
}

namespace roster_snapshot_local {
// The reference fields a snapshot converts besides its rows' texts: its
// four table pointers and its pool's three.
template <typename Visit>
void Walk(ROSTERDATA* s, Visit visit) {
  for (int32_t t : kTables) visit(&s->header.tables[t].records.offset);
  visit(&s->header.pool_next.offset);
  visit(&s->header.pool_start.offset);
  visit(&s->header.pool_end.offset);
}
// visit(field) for every text field of the rows that keep texts; the
// tables' records must be in memory form.
template <typename Visit>
void WalkTexts(ROSTERDATA* s, Visit visit) {
  for (int32_t t : kTextTables) {
    uint8_t* rows = s->header.tables[t].records.get();
    for (int32_t i = 0; rows && i < s->header.tables[t].count; ++i) {
      uint8_t* row = rows + static_cast<uint32_t>(i) * Bytes(t);
      ForFields(t, [&](uint32_t at, uint8_t kind) {
        if (kind == ROSTER_REF_TEXT) visit(reinterpret_cast<uint32_t*>(row + at));
      });
    }
  }
}
// The distance from the field itself plus 1, which keeps 0 free for null: a field at 1000 naming
// 1400 holds 401, and Target gives 1000 + 401 - 1 = 1400. A target before the field wraps in 32
// bits and wraps back the same way.
uint32_t Relative(const uint32_t* field) { return *field ? *field - Window_ToOffset(field) + 1u : 0u; }
uint32_t Target(const uint32_t* field) { return *field ? Window_ToOffset(field) + *field - 1u : 0u; }
}  // namespace roster_snapshot_local

// Call it only on a blob in memory form: a second pass would take the relative values for offsets.
int32_t RosterData_UnfixSnapshot(ROSTERDATA* s) {
  using namespace roster_snapshot_local;
  if (!s) return 0;
  TEAMDATA* teams = reinterpret_cast<TEAMDATA*>(s->header.tables[ROSTER_TABLE_TEAMS].records.get());
  for (int32_t side = 0; teams && side < 2; ++side)
    for (KZPTR32<PLAYERDATA>& p : teams[side].players) p.offset = Relative(&p.offset);
  WalkTexts(s, [](uint32_t* field) { *field = Relative(field); });
  // The header goes last, because the team loop and WalkTexts find the rows through its table
  // pointers.
  Walk(s, [](uint32_t* field) { *field = Relative(field); });
  return 1;
}

// Targets are worked out into locals while testing, so a refusal leaves the blob in its saved
// form.
int32_t RosterData_FixSnapshot(ROSTERDATA* s, uint32_t size) {
  using namespace roster_snapshot_local;
  if (!s || size < ROSTERDATA_HEADER_SIZE || !Window_Contains(s, size)) return 0;
  const uint32_t base = Window_ToOffset(s);
  // 64 bits, so that a blob near the top of the offset range cannot wrap its end to a small
  // number.
  const uint64_t end = uint64_t{base} + size;
  // Each table's rows lie after the header and inside the blob, on a word
  // boundary (the records are read in place).
  uint32_t rows_at[ROSTERDATA_TABLE_COUNT] = {};
  for (int32_t t : kTables) {
    const ROSTERDATA_TABLE& table = s->header.tables[t];
    const uint32_t at = Target(&table.records.offset);
    const uint64_t bytes = static_cast<uint64_t>(table.count) * Bytes(t);
    // A table without rows may have a null pointer or a valid one; the builder sets the players'
    // pointer even when both teams are empty. Rows without a pointer are refused.
    if (table.count < 0 || (at && (at < base + ROSTERDATA_HEADER_SIZE || at + bytes > end || at % 4u)) ||
        (!at && table.count))
      return 0;
    rows_at[t] = at;
  }
  if (s->header.tables[ROSTER_TABLE_TEAMS].count > 2) return 0;
  // The pool lies inside the blob and ends with a terminator, so every
  // text in it ends inside the blob; a snapshot without texts has none.
  const uint32_t pool_start = Target(&s->header.pool_start.offset);
  const uint32_t pool_next = Target(&s->header.pool_next.offset);
  const uint32_t pool_end = Target(&s->header.pool_end.offset);
  if (pool_start || pool_next || pool_end) {
    // Once one of the three is set all are tested, so a null start beside a set end fails the
    // first comparison. Equal positions pass: that is an empty pool.
    if (pool_start < base + ROSTERDATA_HEADER_SIZE || pool_end > end || pool_next < pool_start ||
        pool_end < pool_next || (pool_end - pool_start) % 2u || pool_start % 2u)
      return 0;
    if (pool_end > pool_start && *static_cast<const char16_t*>(Window_FromOffset(pool_end - 2u))) return 0;
  }
  const uint32_t players = rows_at[ROSTER_TABLE_PLAYERS];
  const uint32_t player_count = static_cast<uint32_t>(s->header.tables[ROSTER_TABLE_PLAYERS].count);
  const uint32_t teams_at = rows_at[ROSTER_TABLE_TEAMS];
  const int32_t team_count = s->header.tables[ROSTER_TABLE_TEAMS].count;
  for (int32_t side = 0; side < team_count; ++side) {
    const TEAMDATA* team = static_cast<const TEAMDATA*>(Window_FromOffset(teams_at + side * Bytes(ROSTER_TABLE_TEAMS)));
    for (const KZPTR32<PLAYERDATA>& p : team->players) {
      const uint32_t to = Target(&p.offset);
      // The target must be the start of a row: with 100-byte rows at 5000, 5200 is row 2 and 5250
      // is refused. A null slot passes.
      if (to && (to < players || to >= players + player_count * Bytes(ROSTER_TABLE_PLAYERS) ||
                 (to - players) % Bytes(ROSTER_TABLE_PLAYERS)))
        return 0;
    }
  }
  // A row's text lands in the pool; every other reference of the rows is
  // empty (the team's player slots are checked above).
  for (int32_t t : kTextTables)
    for (int32_t i = 0; i < s->header.tables[t].count; ++i) {
      const auto* row = static_cast<const uint8_t*>(Window_FromOffset(rows_at[t] + static_cast<uint32_t>(i) * Bytes(t)));
      bool sound = true;
      // The lambda cannot return from the function, so it gathers the result in sound, which stays
      // false once a field fails.
      ForFields(t, [&](uint32_t at, uint8_t kind) {
        // Twenty 4-byte slots fill the first 80 bytes of a team; a used one would fail the
        // emptiness test below.
        if (t == ROSTER_TABLE_TEAMS && at < 4u * kTeamPlayers) return;
        const uint32_t to = Target(reinterpret_cast<const uint32_t*>(row + at));
        if (kind == ROSTER_REF_TEXT)
          sound = sound && (!to || (to >= pool_start && to < pool_end && (to - pool_start) % 2u == 0));
        else
          sound = sound && !Load(row + at);
      });
      if (!sound) return 0;
    }
  for (int32_t side = 0; side < team_count; ++side) {
    TEAMDATA* team = static_cast<TEAMDATA*>(Window_FromOffset(teams_at + side * Bytes(ROSTER_TABLE_TEAMS)));
    for (KZPTR32<PLAYERDATA>& p : team->players) p.offset = Target(&p.offset);
  }
  // The reverse order of unfixing: the header pointers must be in memory form before WalkTexts
  // follows them. The player slots above were reached through teams_at instead.
  Walk(s, [&](uint32_t* field) { *field = Target(field); });
  WalkTexts(s, [](uint32_t* field) { *field = Target(field); });
  return 1;
}
