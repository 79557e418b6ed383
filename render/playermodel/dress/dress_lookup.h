// The small look-ups every binder of a player's dress shares: the detail
// level, textures of the player's contexts and of the global resources,
// node tests and the shown and hidden pass masks. A missing texture binds
// as none and a missing slot or parameter is skipped.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_NODE;
struct GFX_TEXTURE;
struct MATCH_PLAYER;
struct UNIFORMDATA;

constexpr uint32_t PLAYERDRESS_COLOR_SAMPLER = 0x65347cf4u;
constexpr uint32_t PLAYERDRESS_NORMAL_SAMPLER = 0x6096ed02u;
constexpr uint32_t PLAYERDRESS_GLOBAL_CONTEXT = 0x18fd4c05u;  // "GLOBAL"
constexpr uint32_t PLAYERDRESS_PLAYER_GROUP = "player"_kzhash;
constexpr uint32_t PLAYERDRESS_SHOE_GROUP = "shoe"_kzhash;

int32_t PlayerDress_DetailLevel();
int32_t PlayerDress_PlayType();
// The loader's lookup kind (0 any, 2 team, 3 player, 4 shoe) of a texture;
// null without a loader or a match.
GFX_TEXTURE* PlayerDress_ContextTexture(const MATCH_PLAYER* player, uint32_t kind, uint32_t name_hash);
// The registry's texture of a context (0 for any).
GFX_TEXTURE* PlayerDress_GlobalTexture(uint32_t context_hash, uint32_t name_hash);
const UNIFORMDATA* PlayerDress_Uniform(const MATCH_PLAYER* player);
// Shown: pass mask all ones; hidden: 0.
void PlayerDress_Show(GFX_SCENE_NODE* node, int32_t on);
int32_t PlayerDress_IsShown(const GFX_SCENE_NODE* node);
int32_t PlayerDress_HasParameter(GFX_SCENE_NODE* node, uint32_t key);
// Binds the texture (or none) when the node has the slot.
void PlayerDress_BindSlot(GFX_SCENE_NODE* node, uint32_t slot, GFX_TEXTURE* texture);
// The texture bound to the node's slot; null for none or no such slot.
GFX_TEXTURE* PlayerDress_SlotTexture(const GFX_SCENE_NODE* node, uint32_t slot);
// The two shared arena textures to slots 0x340a7a42 and 0x3f7fb963.
void PlayerDress_BindSharedTextures(GFX_SCENE_NODE* node);
// 1 for a created player (bit 8 of the appearance word at byte 156).
int32_t PlayerDress_IsCreated(const MATCH_PLAYER* player);
