// What the participants of a team group scene leave for the other side's
// choice: the exclusion list that keeps the second side from repeating the
// first side's scene, standing clips and personal entry. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/group_scenes.h"

// Fills up to capacity entries from the other side's remembered choice:
// its scene head, each standing role's reference (not of kind 4) and its
// personal entry; the count written.
int32_t MultiAnim_CollectSceneExclusions(int32_t side, SCENE_EXCLUSION* out, int32_t capacity);
