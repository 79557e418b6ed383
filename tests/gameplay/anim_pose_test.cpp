/*
 * Builds small clips in memory and checks what the pose code makes of them: sampling at and
 * between keys, mirroring, root turns, packing, named and curve channels, masked blends and
 * matrices. Several cases fill a CLIP_DESCRIPTION, turn it into a clip through WINDOW_CLIP and
 * compare the sampled joints with the description. RAW_CLIP overwrites the written key poses, so
 * that chosen bit patterns reach the decoder. DRAWS feeds the random cases from a fixed seed, and
 * RotationError compares rotations without regard to sign. Some pose buffers are prefilled with a
 * byte pattern so that a skipped or cleared joint shows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gameplay/anim/anim_pose.h"
#include "tests/support/clip_fixture.h"

namespace anim_pose_test {

using clip_fixture::Joint;
using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;

// Deterministic unit quaternions and translations.
struct DRAWS {
  uint32_t state = 12345;
  float Next() {
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits convert to float exactly, so the result runs from -1 up to but not
    // including 1; for example 8388608 gives 0.5 x 2 - 1 = 0.
    return static_cast<float>(state >> 8) / 16777216.0f * 2.0f - 1.0f;
  }
  KZQUATERNION Unit() {
    // Braced initialisers run left to right, so w, x, y and z take four successive draws in that
    // order.
    KZQUATERNION q{Next(), Next(), Next(), Next()};
    const float n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    return {q.w / n, q.x / n, q.y / n, q.z / n};
  }
};

// Same rotation: q or -q.
float RotationError(const KZQUATERNION& a, const KZQUATERNION& b) {
  // A negative dot product means the two lie on opposite sides of the sphere, so b is flipped
  // first: (1, 0, 0, 0) against (-1, 0, 0, 0) gives an error of 0.
  const float d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
  const float s = d < 0 ? -1.0f : 1.0f;
  // The error is the largest difference in one component, not an angle, so the limits in the tests
  // can be worked out from quantisation steps.
  return std::fmax(std::fmax(std::fabs(a.w - s * b.w), std::fabs(a.x - s * b.x)),
                   std::fmax(std::fabs(a.y - s * b.y), std::fabs(a.z - s * b.z)));
}

// Four joints, every one with both channels, random keys.
CLIP_DESCRIPTION RandomClip(int compact, float reach, DRAWS* r) {
  CLIP_DESCRIPTION d = Plain(3, 4);
  d.compact = compact;
  d.rotation_mask = d.translation_mask = 0xF;
  // The argument draws may run in any order, so the keys can differ between compilers; the tests
  // therefore compare with the stored description, not with literals.
  for (auto& key : d.keys)
    for (ANIM_JOINT& j : key) j = Joint(r->Unit(), r->Next() * reach, r->Next() * reach * 0.5f, r->Next() * reach);
  return d;
}

TEST(AnimPose, WrittenClipsSampleBackToTheirKeyPrecision) {
  struct CASE {
    int compact;
    float reach, rotation, translation;
  };
  // Compact: 10-bit steps of 23/16384 and 0.25 cm; full: 15-bit steps of 23/524288 and 1/128 cm
  // (the rebuilt component, at least 0.5, carries up to three halves of a step).
  const CASE cases[] = {{1, 120.0f, 2.5e-3f, 0.126f}, {0, 250.0f, 8e-5f, 1.0f / 256 + 1e-4f}};
  // One generator serves both forms and all their rounds, so each round sees new keys; reordering
  // the cases changes what each form is tested with.
  DRAWS r;
  for (const CASE& k : cases) {
    for (int round = 0; round < 20; ++round) {
      // The reach keeps the stored steps in range: in the full form 250 cm x 128 is 32000, which
      // still fits an int16.
      const CLIP_DESCRIPTION d = RandomClip(k.compact, k.reach, &r);
      WINDOW_CLIP c(d);
      for (uint32_t key = 0; key < 3; ++key) {
        ANIM_JOINT pose[ANIM_POSE_JOINTS];
        // Root turns are not written, so the root heading correction leaves slot 0 alone.
        Anim_SamplePose(c.Clip(), nullptr, key / 30.0f, 0xF, 0, pose);
        for (uint32_t j = 0; j < 4; ++j) {
          // One and a half steps are 1.5 x 23/16384 = 0.0021 for compact and 1.5 x 23/524288 =
          // 0.000066 for full, just inside the limits of the table. Translations are rounded, so
          // half a step is enough there.
          EXPECT_LE(RotationError(pose[j].rotation, d.keys[key][j].rotation), k.rotation) << k.compact << " " << j;
          EXPECT_NEAR(pose[j].translation.x, d.keys[key][j].translation.x, k.translation);
          EXPECT_NEAR(pose[j].translation.y, d.keys[key][j].translation.y, k.translation);
          EXPECT_NEAR(pose[j].translation.z, d.keys[key][j].translation.z, k.translation);
          EXPECT_EQ(pose[j].translation.w, 1.0f);
        }
      }
    }
  }
}

TEST(AnimPose, BetweenKeysTheSampleIsTheBlendOfTheTwoKeyPoses) {
  DRAWS r;
  // No root turns are set here either; with them slot 0 would be blended in the turning root frame
  // and would not match the plain blend below.
  const CLIP_DESCRIPTION d = RandomClip(0, 100.0f, &r);
  WINDOW_CLIP c(d);
  ANIM_JOINT k0[ANIM_POSE_JOINTS], k1[ANIM_POSE_JOINTS], mid[ANIM_POSE_JOINTS], blend[ANIM_POSE_JOINTS];
  Anim_SampleKeyPose(c.Clip(), 0, 0xF, 0, nullptr, k0);
  Anim_SampleKeyPose(c.Clip(), 1, 0xF, 0, nullptr, k1);
  // Keys lie 1/30 s apart, so a quarter of that time must equal a blend with weight 0.25.
  Anim_SamplePose(c.Clip(), nullptr, 0.25f / 30.0f, 0xF, 0, mid);
  Anim_BlendPoseMasked(k0, k1, 0xF, 0, nullptr, 0.25f, blend);
  for (uint32_t j = 0; j < 4; ++j) {
    // Mask 0xF covers joints 0 to 3; the rest of these arrays is uninitialised and must not be
    // compared.
    EXPECT_LE(RotationError(mid[j].rotation, blend[j].rotation), 1e-5f);
    EXPECT_NEAR(mid[j].translation.x, blend[j].translation.x, 1e-4f);
  }
}

// A one-joint full-form clip whose single key pose is given as raw words.
struct RAW_CLIP {
  std::vector<uint8_t> bytes;
  void* store;
  ANIM_CLIP* clip;
  // Plain supplies a valid two-key layout, and the constructor then replaces just the key pose
  // words.
  explicit RAW_CLIP(uint32_t flags, const int16_t rotation[3], const int16_t translation[3]) {
    CLIP_DESCRIPTION d = Plain(2, 1);
    d.flags = flags;
    d.rotation_mask = d.translation_mask = 1;
    EXPECT_TRUE(ClipWriter_Build(d, &bytes));
    // The object owns these pages and its destructor frees them by bytes.size(), so bytes must
    // keep its size and the object must not be copied.
    store = Window_AllocPages(bytes.size(), 1);
    std::memcpy(store, bytes.data(), bytes.size());
    clip = static_cast<ANIM_CLIP*>(store);
    Anim_FixUpRecord(clip);
    // key_poses is read after Anim_FixUpRecord has run on the copied record. The clip exposes it
    // as const, hence the cast for writing.
    uint8_t* key = const_cast<uint8_t*>(clip->key_poses.get());
    // Each full-form key takes 12 bytes, three rotation words and then three translation words.
    // Both keys get the same words, so the sampled time does not matter.
    for (int k = 0; k < 2; ++k) {
      std::memcpy(key + 12 * k, rotation, 6);
      std::memcpy(key + 12 * k + 6, translation, 6);
    }
  }
  ~RAW_CLIP() { Window_FreePages(store, bytes.size()); }
};

TEST(AnimPose, TheSelectorPlacesTheRebuiltComponentAndMirroringReflects) {
  // Three stored components of 0.25 (15 bits); the rebuilt one is sqrt(1 - 3 x 0.25^2).
  const int16_t third = static_cast<int16_t>(std::lround(0.25 * 524288 / 23));
  struct CASE {
    uint16_t s;
    int index;  // of the rebuilt component in (w, x, y, z)
  };
  for (const CASE& k : {CASE{0, 0}, CASE{1, 1}, CASE{2, 2}, CASE{3, 3}}) {
    // The selector is split over the top bits of the first two words, high bit first: s = 2 sets
    // bit 15 of word 0 only, s = 3 sets it in both. The value 5699 leaves that bit free.
    const int16_t rotation[3] = {static_cast<int16_t>(third | ((k.s >> 1) << 15)),
                                 static_cast<int16_t>(third | ((k.s & 1) << 15)), third};
    const int16_t translation[3] = {128 * 10, 128 * 2, -128 * 3};
    for (uint32_t flags : {0u, static_cast<uint32_t>(ANIM_CLIP_MIRRORED)}) {
      RAW_CLIP c(flags, rotation, translation);
      ANIM_JOINT pose[ANIM_POSE_JOINTS];
      // The fill gives joint 1 a known pattern, which the last check of the loop looks for.
      std::memset(pose, 0x7F, sizeof pose);
      Anim_SamplePose(c.clip, nullptr, 0.0f, 1, 0, pose);
      float q[4] = {pose[0].rotation.w, pose[0].rotation.x, pose[0].rotation.y, pose[0].rotation.z};
      // The value is taken from the rounded word and not from 0.25: 5699 x 23 / 524288 is
      // 0.2500095, and that difference alone would exceed the 1e-6 tolerance.
      const float small = third * (23.0f / 524288.0f);
      float want[4];
      want[k.index] = std::sqrt(1.0f - 3 * small * small);
      // The index wraps at 4 and so fills the three other components: for index 3 these are 0, 1
      // and 2.
      for (int i = 1; i < 4; ++i) want[(k.index + i) & 3] = small;
      // Mirroring reflects across the plane x = 0: rotation y and z change sign, and so does
      // translation x, while w, x and the other two translations stay.
      if (flags) {
        want[2] = -want[2];
        want[3] = -want[3];
      }
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(q[i], want[i], 1e-6f) << k.s << " " << flags << " " << i;
      EXPECT_FLOAT_EQ(pose[0].translation.x, flags ? -10.0f : 10.0f);
      EXPECT_FLOAT_EQ(pose[0].translation.y, 2.0f);
      EXPECT_FLOAT_EQ(pose[0].translation.z, -3.0f);
      uint8_t untouched[32];
      std::memset(untouched, 0x7F, 32);
      EXPECT_EQ(std::memcmp(&pose[1], untouched, 32), 0) << "only the masked joint is written";
    }
  }
}

TEST(AnimPose, TheRootTranslationIsBlendedInTheTurningRootFrame) {
  // Root joint 10 cm along x in both keys while the root turns a quarter:
  // the later key turned by the turn is (0, 0, -10), the halfway blend
  // (5, 0, -5), turned back by half the turn (7.07, 0, 0).
  CLIP_DESCRIPTION d = Plain(2, 1);
  d.translation_mask = 1;
  d.keys = {{Joint({1, 0, 0, 0}, 10, 0, 0)}, {Joint({1, 0, 0, 0}, 10, 0, 0)}};
  // The last number is the heading, where 65536 would be a full circle, so 16384 is the quarter
  // turn.
  d.root_keys = {{0, 0, 0, 0}, {0, 0, 0, 16384}};
  WINDOW_CLIP c(d);
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  Anim_SamplePose(c.Clip(), nullptr, 0.5f / 30.0f, 1, 0, pose);
  EXPECT_NEAR(pose[0].translation.x, 7.0710678f, 1e-3f);
  EXPECT_NEAR(pose[0].translation.z, 0.0f, 1e-3f);
  // The flag is changed in the description, so a second clip has to be built from it. Both keys
  // hold 10 cm, so a plain blend stays at 10.
  d.flags = ANIM_CLIP_NO_ROOT_HEADING;
  WINDOW_CLIP flat(d);
  Anim_SamplePose(flat.Clip(), nullptr, 0.5f / 30.0f, 1, 0, pose);
  EXPECT_NEAR(pose[0].translation.x, 10.0f, 1e-4f) << "without root headings nothing turns";
}

TEST(AnimPose, PackThenUnpackRoundTripsTo15BitsAndASixteenthOfACentimetre) {
  DRAWS r;
  for (int i = 0; i < 500; ++i) {
    const ANIM_JOINT j = Joint(r.Unit(), r.Next() * 900.0f, r.Next() * 300.0f, r.Next() * 900.0f);
    ANIM_PACKED_JOINT packed;
    ANIM_JOINT back;
    Anim_PackJoint(&j, &packed, 0);
    Anim_UnpackJoint(&back, &packed, 0);
    EXPECT_LE(RotationError(back.rotation, j.rotation), 8e-5f);
    // Packed translations move in steps of 1/16 cm, so rounding costs at most half a step, 1/32;
    // the 1e-4 allows for float error.
    EXPECT_NEAR(back.translation.x, j.translation.x, 1.0f / 32 + 1e-4f);
    EXPECT_NEAR(back.translation.y, j.translation.y, 1.0f / 32 + 1e-4f);
    EXPECT_NEAR(back.translation.z, j.translation.z, 1.0f / 32 + 1e-4f);
    EXPECT_EQ(back.translation.w, 1.0f);
  }
  // Raw joints (map kind not 0) keep their first 12 bytes and clear the rest.
  ANIM_JOINT_MAP map = *Anim_GetIdentityJointMap();
  // Joint 0 keeps kind 0 and takes the quantised path, so one pass covers both kinds side by side.
  map.rows[1].kind = 1;
  ANIM_JOINT pose[2] = {Joint({0, 0, 1, 0}, 1, 2, 3), Joint({0.5f, 0.25f, 0.125f, 9}, 7, 8, 9)};
  ANIM_PACKED_JOINT packed[2];
  ANIM_JOINT back[2];
  Anim_PackPose(pose, packed, 2, &map);
  Anim_UnpackPose(back, packed, 2, &map);
  EXPECT_NEAR(back[0].rotation.y, 1.0f, 1e-6f);
  // The 12 bytes are rotation w, x and y; the 9 in rotation z and the whole translation are lost
  // and read back as 0.
  EXPECT_EQ(std::memcmp(&back[1], &pose[1], 12), 0);
  EXPECT_EQ(back[1].rotation.z, 0.0f);
  EXPECT_EQ(back[1].translation.x, 0.0f);
}

TEST(AnimPose, NamedChannelsSampleTheirKeysIntoTheMappedSlot) {
  CLIP_DESCRIPTION d = Plain(2);
  DRAWS r;
  CLIP_WRITER_NAMED_CHANNEL ball;
  ball.name_hash = 0x7432485Bu;
  ball.joint = 14;
  ball.keys = {Joint(r.Unit(), 10, 20, 30), Joint(r.Unit(), 20, 40, 60)};
  CLIP_WRITER_NAMED_CHANNEL none;
  none.name_hash = 0x7F115583u;
  none.keys = ball.keys;
  // The channel without a joint comes first, so finding the other one must give index 1, which a
  // default of 0 could not pass for.
  d.named = {none, ball};
  WINDOW_CLIP c(d);
  EXPECT_EQ(Anim_GetNamedChannelCount(c.Clip()), 2);
  EXPECT_EQ(Anim_FindNamedChannel(c.Clip(), 0x7432485Bu), 1);
  EXPECT_EQ(Anim_HasNamedChannel(c.Clip(), 0x12345678u), 0);
  ANIM_JOINT_MAP map = *Anim_GetIdentityJointMap();
  // Anim_SampleNamedKeys takes the map and reports slot 40, while Anim_SampleChannelTransform
  // below takes none and reports joint 14 itself.
  map.rows[14].slot = 40;
  ANIM_NAMED_KEY k0, k1;
  // The return value is the blend fraction between the two keys, which come back unblended in k0
  // and k1.
  EXPECT_NEAR(Anim_SampleNamedKeys(c.Clip(), 1, 0.5f / 30.0f, &map, &k0, &k1), 0.5f, 1e-5f);
  EXPECT_EQ(k0.slot, 40);
  EXPECT_LE(RotationError(k1.joint.rotation, ball.keys[1].rotation), 8e-5f);
  ANIM_NAMED_KEY t;
  Anim_SampleChannelTransform(c.Clip(), 1, 0.5f / 30.0f, &t);
  EXPECT_EQ(t.slot, 14);
  // Halfway between the keys' y values of 20 and 40.
  EXPECT_NEAR(t.joint.translation.y, 30.0f, 1.0f / 16);
  Anim_SampleChannelTransform(c.Clip(), 0, 0.0f, &t);
  EXPECT_EQ(t.slot, -1) << "a channel without a joint keeps its negative index";

  WINDOW_CLIP bare(Plain(2));
  EXPECT_EQ(Anim_GetNamedChannelCount(bare.Clip()), 0);
  EXPECT_EQ(Anim_HasNamedChannel(bare.Clip(), 0x7432485Bu), 0);
  EXPECT_EQ(Anim_FindNamedChannel(bare.Clip(), 0x7432485Bu), -1);
}

TEST(AnimPose, CurveChannelsGiveWeightPairsAndMissingOnesClearTheirSlot) {
  CLIP_DESCRIPTION d = Plain(2, 1);
  d.duration = 1.0f;
  // Curve keys are pairs of time and value with 300 time units to the second, so sampling at 0.5 s
  // reads time 150. Joint 1 reads the first curve and joint 2 the second.
  d.curves = {{{0, 9}, {300, 9}}, {{0, 4}, {100, 6}, {300, 8}}};
  WINDOW_CLIP c(d);
  ANIM_JOINT_MAP map = *Anim_GetIdentityJointMap();
  map.rows[3].slot = 7;  // joint 3 names curve 7 - 1 = 6, beyond K = 2
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  std::memset(pose, 0x55, sizeof pose);
  Anim_SamplePose(c.Clip(), &map, 0.5f, 0xE, 0, pose);
  const uint8_t* same = reinterpret_cast<const uint8_t*>(&pose[1]);
  // Both keys hold the value 9, so a single pair with the full weight 255 is given and the next
  // weight is 0.
  EXPECT_EQ(same[0], 255);
  EXPECT_EQ(same[1], 9);
  EXPECT_EQ(same[2], 0);
  // 150 of 100..300: r = 50 x 255 / 200 = 63, the earlier key heavier.
  const uint8_t* mix = reinterpret_cast<const uint8_t*>(&pose[2]);
  // 50 x 255 / 200 is 63.75, cut to 63; the earlier value 6 gets the remaining 192, so the two
  // weights still add up to 255.
  EXPECT_EQ(mix[0], 192);
  EXPECT_EQ(mix[1], 6);
  EXPECT_EQ(mix[2], 63);
  EXPECT_EQ(mix[3], 8);
  const uint8_t zero[32] = {};
  EXPECT_EQ(std::memcmp(&pose[3], zero, 32), 0);
  // Past the end the curve samples its end.
  Anim_SamplePose(c.Clip(), &map, 50.0f, 0x4, 0, pose);
  // mix still points at pose[2], so these lines read the new sample: the curve's last value, 8, at
  // full weight.
  EXPECT_EQ(mix[0], 255);
  EXPECT_EQ(mix[1], 8);
}

TEST(AnimPose, MaskedBlendsCapTheWeightSkipOtherKindsAndMergeWeightPairs) {
  ANIM_JOINT a[ANIM_POSE_JOINTS] = {}, b[ANIM_POSE_JOINTS] = {}, out[ANIM_POSE_JOINTS];
  // The length is 2 on purpose, to show that the blend normalises even when the weight is 0.
  a[0] = Joint({2, 0, 0, 0}, 0, 0, 0);
  b[0] = Joint({0, 1, 0, 0}, 10, 0, 0);
  ANIM_JOINT_MAP map = *Anim_GetIdentityJointMap();
  map.rows[1].kind = 1;
  map.rows[2].kind = 2;
  // Each pair is a weight followed by a value; a and b start zeroed, so the pairs after the first
  // have weight 0.
  const uint8_t pa[] = {200, 5}, pb[] = {100, 7};
  std::memcpy(&a[1], pa, 2);
  std::memcpy(&b[1], pb, 2);
  std::memset(&out[2], 0x33, 32);
  ANIM_JOINT marker = out[2];
  Anim_BlendPoseMasked(a, b, 0x7, 0, &map, 0.0f, out);
  EXPECT_FLOAT_EQ(out[0].rotation.w, 1.0f) << "w = 0 gives a, normalised";
  EXPECT_EQ(std::memcmp(&out[2], &marker, 32), 0) << "kind 2 untouched";
  Anim_BlendPoseMasked(a, b, 0x3, 0, &map, 0.5f, out);
  const uint8_t* pairs = reinterpret_cast<const uint8_t*>(&out[1]);
  // Each side's weights are scaled by its share of the blend: 200 x 0.5 = 100 for value 5 and 100
  // x 0.5 = 50 for value 7. Differing values stay separate pairs.
  EXPECT_EQ(pairs[0], 100);
  EXPECT_EQ(pairs[1], 5);
  EXPECT_EQ(pairs[2], 50);
  EXPECT_EQ(pairs[3], 7);
  EXPECT_EQ(pairs[4], 0);
  Anim_BlendPoseMasked(a, b, 0x1, 0, &map, 3.0f, out);
  EXPECT_NEAR(out[0].rotation.x, 1.0f, 1e-4f) << "w above 1 acts as 1";
  EXPECT_FLOAT_EQ(out[0].translation.x, 10.0f);
  Anim_BlendPoseMasked(a, b, 0x1, 0, &map, -0.5f, out);
  // A negative weight extrapolates away from b: 0 + (-0.5) x 10 = -5.
  EXPECT_FLOAT_EQ(out[0].translation.x, -5.0f) << "no lower cap";
}

TEST(AnimPose, PoseMatricesHoldTheRotationAndTheTranslationRow) {
  DRAWS r;
  ANIM_JOINT joints[3];
  for (ANIM_JOINT& j : joints) j = Joint(r.Unit(), r.Next() * 50, r.Next() * 50, r.Next() * 50);
  KZMATRIX m[3], rotation;
  Anim_PoseToMatrices(m, joints, 3);
  for (int i = 0; i < 3; ++i) {
    // The expected rotation comes from the quaternion utility, so this checks that the two
    // conversions agree and not the matrix convention itself.
    Util_QuaternionsToMatrices(&joints[i].rotation, 1, &rotation);
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) EXPECT_FLOAT_EQ(m[i].m[row][col], rotation.m[row][col]);
    EXPECT_FLOAT_EQ(m[i].m[3][0], joints[i].translation.x);
    EXPECT_FLOAT_EQ(m[i].m[3][2], joints[i].translation.z);
    EXPECT_FLOAT_EQ(m[i].m[3][3], 1.0f);
  }
  EXPECT_NEAR(Anim_QuatDistance(&joints[0].rotation, &joints[0].rotation, 0), 0.0f, 1e-6f);
  const KZQUATERNION turned{0.0f, 1.0f, 0.0f, 0.0f}, identity{1.0f, 0.0f, 0.0f, 0.0f};
  // A half turn about x has a dot product of 0 with the identity and measures 1, against 0 for
  // equal rotations.
  EXPECT_FLOAT_EQ(Anim_QuatDistance(&identity, &turned, 0), 1.0f);
  // With 1 as the last argument, even two unrelated rotations measure 0.
  EXPECT_FLOAT_EQ(Anim_QuatDistance(&joints[0].rotation, &joints[1].rotation, 1), 0.0f);
}

}  // namespace anim_pose_test
