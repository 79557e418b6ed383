// The players' hand poses: each of a node's two hand-pose states (an
// animation state per hand) sampled into the 15 matrices of that hand's
// joints. No hand animation exists yet, so every state samples to the
// rest pose: 15 identity matrices.
//
// Main thread only.
#pragma once
#include "engine/math/matrix.h"
#include "render/playermodel/player_model.h"

constexpr int32_t GAMETEXT_HAND_MATRICES = 15;

// Either output may be null (that hand is not sampled).
void GameText_SampleHandPoses(const PLAYERMODEL_HAND_POSE* first, const PLAYERMODEL_HAND_POSE* second,
                              KZMATRIX* first_out, KZMATRIX* second_out);
