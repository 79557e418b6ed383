/*
 * Checks how clip poses are sampled, blended and compared, from a single cubic sample up to a
 * player with upper layers over its base. The synthetic clips turn joint 0 about y and shift joint
 * 1 along x, so one number per channel proves a blend. Player tests load such clips into a rig,
 * run an evaluation and read the result from the player's pose and root height. The recording
 * callback reports through globals, so its call counter is reset before it is used.
 */
#include "gameplay/anim/clip/pose_eval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/math/quaternion.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_root.h"
#include "tests/support/clip_fixture.h"

namespace pose_eval_test {

using clip_fixture::Joint;
using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;

// Components are in w, x, y, z order and hold the half angle: 90 degrees gives w = y = 0.7071.
KZQUATERNION AboutY(float degrees) {
  const float h = 0.5f * degrees * 0.017453292f;
  return {std::cos(h), 0.0f, std::sin(h), 0.0f};
}

// Reads y and w alone, so it suits rotations about y. The quaternion's sign matters: q and -q come
// out 360 degrees apart.
float AngleOf(const KZQUATERNION& q) { return 2.0f * std::atan2(q.y, q.w) / 0.017453292f; }

// Keys at the given frames; joint 0 turns about y by the given degrees and
// joint 1 sits at x = 2 cm per frame.
CLIP_DESCRIPTION Keyed(const std::vector<uint32_t>& frames, const std::vector<float>& degrees, uint32_t flags = 0) {
  CLIP_DESCRIPTION d = Plain(static_cast<uint32_t>(frames.size()), 2);
  d.flags = flags;
  d.rotation_mask = 1;
  d.translation_mask = 2;
  d.duration = frames.back() / 30.0f;
  // A gap counts the frames skipped between two keys: frames 0, 1, 3, 4, 8 give gaps 0, 1, 0, 3.
  // Frames must rise, since the subtraction is unsigned and the result is kept in 8 bits.
  for (size_t i = 0; i + 1 < frames.size(); ++i) d.gaps[i] = static_cast<uint8_t>(frames[i + 1] - frames[i] - 1);
  for (size_t i = 0; i < frames.size(); ++i) {
    d.keys[i][0] = Joint(AboutY(degrees[i]));
    d.keys[i][1] = Joint({1, 0, 0, 0}, 2.0f * frames[i], 0, 0);
  }
  return d;
}

// A clip holding one pose: joint 0 about y by degrees, joint 1 at x cm; the
// root at height y.
CLIP_DESCRIPTION Still(float degrees, float x, float height = 0.0f) {
  // Two equal keys make the pose independent of the sampling time, so blend tests need not care
  // where a layer's clock stands.
  CLIP_DESCRIPTION d = Plain(2, 2);
  d.rotation_mask = 1;
  d.translation_mask = 2;
  for (auto& key : d.keys) {
    key[0] = Joint(AboutY(degrees));
    key[1] = Joint({1, 0, 0, 0}, x, 0, 0);
  }
  for (auto& r : d.root_keys) r.y = height;
  return d;
}

TEST(PoseEvalCubic, TheCubicPassesThroughEveryKeyAndKeepsUnevenMotionStraight) {
  const std::vector<uint32_t> frames = {0, 1, 3, 4, 8};
  const std::vector<float> degrees = {0, 10, 35, 20, 60};
  for (uint32_t flags : {0u, static_cast<uint32_t>(ANIM_CLIP_LOOPS)}) {
    WINDOW_CLIP c(Keyed(frames, degrees, flags));
    for (size_t i = 0; i < frames.size(); ++i) {
      ANIM_JOINT out[ANIM_POSE_JOINTS], key[ANIM_POSE_JOINTS];
      Anim_SampleCubic(c.Clip(), frames[i] / 30.0f, 3u, 0u, nullptr, out);
      Anim_SampleKeyPose(c.Clip(), static_cast<uint32_t>(i), 3u, 0u, nullptr, key);
      EXPECT_NEAR(std::fabs(Anim_QuatDistance(&out[0].rotation, &key[0].rotation, 0)), 0.0f, 1e-6f) << i;
      EXPECT_NEAR(out[1].translation.x, key[1].translation.x, 1e-4f) << i;
    }
    // The key spans are the spacing: motion even in time stays even between
    // keys that lie 1, 2 and 4 frames apart (the looping clip is not even
    // across its seam).
    for (float f = 0.0f; f <= 8.0f && !flags; f += 0.25f) {
      ANIM_JOINT out[ANIM_POSE_JOINTS];
      // Frame 6 lies midway between the keys at 4 and 8, so x must be 12. Steps of 0.25 are exact
      // in binary, so the last sample lands on frame 8 itself.
      Anim_SampleCubic(c.Clip(), f / 30.0f, 2u, 0u, nullptr, out);
      EXPECT_NEAR(out[1].translation.x, 2.0f * f, 2e-3f) << "frame " << f << " flags " << flags;
      EXPECT_FLOAT_EQ(out[1].translation.w, 1.0f);
    }
  }
}

TEST(PoseEvalCubic, AtTheSeamALoopingClipTakesItsNeighboursFromTheOtherEnd) {
  // The looping clip ends on its first pose; its segment 0-1 must bend as
  // the same segment does in a clip that really has key 3 before it, and
  // its last segment as one with key 1 after it.
  WINDOW_CLIP loop(Keyed({0, 2, 4, 6, 8}, {0, 40, 50, 30, 0}, ANIM_CLIP_LOOPS));
  // At 2.7 frames this clip sees 30, 0, 40, 50 degrees, the same four keys the loop must use at
  // 0.7. The loop's last key repeats its first, so the neighbour before key 0 is key 3, not key 4.
  WINDOW_CLIP before(Keyed({0, 2, 4, 6}, {30, 0, 40, 50}));
  WINDOW_CLIP after(Keyed({0, 2, 4, 6}, {50, 30, 0, 40}));
  WINDOW_CLIP once(Keyed({0, 2, 4, 6, 8}, {0, 40, 50, 30, 0}));
  ANIM_JOINT a[ANIM_POSE_JOINTS], b[ANIM_POSE_JOINTS], c[ANIM_POSE_JOINTS];
  Anim_SampleCubic(loop.Clip(), 0.7f / 30.0f, 1u, 0u, nullptr, a);
  Anim_SampleCubic(before.Clip(), 2.7f / 30.0f, 1u, 0u, nullptr, b);
  Anim_SampleCubic(once.Clip(), 0.7f / 30.0f, 1u, 0u, nullptr, c);
  EXPECT_NEAR(AngleOf(a[0].rotation), AngleOf(b[0].rotation), 1e-3f);
  // Guards the comparison above: if the key before the segment made no difference, that check
  // would pass without proving the wrap.
  EXPECT_GT(std::fabs(AngleOf(a[0].rotation) - AngleOf(c[0].rotation)), 0.1f)
      << "a clip that does not loop repeats its first key instead";
  Anim_SampleCubic(loop.Clip(), 7.3f / 30.0f, 1u, 0u, nullptr, a);
  Anim_SampleCubic(after.Clip(), 3.3f / 30.0f, 1u, 0u, nullptr, b);
  EXPECT_NEAR(AngleOf(a[0].rotation), AngleOf(b[0].rotation), 1e-3f);
}

TEST(PoseEvalCubic, OnlyMaskedChannelsAreWrittenAndOddKindsAreLeftAlone) {
  WINDOW_CLIP c(Keyed({0, 1, 2}, {0, 10, 20}));
  ANIM_JOINT_MAP map = *Anim_GetIdentityJointMap();
  map.rows[1].kind = 2;
  ANIM_JOINT out[ANIM_POSE_JOINTS];
  // The clip never reaches x = 9, so a 9 left afterwards shows that nothing was written to that
  // joint.
  for (ANIM_JOINT& j : out) j = Joint({0, 0, 0, 0}, 9, 9, 9);
  Anim_SampleCubic(c.Clip(), 1.5f / 30.0f, 3u, 0u, &map, out);
  EXPECT_NEAR(AngleOf(out[0].rotation), 15.0f, 0.2f);
  EXPECT_EQ(out[1].translation.x, 9.0f) << "a kind-2 channel is not touched";
  EXPECT_EQ(out[2].translation.x, 9.0f) << "an unmasked channel is not touched";
  // A one-key clip samples that key.
  CLIP_DESCRIPTION one = Still(25.0f, 4.0f);
  // Keys, root keys and gaps have to shrink together, as n keys have n - 1 gaps. The duration
  // stays positive, so 0.05 lies inside the clip.
  one.keys.resize(1), one.root_keys.resize(1), one.gaps.clear(), one.duration = 0.1f;
  WINDOW_CLIP single(one);
  Anim_SampleCubic(single.Clip(), 0.05f, 3u, 0u, nullptr, out);
  EXPECT_NEAR(AngleOf(out[0].rotation), 25.0f, 0.2f);
  EXPECT_NEAR(out[1].translation.x, 4.0f, 1e-3f);
}

// Owns what a player evaluation reads. After Layered the player points at this object's layered
// mode, which points at its upper array, so a rig must stay where it was built and not be copied.
struct RIG {
  ANIM_PLAYER_RECORDS records;
  ANIM_LAYER upper[2] = {};
  ANIM_LAYERED_MODE layered = {};
  GAME_ACTOR actor = {};
  ANIM_PLAYER* p;
  RIG() {
    p = Anim_SetUpPlayer(&records, 2, 3u, nullptr);
    actor.anim_player = p;
    actor.scale = 1.0f;
  }
  // The weights sum to 1. A null b leaves the layer B flag as it was, so it does not undo an
  // earlier call that set it.
  void Base(const ANIM_CLIP* a, const ANIM_CLIP* b, float weight_b) {
    *p->layer_a = ANIM_LAYER{a, 0.0f, 1.0f, 1.0f - weight_b, ANIM_NO_END_TIME};
    *p->layer_b = ANIM_LAYER{b, 0.0f, 1.0f, weight_b, ANIM_NO_END_TIME};
    if (b) p->player_flags |= ANIM_PLAYER_LAYER_B;
  }
  // upper[1] stays empty until a test fills it. Assigning mode_flags drops earlier bits, so a flag
  // such as ANIM_LAYERED_SECOND_UPPER has to be added after this call.
  void Layered(const ANIM_CLIP* upper_clip, float weight, float fade) {
    upper[0] = ANIM_LAYER{upper_clip, 0.0f, 1.0f, 1.0f, ANIM_NO_END_TIME};
    layered.mode_flags = ANIM_LAYERED_ON;
    layered.upper = {&upper[0], &upper[1], 3u};
    layered.upper_weight = weight;
    layered.upper_fade = fade;
    layered.upper_blend_time = -1.0f;  // the end turn not reached
    p->layered = &layered;
  }
};

int32_t g_calls = 0;
float g_height = 0.0f;
int32_t g_result = 0;
int32_t RecordPose(int32_t result, const ANIM_ROOT_DELTA* root, GAME_ACTOR*) {
  ++g_calls;
  g_result = result;
  g_height = root->y;
  // Differs from the 7 and 3 of FinishSource, so a test can tell whose result the evaluation
  // returned.
  return 41;
}

TEST(PoseEvalPlayer, BaseLayersBlendUnderTheActiveMaskAndMixTheirHeights) {
  WINDOW_CLIP a(Still(0.0f, 10.0f, 100.0f)), b(Still(40.0f, 30.0f, 60.0f));
  RIG r;
  // With 0.25 for B the angle is 0.25 x 40 = 10, x is 7.5 + 7.5 = 15 and the height 75 + 15 = 90.
  r.Base(a.Clip(), b.Clip(), 0.25f);
  Anim_EvaluatePlayerPose(r.p, &r.actor, nullptr);
  EXPECT_NEAR(AngleOf(r.p->pose[0].rotation), 10.0f, 0.05f);
  EXPECT_NEAR(r.p->pose[1].translation.x, 15.0f, 1e-3f);
  EXPECT_NEAR(r.p->root_height, 90.0f, 1e-3f) << "A's height x A's weight + B's x B's";
  r.p->active_mask = 2u;  // the root channel out of B's mask: A's height alone
  Anim_EvaluatePlayerPose(r.p, &r.actor, nullptr);
  EXPECT_NEAR(AngleOf(r.p->pose[0].rotation), 0.0f, 0.05f);
  EXPECT_NEAR(r.p->pose[1].translation.x, 15.0f, 1e-3f);
  EXPECT_NEAR(r.p->root_height, 100.0f, 1e-3f);

  // No evaluation runs between the drop and the pose check, so the drop itself has to bring the
  // pose back to layer A: x goes from 15 to 10.
  Anim_PlayerDropSecondLayer(r.p);
  EXPECT_EQ(r.p->layer_b->clip, nullptr);
  EXPECT_EQ(r.p->layer_b->weight, 0.0f);
  EXPECT_EQ(r.p->layer_a->weight, 1.0f);
  EXPECT_EQ(r.p->layer_a->clip, a.Clip());
  EXPECT_EQ(r.p->layer_a->rate, 1.0f);
  EXPECT_EQ(r.p->player_flags & ANIM_PLAYER_LAYER_B, 0u);
  EXPECT_NEAR(r.p->pose[1].translation.x, 10.0f, 1e-3f);

  Anim_SetLayerBlend(r.p, 0.3f);
  EXPECT_FLOAT_EQ(r.p->layer_a->weight, 0.7f);
  EXPECT_FLOAT_EQ(r.p->layer_b->weight, 0.3f);
  Anim_SetSecondLayerRate(r.p, -2.0f);
  EXPECT_EQ(r.p->layer_b->rate, -2.0f);
}

TEST(PoseEvalPlayer, AnAutomaticBlendTimeFollowsThePoseDistance) {
  // Joint 0 turns 90 degrees over the second: the pose at 0.5 s is 45
  // degrees from the one on show at 0, a distance of 1 - cos 22.5 degrees.
  WINDOW_CLIP c(Keyed({0, 30}, {0, 90}));
  RIG r;
  // The expected time lies on the line from 0.4 at -1 to 0.2 at 1, which is 0.3 at distance 0.
  // With d = 0.0761 it is 0.2924 s.
  const float curve[5] = {-1.0f, 0.4f, 1.0f, 0.2f, 0.2f};
  r.p->blend_curve = curve;
  Anim_PlayerStartClip(r.p, c.Clip(), 0.0f, 1.0f);
  Anim_PlayOnActor(&r.actor, c.Clip(), nullptr, 0.5f, 0, 0.0f, 1.0f, 1.0f, 0, 0, 0, 0, ~0u, nullptr);
  const float d = 1.0f - std::cos(22.5f * 0.017453292f);
  EXPECT_NEAR(r.p->blend_time, 0.3f - 0.1f * d, 1e-5f);
  Anim_PlayOnActor(&r.actor, c.Clip(), nullptr, 0.5f, 0, 0.25f, 1.0f, 1.0f, 0, 0, 0, 0, ~0u, nullptr);
  EXPECT_FLOAT_EQ(r.p->blend_time, 0.25f) << "a given blend time measures nothing";
}

TEST(PoseEvalLayered, TheUpperWeightTimesTheFadeDrivesTheBlend) {
  WINDOW_CLIP base(Still(0.0f, 0.0f)), upper(Still(80.0f, 40.0f));
  // e is the factor before the final clamp to 1. With smoothing, p = weight x fade is first capped
  // at 1 and becomes 3pp - 2ppp: 0.25 gives 0.1875 - 0.03125 = 0.15625. Without it, p is used as
  // it is.
  struct CASE {
    float weight, fade;
    uint32_t sampling;
    float e;
  };
  const CASE cases[] = {{0.5f, 1.0f, ANIM_SAMPLE_SMOOTH_UPPER, 0.5f}, {2.0f, 1.0f, ANIM_SAMPLE_SMOOTH_UPPER, 1.0f},
                        {0.5f, 0.5f, ANIM_SAMPLE_SMOOTH_UPPER, 0.15625f}, {0.5f, 0.5f, 0u, 0.25f},
                        {3.0f, 1.0f, 0u, 3.0f}};
  for (const CASE& k : cases) {
    RIG r;
    r.Base(base.Clip(), nullptr, 0.0f);
    r.Layered(upper.Clip(), k.weight, k.fade);
    r.layered.sampling_flags = k.sampling;
    // The channel's weight multiplies the factor before the clamp: e = 3 gives min(1.5, 1) and so
    // x = 40, where clamping first would give 20.
    const float table[2] = {1.0f, 0.5f};
    r.layered.channel_weights = table;
    EXPECT_EQ(Anim_EvaluateLayeredPose(3u, r.p), 1);
    EXPECT_FLOAT_EQ(r.layered.blend_factor, std::fmin(k.e, 1.0f));
    EXPECT_NEAR(AngleOf(r.p->pose[0].rotation), 80.0f * std::fmin(k.e, 1.0f), 0.1f) << k.weight;
    EXPECT_NEAR(r.p->pose[1].translation.x, 40.0f * std::fmin(0.5f * k.e, 1.0f), 1e-3f) << "the channel's factor";
  }
}

TEST(PoseEvalLayered, BothPairsBlendTheirSecondLayersUnderTheirMasks) {
  WINDOW_CLIP base_a(Still(0.0f, 0.0f)), base_b(Still(20.0f, 8.0f)), upper_a(Still(80.0f, 40.0f)),
      upper_b(Still(0.0f, 0.0f));
  struct CASE {
    uint32_t mode;     // the second upper layer's flag
    uint32_t layer_b;  // the second base layer's flag
    float angle, x;    // of the result at an upper weight of 0.5
  };
  // Upper: 80 degrees and 40 cm, its second layer (0, 0) at weight 0.5 on
  // channel 0 only. Base: (0, 0), its second layer (20, 8) at 0.5 on both.
  const CASE cases[] = {{0, 0, 40.0f, 20.0f},
                        {ANIM_LAYERED_SECOND_UPPER, 0, 20.0f, 20.0f},
                        {0, ANIM_PLAYER_LAYER_B, 45.0f, 22.0f},
                        {ANIM_LAYERED_SECOND_UPPER, ANIM_PLAYER_LAYER_B, 25.0f, 22.0f}};
  for (const CASE& k : cases) {
    RIG r;
    r.Base(base_a.Clip(), base_b.Clip(), 0.5f);
    // Base has already raised the layer B flag, as a second clip was given. Assigning the case's
    // value is what switches it off again.
    r.p->player_flags = k.layer_b;
    r.Layered(upper_a.Clip(), 0.5f, 1.0f);
    r.upper[1] = ANIM_LAYER{upper_b.Clip(), 0.0f, 1.0f, 0.5f, ANIM_NO_END_TIME};
    r.layered.upper.second_mask = 1u;
    r.layered.mode_flags |= k.mode;
    // With both flags the upper pose is (40, 40) and the base (10, 4), so halfway between them
    // lies (25, 22).
    Anim_EvaluateLayeredPose(3u, r.p);
    EXPECT_NEAR(AngleOf(r.p->pose[0].rotation), k.angle, 0.1f) << k.mode << " " << k.layer_b;
    EXPECT_NEAR(r.p->pose[1].translation.x, k.x, 1e-3f) << k.mode << " " << k.layer_b;
  }
}

TEST(PoseEvalLayered, TheUpperRootTurnsAndTheEndTurnFollows) {
  WINDOW_CLIP base(Still(0.0f, 0.0f)), upper(Still(0.0f, 0.0f));
  RIG r;
  r.Base(base.Clip(), nullptr, 0.0f);
  r.Layered(upper.Clip(), 1.0f, 1.0f);
  r.layered.upper_root_angle = 0x2000;  // 45 degrees
  Anim_EvaluateLayeredPose(3u, r.p);
  EXPECT_NEAR(std::fabs(AngleOf(r.p->pose[0].rotation)), 45.0f, 0.05f);
  // Once the blend time reaches the fade, the rest of the end turn applies.
  r.layered.upper_root_angle = 0;
  // Weight 0.25 leaves 0.75 of the end turn. 0x4000 is 90 degrees, a quarter of the 16-bit circle,
  // so 67.5 is expected. Layered's blend time of -1 had held this turn back.
  r.layered.upper_weight = 0.25f;
  r.layered.end_turn_angle = 0x4000;
  r.layered.upper_blend_time = 1.0f;
  Anim_EvaluateLayeredPose(3u, r.p);
  EXPECT_NEAR(std::fabs(AngleOf(r.p->pose[0].rotation)), 0.75f * 90.0f, 0.05f);
}

// owner points back at this object, as the callbacks receive just the ANIM_POSE_SOURCE. The pose
// buffer lives here because PrepareSource returns a pointer to it that must stay valid after the
// call.
struct SOURCE {
  ANIM_POSE_SOURCE source;
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  int32_t prepared = 0, finished = 0;
};
const ANIM_JOINT* PrepareSource(ANIM_POSE_SOURCE* s, const ANIM_JOINT* base, uint32_t) {
  SOURCE* me = static_cast<SOURCE*>(s->owner);
  ++me->prepared;
  for (int32_t j = 0; j < ANIM_POSE_JOINTS; ++j) me->pose[j] = base[j];
  me->pose[1].translation.x += 100.0f;
  return me->pose;
}
int32_t FinishSource(ANIM_POSE_SOURCE* s, ANIM_JOINT* pose, uint32_t) {
  ++static_cast<SOURCE*>(s->owner)->finished;
  // In the test below x is 10 in the base and 10 + 0.4 x 100 = 50 after the blend, so a 3 would
  // mean the finish had seen the base.
  return pose[1].translation.x > 49.0f ? 7 : 3;
}

TEST(PoseEvalLayered, AnOutsidePoseSourceTakesThePlaceOfTheUpperLayers) {
  WINDOW_CLIP base(Still(0.0f, 10.0f, 50.0f)), upper(Still(80.0f, 40.0f));
  RIG r;
  r.Base(base.Clip(), nullptr, 0.0f);
  r.Layered(upper.Clip(), 0.4f, 1.0f);
  EXPECT_EQ(Anim_IsLayeredWithSource(r.p), 0);
  SOURCE s;
  s.source = {PrepareSource, FinishSource, &s};
  r.layered.source = &s.source;
  EXPECT_EQ(Anim_IsLayeredWithSource(r.p), 1);
  r.p->blend_start_height = 20.0f;
  r.p->blend_end_height_a = 70.0f;
  g_calls = 0;
  EXPECT_EQ(Anim_EvaluatePlayerPose(r.p, &r.actor, RecordPose), 41) << "the callback's result";
  EXPECT_EQ(s.prepared, 1);
  EXPECT_EQ(s.finished, 1);
  EXPECT_EQ(g_calls, 1);
  EXPECT_EQ(g_result, 7) << "the finish gives the evaluation's result";
  EXPECT_NEAR(r.p->pose[1].translation.x, 10.0f + 40.0f, 1e-3f);
  EXPECT_NEAR(AngleOf(r.p->pose[0].rotation), 0.0f, 0.05f) << "the upper clip is not sampled";
  EXPECT_NEAR(g_height, 20.0f + 50.0f * 0.4f, 1e-3f) << "base + (target - base) x the blend factor";
  EXPECT_NEAR(r.p->root_height, g_height, 1e-6f);
  // The source is still set; clearing the mode alone must stop it, so the callback count stays at
  // 1 and the height returns to the base clip's 50.
  r.layered.mode_flags = 0;
  EXPECT_EQ(Anim_IsLayeredWithSource(r.p), 0);
  EXPECT_EQ(Anim_EvaluatePlayerPose(r.p, &r.actor, RecordPose), 0) << "outside the layered mode";
  EXPECT_EQ(g_calls, 1);
  EXPECT_NEAR(r.p->root_height, 50.0f, 1e-3f);
}

TEST(PoseEvalQueries, MembershipIgnoresClipsOutsidePhaseSync) {
  CLIP_DESCRIPTION excluded = Still(0.0f, 0.0f);
  excluded.word_c = ANIM_CLIP_NO_PHASE_MATCH;
  WINDOW_CLIP a(Still(0.0f, 0.0f)), b(Still(0.0f, 0.0f)), x(excluded), other(Still(0.0f, 0.0f));
  RIG r;
  r.Base(a.Clip(), x.Clip(), 0.5f);
  struct CASE {
    const ANIM_CLIP *first, *second;
    int32_t played;
  };
  const CASE cases[] = {{a.Clip(), nullptr, 1},       {nullptr, a.Clip(), 1},        {x.Clip(), nullptr, 0},
                        {x.Clip(), other.Clip(), 0}, {other.Clip(), a.Clip(), 1},   {b.Clip(), other.Clip(), 0},
                        {nullptr, nullptr, 0}};
  // x sits on layer B during this loop, so its zeros come from the excluding flag, not from
  // absence. One match among the two given clips is enough.
  for (const CASE& k : cases) EXPECT_EQ(Anim_IsPlayedByPlayer(k.first, k.second, r.p), k.played);
  r.Base(b.Clip(), a.Clip(), 0.5f);
  EXPECT_EQ(Anim_IsPlayedByPlayer(a.Clip(), nullptr, r.p), 1) << "layer B counts too";
  EXPECT_EQ(Anim_IsPlayedByPlayer(a.Clip(), nullptr, nullptr), 0);
}

TEST(PoseEvalQueries, WeightedDistanceTurnsTheRootAndSkipsOtherKinds) {
  ANIM_JOINT p[ANIM_POSE_JOINTS], q[ANIM_POSE_JOINTS];
  for (int32_t j = 0; j < ANIM_POSE_JOINTS; ++j) p[j] = q[j] = Joint({1, 0, 0, 0});
  p[0].rotation = AboutY(90.0f);
  p[2].rotation = AboutY(60.0f);  // 1 - cos 30 degrees
  p[3].rotation = AboutY(120.0f);
  const float weights[4] = {5.0f, 7.0f, 2.0f, 3.0f};
  ANIM_JOINT_MAP map = *Anim_GetIdentityJointMap();
  map.rows[3].kind = 1;
  const float d30 = 1.0f - std::cos(30.0f * 0.017453292f);
  // Mask 0xD picks channels 0, 2 and 3. The 90 degree turn cancels channel 0 and the kind drops
  // channel 3, which leaves 2 x (1 - cos 30) = 0.268.
  EXPECT_NEAR(Anim_WeightedPoseDistance(p, q, weights, 0xDu, 0x4000, &map), 2.0f * d30, 1e-5f)
      << "root turned onto p's, channel 1 not in the mask, channel 3 of kind 1";
  EXPECT_NEAR(Anim_WeightedPoseDistance(p, q, weights, 0x1u, 0, nullptr), 5.0f * (1.0f - std::sqrt(0.5f)), 1e-5f);
  EXPECT_EQ(Anim_WeightedPoseDistance(p, q, weights, 0u, 0, nullptr), 0.0f);
}

}  // namespace pose_eval_test
