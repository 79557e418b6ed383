// The league state as the roster database needs it before the league,
// season and settings code exists: the next match's home and away teams
// with their default uniforms, the saved pair and the venue, the
// team-group masks, the three free lists of season-stat rows and the 14
// season-award entries. The league plays 82 games (setting 3). Main thread.
#pragma once
#include <cstdint>

struct TEAMDATA;
struct STADIUMDATA;

// Unless the roster is write-locked: 1 July 2011, 11:59.
void GameMode_ResetLeagueDate();

// Selecting a team also picks its default uniform of that side (the first
// uniform of the team's id with number 0; -1 when it has none).
void GameMode_SetHomeTeam(TEAMDATA* team);
void GameMode_SetAwayTeam(TEAMDATA* team);
TEAMDATA* GameMode_GetHomeTeam();
TEAMDATA* GameMode_GetAwayTeam();
int32_t GameMode_GetHomeUniform();
int32_t GameMode_GetAwayUniform();
void GameMode_SetSavedHomeTeam(TEAMDATA* team);
void GameMode_SetSavedAwayTeam(TEAMDATA* team);
TEAMDATA* GameMode_GetSavedHomeTeam();
TEAMDATA* GameMode_GetSavedAwayTeam();
void GameMode_SetVenue(STADIUMDATA* venue);
STADIUMDATA* GameMode_GetVenue();

// Teams whose group g has bit g of the mask set, in roster order.
int32_t GameMode_CountTeamsInMask(uint32_t mask);
TEAMDATA* GameMode_GetTeamInMask(uint32_t mask, int32_t n);

int32_t GameMode_GetSeasonLengthSetting();
int32_t GameMode_GetSeasonLength();

// The free lists of season-stat rows, saved with the league. Every store is
// skipped while the roster is write-locked; an entry index outside the list
// reads as empty (0xFFFF, or -1 for the team list) and stores nothing.
constexpr int32_t GAMEMODE_PLAYER_STAT_FREE_ENTRIES = 12000;
constexpr int32_t GAMEMODE_TEAM_STAT_FREE_ENTRIES = 250;
constexpr int32_t GAMEMODE_COACH_STAT_FREE_ENTRIES = 400;
int32_t GameMode_GetFreePlayerStatCount();
int32_t GameMode_GetFreePlayerStatLowWater();
uint16_t GameMode_GetFreePlayerStatEntry(int32_t index);
void GameMode_SetFreePlayerStatCount(int32_t value);
void GameMode_SetFreePlayerStatLowWater(int32_t value);
void GameMode_SetFreePlayerStatEntry(int32_t index, uint16_t value);
int32_t GameMode_GetFreeTeamStatCount();
int32_t GameMode_GetFreeTeamStatLowWater();
int16_t GameMode_GetFreeTeamStatEntry(int32_t index);
void GameMode_SetFreeTeamStatCount(int32_t value);
void GameMode_SetFreeTeamStatLowWater(int32_t value);
void GameMode_SetFreeTeamStatEntry(int32_t index, int16_t value);
int32_t GameMode_GetFreeCoachStatCount();
int32_t GameMode_GetFreeCoachStatInitial();
uint16_t GameMode_GetFreeCoachStatEntry(int32_t index);
void GameMode_SetFreeCoachStatCount(int32_t value);
void GameMode_SetFreeCoachStatInitial(int32_t value);
void GameMode_SetFreeCoachStatEntry(int32_t index, uint16_t value);

// The 14 season-award entries; (kind, -1, null, -1) clears one. A kind
// outside 0..13 stores nothing and reads the cleared entry.
struct PLAYERDATA;
constexpr int32_t GAMEMODE_SEASON_AWARDS = 14;
struct GAMEMODE_SEASON_AWARD {
  int32_t value_id;
  PLAYERDATA* player;
  int32_t value;
};
void GameMode_SetSeasonAward(int32_t kind, int32_t value_id, PLAYERDATA* player, int32_t value);
GAMEMODE_SEASON_AWARD GameMode_GetSeasonAward(int32_t kind);


// The inverse of the league's availability test: 1 when the player's injury
// keeps him out. Until the injury-type table exists every injury does (in
// modes 1 and 3 an injury of 0 days counts as none); a null player is out.
int32_t GameMode_IsPlayerSidelined(const PLAYERDATA* player);
