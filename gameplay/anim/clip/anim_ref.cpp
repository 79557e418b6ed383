/*
 * Turns animation name hashes into data pointers by widening registry searches. The cell functions
 * funnel into Anim_ResolveNameHash, which stores its result in the cell, null included; a stored
 * pointer is returned without a search, while a null one in a named cell is looked up again at
 * each read. The two typed finders share FindTyped and store nothing.
 */
#include "gameplay/anim/clip/anim_ref.h"

#include "engine/resource/resource_registry.h"
#include "gameplay/anim/clip/anim_clip.h"

namespace anim_ref_local {
void* FindTyped(uint32_t name_hash, uint32_t context_hash, uint32_t type, int32_t no_fallback) {
  // An unnamed hash gives null before any search, so the first-of-type fallback serves only names
  // that were looked for and missed.
  if (!Anim_IsNamedHash(name_hash)) return nullptr;
  void* data = Util_FindResource(ANIM_DATA_KIND, context_hash, name_hash, type, 0, nullptr, 0);
  if (!data && context_hash) data = Util_FindResource(ANIM_DATA_KIND, 0, name_hash, type, 0, nullptr, 0);
  // Name 0 asks for the first item of the type in the first context holding one.
  if (!data && !no_fallback) data = Util_FindResource(ANIM_DATA_KIND, 0, 0, type, 0, nullptr, 0);
  return data;
}
}  // namespace anim_ref_local

ANIM_CLIP* Anim_ResolveNameHash(ANIM_REF* ref) {
  if (!ref) return nullptr;
  if (!Anim_IsNamedHash(ref->name_hash)) {
    // An unnamed cell loses any pointer it held.
    ref->animation = nullptr;
    return nullptr;
  }
  void* data = Util_FindResource(ANIM_DATA_KIND, ANIM_PACKAGE_GROUP_HASH, ref->name_hash, 0, 0, nullptr, 0);
  if (!data) data = Util_FindResource(ANIM_DATA_KIND, 0, ref->name_hash, 0, 0, nullptr, 0);
  ref->animation = static_cast<ANIM_CLIP*>(data);
  return ref->animation.get();
}

void Anim_ResolveNameRef(ANIM_REF* ref) {
  if (ref && !ref->animation && Anim_IsNamedHash(ref->name_hash)) Anim_ResolveNameHash(ref);
}

ANIM_CLIP* Anim_GetRefAnimation(ANIM_REF* ref) {
  if (!ref) return nullptr;
  if (ANIM_CLIP* c = ref->animation.get()) return c;
  return Anim_IsNamedHash(ref->name_hash) ? Anim_ResolveNameHash(ref) : nullptr;
}

// No type is checked: the plain rule accepts any, so the cell must be known to name a multi-actor
// animation.
ANIM_MULTI_CLIP* Anim_GetRefMultiAnimation(ANIM_REF* ref) { return reinterpret_cast<ANIM_MULTI_CLIP*>(Anim_GetRefAnimation(ref)); }

ANIM_CLIP* Anim_FindSingleActorAnim(uint32_t name_hash, uint32_t context_hash, int32_t no_fallback) {
  return static_cast<ANIM_CLIP*>(
      anim_ref_local::FindTyped(name_hash, context_hash, ANM_SINGLE_ACTOR_RESOURCE_TYPE, no_fallback));
}

ANIM_MULTI_CLIP* Anim_FindMultiActorAnim(uint32_t name_hash, uint32_t context_hash, int32_t no_fallback) {
  return static_cast<ANIM_MULTI_CLIP*>(
      anim_ref_local::FindTyped(name_hash, context_hash, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, no_fallback));
}
