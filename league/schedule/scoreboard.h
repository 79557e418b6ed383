// The day scoreboard: up to 15 of the other games of the current game's
// day, each shown not started, in progress or final. It is built when the
// match copy of the schedule is made; an update turns the results of games
// already simulated into the picture of the present time: the current
// game's tip-off, plus, while a match runs, the match's elapsed time in
// scoreboard minutes (a regulation period spans 45, an overtime period 15).
// An entry finds its game by key over the whole game list. In the living
// season the entries come from the league's live feed and this code only
// holds them. Draws come from the game's random generator. Writes are
// stored only while RosterData_CanWriteStats allows them. Main thread only.
#pragma once
#include <cstdint>

#include "league/schedule/schedule_block.h"

struct PLAYERDATA;

void RosterData_ClearScoreboard(SCOREBOARD* board);
// Null when 15 entries are in use.
SCOREBOARD_ENTRY* RosterData_AddScoreboardEntry(SCOREBOARD* board, uint32_t key);
void RosterData_ClearScoreboardEntry(SCOREBOARD_ENTRY* entry);
void RosterData_BuildScoreboard(SCOREBOARD* board, SCHEDULE* schedule, const SCHEDULE_GAME* game);
void RosterData_CopyScoreboard(SCOREBOARD* destination, SCHEDULE* source, const SCHEDULE_GAME* game);
void RosterData_UpdateScoreboard(SCOREBOARD* board, SCHEDULE* schedule, int32_t live_feed_argument);
void RosterData_UpdateScoreboard(int32_t live_feed_argument);
int32_t RosterData_IsScoreboardReady();
// The game's live-score record on the day scoreboard; null when none.
SCOREBOARD_ENTRY* RosterData_GetLiveGameRecord(const SCHEDULE_GAME* game);

// The match's elapsed scoreboard minutes from its period p (5 and up in
// overtime), period length L and regulation time left R, with the clock
// c = R - max(0, 4 - p) * L.
float RosterData_GetMatchScoreboardMinutes(int32_t period, float period_length, float regulation_left);

int32_t RosterData_GetScoreboardState(const SCOREBOARD_ENTRY* entry);
int32_t RosterData_GetScoreboardPeriod(const SCOREBOARD_ENTRY* entry);
int32_t RosterData_GetScoreboardMinutes(const SCOREBOARD_ENTRY* entry);
int32_t RosterData_GetScoreboardSeconds(const SCOREBOARD_ENTRY* entry);
void RosterData_SetScoreboardState(SCOREBOARD_ENTRY* entry, int32_t state);
void RosterData_SetScoreboardPeriod(SCOREBOARD_ENTRY* entry, int32_t period);
void RosterData_SetScoreboardMinutes(SCOREBOARD_ENTRY* entry, int32_t minutes);
void RosterData_SetScoreboardSeconds(SCOREBOARD_ENTRY* entry, int32_t seconds);
void RosterData_SetScoreboardClock(SCOREBOARD_ENTRY* entry, int32_t state, int32_t period, int32_t minutes,
                                   int32_t seconds);
int32_t RosterData_GetScoreboardValueA(const SCOREBOARD_ENTRY* entry, int32_t side);
int32_t RosterData_GetScoreboardValueB(const SCOREBOARD_ENTRY* entry, int32_t side);
void RosterData_SetScoreboardValueA(SCOREBOARD_ENTRY* entry, int32_t side, int32_t value);
void RosterData_SetScoreboardValueB(SCOREBOARD_ENTRY* entry, int32_t side, int32_t value);
int32_t RosterData_GetScoreboardPoints(const SCOREBOARD_ENTRY* entry, int32_t side, int32_t period);
void RosterData_SetScoreboardPoints(SCOREBOARD_ENTRY* entry, int32_t side, int32_t period, int32_t points);
int32_t RosterData_GetScoreboardTotal(const SCOREBOARD_ENTRY* entry, int32_t side);
void RosterData_SetScoreboardScorer(SCOREBOARD_ENTRY* entry, int32_t side, const PLAYERDATA* player, int32_t points);
PLAYERDATA* RosterData_GetScoreboardScorer(const SCOREBOARD_ENTRY* entry, int32_t side);
int32_t RosterData_GetScoreboardScorerPoints(const SCOREBOARD_ENTRY* entry, int32_t side);
int32_t RosterData_HasScoreboardKey(const SCOREBOARD_ENTRY* entry);
