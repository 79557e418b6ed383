// Rows of the franchise lists: a pair of players with a position, and a
// player objective's name and tier text. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "league/game_mode/season/player_objectives.h"

class KZSTRINGBUFFER;
struct PLAYERDATA;

struct GAMETEXT_PLAYER_PAIR {
  const PLAYERDATA* first;
  const PLAYERDATA* second;
  int32_t position;
};


// The row itself (not a cell): either player by name, or the position (a
// position past 4 as its number).
void GameText_ExpandPlayerPairToken(KZSTRINGBUFFER* pipe, const GAMETEXT_PLAYER_PAIR* pair, const char16_t* format);
// The objective's name when the name asks for it; nothing for a kind past 21.
void GameText_WriteObjectiveName(KZSTRINGBUFFER* pipe, const PLAYER_OBJECTIVE* objective, const char16_t* format);
// The tier text: the stored current value truncated, at most 2; 0 for a
// kind past 21.
uint32_t GameText_GetObjectiveTierText(const PLAYER_OBJECTIVE* objective);

// What the objective status asks of the objectives' owner above this area:
// 0 pending, 1 met, 2 missed (final: no match running, or the final-state
// flag set). A null entry, the default, writes no status.
struct GAMETEXT_OBJECTIVE_SERVICES {
  int32_t (*Objective_GetStatus)(const PLAYER_OBJECTIVE* objective, int32_t final) = nullptr;
};
void GameText_SetObjectiveServices(const GAMETEXT_OBJECTIVE_SERVICES* services);  // null removes them
const GAMETEXT_OBJECTIVE_SERVICES* GameText_GetObjectiveServices();

// Value: cell of a PLAYER_OBJECTIVE. Its name, status, target and current
// values and its tier text with the current value.
void GameText_ExpandObjectiveToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);

// Value: cell of a packed stat line (a box-score line). The line's player,
// and a stat by name as an integer: nothing for a line without playing
// time; without a line, the total over the current list's rows that have a
// player, truncated as it is summed.
void GameText_ExpandPackedStatToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
