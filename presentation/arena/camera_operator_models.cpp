/*
 * Builds, copies, dresses, places and draws the court-side operators' models behind untyped
 * pointers. A template is allocated on the main heap around a scene that is already loaded; copies
 * are constructed in memory the caller provides, using the size and alignment the template
 * reports. Dressing then sets textures and draw lists on the nodes of both skeletons, and drawing
 * derives the placement from the attached game actor. Destruction differs for the two sorts, told
 * apart by whether the model owns its scenes.
 */
#include "presentation/arena/camera_operator_models.h"

#include <cmath>
#include <new>

#include "engine/memory/main_heap.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/actors/core/actor_queries.h"
#include "presentation/arena/arena_lights.h"
#include "render/effects/fx_tweakables.h"
#include "render/model/model.h"
#include "render/playermodel/dress/dress_binders.h"
#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "render/scene/materials/material.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"

// Made-up slot and texture names of the arena data.
const uint32_t ARENA_OPERATOR_TEXTURE_SLOTS[4] = {0x6d0c51a0u, 0x6d0c51a1u, 0x6d0c51a2u, 0x6d0c51a3u};
const uint32_t ARENA_OPERATOR_CLOTHING_TEXTURES[3] = {0x2f44c901u, 0x2f44c902u, 0x2f44c903u};

namespace camera_operator_models_local {

constexpr uint32_t kFileHash = 0x51c0ab77u;  // the templates' allocation tag
// Size of the node array dressing keeps on the stack, and so the most distinct nodes it handles
// per skeleton.
constexpr int32_t kMaxNodes = 64;

using OPERATOR = CAMERA_OPERATOR_MODEL;

GFX_SCENE_INSTANCE* FindScene(uint32_t name) {
  // Name 0 means no scene and skips the lookup, which lets an operator go without an animation
  // set.
  return name ? static_cast<GFX_SCENE_INSTANCE*>(
                    Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0))
              : nullptr;
}
GFX_TEXTURE* FindTexture(uint32_t name) {
  return static_cast<GFX_TEXTURE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, GFX_TEXTURE_RESOURCE_TYPE, 0, nullptr, 0));
}

// The names pair with the slots by position, so callers must list them in slot order.
void BindTextures(GFX_SCENE_NODE* node, const uint32_t names[4]) {
  for (int32_t i = 0; i < 4; ++i) Gfx_SetSceneTexture(node, ARENA_OPERATOR_TEXTURE_SLOTS[i], FindTexture(names[i]));
}

}  // namespace camera_operator_models_local

namespace COML = camera_operator_models_local;

int32_t Arena_GetModelNodes(GFX_SCENE_INSTANCE* scene, int32_t skeleton, GFX_SCENE_NODE** out, int32_t capacity) {
  const GFX_MODEL* model = scene ? scene->GetSkeleton(skeleton) : nullptr;
  GFX_SCENE_NODE* nodes = scene ? scene->Nodes() : nullptr;
  const GFX_MODEL_DRAW* draws = model ? model->draws.get() : nullptr;
  if (!draws || !nodes || !out) return 0;
  int32_t n = 0;
  for (uint32_t d = 0; d < model->draw_count; ++d) {
    const uint16_t index = draws[d].node;
    // A draw whose node index lies outside the instance is skipped rather than read past the node
    // array.
    if (index >= scene->node_count) continue;
    GFX_SCENE_NODE* node = &nodes[index];
    bool seen = false;
    // Several draws may share a node, and this keeps dressing from treating it twice. Draws on
    // nodes 4, 7, 4 give 4, 7 and a count of 2.
    for (int32_t k = 0; k < n && !seen; ++k) seen = out[k] == node;
    if (!seen && n < capacity) out[n++] = node;
  }
  return n;
}

void* Arena_CreateOperatorModel(uint32_t model, uint32_t animations) {
  GFX_SCENE_INSTANCE* scene = COML::FindScene(model);
  if (!scene) return nullptr;
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  void* memory = heap ? heap->Alloc(sizeof(COML::OPERATOR), 16, KZHEAP_PLACEMENT_HIGH, COML::kFileHash, __LINE__)
                      : nullptr;
  if (!memory) return nullptr;
  // Constructed in place, so the object must be ended by Arena_DestroyOperatorModel, which runs
  // the destructor and frees with the same tag.
  return new (memory) COML::OPERATOR(scene, COML::FindScene(animations), sizeof(COML::OPERATOR), 16,
                                     ARENA_OPERATOR_LIST_KIND);
}

void Arena_GetOperatorModelSize(const void* model, uint32_t* size, uint32_t* alignment) {
  const auto* t = static_cast<const COML::OPERATOR*>(model);
  // Without a template the answer is 0 bytes at alignment 1, which reserves nothing.
  if (size) *size = t ? t->clone_size : 0;
  if (alignment) *alignment = t ? t->clone_align : 1;
}

void* Arena_CloneOperatorModel(const void* model, void* memory) {
  const auto* t = static_cast<const COML::OPERATOR*>(model);
  if (!t || !memory) return nullptr;
  // The copy's further data starts right behind the object itself. The block must therefore have
  // the size and alignment from Arena_GetOperatorModelSize, not just sizeof the class.
  uint8_t* cursor = static_cast<uint8_t*>(memory) + sizeof(COML::OPERATOR);
  return new (memory) COML::OPERATOR(*t, &cursor);
}

void Arena_DressOperatorModel(void* model, uint32_t colour, const uint32_t textures[3], uint32_t model_name) {
  auto* op = static_cast<COML::OPERATOR*>(model);
  if (!op || !op->main_scene || !textures) return;
  GFX_SCENE_NODE* nodes[COML::kMaxNodes];
  const uint32_t clothing[4] = {colour, ARENA_OPERATOR_CLOTHING_TEXTURES[0], ARENA_OPERATOR_CLOTHING_TEXTURES[1],
                                ARENA_OPERATOR_CLOTHING_TEXTURES[2]};
  const uint32_t look[4] = {model_name, textures[0], textures[1], textures[2]};
  int32_t n = Arena_GetModelNodes(op->main_scene, 0, nodes, COML::kMaxNodes);
  for (int32_t i = 0; i < n; ++i) {
    GFX_SCENE_NODE* node = nodes[i];
    if (node->definition_name == ARENA_OPERATOR_CLOTHING_KIND || node->definition_name == ARENA_OPERATOR_LOOK_KIND) {
      const bool cloth = node->definition_name == ARENA_OPERATOR_CLOTHING_KIND;
      Gfx_ApplyFxTweakables(node, ARENA_OPERATOR_TWEAK_GROUP, ARENA_OPERATOR_TWEAK_KIND,
                            cloth ? ARENA_OPERATOR_CLOTHING_TWEAK : ARENA_OPERATOR_LOOK_TWEAK);
      PlayerModel_SetupCharacterMaterial(node);
      COML::BindTextures(node, cloth ? clothing : look);
    } else {
      // An empty pass mask takes the node out of all passes; on the figure this hides every
      // material of another kind.
      node->pass_mask = 0;
    }
    // Comes after the mask and textures are set, and for hidden nodes too, so that the draw list
    // reflects both.
    Gfx_BuildNodeDrawList(node);
  }
  // The carried camera gets one texture in the first slot only. Unlike on the figure, its other
  // materials are left as they are instead of being hidden.
  n = Arena_GetModelNodes(op->main_scene, 1, nodes, COML::kMaxNodes);
  for (int32_t i = 0; i < n; ++i) {
    GFX_SCENE_NODE* node = nodes[i];
    if (node->definition_name == ARENA_OPERATOR_CLOTHING_KIND)
      Gfx_SetSceneTexture(node, ARENA_OPERATOR_TEXTURE_SLOTS[0], COML::FindTexture(colour));
    else if (node->definition_name == ARENA_OPERATOR_LOOK_KIND)
      Gfx_SetSceneTexture(node, ARENA_OPERATOR_TEXTURE_SLOTS[0], COML::FindTexture(model_name));
    else
      continue;
    Arena_ApplyLightParameters(node);
  }
}

void Arena_UpdateOperatorModel(void* model, float value) {
  if (auto* op = static_cast<COML::OPERATOR*>(model)) op->Update(value);
}

void Arena_AttachOperatorModel(void* model, const void* game_actor) {
  if (auto* op = static_cast<COML::OPERATOR*>(model)) op->actor = static_cast<const GAME_ACTOR*>(game_actor);
}

void Arena_DestroyOperatorModel(void* model) {
  auto* op = static_cast<COML::OPERATOR*>(model);
  if (!op) return;
  // Read before the destructor ends the object. Only a template's memory came from the heap; a
  // copy's block belongs to whoever provided it.
  const bool is_template = !op->owns_scenes;
  op->~CAMERA_OPERATOR_MODEL();
  if (is_template)
    if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(op, COML::kFileHash, __LINE__);
}

void Arena_DrawOperatorModel(void* model, int32_t pass) {
  auto* op = static_cast<COML::OPERATOR*>(model);
  if (!op) return;
  // Placed once, at pass 0; later passes of the frame use the same input, so pass 0 has to come
  // first.
  if (pass == 0 && op->actor) {
    const float* p = Actor_GetPositionOrOrigin(op->actor);
    // The direction from the actor to the origin, flat on the floor. From (300, 0, 400) it is
    // (-300, -400), length 500, giving a forward of (-0.6, -0.8).
    float fx = -p[0], fz = -p[2];
    const float length = std::sqrt(fx * fx + fz * fz);
    // An actor exactly at the centre has no direction, so he faces +z instead of dividing by zero.
    if (length > 0.0f) fx /= length, fz /= length;
    else fx = 0.0f, fz = 1.0f;
    // Rows are side, up, forward and position; the side (fz, 0, -fx) is the forward turned a
    // quarter, which keeps the matrix a pure rotation.
    const KZMATRIX placed{{{fz, 0.0f, -fx, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {fx, 0.0f, fz, 0.0f}, {p[0], p[1], p[2], 1.0f}}};
    op->SetFrameInput(&placed, nullptr);
  }
  op->RenderPass(pass);
}
