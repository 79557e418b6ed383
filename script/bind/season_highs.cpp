/*
 * Serves script reads of season highs. A getter takes the player or team from word 0 of the script
 * value, turns its field index into a stat id and asks the roster data for the high over the
 * current schedule. In-match copies are first exchanged for the roster's own record. One getter is
 * instantiated per field, and the two tables of them are handed out by type number.
 */
#include "script/bind/season_highs.h"

#include <array>
#include <utility>

#include "gameplay/players/order/match_teams.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "script/bind/script_value.h"

namespace season_highs_local {

// Compares addresses, not ids, so another record of the same player does not match. The cap keeps
// the index below 20 whatever player_count says.
bool HoldsRecord(const TEAMDATA* team, const PLAYERDATA* player) {
  if (!team || !player) return false;
  const int32_t n = team->player_count < 20 ? team->player_count : 20;
  for (int32_t i = 0; i < n; ++i)
    if (team->players[i].get() == player) return true;
  return false;
}

const PLAYERDATA* ListedWithId(const TEAMDATA* team, uint16_t id) {
  for (const PLAYERDATA* p = team ? RosterRecord_GetFirstPlayer(team) : nullptr; p;
       p = RosterRecord_GetNextPlayer(team, p))
    if (p->unique_id == id) return p;
  return nullptr;
}

}  // namespace season_highs_local
namespace SHL = season_highs_local;

// Both membership tests use the record passed in, not the one found so far, so a home match does
// not disturb the away test.
const PLAYERDATA* Overlay_ResolveRosterPlayer(const PLAYERDATA* player) {
  if (!player) return nullptr;
  const PLAYERDATA* resolved = player;
  if (SHL::HoldsRecord(Player_GetHomeGameTeam(), player))
    if (const PLAYERDATA* p = SHL::ListedWithId(GameMode_GetHomeTeam(), player->unique_id)) resolved = p;
  if (SHL::HoldsRecord(Player_GetAwayGameTeam(), player))
    if (const PLAYERDATA* p = SHL::ListedWithId(GameMode_GetAwayTeam(), player->unique_id)) resolved = p;
  return resolved;
}

float Overlay_GetPlayerSeasonHigh(const PLAYERDATA* player, int32_t stat_id) {
  return RosterData_GetPlayerSeasonHigh(RosterData_GetSchedule(), Overlay_ResolveRosterPlayer(player), stat_id);
}

// Looks the club up again by team_id, so an in-match copy leads to the record that id finds.
float Overlay_GetTeamSeasonHigh(const TEAMDATA* team, int32_t stat_id) {
  const TEAMDATA* roster_team = team ? RosterData_FindTeamById(team->team_id, nullptr) : nullptr;
  return RosterData_GetTeamSeasonHigh(RosterData_GetSchedule(), roster_team, stat_id);
}

namespace season_highs_local {

// A negative high returns 0 and leaves the result unwritten; a high of exactly 0 is a value and is
// stored.
int32_t Store(SCRIPT_VALUE* result, float high) {
  if (high < 0.0f) return 0;
  return Script_SetFloatValue(result, 0, high);
}
// K is the field index, not the stat id: field 19 reads stat 19, but field 20 reads stat 22,
// because the runs leave out 20 and 21.
template <int32_t K>
int32_t PlayerHigh(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const auto* player = static_cast<const PLAYERDATA*>(Script_GetValueObject(object, 0));
  return Store(result, Overlay_GetPlayerSeasonHigh(player, SEASON_HIGH_STATS[K]));
}
template <int32_t K>
int32_t TeamHigh(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const auto* team = static_cast<const TEAMDATA*>(Script_GetValueObject(object, 0));
  return Store(result, Overlay_GetTeamSeasonHigh(team, SEASON_HIGH_STATS[K]));
}
// The pack expands in rising order, so row k calls getter k. The value-initialised row at the end
// makes 115 elements for 114 fields.
template <size_t... K>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(K) + 1> PlayerRows(std::index_sequence<K...>) {
  return {Script_ObjectRow(0, &PlayerHigh<static_cast<int32_t>(K)>)..., SCRIPT_FIELD_ROW{}};
}
template <size_t... K>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(K) + 1> TeamRows(std::index_sequence<K...>) {
  return {Script_ObjectRow(0, &TeamHigh<static_cast<int32_t>(K)>)..., SCRIPT_FIELD_ROW{}};
}
const auto kPlayerRows = PlayerRows(std::make_index_sequence<SEASON_HIGH_FIELD_COUNT>());
const auto kTeamRows = TeamRows(std::make_index_sequence<SEASON_HIGH_FIELD_COUNT>());

}  // namespace season_highs_local

// An unknown type returns null and leaves count unwritten.
const SCRIPT_FIELD_ROW* ScriptBind_FindSeasonHighTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TYPE_PLAYER_SEASON_HIGHS: return Script_TableRows(SHL::kPlayerRows, count);
    case SCRIPT_TYPE_TEAM_SEASON_HIGHS: return Script_TableRows(SHL::kTeamRows, count);
    default: return nullptr;
  }
}
