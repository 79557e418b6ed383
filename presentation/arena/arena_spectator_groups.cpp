/*
 * Answers 0 to every request and ignores all its arguments.
 */
#include "presentation/arena/arena_spectator_groups.h"

int32_t Arena_TagSpectatorGroup(uint32_t, int32_t, const float*, float, float) { return 0; }
