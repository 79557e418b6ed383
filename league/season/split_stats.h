// Split statistics of the schedule block: a player's or a team's season
// broken down by situation (opponent, month, home and away, won and not
// won, before and after the season's first event-1 game, started, same
// division, same conference). A tracked player or team owns one block of
// 48 lines, one per split; the split index names them by row 0..10 and
// column 0..31. Kind-2 games add to the splits of both teams and of every
// player with a box-score line in them. The statistics engine reads the
// lines in scope 17.
//
// Blocks are kept in ascending 16-bit id order while their sorted flag is
// set; an append clears it and the next lookup sorts. A full array makes
// creation return null and recording skips that team or player. Writes
// happen only while the schedule may be written (RosterData_CanWriteStats);
// while it may not, an unsorted array is searched block by block. Main
// thread only.
#pragma once
#include <cstdint>

#include "league/schedule/schedule_block.h"

struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t SPLIT_LINES = 48;
constexpr int32_t SPLIT_ROWS = 11;
constexpr int32_t SPLIT_COLUMNS = 32;

struct SPLIT_PLAYER_LINE {
  uint32_t words[5];
};
struct SPLIT_TEAM_LINE {
  uint32_t words[7];
};
struct PLAYER_SPLITS {
  uint16_t player_id;  // PLAYERDATA +282; 0 = none
  uint16_t unused;
  SPLIT_PLAYER_LINE lines[SPLIT_LINES];
};
struct TEAM_SPLITS {
  uint16_t team_id;  // TEAMDATA +116; 0 = none
  uint16_t unused;
  SPLIT_TEAM_LINE lines[SPLIT_LINES];
};
static_assert(sizeof(SPLIT_PLAYER_LINE) == 20 && sizeof(SPLIT_TEAM_LINE) == 28, "split lines");
static_assert(sizeof(PLAYER_SPLITS) == PLAYER_SPLITS_SIZE && sizeof(TEAM_SPLITS) == TEAM_SPLITS_SIZE, "split blocks");

struct SPLIT_REF {
  const PLAYER_SPLITS* player;
  const TEAM_SPLITS* team;
  int32_t row;
  int32_t column;
};

// Line 0..47 of a split, -1 for one without a line. Row 0 (opponents)
// follows the installed roster's group-0 teams; the table is kept once it
// was built over an installed roster.
int32_t RosterData_GetSplitIndex(int32_t row, int32_t column);

void RosterData_InitSplitStore(SPLIT_STORE* store, PLAYER_SPLITS* players, int32_t player_capacity, TEAM_SPLITS* teams,
                               int32_t team_capacity);
void RosterData_ClearSplitStore(SPLIT_STORE* store);
void RosterData_SortSplitBlocks(SPLIT_STORE* store);
// Position -1 appends; another inserts there (past the end: appends).
PLAYER_SPLITS* RosterData_AddPlayerSplits(SPLIT_STORE* store, const PLAYERDATA* player, int32_t position);
TEAM_SPLITS* RosterData_AddTeamSplits(SPLIT_STORE* store, const TEAMDATA* team, int32_t position);
void RosterData_InitPlayerSplits(PLAYER_SPLITS* block, const PLAYERDATA* player);
void RosterData_ClearTeamSplitLine(SPLIT_TEAM_LINE* line);
PLAYER_SPLITS* RosterData_FindPlayerSplits(SPLIT_STORE* store, const PLAYERDATA* player, int32_t create);
TEAM_SPLITS* RosterData_FindTeamSplits(SPLIT_STORE* store, const TEAMDATA* team, int32_t create);
SPLIT_PLAYER_LINE* RosterData_GetPlayerSplitLine(SPLIT_STORE* store, const PLAYERDATA* player, int32_t row,
                                                 int32_t column);
SPLIT_PLAYER_LINE* RosterData_GetPlayerSplitLineAt(PLAYER_SPLITS* block, int32_t row, int32_t column);
SPLIT_TEAM_LINE* RosterData_GetTeamSplitLineAt(TEAM_SPLITS* block, int32_t row, int32_t column);

float RosterData_GetStoredStatC(const SPLIT_PLAYER_LINE* line, int32_t stat_id);
void RosterData_SetStoredStatC(SPLIT_PLAYER_LINE* line, int32_t stat_id, float value);
int32_t RosterData_IsStoredStatC(int32_t stat_id);
float RosterData_GetStoredStatD(const SPLIT_TEAM_LINE* line, int32_t stat_id);
void RosterData_SetStoredStatD(SPLIT_TEAM_LINE* line, int32_t stat_id, float value);
int32_t RosterData_IsStoredStatD(int32_t stat_id);

float RosterData_GetPlayerSplitStat(const PLAYER_SPLITS* block, int32_t row, int32_t column, int32_t stat_id);
float RosterData_GetTeamSplitStat(const TEAM_SPLITS* block, int32_t row, int32_t column, int32_t stat_id);
void RosterData_AddPlayerSplitStat(PLAYER_SPLITS* block, int32_t row, int32_t column, int32_t stat_id, float amount);
void RosterData_AddTeamSplitStat(TEAM_SPLITS* block, int32_t row, int32_t column, int32_t stat_id, float amount);
float RosterData_GetSplitRefStat(const SPLIT_REF* ref, int32_t stat_id);

// Adds a played kind-2 game whose home team is in group 0 to the splits.
void RosterData_RecordGameSplits(SPLIT_STORE* store, SCHEDULE* schedule, const SCHEDULE_GAME* game);
void RosterData_RecordGameSplits(const SCHEDULE_GAME* game);
// The blocks of the game's two teams and their players, from the source.
void RosterData_CopySplitsForMatch(SPLIT_STORE* destination, const SCHEDULE* source, const SCHEDULE_GAME* game);

// On the current schedule (null without one); no creation.
PLAYER_SPLITS* RosterData_FindPlayerSplits(const PLAYERDATA* player);
TEAM_SPLITS* RosterData_FindTeamSplits(const TEAMDATA* team);
SPLIT_PLAYER_LINE* RosterData_GetPlayerSplitLine(const PLAYERDATA* player, int32_t row, int32_t column);
KZPTR32<PLAYER_SPLITS>* RosterData_GetPlayerSplitsField();
KZPTR32<TEAM_SPLITS>* RosterData_GetTeamSplitsField();
