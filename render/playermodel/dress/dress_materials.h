// Dressing a player model's parts: every scene node of the head, body,
// jersey and shorts acts by its name hash (textures of the player's
// contexts, global, composed and uniform textures to its slots, colours,
// tints and effect tweakables), nodes that are not the player's are hidden,
// body skin under shown garments is cut away, and the node masks give each
// shown node its passes. Node actions are tables keyed by name hash.
//
// Main thread only.
#pragma once
#include <cstdint>

class PLAYERMODEL;
struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_NODE;
struct MATCH_PLAYER;
struct PLAYERMODEL_NODE;
struct TEAMDATA;

// The model's parts 3, 2, 1 and 0, node by node; flag 0 prunes the body's hidden draw
// items for good.
void PlayerModel_BindMaterials(PLAYERMODEL* model, MATCH_PLAYER* player, int32_t flag);
// The uniform textures and team context textures of the garments again.
void PlayerModel_BindMaterialParameters(PLAYERMODEL* model, MATCH_PLAYER* player);

// Every node's pass mask &= its row's mask (from row 1 when skip_first),
// or the default mask for a node without a row.
void PlayerModel_ApplyNodeMasks(GFX_SCENE_INSTANCE* instance, uint32_t default_mask, int32_t skip_first);
// The geometry records' switch entry of that name, else the first scene
// node of that name, on or off.
void PlayerModel_SetNodeEnabled(GFX_SCENE_INSTANCE* instance, uint32_t name_hash, int32_t on);
// Every segment node of a set bit 0..9 of mask.
void PlayerModel_SetBodySegments(GFX_SCENE_INSTANCE* instance, uint32_t mask, int32_t on);
// All ten segments on, then off those under every shown covering node.
void PlayerModel_HideCoveredSegments(GFX_SCENE_INSTANCE* instance);
// Draw entries of hidden nodes are switched off in the part's cloned
// model, so they stay off when the node is shown later; a shared model is
// left alone.
void PlayerModel_PruneHiddenNodes(GFX_SCENE_INSTANCE* instance);
// The part drawn alone into the texture with the current command writer:
// only its skin and face nodes (0x206ce0a7, 0x473207c5, 0x793a1c89,
// 0xb6156f8c, 0xed4e34d5) whose colour slot holds a texture are drawn,
// skinned from its first geometry record's world matrices, onto the
// texture cleared to 0 as colour target 0 with no depth target. Every
// node's pass mask and the buffer's colour and depth targets are as
// before afterwards. Nothing outside a frame or without a texture or a
// geometry record.
void PlayerModel_RenderPartToTexture(GFX_SCENE_INSTANCE* instance, GFX_TEXTURE* texture);
// The listed shoe nodes take the draw node's alternate textures when its
// alternate-shoes flag is set, else the normal ones.
void PlayerModel_SetShoeTextures(GFX_SCENE_INSTANCE* part, const uint32_t* node_hashes, int32_t count,
                                 PLAYERMODEL_NODE* node);
// The node variant's material: key by the variant value, four global
// textures (the alternate set when asked), the variant's tweakables.
void PlayerModel_BindVariantMaterial(GFX_SCENE_NODE* node, uint32_t name_hash, int32_t variant_value,
                                     int32_t alternate);

// Kinds 7, 17 and 27 (created players by accessory code, roster players by
// head id).
int32_t PlayerModel_HasAccessory(const MATCH_PLAYER* player, int32_t kind);
int32_t PlayerModel_HasHeadband(const MATCH_PLAYER* player);
uint32_t PlayerModel_JerseyTextureName(const TEAMDATA* team);
// a for the floor models and the gameplay model, b for the others.
int32_t PlayerModel_QualityIndex(const PLAYERMODEL* model, int32_t a, int32_t b);
// The skin offset float of a complexion kind.
float PlayerModel_ComplexionOffset(int32_t kind);
