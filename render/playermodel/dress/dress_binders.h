// The texture and effect binders of a player's material nodes: character
// material modes, skin, arm detail textures, jersey names, the head's hair
// materials, composed textures, the texel-size vector and the team look
// tweakables.
//
// Main thread only.
#pragma once
#include <cstdint>

struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_NODE;
struct GFX_TEXTURE;
struct MATCH_PLAYER;

// The per-player pair of dynamic textures and its state words, as the draw
// node's dynamic record holds it.
struct PLAYERMODEL_DYNAMIC_TEXTURES {
  GFX_TEXTURE* textures[2];
  uint32_t states[2];
  float sweat_amount;
  float sweat_level;
};

// Unless light or at level 2 the normal map "GLOBAL" 0x74e68a86; the
// character states of mode 0, 1 or 2.
void PlayerModel_SetCharacterMaterialMode(GFX_SCENE_NODE* node, int32_t mode, int32_t light);
// The standard character material set-up that other models dressed as
// characters take (the arena's court-side actors): mode 0, not light.
void PlayerModel_SetupCharacterMaterial(GFX_SCENE_NODE* node);
void PlayerModel_BindSkin(GFX_SCENE_NODE* node, MATCH_PLAYER* player);
void PlayerModel_BindArmTextures(GFX_SCENE_NODE* node, MATCH_PLAYER* player);
// The jersey-name tweakables and the too-wide float.
void PlayerModel_BindJerseyName(GFX_SCENE_NODE* node, MATCH_PLAYER* player, int32_t mode);
// Shows the player's hair (created players by hair style and head band,
// roster players 0x1feb664f) with his composed hair texture and colour.
void PlayerModel_BindHead(GFX_SCENE_INSTANCE* scene, MATCH_PLAYER* player);
// The composed texture of a target (0 face, 1 hair, 2 chest) when the
// composition made one, else the player context's texture of that name.
GFX_TEXTURE* PlayerModel_GetComposedTexture(MATCH_PLAYER* player, int32_t index, uint32_t name_hash);
// The vector 0x324d7d28 from the first (second = 0) or second dynamic
// texture's width, when the node has 0xe2434d9a and the textures exist.
void PlayerModel_SetTexelSize(GFX_SCENE_NODE* node, MATCH_PLAYER* player, int32_t second);
// Registered at priority 15 / unregistered; nothing without a list.
void PlayerModel_ActivateTeamLookTweakables(MATCH_PLAYER* player);
void PlayerModel_DeactivateTeamLookTweakables(MATCH_PLAYER* player);

// The low-detail variants' head and its creation flags: a created
// player's 0xafdcae86 (of the created-head template when he carries the
// override, else of his player context); a roster player's own 0x973ac583
// borrowing the shared "GLOBAL" head 0x80fe912c's data blocks it lacks, or,
// without one, the shared head itself with flags 0x200c3. Null (flags 0)
// when there is none.
GFX_SCENE_INSTANCE* PlayerModel_GetLowHead(MATCH_PLAYER* player, uint32_t* flags);

// The hair pair row of a hair style 0..40 ({first, second}, first 0 for
// none); null above 40.
const uint32_t* PlayerModel_HairPair(int32_t hair_style);
