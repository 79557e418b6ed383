/*
 * Changes and looks up the material data of a player: binds three textures to a skin node, scales
 * one float parameter and finds a tweakables resource through the player's loader. Play type 6
 * gates the scaling, and in the lookup it adds a first try under a suffixed name.
 */
#include "presentation/arena/arena_player_materials.h"

#include "engine/hash/name_hash.h"
#include "league/game_mode/settings/game_settings.h"
#include "render/effects/fx_tweakables.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_loader.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_node.h"

namespace arena_player_materials_local {

constexpr uint32_t kHistoricTweak = 0xb7167da9u;
constexpr uint32_t kTeamLook = 0x67c01c60u;

}  // namespace arena_player_materials_local

void Arena_SetupSkinMaterial(GFX_SCENE_NODE* node, int32_t /*quality*/, int32_t /*variant*/, GFX_TEXTURE* colour,
                             GFX_TEXTURE* second, GFX_TEXTURE* third) {
  if (!node || !node->definition) return;
  Gfx_SetSceneTexture(node, 0x65347cf4u, colour);
  Gfx_SetSceneTexture(node, 0x6096ed02u, second);
  Gfx_SetSceneTexture(node, 0xeb549571u, third);
}

void Arena_ApplyHistoricMaterialTweak(GFX_SCENE_NODE* node) {
  using namespace arena_player_materials_local;
  if (!node || !node->definition || GameMode_GetPlayType() != 6) return;
  GFX_PARAMETER_HANDLE handle{};
  if (!Gfx_FindSceneParameter(node, kHistoricTweak, &handle)) return;
  float value = 0.0f;
  // Scales whatever the node holds now and writes it back, so repeated calls compound: 1.0 becomes
  // 0.95, then 0.9025.
  Gfx_ReadParameterFloatsHandle(handle, &value, 1);
  value *= 0.95f;
  Gfx_WriteSceneParameter(handle, &value, 1);
}

GFX_FX_TWEAKABLES* Arena_FindTeamLookTweakables(MATCH_PLAYER* player) {
  using namespace arena_player_materials_local;
  // The suffixed name's hash is made by continuing the base hash over "_toon". A miss there falls
  // through to the plain name.
  if (!player || !player->loader) return nullptr;
  if (GameMode_GetPlayType() == 6)
    if (void* found = player->loader->FindResource(PLAYERLOADER_LOOKUP_TEAM, FXTWEAKABLES_RESOURCE_TYPE,
                                                   Util_ContinueNameHash(kTeamLook, u"_toon", KZHASH_NO_LIMIT)))
      return static_cast<GFX_FX_TWEAKABLES*>(found);
  return static_cast<GFX_FX_TWEAKABLES*>(
      player->loader->FindResource(PLAYERLOADER_LOOKUP_TEAM, FXTWEAKABLES_RESOURCE_TYPE, kTeamLook));
}
