// The reference cell through which compiled-in tables name an animation:
// the 32-bit name hash of its resource and, once resolved at game start,
// the loaded animation data (a single-actor or multi-actor clip, or a pose
// table: the data of kind 0xbb05a9c1 of the resource item). Only the
// resolution rules write the pointer (gameplay/anim/clip/anim_ref.h); it is
// null for no animation (hash 0 or 0x135e11fb) and for a name that no
// loaded package holds. A cell points into the package loaded for this game
// and is not used after the package is unloaded. The cell sits here, below
// the animation layer, because the records of every gameplay folder hold
// such cells.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"

struct ANIM_CLIP;

constexpr uint32_t ANIM_NO_ANIMATION_HASH = 0x135E11FBu;
constexpr uint32_t ANIM_DATA_KIND = 0xBB05A9C1u;
constexpr uint32_t ANIM_PACKAGE_GROUP_HASH = 0xD78FAEF8u;

struct ANIM_REF {
  uint32_t name_hash;
  KZPTR32<ANIM_CLIP> animation;  // a multi-actor clip or pose table is reinterpreted by its reader
};
static_assert(sizeof(ANIM_REF) == 8, "two words, always adjacent");
