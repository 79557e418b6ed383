/*
 * Builds a player's pose from its animation layers. Anim_EvaluateLayeredPose samples the base pair
 * into player->pose, then lays either a pose source's joints or the upper pair over it with a
 * weight per channel, and last may turn the root. Both pairs go through Anim_SampleLayerPair,
 * which samples each layer by the cubic or the plain sampler as the player's sampling flags ask.
 * The remaining functions set layer weights and rates, drop the second layer, and compare clips or
 * poses.
 */
#include "gameplay/anim/clip/pose_eval.h"

#include <cmath>
#include <initializer_list>

#include "engine/math/quaternion.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"

namespace pose_eval_local {

// Without a map every channel counts as kind 0, an ordinary joint with rotation and translation.
uint32_t KindOf(const ANIM_JOINT_MAP* map, uint32_t j) { return map ? map->rows[j].kind : 0u; }

int Bit(uint64_t mask, uint32_t j) { return static_cast<int>((mask >> j) & 1u); }

int Loops(const ANIM_CLIP* clip) { return (clip->word_b & ANIM_CLIP_LOOPS) != 0; }

// Frames from key i to key i + 1.
float Span(const ANIM_CLIP* clip, uint32_t i) { return static_cast<float>(clip->key_gaps.get()[i]) + 1.0f; }

float Dot(const KZQUATERNION& a, const KZQUATERNION& b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }

// q on the side of the sphere nearest to `near`, so the cubic takes the short way.
KZQUATERNION Near(const KZQUATERNION& q, const KZQUATERNION& near) {
  return Dot(q, near) < 0.0f ? KZQUATERNION{-q.w, -q.x, -q.y, -q.z} : q;
}

void Normalise(KZQUATERNION* q) {
  const float n = std::sqrt(Dot(*q, *q));
  if (n > 0.0f) *q = {q->w / n, q->x / n, q->y / n, q->z / n};
}

int Cubic(const ANIM_PLAYER* player) {
  return player->layered && (player->layered->sampling_flags & ANIM_SAMPLE_CUBIC) ? 1 : 0;
}

void SampleLayer(const ANIM_PLAYER* player, const ANIM_LAYER* layer, uint32_t mask, ANIM_JOINT* out) {
  if (Cubic(player))
    Anim_SampleCubic(layer->clip, layer->time, mask, 0u, player->joint_map, out);
  else
    Anim_SamplePose(layer->clip, player->joint_map, layer->time, mask, 0u, out);
}

// out channel j = base's laid under over's by weights[j] for each set bit.
void BlendByChannel(const ANIM_JOINT* base, const ANIM_JOINT* over, uint32_t mask, const ANIM_JOINT_MAP* map,
                    const float* weights, ANIM_JOINT* out) {
  // j < 32 is tested first because shifting a 32-bit mask by 32 is undefined; the shift then ends
  // the loop after the highest set bit. Channels of a kind above 1 are left as out has them, which
  // is the base when out and base are the same array.
  for (uint32_t j = 0; j < 32 && (mask >> j); ++j) {
    if (!Bit(mask, j)) continue;
    const uint32_t kind = KindOf(map, j);
    if (kind <= 1) Anim_BlendJoint(&out[j], &base[j], &over[j], weights[j], kind == 1);
  }
}

}  // namespace pose_eval_local

void Anim_SampleCubic(const ANIM_CLIP* clip, float t, uint32_t mask_low, uint32_t mask_high,
                      const ANIM_JOINT_MAP* descriptors, ANIM_JOINT* out) {
  using namespace pose_eval_local;
  if (!clip || !out) return;
  // Joints 0-31 come from the low word and 32-63 from the high one. Only kind 0 joints within the
  // clip's count go the cubic way; the other mask bits go to the plain sampler.
  const uint64_t mask = (static_cast<uint64_t>(mask_high) << 32) | mask_low;
  const uint32_t joints = Anim_ClipJointCount(clip);
  uint64_t cubic = 0;
  for (uint32_t j = 0; j < joints && j < 64; ++j)
    if (Bit(mask, j) && KindOf(descriptors, j) == 0) cubic |= 1ull << j;
  // Weight pairs and curve channels as the plain sampler gives them.
  const uint64_t plain = mask & ~cubic;
  if (plain)
    Anim_SamplePose(clip, descriptors, t, static_cast<uint32_t>(plain), static_cast<uint32_t>(plain >> 32), out);
  if (!cubic) return;

  uint32_t k, k2;
  float u;
  Anim_FindKeySegment(clip, &k, t, &k2, &u);
  const uint32_t n = Anim_ClipKeyCount(clip);
  const uint32_t last = n ? n - 1 : 0;
  const int loops = Loops(clip);
  // A looping clip's last key is its first again: around the seam the
  // neighbours come from the other end.
  uint32_t previous = k, after = k2;
  float span_before = 0.0f, span_after = 0.0f;
  // With 5 looping keys, key 4 repeats key 0, so the key before 0 is key 3 (n - 2) and the key
  // after 4 is key 1. Fewer than 3 keys have no such distinct neighbour. Where no neighbour is
  // found, the end key stands in for it with a span of 0.
  if (k >= 1) {
    previous = k - 1;
    span_before = Span(clip, previous);
  } else if (loops && n >= 3) {
    previous = n - 2;
    span_before = Span(clip, previous);
  }
  if (k2 < last) {
    after = k2 + 1;
    span_after = Span(clip, k2);
  } else if (loops && n >= 3) {
    after = 1;
    span_after = Span(clip, 0);
  }
  // When both ends are the same key there is no gap to read, and 1 keeps the span from being zero.
  const float span = k2 > k ? Span(clip, k) : 1.0f;

  ANIM_JOINT p0[ANIM_POSE_JOINTS], p1[ANIM_POSE_JOINTS], p2[ANIM_POSE_JOINTS], p3[ANIM_POSE_JOINTS];
  const uint32_t lo = static_cast<uint32_t>(cubic), hi = static_cast<uint32_t>(cubic >> 32);
  Anim_SampleKeyPose(clip, previous, lo, hi, descriptors, p0);
  Anim_SampleKeyPose(clip, k, lo, hi, descriptors, p1);
  Anim_SampleKeyPose(clip, k2, lo, hi, descriptors, p2);
  Anim_SampleKeyPose(clip, after, lo, hi, descriptors, p3);
  for (uint32_t j = 0; j < 64; ++j) {
    if (!Bit(cubic, j)) continue;
    const KZQUATERNION q1 = p1[j].rotation;
    // The order matters: q0 and q2 are brought to q1's side, then q3 to the side q2 has already
    // been given. Comparing q3 with the unflipped key could leave the last pair on opposite sides.
    const KZQUATERNION q0 = Near(p0[j].rotation, q1);
    const KZQUATERNION q2 = Near(p2[j].rotation, q1);
    const KZQUATERNION q3 = Near(p3[j].rotation, q2);
    Util_SquadQuaternions(&out[j].rotation, &q0, &q1, &q2, &q3, span_before, span, span_after, u);
    Normalise(&out[j].rotation);
    Util_CubicInterpolate(&out[j].translation, &p0[j].translation, &p1[j].translation, &p2[j].translation,
                          &p3[j].translation, span_before, span, span_after, u);
  }
}

void Anim_SampleLayerPair(const ANIM_PLAYER* player, const ANIM_LAYER_PAIR* pair, uint32_t mask, uint32_t blend_mask,
                          int32_t blend, int32_t two_layers, ANIM_JOINT* out) {
  using namespace pose_eval_local;
  if (!player || !pair || !out) return;
  // A first layer without a clip leaves out as the caller filled it.
  if (pair->first && pair->first->clip) SampleLayer(player, pair->first, mask, out);
  if (!two_layers || !pair->second || !pair->second->clip) return;
  ANIM_JOINT scratch[ANIM_POSE_JOINTS];
  SampleLayer(player, pair->second, mask, scratch);
  // The blend mask is cut to the sampled mask because scratch holds nothing meaningful for other
  // joints. Only the second layer's weight is used; the first layer's plays no part here.
  if (blend) Anim_BlendPoseMasked(out, scratch, blend_mask & mask, 0u, player->joint_map, pair->second->weight, out);
}

int32_t Anim_EvaluateLayeredPose(uint32_t mask, ANIM_PLAYER* player) {
  using namespace pose_eval_local;
  if (!player || !player->layered || !player->pose) return 0;
  ANIM_LAYERED_MODE* m = player->layered;
  float e = m->upper_weight * m->upper_fade;
  // Smoothstep eases both ends of the fade: 0.25 becomes 0.0625 x 2.5 = 0.15625, and 0.5 stays
  // 0.5.
  if (m->sampling_flags & ANIM_SAMPLE_SMOOTH_UPPER) e = e >= 1.0f ? 1.0f : e * e * (3.0f - 2.0f * e);
  float weights[32] = {};
  for (uint32_t j = 0; j < 32 && (mask >> j); ++j) {
    if (!Bit(mask, j)) continue;
    const float w = (m->channel_weights ? m->channel_weights[j] : 1.0f) * e;
    // The clamp comes after the product, so a channel weight of 2 reaches full strength at e =
    // 0.5. Without a weight table each channel takes e itself.
    weights[j] = w < 0.0f ? 0.0f : (w > 1.0f ? 1.0f : w);
  }
  // While e is 0 or less, blend_factor keeps its last value.
  if (e > 0.0f) m->blend_factor = e < 1.0f ? e : 1.0f;

  const int32_t two_base = (player->player_flags & ANIM_PLAYER_LAYER_B) ? 1 : 0;
  const ANIM_LAYER_PAIR base = {player->layer_a, player->layer_b, player->active_mask};
  Anim_SampleLayerPair(player, &base, mask, player->active_mask, two_base, two_base, player->pose);

  int32_t result = 1;
  // A source takes precedence over the upper pair. It is handed the base pose in prepare and may
  // return null to leave it unblended; finish still runs, after the blend, and its result becomes
  // the return value.
  if (ANIM_POSE_SOURCE* source = m->source) {
    const ANIM_JOINT* over = source->prepare ? source->prepare(source, player->pose, mask) : nullptr;
    if (over) BlendByChannel(player->pose, over, mask, player->joint_map, weights, player->pose);
    result = source->finish ? source->finish(source, player->pose, mask) : 1;
  } else if (m->upper.first && m->upper.first->clip) {
    ANIM_JOINT upper[ANIM_POSE_JOINTS];
    // Channel 0 is turned below even when the mask leaves it out, so the array starts as identity
    // joints rather than uninitialised values.
    for (ANIM_JOINT& j : upper) j = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    const int32_t second = (m->mode_flags & ANIM_LAYERED_SECOND_UPPER) ? 1 : 0;
    Anim_SampleLayerPair(player, &m->upper, mask, m->upper.second_mask, second, second, upper);
    // Turned before the blend, so the angle reaches the final pose only in proportion to channel
    // 0's weight.
    Util_RotateQuaternionY(&upper[0].rotation, m->upper_root_angle);
    BlendByChannel(player->pose, upper, mask, player->joint_map, weights, player->pose);
  }
  if (m->upper_blend_time >= m->upper_fade) {
    // The turn shrinks as the upper pose takes over: at e = 0.25 an end angle of 1000 gives 750. A
    // non-finite value becomes 0 because converting it to an integer is undefined.
    const float turn = (1.0f - e) * static_cast<float>(m->end_turn_angle);
    Util_RotateQuaternionY(&player->pose[0].rotation, std::isfinite(turn) ? static_cast<int32_t>(turn) : 0);
  }
  return result;
}

// Leaves layer_a alone at full weight. The layer_b object is emptied but stays attached, and both
// second-layer flags are cleared so that the next evaluation samples one layer per pair. The
// height and pose are then sampled afresh from layer_a, so nothing of the dropped layer remains in
// them; without a clip they stay as they were.
void Anim_PlayerDropSecondLayer(ANIM_PLAYER* player) {
  if (!player || !player->layer_a || !player->layer_b) return;
  *player->layer_b = ANIM_LAYER{nullptr, 0.0f, 0.0f, 0.0f, ANIM_NO_END_TIME};
  ANIM_LAYER* a = player->layer_a;
  a->weight = 1.0f;
  player->player_flags &= ~ANIM_PLAYER_LAYER_B;
  if (player->layered) player->layered->mode_flags &= ~ANIM_LAYERED_SECOND_UPPER;
  if (!a->clip) return;
  player->root_height = Anim_SampleRootHeight(a->clip, a->time);
  if (player->pose) Anim_SamplePose(a->clip, player->joint_map, a->time, player->joint_mask, 0u, player->pose);
}

int32_t Anim_IsLayeredWithSource(const ANIM_PLAYER* player) {
  return player && player->layered && (player->layered->mode_flags & ANIM_LAYERED_ON) && player->layered->source ? 1
                                                                                                                 : 0;
}

// The weights sum to 1: x = 0.3 gives 0.7 and 0.3. x is not clamped, so the caller keeps it within
// 0..1.
void Anim_SetLayerBlend(ANIM_PLAYER* player, float x) {
  if (!player || !player->layer_a || !player->layer_b) return;
  player->layer_a->weight = 1.0f - x;
  player->layer_b->weight = x;
}

void Anim_SetSecondLayerRate(ANIM_PLAYER* player, float rate) {
  if (player && player->layer_b) player->layer_b->rate = rate;
}

int32_t Anim_IsPlayedByPlayer(const ANIM_CLIP* a, const ANIM_CLIP* b, const ANIM_PLAYER* player) {
  if (!player) return 0;
  const ANIM_CLIP* playing[2] = {player->layer_a ? player->layer_a->clip : nullptr,
                                 player->layer_b ? player->layer_b->clip : nullptr};
  for (const ANIM_CLIP* c : {a, b}) {
    // A null clip must be skipped, or it would match an empty layer, whose clip is null as well.
    if (!c || (c->word_c & ANIM_CLIP_NO_PHASE_MATCH)) continue;
    if (c == playing[0] || c == playing[1]) return 1;
  }
  return 0;
}

// Sums weighted rotation distances over the masked kind 0 joints; translations do not count. The
// sum is not divided by the total weight, so results compare only under the same mask and weights.
float Anim_WeightedPoseDistance(const ANIM_JOINT* p, const ANIM_JOINT* q, const float* weights, uint32_t mask,
                                int32_t angle, const ANIM_JOINT_MAP* descriptors) {
  using namespace pose_eval_local;
  float sum = 0.0f;
  for (uint32_t j = 0; j < 32 && (mask >> j); ++j) {
    if (!Bit(mask, j) || KindOf(descriptors, j) != 0) continue;
    KZQUATERNION other = q[j].rotation;
    // The angle turns a copy of q's root, which lets two poses be compared under a different
    // heading without changing q.
    if (j == 0) Util_RotateQuaternionY(&other, angle);
    sum += (weights ? weights[j] : 1.0f) * Anim_QuatDistance(&p[j].rotation, &other, 0);
  }
  return sum;
}
