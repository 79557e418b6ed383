#include "league/roster/roster_snapshot.h"

#include <cstring>

#include "engine/memory/window.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"

namespace roster_snapshot_local {

constexpr int32_t kTables[] = {ROSTER_TABLE_PLAYERS, ROSTER_TABLE_STADIUMS, ROSTER_TABLE_TEAMS,
                               ROSTER_TABLE_UNIFORMS};
constexpr int32_t kTeamPlayers = 20;

int32_t PlayerCount(const TEAMDATA* team) {
  int32_t n = 0;
  while (team && n < kTeamPlayers && team->players[n]) ++n;
  return n;
}

uint32_t Bytes(int32_t table) { return RosterData_GetTableInfo(table).record_bytes; }

}  // namespace roster_snapshot_local

uint32_t RosterData_GetSnapshotSize(const TEAMDATA* home, const TEAMDATA* away, const UNIFORMDATA* home_uniform,
                                    const UNIFORMDATA* away_uniform, const STADIUMDATA* venue) {
  using namespace roster_snapshot_local;
  uint32_t size = ROSTERDATA_HEADER_SIZE + 2 * Bytes(ROSTER_TABLE_TEAMS);
  size += static_cast<uint32_t>(PlayerCount(home) + PlayerCount(away)) * Bytes(ROSTER_TABLE_PLAYERS);
  if (home_uniform && away_uniform) size += 2 * Bytes(ROSTER_TABLE_UNIFORMS);
  if (venue) size += Bytes(ROSTER_TABLE_STADIUMS);
  return (size + 3u) & ~3u;
}

uint32_t RosterData_GetLargestSnapshotSize() {
  using namespace roster_snapshot_local;
  return ROSTERDATA_HEADER_SIZE + 2 * Bytes(ROSTER_TABLE_TEAMS) + 2 * kTeamPlayers * Bytes(ROSTER_TABLE_PLAYERS) +
         2 * Bytes(ROSTER_TABLE_UNIFORMS) + Bytes(ROSTER_TABLE_STADIUMS);
}

ROSTERDATA* RosterData_BuildSnapshot(const TEAMDATA* home, const TEAMDATA* away, const UNIFORMDATA* home_uniform,
                                     const UNIFORMDATA* away_uniform, const STADIUMDATA* venue, void* memory) {
  using namespace roster_snapshot_local;
  if (!memory) return nullptr;
  const uint32_t size = RosterData_GetSnapshotSize(home, away, home_uniform, away_uniform, venue);
  uint8_t* base = static_cast<uint8_t*>(memory);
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
  for (int32_t side = 0; side < 2; ++side) {
    TEAMDATA* copy = reinterpret_cast<TEAMDATA*>(team_rows + side * Bytes(ROSTER_TABLE_TEAMS));
    if (teams[side]) std::memcpy(copy, teams[side], sizeof(TEAMDATA));
    // Only the rows the snapshot holds are named; the rest of the team's
    // references would point into the installed roster.
    TEAMDATA kept{};
    std::memcpy(&kept, copy, sizeof kept);
    const ROSTERDATA_TABLE_INFO& info = RosterData_GetTableInfo(ROSTER_TABLE_TEAMS);
    for (uint8_t r = 0; r < info.run_count; ++r)
      for (uint8_t i = 0; i < info.runs[r].count; ++i)
        std::memset(reinterpret_cast<uint8_t*>(copy) + info.runs[r].offset + 4 * i, 0, 4);
    for (int32_t i = 0; i < PlayerCount(teams[side]); ++i) {
      PLAYERDATA* player = reinterpret_cast<PLAYERDATA*>(at);
      std::memcpy(player, kept.players[i].get(), Bytes(ROSTER_TABLE_PLAYERS));
      const ROSTERDATA_TABLE_INFO& pinfo = RosterData_GetTableInfo(ROSTER_TABLE_PLAYERS);
      for (uint8_t r = 0; r < pinfo.run_count; ++r)
        for (uint8_t k = 0; k < pinfo.runs[r].count; ++k)
          std::memset(at + pinfo.runs[r].offset + 4 * k, 0, 4);
      copy->players[i] = player;
      ++player_table.count;
      at += Bytes(ROSTER_TABLE_PLAYERS);
    }
  }
  if (home_uniform && away_uniform) {
    ROSTERDATA_TABLE& uniforms = s->header.tables[ROSTER_TABLE_UNIFORMS];
    uniforms.count = 2;
    uniforms.records = at;
    std::memcpy(at, home_uniform, Bytes(ROSTER_TABLE_UNIFORMS));
    std::memcpy(at + Bytes(ROSTER_TABLE_UNIFORMS), away_uniform, Bytes(ROSTER_TABLE_UNIFORMS));
    at += 2 * Bytes(ROSTER_TABLE_UNIFORMS);
  }
  if (venue) {
    ROSTERDATA_TABLE& venues = s->header.tables[ROSTER_TABLE_STADIUMS];
    venues.count = 1;
    venues.records = at;
    std::memcpy(at, venue, Bytes(ROSTER_TABLE_STADIUMS));
    const ROSTERDATA_TABLE_INFO& vinfo = RosterData_GetTableInfo(ROSTER_TABLE_STADIUMS);
    for (uint8_t r = 0; r < vinfo.run_count; ++r)
      for (uint8_t k = 0; k < vinfo.runs[r].count; ++k) std::memset(at + vinfo.runs[r].offset + 4 * k, 0, 4);
  }
  return s;
}

namespace roster_snapshot_local {
// The reference fields of a snapshot: its four table pointers and the
// teams' player slots.
template <typename Visit>
bool Walk(ROSTERDATA* s, Visit visit) {
  for (int32_t t : kTables)
    if (!visit(&s->header.tables[t].records.offset)) return false;
  return true;
}
}  // namespace roster_snapshot_local

int32_t RosterData_UnfixSnapshot(ROSTERDATA* s) {
  using namespace roster_snapshot_local;
  if (!s) return 0;
  TEAMDATA* teams = reinterpret_cast<TEAMDATA*>(s->header.tables[ROSTER_TABLE_TEAMS].records.get());
  for (int32_t side = 0; teams && side < 2; ++side)
    for (KZPTR32<PLAYERDATA>& p : teams[side].players)
      if (p) p.offset = p.offset - Window_ToOffset(&p) + 1u;
  Walk(s, [](uint32_t* field) {
    if (*field) *field = *field - Window_ToOffset(field) + 1u;
    return true;
  });
  return 1;
}

int32_t RosterData_FixSnapshot(ROSTERDATA* s, uint32_t size) {
  using namespace roster_snapshot_local;
  if (!s || size < ROSTERDATA_HEADER_SIZE || !Window_Contains(s, size)) return 0;
  const uint32_t base = Window_ToOffset(s);
  auto target = [&](const uint32_t* field) { return *field ? Window_ToOffset(field) + *field - 1u : 0u; };
  // Each table's rows lie after the header and inside the blob, on a word
  // boundary (the records are read in place).
  for (int32_t t : kTables) {
    const ROSTERDATA_TABLE& table = s->header.tables[t];
    const uint32_t at = target(&table.records.offset);
    const uint64_t bytes = static_cast<uint64_t>(table.count) * Bytes(t);
    if (table.count < 0 ||
        (at && (at < base + ROSTERDATA_HEADER_SIZE || at + bytes > uint64_t{base} + size || at % 4u)) ||
        (!at && table.count))
      return 0;
  }
  if (s->header.tables[ROSTER_TABLE_TEAMS].count > 2) return 0;
  const uint32_t players = target(&s->header.tables[ROSTER_TABLE_PLAYERS].records.offset);
  const uint32_t player_count = static_cast<uint32_t>(s->header.tables[ROSTER_TABLE_PLAYERS].count);
  const uint32_t teams_at = target(&s->header.tables[ROSTER_TABLE_TEAMS].records.offset);
  const int32_t team_count = s->header.tables[ROSTER_TABLE_TEAMS].count;
  for (int32_t side = 0; side < team_count; ++side) {
    const TEAMDATA* team = static_cast<const TEAMDATA*>(Window_FromOffset(teams_at + side * Bytes(ROSTER_TABLE_TEAMS)));
    for (const KZPTR32<PLAYERDATA>& p : team->players) {
      const uint32_t to = target(&p.offset);
      if (to && (to < players || to >= players + player_count * Bytes(ROSTER_TABLE_PLAYERS) ||
                 (to - players) % Bytes(ROSTER_TABLE_PLAYERS)))
        return 0;
    }
  }
  for (int32_t side = 0; side < team_count; ++side) {
    TEAMDATA* team = static_cast<TEAMDATA*>(Window_FromOffset(teams_at + side * Bytes(ROSTER_TABLE_TEAMS)));
    for (KZPTR32<PLAYERDATA>& p : team->players) p.offset = target(&p.offset);
  }
  Walk(s, [&](uint32_t* field) {
    *field = target(field);
    return true;
  });
  return 1;
}
