#include "render/playermodel/cloth/scene_cloth.h"

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "render/command/command_frame.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "render/playermodel/cloth/cloth_skin.h"
#include "render/playermodel/cloth/cloth_solver.h"
#include "render/playermodel/player_model.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"

namespace scene_cloth_local {
constexpr uint32_t kFileHash = "scene_cloth"_kzhash;
PLAYERMODEL_SCENE_CLOTH g_slots[PLAYERMODEL_SCENE_CLOTH_SLOTS]{};

PLAYERMODEL_SCENE_CLOTH* Find(const CLOTH_RESOURCE* definition) {
  for (PLAYERMODEL_SCENE_CLOTH& s : g_slots)
    if (s.definition && s.definition == definition) return &s;
  return nullptr;
}

PLAYERMODEL_SCENE_CLOTH* FindByInstance(const CLOTH_INSTANCE* instance) {
  for (PLAYERMODEL_SCENE_CLOTH& s : g_slots)
    if (s.instance && s.instance == instance) return &s;
  return nullptr;
}

PLAYERMODEL_SCENE_CLOTH* Make(CLOTH_RESOURCE* definition) {
  PLAYERMODEL_SCENE_CLOTH* free_slot = nullptr;
  for (PLAYERMODEL_SCENE_CLOTH& s : g_slots)
    if (!s.definition) {
      free_slot = &s;
      break;
    }
  const int32_t size = PlayerModel_ClothInstanceSize(definition, CLOTH_INSTANCE_COPY_CAPSULES);
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (!free_slot || size <= 0 || !heap) return nullptr;
  void* memory = heap->Alloc(static_cast<uint32_t>(size), 128, KZHEAP_PLACEMENT_DEFAULT, kFileHash, __LINE__);
  CLOTH_INSTANCE* instance = memory ? PlayerModel_CreateClothInstance(definition, memory, CLOTH_INSTANCE_COPY_CAPSULES) : nullptr;
  if (!instance) {
    if (memory) heap->Free(memory, kFileHash, __LINE__);
    return nullptr;
  }
  *free_slot = PLAYERMODEL_SCENE_CLOTH{definition, instance, memory, nullptr, 0, 0};
  return free_slot;
}

}  // namespace scene_cloth_local

GFX_SKINNED_PART* PlayerModel_FrameSkinnedPart(const GFX_PALETTE_BLOCK* bones) {
  auto* part = static_cast<GFX_SKINNED_PART*>(Gfx_AllocFrameMemory(sizeof(GFX_SKINNED_PART)));
  if (!part) return nullptr;
  part->palette = *bones;
  part->words = nullptr;
  return part;
}

void PlayerModel_DrawClothScene(GFX_SCENE_INSTANCE* scene, const GFX_PALETTE_BLOCK* bones, CLOTH_JOB_PARAMETERS* job) {
  GFX_SCENE_PART* record = PlayerModel_GetFirstPart(scene);
  if (!record || !record->model || !bones) return;
  auto* mesh = static_cast<GFX_MESH_RECORD*>(Gfx_AllocFrameMemory(sizeof(GFX_MESH_RECORD)));
  auto* object = static_cast<GFX_MODEL_OBJECT*>(Gfx_AllocFrameMemory(sizeof(GFX_MODEL_OBJECT)));
  GFX_SKINNED_PART* skinned = PlayerModel_FrameSkinnedPart(bones);
  if (!mesh || !object || !skinned) return;
  mesh->mesh = record->model.get();
  mesh->draw_list = scene->Nodes();
  mesh->count = scene->node_count;
  mesh->values = reinterpret_cast<const float*>(record->parameter_values.get());
  object->mesh_count = 1;
  object->meshes = mesh;
  PlayerModel_DrawClothPart(object, skinned, job);
}

const PLAYERMODEL_SCENE_CLOTH* PlayerModel_GetSceneCloth(const CLOTH_RESOURCE* definition) {
  return definition ? scene_cloth_local::Find(definition) : nullptr;
}

CLOTH_INSTANCE* PlayerModel_StepSceneCloth(CLOTH_RESOURCE* definition, GFX_PALETTE_BLOCK* bones,
                                           const float gravity[4], float scale, int32_t reset, float dt,
                                           int32_t visible) {
  namespace L = scene_cloth_local;
  if (!definition || !bones) return nullptr;
  PLAYERMODEL_SCENE_CLOTH* slot = L::Find(definition);
  if (!slot) {
    slot = L::Make(definition);
    if (!slot) return nullptr;
    reset = 1;  // a new instance starts from rest
  }
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  GFX_SKINNED_PART* part = buffer ? PlayerModel_FrameSkinnedPart(bones) : nullptr;
  slot->job = part ? PlayerModel_SubmitClothJob(slot->instance, part, gravity, scale, reset, dt, visible ? 1 : 0)
                   : nullptr;
  if (slot->job) {
    slot->frame = buffer->frame_number;
    ++slot->steps;
  }
  return slot->instance;
}

void PlayerModel_DrawCloth(void*, GFX_SCENE_INSTANCE* scene, GFX_PALETTE_BLOCK* bones, CLOTH_INSTANCE* instance) {
  if (!scene || !bones) return;
  // Only the frame's first draw takes the job: its vertices are uploaded
  // once, before it, and a later draw shows the same buffer.
  PLAYERMODEL_SCENE_CLOTH* slot = instance ? scene_cloth_local::FindByInstance(instance) : nullptr;
  CLOTH_JOB_PARAMETERS* job = slot ? slot->job : nullptr;
  if (slot) slot->job = nullptr;
  PlayerModel_DrawClothScene(scene, bones, job);
}

void PlayerModel_SetClothSphere(CLOTH_INSTANCE* cloth, int32_t index, float radius0, float radius1) {
  if (!cloth || !cloth->capsules || index < 0 || static_cast<uint32_t>(index) >= Cloth_CapsuleCount(cloth->counts))
    return;
  const CLOTH_CAPSULE& c = cloth->capsules.get()[index];
  if (c.radius[0] == radius0 && c.radius[1] == radius1) return;
  // A worker may still be solving the instance's last job, which reads the
  // capsules: it finishes first.
  const PLAYERMODEL_SCENE_CLOTH* slot = scene_cloth_local::FindByInstance(cloth);
  if (slot && slot->steps) PlayerModel_FlushClothFrame(slot->frame);
  PlayerModel_SetClothCapsuleRadii(cloth, index, radius0, radius1);
}

void PlayerModel_ReleaseSceneCloth(const CLOTH_RESOURCE* definition) {
  namespace L = scene_cloth_local;
  PLAYERMODEL_SCENE_CLOTH* slot = definition ? L::Find(definition) : nullptr;
  if (!slot) return;
  if (slot->steps) PlayerModel_FlushClothFrame(slot->frame);
  PlayerModel_ReleaseClothInstance(slot->instance);
  if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(slot->memory, L::kFileHash, __LINE__);
  *slot = PLAYERMODEL_SCENE_CLOTH{};
}
