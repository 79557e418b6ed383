// Court-side spectators tagged for a group animation: before the arena
// places court-side spectators none is tagged. The crowd object and its
// busy word are the crowd renderer's. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/arena/crowd/crowd_renderer.h"

// The number of spectators tagged: up to count within the radius of the
// point, each taken with the chance.
int32_t Arena_TagSpectatorGroup(uint32_t tag, int32_t count, const float point[4], float radius, float chance);
