#include "render/playermodel/player_model.h"

#include "render/playermodel/dress/dress_materials.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/model_services.h"
#include "render/playermodel/player_loader.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"

namespace player_model_local {

int32_t g_culling_mode = 2;
int32_t g_face_in_place = 1;
int32_t g_frames_shown = 1;
PLAYERMODEL_MODEL_SERVICES g_services{};

}  // namespace player_model_local

void PlayerModel_SetModelServices(const PLAYERMODEL_MODEL_SERVICES* services) {
  player_model_local::g_services = services ? *services : PLAYERMODEL_MODEL_SERVICES{};
}

const PLAYERMODEL_MODEL_SERVICES& PlayerModel_GetModelServices() { return player_model_local::g_services; }

void PlayerModel_SetCullingMode(int32_t mode) { player_model_local::g_culling_mode = mode; }
int32_t PlayerModel_GetCullingMode() { return player_model_local::g_culling_mode; }

void PlayerModel_SetFramesShown(int32_t shown) { player_model_local::g_frames_shown = shown ? 1 : 0; }
int32_t PlayerModel_GetFramesShown() { return player_model_local::g_frames_shown; }

void PlayerModel_SetFaceInPlace(int32_t value) { player_model_local::g_face_in_place = value; }
int32_t PlayerModel_GetFaceInPlace() { return player_model_local::g_face_in_place; }

GFX_SCENE_PART* PlayerModel_GetFirstPart(const GFX_SCENE_INSTANCE* instance) {
  if (!instance || instance->part_count <= 0 || !instance->parts) return nullptr;
  return reinterpret_cast<GFX_SCENE_PART*>(instance->Parts());
}

GFX_SCENE_NODE* PlayerModel_FindNode(const GFX_SCENE_INSTANCE* instance, uint32_t name_hash) {
  if (!instance) return nullptr;
  GFX_SCENE_NODE* nodes = instance->Nodes();
  for (int32_t i = 0; nodes && i < instance->node_count; ++i)
    if (nodes[i].name_hash == name_hash) return &nodes[i];
  return nullptr;
}

int32_t PlayerModel_TakeUpdated(PLAYERMODEL_NODE* node) {
  const int32_t mark = node->updated;
  node->updated = 0;
  return mark;
}

int32_t PlayerModel_IsCulled(PLAYERMODEL* model, KZMATRIX* world_matrices) {
  GFX_SCENE_INSTANCE* main = model->GetMainInstance();
  if (!main || !player_model_local::g_frames_shown) return 1;
  const int32_t mode = player_model_local::g_culling_mode;
  if (mode == 0) return 0;
  GFX_SCENE_PART* record = PlayerModel_GetFirstPart(main);
  if (!record) return 0;
  const KZPTR32<KZMATRIX> transform = record->world_matrices;
  const uint32_t flags = record->flags;
  record->world_matrices = world_matrices;
  if (mode == 1) record->flags &= ~GFX_PART_WIDE_VIEW_TEST;
  else if (mode == 2) record->flags |= GFX_PART_WIDE_VIEW_TEST;
  const int32_t inside = Gfx_IsScenePartVisible(record, Gfx_GetCurrentView());
  record->world_matrices = transform;
  record->flags = flags;
  return inside ? 0 : 1;
}

GFX_TEXTURE* PlayerModel_FindPlayerTexture(uint32_t name_hash, MATCH_PLAYER* player) {
  if (!player || !player->loader) return nullptr;
  if (!(player->row.appearance[0] & 0x100)) {
    if (void* found = player->loader->FindResource(PLAYERLOADER_LOOKUP_PLAYER, PLAYERMODEL_TEXTURE_TYPE, name_hash))
      return static_cast<GFX_TEXTURE*>(found);
  }
  return static_cast<GFX_TEXTURE*>(
      player->loader->FindResource(PLAYERLOADER_LOOKUP_GLOBAL, PLAYERMODEL_TEXTURE_TYPE, name_hash));
}

int32_t PLAYERMODEL::BeginDraw(PLAYERMODEL_NODE* node) { return PlayerModel_TakeUpdated(node); }

void PLAYERMODEL::Update(PLAYERMODEL_NODE* node) { node->updated = 1; }

void PLAYERMODEL::ClearFlags(PLAYERMODEL_NODE* node) { node->updated = 0; }

void PLAYERMODEL::BindMaterials(MATCH_PLAYER* player, int32_t flag) { PlayerModel_BindMaterials(this, player, flag); }

void PLAYERMODEL::BindMaterialParameters(MATCH_PLAYER* player) { PlayerModel_BindMaterialParameters(this, player); }
