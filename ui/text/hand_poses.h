// The players' hand poses, and the pair of fixed poses that player models
// and arena actors borrow.
//
// Each of a node's two hand-pose states (an animation state per hand) is
// sampled into the 15 matrices of that hand's joints. No hand animation
// exists yet, so every state samples to the rest pose: 15 identity
// matrices.
//
// The two hand animations are single-actor clips held by a reference
// count: the player models take a reference when their first group opens
// and drop it when the last one closes; the first acquire that finds both
// clips holds them, later ones add a reference, the last release forgets
// them. While held, each clip's pose at its start is its 15 joints'
// matrices.
//
// Main thread only.
#pragma once
#include "engine/math/matrix.h"
#include "render/playermodel/player_model.h"

constexpr int32_t GAMETEXT_HAND_MATRICES = 15;

// Either output may be null (that hand is not sampled).
void GameText_SampleHandPoses(const PLAYERMODEL_HAND_POSE* first, const PLAYERMODEL_HAND_POSE* second,
                              KZMATRIX* first_out, KZMATRIX* second_out);

// Names of two clips (type 0x60900D71, any context); nothing is held when
// either name is 0 or either clip is not loaded.
void GameText_AcquireHandAnimations(uint32_t name_a, uint32_t name_b);
void GameText_ReleaseHandAnimations();
int32_t GameText_GetHandAnimationCount();
// Nothing written while the pair is not held; either output may be null.
void GameText_ApplyHandAnimations(KZMATRIX* joints_a, KZMATRIX* joints_b);
