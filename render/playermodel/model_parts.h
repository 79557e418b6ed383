// What gameplay asks of the player models for the per-game player state:
// the model height scale of a player and the three per-player model
// components (their sizes, alignments and creation in a place the caller
// gives) and release. No player model exists yet: every component has
// size 0 and alignment 4, creating one gives nothing and releasing one does
// nothing; the height scale is the models' formula on the player row's
// height.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct PLAYERDATA;

// The model scale of the player record's height (cm): x 0.0053931614 (one
// over the 185.42 cm the models are built for) x 0.95; 1 for no record.
float PlayerModel_GetHeightScale(const PLAYERDATA* player);
// The first three components of rows 0-2 times the player's height scale;
// row 3 and the fourth components stay.
void PlayerModel_ScaleByHeight(const PLAYERDATA* player, KZMATRIX* matrix);
uint32_t PlayerModel_GetPartSize(int32_t part);
uint32_t PlayerModel_GetPartAlignment(int32_t part);
// The component built in the place; null (no model).
void* PlayerModel_CreatePart(int32_t part, void* place, const void* player);
// Its resource, then the model object; nothing for a part without a model.
void PlayerModel_ReleasePart(int32_t part, void* component);
// The player models' module start: nothing to set up while none exists.
void PlayerModel_InitModule();
