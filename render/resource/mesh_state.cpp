/*
 * Works out vertex counts for primitive runs and sets state words through one helper that reports
 * whether the value differed.
 */
#include "render/resource/mesh_state.h"

int32_t Gfx_VertexCount(int32_t primitive_type, int32_t count) {
  // {base, per primitive}
  static constexpr int32_t kRule[8][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {0, 3}, {2, 1}, {2, 1}, {0, 4}};
  if (primitive_type < 0 || primitive_type > 7 || count <= 0) return 0;
  // Strips and fans share vertices, hence the base: 10 triangles take 2 + 10 = 12 vertices as type
  // 5, but 3 * 10 = 30 as type 4.
  return kRule[primitive_type][0] + kRule[primitive_type][1] * count;
}

int32_t Gfx_SetWordIfChanged(uint32_t* word, uint32_t value) {
  if (*word == value) return 0;
  *word = value;
  return 1;
}

uint32_t Gfx_GetStateWord(const uint32_t* states, int32_t index) { return states[index]; }

int32_t Gfx_SetStateWord(uint32_t* states, int32_t index, uint32_t value) {
  return Gfx_SetWordIfChanged(&states[index], value);
}

int32_t Gfx_SetFilterQuality(uint32_t* states, int32_t quality) {
  const uint32_t scale = quality == 0 ? GFX_FILTER_POINT : GFX_FILTER_LINEAR;
  const uint32_t mip = quality == 0 || quality == 1 ? GFX_FILTER_POINT : GFX_FILTER_LINEAR;
  int32_t changed = Gfx_SetStateWord(states, GFX_SAMPLER_MIN_FILTER, scale);
  // With |= the call is still made after an earlier change, so all three states are written.
  changed |= Gfx_SetStateWord(states, GFX_SAMPLER_MAG_FILTER, scale);
  changed |= Gfx_SetStateWord(states, GFX_SAMPLER_MIP_FILTER, mip);
  return changed;
}
