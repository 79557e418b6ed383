// Rows of the franchise lists: a pair of players with a position, and a
// player objective's name and tier text. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

class KZSTRINGBUFFER;
struct PLAYERDATA;

struct GAMETEXT_PLAYER_PAIR {
  const PLAYERDATA* first;
  const PLAYERDATA* second;
  int32_t position;
};

// A player objective: its kind (0..21), current and target values and the
// direction flag that picks the first tier list.
struct PLAYER_OBJECTIVE {
  uint32_t kind;
  float current;  // +4
  float target;   // +8
  uint32_t word12;
  uint32_t direction;  // +16
};
static_assert(offsetof(PLAYER_OBJECTIVE, direction) == 16, "player objective");

// The row itself (not a cell): either player by name, or the position (a
// position past 4 as its number).
void GameText_ExpandPlayerPairToken(KZSTRINGBUFFER* pipe, const GAMETEXT_PLAYER_PAIR* pair, const char16_t* format);
// The objective's name when the name asks for it; nothing for a kind past 21.
void GameText_WriteObjectiveName(KZSTRINGBUFFER* pipe, const PLAYER_OBJECTIVE* objective, const char16_t* format);
// The tier text: the stored current value truncated, at most 2; 0 for a
// kind past 21.
uint32_t GameText_GetObjectiveTierText(const PLAYER_OBJECTIVE* objective);
