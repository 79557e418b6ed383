/*
 * Answers three arena queries with constants and keeps no state.
 */
#include "presentation/arena/arena_actors.h"

float Arena_GetCourtsideBoyScale() { return 0.855f; }
int32_t Arena_MascotForced() { return 0; }
uint32_t Arena_GetHomeMascotByte() { return 0; }
