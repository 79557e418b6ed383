#include "render/playermodel/dress/dress_binders.h"

#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "render/effects/fx_tweakables.h"
#include "render/playermodel/dress/dress_lookup.h"
#include "render/playermodel/dress/dress_services.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_model.h"
#include "render/resource/texture.h"
#include "render/scene/materials/material.h"
#include "render/scene/scene_instance.h"
#include "render/scene/skeleton_links.h"
#include "render/scene/scene_node.h"

namespace dress_binders_local {

constexpr uint32_t kNoneFirst = 0;
constexpr uint32_t kPlainHair[2] = {0xb2d650e5u, 0x2e455118u};

// Hair style 0..40: {first (band) material, second material}.
constexpr uint32_t kHairPairs[41][2] = {
    {kPlainHair[0], kPlainHair[1]}, {kPlainHair[0], kPlainHair[1]}, {kPlainHair[0], kPlainHair[1]},
    {kPlainHair[0], kPlainHair[1]}, {kPlainHair[0], kPlainHair[1]}, {kPlainHair[0], kPlainHair[1]},
    {kNoneFirst, 0x702e73a3u},      {0x95231c45u, 0xa888f9aeu},      {kPlainHair[0], kPlainHair[1]},
    {kPlainHair[0], kPlainHair[1]}, {kNoneFirst, 0xecfa57dcu},      {kNoneFirst, 0x6f9cb971u},
    {kPlainHair[0], kPlainHair[1]}, {0xfd9d0687u, 0xdf872f2cu},      {kPlainHair[0], kPlainHair[1]},
    {0x659536b9u, 0x5d373f8au},      {kNoneFirst, 0x3110c9f6u},      {0x24ce532bu, 0x3462e281u},
    {0x56a70215u, 0x8f3543a1u},      {0xd08785dcu, 0x47ccd1d0u},      {0xa5aa78aau, 0x3d227d63u},
    {0xc13e3f67u, 0x9d6e578au},      {kNoneFirst, 0xccdd0259u},      {0xc15d3a7du, 0x6a2efc82u},
    {0x27483beau, 0x8f92075fu},      {0xd628b993u, 0xdbab76e9u},      {kPlainHair[0], kPlainHair[1]},
    {kNoneFirst, 0x3cd5f374u},      {0x1480a689u, 0x4aebaaa6u},      {0xf8b03f93u, 0x14aa83ffu},
    {0x44c503b7u, 0xa961a31eu},      {kPlainHair[0], kPlainHair[1]}, {0x8b903266u, 0x1c5682a4u},
    {0x5ed0795bu, 0xd5559233u},      {kNoneFirst, 0x83960642u},      {kNoneFirst, 0xd003e87du},
    {0x85bf0871u, 0x712c71d2u},      {0xe18816d1u, 0x078be130u},      {0x45887db1u, 0x61c37924u},
    {0xcc5e40fau, 0x6aac86fdu},      {kNoneFirst, 0x19f3d32du}};

constexpr uint32_t kHairColours[16] = {0x8985ba28u, 0x493839f1u, 0xa8234e9eu, 0x816e3cc9u, 0xff30cfdbu, 0x13e1d97fu,
                                       0xce0dbec1u, 0x3b2b37e4u, 0xc8ec185fu, 0x85ff3fe6u, 0x42cfcda4u, 0xfa615f8fu,
                                       0xd09aee21u, 0x9e36cab4u, 0xd004ec9fu, 0x1dc5b178u};
constexpr uint32_t kArmTextures[6] = {0x12eb0b61u, 0x9b2c6fceu, 0x26af15bbu, 0x1f27ff7au, 0xb0dbed18u, 0x0922fe33u};
constexpr uint32_t kHairGroup = 0x9cf76119u, kHairKind = 0x90c0fc0cu, kPlainValue = 0xf584169bu;

// Every record of a list with that group and kind applies its entries.
void ApplyList(GFX_FX_TWEAKABLES* list, GFX_SCENE_NODE* node, uint32_t group, uint32_t kind) {
  if (!list || !node) return;
  GFX_FX_TWEAKABLE_RECORD* records = list->records.get();
  for (int32_t r = 0; records && r < list->record_count; ++r) {
    if (records[r].value != group || records[r].key != kind) continue;
    GFX_FX_TWEAKABLE_ENTRY* entries = records[r].entries.get();
    for (int32_t e = 0; entries && e < records[r].entry_count; ++e)
      Gfx_ApplyTweakableFromItem(list, node, group, kind, records[r].second_key, entries[e].parameter);
  }
}

GFX_FX_TWEAKABLES* PlayerList(MATCH_PLAYER* player, uint32_t name_hash) {
  if (!player || !player->loader) return nullptr;
  return static_cast<GFX_FX_TWEAKABLES*>(
      player->loader->FindResource(PLAYERLOADER_LOOKUP_PLAYER, FXTWEAKABLES_RESOURCE_TYPE, name_hash));
}

}  // namespace dress_binders_local

const uint32_t* PlayerModel_HairPair(int32_t hair_style) {
  if (hair_style < 0 || hair_style > 40) return nullptr;
  return dress_binders_local::kHairPairs[hair_style];
}

void PlayerModel_SetCharacterMaterialMode(GFX_SCENE_NODE* node, int32_t mode, int32_t light) {
  if (!node) return;
  if (!light && PlayerDress_DetailLevel() != 2)
    PlayerDress_BindSlot(node, PLAYERDRESS_NORMAL_SAMPLER,
                         PlayerDress_GlobalTexture(PLAYERDRESS_GLOBAL_CONTEXT, 0x74e68a86u));
  Gfx_SetRenderStateOnAllParts(node, 67, 1);
  if (mode == 0) {
    Gfx_SetRenderStateOnAllParts(node, 6, 2);
    Gfx_SetRenderStateOnAllParts(node, 7, 1);
    return;
  }
  Gfx_SetRenderStateOnAllParts(node, 6, 5);
  Gfx_SetRenderStateOnAllParts(node, 7, 6);
  if (mode == 1) {
    Gfx_SetRenderStateOnAllParts(node, 11, 7);
    Gfx_SetRenderStateOnAllParts(node, 10, 250);
    Gfx_SetRenderStateOnAllParts(node, 8, 1);
  }
}

void PlayerModel_SetupCharacterMaterial(GFX_SCENE_NODE* node) { PlayerModel_SetCharacterMaterialMode(node, 0, 0); }

void PlayerModel_BindSkin(GFX_SCENE_NODE* node, MATCH_PLAYER* player) {
  if (!node) return;
  constexpr uint32_t kGroup = 0x3777f95du, kKind = 0x90797553u;
  Gfx_ApplyFxTweakables(node, kGroup, kKind, dress_binders_local::kPlainValue);
  if (PlayerDress_DetailLevel() != 2)
    PlayerDress_BindSlot(node, PLAYERDRESS_NORMAL_SAMPLER,
                         PlayerDress_GlobalTexture(PLAYERDRESS_GLOBAL_CONTEXT, 0x74e68a86u));
  Gfx_SetRenderStateOnAllParts(node, 67, 1);
  Gfx_SetRenderStateOnAllParts(node, 6, 5);
  Gfx_SetRenderStateOnAllParts(node, 7, 6);
  PlayerDress_BindSlot(node, PLAYERDRESS_COLOR_SAMPLER, PlayerModel_GetComposedTexture(player, 1, 0x835dc651u));
  dress_binders_local::ApplyList(dress_binders_local::PlayerList(player, 0x5a26cd79u), node, kGroup, kKind);
}

void PlayerModel_BindArmTextures(GFX_SCENE_NODE* node, MATCH_PLAYER* player) {
  if (!node) return;
  if (PlayerDress_DetailLevel() == 2) {
    PlayerDress_BindSlot(node, PLAYERDRESS_COLOR_SAMPLER, PlayerDress_ContextTexture(player, PLAYERLOADER_LOOKUP_ANY, 0x5bb80c81u));
    PlayerDress_BindSharedTextures(node);
    return;
  }
  PlayerDress_BindSlot(node, 0xff4cb518u, PlayerDress_ContextTexture(player, PLAYERLOADER_LOOKUP_ANY, 0xe359b927u));
  const uint32_t arm = player ? player->row.appearance[0] >> 26 & 7u : 0;
  PlayerDress_BindSlot(node, 0xda65e3acu,
                       arm < 6 ? PlayerDress_ContextTexture(player, PLAYERLOADER_LOOKUP_ANY, dress_binders_local::kArmTextures[arm])
                               : nullptr);
  PlayerDress_BindSlot(node, 0xec94627bu, PlayerDress_ContextTexture(player, PLAYERLOADER_LOOKUP_ANY, 0xff2ea65bu));
}

void PlayerModel_BindJerseyName(GFX_SCENE_NODE* node, MATCH_PLAYER* player, int32_t /*mode*/) {
  if (!node) return;
  const PLAYERDRESS_SERVICES& s = PlayerDress_GetServices();
  if (s.jersey_name_key) Gfx_ApplyFxTweakables(node, 0, 0xf62c79b7u, s.jersey_name_key(player));
  if (PlayerDress_HasParameter(node, 0x619ade9du))
    Gfx_SetSceneFloatParameter(node, 0x619ade9du, s.jersey_name_too_wide && s.jersey_name_too_wide(player) ? 1.0f : 0.0f);
}

GFX_TEXTURE* PlayerModel_GetComposedTexture(MATCH_PLAYER* player, int32_t index, uint32_t name_hash) {
  if (!player) return nullptr;
  if (player->loader)
    if (GFX_TEXTURE* texture = PlayerTexture_GetComposedTexture(&player->loader->composition, index)) return texture;
  return PlayerDress_ContextTexture(player, PLAYERLOADER_LOOKUP_PLAYER, name_hash);
}

GFX_SCENE_INSTANCE* PlayerModel_GetLowHead(MATCH_PLAYER* player, uint32_t* flags) {
  constexpr uint32_t kCreatedLowHead = 0xafdcae86u, kCreatedHeadContext = 0x2fae3e31u;
  constexpr uint32_t kRosterLowHead = 0x973ac583u, kSharedLowHead = 0x80fe912cu, kSharedFlags = 0x200c3u;
  if (flags) *flags = 0;
  if (!player) return nullptr;
  auto find = [](uint32_t context, uint32_t name) {
    return static_cast<GFX_SCENE_INSTANCE*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, context, name, PLAYERMODEL_SCENE_TYPE, 0, nullptr, 0));
  };
  auto own = [player](uint32_t name) {
    return player->loader ? static_cast<GFX_SCENE_INSTANCE*>(player->loader->FindResource(
                                PLAYERLOADER_LOOKUP_PLAYER, PLAYERMODEL_SCENE_TYPE, name))
                          : nullptr;
  };
  if (PlayerDress_IsCreated(player))
    return player->created_head_override ? find(kCreatedHeadContext, kCreatedLowHead) : own(kCreatedLowHead);
  GFX_SCENE_INSTANCE* shared = find(PLAYERLOADER_GLOBAL_CONTEXT, kSharedLowHead);
  if (GFX_SCENE_INSTANCE* head = own(kRosterLowHead)) {
    if (shared) Gfx_LinkParameterBlocks(head->GetFirstSkeleton(), shared->GetFirstSkeleton());
    return head;
  }
  if (shared && flags) *flags = kSharedFlags;
  return shared;
}

void PlayerModel_BindHead(GFX_SCENE_INSTANCE* scene, MATCH_PLAYER* player) {
  using namespace dress_binders_local;
  if (!scene || !player) return;
  GFX_SCENE_NODE* chosen = nullptr;
  const int32_t created = PlayerDress_IsCreated(player);
  bool has_row = true;
  if (created) {
    const uint32_t* pair = PlayerModel_HairPair(static_cast<int32_t>(player->row.appearance[0] >> 16 & 0x3fu));
    has_row = pair != nullptr;
    if (pair) {
      GFX_SCENE_NODE* first = pair[0] ? PlayerModel_FindNode(scene, pair[0]) : nullptr;
      GFX_SCENE_NODE* second = PlayerModel_FindNode(scene, pair[1]);
      const bool band = (player->row.appearance[1] >> 8 & 3u) != 0;
      if (band && first) {
        chosen = first;
        PlayerDress_Show(second, 0);
      } else {
        chosen = second;
        PlayerDress_Show(first, 0);
      }
    }
    if (has_row && !chosen && PlayerDress_DetailLevel() == 2)
      for (uint32_t name : {0x98b50639u, 0x17f5f399u, 0x6d35a0f9u})
        if ((chosen = PlayerModel_FindNode(scene, name)) != nullptr) break;
  } else {
    chosen = PlayerModel_FindNode(scene, 0x1feb664fu);
  }
  if (chosen) {
    PlayerDress_Show(chosen, 1);
    PlayerDress_BindSlot(chosen, 0xb6e7ae40u, PlayerModel_GetComposedTexture(player, 1, 0x835dc651u));
    if (created) {
      Gfx_ApplyFxTweakables(chosen, kHairGroup, kHairKind, kHairColours[player->row.appearance[0] >> 22 & 0xfu]);
    } else {
      Gfx_ApplyFxTweakables(chosen, kHairGroup, kHairKind, kPlainValue);
      ApplyList(PlayerList(player, 0x30db26abu), chosen, kHairGroup, kHairKind);
    }
  }
}

void PlayerModel_SetTexelSize(GFX_SCENE_NODE* node, MATCH_PLAYER* player, int32_t second) {
  if (!node || !player || !player->draw_node || !PlayerDress_HasParameter(node, 0xe2434d9au)) return;
  const auto* record =
      static_cast<const PLAYERMODEL_DYNAMIC_TEXTURES*>(static_cast<PLAYERMODEL_NODE*>(player->draw_node)->dynamic_record);
  const GFX_TEXTURE* texture = record ? record->textures[second ? 1 : 0] : nullptr;
  if (!texture || texture->width == 0) return;
  const float w = static_cast<float>(texture->width), s = second ? 100.0f : 240.0f;
  Gfx_SetSceneFloat4Parameter(node, 0x324d7d28u, 1.0f / w, s, s / w, w / s);
}

void PlayerModel_ActivateTeamLookTweakables(MATCH_PLAYER* player) {
  auto find = PlayerDress_GetServices().find_team_look_tweakables;
  if (GFX_FX_TWEAKABLES* list = find ? find(player) : nullptr) Gfx_RegisterFxTweakables(list);
}

void PlayerModel_DeactivateTeamLookTweakables(MATCH_PLAYER* player) {
  auto find = PlayerDress_GetServices().find_team_look_tweakables;
  if (GFX_FX_TWEAKABLES* list = find ? find(player) : nullptr) Gfx_UnregisterFxTweakables(list);
}
