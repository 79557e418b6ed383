#include "presentation/arena/arena_spectator_groups.h"

void* Arena_GetCrowd() { return nullptr; }
int32_t Arena_IsCrowdBusy() { return 0; }
int32_t Arena_TagSpectatorGroup(uint32_t, int32_t, const float*, float, float) { return 0; }
