/*
 * Filters and reshapes the display modes the renderer reports, and packs two switches into its
 * flag word.
 */
#include "frontend/display_settings/display_mode_query.h"

#include "render/display/display.h"

int FrontEnd_GetDisplayMode(int32_t adapter, int32_t index, GFX_DISPLAY_MODE* mode) {
  if (!Gfx_GetAdapterMode(adapter, index, mode)) return 0;
  if (mode->height > mode->width) {
    if (!mode->windowed) return 0;
    // A windowed 1000 by 1200 becomes 1000 by 744.
    mode->height = mode->window_height = (mode->width * 3 / 4) & ~7;
  }
  return 1;
}

int FrontEnd_SetRenderFlags(int32_t floor_reflection, int32_t shader_detail) {
  Gfx_SetRenderFlags((floor_reflection ? 16u : 32u) | (shader_detail ? 3u : 4u));
  return 1;
}
