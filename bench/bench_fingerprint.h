// A bit-exact fingerprint of gameplay results: FNV-1a over 32-bit words,
// floats by their bits and actors by their place in the actor list (their
// addresses move between runs). A benchmark that times a pure refactor
// compares its set-up's fingerprint with the one recorded before it.
#pragma once
#include <cstdint>
#include <cstring>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/courteval/offence/move_decision.h"

namespace bench_fingerprint {

struct FINGERPRINT {
  uint64_t hash = 14695981039346656037ull;
  void Add(uint32_t w) {
    for (int i = 0; i < 4; ++i) {
      hash ^= (w >> (8 * i)) & 0xffu;
      hash *= 1099511628211ull;
    }
  }
  void Add(int32_t w) { Add(static_cast<uint32_t>(w)); }
  void Add(float f) {
    uint32_t w;
    std::memcpy(&w, &f, sizeof w);
    Add(w);
  }
  void Add(const GAME_ACTOR* a) {
    int32_t i = 0;
    for (const GAME_ACTOR* b = Actor_GetFirstActor(); b && b != a; b = b->next_actor) ++i;
    Add(a ? i : -1);
  }
  // The flag words and every listed pass option of a move decision.
  void Add(const MOVE_DECISION& d) {
    Add(d.flags);
    Add(d.flags2);
    Add(d.option_count);
    for (int32_t i = 0; i < d.option_count && i < MOVE_OPTIONS; ++i) {
      const MOVE_OPTION& o = d.options[i];
      Add(o.actor);
      Add(o.pass_kind);
      Add(o.lead_side);
      Add(o.flight_code);
      Add(o.openness);
      Add(o.lane_value);
      Add(o.target_cover);
      Add(o.long_lead);
    }
  }
};

}  // namespace bench_fingerprint
