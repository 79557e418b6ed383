// The animation player of an actor: its record and the few operations that
// play one clip on it. Layer A alone plays: a start sets its clip, time and
// rate, the advance moves its time by rate x dt (wrapping a looping clip,
// stopping a non-looping one at its end) and the evaluation samples it into
// the pose buffer. The blend-in, layer B, root motion and event sweeps are
// not played yet; their words are kept in the record so that the code that
// reads and writes them works on real state. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/anim_root.h"

struct ANIM_CLIP;
struct ANIM_JOINT;
struct ANIM_JOINT_MAP;
struct GAME_ACTOR;

constexpr float ANIM_DEFAULT_BLEND_TIME = 0.16666667f;
constexpr float ANIM_NO_END_TIME = 3.4028235e38f;

// playerFlags bits.
constexpr uint32_t ANIM_PLAYER_BLENDING = 1u << 0;
constexpr uint32_t ANIM_PLAYER_OLD_B_BLENDS = 1u << 1;
constexpr uint32_t ANIM_PLAYER_LAYER_B = 1u << 2;

struct ANIM_LAYER {
  const ANIM_CLIP* clip;  // null: no clip
  float time;             // clip seconds
  float rate;             // clip seconds per real second; negative plays backwards
  float weight;           // A and B weights sum to 1
  float end_time;         // the layer counts as ended here; ANIM_NO_END_TIME none
};

struct ANIM_PLAYER {
  uint32_t clip_word;  // the primary clip's word C; bit 4: its motion is not the actor's velocity
  uint32_t joint_mask;
  int32_t joint_count;
  uint32_t player_flags;
  int32_t advanced_this_frame;  // set by the player pass, cleared at the start of every frame
  const ANIM_JOINT_MAP* joint_map;  // null: the default map
  int32_t heading;                  // 16-bit angle
  float sin_heading;
  float cos_heading;
  ANIM_JOINT* pose;  // 64 joints; null: no pose is kept
  float root_height;
  float end_threshold;  // seconds
  float advanced_time;  // real time advanced by the current advance
  int32_t layered_mode;
  int32_t first_slice;  // 1 after a start
  ANIM_LAYER layer_a;
  ANIM_LAYER layer_b;
  const float* channel_weights;
  const float* blend_curve;  // {x0, y0, x1, y1, y1 held}
  float blend_start_height;
  float blend_end_height_a;
  float blend_end_height_b;
  float saved_sin;
  float saved_cos;
  int32_t user_word;
  const void* blend_table;  // first word points at 64 per-joint factors
  float joint_blend_time;
  int32_t root_turn_offset;
  int32_t root_turn_delta;
  int32_t pending_turn;
  ANIM_LAYER old_layer_a;
  ANIM_LAYER old_layer_b;
  uint32_t previous_mask;
  ANIM_JOINT* old_pose;
  float blend_time;
  float blend_rate;
  float blend_elapsed;
  float blend_weight;
  int32_t hold_old_pose;
  int32_t turn_fresh;
  uint32_t old_mask;
  uint32_t active_mask;  // joint_mask & the start's mask
};

typedef void (*ANIM_ROOT_CALLBACK)(GAME_ACTOR* actor, const ANIM_ROOT_DELTA* delta);
typedef void (*ANIM_END_CALLBACK)(GAME_ACTOR* actor, const ANIM_CLIP* clip);
// Layered-mode pose step: (evaluation result, {0, root height, 0, 0, 0}, actor).
typedef int32_t (*ANIM_POSE_CALLBACK)(int32_t result, const ANIM_ROOT_DELTA* root, GAME_ACTOR* actor);

// Starts clip A on layer A at start time A (a negative one starts at 0)
// with rate A. Layer B is dropped (weight 0, no clip); clip B, the blend,
// the turn and the blend table are not played yet. The clip word, the
// user word, the active mask and firstSlice are set and the pose is sampled.
void Anim_PlayOnActor(GAME_ACTOR* actor, const ANIM_CLIP* clip_a, const ANIM_CLIP* clip_b, float time_a,
                      float time_b, float blend_time, float rate_a, float rate_b, int32_t turn, int32_t turn_flag,
                      float weight_b, int32_t user_word, uint32_t joint_mask, const void* blend_table);
void Anim_PlayOnActorSimple(GAME_ACTOR* actor, const ANIM_CLIP* clip, float time, float blend_time, float rate,
                            int32_t turn, int32_t turn_flag, int32_t user_word, const void* blend_table);

// Layer A becomes {clip, time, rate, weight 1, no end}; layer B and the mode
// bits are cleared, the root height and the pose are sampled at the time.
// Returns 0.
int32_t Anim_PlayerStartClip(ANIM_PLAYER* player, const ANIM_CLIP* clip, float time, float rate);

// Moves layer A by rate x dt in slices that stop at the clip's end: there
// the end callback runs (when given); a looping clip the callback did not
// rewind wraps, a non-looping one stays at its end for the rest of dt. Then
// the pose is evaluated. The root callback is not called yet (no root
// motion) and no events are swept. Returns the time left: 0.
float Anim_AdvancePlayback(ANIM_PLAYER* player, GAME_ACTOR* actor, float dt, ANIM_ROOT_CALLBACK root_callback,
                           ANIM_END_CALLBACK end_callback, int32_t no_events);

// Samples layer A at its time into the pose buffer and sets the root height
// from it; without a clip or a pose buffer nothing is sampled. The pose
// callback belongs to the layered mode, which is not played yet. Returns 0.
int32_t Anim_EvaluatePlayerPose(ANIM_PLAYER* player, GAME_ACTOR* actor, ANIM_POSE_CALLBACK callback);

// The players' end callback: a looping clip rewinds the first layer (A,
// then B) that plays it; otherwise an unlocked actor's root modifier is
// reset. No state finishes on a clip end yet.
void Anim_OnAnimationEnd(GAME_ACTOR* actor, const ANIM_CLIP* clip);
