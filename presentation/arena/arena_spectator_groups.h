// The arena's crowd as gameplay asks for it before the arena loads one:
// there is no crowd object, so the crowd is never busy and no court-side
// spectator is tagged for a group animation. Main thread only.
#pragma once
#include <cstdint>

void* Arena_GetCrowd();
int32_t Arena_IsCrowdBusy();
// The number of spectators tagged: up to count within the radius of the
// point, each taken with the chance.
int32_t Arena_TagSpectatorGroup(uint32_t tag, int32_t count, const float point[4], float radius, float chance);
