// Box-score lines: one 12-byte line per player and played game, in one
// store of the schedule block. A game reaches its run of lines through its
// line block (home lines first). Reservations take consecutive free lines
// from the store's next index, starting again at the front when the run
// would reach the end; lines are freed only all at once, when the store is
// cleared, so a store that wraps onto lines in use refuses.
//
// Stored stats, by StatId, with their field clamps: 71 started (1), 174
// playing time (63; 72 reads it, 70 is 1 when it is above 0), 97 a signed
// byte (stored from up to 255, read back sign-extended), 3 (63), 4 (127),
// 7 (15), 8, 18, 1 (31), 2 (63), 15 (15), 16, 14, 13 (31), 17 (7), 19 (15).
// Computed: 0 and 73 are 0, 55 points, 69 points off the bench, 108 stats
// 13 + 14. Other derived ids go to the statistics engine with the line as
// its box-score context (scope 15); the rest read 0.
//
// A line block whose run passes the store's capacity reads as having no
// lines. Writes are stored only while RosterData_CanWriteStats allows them.
// Main thread only.
#pragma once
#include <cstdint>

#include "league/schedule/schedule_block.h"

struct PLAYERDATA;
struct TEAMDATA;

void RosterData_InitBoxLineStore(BOX_LINE_STORE* store, BOX_LINE* lines, int32_t capacity);
void RosterData_ClearBoxLineStore(BOX_LINE_STORE* store);
// The first of count consecutive free lines, marked in use; -1 when refused.
int32_t RosterData_ReserveBoxLines(BOX_LINE_STORE* store, int32_t count);
int32_t RosterData_AllocGameLines(GAME_LINE_BLOCK* block, BOX_LINE_STORE* store, int32_t home, int32_t away);
int32_t RosterData_AllocGameLines(GAME_LINE_BLOCK* block, int32_t home, int32_t away);
void RosterData_ClearLineBlock(GAME_LINE_BLOCK* block);
int32_t RosterData_GetLineCount(const GAME_LINE_BLOCK* block, int32_t side);
int32_t RosterData_GameHasTally(const SCHEDULE_GAME* game);
BOX_LINE* RosterData_GetGameLine(const GAME_LINE_BLOCK* block, const BOX_LINE_STORE* store, int32_t side, int32_t i);
BOX_LINE* RosterData_GetGameLine(const GAME_LINE_BLOCK* block, int32_t side, int32_t i);
BOX_LINE* RosterData_GetGameLineAt(const GAME_LINE_BLOCK* block, const BOX_LINE_STORE* store, int32_t i);
BOX_LINE* RosterData_FindPlayerLine(const GAME_LINE_BLOCK* block, const BOX_LINE_STORE* store,
                                    const PLAYERDATA* player);
BOX_LINE* RosterData_FindPlayerLine(const GAME_LINE_BLOCK* block, const PLAYERDATA* player);
int32_t RosterData_PlayerHasGameLine(const SCHEDULE_GAME* game, const PLAYERDATA* player);
void RosterData_CopyGameLines(SCHEDULE_GAME* destination, BOX_LINE_STORE* destination_store,
                              const SCHEDULE_GAME* source, const BOX_LINE_STORE* source_store);
// The match just played: the game's teams (without a game, the selected
// home team for both sides) give the line counts, the in-match team copies
// the players and the statistics engine (scope 0) their values.
void RosterData_FillGameLinesFromMatch(GAME_LINE_BLOCK* block, BOX_LINE_STORE* store, const SCHEDULE_GAME* game);
BOX_LINE_STORE* RosterData_GetBoxLineStore();
BOX_LINE* RosterData_GetBoxLineBuffer();

int32_t RosterData_IsBoxLineStat(int32_t stat_id);
float RosterData_GetBoxLineStat(const BOX_LINE* line, int32_t stat_id);
void RosterData_SetBoxLineStat(BOX_LINE* line, int32_t stat_id, float value);
PLAYERDATA* RosterData_GetBoxLinePlayer(const BOX_LINE* line);
void RosterData_SetBoxLinePlayer(BOX_LINE* line, const PLAYERDATA* player);
int32_t RosterData_IsBoxLineInUse(const BOX_LINE* line);

float RosterData_GetPlayerGameStat(const GAME_LINE_BLOCK* block, const BOX_LINE_STORE* store,
                                   const PLAYERDATA* player, int32_t stat_id);
// 74 and 75: on the winning (losing) team.
float RosterData_GetPlayerGameValue(const SCHEDULE_GAME* game, const BOX_LINE_STORE* store, const PLAYERDATA* player,
                                    int32_t stat_id);
float RosterData_GetPlayerGameValue(const SCHEDULE_GAME* game, const PLAYERDATA* player, int32_t stat_id);
float RosterData_GetGameSideStat(const GAME_LINE_BLOCK* block, const BOX_LINE_STORE* store, const SCHEDULE_GAME* game,
                                 int32_t side, int32_t stat_id);
float RosterData_GetGameSideStat(const SCHEDULE_GAME* game, int32_t side, int32_t stat_id);
float RosterData_GetTeamGameStat(const SCHEDULE_GAME* game, const BOX_LINE_STORE* store, const TEAMDATA* team,
                                 int32_t stat_id);
float RosterData_GetTeamGameStat(const SCHEDULE_GAME* game, const TEAMDATA* team, int32_t stat_id);
// The first line with the highest value; null for a game without lines.
const BOX_LINE* RosterData_GetBestLineOfSide(const SCHEDULE_GAME* game, const BOX_LINE_STORE* store, int32_t side,
                                             int32_t stat_id, PLAYERDATA** out_player, float* out_value);
const BOX_LINE* RosterData_GetBestLineOfSide(const SCHEDULE_GAME* game, int32_t side, int32_t stat_id,
                                             PLAYERDATA** out_player, float* out_value);
const BOX_LINE* RosterData_GetBestLine(const SCHEDULE_GAME* game, const BOX_LINE_STORE* store, int32_t stat_id,
                                       PLAYERDATA** out_player, float* out_value);
const BOX_LINE* RosterData_GetBestLine(const SCHEDULE_GAME* game, int32_t stat_id, PLAYERDATA** out_player,
                                       float* out_value);
float RosterData_GetPlayerSeasonHigh(SCHEDULE* schedule, const PLAYERDATA* player, int32_t stat_id);
float RosterData_GetPlayerSeasonHigh(const PLAYERDATA* player, int32_t stat_id);
float RosterData_GetTeamSeasonHigh(SCHEDULE* schedule, const TEAMDATA* team, int32_t stat_id);
