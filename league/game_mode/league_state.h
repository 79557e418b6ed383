// The league state as the roster database needs it before the league,
// season and settings code exists: the league date of the league header,
// the next match's home and away teams with their default uniforms, the
// saved pair and the venue, and the team-group masks. The league mode is 0
// (none), in which a team's league slot is its roster index. Main thread.
#pragma once
#include <cstdint>

struct TEAMDATA;
struct STADIUMDATA;

// Unless the roster is write-locked: 1 July 2011, 11:59.
void GameMode_ResetLeagueDate();
uint32_t GameMode_GetLeagueDate();
void GameMode_SetLeagueDate(uint32_t date);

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

int32_t GameMode_GetLeagueMode();
// Teams whose group g has bit g of the mask set, in roster order.
int32_t GameMode_CountTeamsInMask(uint32_t mask);
TEAMDATA* GameMode_GetTeamInMask(uint32_t mask, int32_t n);
// Mode 0: slot = roster index; 0x7FFF for null (and a team not found).
TEAMDATA* GameMode_GetTeamBySlot(int32_t slot);
int32_t GameMode_GetTeamSlot(const TEAMDATA* team);
