// The floor's soft shadows of the players and the ball under the venue's
// lights. The frame's casters are queued while they draw; after the main
// scene a shadow pass draws every caster flattened onto the floor along
// each light into a texture a third of the back buffer, one colour channel
// a light (white is no shadow), and copies it into the shadow map the
// floor material samples. Figures that want only a blob queue a textured
// quad (dropped until a package carries the blob material). The street
// venues' four directions use the same pass. Main thread.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "render/resource/texture.h"

struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_NODE;

constexpr int32_t ARENA_SHADOW_CASTERS = 80;
constexpr int32_t ARENA_SHADOW_BLOBS = 32;
constexpr int32_t ARENA_SHADOW_TARGETS = 2;
constexpr uint32_t ARENA_SHADOW_FORMAT = 21;  // A8R8G8B8
constexpr uint32_t ARENA_SHADOW_TAG = 0x859c42a7u;
constexpr uint32_t ARENA_SHADOW_INTENSITY_PARAMETER = 0xdf0ae329u;

struct ARENA_SHADOW_TARGET {
  GFX_TEXTURE render;
  GFX_TEXTURE map;
  void* map_pixels;
  GFX_TEXTURE* saved_target;  // slot 0 as the pass found it
  uint32_t saved_selector, saved_face, saved_level;
};

struct ARENA_SHADOW_CASTER {
  GFX_SCENE_INSTANCE* scene;
  KZMATRIX transform;
};
struct ARENA_SHADOW_BLOB {
  GFX_TEXTURE* texture;
  KZMATRIX matrix;
};

struct ARENA_SHADOW_STATE {
  int32_t enabled;
  int32_t target_count;
  int32_t current;
  float intensity;
  // From the main heap, inside the address window as the device's
  // texture records must be; null while no target is made.
  ARENA_SHADOW_TARGET* targets;
  uint32_t width, height;  // of the shadow textures
  ARENA_SHADOW_CASTER casters[ARENA_SHADOW_CASTERS];
  int32_t caster_count;
  ARENA_SHADOW_BLOB blobs[ARENA_SHADOW_BLOBS];
  int32_t blob_count;
  GFX_SCENE_INSTANCE* floor;
  GFX_SCENE_NODE* floor_material;
  GFX_SCENE_NODE* shadow_material;
  // What the last pass drew: caster draws per light channel, blobs (none
  // until a package carries the blob material).
  int32_t channel_draws[4];
  int32_t blob_draws;
};
const ARENA_SHADOW_STATE& Arena_GetShadowState();

// Width or height of the shadow textures for a back-buffer side: a third,
// rounded up to a multiple of 8.
uint32_t Arena_ShadowTextureSide(uint32_t back_buffer_side);
// The scene whose "ShadowMap" takes the map (and its floor material) and
// the material that takes the intensity; set before enabling.
void Arena_SetShadowReceivers(GFX_SCENE_INSTANCE* floor, GFX_SCENE_NODE* floor_material, GFX_SCENE_NODE* shadow_material);

int32_t Arena_EnableLightShadows(int32_t target_count, float intensity);
void Arena_ReleaseLightShadows();
int32_t Arena_QueueShadowCaster(GFX_SCENE_INSTANCE* scene, const KZMATRIX* transform);
int32_t Arena_QueueShadowBlob(GFX_TEXTURE* texture, const KZMATRIX* matrix);
void Arena_ClearShadowQueues();
void Arena_SelectShadowTarget(int32_t index);
int32_t Arena_GetShadowTargetCount();
int32_t Arena_GetShadowTargetIndex();
GFX_TEXTURE* Arena_GetShadowMap();
// The projection of a light (x, y, z) onto the floor: (x / y, 1, z / y, 0)
// and its length; 0 for a light with no height to divide by.
int32_t Arena_ProjectShadowLight(const float light[4], float projection[4], float* length);
void Arena_RenderLightShadows(int32_t light_positions, int32_t light_count, const float (*lights)[4], int32_t pass);
void Arena_BeginShadowTarget();
void Arena_RenderShadowCasters(int32_t light_count, const float (*lights)[4], int32_t light_positions);
void Arena_DrawShadowBlobs();
void Arena_EndShadowTarget();
