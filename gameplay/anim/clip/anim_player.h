// The animation player of an actor: two current layers A and B mixed by
// complementary weights, a blend-in from the previous pose whenever a clip
// starts, and the frame advance in slices that stop at clip ends, at the
// end of the blend-in and at events whose kind cuts a slice. Every slice
// hands its root displacement, turned into the world by the heading, to a
// root-motion callback; ends go to an end callback; swept events run their
// kind's handler after the root callback. The frame ends with the pose
// evaluated for the model.
//
// The layer records, the two pose buffers, the blend curve and the channel
// weights belong to the actor set-up (Anim_SetUpPlayer, one
// ANIM_PLAYER_RECORDS per player); a start exchanges the current and the
// previous layer records instead of allocating. Gameplay code, main thread
// only, deterministic.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"

struct ANIM_CLIP;
struct ANIM_JOINT_MAP;
struct GAME_ACTOR;
// The layered mode's words (upper layers or an external pose source); its
// record belongs to the pose evaluation.
struct ANIM_LAYERED_MODE;

constexpr float ANIM_DEFAULT_BLEND_TIME = 0.16666667f;
constexpr float ANIM_NO_END_TIME = 3.4028235e38f;

// playerFlags bits.
constexpr uint32_t ANIM_PLAYER_BLENDING = 1u << 0;
constexpr uint32_t ANIM_PLAYER_OLD_B_BLENDS = 1u << 1;
constexpr uint32_t ANIM_PLAYER_LAYER_B = 1u << 2;

// Slice results: bit 0 layer A ended, bit 1 the blend-in ended, bit 2 the
// slice was cut at an event.
constexpr int32_t ANIM_SLICE_END = 1;
constexpr int32_t ANIM_SLICE_BLEND_END = 2;
constexpr int32_t ANIM_SLICE_EVENT_CUT = 4;
// Events one slice sweeps at most.
constexpr int32_t ANIM_SLICE_EVENTS = 16;

struct ANIM_LAYER {
  const ANIM_CLIP* clip;  // null: no clip
  float time;             // clip seconds
  float rate;             // clip seconds per real second; negative plays backwards
  float weight;           // A and B weights sum to 1
  float end_time;         // the layer counts as ended here; ANIM_NO_END_TIME none
};

// First word: 64 per-joint blend-time factors.
struct ANIM_BLEND_TABLE {
  const float* factors;
};

struct ANIM_PLAYER {
  uint32_t clip_word;  // the primary clip's word C, copied at a start
  uint32_t joint_mask;
  int32_t joint_count;
  uint32_t player_flags;
  int32_t advanced_this_frame;  // set by the player pass, cleared at the start of every frame
  const ANIM_JOINT_MAP* joint_map;  // null: the default map
  int32_t heading;                  // 16-bit angle: the frame root motion is applied in
  float sin_heading;
  float cos_heading;
  ANIM_JOINT* pose;  // 64 joints
  float root_height;
  float end_threshold;  // seconds
  float advanced_time;  // real time advanced by the current advance
  ANIM_LAYERED_MODE* layered;  // null: not in layered mode
  int32_t first_slice;  // 1 after a start: the next sweep takes events at the start time
  ANIM_LAYER* layer_a;
  ANIM_LAYER* layer_b;
  const float* channel_weights;  // per joint, for the pose distance
  const float* blend_curve;      // {x0, y0, x1, y1, y1 held}
  float blend_start_height;
  float blend_end_height_a;
  float blend_end_height_b;
  float saved_sin;
  float saved_cos;
  int32_t user_word;
  const ANIM_BLEND_TABLE* blend_table;
  float joint_blend_time;  // blend time / the smallest per-joint factor
  int32_t root_turn_offset;
  int32_t root_turn_delta;
  int32_t pending_turn;  // not yet applied to the actor
  ANIM_LAYER* old_layer_a;
  ANIM_LAYER* old_layer_b;
  uint32_t previous_mask;
  ANIM_JOINT* old_pose;  // the frozen previous pose of the blend-in
  float blend_time;      // clip time of layer A
  float blend_rate;
  float blend_elapsed;
  float blend_weight;
  int32_t hold_old_pose;  // 1: blend from the frozen pose, no old root motion
  int32_t turn_fresh;
  uint32_t old_mask;
  uint32_t active_mask;  // joint_mask & the start's mask
  ANIM_ROOT_MEMO root_memo;  // layer A's last root sample
};

// What the actor set-up gives one player.
struct ANIM_PLAYER_RECORDS {
  ANIM_PLAYER player;
  ANIM_LAYER layers[4];  // current A, B, previous A, B
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  ANIM_JOINT old_pose[ANIM_POSE_JOINTS];
};

// The set-up's tuning: blend time as a linear function of the pose
// distance, the per-joint weights of that distance and the early-end
// threshold.
struct ANIM_PLAYER_TUNING {
  float blend_curve[5];  // {x0, y0, x1, y1, y1 held}
  float channel_weights[ANIM_POSE_JOINTS];
  float end_threshold;
};
extern const ANIM_PLAYER_TUNING ANIM_PLAYER_SETUP_TUNING;
// 64 factors of 1.0.
extern const ANIM_BLEND_TABLE ANIM_DEFAULT_BLEND_TABLE;

typedef void (*ANIM_ROOT_CALLBACK)(GAME_ACTOR* actor, const ANIM_ROOT_DELTA* delta);
typedef void (*ANIM_END_CALLBACK)(GAME_ACTOR* actor, const ANIM_CLIP* clip);
// Layered-mode pose step: (evaluation result, {0, root height, 0, 0, 0}, actor).
typedef int32_t (*ANIM_POSE_CALLBACK)(int32_t result, const ANIM_ROOT_DELTA* root, GAME_ACTOR* actor);

// ------------------------------------------------------------------ set-up

// Clears the records and links them: layers without clips (A weight 1), both
// poses identity, heading 0, the set-up tuning, the default blend table and
// blend time. Returns the player.
ANIM_PLAYER* Anim_SetUpPlayer(ANIM_PLAYER_RECORDS* records, int32_t joint_count, uint32_t joint_mask,
                              const ANIM_JOINT_MAP* joint_map);
// A copy of the player that owns its own layers and poses.
ANIM_PLAYER* Anim_CopyPlayerRecords(ANIM_PLAYER_RECORDS* to, const ANIM_PLAYER* from);

// ------------------------------------------------------------------ starts

// Starts clip A (mixed with clip B at weight B when given) with a
// blend-in. A negative start time A asks for a phase-matched start, a blend
// time of 0 for an automatic one. Without clip B: start time B 0, rate B
// 1.0, weight B 0, joint mask -1.
void Anim_PlayOnActor(GAME_ACTOR* actor, const ANIM_CLIP* clip_a, const ANIM_CLIP* clip_b, float time_a,
                      float time_b, float blend_time, float rate_a, float rate_b, int32_t turn, int32_t turn_flag,
                      float weight_b, int32_t user_word, uint32_t joint_mask, const ANIM_BLEND_TABLE* blend_table);
void Anim_PlayOnActorSimple(GAME_ACTOR* actor, const ANIM_CLIP* clip, float time, float blend_time, float rate,
                            int32_t turn, int32_t turn_flag, int32_t user_word, const ANIM_BLEND_TABLE* blend_table);
void Anim_PlayOnActorAuto(GAME_ACTOR* actor, const ANIM_CLIP* clip, float time, float rate, int32_t turn);
// Starts the clip at the time with no blend-in and no turn, at the rate.
void Anim_StartAnimationAt(GAME_ACTOR* actor, const ANIM_CLIP* clip, float time, float rate);
// The player side of a start: times, rates, the blend-in, the heights and
// the flags.
void Anim_StartClip(ANIM_PLAYER* player, GAME_ACTOR* actor, const ANIM_CLIP* clip_a, const ANIM_CLIP* clip_b,
                    float time_a, float time_b, float blend_time, float rate_a, float rate_b, float weight_b,
                    uint32_t joint_mask, const ANIM_BLEND_TABLE* blend_table);
// The current layers become the old ones, the new ones are written and
// sampled; returns the pose distance (0 unless the blend time is automatic).
float Anim_BeginBlendIn(ANIM_PLAYER* player, const ANIM_CLIP* clip_a, const ANIM_CLIP* clip_b, float time_a,
                        float time_b, float rate_a, float rate_b, float blend_time, int32_t automatic,
                        float weight_b, const ANIM_BLEND_TABLE* blend_table);
// The automatic start time on the new clip.
float Anim_GetCycleEntryTime(GAME_ACTOR* actor, const ANIM_CLIP* old_clip, const ANIM_CLIP* new_clip, float old_time);

// ------------------------------------------------------------------ setters

// Set the layers at once, without a blend-in.
void Anim_SetClip(GAME_ACTOR* actor, const ANIM_CLIP* clip, float time, float rate);
void Anim_SetClipOnActor(GAME_ACTOR* actor, const ANIM_CLIP* clip_a, const ANIM_CLIP* clip_b, float time_a,
                         float time_b, float rate_a, float rate_b, float weight_b, int32_t keep_blend_in);
void Anim_SetClipPair(ANIM_PLAYER* player, const ANIM_CLIP* clip_a, const ANIM_CLIP* clip_b, float time_a,
                      float time_b, float rate_a, float rate_b, float weight_b, int32_t keep_blend_in);
// Keeps the blend-in, rescaling its timers to the new rate of A.
void Anim_SetLayerPair(ANIM_PLAYER* player, const ANIM_CLIP* clip_a, const ANIM_CLIP* clip_b, float time_a,
                       float time_b, float rate_a, float rate_b, float weight_b);
void Anim_SetLayerWeight(ANIM_PLAYER* player, float rate_a, float rate_b, float weight_b);
// Stops the second layer an overlay plays on: its weight 0 and no end time,
// the base layer alone at weight 1 again. Layer B's clip stays but takes no
// part in slices, ends or the pose, so its end is not reported again.
void Anim_StopOverlayLayer(ANIM_PLAYER* player);

// ------------------------------------------------------------------ advance

// Advances the layers by dt real seconds; returns the time left (0 when all
// was consumed; a running script takes the rest of a player's frame).
float Anim_AdvancePlayback(ANIM_PLAYER* player, GAME_ACTOR* actor, float dt, ANIM_ROOT_CALLBACK root_callback,
                           ANIM_END_CALLBACK end_callback, int32_t no_events);
// One slice: the real time it consumed.
float Anim_PlaySlice(ANIM_PLAYER* player, GAME_ACTOR* actor, float remaining, ANIM_ROOT_CALLBACK root_callback,
                     ANIM_END_CALLBACK end_callback, int32_t no_events);
// Real time until the layer stops (its end, the blend-in's end), with the
// code (ANIM_SLICE_END or ANIM_SLICE_BLEND_END).
float Anim_LayerTimeToStop(const ANIM_PLAYER* player, const ANIM_LAYER* layer, int32_t no_events, int32_t* out_code);
// Moves the layers by t (which an event may shorten); returns
// ANIM_SLICE_EVENT_CUT when cut at an event, else 0.
int32_t Anim_AdvanceSlice(ANIM_PLAYER* player, GAME_ACTOR* actor, float* t, ANIM_ROOT_CALLBACK root_callback,
                          int32_t no_events);
// The slice's motion once its length is known: layer A moves by step
// (clip time) and the other layers by t (real time), the blended root
// delta turned into the world goes to the root callback, and the blend-in
// advances.
void Anim_MoveSliceLayers(ANIM_PLAYER* player, GAME_ACTOR* actor, float step, float t, ANIM_ROOT_CALLBACK root_callback);

// ------------------------------------------------------------------ pose

// The root displacement layer A's clip still has, from its time to its end,
// turned into court terms by the player's heading: (x, 0, z, 0). Zero
// without a player or a clip.
void Anim_GetPredictedRootOffset(const GAME_ACTOR* actor, float out[4]);

// Samples layer A (and B when active) into the pose buffer and sets the
// root height; returns 0. In the layered mode (pose_eval.h) the layered
// pose is evaluated, the root height follows the blend factor from the
// blend-start height towards the end heights, and the callback (when
// given) gets the result with {0, root height, 0, 0, 0}; its answer is
// returned (the layered result without a callback).
int32_t Anim_EvaluatePlayerPose(ANIM_PLAYER* player, GAME_ACTOR* actor, ANIM_POSE_CALLBACK callback);
// Layer A becomes {clip, time, rate, weight 1, no end}; layer B and the mode
// bits are cleared, the root height and the pose are sampled at the time.
// Returns 0.
int32_t Anim_PlayerStartClip(ANIM_PLAYER* player, const ANIM_CLIP* clip, float time, float rate);

// The players' end callback: a looping clip rewinds the first layer (A, then
// B) that plays it (to its end when the layer plays backwards); otherwise an
// unlocked actor's root modifier is reset and the actor's state finishes on
// the ended clip (Anim_FinishState).
void Anim_OnAnimationEnd(GAME_ACTOR* actor, const ANIM_CLIP* clip);
