/*
 * Null-tolerant helpers through which the dress binders reach textures, parameters and pass masks.
 * Textures come either from a player's own loader or from the global registry, and
 * PlayerDress_BindSlot then writes them to a node, with null meaning none. Parameter and slot
 * calls pass over a node without a definition, so callers can walk a whole node list without
 * testing each one.
 */
#include "render/playermodel/dress/dress_lookup.h"

#include "engine/resource/resource_registry.h"
#include "render/playermodel/dress/dress_services.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_model.h"
#include "render/playermodel/player_services.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_records.h"
#include "render/scene/scene_node.h"

int32_t PlayerDress_DetailLevel() { return PlayerModel_GetPlayerServices().detail_level(); }

int32_t PlayerDress_PlayType() { return PlayerModel_GetPlayerServices().play_type(); }

GFX_TEXTURE* PlayerDress_ContextTexture(const MATCH_PLAYER* player, uint32_t kind, uint32_t name_hash) {
  if (!player || !player->loader) return nullptr;
  return static_cast<GFX_TEXTURE*>(player->loader->FindResource(kind, PLAYERMODEL_TEXTURE_TYPE, name_hash));
}

GFX_TEXTURE* PlayerDress_GlobalTexture(uint32_t context_hash, uint32_t name_hash) {
  return static_cast<GFX_TEXTURE*>(
      Util_FindResource(PLAYERLOADER_RESOURCE_KIND, context_hash, name_hash, PLAYERMODEL_TEXTURE_TYPE, 0, nullptr, 0));
}

const UNIFORMDATA* PlayerDress_Uniform(const MATCH_PLAYER* player) {
  return player ? static_cast<const UNIFORMDATA*>(player->uniform) : nullptr;
}

void PlayerDress_Show(GFX_SCENE_NODE* node, int32_t on) {
  if (node) node->pass_mask = on ? 0xffffffffu : 0u;
}

int32_t PlayerDress_IsShown(const GFX_SCENE_NODE* node) { return node && node->pass_mask != 0 ? 1 : 0; }

int32_t PlayerDress_HasParameter(GFX_SCENE_NODE* node, uint32_t key) {
  // The search needs somewhere to write its handle; only whether it found one counts here.
  GFX_PARAMETER_HANDLE handle{};
  return node && node->definition && Gfx_FindSceneParameter(node, key, &handle) ? 1 : 0;
}

void PlayerDress_BindSlot(GFX_SCENE_NODE* node, uint32_t slot, GFX_TEXTURE* texture) {
  if (node && node->definition) Gfx_SetSceneTexture(node, slot, texture);
}

GFX_TEXTURE* PlayerDress_SlotTexture(const GFX_SCENE_NODE* node, uint32_t slot) {
  // The definition tells where the slot's binding lies, as a byte offset, and the node's own data
  // block holds the binding itself, so both must exist before the texture can be read.
  const GFX_TEXTURE_SLOT* s = node && node->definition ? Gfx_FindTextureSlot(node->definition.get(), slot) : nullptr;
  if (!s || !node->data) return nullptr;
  return reinterpret_cast<const GFX_TEXTURE_BINDING*>(node->data.get() + s->binding_offset)->texture.get();
}

void PlayerDress_BindSharedTextures(GFX_SCENE_NODE* node) {
  auto shared = PlayerDress_GetServices().shared_texture;
  // Without the service both slots are bound to none rather than left with an earlier texture.
  PlayerDress_BindSlot(node, 0x340a7a42u, shared ? shared(0) : nullptr);
  PlayerDress_BindSlot(node, 0x3f7fb963u, shared ? shared(1) : nullptr);
}

int32_t PlayerDress_IsCreated(const MATCH_PLAYER* player) {
  return player && (player->row.appearance[0] & 0x100u) ? 1 : 0;
}
