// The evaluation of an animation player's pose after its layers advanced:
// the cubic sampler for clips kept with cubic keys, the sampling of a layer
// pair, the layered mode that lays an upper layer pair (or an external pose
// source) over the base layers under per-channel weights, the first
// layer's reset, two layer setters, a pose distance and a membership test.
//
// The layered mode's words live in an ANIM_LAYERED_MODE record that the
// player references (null: the player never plays layered). Mode bit 2 of
// the evaluation, two base layers, is the player's layer-B flag, and the
// mask the base layers blend under is its active mask; the channel mask is
// its joint mask. The three layered heights are the player's blend heights
// (start, end of A, end of B).
//
// A channel is a slot of the 64-slot pose; its 3-byte descriptor is the
// joint-map row (kind, slot, mirrored slot). Kind 0 channels interpolate as
// rotations and translations; kind 1 channels hold weight pairs; other
// kinds are left alone. Scratch poses live on the stack; nothing
// allocates. Main thread only, deterministic.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_pose.h"

struct ANIM_CLIP;
struct ANIM_JOINT_MAP;

// Mode flags of the layered record.
constexpr uint32_t ANIM_LAYERED_ON = 1u << 0;
constexpr uint32_t ANIM_LAYERED_SECOND_UPPER = 1u << 1;
// Sampling flags.
constexpr uint32_t ANIM_SAMPLE_SMOOTH_UPPER = 1u << 0;
constexpr uint32_t ANIM_SAMPLE_CUBIC = 1u << 1;

// Two layers and the mask the second blends in under.
struct ANIM_LAYER_PAIR {
  const ANIM_LAYER* first;
  const ANIM_LAYER* second;
  uint32_t second_mask;
};

// A pose that comes from outside the clips (a physical or procedural
// body): prepared from the base pose, laid over it under the channel
// weights, then finished on the blended pose; the finish gives the
// evaluation's result.
struct ANIM_POSE_SOURCE {
  const ANIM_JOINT* (*prepare)(ANIM_POSE_SOURCE* source, const ANIM_JOINT* base, uint32_t mask);
  int32_t (*finish)(ANIM_POSE_SOURCE* source, ANIM_JOINT* pose, uint32_t mask);
  void* owner;
};

struct ANIM_LAYERED_MODE {
  uint32_t mode_flags;      // ANIM_LAYERED_*
  uint32_t sampling_flags;  // ANIM_SAMPLE_*
  const float* channel_weights;  // 64 factors of the upper weight; null: 1 each
  int32_t upper_root_angle;  // the upper pose's root is turned by this
  int32_t end_turn_angle;    // what is left of it turns the result at the end
  ANIM_LAYER_PAIR upper;
  ANIM_POSE_SOURCE* source;  // null: the upper layers
  float upper_blend_time;
  float upper_weight;
  float upper_fade;
  float blend_factor;  // of the last evaluation
  int32_t pending;
};

// The pose at clip time t: kind-0 channels by a cubic through the four keys
// around t spaced by their frame spans, kind-1 channels as the plain
// sampler gives them, other kinds untouched.
void Anim_SampleCubic(const ANIM_CLIP* clip, float t, uint32_t mask_low, uint32_t mask_high,
                      const ANIM_JOINT_MAP* descriptors, ANIM_JOINT* out);
// The pair's first layer into out (cubic when the player's record says
// so); with two_layers the second into a scratch pose, blended into out
// under blend_mask by the second's weight when blend is set. A layer
// without a clip is not sampled.
void Anim_SampleLayerPair(const ANIM_PLAYER* player, const ANIM_LAYER_PAIR* pair, uint32_t mask, uint32_t blend_mask,
                          int32_t blend, int32_t two_layers, ANIM_JOINT* out);
// The layered pose in the pose buffer; the source's finish result, 1
// without a source, 0 without a layered record.
int32_t Anim_EvaluateLayeredPose(uint32_t mask, ANIM_PLAYER* player);

// Layer B dropped (no clip, weight 0), layer A at weight 1 keeping its
// time and rate; the root height and the pose from layer A.
void Anim_PlayerDropSecondLayer(ANIM_PLAYER* player);
int32_t Anim_IsLayeredWithSource(const ANIM_PLAYER* player);
// Layer A weight 1 - x, layer B weight x.
void Anim_SetLayerBlend(ANIM_PLAYER* player, float x);
void Anim_SetSecondLayerRate(ANIM_PLAYER* player, float rate);
// 1 when clip a (or else clip b) plays on layer A or B; a clip excluded
// from phase sync (word C bit 4) never counts.
int32_t Anim_IsPlayedByPlayer(const ANIM_CLIP* a, const ANIM_CLIP* b, const ANIM_PLAYER* player);
// Sum over the set bits j of weights[j] x the rotation distance of
// channel j (Anim_QuatDistance); channel 0 of q is turned about y by angle
// first. Channels of a kind other than 0 hold no rotation and add nothing.
float Anim_WeightedPoseDistance(const ANIM_JOINT* p, const ANIM_JOINT* q, const float* weights, uint32_t mask,
                                int32_t angle, const ANIM_JOINT_MAP* descriptors);
