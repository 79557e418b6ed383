// The snapshot pose of a floor player: local joint matrices of the shared
// 21-joint skeleton turned into model space. Pure; the skeleton's parent
// and offset tables are gameplay's (gameplay/players/clips/pose_chains.h).
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

// For joints 0..20 in order: the local matrix with the joint's offset
// added to its translation, times the parent's result (the root matrix for
// joint 0). out may be local. Returns the joint count.
int32_t Franchise_DrawPlayerSnapshot(KZMATRIX* out, const KZMATRIX* local, const KZMATRIX* root);
