// The coaching screens' settings as the match reads them: per side a row
// of setting bytes (home at even, away at odd positions of one interleaved
// row; byte 0 the aggressiveness, bytes 2 and 6 further tendency values,
// the tendency bytes at 0, 6, 8, 2, 4, 26, 20, 22, 24, 12 and 16, each
// 0..100), the play-art style pair and the five players a side the coaching
// screen planned. Reset at match start; until the front end's coaching
// screens set them, every byte reads 0 and no player is planned. Main thread
// only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t COACHING_ROW_BYTES = 64;  // 32 a side

void FranchiseMenu_ResetCoachingSettings();
// Byte n of the interleaved row; 0 outside it.
int32_t FranchiseMenu_GetCoachingByte(int32_t position);
// Stored clamped to 0..100; positions outside the row are ignored.
void FranchiseMenu_SetCoachingByte(int32_t position, int32_t value);
int32_t FranchiseMenu_GetPlayArtStyle(int32_t side);
void FranchiseMenu_SetPlayArtStyle(int32_t side, int32_t style);
// Side switch 0 home, 1 away; slot 0..4; null when none is planned.
PLAYERDATA* FranchiseMenu_GetPlannedPlayer(int32_t side_switch, int32_t slot);
void FranchiseMenu_SetPlannedPlayer(int32_t side_switch, int32_t slot, PLAYERDATA* player);
