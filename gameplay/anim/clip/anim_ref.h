// The rules that resolve an animation reference cell (ANIM_REF,
// gameplay/actors/core/anim_ref_types.h) to the loaded animation data.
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

#include "gameplay/actors/core/anim_ref_types.h"

struct ANIM_CLIP;
struct ANIM_MULTI_CLIP;

// 1 when the hash names an animation (neither 0 nor the no-animation hash).
inline int32_t Anim_IsNamedHash(uint32_t name_hash) {
  return name_hash != 0 && name_hash != ANIM_NO_ANIMATION_HASH ? 1 : 0;
}

// Resolves the cell in place by the plain rule. Returns the pointer stored;
// a null cell gives null and is left alone.
ANIM_CLIP* Anim_ResolveNameHash(ANIM_REF* ref);
// The plain rule only for a named cell not yet resolved: a resolved cell
// keeps its pointer and an unnamed one is left as it is.
void Anim_ResolveNameRef(ANIM_REF* ref);

// The reading rule: the stored animation, or, while it is null and the
// cell is named, the plain rule applied again. Null for a null cell.
ANIM_CLIP* Anim_GetRefAnimation(ANIM_REF* ref);
ANIM_MULTI_CLIP* Anim_GetRefMultiAnimation(ANIM_REF* ref);

// The typed rule for single-actor (0x60900d71) and multi-actor (0x39f61d57)
// animations; no_fallback set keeps the result null for a name found nowhere.
ANIM_CLIP* Anim_FindSingleActorAnim(uint32_t name_hash, uint32_t context_hash, int32_t no_fallback);
ANIM_MULTI_CLIP* Anim_FindMultiActorAnim(uint32_t name_hash, uint32_t context_hash, int32_t no_fallback);
