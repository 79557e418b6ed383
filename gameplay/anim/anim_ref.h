// The reference cell through which compiled-in tables name an animation:
// the 32-bit name hash of its resource and, once resolved at game start,
// the loaded animation data (a single-actor or multi-actor clip, the data
// of kind 0xbb05a9c1 of the resource item). Only the resolution rule writes
// the pointer; it is null for no animation (hash 0 or 0x135e11fb) and for a
// name that no loaded package holds. A cell points into the package loaded
// for this game and is not used after the package is unloaded.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"

struct ANIM_CLIP;

constexpr uint32_t ANIM_NO_ANIMATION_HASH = 0x135E11FBu;
constexpr uint32_t ANIM_DATA_KIND = 0xBB05A9C1u;
constexpr uint32_t ANIM_PACKAGE_GROUP_HASH = 0xD78FAEF8u;

struct ANIM_REF {
  uint32_t name_hash;
  KZPTR32<ANIM_CLIP> animation;
};
static_assert(sizeof(ANIM_REF) == 8, "two words, always adjacent");

// Resolves the cell in place: the gameplay animation package group first,
// then every loaded package. Returns the pointer stored; a null cell gives
// null and is left alone.
ANIM_CLIP* Anim_ResolveNameHash(ANIM_REF* ref);
