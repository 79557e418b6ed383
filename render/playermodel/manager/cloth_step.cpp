#include "render/playermodel/manager/cloth_step.h"

#include "render/command/command_frame.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "render/playermodel/cloth/cloth_skin.h"
#include "render/playermodel/cloth/cloth_solver.h"
#include "render/playermodel/manager/player_cloth.h"
#include "render/playermodel/player_model.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"

namespace cloth_step_local {

// The body palette as the cloth reads it, in frame memory (the job keeps
// it until the frame is replayed); null without room.
GFX_SKINNED_PART* FramePart(const GFX_PALETTE_BLOCK* palette) {
  auto* part = static_cast<GFX_SKINNED_PART*>(Gfx_AllocFrameMemory(sizeof(GFX_SKINNED_PART)));
  if (!part) return nullptr;
  part->palette = *palette;
  part->words = nullptr;
  return part;
}

}  // namespace cloth_step_local

uintptr_t PlayerCloth_StepGarment(PLAYERMODEL_NODE* node, int32_t garment, GFX_SCENE_INSTANCE* body,
                                  GFX_PALETTE_BLOCK* body_palette, float scale, int32_t step) {
  if (!node || (garment != 0 && garment != 1)) return 0;
  GFX_SCENE_PART* first = PlayerModel_GetFirstPart(body);
  KZMATRIX* joints = first ? first->world_matrices.get() : nullptr;
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  if (!joints || !buffer) return 0;
  const float dt = node->cloth_time_step;
  CLOTH_INSTANCE* instance = nullptr;
  int32_t reset = 0;
  KZVECTOR4 force;
  if (garment == 0) {
    auto* slot = static_cast<PLAYERCLOTH_SHORTS_SLOT*>(node->shorts_slot);
    if (!slot) return 0;
    slot->frame_token = buffer->frame_number;
    if (node->refresh) PlayerCloth_ResetShortsAnchor(slot, joints);
    else reset = PlayerCloth_UpdateShortsAnchor(slot, joints, dt, scale);
    force = PlayerCloth_GetShortsPull(slot);
    instance = slot->instance;
  } else {
    auto* slot = static_cast<PLAYERCLOTH_JERSEY_SLOT*>(node->jersey_slot);
    if (!slot) return 0;
    slot->frame_token = buffer->frame_number;
    if (node->refresh) PlayerCloth_ResetJerseyAnchor(slot, joints);
    else reset = PlayerCloth_UpdateJerseyAnchor(slot, joints, dt, scale);
    force = PlayerCloth_JerseyGravity();
    instance = slot->instance;
  }
  if (!instance || !body_palette) return 0;
  GFX_SKINNED_PART* part = cloth_step_local::FramePart(body_palette);
  const float f[4] = {force.x, force.y, force.z, force.w};
  return reinterpret_cast<uintptr_t>(part ? PlayerModel_SubmitClothJob(instance, part, f, scale, reset, dt, 1 - step)
                                          : nullptr);
}

void PlayerCloth_DrawGarment(PLAYERMODEL_NODE* /*node*/, int32_t /*garment*/, GFX_SCENE_INSTANCE* part,
                             GFX_PALETTE_BLOCK* body_palette, uintptr_t job) {
  GFX_SCENE_PART* record = PlayerModel_GetFirstPart(part);
  if (!record || !record->model || !body_palette) return;
  auto* mesh = static_cast<GFX_MESH_RECORD*>(Gfx_AllocFrameMemory(sizeof(GFX_MESH_RECORD)));
  auto* object = static_cast<GFX_MODEL_OBJECT*>(Gfx_AllocFrameMemory(sizeof(GFX_MODEL_OBJECT)));
  GFX_SKINNED_PART* skinned = cloth_step_local::FramePart(body_palette);
  if (!mesh || !object || !skinned) return;
  mesh->mesh = record->model.get();
  mesh->draw_list = part->Nodes();
  mesh->count = part->node_count;
  mesh->values = reinterpret_cast<const float*>(record->parameter_values.get());
  object->mesh_count = 1;
  object->meshes = mesh;
  PlayerModel_DrawClothPart(object, skinned, reinterpret_cast<CLOTH_JOB_PARAMETERS*>(job));
}
