/*
 * Forwards gameplay's questions about the running match to a table of callbacks that
 * Player_SetMatchTeams copies in. Each query tests its callback first, so an empty or partly
 * filled table answers as if no match were loaded, with null, -1 or a count of 0.
 * Player_ResetGameState takes its rosters from these walks.
 */
#include "gameplay/players/order/match_teams.h"

#include "gameplay/actors/core/team_game_record_types.h"

namespace match_teams_local {
GAMEPLAY_MATCH_TEAMS teams = {};
}  // namespace match_teams_local

void Player_SetMatchTeams(const GAMEPLAY_MATCH_TEAMS* teams) {
  match_teams_local::teams = teams ? *teams : GAMEPLAY_MATCH_TEAMS{};
}
const GAMEPLAY_MATCH_TEAMS& Player_GetMatchTeams() { return match_teams_local::teams; }

namespace match_teams_local {
const GAMEPLAY_MATCH_TEAMS& T() { return teams; }
}  // namespace match_teams_local

PLAYERDATA* Player_GetHomeFirstPlayer() {
  return match_teams_local::T().home_first ? match_teams_local::T().home_first() : nullptr;
}
// A null player ends the walk here, so a caller can pass its last result straight back in.
PLAYERDATA* Player_GetHomeNextPlayer(const PLAYERDATA* player) {
  return player && match_teams_local::T().home_next ? match_teams_local::T().home_next(player) : nullptr;
}
PLAYERDATA* Player_GetAwayFirstPlayer() {
  return match_teams_local::T().away_first ? match_teams_local::T().away_first() : nullptr;
}
PLAYERDATA* Player_GetAwayNextPlayer(const PLAYERDATA* player) {
  return player && match_teams_local::T().away_next ? match_teams_local::T().away_next(player) : nullptr;
}
int32_t Player_GetGamePlayerSlot(const PLAYERDATA* player) {
  return player && match_teams_local::T().player_slot ? match_teams_local::T().player_slot(player) : -1;
}
// The range check keeps the callback from seeing an index outside 0..3.
const void* Player_GetCoachRecord(int32_t index) {
  if (index < 0 || index > 3 || !match_teams_local::T().coach_record) return nullptr;
  return match_teams_local::T().coach_record(index);
}
TEAMDATA* Player_GetHomeGameTeam() {
  return match_teams_local::T().home_team ? match_teams_local::T().home_team() : nullptr;
}
TEAMDATA* Player_GetAwayGameTeam() {
  return match_teams_local::T().away_team ? match_teams_local::T().away_team() : nullptr;
}
MATCH_PLAYER* Player_GetTeamMatchPlayers(const TEAM_GAME_RECORD* team, int32_t* count) {
  int32_t n = 0;
  MATCH_PLAYER* table = nullptr;
  if (team && (team->side_index == 0 || team->side_index == 1) && match_teams_local::T().match_players)
    table = match_teams_local::T().match_players(team->side_index, &n);
  // The callback's count is corrected before use: without a table or when negative it becomes 0,
  // and 15 is cut to 12, so a loop over count stays within the table's stated length.
  if (!table || n < 0) n = 0;
  if (n > PLAYER_TEAM_MATCH_PLAYERS) n = PLAYER_TEAM_MATCH_PLAYERS;
  if (count) *count = n;
  return table;
}
