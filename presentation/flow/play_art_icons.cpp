#include "presentation/flow/play_art_icons.h"

namespace play_art_icons_local {
uint32_t WithAlpha(uint32_t rgb, int32_t alpha) {
  return static_cast<uint32_t>(alpha & 0xFF) << 24 | (rgb & 0x00FFFFFFu);
}
}  // namespace play_art_icons_local

void Presentation_ShowPassIcon(GAME_ACTOR*, GAME_ACTOR*, int32_t) {}

uint32_t Presentation_GetUserColour(GAME_ACTOR*, int32_t, int32_t alpha) {
  return play_art_icons_local::WithAlpha(0xFFFFFFu, alpha);
}

uint32_t Presentation_GetPlayerColour(GAME_ACTOR*, uint32_t default_colour, int32_t alpha) {
  return play_art_icons_local::WithAlpha(default_colour, alpha);
}

uint32_t Presentation_GetPlayerTint(GAME_ACTOR*, int32_t alpha) { return play_art_icons_local::WithAlpha(0xFFFFFFu, alpha); }
