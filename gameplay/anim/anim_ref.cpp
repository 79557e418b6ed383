/*
 * Turns the name hash in a table cell into a clip pointer, rewriting the pointer on each lookup so
 * that a failed one leaves null, not an old clip.
 */
#include "gameplay/anim/anim_ref.h"

#include "engine/resource/resource_registry.h"

ANIM_CLIP* Anim_ResolveNameHash(ANIM_REF* ref) {
  if (!ref) return nullptr;
  if (ref->name_hash == 0 || ref->name_hash == ANIM_NO_ANIMATION_HASH) {
    ref->animation = nullptr;
    return nullptr;
  }
  void* data = Util_FindResource(ANIM_DATA_KIND, ANIM_PACKAGE_GROUP_HASH, ref->name_hash, 0, 0, nullptr, 0);
  if (!data) data = Util_FindResource(ANIM_DATA_KIND, 0, ref->name_hash, 0, 0, nullptr, 0);
  ref->animation = static_cast<ANIM_CLIP*>(data);
  return ref->animation.get();
}
