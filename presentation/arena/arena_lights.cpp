/*
 * Pairs a constant table of five values by index with the five parameter names and writes the
 * pairs to a scene node one at a time. Separately it keeps a borrowed fill-light pointer, handed
 * back as it was given and never read through here.
 */
#include "presentation/arena/arena_lights.h"

#include "render/scene/scene_node.h"

// Made-up parameter names of the arena's lit models.
const uint32_t ARENA_LIGHT_PARAMETERS[ARENA_LIGHT_VALUE_COUNT] = {0x3b1e6a01u, 0x3b1e6a02u, 0x3b1e6a03u,
                                                                  0x3b1e6a04u, 0x3b1e6a05u};

namespace arena_lights_local {
const float values[ARENA_LIGHT_VALUE_COUNT] = {1.0f, 1.0f, 0.25f, 0.0f, 0.0f};
const void* fill_light = nullptr;
}

const float* Arena_GetLightValues() { return arena_lights_local::values; }

void Arena_ApplyLightParameters(GFX_SCENE_NODE* node) {
  if (!node) return;
  for (int32_t i = 0; i < ARENA_LIGHT_VALUE_COUNT; ++i)
    Gfx_SetSceneFloatParameter(node, ARENA_LIGHT_PARAMETERS[i], arena_lights_local::values[i]);
}

void Arena_SetGlobalFillLight(const void* scene_light) { arena_lights_local::fill_light = scene_light; }
const void* Arena_GetGlobalFillLight() { return arena_lights_local::fill_light; }
