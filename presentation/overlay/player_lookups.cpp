/*
 * Finds the match record behind a team or player, and picks one player of a team by weighing
 * overall rating against days passed. Both pickers share one loop over the roster row and differ
 * in their filter and decay rate. The filter also reports the days, which the loop turns into a
 * divisor.
 */
#include "presentation/overlay/player_lookups.h"

#include <algorithm>

#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/teams/injuries.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "presentation/overlay/holidays.h"
#include "presentation/overlay/stat_subjects.h"

namespace player_lookups_local {

// The best of the row's players that pass, by fraction / max(1, rate x d)
// with d the days from the player's date to today.
template <typename PASS>
PLAYERDATA* Pick(const TEAMDATA* row, float rate, PASS pass) {
  if (!row) return nullptr;
  const LEAGUE_DATE today = Overlay_GetPresentationDate();
  PLAYERDATA* best = nullptr;
  float best_value = 0.0f;
  for (PLAYERDATA* p = RosterRecord_GetFirstPlayer(row); p; p = RosterRecord_GetNextPlayer(row, p)) {
    int32_t days = 0;
    if (!pass(p, today, &days)) continue;
    // The floor of 1 keeps recent dates from raising the value. At rate 0.1, 5 days still divide
    // by 1, while 20 days divide by 2, so 0.9 becomes 0.45 and loses to a fresh 0.5.
    const float value = RosterRecord_GetOverallFraction(p) / std::max(1.0f, rate * static_cast<float>(days));
    // The null test lets the first passing player in even when his value is 0.
    if (!best || value > best_value) {
      best = p;
      best_value = value;
    }
  }
  return best;
}

}  // namespace player_lookups_local

namespace PLK = player_lookups_local;

TEAM_GAME_RECORD* Overlay_GetTeamRecordOf(const TEAMDATA* match_team) {
  if (!match_team) return nullptr;
  return Player_GetTeamGameRecord(match_team == Player_GetHomeGameTeam() ? 0 : 1);
}

TEAM_GAME_RECORD* Overlay_GetPlayerTeamRecord(const PLAYERDATA* player) {
  if (!player) return nullptr;
  // The sides in the match are searched first, so a player's own team link counts only when
  // neither holds him.
  for (TEAMDATA* team : {Player_GetHomeGameTeam(), Player_GetAwayGameTeam()})
    if (team && RosterData_IsPlayerOnTeam(team, player)) return Overlay_GetTeamRecordOf(team);
  if (const TEAMDATA* own = player->team.get()) return Overlay_GetTeamRecordOf(own);
  const PLAYERDATA* roster = Overlay_GetRosterPlayer(player);
  if (roster && roster->team.get()) return Overlay_GetTeamRecordOf(roster->team.get());
  return nullptr;
}

PLAYERDATA* Overlay_PickReturningPlayer(const TEAMDATA* team) {
  // The given team is swapped for the roster row with its id; without a team or a row the pick is
  // null.
  const TEAMDATA* row = team ? RosterData_FindTeamById(team->team_id, nullptr) : nullptr;
  return PLK::Pick(row, 0.1f, [](const PLAYERDATA* p, LEAGUE_DATE today, int32_t* days) {
    const LEAGUE_DATE since = static_cast<LEAGUE_DATE>(p->value60);
    // The date is checked before it is used to count days.
    if (!GameMode_IsPlayerAvailable(p) || p->injury_days == 0 || !RosterData_IsValidDate(since)) return false;
    *days = RosterData_DaysBetween(since, today);
    return *days > 0;
  });
}

PLAYERDATA* Overlay_PickInjuredPlayer(const TEAMDATA* team) {
  return PLK::Pick(team, 0.15f, [](const PLAYERDATA* p, LEAGUE_DATE today, int32_t* days) {
    const LEAGUE_DATE injured = static_cast<LEAGUE_DATE>(p->value64);
    if (GameMode_IsPlayerAvailable(p) || p->injury_days != 0 || !RosterData_IsValidDate(injured)) return false;
    *days = RosterData_DaysBetween(injured, today);
    // Day 0 counts here, unlike for returning players, who need at least one day.
    return *days >= 0;
  });
}
