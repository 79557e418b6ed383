/*
 * Changes named parts of a scene and poses whole scenes with an extra turn, scale and offset on
 * top. The part setters look their node up by key on each call and keep no state between calls.
 * The three public pose functions differ just in the scales and turns they hand to one shared
 * routine, which evaluates, poses, moves and submits in that order. The move edits the matrices
 * that posing has just written, so it must stay between posing and submitting. The last function
 * works on a UI scene instead and writes into the databases of its nodes.
 */
#include "presentation/overlay/scene_parts.h"

#include "engine/math/matrix.h"
#include "render/model/model.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_part.h"
#include "ui/scene/ui_database.h"

namespace scene_parts_local {

// Linear search in node order, so of two nodes with the same key the first is found. A null scene
// or an empty node pointer gives null.
GFX_SCENE_NODE* FindPart(GFX_SCENE_INSTANCE* scene, uint32_t key) {
  GFX_SCENE_NODE* nodes = scene ? scene->Nodes() : nullptr;
  for (int32_t i = 0; nodes && i < scene->node_count; ++i)
    if (nodes[i].name_hash == key) return &nodes[i];
  return nullptr;
}

// Turns (first axis, then vertical), scales and moves every matrix of every
// posed part.
void MoveParts(GFX_SCENE_INSTANCE* scene, const float scale[3], int32_t turn1, int32_t turn2, const KZVECTOR4* offset) {
  auto* parts = Gfx_ScenePtr<GFX_SCENE_PART>(scene->parts);
  for (int32_t i = 0; parts && i < scene->part_count; ++i) {
    GFX_SCENE_PART& part = parts[i];
    GFX_MODEL* model = part.model.get();
    KZMATRIX* matrices = part.world_matrices.get();
    // A part without a model or without matrices has nothing to move and is skipped; the other
    // parts still move.
    if (!model || !matrices) continue;
    // The model's joint count bounds the walk, so the part's matrix array must hold at least that
    // many entries.
    for (uint32_t j = 0; j < model->joint_count; ++j) {
      KZMATRIX& m = matrices[j];
      if (turn1) Util_RotateMatrixX(&m, turn1);
      if (turn2) Util_RotateMatrixY(&m, turn2);
      // Scales the three axis rows and leaves row 3, the position, alone: scales of 2, 1, 1 double
      // m[0][0] to m[0][2] and change nothing else. The offset below is therefore added at its
      // full size whatever the scale.
      for (int32_t row = 0; row < 3; ++row)
        for (int32_t c = 0; c < 3; ++c) m.m[row][c] *= scale[row];
      if (offset) {
        m.m[3][0] += offset->x;
        m.m[3][1] += offset->y;
        m.m[3][2] += offset->z;
      }
    }
  }
}

void Pose(GFX_SCENE_INSTANCE* scene, float time, const float scale[3], int32_t turn1, int32_t turn2,
          const KZVECTOR4* offset) {
  if (!scene) return;
  // The parts pose from their rest each time (as a time step does): the
  // palettes hold last frame's moved matrices, which posing again would
  // move once more, walking a marker away from its player frame by frame.
  if (!scene->mathnode) scene->ClearPalettes();
  scene->EvaluateAt(time);
  scene->PoseParts();
  MoveParts(scene, scale, turn1, turn2, offset);
  scene->SubmitParts();
}
}  // namespace scene_parts_local

namespace SPL = scene_parts_local;

void Overlay_SetScenePartColour(GFX_SCENE_INSTANCE* scene, uint32_t key, uint32_t argb, int32_t enabled) {
  GFX_SCENE_NODE* part = SPL::FindPart(scene, key);
  if (!part) return;
  // The flag and the mask are written before the parameter lookup, so a part with no colour
  // parameter is still shown or hidden.
  part->flags &= ~1u;
  part->pass_mask = enabled ? 0xFFFFFFFFu : 0u;
  GFX_PARAMETER_HANDLE h;
  if (!Gfx_FindSceneParameter(part, OVERLAY_PART_COLOUR_PARAMETER, &h)) return;
  // Reorders ARGB bytes to R, G, B, A floats: 0x80FF4000 gives 1.0, about 0.251, 0.0 and about
  // 0.502.
  const float rgba[4] = {static_cast<float>((argb >> 16) & 0xFFu) / 255.0f,
                         static_cast<float>((argb >> 8) & 0xFFu) / 255.0f, static_cast<float>(argb & 0xFFu) / 255.0f,
                         static_cast<float>(argb >> 24) / 255.0f};
  Gfx_WriteSceneParameter(h, rgba, 4);
}

void Overlay_SetScenePartEnabled(GFX_SCENE_INSTANCE* scene, uint32_t key, int32_t enabled) {
  if (GFX_SCENE_NODE* part = SPL::FindPart(scene, key)) part->pass_mask = enabled ? 0xFFFFFFFFu : 0u;
}

void Overlay_SetScenePartTexture(GFX_SCENE_INSTANCE* scene, uint32_t key, GFX_TEXTURE* texture) {
  if (GFX_SCENE_NODE* part = SPL::FindPart(scene, key))
    Gfx_SetSceneTexture(part, OVERLAY_PART_TEXTURE_PARAMETER, texture);
}

void Overlay_SetScenePartUv(GFX_SCENE_INSTANCE* scene, uint32_t key, const float uv[4]) {
  GFX_SCENE_NODE* part = SPL::FindPart(scene, key);
  GFX_PARAMETER_HANDLE h;
  if (part && uv && Gfx_FindSceneParameter(part, OVERLAY_PART_UV_PARAMETER, &h)) Gfx_WriteSceneParameter(h, uv, 4);
}

void Overlay_SetScenePartOffset(GFX_SCENE_INSTANCE* scene, uint32_t key, float offset) {
  GFX_SCENE_NODE* part = SPL::FindPart(scene, key);
  GFX_PARAMETER_HANDLE h;
  if (part && Gfx_FindSceneParameter(part, OVERLAY_PART_OFFSET_PARAMETER, &h)) Gfx_WriteSceneParameter(h, &offset, 1);
}

void Overlay_PoseSceneScaled(GFX_SCENE_INSTANCE* scene, float time, float scale, int32_t angle,
                             const KZVECTOR4* offset) {
  const float s[3] = {scale, scale, scale};
  SPL::Pose(scene, time, s, 0, angle, offset);
}

void Overlay_PoseSceneRotated(GFX_SCENE_INSTANCE* scene, float time, float scale, int32_t angle1, int32_t angle2,
                              const KZVECTOR4* offset) {
  const float s[3] = {scale, scale, scale};
  SPL::Pose(scene, time, s, angle1, angle2, offset);
}

void Overlay_PoseSceneStretched(GFX_SCENE_INSTANCE* scene, float time, const KZVECTOR4* scale,
                                const KZVECTOR4* offset) {
  // A null scale means 1 on each axis, so the scene is then just offset.
  const float s[3] = {scale ? scale->x : 1.0f, scale ? scale->y : 1.0f, scale ? scale->z : 1.0f};
  SPL::Pose(scene, time, s, 0, 0, offset);
}

void Overlay_SetSceneItemsInt(const void*, int32_t value, UI_SCENE_NODE* scene) {
  UiScene_VisitNodes(
      scene,
      [](UI_SCENE_NODE* node, void* context) {
        // Nodes of another kind, and items that have no database to write to, are passed over.
        if (node->kind != OVERLAY_SCENE_ITEM_KIND || !node->database) return;
        // The lambda captures nothing; the value reaches it through the context pointer, which
        // points at this function's own parameter and is good just for the length of the visit.
        const UI_VALUE v = UI_VALUE::Int(*static_cast<const int32_t*>(context));
        node->database->Set(OVERLAY_SCENE_ITEM_VALUE, &v);
      },
      &value);
}
