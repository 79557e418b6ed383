/*
 * Answers script reads about shots and rebounds in the current match, for a club or for one
 * player. Shot rows pass a query number and their subject to a game service that fills in a count.
 * Rebound rows walk the recorded rebound events from newest to oldest and count by side until
 * their stop condition is met. Each accessor gets its row or query number as a template argument,
 * and the table builders put it in the matching place. A separate helper turns a court point into
 * a zone index.
 */
#include "script/bind/team_shot_history.h"

#include <array>
#include <cmath>
#include <utility>

#include "gameplay/courteval/offence/shot_zone.h"
#include "gameplay/gametype/core/director_event_ids.h"
#include "gameplay/players/order/match_teams.h"
#include "script/bind/player_types.h"
#include "script/bind/team_types.h"

namespace team_shot_history_local {

// The query number comes from a table, so it need not equal the row's place, whereas the player
// rows pass their own number. An unset service or a refused query fails the read and does not
// store 0.
template <int32_t ROW>
int32_t Query(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const auto* club = static_cast<const TEAMDATA*>(Script_GetValueObject(object));
  const SCRIPT_GAME_SERVICES& s = Script_GetGameServices();
  int32_t count = 0;
  if (!club || !s.ScriptBind_RunShotQuery ||
      !s.ScriptBind_RunShotQuery(SCRIPT_TEAM_SHOT_QUERIES[ROW], nullptr, club, &count))
    return 0;
  return Script_SetIntValue(result, count, 0);
}

// The side (0 home, 1 away) of an in-match player or team copy; -1 for none.
int32_t SideOfPlayer(const void* player) {
  if (!player) return -1;
  // Players are matched by address, so another record of the same person, outside the two match
  // lists, gives -1.
  for (const PLAYERDATA* p = Player_GetHomeFirstPlayer(); p; p = Player_GetHomeNextPlayer(p))
    if (p == player) return 0;
  for (const PLAYERDATA* p = Player_GetAwayFirstPlayer(); p; p = Player_GetAwayNextPlayer(p))
    if (p == player) return 1;
  return -1;
}
int32_t SideOfClub(const TEAMDATA* club) {
  if (!club) return -1;
  if (club == Player_GetHomeGameTeam()) return 0;
  return club == Player_GetAwayGameTeam() ? 1 : -1;
}

// The rebounds from the newest: row 55 counts the club's until the other
// side's first (no value without one); row 56 the club's among the last
// six (no value with fewer).
template <int32_t ROW>
int32_t Rebounds(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const SCRIPT_GAME_SERVICES& s = Script_GetGameServices();
  const int32_t side = SideOfClub(static_cast<const TEAMDATA*>(Script_GetValueObject(object)));
  if (side < 0 || !s.Replay_FindEvent || !s.Replay_FindOlderEvent || !s.Presentation_GetEventPlayer) return 0;
  int32_t own = 0, seen = 0;
  for (const void* e = s.Replay_FindEvent(DIRECTOR_EVENT_REBOUND); e;
       e = s.Replay_FindOlderEvent(e, DIRECTOR_EVENT_REBOUND)) {
    // An event whose player is on neither side yields -1 and so counts as not ours: it ends the
    // run in row 55 and takes up one of the six places in row 56.
    const bool ours = SideOfPlayer(s.Presentation_GetEventPlayer(e)) == side;
    // If the newest rebounds are ours, ours, theirs, the result is 2; if the newest is theirs, it
    // is 0.
    if (ROW == 55 && !ours) return Script_SetIntValue(result, own, 0);
    own += ours ? 1 : 0;
    // Rebounds of both sides fill the six, so four of ours and two of theirs give 4.
    if (ROW == 56 && ++seen == 6) return Script_SetIntValue(result, own, 0);
  }
  return 0;
}

// The player rows: query k (0..40) for the value's player and his side's
// in-match team; rows 41 and 42 his rebounds until a team-mate's, and among
// his side's last six.
template <int32_t K>
int32_t PlayerQuery(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const auto* player = static_cast<const PLAYERDATA*>(Script_GetValueObject(object));
  const int32_t side = SideOfPlayer(player);
  // The club is derived from the match list that holds the player, so a player outside the match
  // has no club and the read fails.
  const TEAMDATA* club = side == 0 ? Player_GetHomeGameTeam() : side == 1 ? Player_GetAwayGameTeam() : nullptr;
  const SCRIPT_GAME_SERVICES& s = Script_GetGameServices();
  int32_t count = 0;
  if (!player || !club || !s.ScriptBind_RunShotQuery || !s.ScriptBind_RunShotQuery(K, player, club, &count))
    return 0;
  return Script_SetIntValue(result, count, 0);
}
template <int32_t ROW>
int32_t PlayerRebounds(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const void* player = Script_GetValueObject(object);
  const int32_t side = SideOfPlayer(player);
  const SCRIPT_GAME_SERVICES& s = Script_GetGameServices();
  if (side < 0 || !s.Replay_FindEvent || !s.Replay_FindOlderEvent || !s.Presentation_GetEventPlayer) return 0;
  int32_t own = 0, sides = 0;
  for (const void* e = s.Replay_FindEvent(DIRECTOR_EVENT_REBOUND); e;
       e = s.Replay_FindOlderEvent(e, DIRECTOR_EVENT_REBOUND)) {
    const void* rebounder = s.Presentation_GetEventPlayer(e);
    const bool his = rebounder == player;
    // Counted before the stop tests, so his own rebound is included when it is the sixth of his
    // side.
    if (his) ++own;
    // The other side's rebounds are passed over and neither end the run nor use up a place. From
    // the newest, his, theirs, his, team-mate's gives 2 in row 41.
    if (SideOfPlayer(rebounder) != side) continue;
    if (ROW == 41 && !his) return Script_SetIntValue(result, own, 0);
    if (ROW == 42 && ++sides == 6) return Script_SetIntValue(result, own, 0);
  }
  return 0;
}
template <size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, 44> PlayerRows(std::index_sequence<I...>) {
  // The expansion fills places 0 to 40, and the last three are set by hand. Adding a query means
  // moving those fixed places and the array size with it.
  std::array<SCRIPT_FIELD_ROW, 44> rows = {Script_ArgumentRow(1, &PlayerQuery<static_cast<int32_t>(I)>)...};
  rows[41] = Script_ArgumentRow(1, &PlayerRebounds<41>);
  rows[42] = Script_ArgumentRow(1, &PlayerRebounds<42>);
  rows[43] = SCRIPT_FIELD_ROW{};
  return rows;
}
constexpr auto kPlayerRows = PlayerRows(std::make_index_sequence<41>());

template <size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, 58> Rows(std::index_sequence<I...>) {
  // Places 55 to 57 are assigned after the expansion, so a query generated for one of them would
  // be overwritten, and more than 58 queries would not compile.
  std::array<SCRIPT_FIELD_ROW, 58> rows = {Script_ArgumentRow(1, &Query<static_cast<int32_t>(I)>)...};
  rows[55] = Script_ArgumentRow(1, &Rebounds<55>);
  rows[56] = Script_ArgumentRow(1, &Rebounds<56>);
  rows[57] = SCRIPT_FIELD_ROW{};
  return rows;
}
constexpr auto kRows = Rows(std::make_index_sequence<SCRIPT_TEAM_SHOT_QUERY_ROWS>());

}  // namespace team_shot_history_local

int32_t ScriptBind_CourtZoneOfPoint(const float point[4]) {
  // Taking the absolute first coordinate folds the two halves together, so -5 and 5 fall in the
  // same zone; the second coordinate is cleared and plays no part.
  const float flat[4] = {std::fabs(point[0]), 0.0f, point[2], point[3]};
  const int32_t zone = CourtEval_GetPointShotZone(flat);
  // Zones 1 to 14 become 0 to 13, and any other answer also becomes 13, so the caller can index a
  // 14-entry table without a range check.
  return zone >= 1 && zone <= 14 ? zone - 1 : 13;
}

const SCRIPT_FIELD_ROW* ScriptBind_FindTeamShotTypeRows(uint32_t v1_type, int32_t* count) {
  if (v1_type == SCRIPT_TYPE_PLAYER_SHOTS) return Script_TableRows(team_shot_history_local::kPlayerRows, count);
  if (v1_type != SCRIPT_TYPE_TEAM_SHOTS) return nullptr;
  return Script_TableRows(team_shot_history_local::kRows, count);
}
