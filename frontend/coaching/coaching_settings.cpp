/*
 * Holds the coaching settings in file-scope arrays that the setters fill and the getters read,
 * with one reset clearing them all. Indices are checked before use: a bad one reads as 0 or null,
 * and a write to it is dropped.
 */
#include "frontend/coaching/coaching_settings.h"

#include <algorithm>

namespace coaching_settings_local {
uint8_t row[COACHING_ROW_BYTES] = {};
int32_t play_art_style[2] = {};
PLAYERDATA* planned[2][5] = {};
}  // namespace coaching_settings_local

namespace CSL = coaching_settings_local;

void FranchiseMenu_ResetCoachingSettings() {
  std::fill(CSL::row, CSL::row + COACHING_ROW_BYTES, uint8_t{0});
  CSL::play_art_style[0] = CSL::play_art_style[1] = 0;
  // Only the pointers are cleared; the players are not freed.
  for (auto& side : CSL::planned) std::fill(side, side + 5, nullptr);
}

int32_t FranchiseMenu_GetCoachingByte(int32_t position) {
  return position >= 0 && position < COACHING_ROW_BYTES ? CSL::row[position] : 0;
}

void FranchiseMenu_SetCoachingByte(int32_t position, int32_t value) {
  // Clamped before the narrowing, which alone would turn 300 into 44 instead of 100.
  if (position >= 0 && position < COACHING_ROW_BYTES) CSL::row[position] = static_cast<uint8_t>(std::clamp(value, 0, 100));
}

int32_t FranchiseMenu_GetPlayArtStyle(int32_t side) { return side == 0 || side == 1 ? CSL::play_art_style[side] : 0; }
void FranchiseMenu_SetPlayArtStyle(int32_t side, int32_t style) {
  // The style is stored as given, with no clamp, unlike the coaching bytes.
  if (side == 0 || side == 1) CSL::play_art_style[side] = style;
}

PLAYERDATA* FranchiseMenu_GetPlannedPlayer(int32_t side_switch, int32_t slot) {
  if ((side_switch != 0 && side_switch != 1) || slot < 0 || slot > 4) return nullptr;
  return CSL::planned[side_switch][slot];
}
void FranchiseMenu_SetPlannedPlayer(int32_t side_switch, int32_t slot, PLAYERDATA* player) {
  if ((side_switch == 0 || side_switch == 1) && slot >= 0 && slot <= 4) CSL::planned[side_switch][slot] = player;
}
