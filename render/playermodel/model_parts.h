// What gameplay asks of the player models for the per-game player state:
// the model height scale of a player and the three per-player model
// components, the player's cloth slots (jersey, shorts and the shared
// garment), with their sizes and alignments from the loaded cloth
// definitions, their creation in a place the caller gives and their
// release (the cloth frame that last used a slot is flushed before its
// instance goes).
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct MATCH_PLAYER;
struct PLAYERDATA;

constexpr int32_t PLAYERMODEL_PART_JERSEY = 0;
constexpr int32_t PLAYERMODEL_PART_SHORTS = 1;
constexpr int32_t PLAYERMODEL_PART_SHARED = 2;

// The model scale of the player record's height (cm): x 0.0053931614 (one
// over the 185.42 cm the models are built for) x 0.95; 1 for no record.
float PlayerModel_GetHeightScale(const PLAYERDATA* player);
// The first three components of rows 0-2 times the player's height scale;
// row 3 and the fourth components stay.
void PlayerModel_ScaleByHeight(const PLAYERDATA* player, KZMATRIX* matrix);
uint32_t PlayerModel_GetPartSize(int32_t part);
uint32_t PlayerModel_GetPartAlignment(int32_t part);
// The slot built in the place for the player (null: no uniform record, body
// type 0): the slot, its instance built only when its cloth definition is
// loaded; null for another part or no place.
void* PlayerModel_CreatePart(int32_t part, void* place, const MATCH_PLAYER* player);
// Its cloth instance, then the slot; nothing for a null component.
void PlayerModel_ReleasePart(int32_t part, void* component);
// The player models' module start: nothing to set up while none exists.
void PlayerModel_InitModule();
