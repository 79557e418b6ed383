// The constant table of the 80 injury types (type 0 is no injury). Each row
// gives the type's group, its duration range in days (and in an online
// franchise), whether a player can play with it, whether the random pick may
// choose it and with what weight, and the parameter handed to the career
// player's injury handling. The table is data: no code branches on a type.
// Constant, so safe from any thread.
#pragma once
#include <cstdint>

struct INJURY_TYPE_ROW {
  int32_t group;             // 0..2, kept with the table, read by no league code
  int32_t shortest_days;
  int32_t longest_days;
  int32_t online_shortest_days;
  int32_t online_longest_days;
  int32_t flag;              // 0 or 1, kept with the table, read by no league code
  int32_t playable;          // 1: a player can play with this injury
  int32_t pickable;          // 1: the random pick may choose this type
  int32_t pick_weight;
  int32_t career_parameter;  // 0, 1, 4, 8, 13 or 22
};
static_assert(sizeof(INJURY_TYPE_ROW) == 40, "ten 32-bit columns");

constexpr int32_t INJURY_TYPE_COUNT = 80;
extern const INJURY_TYPE_ROW INJURY_TYPE_TABLE[INJURY_TYPE_COUNT];

// The row of a type; a type outside 0..79 reads row 0 (no injury), so a
// damaged roster byte never reads past the table.
const INJURY_TYPE_ROW* GameMode_GetInjuryTypeRow(int32_t type);
