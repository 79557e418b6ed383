/*
 * Thin wrapper over SDL's screen-saver switch that checks for a running video subsystem before
 * each SDL screen-saver call.
 */
#include "platform/screen_saver.h"

#include <SDL2/SDL.h>

int32_t PlatformScreenSaver_IsEnabled() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return -1;
  return SDL_IsScreenSaverEnabled() ? 1 : 0;
}

int PlatformScreenSaver_SetEnabled(int32_t enabled) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  if (enabled) SDL_EnableScreenSaver();
  else SDL_DisableScreenSaver();
  return 1;
}
