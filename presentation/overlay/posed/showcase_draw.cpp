/*
 * Draws the showcase players of a frame, each alone and from a private copy of its model's pose.
 * Models join a fixed-size list during the frame; the draw call copies each pose, posts a request
 * for its record, runs the manager's passes and then empties the list, so models must be added
 * again for every draw. The pose copies are allocated at the first draw that needs them and kept
 * until the release call.
 */
#include "presentation/overlay/posed/showcase_draw.h"

#include "engine/memory/window.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "render/playermodel/manager/player_manager.h"

namespace showcase_draw_local {
SHOWCASE_DRAW_LIST list;
OVERLAY_SHOWCASE_POSE* poses = nullptr;  // one per slot, made on the first draw
}  // namespace showcase_draw_local

namespace SDRL = showcase_draw_local;

OVERLAY_SHOWCASE_POSE* Overlay_AllocShowcasePoses(int32_t count) {
  if (count <= 0) return nullptr;
  auto* poses = static_cast<OVERLAY_SHOWCASE_POSE*>(
      Window_AllocPages(sizeof(OVERLAY_SHOWCASE_POSE) * static_cast<uint64_t>(count), 1));
  if (!poses) return nullptr;
  for (int32_t i = 0; i < count; ++i)
    for (int32_t j = 0; j < PLAYERMODEL_POSE_MATRICES; ++j) {
      // A request later fills only the showcase bones, so any matrices beyond them keep this
      // identity value.
      Util_MakeScaleMatrix(&poses[i].pose[j], 1.0f, 1.0f, 1.0f);
      Util_MakeScaleMatrix(&poses[i].world[j], 1.0f, 1.0f, 1.0f);
    }
  return poses;
}

void Overlay_FreeShowcasePoses(OVERLAY_SHOWCASE_POSE* poses, int32_t count) {
  // The size is worked out again from the count, which must equal the one used for the allocation.
  if (poses && count > 0) Window_FreePages(poses, sizeof(OVERLAY_SHOWCASE_POSE) * static_cast<uint64_t>(count));
}

int32_t Overlay_MakeShowcaseRequest(const OVERLAY_SHOWCASE_MODEL* model, OVERLAY_SHOWCASE_POSE* pose,
                                    PLAYERMODEL_DRAWREQUEST* request) {
  if (!model || !model->valid || !pose || !request) return 0;
  for (int32_t j = 0; j < OVERLAY_SHOWCASE_BONES; ++j) {
    pose->pose[j] = model->bones[j];
    pose->world[j] = model->world[j];
  }
  *request = PLAYERMODEL_DRAWREQUEST{};
  request->mode = 3;  // the full floor model, as a scene shows its players
  // The request points into the pose copy instead of holding matrices, so the copy must outlive
  // every use of the request.
  request->pose = pose->pose;
  request->world_matrices = pose->world;
  return 1;
}

void SHOWCASE_MODEL_SLOT::Attach(OVERLAY_SHOWCASE_MODEL* model, MATCH_PLAYER* record) {
  if (model) model->model = record;
}

int32_t SHOWCASE_MODEL_SLOT::Draw(MATCH_PLAYER* record, const OVERLAY_SHOWCASE_MODEL* model,
                                  OVERLAY_SHOWCASE_POSE* pose) {
  PLAYERMODEL_DRAWREQUEST request;
  if (!record || !record->draw_node || !Overlay_MakeShowcaseRequest(model, pose, &request)) return 0;
  PlayerModel_SetDrawRequest(record, &request);
  // The passes finish for this record before the next slot posts its request, which is what keeps
  // each player drawn alone.
  for (int32_t pass : OVERLAY_PORTRAIT_PASSES) PlayerModel_DrawPass(pass);
  return 1;
}

const SHOWCASE_DRAW_LIST& Overlay_GetShowcaseDrawList() { return SDRL::list; }

void Overlay_AddShowcaseDrawSlot(OVERLAY_SHOWCASE_MODEL* model) {
  SHOWCASE_DRAW_LIST& l = SDRL::list;
  if (!model || !model->model || !model->valid || l.count >= OVERLAY_SHOWCASE_DRAW_SLOTS) return;
  // Duplicates are found by record, not by model: if two models share a record, the first one
  // added is drawn.
  for (int32_t i = 0; i < l.count; ++i)
    if (l.slots[i].record == model->model) return;
  l.slots[l.count++] = SHOWCASE_MODEL_SLOT{model->model, model};
}

void Overlay_ClearShowcaseDrawList() { SDRL::list = SHOWCASE_DRAW_LIST{}; }

int32_t Overlay_IsShowcaseDrawingRecord(const MATCH_PLAYER* record) {
  if (!record) return 0;
  for (int32_t i = 0; i < SDRL::list.count; ++i)
    if (SDRL::list.slots[i].record == record) return 1;
  return 0;
}

int32_t Overlay_DrawShowcasePlayers() {
  SHOWCASE_DRAW_LIST& l = SDRL::list;
  // If the allocation fails nothing is drawn and 0 is returned, but the list is still emptied; the
  // next draw with a filled list tries again.
  if (l.count > 0 && !SDRL::poses) SDRL::poses = Overlay_AllocShowcasePoses(OVERLAY_SHOWCASE_DRAW_SLOTS);
  int32_t drawn = 0;
  for (int32_t i = 0; i < l.count && SDRL::poses; ++i)
    drawn += SHOWCASE_MODEL_SLOT::Draw(l.slots[i].record, l.slots[i].model, &SDRL::poses[i]);
  Overlay_ClearShowcaseDrawList();
  return drawn;
}

void Overlay_ReleaseShowcaseDrawList() {
  Overlay_ClearShowcaseDrawList();
  Overlay_FreeShowcasePoses(SDRL::poses, OVERLAY_SHOWCASE_DRAW_SLOTS);
  // Clearing the pointer lets a later draw allocate afresh and makes a second release harmless.
  SDRL::poses = nullptr;
}
