// The reference cell through which compiled-in tables name an animation:
// the 32-bit name hash of its resource and, once resolved at game start,
// the loaded animation data (a single-actor or multi-actor clip, or a pose
// table: the data of kind 0xbb05a9c1 of the resource item). Only the
// resolution rules write the pointer; it is null for no animation (hash 0
// or 0x135e11fb) and for a name that no loaded package holds. A cell points
// into the package loaded for this game and is not used after the package
// is unloaded.
//
// Two rules find an animation. The plain rule takes any type: the gameplay
// animation package group first, then every loaded package in list order.
// The typed rule asks for one type in a given context, then (context not 0)
// in any context, then, unless told not to, falls back to the first
// animation of that type anywhere. A cell read while still null but named
// is resolved again by the plain rule, so that a package loaded after game
// start is found on first use.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"

struct ANIM_CLIP;
struct ANIM_MULTI_CLIP;

constexpr uint32_t ANIM_NO_ANIMATION_HASH = 0x135E11FBu;
constexpr uint32_t ANIM_DATA_KIND = 0xBB05A9C1u;
constexpr uint32_t ANIM_PACKAGE_GROUP_HASH = 0xD78FAEF8u;

struct ANIM_REF {
  uint32_t name_hash;
  KZPTR32<ANIM_CLIP> animation;  // a multi-actor clip or pose table is reinterpreted by its reader
};
static_assert(sizeof(ANIM_REF) == 8, "two words, always adjacent");

// 1 when the hash names an animation (neither 0 nor the no-animation hash).
inline int32_t Anim_IsNamedHash(uint32_t name_hash) {
  return name_hash != 0 && name_hash != ANIM_NO_ANIMATION_HASH ? 1 : 0;
}

// Resolves the cell in place by the plain rule. Returns the pointer stored;
// a null cell gives null and is left alone.
ANIM_CLIP* Anim_ResolveNameHash(ANIM_REF* ref);

// The reading rule: the stored animation, or, while it is null and the
// cell is named, the plain rule applied again. Null for a null cell.
ANIM_CLIP* Anim_GetRefAnimation(ANIM_REF* ref);
ANIM_MULTI_CLIP* Anim_GetRefMultiAnimation(ANIM_REF* ref);

// The typed rule for single-actor (0x60900d71) and multi-actor (0x39f61d57)
// animations; no_fallback set keeps the result null for a name found nowhere.
ANIM_CLIP* Anim_FindSingleActorAnim(uint32_t name_hash, uint32_t context_hash, int32_t no_fallback);
ANIM_MULTI_CLIP* Anim_FindMultiActorAnim(uint32_t name_hash, uint32_t context_hash, int32_t no_fallback);
