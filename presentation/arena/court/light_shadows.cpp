/*
 * Draws the queued casters flattened onto the floor into an offscreen target, then copies that
 * into a map texture that the floor's nodes sample. Each light writes its own colour channel, so
 * one map carries up to four lights. Receivers have to be set before shadows are enabled, because
 * creating the targets is what writes the floor's parameters. After that, casters are queued and
 * one render call begins the target, draws, and ends it. All of this shares the single state g.
 */
#include "presentation/arena/court/light_shadows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "presentation/arena/models/arena_model.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/render_targets.h"
#include "render/effects/fullscreen_effects.h"
#include "render/model/model.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"

namespace light_shadows_local {
constexpr uint32_t kShadowMapParameter = "ShadowMap"_kzhash;
constexpr uint32_t kDimensionsParameter = "OneOverBackBufferAndTextureDimensions"_kzhash;
constexpr uint32_t kFileHash = 0x5ad0c0deu;
// The caster's bounding part that asks for the skinned variant.
constexpr uint32_t kSkinnedPart = 0x1ad58651u;
constexpr uint32_t kSkinnedVariant = 0x2ef9fdfdu, kPlainVariant = 0xd4afc59au;
// Below this a light has no height to divide by.
constexpr float kFlat = 1e-6f;
ARENA_SHADOW_STATE g{};

// Walks only target_count entries, since just those hold a complete pair of textures, then frees
// the array itself. Zeroing the count and index lets a later creation start afresh.
void ReleaseTargets() {
  for (int32_t i = 0; i < g.target_count; ++i) {
    ARENA_SHADOW_TARGET& t = g.targets[i];
    Gfx_ReleaseTexture(&t.render);
    Gfx_ReleaseTexture(&t.map);
    if (t.map_pixels)
      if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(t.map_pixels, kFileHash, __LINE__);
    t = ARENA_SHADOW_TARGET{};
  }
  if (g.targets)
    if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(g.targets, kFileHash, __LINE__);
  g.targets = nullptr;
  g.target_count = 0;
  g.current = 0;
}

// Needs at least one created target, because it reads the current one unchecked; the creator tests
// the count before calling.
void SetFloorParameters() {
  ARENA_SHADOW_TARGET& t = g.targets[g.current];
  if (g.floor && g.floor->nodes)
    for (int32_t i = 0; i < g.floor->node_count; ++i) Gfx_SetSceneTexture(&g.floor->Nodes()[i], kShadowMapParameter, &t.map);
  // The floor of 1 keeps the reciprocals below finite when the back buffer reports a size of 0.
  const float w = static_cast<float>(std::max(1u, Gfx_GetBackBufferWidth()));
  const float h = static_cast<float>(std::max(1u, Gfx_GetBackBufferHeight()));
  if (g.floor_material) {
    Gfx_SetSceneFloat4Parameter(g.floor_material, kDimensionsParameter, 1.0f / w, 1.0f / h,
                                1.0f / static_cast<float>(g.width), 1.0f / static_cast<float>(g.height));
    g.floor_material->flags &= ~1u;
  }
  if (g.shadow_material) {
    GFX_PARAMETER_HANDLE handle{};
    // Scales intensity to just under full: 1.0 gives 254/255, about 0.996, and 0.5 gives 127/255,
    // about 0.498.
    const float value = g.intensity * 254.0f * (1.0f / 255.0f);
    if (Gfx_FindSceneParameter(g.shadow_material, ARENA_SHADOW_INTENSITY_PARAMETER, &handle))
      Gfx_WriteSceneParameter(handle, &value, 1);
  }
}

// Returns how many targets were made, which may be fewer than asked: the count is capped, and a
// failed creation stops the loop but keeps the earlier targets.
int32_t Arena_CreateShadowTargets(int32_t count) {
  count = std::min(count, ARENA_SHADOW_TARGETS);
  if (count < 1) return 0;
  g.width = Arena_ShadowTextureSide(Gfx_GetBackBufferWidth());
  g.height = Arena_ShadowTextureSide(Gfx_GetBackBufferHeight());
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  g.targets = heap ? static_cast<ARENA_SHADOW_TARGET*>(heap->Alloc(
                         sizeof(ARENA_SHADOW_TARGET) * ARENA_SHADOW_TARGETS, 16, 0, kFileHash, __LINE__))
                   : nullptr;
  if (!g.targets) return 0;
  // The heap returns raw memory, so every slot is constructed before any is used, including those
  // beyond count.
  for (int32_t i = 0; i < ARENA_SHADOW_TARGETS; ++i) new (&g.targets[i]) ARENA_SHADOW_TARGET{};
  for (int32_t i = 0; i < count; ++i) {
    ARENA_SHADOW_TARGET& t = g.targets[i];
    // A target is a pair: one texture is drawn into, the other is the copy the floor samples. If
    // the second can't be made, the first is released so that no half pair remains.
    if (!Gfx_CreateRenderTarget(&t.render, ARENA_SHADOW_FORMAT, g.width, g.height, 1, 1, 1, nullptr, nullptr, 0) ||
        !Gfx_CreateRenderTarget(&t.map, ARENA_SHADOW_FORMAT, g.width, g.height, 1, 1, 1, nullptr, nullptr, 0)) {
      Gfx_ReleaseTexture(&t.render);
      break;
    }
    t.render.name_hash = t.map.name_hash = ARENA_SHADOW_TAG;
    // Raised only once both textures exist, which is what lets the release loop trust the count.
    g.target_count = i + 1;
  }
  if (g.target_count) SetFloorParameters();
  return g.target_count;
}

// The caster's bounding centre in the world and its scene's radius.
void CasterSphere(const ARENA_SHADOW_CASTER& c, KZVECTOR4* centre, float* radius) {
  // Without a model the centre falls back to the transform's translation and the radius to 0.
  float local[3] = {0.0f, 0.0f, 0.0f};
  *radius = 0.0f;
  if (GFX_MODEL* model = c.scene ? c.scene->GetFirstSkeleton() : nullptr) {
    std::memcpy(local, model->centre, sizeof local);
    *radius = model->bounding_radius;
  }
  const KZMATRIX& m = c.transform;
  // Row-vector order, with the translation in row 3: local (1, 2, 3) under an unrotated transform
  // at (10, 0, 0) becomes (11, 2, 3).
  for (int32_t k = 0; k < 3; ++k)
    (&centre->x)[k] = local[0] * m.m[0][k] + local[1] * m.m[1][k] + local[2] * m.m[2][k] + m.m[3][k];
  centre->w = 1.0f;
}

int32_t HasPart(GFX_SCENE_INSTANCE* scene, uint32_t tag) {
  if (!scene || !scene->parts) return 0;
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(scene->Parts());
  for (int32_t i = 0; i < scene->part_count; ++i)
    if (parts[i].name_hash == tag) return 1;
  return 0;
}

// Relies on the queue having refused null scenes. The caster's transform is written into every
// part and stays there after the draw.
void DrawCaster(const ARENA_SHADOW_CASTER& c) {
  if (!c.scene->parts) return;
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(c.scene->Parts());
  for (int32_t i = 0; i < c.scene->part_count; ++i) {
    parts[i].local = c.transform;
    Gfx_ComputeScenePartMatrices(&parts[i]);
    Arena_DrawScenePart(&parts[i]);
  }
}
}  // namespace light_shadows_local

const ARENA_SHADOW_STATE& Arena_GetShadowState() { return light_shadows_local::g; }

// A third of the side, rounded up to a multiple of 8: 1280 gives 426, then 432, while 720 gives
// 240 and stays there.
uint32_t Arena_ShadowTextureSide(uint32_t side) { return (side / 3 + 7u) & ~7u; }

// Keeps the pointers only and writes nothing to the receivers yet, so they must outlive their use
// here.
void Arena_SetShadowReceivers(GFX_SCENE_INSTANCE* floor, GFX_SCENE_NODE* floor_material,
                              GFX_SCENE_NODE* shadow_material) {
  light_shadows_local::g.floor = floor;
  light_shadows_local::g.floor_material = floor_material;
  light_shadows_local::g.shadow_material = shadow_material;
}

int32_t Arena_EnableLightShadows(int32_t target_count, float intensity) {
  using namespace light_shadows_local;
  if (intensity < 0.0f) return 0;
  // Enabling twice would otherwise overwrite the target array and lose the old textures.
  if (g.enabled) Arena_ReleaseLightShadows();
  // Has to precede the target creation, which passes this value to the shadow material.
  g.intensity = intensity;
  if (g.shadow_material) g.shadow_material->flags &= ~1u;
  Arena_ClearShadowQueues();
  Arena_CreateShadowTargets(target_count);
  g.enabled = 1;
  return 1;
}

void Arena_ReleaseLightShadows() {
  light_shadows_local::g.enabled = 0;
  light_shadows_local::ReleaseTargets();
}

// The transform is copied but the scene is held by pointer, so the scene must live until the queue
// is cleared. Returns 0 when disabled, given null, or full.
int32_t Arena_QueueShadowCaster(GFX_SCENE_INSTANCE* scene, const KZMATRIX* transform) {
  using namespace light_shadows_local;
  if (!g.enabled || !scene || !transform || g.caster_count >= ARENA_SHADOW_CASTERS) return 0;
  g.casters[g.caster_count++] = {scene, *transform};
  return 1;
}

int32_t Arena_QueueShadowBlob(GFX_TEXTURE* texture, const KZMATRIX* matrix) {
  using namespace light_shadows_local;
  if (!g.enabled || !texture || !matrix || g.blob_count >= ARENA_SHADOW_BLOBS) return 0;
  g.blobs[g.blob_count++] = {texture, *matrix};
  return 1;
}

// Rendering leaves the caster queue as it is, so casters are drawn again on the next pass unless
// this is called.
void Arena_ClearShadowQueues() {
  light_shadows_local::g.caster_count = 0;
  light_shadows_local::g.blob_count = 0;
}

// An index out of range is ignored, so the current index stays usable.
void Arena_SelectShadowTarget(int32_t index) {
  if (index >= 0 && index < light_shadows_local::g.target_count) light_shadows_local::g.current = index;
}
int32_t Arena_GetShadowTargetCount() { return light_shadows_local::g.target_count; }
int32_t Arena_GetShadowTargetIndex() { return light_shadows_local::g.current; }
// Points into the target array, so it is valid only until the targets are released.
GFX_TEXTURE* Arena_GetShadowMap() {
  using namespace light_shadows_local;
  return g.target_count ? &g.targets[g.current].map : nullptr;
}

// Scales the light direction to a height of 1, so a point at height h lands on the floor at x -
// projection[0] * h, and likewise for z. Light (3, 4, 0) gives (0.75, 1, 0) and length 1.25. On 0
// the outputs are left untouched.
int32_t Arena_ProjectShadowLight(const float light[4], float projection[4], float* length) {
  const float y = light[1];
  // Written as a negated comparison so that a NaN height is rejected too.
  if (!(std::fabs(y) >= light_shadows_local::kFlat)) return 0;
  projection[0] = light[0] / y;
  projection[1] = 1.0f;
  projection[2] = light[2] / y;
  projection[3] = 0.0f;
  *length = std::sqrt(projection[0] * projection[0] + 1.0f + projection[2] * projection[2]);
  return 1;
}

void Arena_BeginShadowTarget() {
  using namespace light_shadows_local;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer || !g.target_count) return;
  ARENA_SHADOW_TARGET& t = g.targets[g.current];
  // The binding must be saved before slot 0 is replaced below; Arena_EndShadowTarget puts it back.
  t.saved_target = Gfx_GetTargetSlot(writer, 0, &t.saved_selector, &t.saved_face, &t.saved_level);
  Gfx_SetTargetSlot(writer, GFX_TARGET_DEPTH_SLOT, nullptr, 0, 0, 0);
  Gfx_SetTargetSlot(writer, 0, &t.render, 0, 0, 0);
  const float white[1][4] = {{1.0f, 1.0f, 1.0f, 1.0f}};
  Gfx_Clear(writer, 0, 0.0f, 0, 0, white, 0, 1);
}

void Arena_RenderShadowCasters(int32_t light_count, const float (*lights)[4], int32_t light_positions) {
  using namespace light_shadows_local;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  // Four is the limit of both the colour channels and the local arrays.
  light_count = std::clamp(light_count, 0, 4);
  for (int32_t& n : g.channel_draws) n = 0;
  const float rest[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (writer) {
    Gfx_SetVertexConstant(writer, 30, rest, 0);
    Gfx_SetVertexConstant(writer, 31, rest, 0);
  }
  float projection[4][4] = {};
  float lengths[4] = {};
  int32_t casts[4] = {};
  // Directions are the same for all casters, so they are projected once here; positions are
  // projected again for each caster below.
  for (int32_t i = 0; i < light_count; ++i)
    casts[i] = Arena_ProjectShadowLight(lights[i], projection[i], &lengths[i]);
  const GFX_VIEW* view = Gfx_GetCurrentView();
  uint32_t variant = 0;
  for (int32_t c = 0; c < g.caster_count; ++c) {
    const ARENA_SHADOW_CASTER& caster = g.casters[c];
    KZVECTOR4 centre;
    float radius;
    CasterSphere(caster, &centre, &radius);
    const uint32_t wanted = HasPart(caster.scene, kSkinnedPart) ? kSkinnedVariant : kPlainVariant;
    if (wanted != variant) variant = wanted;
    for (int32_t j = 0; j < light_count; ++j) {
      // Light 2 gets mask 4, the third channel alone, which leaves the other lights' shadows
      // intact.
      if (writer) Gfx_SetRenderState(writer, GFX_RS_SLOT_COLORWRITE, 1u << (j % 4), 0);
      float p[4];
      float length = lengths[j];
      int32_t casting = casts[j];
      std::memcpy(p, projection[j], sizeof p);
      if (light_positions) {
        float d[4] = {lights[j][0] - centre.x, lights[j][1] - centre.y, lights[j][2] - centre.z, 0.0f};
        // Unit length makes the flatness test depend on the light's angle, not its distance. A
        // light exactly at the centre leaves d zero and is then skipped as flat.
        const float l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        if (l > 0.0f)
          for (float& v : d) v /= l;
        casting = Arena_ProjectShadowLight(d, p, &length);
      }
      // A light along the floor casts nothing.
      if (!casting) continue;
      // Flattening along a slanted light stretches the sphere by up to length: radius 2 at length
      // 1.25 needs 2.5.
      const float shadow_radius = radius * length;
      // The centre slid down the light to the floor: (10, 8, 0) with p (0.75, 1, 0) lands at (4,
      // 0, 0).
      const KZVECTOR4 shifted = {centre.x - p[0] * centre.y, 0.0f, centre.z - p[2] * centre.y, 1.0f};
      // Tests the shadow rather than the caster, since a caster out of view can still throw a
      // visible shadow. With no view, nothing is culled.
      if (view && !view->frustum.TestSphere(&shifted, &shadow_radius)) continue;
      if (writer) Gfx_SetVertexConstant(writer, 31, p, 0);
      DrawCaster(caster);
      ++g.channel_draws[j];
    }
  }
  // Later draws would otherwise write only the last light's channel.
  if (writer) Gfx_SetRenderState(writer, GFX_RS_SLOT_COLORWRITE, 0xfu, 0);
}

void Arena_DrawShadowBlobs() {
  using namespace light_shadows_local;
  // No package carries the blob material yet, so the queued blobs are
  // dropped undrawn; the queue is empty after the pass either way.
  g.blob_draws = 0;
  g.blob_count = 0;
}

void Arena_EndShadowTarget() {
  using namespace light_shadows_local;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer || !g.target_count) return;
  ARENA_SHADOW_TARGET& t = g.targets[g.current];
  uint32_t selector, face, level;
  // Copies only while slot 0 still holds this target, and before the restore below, because the
  // copy reads from that slot.
  if (Gfx_GetTargetSlot(writer, 0, &selector, &face, &level) == &t.render)
    Gfx_CopyTargetToTexture(writer, 0, &t.map, 0, 0, 0, nullptr, nullptr, nullptr);
  Gfx_SetTargetSlot(writer, 0, t.saved_target, t.saved_selector, t.saved_face, t.saved_level);
}

// Acts on pass 1 alone. The order is fixed: the begin step saves the binding that the end step
// restores.
void Arena_RenderLightShadows(int32_t light_positions, int32_t light_count, const float (*lights)[4], int32_t pass) {
  if (!light_shadows_local::g.enabled || pass != 1) return;
  Arena_BeginShadowTarget();
  Arena_RenderShadowCasters(light_count, lights, light_positions);
  Arena_DrawShadowBlobs();
  Arena_EndShadowTarget();
}
