/*
 * Answers the showcase's questions about a set from loaded scene resources and puts the answering
 * functions into its service table. A set travels as an opaque pointer: the lookup by hash yields
 * it, and the other functions cast it back to a scene instance. Playback time lives in the scene
 * itself, where advancing moves it and releasing rewinds it, so nothing is kept here between
 * calls.
 */
#include "presentation/overlay/posed/showcase_sets.h"

#include <cmath>
#include <cstring>

#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"

namespace showcase_sets_local {

GFX_SCENE_INSTANCE* Scene(void* set) { return static_cast<GFX_SCENE_INSTANCE*>(set); }

// A locator (third-kind item, 128 bytes): its matrix at 0, name hash at 68,
// first value at 84.
const uint8_t* FindLocator(const GFX_SCENE_INSTANCE* scene, uint32_t name_hash) {
  if (!scene || !scene->items3) return nullptr;
  const auto* items = Gfx_ScenePtr<const uint8_t>(scene->items3);
  for (int32_t i = 0; i < scene->item3_count; ++i) {
    const uint8_t* item = items + static_cast<size_t>(i) * GFX_SCENE_ITEM3_SIZE;
    uint32_t name;
    // The fields are copied out of the raw item bytes, which keeps the read free of alignment and
    // aliasing rules.
    std::memcpy(&name, item + 68, 4);
    if (name == name_hash) return item;
  }
  return nullptr;
}

}  // namespace showcase_sets_local

namespace SSTL = showcase_sets_local;

void* Overlay_FindShowcaseSet(uint32_t set_hash, int32_t ui_scene) {
  if (ui_scene) return nullptr;
  return Util_FindResource(KZRESOURCE_DATA_KIND, 0, set_hash, GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0);
}

int32_t Overlay_IsShowcaseSetLoaded(void* set) { return set ? 1 : 0; }

int32_t Overlay_FindShowcaseSpot(void* set, uint32_t model_hash, OVERLAY_SHOWCASE_SPOT* out) {
  const uint8_t* item = SSTL::FindLocator(SSTL::Scene(set), model_hash);
  if (!item || !out) return 0;
  float m[16];
  std::memcpy(m, item, sizeof m);
  float height;
  std::memcpy(&height, item + 84, 4);
  out->position = KZVECTOR4{m[12], m[13], m[14], 1.0f};
  // Heading 0 faces +z; the angle turns toward +x.
  const float turn = std::atan2(m[8], m[10]);
  // A full turn is 65536 units and the mask wraps negative angles: a third axis along +x gives
  // 16384, one along -x gives -16384, stored as 49152.
  out->heading = static_cast<int32_t>(std::lround(turn * 32768.0f / 3.14159265f)) & 0xffff;
  out->has_heading = 1;
  out->axis_sign = m[10] < 0.0f ? -1.0f : 1.0f;
  // A locator without a positive height leaves the caller's value in place.
  if (height > 0.0f) out->height = height;
  return 1;
}

const ANIM_CLIP* Overlay_FindShowcaseClip(void*, uint32_t clip_hash) {
  return static_cast<const ANIM_CLIP*>(
      Util_FindResource(ANIM_CLIP_DATA_KIND, 0, clip_hash, ANM_SINGLE_ACTOR_RESOURCE_TYPE, 0, nullptr, 0));
}

float Overlay_GetShowcaseSetTime(void* set) { return set ? SSTL::Scene(set)->time : 0.0f; }

void Overlay_AdvanceShowcaseSet(void* set, float dt) {
  if (set) SSTL::Scene(set)->AdvanceTime(dt);
}

void Overlay_ReleaseShowcaseSet(void* set) {
  // Nothing is freed here; the handle stays usable and its time goes back to the scene's start.
  if (set) SSTL::Scene(set)->SetTime(1, SSTL::Scene(set)->start_time);
}

int32_t Overlay_DrawShowcaseSet(void* set, const uint32_t* sub_models) {
  GFX_SCENE_INSTANCE* scene = SSTL::Scene(set);
  if (!scene || !sub_models || !scene->parts) return 0;
  int32_t drawn = 0;
  const uint8_t* parts = scene->Parts();
  // The list ends at its first 0 or after four names, so a full list needs no terminator. Parts
  // that share a name are all drawn.
  for (int32_t k = 0; k < 4 && sub_models[k]; ++k)
    for (int32_t i = 0; i < scene->part_count; ++i) {
      const auto* part = reinterpret_cast<const GFX_SCENE_PART*>(parts + static_cast<size_t>(i) * GFX_SCENE_PART_SIZE);
      if (part->name_hash == sub_models[k]) drawn += Gfx_DrawScenePart(part);
    }
  return drawn;
}

void Overlay_FillShowcaseSetServices(OVERLAY_SHOWCASE_SERVICES* s) {
  if (!s) return;
  s->Showcase_FindSet = &Overlay_FindShowcaseSet;
  s->Showcase_IsSetLoaded = &Overlay_IsShowcaseSetLoaded;
  s->Showcase_FindSpot = &Overlay_FindShowcaseSpot;
  s->Showcase_FindClip = &Overlay_FindShowcaseClip;
  s->Showcase_GetSceneTime = &Overlay_GetShowcaseSetTime;
  s->Showcase_AdvanceSet = &Overlay_AdvanceShowcaseSet;
  s->Showcase_ReleaseSet = &Overlay_ReleaseShowcaseSet;
  // The lambda drops the drawn count, so the slot gets a function that returns nothing.
  s->Showcase_DrawSet = [](void* set, const uint32_t* sub_models) { Overlay_DrawShowcaseSet(set, sub_models); };
}
