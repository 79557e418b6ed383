// The composition texture pool: render targets of one size and format,
// handed out into slots and given back; and the players' dynamic texture
// pairs, each two pool textures with two state words, plus the global
// bench pair.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "render/playermodel/manager/player_sweat.h"

struct GFX_TEXTURE;

// Records and the table from the main heap; every texture starts free.
// 0 when a size is 0 or the heap refuses.
int32_t PlayerModel_CreateTexturePool(uint32_t count, uint32_t width, uint32_t height, uint32_t format,
                                      uint32_t levels);
// Releases the free textures (every one, once all were returned) and the
// table.
void PlayerModel_DestroyTexturePool();
// An empty slot gets the last free texture while any is free.
void PlayerModel_TakePoolTexture(GFX_TEXTURE** slot);
// A slot's texture goes back to the free end; refused (the slot kept) when
// the pool already holds all it made.
void PlayerModel_ReturnPoolTexture(GFX_TEXTURE** slot);
uint32_t PlayerModel_GetPoolFreeCount();
uint32_t PlayerModel_GetPoolSize();

// Both textures taken and the state words cleared / both given back and
// the words cleared.
void PlayerModel_AcquireDynamicTextures(PLAYERMODEL_DYNAMIC_RECORD* pair);
void PlayerModel_ReleaseDynamicTextures(PLAYERMODEL_DYNAMIC_RECORD* pair);
PLAYERMODEL_DYNAMIC_RECORD* PlayerModel_GetBenchDynamicTextures();
