#include "render/playermodel/manager/cloth_step.h"

#include "render/command/command_frame.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "render/playermodel/cloth/cloth_skin.h"
#include "render/playermodel/cloth/cloth_solver.h"
#include "render/playermodel/cloth/scene_cloth.h"
#include "render/playermodel/manager/player_cloth.h"
#include "render/playermodel/player_model.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"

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
  GFX_SKINNED_PART* part = PlayerModel_FrameSkinnedPart(body_palette);
  const float f[4] = {force.x, force.y, force.z, force.w};
  return reinterpret_cast<uintptr_t>(part ? PlayerModel_SubmitClothJob(instance, part, f, scale, reset, dt, 1 - step)
                                          : nullptr);
}

void PlayerCloth_DrawGarment(PLAYERMODEL_NODE* /*node*/, int32_t /*garment*/, GFX_SCENE_INSTANCE* part,
                             GFX_PALETTE_BLOCK* body_palette, uintptr_t job) {
  PlayerModel_DrawClothScene(part, body_palette, reinterpret_cast<CLOTH_JOB_PARAMETERS*>(job));
}
