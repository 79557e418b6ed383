/*
 * Keeps one module-wide record that the setter overwrites, the getter exposes by reference and the
 * reset returns to its member defaults.
 */
#include "presentation/arena/arena_light_level.h"

namespace arena_light_level_local {
ARENA_LIGHT_LEVEL state;
}  // namespace arena_light_level_local

namespace ALL = arena_light_level_local;

void Arena_SetIntroMode(int32_t mode) { ALL::state.intro_mode = mode; }
const ARENA_LIGHT_LEVEL& Arena_GetLightLevelState() { return ALL::state; }
void Arena_ResetLightLevel() { ALL::state = ARENA_LIGHT_LEVEL{}; }
