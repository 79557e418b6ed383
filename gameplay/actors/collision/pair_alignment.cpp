#include "gameplay/actors/collision/pair_alignment.h"

#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"

namespace pair_alignment_local {

float WordFloat(uint32_t w) {
  float f;
  std::memcpy(&f, &w, sizeof f);
  return f;
}
int32_t Short16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
const ANIM_CLIP* Clip(const ANIM_MULTI_ACTOR_ENTRY& e) { return e.clip.get(); }

// Where the channel's root is at b after playing from a at p with the
// heading; its heading then, without the clip's own root angle at a.
void Play(const ANIM_CLIP* clip, const float p[4], int32_t heading, float scale, float a, float b, float out[4],
          int32_t* out_heading) {
  for (int32_t i = 0; i < 4; ++i) out[i] = p[i];
  *out_heading = heading;
  if (!clip || b <= a) return;
  const int32_t h = Anim_ApplyRootMotion(clip, p, a, b, heading, scale, out, nullptr, 1);
  *out_heading = Short16(h - Anim_SampleRootAngle(clip, a));
}

}  // namespace pair_alignment_local

namespace PAL = pair_alignment_local;

int32_t Actor_GetPairPlace(const ANIM_MULTI_CLIP* m, const float base[4], int32_t heading, float scale, float start,
                           float time, float out[4], int32_t* out_heading) {
  if (!m || m->actor_count < 2 || !base) return 0;
  const ANIM_MULTI_ACTOR_ENTRY* e = Anim_MultiClipEntries(m);
  // The frame: channel 0's start heading, so that after its turn from
  // start to time it faces the heading.
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float p0[4];
  int32_t turned = 0;
  PAL::Play(PAL::Clip(e[0]), kOrigin, 0, scale, start, time, p0, &turned);
  const int32_t frame = PAL::Short16(heading - turned);
  PAL::Play(PAL::Clip(e[0]), kOrigin, frame, scale, start, time, p0, &turned);
  const float dx = (PAL::WordFloat(e[1].words[0]) - PAL::WordFloat(e[0].words[0])) * scale;
  const float dz = (PAL::WordFloat(e[1].words[1]) - PAL::WordFloat(e[0].words[1])) * scale;
  float sn, cs;
  Util_AngleSinCos(frame, &sn, &cs);
  const float s1[4] = {dx * cs + dz * sn, 0.0f, dz * cs - dx * sn, 1.0f};
  const int32_t h1 = PAL::Short16(frame + static_cast<int32_t>(e[1].words[2]) - static_cast<int32_t>(e[0].words[2]));
  float p1[4];
  int32_t h = h1;
  PAL::Play(PAL::Clip(e[1]), s1, h1, scale, start, time, p1, &h);
  out[0] = base[0] + p1[0] - p0[0];
  out[1] = 0.0f;
  out[2] = base[2] + p1[2] - p0[2];
  out[3] = 1.0f;
  if (out_heading) *out_heading = h;
  return 1;
}

void Actor_StepPairAlignment(const ANIM_MULTI_CLIP* m, GAME_ACTOR* first, GAME_ACTOR* second,
                             ACTOR_PAIR_ALIGNMENT* r) {
  if (!r || !first || !second || !first->physics || !second->physics) return;
  const float t = first->anim_player && first->anim_player->layer_a ? first->anim_player->layer_a->time : r->start;
  float wanted[4];
  if (Actor_GetPairPlace(m, first->physics->position, first->physics->facing, first->scale, r->start, t, wanted,
                         nullptr)) {
    // The second actor alone moves: his linked partner is the first.
    if (r->elapsed <= 0.0f)
      Actor_MoveBy(second, wanted[0] - second->physics->position[0], wanted[2] - second->physics->position[2]);
    r->error[0] = wanted[0] - second->physics->position[0];
    r->error[1] = 0.0f;
    r->error[2] = wanted[2] - second->physics->position[2];
  } else {
    r->error[0] = r->error[1] = r->error[2] = 0.0f;
  }
  r->elapsed += GameTimer_GetLastStep();
  r->window = ACTOR_PAIR_ALIGN_WINDOW;
}

int32_t Actor_NeedsPairCorrection(const ACTOR_PAIR_ALIGNMENT* r) {
  return r && (r->error[0] != 0.0f || r->error[2] != 0.0f) && r->window > r->elapsed ? 1 : 0;
}
