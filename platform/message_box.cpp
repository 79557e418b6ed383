/*
 * Shows an information box through SDL; if SDL reports failure, prints the caption and text to
 * stderr and returns 0.
 */
#include "platform/message_box.h"

#include <SDL2/SDL.h>

#include <cstdio>

int PlatformMessageBox_Show(const char* caption, const char* text) {
  if (!text) text = "";
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption ? caption : "", text, nullptr) == 0)
    return 1;
  std::fprintf(stderr, "%s%s%s\n", caption ? caption : "", caption ? ": " : "", text);
  std::fflush(stderr);
  return 0;
}
