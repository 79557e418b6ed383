#include "render/playermodel/draw_mode.h"

namespace draw_mode_local {
int32_t mode = 0;
}  // namespace draw_mode_local

int32_t PlayerModel_GetDrawMode() { return draw_mode_local::mode; }
void PlayerModel_SetDrawMode(int32_t mode) { draw_mode_local::mode = mode; }
