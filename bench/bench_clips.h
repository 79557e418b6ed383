// Two-actor clips for the multi-actor search benchmarks, written by the clip
// writer into word storage the caller keeps and fixed up in place.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gameplay/anim/clip/anim_clip.h"
#include "tools/anim/clip_writer.h"

namespace bench_clips {

// A pair clip of 1 s, both standing: slot 1 `ahead` cm in front of slot 0,
// facing it.
inline const ANIM_MULTI_CLIP* WritePairClip(std::vector<uint32_t>* words, float ahead) {
  std::vector<CLIP_DESCRIPTION> parts(2);
  for (CLIP_DESCRIPTION& d : parts) {
    d.key_rate = 30;
    d.duration = 1.0f;
    d.gaps.assign(29, 0);
    d.keys.assign(30, {});
    d.root_keys.assign(30, CLIP_WRITER_ROOT_KEY{});
  }
  std::memcpy(&parts[1].actor_words[1], &ahead, 4);
  parts[1].actor_words[2] = 0x8000;
  std::vector<uint8_t> bytes;
  if (ClipWriter_BuildMulti(parts, &bytes) != 1) std::abort();
  words->assign((bytes.size() + 3) / 4, 0u);
  std::memcpy(words->data(), bytes.data(), bytes.size());
  void* m = words->data();
  if (Anim_CheckMultiClip(m, bytes.size()) != 1) std::abort();
  Anim_FixUpMultiRecord(static_cast<ANIM_MULTI_CLIP*>(m));
  return static_cast<const ANIM_MULTI_CLIP*>(m);
}

}  // namespace bench_clips
