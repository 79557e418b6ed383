// Season awards: the award rankings by kind, the all-league teams, the
// season-end award step with its statistical leaders, the champion step
// with its finals most valuable player, the coach of the year, and the
// league-wide player list (efficiency entries of player_efficiency.h)
// that the ranking screens read.
//
// Rankings keep the ten best candidates; a later candidate with the same
// score stays behind the one met first (team slot order, then roster
// order). Award winners are marked in their current season-stat record
// and entered in the record book through GAMEMODE_AWARD_SERVICES (see
// player_efficiency.h); a null service records nothing there. The player
// list lives on the main heap until freed. Main thread only.
#pragma once
#include <cstdint>

#include "league/game_mode/season/player_efficiency.h"

struct COACHDATA;

// Ranking kinds.
enum GAMEMODE_AWARD_KIND : int32_t {
  GAMEMODE_RANK_VALUE = 7,        // performance (team wins x 100 first with the option)
  GAMEMODE_RANK_ROOKIE = 8,       // first-year players, weight 0.6
  GAMEMODE_RANK_BENCH = 9,        // started at most a quarter of their games
  GAMEMODE_RANK_DEFENCE = 10,     // defensive score
  GAMEMODE_RANK_IMPROVED = 11,    // per-game gain over last season
  GAMEMODE_RANK_TEAM = 13,        // one team's players, team flag
  GAMEMODE_RANK_TEAM_SEASON = 14, // as 13, this season only
};
constexpr int32_t GAMEMODE_AWARD_POSITIONS = 12;

// Fills count entries of the ranking from rank first (0-based) into the
// lists, or into the award output lists when both are null. Group 0 any
// position, 1 guards, 2 forwards, 3 centres. Kinds 13 and 14 rank the
// players of team (other kinds ignore it); an unknown kind ranks nobody.
// Empty places are null. Returns the number of candidates ranked (<= 10).
int32_t GameMode_RankAwardCandidates(int32_t kind, int32_t group, int32_t first, int32_t count, int32_t scaled,
                                     int32_t team_wins, PLAYERDATA** out_players, TEAMDATA** out_teams,
                                     const PLAYERDATA* excluded, const TEAMDATA* team = nullptr);
// Tier 0..2 of kind 7 or 10 (two guards, two forwards, a centre), 0..1 of
// kind 8 (five of any position), into the award output lists.
void GameMode_SelectAllLeagueTeam(int32_t tier, int32_t kind);
void GameMode_RecordSeasonAwards();
int32_t GameMode_RunSeasonEndAwards(void* process);
void GameMode_RecordChampion(TEAMDATA* champion, TEAMDATA* runner_up, int32_t a, int32_t b);

// The coach total of a team (weights of win score, improvement, surprise).
int32_t GameMode_GetCoachScore(const TEAMDATA* team);
void GameMode_RankCoaches(COACHDATA** out_staff, TEAMDATA** out_team);
// Ranks; with record set writes the record-book entry and ends the pass.
void GameMode_RecordCoachOfTheYear(int32_t record);

// ------------------------------------------------- league player list

// Once until freed: one efficiency entry per league player, sorted by
// player (order set, for the search) or by rating (value set).
void GameMode_BuildPlayerList(int32_t order, int32_t value);
void GameMode_FreePlayerList();
float GameMode_GetPlayerListValue(int32_t index);
PLAYERDATA* GameMode_GetPlayerListPlayer(int32_t index);
int32_t GameMode_GetPlayerListCount();
// Builds and frees a temporary list when none exists; 0 for a player not
// in the league.
float GameMode_GetLeaguePlayerValue(const PLAYERDATA* player);
// The built list's entries, null when none.
GAMEMODE_PLAYER_LIST_ENTRY* GameMode_GetPlayerListEntries();
