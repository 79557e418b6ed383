// Clips written by the project's writer into window pages, checked and
// fixed up as the clip handler would, for tests that read them in place.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "tools/anim/clip_writer.h"

namespace clip_fixture {

struct WINDOW_CLIP {
  void* pages = nullptr;
  uint64_t size = 0;
  std::vector<uint8_t> stored;

  explicit WINDOW_CLIP(const CLIP_DESCRIPTION& d) {
    EXPECT_TRUE(ClipWriter_Build(d, &stored));
    size = stored.size();
    pages = Window_AllocPages(size, 1);
    std::memcpy(pages, stored.data(), stored.size());
    EXPECT_EQ(Anim_CheckClip(pages, size), 1);
    Anim_FixUpRecord(Clip());
  }
  ~WINDOW_CLIP() { Window_FreePages(pages, size); }
  WINDOW_CLIP(const WINDOW_CLIP&) = delete;
  WINDOW_CLIP& operator=(const WINDOW_CLIP&) = delete;
  ANIM_CLIP* Clip() const { return static_cast<ANIM_CLIP*>(pages); }
};

// A multi-actor clip (one description per actor) written into window pages,
// checked and fixed up.
struct WINDOW_MULTI {
  void* pages = nullptr;
  size_t size = 0;
  explicit WINDOW_MULTI(const std::vector<CLIP_DESCRIPTION>& actors) {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(ClipWriter_BuildMulti(actors, &bytes), 1);
    size = bytes.size();
    pages = Window_AllocPages(size, 1);
    std::memcpy(pages, bytes.data(), size);
    EXPECT_EQ(Anim_CheckMultiClip(pages, size), 1);
    Anim_FixUpMultiRecord(Multi());
  }
  ~WINDOW_MULTI() { Window_FreePages(pages, size); }
  WINDOW_MULTI(const WINDOW_MULTI&) = delete;
  WINDOW_MULTI& operator=(const WINDOW_MULTI&) = delete;
  ANIM_MULTI_CLIP* Multi() const { return static_cast<ANIM_MULTI_CLIP*>(pages); }
};

inline ANIM_JOINT Joint(const KZQUATERNION& q, float x = 0, float y = 0, float z = 0) {
  return {q, {x, y, z, 1.0f}};
}

// A clip of n keys one frame apart at 30 keys per second, no joints.
inline CLIP_DESCRIPTION Plain(uint32_t n, uint32_t joints = 0) {
  CLIP_DESCRIPTION d;
  d.key_rate = 30;
  d.duration = (n - 1) / 30.0f;
  d.joint_count = joints;
  d.gaps.assign(n - 1, 0);
  d.keys.assign(n, std::vector<ANIM_JOINT>(joints, Joint({1, 0, 0, 0})));
  d.root_keys.assign(n, CLIP_WRITER_ROOT_KEY{});
  return d;
}

// A group clip's participant: a plain clip of n keys whose actor words give
// its offset (x, z) from the scene's origin and its heading offset.
inline CLIP_DESCRIPTION Placed(uint32_t n, float x, float z, int32_t heading) {
  CLIP_DESCRIPTION d = Plain(n);
  std::memcpy(&d.actor_words[0], &x, 4);
  std::memcpy(&d.actor_words[1], &z, 4);
  d.actor_words[2] = static_cast<uint32_t>(heading);
  return d;
}

// A clip of n keys (30 a second) of 21 joints with translations, every
// joint at rest except the given ones.
inline CLIP_DESCRIPTION Body(std::vector<std::pair<int32_t, KZVECTOR4>> joints, KZVECTOR4 rest = {0, 100, 0, 1},
                             uint32_t keys = 2) {
  CLIP_DESCRIPTION d = Plain(keys, 21);
  d.translation_mask = (1u << 21) - 1;
  for (auto& key : d.keys) {
    for (ANIM_JOINT& j : key) j = Joint({1, 0, 0, 0}, rest.x, rest.y, rest.z);
    for (auto& [joint, p] : joints) key[joint] = Joint({1, 0, 0, 0}, p.x, p.y, p.z);
  }
  return d;
}

// A clip of n keys (30 per second) whose one joint, the root, turns about
// the vertical evenly from 0 to `turn` (16-bit angle units); no root travel.
inline CLIP_DESCRIPTION Turning(uint32_t n, int32_t turn) {
  CLIP_DESCRIPTION d = Plain(n, 1);
  d.rotation_mask = 1;
  for (uint32_t k = 0; k < n; ++k) {
    const float half = static_cast<float>(turn) * static_cast<float>(k) / static_cast<float>(n - 1) *
                       3.14159265f / 65536.0f;
    d.keys[k][0] = Joint({std::cos(half), 0.0f, std::sin(half), 0.0f});
  }
  return d;
}

}  // namespace clip_fixture
