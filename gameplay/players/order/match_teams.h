// The in-match teams of the running match as gameplay walks them: each
// side's roster walk over the match session's player copies, a player's
// slot within its side and the match's coach records. The match session
// lies above gameplay, so it hands these down (the shell at start-up, tests
// with their own teams); without them no match is loaded: both walks are
// empty, no player has a slot and no coach record exists. Main thread only.
#pragma once
#include <cstdint>

struct MATCH_PLAYER;
struct PLAYERDATA;
struct TEAMDATA;
struct TEAM_GAME_RECORD;

// A side's table of match records: court and bench players.
constexpr int32_t PLAYER_TEAM_MATCH_PLAYERS = 12;

struct GAMEPLAY_MATCH_TEAMS {
  PLAYERDATA* (*home_first)();
  PLAYERDATA* (*home_next)(const PLAYERDATA* player);
  PLAYERDATA* (*away_first)();
  PLAYERDATA* (*away_next)(const PLAYERDATA* player);
  int32_t (*player_slot)(const PLAYERDATA* player);  // 0-based in its side, -1 none
  const void* (*coach_record)(int32_t index);         // 0..3; null none
  TEAMDATA* (*home_team)();  // the in-match team copies; null outside a match
  TEAMDATA* (*away_team)();
  // The side's table of PLAYER_TEAM_MATCH_PLAYERS records and how many of
  // them hold this match's players (the rest are left from earlier ones).
  MATCH_PLAYER* (*match_players)(int32_t side, int32_t* count) = nullptr;
};
// The table is copied; null restores the empty world.
void Player_SetMatchTeams(const GAMEPLAY_MATCH_TEAMS* teams);
const GAMEPLAY_MATCH_TEAMS& Player_GetMatchTeams();

PLAYERDATA* Player_GetHomeFirstPlayer();
PLAYERDATA* Player_GetHomeNextPlayer(const PLAYERDATA* player);
PLAYERDATA* Player_GetAwayFirstPlayer();
PLAYERDATA* Player_GetAwayNextPlayer(const PLAYERDATA* player);
int32_t Player_GetGamePlayerSlot(const PLAYERDATA* player);
const void* Player_GetCoachRecord(int32_t index);
TEAMDATA* Player_GetHomeGameTeam();
TEAMDATA* Player_GetAwayGameTeam();
// The team's table of twelve match records (home or away); count (may be
// null) gets how many lead it with this match's players, 0 without a table.
MATCH_PLAYER* Player_GetTeamMatchPlayers(const TEAM_GAME_RECORD* team, int32_t* count);
