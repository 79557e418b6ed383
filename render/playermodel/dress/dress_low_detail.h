// The low-detail variants' dress: the five colour binders (floor without
// cloth, bench without cloth, gameplay, reflection, low-detail reflection)
// and the visibility rules of their parts, under which a node not listed is
// hidden.
//
// Main thread only.
#pragma once
#include <cstdint>

class PLAYERMODEL;
struct GFX_SCENE_INSTANCE;
struct MATCH_PLAYER;

void PlayerModel_BindFloorLowColors(PLAYERMODEL* model, MATCH_PLAYER* player);
void PlayerModel_BindBenchLowColors(PLAYERMODEL* model, MATCH_PLAYER* player);
void PlayerModel_BindGameplayColors(PLAYERMODEL* model, MATCH_PLAYER* player);
void PlayerModel_BindReflectionColors(PLAYERMODEL* model, MATCH_PLAYER* player);
void PlayerModel_BindReflectionLowColors(PLAYERMODEL* model, MATCH_PLAYER* player);
// The binder of a variant by its class-name hash; nothing for the others.
void PlayerModel_BindVariantColors(PLAYERMODEL* model, MATCH_PLAYER* player, uint32_t class_hash);
// The rules of a variant's part (the floor without cloth: its body, part
// 2, only); nothing for the other variants.
void PlayerModel_ApplyVisibilityRules(GFX_SCENE_INSTANCE* part, MATCH_PLAYER* player, uint32_t class_hash,
                                      int32_t part_index);
