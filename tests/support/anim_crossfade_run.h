// A seeded run of 600 frames of one animation player cross-fading among
// three writer clips (3 joints, one second each: a two-cycle loop, a
// turning loop with a cutting event, a clip that does not loop), with
// starts drawn from the game generator. Its hash covers every frame's pose,
// root height and summed root motion. The player tests keep the value and
// the playback benchmark prints its optimised build's, so that a build
// whose floating point differs shows. No test framework here.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "tools/anim/clip_writer.h"

namespace anim_crossfade_run {

// A written clip checked and bound in window pages.
struct BOUND_CLIP {
  void* pages = nullptr;
  uint64_t size = 0;
  explicit BOUND_CLIP(const CLIP_DESCRIPTION& d) {
    std::vector<uint8_t> bytes;
    if (!ClipWriter_Build(d, &bytes)) std::abort();
    size = bytes.size();
    pages = Window_AllocPages(size, 1);
    if (!pages) std::abort();
    std::memcpy(pages, bytes.data(), size);
    if (Anim_CheckClip(pages, size) != 1) std::abort();
    Anim_FixUpRecord(Clip());
  }
  ~BOUND_CLIP() { Window_FreePages(pages, size); }
  BOUND_CLIP(const BOUND_CLIP&) = delete;
  BOUND_CLIP& operator=(const BOUND_CLIP&) = delete;
  ANIM_CLIP* Clip() const { return static_cast<ANIM_CLIP*>(pages); }
};

// 31 keys over one second, 3 joints moving with the key, the root sliding.
inline CLIP_DESCRIPTION Clip(uint32_t flags, uint32_t cycles, int32_t turn, std::vector<CLIP_WRITER_EVENT> events) {
  CLIP_DESCRIPTION d;
  d.key_rate = 30;
  d.duration = 1.0f;
  d.joint_count = 3;
  d.rotation_mask = d.translation_mask = 7;
  d.flags = flags;
  d.cycles = cycles;
  d.gaps.assign(30, 0);
  d.keys.assign(31, std::vector<ANIM_JOINT>(3));
  d.root_keys.assign(31, CLIP_WRITER_ROOT_KEY{});
  for (uint32_t k = 0; k < 31; ++k) {
    for (uint32_t j = 0; j < 3; ++j) {
      const float a = 0.01f * static_cast<float>((k * (j + 3) + cycles * 7) % 37);
      d.keys[k][j] = ANIM_JOINT{{std::cos(a), std::sin(a) * 0.6f, std::sin(a) * 0.8f, 0.0f},
                                {a * 10.0f, static_cast<float>(j) * 5.0f, -a, 1.0f}};
    }
    d.root_keys[k].x = static_cast<float>((k * 3) % 11);
    d.root_keys[k].y = static_cast<float>(k);
    d.root_keys[k].z = static_cast<float>(k * 2);
    d.root_keys[k].heading = static_cast<int32_t>(k) * turn;
  }
  d.events = std::move(events);
  return d;
}

inline uint64_t Run(uint32_t seed) {
  const BOUND_CLIP walk(Clip(ANIM_CLIP_LOOPS, 2, 0, {{23, 0.1f, {}}, {24, 0.6f, {}}}));
  const BOUND_CLIP run(Clip(ANIM_CLIP_LOOPS, 1, 0x100, {{23, 0.2f, {}}, {92, 0.5f, {}}, {24, 0.7f, {}}}));
  const BOUND_CLIP stop(Clip(0, 1, 0, {}));
  const ANIM_CLIP* clips[3] = {walk.Clip(), run.Clip(), stop.Clip()};
  RANDOM_GENERATOR& g = Util_GetGameRandomGenerator();
  g.Seed(seed);
  static ANIM_PLAYER_RECORDS records;
  static ACTOR_PHYSICS physics;
  static ANIM_STATE state;
  static GAME_ACTOR actor;
  physics = {};
  state = {};
  actor = {};
  actor.anim_player = Anim_SetUpPlayer(&records, 3, 7u, nullptr);
  actor.anim_state = &state;
  actor.physics = &physics;
  ANIM_PLAYER* p = actor.anim_player;
  Anim_PlayerStartClip(p, clips[0], 0.0f, 1.0f);
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* at, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const uint8_t*>(at)[i]) * 1099511628211ull;
  };
  static ANIM_ROOT_DELTA moved;
  moved = {};
  auto root = [](GAME_ACTOR*, const ANIM_ROOT_DELTA* d) {
    moved.dx += d->dx, moved.dz += d->dz, moved.heading += d->heading;
  };
  for (int frame = 0; frame < 600; ++frame) {
    if (Util_RandomBitsToFloat(static_cast<uint32_t>(g.Next())) < 0.05f) {
      const ANIM_CLIP* a = clips[g.Next() % 3];
      const ANIM_CLIP* b = g.Next() % 2 ? clips[0] : nullptr;
      const float w = Util_RandomBitsToFloat(static_cast<uint32_t>(g.Next()));
      const float t = Util_RandomBitsToFloat(static_cast<uint32_t>(g.Next())) - 0.3f;
      Anim_PlayOnActor(&actor, a, b, t, 0.0f, 0.0f, 1.0f, 1.0f, 0, 0, w, 0, ~0u, nullptr);
    }
    Anim_AdvancePlayback(p, &actor, 1.0f / 60.0f, root, Anim_OnAnimationEnd, 0);
    mix(p->pose, sizeof(ANIM_JOINT) * 3);
    mix(&p->root_height, sizeof(float));
    mix(&moved, sizeof(moved));
  }
  return h;
}

}  // namespace anim_crossfade_run
