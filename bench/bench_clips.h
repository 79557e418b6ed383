// The multi-actor search benchmarks' court: two-actor clips written by the
// clip writer into word storage the caller keeps and fixed up in place, the
// two sides and their seeded layouts.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/team_game_record.h"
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

// The first five players of each side, in team order.
inline void TakeSides(GAME_ACTOR* home[5], GAME_ACTOR* away[5]) {
  GAME_ACTOR** sides[2] = {home, away};
  for (int t = 0; t < 2; ++t) {
    int i = 0;
    for (GAME_ACTOR* a = Player_GetTeamGameRecord(t)->first_player; a && i < 5; a = Actor_GetNextTeammate(a))
      sides[t][i++] = a;
  }
}

// `count` seeded layouts of the ten players, x in +-600 and z in +-1200 cm,
// as (x, z) pairs, twenty floats a layout.
inline std::vector<float> RandomLayouts(uint32_t seed, int count) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> x(-600.0f, 600.0f), z(-1200.0f, 1200.0f);
  std::vector<float> out(static_cast<size_t>(count) * 20, 0.0f);
  for (int l = 0; l < count; ++l)
    for (int k = 0; k < 10; ++k) out[l * 20 + k * 2] = x(rng), out[l * 20 + k * 2 + 1] = z(rng);
  return out;
}

// Puts the ten players where layout `l` has them.
inline void PlaceLayout(const std::vector<float>& layouts, int l, GAME_ACTOR* const home[5], GAME_ACTOR* const away[5]) {
  for (int k = 0; k < 10; ++k) {
    GAME_ACTOR* a = k < 5 ? home[k] : away[k - 5];
    a->physics->position[0] = layouts[l * 20 + k * 2];
    a->physics->position[2] = layouts[l * 20 + k * 2 + 1];
  }
}

}  // namespace bench_clips
