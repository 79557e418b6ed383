// A multi-actor animation as it lies in a loaded package: a first word, a
// link word, the actor count, then one 16-byte entry per actor whose first
// word names that actor's clip (a window pointer once the package is fixed
// up; the entry's other three words are the actor entry's own). Read in
// place; nothing here writes it.
#pragma once
#include <cstdint>

// The header and entry records are the clip module's (one definition).
#include "gameplay/anim/clip/anim_clip.h"

using ANIM_MULTI_CLIP_ENTRY = ANIM_MULTI_ACTOR_ENTRY;

// The clip of actor entry k; null for a null record or k outside the count.
inline ANIM_CLIP* Anim_GetMultiClipActorClip(const ANIM_MULTI_CLIP* multi, int32_t k) {
  if (!multi || k < 0 || static_cast<uint32_t>(k) >= multi->actor_count) return nullptr;
  const auto* entries = reinterpret_cast<const ANIM_MULTI_CLIP_ENTRY*>(multi + 1);
  return entries[k].clip.get();
}
