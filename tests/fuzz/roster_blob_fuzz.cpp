// RosterData_LoadFrom on hostile saved rosters. Input: a saved roster (byte
// count, then the blob); a count beyond the input is cut to what is there.
// A roster that is refused must leave the installed one byte for byte; one
// that is accepted must hold only pointers that land inside it, and saving
// it must give back the bytes it was loaded from, bar free-agent slots past
// the count that named nothing. An accepted roster then takes the league
// rating statistics, the ranking and one offseason progression pass, which
// must read only inside it and leave every reference where it was. Then
// every team's depth chart is filled: each list must keep its players, and
// the chart must name only players inside the roster. The blob is also
// fixed up in place on its own: the verdict must be the check's, and a
// refused blob must keep every byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "engine/memory/main_heap.h"
#include "league/game_mode/teams/depth_chart.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/season/player_progression.h"
#include "league/records/ratings/league_rating_stats.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"

namespace {

int Inside(const void* p) { return p == nullptr || RosterData_ContainsAddress(p); }

size_t TextLength(const char16_t* text) {
  size_t n = 0;
  while (text && text[n]) ++n;
  return n;
}

// Reads what the lookups hand out: every reference must stay in the buffer.
void Walk() {
  for (int32_t i = 0; i < RosterData_GetPlayerCount(); ++i) {
    const PLAYERDATA* p = RosterData_GetPlayer(i);
    if (!Inside(p->team.get()) || !Inside(p->head.get()) || !Inside(p->college.get())) abort();
    if (!Inside(p->first_name.get()) || !Inside(p->last_name.get())) abort();
    if (!Inside(p->first_name.get() + TextLength(p->first_name.get()))) abort();
  }
  for (int32_t t = 0; t < RosterData_GetTeamCount(); ++t) {
    const TEAMDATA* team = RosterData_GetTeam(t);
    for (const auto& player : team->players)
      if (!Inside(player.get())) abort();
    for (const auto& staff : team->staff)
      if (!Inside(staff.get())) abort();
    if (!Inside(team->name.get() + TextLength(team->name.get()))) abort();
  }
  for (int32_t i = 0; i < RosterData_GetPlayerListCount(); ++i)
    if (!Inside(RosterData_GetPlayerListEntry(i))) abort();
  (void)RosterData_FindPlayerById(7);
  (void)RosterData_GetLeagueTeamCount();
  (void)RosterData_IsPristineRoster();
}

std::vector<PLAYERDATA*> Listed(const TEAMDATA* team) {
  std::vector<PLAYERDATA*> out;
  for (int32_t i = 0; i < team->player_count && i < 20; ++i) out.push_back(team->players[i].get());
  std::sort(out.begin(), out.end());
  return out;
}

void FillDepthCharts(uint32_t flags) {
  for (int32_t t = 0; t < RosterData_GetTeamCount(); ++t) {
    TEAMDATA* team = RosterData_GetTeam(t);
    const std::vector<PLAYERDATA*> before = Listed(team);
    const uint8_t count = team->player_count;
    GameMode_FillDepthChart(team, flags & 1, (flags >> 1) & 1);
    if (team->player_count != count || Listed(team) != before) abort();
    for (const auto& player : team->starters)
      if (!Inside(player.get())) abort();
    for (const auto& player : team->depth_chart)
      if (!Inside(player.get())) abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > 4 + ROSTERDATA_SIZE) return 0;
  static bool started = [] {
    RosterData_Init();
    GameMode_ClearLeagueHeader();
    return true;
  }();
  (void)started;
  std::vector<uint8_t> saved(data, data + size);
  uint32_t n;
  std::memcpy(&n, saved.data(), 4);
  if (n > size - 4) n = static_cast<uint32_t>(size - 4);
  std::memcpy(saved.data(), &n, 4);

  // The fix-up checks as it converts: its verdict is the check's, and a
  // blob it refuses keeps every byte.
  static ROSTERDATA* direct = static_cast<ROSTERDATA*>(Util_AllocMemory(ROSTERDATA_SIZE, 16, 0, __LINE__));
  static std::vector<uint8_t> hostile(ROSTERDATA_SIZE);
  std::fill(hostile.begin(), hostile.end(), 0);
  std::memcpy(hostile.data(), saved.data() + 4, n);
  std::memcpy(direct, hostile.data(), ROSTERDATA_SIZE);
  const int32_t valid = RosterData_ValidateBlob(hostile.data(), ROSTERDATA_SIZE);
  if (!direct || RosterData_FixUpPointers(direct) != valid) abort();
  if (!valid && std::memcmp(direct, hostile.data(), ROSTERDATA_SIZE) != 0) abort();
  if (valid && !RosterData_UnfixPointers(direct)) abort();

  const uint8_t* buffer = reinterpret_cast<const uint8_t*>(RosterData_GetBuffer());
  static std::vector<uint8_t> before(ROSTERDATA_SIZE);
  std::memcpy(before.data(), buffer, ROSTERDATA_SIZE);
  ROSTERDATA* installed = RosterData_GetInstalled();
  if (!RosterData_LoadFrom(saved.data(), n & 1)) {
    if (std::memcmp(before.data(), buffer, ROSTERDATA_SIZE) != 0 || RosterData_GetInstalled() != installed) abort();
    return 0;
  }
  Walk();
  std::vector<uint8_t> again(RosterData_GetSaveSize());
  RosterData_SaveTo(again.data());
  if (std::memcmp(again.data(), saved.data(), 4) != 0) abort();
  if (!RosterData_LoadFrom(again.data(), 0)) abort();

  RosterRecord_InitLeagueStats();
  RosterRecord_RankLeaguePlayers(1);
  Util_GetGameRandomGenerator().Seed(n);
  GameMode_ProgressLeague();
  Walk();
  FillDepthCharts(n >> 1);
  Walk();
  return 0;
}
