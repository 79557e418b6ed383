/*
 * Keeps a static table of four slots, each with an active flag and a pointer to a prop that the
 * slot owns. Create places the prop in main heap memory over a scene model found in the resource
 * registry; destroy deletes it and empties the slot. The queries share one range check and one
 * scene lookup, so a bad slot number or an empty slot gives 0, null or no effect. The draw
 * function walks the table in slot order and hands its pass number on.
 */
#include "presentation/flow/generic_props.h"

#include <new>

#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"

const uint32_t PRESENTATION_PROP_MODELS[PRESENTATION_PROP_SLOTS] = {0x380735ABu, 0xFACC66F4u, 0x6CF6F579u, 0x3E105C91u};

namespace generic_props_local {
constexpr uint32_t kFileHash = 0x9e3f0a15u;  // the props' allocation tag
struct SLOT {
  int32_t active;
  GENERIC_PROP* prop;
};
SLOT slots[PRESENTATION_PROP_SLOTS] = {};
bool Valid(int32_t slot) { return slot >= 0 && slot < PRESENTATION_PROP_SLOTS; }
// Null for a slot out of range, an empty slot or a prop without a scene, so the time functions and
// the node write need just one test.
GFX_SCENE_INSTANCE* Scene(int32_t slot) {
  return Valid(slot) && slots[slot].prop ? slots[slot].prop->scene : nullptr;
}
}  // namespace generic_props_local

namespace gpl = generic_props_local;

// The prop is built by placement new in a main heap block, so a plain delete has to give the block
// back to that heap under the same tag.
void GENERIC_PROP::operator delete(void* block) {
  if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(block, generic_props_local::kFileHash, __LINE__);
}

GENERIC_PROP* Presentation_CreateGenericProp(int32_t slot) {
  if (!gpl::Valid(slot)) return nullptr;
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  void* memory = heap ? heap->Alloc(sizeof(GENERIC_PROP), 16, KZHEAP_PLACEMENT_HIGH, gpl::kFileHash, __LINE__)
                      : nullptr;
  if (!memory) return nullptr;
  auto* model = static_cast<GFX_SCENE_INSTANCE*>(Util_FindResource(
      KZRESOURCE_DATA_KIND, 0, PRESENTATION_PROP_MODELS[slot], GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0));
  // Slot 1 alone passes 1 as the last argument; it is the slot whose timeline is animated.
  auto* prop = new (memory) GENERIC_PROP(model, sizeof(GENERIC_PROP), 16, slot == 1 ? 1 : 0);
  gpl::slots[slot] = gpl::SLOT{1, prop};
  return prop;
}

void Presentation_DestroyGenericProp(int32_t slot) {
  if (!gpl::Valid(slot)) return;
  delete gpl::slots[slot].prop;
  // Clears the flag and the pointer together, so the getters and the draw loop can't reach the
  // deleted prop, and a second destroy deletes null, which does nothing.
  gpl::slots[slot] = gpl::SLOT{};
}

int32_t Presentation_IsGenericPropActive(int32_t slot) { return gpl::Valid(slot) ? gpl::slots[slot].active : 0; }
GENERIC_PROP* Presentation_GetGenericProp(int32_t slot) { return gpl::Valid(slot) ? gpl::slots[slot].prop : nullptr; }

void Presentation_UpdateGenericProps(int32_t pass) {
  for (const gpl::SLOT& s : gpl::slots)
    if (s.active && s.prop) s.prop->RenderPass(pass);
}

void Presentation_SetGenericPropTransform(int32_t slot, const float matrix[16]) {
  if (GENERIC_PROP* p = Presentation_GetGenericProp(slot)) p->SetTransform(matrix);
}

float Presentation_GetGenericPropTime(int32_t slot) {
  const GFX_SCENE_INSTANCE* s = gpl::Scene(slot);
  return s ? s->time : 0.0f;
}
float Presentation_GetGenericPropStartTime(int32_t slot) {
  const GFX_SCENE_INSTANCE* s = gpl::Scene(slot);
  return s ? s->start_time : 0.0f;
}
float Presentation_GetGenericPropEndTime(int32_t slot) {
  const GFX_SCENE_INSTANCE* s = gpl::Scene(slot);
  return s ? s->end_time : 0.0f;
}
void Presentation_SetGenericPropTime(int32_t slot, float time) {
  if (GFX_SCENE_INSTANCE* s = gpl::Scene(slot)) s->SetTime(0, time);
}

void Presentation_SetGenericPropNodeVector(int32_t slot, uint32_t node_hash, const float vector[4],
                                           uint32_t parameter_hash) {
  GFX_SCENE_INSTANCE* s = gpl::Scene(slot);
  GFX_SCENE_NODE* nodes = s ? s->Nodes() : nullptr;
  if (!nodes || !vector) return;
  for (int32_t i = 0; i < s->node_count; ++i) {
    if (nodes[i].name_hash != node_hash) continue;
    GFX_PARAMETER_HANDLE handle{};
    // The search ends at the first node of the name, even when that node lacks the parameter; the
    // handle is written through only after a successful lookup.
    if (Gfx_FindSceneParameter(&nodes[i], parameter_hash, &handle)) Gfx_WriteSceneParameter(handle, vector, 4);
    return;
  }
}
