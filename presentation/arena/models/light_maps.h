// The procedural light maps the player and arena models sample for their
// lighting: cube textures of the start-up package filled on the processor
// from analytic light rigs the first time a user acquires them, kept while
// any user holds them. Main thread only.
#pragma once
#include <cstdint>

struct GFX_TEXTURE;

constexpr int32_t ARENA_LIGHT_MAP_COUNT = 3;
constexpr uint32_t ARENA_LIGHT_MAP_TWO_LIGHT = 0x02333e7du;
constexpr uint32_t ARENA_LIGHT_MAP_FIVE_LIGHT = 0x939d0fa5u;
constexpr uint32_t ARENA_LIGHT_MAP_FOUND_ONLY = 0x10f15682u;

// Two lights, each with a wrap: t = -(n . direction) x wrap + (1 - wrap).
struct ARENA_TWO_LIGHT_RIG {
  float direction0[4];
  float colour0[4];
  float direction1[4];
  float colour1[4];
  float wrap0;
  float wrap1;
};
// Five weighted lights {x, y, z, weight} raised to one exponent.
struct ARENA_FIVE_LIGHT_RIG {
  float lights[5][4];
  float exponent;
};

// A rig's packed A8R8G8B8 colour for the unit direction n.
using ARENA_LIGHT_GENERATOR = uint32_t (*)(const float n[3], const void* rig);
uint32_t Arena_GenerateTwoLight(const float n[3], const void* rig);
uint32_t Arena_GenerateFiveLight(const float n[3], const void* rig);

struct ARENA_LIGHT_MAP_ENTRY {
  uint32_t name;
  GFX_TEXTURE* texture;  // found at the first acquire
  uint32_t word;
  uint32_t level_flags;
  ARENA_LIGHT_GENERATOR generator;  // null: only found
  const void* parameters;
};
extern const ARENA_TWO_LIGHT_RIG ARENA_TWO_LIGHT_PARAMETERS;
extern const ARENA_FIVE_LIGHT_RIG ARENA_FIVE_LIGHT_PARAMETERS;

// Counts a use; the first finds every entry's texture in the start-up
// package and fills those with a generator (every face and level; a
// block-compressed texture is left as loaded), then makes its device
// object.
void Arena_AcquireLightMaps();
// Counts a use down; at zero the found textures are forgotten.
void Arena_ReleaseLightMaps();
// Entry k's texture, null outside 0..2 or while nobody holds the maps.
GFX_TEXTURE* Arena_GetLightMap(int32_t k);
int32_t Arena_GetLightMapUsers();
// Fills every face and level of the texture from the generator; 0 (nothing
// written) for a texture without data or of a block-compressed format.
int32_t Arena_FillLightMap(GFX_TEXTURE* texture, ARENA_LIGHT_GENERATOR generator, const void* rig);
