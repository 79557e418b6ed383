// A multi-actor animation as it lies in a loaded package: a first word, a
// link word, the actor count, then one 16-byte entry per actor whose first
// word names that actor's clip (a window pointer once the package is fixed
// up; the entry's other three words are the actor entry's own). Read in
// place; nothing here writes it.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"

struct ANIM_CLIP;

struct ANIM_MULTI_CLIP_ENTRY {
  KZPTR32<ANIM_CLIP> clip;
  uint32_t words[3];
};
static_assert(sizeof(ANIM_MULTI_CLIP_ENTRY) == 16, "actor entry");

struct ANIM_MULTI_CLIP {
  uint32_t first_word;
  int32_t link;
  int32_t actor_count;
  // actor_count entries follow
};
static_assert(sizeof(ANIM_MULTI_CLIP) == 12, "header of three words");

// The clip of actor entry k; null for a null record or k outside the count.
inline ANIM_CLIP* Anim_GetMultiClipActorClip(const ANIM_MULTI_CLIP* multi, int32_t k) {
  if (!multi || k < 0 || k >= multi->actor_count) return nullptr;
  const auto* entries = reinterpret_cast<const ANIM_MULTI_CLIP_ENTRY*>(multi + 1);
  return entries[k].clip.get();
}
