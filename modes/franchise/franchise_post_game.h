// The franchise engine's part of recording a played match before its season
// steps exist: the hub's post-game advance flag (kept for real), the game
// count of a user team in the league state's per-team counters and the
// players' fatigue (both as the engine keeps them), and the playing-time
// mood, which has no engine yet and does nothing. Main thread.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

void Franchise_SetPostGameAdvance(int32_t flag);
int32_t Franchise_GetPostGameAdvance();

// Byte 1 of the team's four counters of the league state (by its league
// slot 0..29) grows by one, and byte 2 too with flag; nothing for another
// slot or while the roster is write-locked.
void Franchise_CountTeamGame(TEAMDATA* team, int32_t flag);

// With franchise option 7 (word 27) on: the fatigue (bits 17-23 of +184) +=
// share x 45.6 rounded half away from zero, the sum clamped to 0..100,
// through the record guard. A share that is not a number adds nothing.
void Franchise_AddPlayerFatigue(PLAYERDATA* player, float share);

void Franchise_ApplyPlayingTime(PLAYERDATA* player, int32_t minutes, int32_t game_minutes, int32_t started,
                                int32_t fouls);
