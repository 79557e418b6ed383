/*
 * Evaluates analytic light rigs per direction and writes the resulting colours into textures found
 * by name. A static table pairs each texture name with an optional generator and its rig. The
 * first acquire finds the textures, fills those with a generator and reports the change; later
 * acquires only raise the shared use count. The last release clears the pointers, so the next
 * acquire finds and fills again.
 */
#include "presentation/arena/models/light_maps.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "presentation/arena/models/arena_model.h"
#include "render/resource/pixel_format.h"
#include "render/resource/texture.h"
#include "render/resource/texture_layout.h"

// Light 0 shines straight down with wrap 0.45: an upward normal gives t0 = 0.45 + 0.55 = 1, a
// downward one -0.45 + 0.55 = 0.1.
const ARENA_TWO_LIGHT_RIG ARENA_TWO_LIGHT_PARAMETERS = {
    {0.0f, -1.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.2f, 0.2f, 0.2f, 0.0f},
    0.45f, 0.8f};

const ARENA_FIVE_LIGHT_RIG ARENA_FIVE_LIGHT_PARAMETERS = {{{0.7071f, -0.7071f, 0.0f, 1.0f},
                                                           {0.0f, -0.7071f, -0.7071f, 1.0f},
                                                           {-0.7071f, -0.7071f, 0.0f, 1.0f},
                                                           {0.0f, -0.7071f, -0.7071f, 1.0f},
                                                           {0.0f, -1.0f, 0.0f, 1.0f}},
                                                          8.0f};

namespace light_maps_local {

// Each entry followed by an empty one, as the table is laid out.
ARENA_LIGHT_MAP_ENTRY table[2 * ARENA_LIGHT_MAP_COUNT] = {
    {ARENA_LIGHT_MAP_TWO_LIGHT, nullptr, 0, 15, &Arena_GenerateTwoLight, &ARENA_TWO_LIGHT_PARAMETERS},
    {},
    {ARENA_LIGHT_MAP_FIVE_LIGHT, nullptr, 0, 15, &Arena_GenerateFiveLight, &ARENA_FIVE_LIGHT_PARAMETERS},
    {},
    {ARENA_LIGHT_MAP_FOUND_ONLY, nullptr, 0, 15, nullptr, nullptr},
    {},
};
int32_t users = 0;

float Clamp01(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

uint32_t Byte(float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0f)); }

// Input order is red, green, blue, alpha: {1, 0.5, 0, 0} packs to 0x00FF8000.
uint32_t Pack(const float c[4]) { return Byte(c[3]) << 24 | Byte(c[0]) << 16 | Byte(c[1]) << 8 | Byte(c[2]); }

// Only x, y and z of b take part; a fourth component such as a light's weight is left to the
// caller.
float Dot(const float a[3], const float b[4]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace light_maps_local

namespace LML = light_maps_local;

uint32_t Arena_GenerateTwoLight(const float n[3], const void* rig) {
  const auto& r = *static_cast<const ARENA_TWO_LIGHT_RIG*>(rig);
  const float t0 = -LML::Dot(n, r.direction0) * r.wrap0 + (1.0f - r.wrap0);
  const float t1 = -LML::Dot(n, r.direction1) * r.wrap1 + (1.0f - r.wrap1);
  float c[4];
  // Each light is clamped before the sum, so a negative t cannot darken what the other light adds.
  // For an upward normal t1 is -0.8 + 0.2 = -0.6 and counts as 0.
  for (int32_t k = 0; k < 4; ++k) c[k] = LML::Clamp01(LML::Clamp01(t1 * r.colour1[k]) + LML::Clamp01(t0 * r.colour0[k]));
  return LML::Pack(c);
}

uint32_t Arena_GenerateFiveLight(const float n[3], const void* rig) {
  const auto& r = *static_cast<const ARENA_FIVE_LIGHT_RIG*>(rig);
  float sum = 0.0f;
  for (const auto& light : r.lights) {
    const float s = LML::Clamp01(-LML::Dot(n, light) * light[3]);
    // An upward normal gets 0.7071^8 = 0.0625 from each of the four slanted lights and 1 from the
    // fifth; the sum of 1.25 is clamped in Pack.
    sum += std::pow(s, r.exponent);
  }
  const float c[4] = {sum, sum, sum, 0.0f};
  return LML::Pack(c);
}

int32_t Arena_FillLightMap(GFX_TEXTURE* texture, ARENA_LIGHT_GENERATOR generator, const void* rig) {
  if (!texture || !generator || !Gfx_GetTextureData(texture)) return 0;
  // A block of a compressed format is no colour word: such a map stays as
  // it was loaded.
  if (Gfx_IsBlockCompressedFormat(texture->format) || Gfx_GetBitsPerBlock(texture) != 32) return 0;
  const uint32_t faces = Gfx_GetTextureKind(texture) == GFX_TEXTURE_KIND_CUBE ? 6 : 1;
  const uint32_t levels = std::max(Gfx_GetTextureLevelCount(texture), 1u);
  for (uint32_t face = 0; face < faces; ++face) {
    for (uint32_t level = 0; level < levels; ++level) {
      // The shift reaches 0 on the small levels of a non-square texture, hence the floor of 1.
      const uint32_t w = std::max(uint32_t{texture->width} >> level, 1u);
      const uint32_t h = std::max(uint32_t{texture->height} >> level, 1u);
      for (uint32_t i = 0; i < h; ++i) {
        for (uint32_t j = 0; j < w; ++j) {
          // Samples at texel centres: with w = 4, column 0 lies at 0.125 and column 3 at 0.875.
          const float at[3] = {(static_cast<float>(j) + 0.5f) / static_cast<float>(w),
                               (static_cast<float>(i) + 0.5f) / static_cast<float>(h), static_cast<float>(face)};
          float n[4];
          Gfx_GetCubeFaceDirection(at, n);
          uint32_t bit = 0, row = 0, slice = 0;
          uint8_t* texel = Gfx_GetTexelAddress(texture, face, level, j, i, 0, &bit, &row, &slice);
          if (!texel) continue;
          const uint32_t colour = generator(n, rig);
          std::memcpy(texel, &colour, 4);
        }
      }
    }
  }
  return 1;
}

void Arena_AcquireLightMaps() {
  if (LML::users++ > 0) return;
  for (int32_t k = 0; k < ARENA_LIGHT_MAP_COUNT; ++k) {
    ARENA_LIGHT_MAP_ENTRY& e = LML::table[2 * k];
    e.texture = static_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, ARENA_GLOBAL_PACKAGE, e.name,
                                                            ARENA_TEXTURE_RESOURCE_TYPE, 0, nullptr, 0));
    // A texture without a generator keeps its pointer and its loaded contents, and can still be
    // fetched.
    if (!e.texture || !e.generator) continue;
    if (Arena_FillLightMap(e.texture, e.generator, e.parameters)) Gfx_NotifyTextureDataChanged(e.texture);
  }
}

void Arena_ReleaseLightMaps() {
  // A surplus release is ignored; a negative count would make the next acquire skip the search.
  if (LML::users <= 0) return;
  if (--LML::users > 0) return;
  for (int32_t k = 0; k < ARENA_LIGHT_MAP_COUNT; ++k) LML::table[2 * k].texture = nullptr;
}

GFX_TEXTURE* Arena_GetLightMap(int32_t k) {
  // Real entries sit at even indices, so k is doubled.
  return k >= 0 && k < ARENA_LIGHT_MAP_COUNT ? LML::table[2 * k].texture : nullptr;
}

int32_t Arena_GetLightMapUsers() { return LML::users; }
