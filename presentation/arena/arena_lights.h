// The arena's current light values as scene parameters: five floats a
// lit court-side model takes by name. No venue loads lighting of its own
// yet, so the values are the neutral set: full key light from overhead,
// no tint, a quarter of ambient. Main thread.
#pragma once
#include <cstdint>

struct GFX_SCENE_NODE;

constexpr int32_t ARENA_LIGHT_VALUE_COUNT = 5;
// The five parameter names, in order: key intensity, key height, ambient,
// warmth, rim.
extern const uint32_t ARENA_LIGHT_PARAMETERS[ARENA_LIGHT_VALUE_COUNT];
const float* Arena_GetLightValues();
// Sets each of the five parameters the node has; the others are skipped.
void Arena_ApplyLightParameters(GFX_SCENE_NODE* node);

// The arena's global fill object: the scene light (a 96-byte second-kind
// scene item) that stands for the fill light of the venue's light set.
// The venue sets it with its scene and clears it at its end; none is set
// while no venue loads lighting of its own.
void Arena_SetGlobalFillLight(const void* scene_light);
const void* Arena_GetGlobalFillLight();
