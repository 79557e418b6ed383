// What the named-script fuzz targets share: two player actors with their
// controllers and animation records, a one-second clip of 31 still keys
// fixed up in window pages, and the test of a script cursor against the
// command area (its end is a cursor the next step ends).
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "tools/anim/clip_writer.h"

struct FUZZ_SCRIPT_CLIP {
  void* pages = nullptr;
  uint64_t size = 0;
  // The root moves root_step in z per key.
  FUZZ_SCRIPT_CLIP(std::initializer_list<CLIP_WRITER_EVENT> events, float root_step) {
    CLIP_DESCRIPTION d;
    d.key_rate = 30;
    d.duration = 1.0f;
    d.gaps.assign(30, 0);
    d.keys.assign(31, {});
    d.root_keys.assign(31, CLIP_WRITER_ROOT_KEY{});
    for (int32_t i = 0; i < 31; ++i) d.root_keys[i].z = root_step * static_cast<float>(i);
    d.events = events;
    std::vector<uint8_t> stored;
    if (!ClipWriter_Build(d, &stored)) abort();
    size = stored.size();
    pages = Window_AllocPages(size, 1);
    std::memcpy(pages, stored.data(), stored.size());
    if (Anim_CheckClip(pages, size) != 1) abort();
    Anim_FixUpRecord(Clip());
  }
  ANIM_CLIP* Clip() const { return static_cast<ANIM_CLIP*>(pages); }
};

inline void Fuzz_StartScriptActors() {
  Actor_ClearActorList();
  Player_AllocatePlayerActors(2, 0);
  Actor_ClearControllers();
  Actor_AttachControllers(0);
  Anim_InitGameplay();
  GameTimer_InitRoot();
}

inline bool Fuzz_InScriptArea(const uint32_t* at) {
  return at >= Player_GetScriptCommandArea() && at <= Player_GetScriptCommandEnd();
}
