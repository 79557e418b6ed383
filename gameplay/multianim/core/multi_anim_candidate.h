// A multi-actor resource's part records. The records of a search (the
// candidate rows, the request, the match and the participant record) are
// declared in gameplay/players/multi_anim_types.h.
#pragma once
#include <cstdint>

#include "gameplay/players/clips/multi_anim_types.h"

struct ANIM_CLIP;
struct ANIM_MULTI_CLIP;

// The part record of slot i of a multi-actor resource: {animation, x
// offset, z offset (cm, floats), heading offset (16-bit angle)}; null past
// the resource's actor count.
struct MULTI_ANIM_PART {
  const ANIM_CLIP* animation;
  float x, z;
  int32_t heading;
};
int32_t MultiAnim_GetPart(const ANIM_MULTI_CLIP* resource, int32_t slot, MULTI_ANIM_PART* out);
