#include "gameplay/anim/state/move_windows.h"

int32_t Anim_GetMoveWindow(const GAME_ACTOR* /*actor*/, int32_t /*index*/, ANIM_MOVE_WINDOW* out) {
  if (out) *out = ANIM_MOVE_WINDOW{};
  return 0;
}
