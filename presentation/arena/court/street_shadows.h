// The street venues' shadows: the sun or four floodlights in place of the
// arena's lights. In a street venue (kinds 3, 4, 5) four light directions
// and an intensity go to the shadow pass every draw; the player models get
// the venue's shadow model. Idle in every other venue. Main thread only.
#pragma once
#include <cstdint>

struct GFX_SCENE_INSTANCE;

constexpr uint32_t ARENA_STREET_SHADOW_MODEL = 0xFBDB78E2u;
constexpr uint32_t ARENA_STREET_SHADOW_TYPE = 0xE26C9B5Du;
constexpr uint32_t ARENA_STREET_SHADOW_KIND = 0xBB05A9C1u;

struct ARENA_STREET_SHADOWS {
  int32_t direction_count;
  float directions[4][4];
  int32_t street;
  int32_t started;
  float intensity;
};
const ARENA_STREET_SHADOWS& Arena_GetStreetShadows();

int32_t Arena_StartStreetShadows();
void Arena_DrawStreetShadows(uint32_t flags);
void Arena_EndStreetShadows();
GFX_SCENE_INSTANCE* Arena_GetStreetShadowModel(int32_t index);
// The current target index of the pass.
int32_t Arena_GetShadowTarget();
