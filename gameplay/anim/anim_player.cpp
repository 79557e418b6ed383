/*
 * Plays one clip on layer A of an actor's player. A start resets the layer and samples the pose at
 * once, so the buffer is current before the next advance. The advance walks the frame's time in
 * slices, from one clip end to the next, and samples once after the last slice. The pose depends
 * on layer A's clip and time and on the player's joint map and mask, so code that changes those
 * must evaluate again.
 */
#include "gameplay/anim/anim_player.h"

#include <cmath>

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_clip.h"
#include "gameplay/anim/anim_pose.h"
#include "gameplay/anim/anim_root.h"
#include "gameplay/anim/anim_state.h"

namespace anim_player_local {

// A frame never takes more slices than this: a looping clip far shorter
// than the frame, or an end callback that keeps starting clips, cannot hang
// the advance; the rest of the frame is then taken at once.
constexpr int32_t kMaxSlices = 64;

constexpr ANIM_LAYER kNoLayer = {nullptr, 0.0f, 0.0f, 0.0f, ANIM_NO_END_TIME};

int32_t Loops(const ANIM_CLIP* clip) { return (clip->word_b & ANIM_CLIP_LOOPS) != 0; }

}  // namespace anim_player_local

int32_t Anim_PlayerStartClip(ANIM_PLAYER* player, const ANIM_CLIP* clip, float time, float rate) {
  if (!player) return 0;
  player->layer_a = ANIM_LAYER{clip, time, rate, 1.0f, ANIM_NO_END_TIME};
  player->layer_b = anim_player_local::kNoLayer;
  player->player_flags &= ~(ANIM_PLAYER_BLENDING | ANIM_PLAYER_OLD_B_BLENDS | ANIM_PLAYER_LAYER_B);
  player->clip_word = clip ? clip->word_c : 0u;
  Anim_EvaluatePlayerPose(player, nullptr, nullptr);
  return 0;
}

void Anim_PlayOnActor(GAME_ACTOR* actor, const ANIM_CLIP* clip_a, const ANIM_CLIP* clip_b, float time_a,
                      float time_b, float blend_time, float rate_a, float rate_b, int32_t turn, int32_t turn_flag,
                      float weight_b, int32_t user_word, uint32_t joint_mask, const void* blend_table) {
  (void)clip_b, (void)time_b, (void)blend_time, (void)rate_b, (void)turn, (void)turn_flag, (void)weight_b;
  (void)blend_table;
  ANIM_PLAYER* p = actor ? actor->anim_player : nullptr;
  if (!p) return;
  // While a turn is pending the saved heading stays as it is, so a second start in that time does
  // not overwrite it.
  if (p->pending_turn == 0) {
    p->saved_sin = p->sin_heading;
    p->saved_cos = p->cos_heading;
  }
  // Must come before the next line, which overwrites the mask kept here.
  p->previous_mask = p->active_mask;
  p->active_mask = p->joint_mask & joint_mask;
  Anim_PlayerStartClip(p, clip_a, time_a < 0.0f ? 0.0f : time_a, rate_a);
  p->user_word = user_word;
  p->first_slice = 1;
}

void Anim_PlayOnActorSimple(GAME_ACTOR* actor, const ANIM_CLIP* clip, float time, float blend_time, float rate,
                            int32_t turn, int32_t turn_flag, int32_t user_word, const void* blend_table) {
  Anim_PlayOnActor(actor, clip, nullptr, time, 0.0f, blend_time, rate, 1.0f, turn, turn_flag, 0.0f, user_word,
                   0xFFFFFFFFu, blend_table);
}

float Anim_AdvancePlayback(ANIM_PLAYER* player, GAME_ACTOR* actor, float dt, ANIM_ROOT_CALLBACK root_callback,
                           ANIM_END_CALLBACK end_callback, int32_t no_events) {
  (void)root_callback, (void)no_events;
  if (!player) return 0.0f;
  player->advanced_time = 0.0f;
  // A looping clip of length 1 at time 0.9 with rate 2 and dt 0.1 reaches its end after 0.05,
  // wraps to 0, and a second slice takes it to 0.1.
  for (int32_t slice = 0; dt > 0.0f && player->layer_a.clip; ++slice) {
    ANIM_LAYER& a = player->layer_a;
    const ANIM_CLIP* clip = a.clip;
    const float rate = a.rate;
    const float duration = clip->duration > 0.0f ? clip->duration : 0.0f;
    // end_time bounds forward play only; backwards the end is 0. Rate 0 also gets end 0, but its t
    // is the largest float, so the time stays put.
    const float end = rate > 0.0f ? (duration < a.end_time ? duration : a.end_time) : 0.0f;
    float left = rate > 0.0f ? end - a.time : a.time;
    if (left < 0.0f) left = 0.0f;
    const float t = rate != 0.0f ? left / std::fabs(rate) : ANIM_NO_END_TIME;
    if (t > dt || slice >= anim_player_local::kMaxSlices) {
      if (slice < anim_player_local::kMaxSlices) a.time += rate * dt;
      player->advanced_time += dt;
      dt = 0.0f;
      break;
    }
    a.time = end;
    player->advanced_time += t;
    dt -= t;
    // Layer A is read again afterwards because the callback may start another clip, which then
    // gets the remaining dt. A clip held at its end has 0 left, so the callback runs again on each
    // later advance with a positive dt.
    if (end_callback) end_callback(actor, clip);
    if (player->layer_a.clip != clip || player->layer_a.time != end) continue;  // a new clip or a rewind
    if (anim_player_local::Loops(clip) && duration > 0.0f) {
      a.time = rate > 0.0f ? 0.0f : duration;
    } else {
      player->advanced_time += dt;  // held at its end
      dt = 0.0f;
    }
  }
  if (dt > 0.0f) player->advanced_time += dt;  // nothing plays
  Anim_EvaluatePlayerPose(player, actor, nullptr);
  return 0.0f;
}

int32_t Anim_EvaluatePlayerPose(ANIM_PLAYER* player, GAME_ACTOR* actor, ANIM_POSE_CALLBACK callback) {
  (void)actor, (void)callback;
  if (!player) return 0;
  const ANIM_LAYER& a = player->layer_a;
  if (!a.clip) return 0;
  if (player->pose) {
    const ANIM_JOINT_MAP* map = player->joint_map ? player->joint_map : Anim_GetIdentityJointMap();
    Anim_SamplePose(a.clip, map, a.time, player->joint_mask, 0u, player->pose);
  }
  // Sampled even when no pose buffer is set; without a clip the old height stays.
  player->root_height = Anim_SampleRootHeight(a.clip, a.time);
  return 0;
}
