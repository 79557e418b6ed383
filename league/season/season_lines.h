// The season line store of the schedule block: a frozen copy of season
// statistics, one 32-byte line per player, team and season part (0..3),
// kept for a match copy of the schedule and read by the statistics engine
// in scope 16. Player lines (kind A) and team lines (kind B) pack a fixed
// set of stat ids into bit fields; computed team ids (5, 6, 70..73) come
// from the stored ones, derived ids from the engine, others read 0.
//
// Lines stay in insertion order until the next lookup sorts them (player
// id, part, team id; team id, part) and rebuilds the direct index by part
// and 16-bit id (players below 4000, teams below 32; 0 = not indexed, so
// line 0 is found by the binary search alone). A lookup that finds no line
// appends a zeroed one when there is room.
//
// Every store, sort and append happens only while the schedule may be
// written (RosterData_CanWriteStats); while it may not, an unsorted store
// is searched line by line and nothing is appended. Main thread only.
#pragma once
#include <cstdint>

#include "league/schedule/schedule_block.h"

struct PLAYERDATA;
struct TEAMDATA;

struct SEASON_PLAYER_LINE {
  uint32_t words[8];
};
struct SEASON_TEAM_LINE {
  uint32_t words[8];
};
static_assert(sizeof(SEASON_PLAYER_LINE) == SEASON_LINE_SIZE && sizeof(SEASON_TEAM_LINE) == SEASON_LINE_SIZE, "season lines");

constexpr int32_t SEASON_LINE_PARTS = SEASON_PARTS;

void RosterData_InitSeasonLineStore(SEASON_LINE_STORE* store, SEASON_PLAYER_LINE* player_lines,
                                    int32_t player_capacity, SEASON_TEAM_LINE* team_lines, int32_t team_capacity);
void RosterData_ClearSeasonLineStore(SEASON_LINE_STORE* store);
void RosterData_SortSeasonLines(SEASON_LINE_STORE* store);

SEASON_PLAYER_LINE* RosterData_AddPlayerSeasonLine(SEASON_LINE_STORE* store, const PLAYERDATA* player, int32_t part);
SEASON_TEAM_LINE* RosterData_AddTeamSeasonLine(SEASON_LINE_STORE* store, const TEAMDATA* team, int32_t part);
void RosterData_InitPlayerSeasonLine(SEASON_PLAYER_LINE* line, const PLAYERDATA* player, const TEAMDATA* team,
                                     int32_t part);
void RosterData_InitTeamSeasonLine(SEASON_TEAM_LINE* line, const TEAMDATA* team, int32_t part);
void RosterData_SetSeasonLineTeam(SEASON_PLAYER_LINE* line, const TEAMDATA* team);
SEASON_PLAYER_LINE* RosterData_FindPlayerSeasonLine(SEASON_LINE_STORE* store, const PLAYERDATA* player,
                                                    const TEAMDATA* team, int32_t part);
SEASON_TEAM_LINE* RosterData_FindTeamSeasonLine(SEASON_LINE_STORE* store, const TEAMDATA* team, int32_t part);

// Key fields of a line: the 13-bit player id (or the team id), the part
// and, for a player line, the team id (0x3ff none).
int32_t RosterData_GetSeasonLinePlayerId(const SEASON_PLAYER_LINE* line);
int32_t RosterData_GetSeasonLinePart(const SEASON_PLAYER_LINE* line);
int32_t RosterData_GetSeasonLineTeamId(const SEASON_PLAYER_LINE* line);
int32_t RosterData_GetTeamSeasonLineTeamId(const SEASON_TEAM_LINE* line);
int32_t RosterData_GetTeamSeasonLinePart(const SEASON_TEAM_LINE* line);

float RosterData_GetStoredStatA(const SEASON_PLAYER_LINE* line, int32_t stat_id);
void RosterData_SetStoredStatA(SEASON_PLAYER_LINE* line, int32_t stat_id, float value);
int32_t RosterData_IsStoredStatA(int32_t stat_id);
float RosterData_GetStoredStatB(const SEASON_TEAM_LINE* line, int32_t stat_id);
void RosterData_SetStoredStatB(SEASON_TEAM_LINE* line, int32_t stat_id, float value);
int32_t RosterData_IsStoredStatB(int32_t stat_id);

// The player (A) or team (B) season-statistics kind that holds a stat id
// in the roster's season records, -1 when the id has none.
int32_t RosterData_GetPlayerSeasonKindOfStat(int32_t stat_id);
int32_t RosterData_GetTeamSeasonKindOfStat(int32_t stat_id);

void RosterData_FillPlayerSeasonLine(SEASON_PLAYER_LINE* line, const PLAYERDATA* player, int32_t part);
void RosterData_FillTeamSeasonLine(SEASON_TEAM_LINE* line, const TEAMDATA* team, int32_t part);

// The store of a match copy for game: the source schedule's lines of the
// parts the game and the source's current kind call for, or, when the
// source holds none, lines made from the roster's season statistics.
void RosterData_BuildSeasonLines(SEASON_LINE_STORE* destination, const SCHEDULE* source, const SCHEDULE_GAME* game);

// The stat of the player's line (found with his own team) or the team's
// line; 0 without a line. Without a schedule argument: the current
// schedule, 0 without one.
float RosterData_GetPlayerSeasonLineStat(SCHEDULE* schedule, const PLAYERDATA* player, int32_t stat_id,
                                         int32_t part);
float RosterData_GetTeamSeasonLineStat(SCHEDULE* schedule, const TEAMDATA* team, int32_t stat_id, int32_t part);
float RosterData_GetPlayerSeasonLineStat(const PLAYERDATA* player, int32_t stat_id, int32_t part);
float RosterData_GetTeamSeasonLineStat(const TEAMDATA* team, int32_t stat_id, int32_t part);
int32_t RosterData_HasSeasonLines();
KZPTR32<SEASON_PLAYER_LINE>* RosterData_GetPlayerSeasonLinesField();
KZPTR32<SEASON_TEAM_LINE>* RosterData_GetTeamSeasonLinesField();
