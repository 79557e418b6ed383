/*
 * Checks the pose code from stored key bytes through sampling and blending to matrices and dual
 * quaternions. The tests build clips from descriptions or lay out raw key words, run the code on
 * them, and compare the result with a bound taken from the storage step, with a slower
 * joint-by-joint path, or byte for byte. Many buffers are first filled with a marker byte, so that
 * a slot written by mistake, or one left unwritten, shows. Random input comes from a fixed-seed
 * generator local to the test that uses it, so tests share no draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "gameplay/anim/clip/anim_player.h"

#include "gameplay/anim/clip/anim_pose.h"
#include "tests/support/clip_fixture.h"
#include "tools/anim/key_reference.h"
#include "tools/anim/pose_trace.h"

namespace anim_pose_test {

using clip_fixture::Joint;
using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;

// Deterministic unit quaternions and translations.
struct DRAWS {
  // The sequence restarts at this seed with each new DRAWS, so a failure repeats with the same
  // values. Adding or removing a draw in a test shifts the values drawn after it.
  uint32_t state = 12345;
  float Next() {
    state = state * 1664525u + 1013904223u;
    // The low 8 bits are dropped because the remaining 24 fit a float exactly. Dividing by 2^24
    // gives [0, 1), so the result lies in [-1, 1): a shifted state of 0 gives -1, and 1 itself is
    // not reached.
    return static_cast<float>(state >> 8) / 16777216.0f * 2.0f - 1.0f;
  }
  KZQUATERNION Unit() {
    // Braced initialisers are evaluated left to right, so the four draws fill the members in a
    // fixed order on any compiler.
    KZQUATERNION q{Next(), Next(), Next(), Next()};
    const float n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    return {q.w / n, q.x / n, q.y / n, q.z / n};
  }
};

// Same rotation: q or -q.
float RotationError(const KZQUATERNION& a, const KZQUATERNION& b) {
  // A negative dot product means the two lie on opposite signs, so b is flipped before comparing.
  // The result is the largest difference in one component, not an angle.
  const float d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
  const float s = d < 0 ? -1.0f : 1.0f;
  return std::fmax(std::fmax(std::fabs(a.w - s * b.w), std::fabs(a.x - s * b.x)),
                   std::fmax(std::fabs(a.y - s * b.y), std::fabs(a.z - s * b.z)));
}

// Four joints, every one with both channels, random keys.
CLIP_DESCRIPTION RandomClip(int compact, float reach, DRAWS* r) {
  CLIP_DESCRIPTION d = Plain(3, 4);
  d.compact = compact;
  d.rotation_mask = d.translation_mask = 0xF;
  for (auto& key : d.keys)
    for (ANIM_JOINT& j : key) j = Joint(r->Unit(), r->Next() * reach, r->Next() * reach * 0.5f, r->Next() * reach);
  return d;
}

TEST(AnimPose, WrittenClipsSampleBackToTheirKeyPrecision) {
  // The reach stays inside what each form can store: signed 10-bit values in 0.25 cm steps end at
  // 127.75 cm, and 16-bit values in 1/128 cm steps just under 256 cm. The rotation bounds leave a
  // little room over three half steps: 1.5 x 23/16384 is 0.0021 against 0.0025, and 1.5 x
  // 23/524288 is 0.000066 against 0.00008.
  struct CASE {
    int compact;
    float reach, rotation, translation;
  };
  // Compact: 10-bit steps of 23/16384 and 0.25 cm; full: 15-bit steps of 23/524288 and 1/128 cm
  // (the rebuilt component, at least 0.5, carries up to three halves of a step).
  const CASE cases[] = {{1, 120.0f, 2.5e-3f, 0.126f}, {0, 250.0f, 8e-5f, 1.0f / 256 + 1e-4f}};
  DRAWS r;
  for (const CASE& k : cases) {
    for (int round = 0; round < 20; ++round) {
      const CLIP_DESCRIPTION d = RandomClip(k.compact, k.reach, &r);
      WINDOW_CLIP c(d);
      // At 30 keys a second, key / 30.0f falls on a stored key to within float rounding, so the
      // sample shows the storage error and practically no blending.
      for (uint32_t key = 0; key < 3; ++key) {
        ANIM_JOINT pose[ANIM_POSE_JOINTS];
        // Root turns are not written, so the root heading correction leaves slot 0 alone.
        Anim_SamplePose(c.Clip(), nullptr, key / 30.0f, 0xF, 0, pose);
        for (uint32_t j = 0; j < 4; ++j) {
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
  const CLIP_DESCRIPTION d = RandomClip(0, 100.0f, &r);
  WINDOW_CLIP c(d);
  ANIM_JOINT k0[ANIM_POSE_JOINTS], k1[ANIM_POSE_JOINTS], mid[ANIM_POSE_JOINTS], blend[ANIM_POSE_JOINTS];
  // The expected pose is put together one step at a time: decode key 0, decode key 1, blend by
  // 0.25. A time of 0.25 / 30 s is a quarter of the way between the two. The bounds are small but
  // not zero, since the fraction worked out from the time need not be exactly 0.25.
  Anim_SampleKeyPose(c.Clip(), 0, 0xF, 0, nullptr, k0);
  Anim_SampleKeyPose(c.Clip(), 1, 0xF, 0, nullptr, k1);
  Anim_SamplePose(c.Clip(), nullptr, 0.25f / 30.0f, 0xF, 0, mid);
  Anim_BlendPoseMasked(k0, k1, 0xF, 0, nullptr, 0.25f, blend);
  for (uint32_t j = 0; j < 4; ++j) {
    EXPECT_LE(RotationError(mid[j].rotation, blend[j].rotation), 1e-5f);
    EXPECT_NEAR(mid[j].translation.x, blend[j].translation.x, 1e-4f);
  }
}

// Decoded keys and whole samples are kept between samples; a kept one may
// answer only for the same key bytes, root headings, joint map and clip
// flags. Each change is made in place (same addresses) after two samples,
// and the next sample must equal that of a fresh clip given the same change,
// at addresses nothing kept names.
TEST(AnimPose, KeptKeysAndSamplesAnswerOnlyForTheSameBytesMapAndFlags) {
  DRAWS r;
  const CLIP_DESCRIPTION d = RandomClip(0, 100.0f, &r);
  // The sample time used below lies between keys 1 and 2, so both variants change something it
  // reads: one replaces joint 2 in key 1, the other the root heading in key 2. A joint changed in
  // key 0 alone would not show in the pose.
  CLIP_DESCRIPTION other = d;
  other.keys[1][2] = Joint(r.Unit(), 7.0f, 8.0f, 9.0f);
  CLIP_DESCRIPTION turned = d;
  // With 16384 as a quarter turn, 4096 is 22.5 degrees.
  turned.root_keys[2].heading = 4096;
  const WINDOW_CLIP key_source(other), heading_source(turned);
  struct CASE {
    const char* name;
    const WINDOW_CLIP* source;
    // Run once on the clip and map already sampled and once on a fresh pair, so it must do the
    // same to both and keep no state between calls.
    void (*change)(ANIM_CLIP* clip, ANIM_JOINT_MAP* map, const WINDOW_CLIP& source);
  };
  const auto rewrite = [](ANIM_CLIP* clip, ANIM_JOINT_MAP*, const WINDOW_CLIP& source) {
    // Both sources have the same counts as the clip they overwrite, so the copy fits its storage.
    // The copied bytes are the stored form, so the record is fixed up again before the next
    // sample.
    std::memcpy(clip, source.stored.data(), source.stored.size());
    Anim_FixUpRecord(clip);
  };
  const CASE cases[] = {
      {"key bytes rewritten in place", &key_source, rewrite},
      {"root headings rewritten in place", &heading_source, rewrite},
      {"a joint map row changed", nullptr, [](ANIM_CLIP*, ANIM_JOINT_MAP* map, const WINDOW_CLIP&) {
         // Joints 1 and 3 trade slots while the key bytes stay the same, so only the map can tell
         // a kept sample that it is out of date.
         map->rows[1] = {0, 3, 3};
         map->rows[3] = {0, 1, 1};
       }},
      {"a joint map kind changed", nullptr, [](ANIM_CLIP*, ANIM_JOINT_MAP* map, const WINDOW_CLIP&) {
         // Kind 2 takes joint 2 out of the sample, so its slot in the expected pose keeps the fill
         // byte.
         map->rows[2].kind = 2;
       }},
      {"the clip mirrored", nullptr, [](ANIM_CLIP* clip, ANIM_JOINT_MAP*, const WINDOW_CLIP&) {
         clip->word_b ^= ANIM_CLIP_MIRRORED;
       }},
  };
  const float t = 1.25f / 30.0f;
  for (const CASE& k : cases) {
    SCOPED_TRACE(k.name);
    // Cases without a source ignore this argument, but a reference still needs an object to bind
    // to.
    const WINDOW_CLIP& source = k.source ? *k.source : key_source;
    WINDOW_CLIP c(d);
    ANIM_JOINT_MAP map = *Anim_GetIdentityJointMap();
    ANIM_JOINT before[ANIM_POSE_JOINTS], again[ANIM_POSE_JOINTS], after[ANIM_POSE_JOINTS], want[ANIM_POSE_JOINTS];
    // All four buffers start alike, so slots that a sample leaves alone compare equal and whole
    // arrays can be compared. The size is taken from an array because p is only a pointer.
    for (ANIM_JOINT* p : {before, again, after, want}) std::memset(p, 0x7F, sizeof before);
    Anim_SamplePose(c.Clip(), &map, t, 0xF, 0, before);
    Anim_SamplePose(c.Clip(), &map, t, 0xF, 0, again);
    EXPECT_EQ(std::memcmp(before, again, sizeof before), 0) << "a kept sample answers as the sample";
    k.change(c.Clip(), &map, source);
    Anim_SamplePose(c.Clip(), &map, t, 0xF, 0, after);
    // The first clip is still alive here, which is what keeps the fresh one off its addresses.
    WINDOW_CLIP fresh(d);
    ANIM_JOINT_MAP fresh_map = *Anim_GetIdentityJointMap();
    k.change(fresh.Clip(), &fresh_map, source);
    Anim_SamplePose(fresh.Clip(), &fresh_map, t, 0xF, 0, want);
    // Without this check, a change that never reaches the pose would let an outdated answer pass
    // the next comparison.
    EXPECT_NE(std::memcmp(before, want, sizeof before), 0) << "the change shows in the pose";
    EXPECT_EQ(std::memcmp(after, want, sizeof after), 0);
  }
}

// A repeated sample writes what the first one wrote and nothing else: a
// joint of another kind keeps the caller's bytes, a masked slot past the
// joints without a curve channel is cleared. A curve channel is read afresh
// each time, so a channel rewritten in place shows at once.
TEST(AnimPose, ARepeatedSampleWritesTheSameSlotsAsTheFirst) {
  DRAWS r;
  const WINDOW_CLIP c(RandomClip(1, 50.0f, &r));
  ANIM_JOINT_MAP map = *Anim_GetIdentityJointMap();
  map.rows[2].kind = 2;
  const float t = 0.6f / 30.0f;
  ANIM_JOINT first[ANIM_POSE_JOINTS], second[ANIM_POSE_JOINTS];
  // The two fills differ, so a slot that either call skipped would not match in the other buffer.
  // Equality in slots 0, 1 and 3 therefore means that both calls wrote them.
  std::memset(first, 0x11, sizeof first);
  std::memset(second, 0x22, sizeof second);
  // Mask 0x3F covers the clip's four joints and the two slots after them. Slots 4 and 5 are
  // cleared, while slot 2, by its kind, and slots 6 and up, by the mask, keep their fill.
  Anim_SamplePose(c.Clip(), &map, t, 0x3F, 0, first);
  Anim_SamplePose(c.Clip(), &map, t, 0x3F, 0, second);
  const uint8_t zero[32] = {};
  for (int32_t j = 0; j < ANIM_POSE_JOINTS; ++j) {
    SCOPED_TRACE(j);
    if (j == 0 || j == 1 || j == 3) {
      EXPECT_EQ(std::memcmp(&first[j], &second[j], sizeof first[j]), 0);
    } else if (j == 4 || j == 5) {
      EXPECT_EQ(std::memcmp(&first[j], zero, 32), 0);
      EXPECT_EQ(std::memcmp(&second[j], zero, 32), 0);
    } else {
      EXPECT_EQ(reinterpret_cast<const uint8_t*>(&first[j])[0], 0x11);
      EXPECT_EQ(reinterpret_cast<const uint8_t*>(&second[j])[0], 0x22);
    }
  }

  CLIP_DESCRIPTION d = Plain(2, 1);
  d.duration = 1.0f;
  d.rotation_mask = d.translation_mask = 1;
  // With one joint, curve 0 answers to mask bit 1. A time of 0.5 s is 150 on the curve's 1/300 s
  // scale, between the keys at 100 and 300 and nearer the first. The heavier pair comes first, so
  // byte 1 holds the value of the key at 100: 6 here, and 7 after the rewrite.
  d.curves = {{{0, 4}, {100, 6}, {300, 8}}};
  CLIP_DESCRIPTION changed = d;
  changed.curves = {{{0, 5}, {100, 7}, {300, 9}}};
  WINDOW_CLIP curve(d);
  const WINDOW_CLIP source(changed);
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  Anim_SamplePose(curve.Clip(), nullptr, 0.5f, 0x3, 0, pose);
  Anim_SamplePose(curve.Clip(), nullptr, 0.5f, 0x3, 0, pose);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&pose[1])[1], 6);
  std::memcpy(curve.Clip(), source.stored.data(), source.stored.size());
  Anim_FixUpRecord(curve.Clip());
  Anim_SamplePose(curve.Clip(), nullptr, 0.5f, 0x3, 0, pose);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&pose[1])[1], 7);
}

// A one-joint full-form clip whose single key pose is given as raw words.
struct RAW_CLIP {
  std::vector<uint8_t> bytes;
  void* store;
  ANIM_CLIP* clip;
  // The writer first lays out a valid two-key clip, and its key words are then overwritten, which
  // gives the test control over the exact bits. EXPECT_TRUE is used because gtest's fatal
  // assertions cannot be used in a constructor.
  explicit RAW_CLIP(uint32_t flags, const int16_t rotation[3], const int16_t translation[3]) {
    CLIP_DESCRIPTION d = Plain(2, 1);
    d.flags = flags;
    d.rotation_mask = d.translation_mask = 1;
    EXPECT_TRUE(ClipWriter_Build(d, &bytes));
    // The clip lives in its own pages, not in the vector. The vector's size is used again to free
    // them, so it must not be resized afterwards.
    store = Window_AllocPages(bytes.size(), 1);
    std::memcpy(store, bytes.data(), bytes.size());
    clip = static_cast<ANIM_CLIP*>(store);
    Anim_FixUpRecord(clip);
    uint8_t* key = const_cast<uint8_t*>(clip->key_poses.get());
    // A full-form key of one joint takes 12 bytes: three 16-bit rotation words, then three
    // translation words. Both keys get the same words, so the sample does not depend on how they
    // are blended.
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
    // The selector is split over the top bits of the first two words, high bit first: selector 2
    // marks only the first word, selector 1 only the second, and selector 3 both.
    const int16_t rotation[3] = {static_cast<int16_t>(third | ((k.s >> 1) << 15)),
                                 static_cast<int16_t>(third | ((k.s & 1) << 15)), third};
    // At 128 units to the centimetre these read back as 10, 2 and -3.
    const int16_t translation[3] = {128 * 10, 128 * 2, -128 * 3};
    for (uint32_t flags : {0u, static_cast<uint32_t>(ANIM_CLIP_MIRRORED)}) {
      RAW_CLIP c(flags, rotation, translation);
      ANIM_JOINT pose[ANIM_POSE_JOINTS];
      std::memset(pose, 0x7F, sizeof pose);
      Anim_SamplePose(c.clip, nullptr, 0.0f, 1, 0, pose);
      float q[4] = {pose[0].rotation.w, pose[0].rotation.x, pose[0].rotation.y, pose[0].rotation.z};
      // Computed from the rounded word and not from 0.25, because the rounding error of about 1e-5
      // would already exceed the 1e-6 bound used below.
      const float small = third * (23.0f / 524288.0f);
      float want[4];
      want[k.index] = std::sqrt(1.0f - 3 * small * small);
      // Starts after the rebuilt component and wraps round: for index 3 it fills 0, 1 and 2.
      for (int i = 1; i < 4; ++i) want[(k.index + i) & 3] = small;
      if (flags) {
        // A reflection in the plane x = 0 turns the sign of y and z in a rotation and leaves w and
        // x. A translation changes in x alone.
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
  // Only the heading, the last field, differs between the keys: 16384 is 90 degrees.
  d.root_keys = {{0, 0, 0, 0}, {0, 0, 0, 16384}};
  WINDOW_CLIP c(d);
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  Anim_SamplePose(c.Clip(), nullptr, 0.5f / 30.0f, 1, 0, pose);
  EXPECT_NEAR(pose[0].translation.x, 7.0710678f, 1e-3f);
  EXPECT_NEAR(pose[0].translation.z, 0.0f, 1e-3f);
  // With this flag both keys are blended in one frame, so 10 and 10 give 10 and not 7.07.
  d.flags = ANIM_CLIP_NO_ROOT_HEADING;
  WINDOW_CLIP flat(d);
  Anim_SamplePose(flat.Clip(), nullptr, 0.5f / 30.0f, 1, 0, pose);
  EXPECT_NEAR(pose[0].translation.x, 10.0f, 1e-4f) << "without root headings nothing turns";
}

TEST(AnimPose, PackThenUnpackRoundTripsTo15BitsAndASixteenthOfACentimetre) {
  DRAWS r;
  for (int i = 0; i < 500; ++i) {
    // Packed joints store translation in steps of 1/16 cm, so rounding costs at most half a step,
    // the 1/32 in the bounds below. At that step 16 bits reach just under 2048 cm, well beyond the
    // 900 cm used here.
    const ANIM_JOINT j = Joint(r.Unit(), r.Next() * 900.0f, r.Next() * 300.0f, r.Next() * 900.0f);
    ANIM_PACKED_JOINT packed;
    ANIM_JOINT back;
    Anim_PackJoint(&j, &packed, 0);
    Anim_UnpackJoint(&back, &packed, 0);
    EXPECT_LE(RotationError(back.rotation, j.rotation), 8e-5f);
    EXPECT_NEAR(back.translation.x, j.translation.x, 1.0f / 32 + 1e-4f);
    EXPECT_NEAR(back.translation.y, j.translation.y, 1.0f / 32 + 1e-4f);
    EXPECT_NEAR(back.translation.z, j.translation.z, 1.0f / 32 + 1e-4f);
    EXPECT_EQ(back.translation.w, 1.0f);
  }
  // Raw joints (map kind not 0) keep their first 12 bytes and clear the rest.
  ANIM_JOINT_MAP map = *Anim_GetIdentityJointMap();
  map.rows[1].kind = 1;
  // Twelve bytes are three floats: w, x and y. The 9 in z lies beyond them, so it must come back
  // as 0 along with the translation. Joint 0 keeps kind 0 and is packed as a rotation beside the
  // raw joint.
  ANIM_JOINT pose[2] = {Joint({0, 0, 1, 0}, 1, 2, 3), Joint({0.5f, 0.25f, 0.125f, 9}, 7, 8, 9)};
  ANIM_PACKED_JOINT packed[2];
  ANIM_JOINT back[2];
  Anim_PackPose(pose, packed, 2, &map);
  Anim_UnpackPose(back, packed, 2, &map);
  EXPECT_NEAR(back[0].rotation.y, 1.0f, 1e-6f);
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
  // No joint is set for this channel, which is what the final slot check of -1 relies on.
  none.name_hash = 0x7F115583u;
  none.keys = ball.keys;
  // The order here gives the channel index used below: 0 for the channel without a joint, 1 for
  // the ball.
  d.named = {none, ball};
  WINDOW_CLIP c(d);
  EXPECT_EQ(Anim_GetNamedChannelCount(c.Clip()), 2);
  EXPECT_EQ(Anim_FindNamedChannel(c.Clip(), 0x7432485Bu), 1);
  EXPECT_EQ(Anim_HasNamedChannel(c.Clip(), 0x12345678u), 0);
  ANIM_JOINT_MAP map = *Anim_GetIdentityJointMap();
  // Only Anim_SampleNamedKeys is given the map, so it reports slot 40. Anim_SampleChannelTransform
  // gets no map and reports joint 14 itself.
  map.rows[14].slot = 40;
  ANIM_NAMED_KEY k0, k1;
  // The two keys come back unblended, and the return value is the fraction between them: 0.5 / 30
  // s is half-way from key 0 to key 1. Anim_SampleChannelTransform does the blend itself, so y
  // comes out half-way between 20 and 40.
  EXPECT_NEAR(Anim_SampleNamedKeys(c.Clip(), 1, 0.5f / 30.0f, &map, &k0, &k1), 0.5f, 1e-5f);
  EXPECT_EQ(k0.slot, 40);
  EXPECT_LE(RotationError(k1.joint.rotation, ball.keys[1].rotation), 8e-5f);
  ANIM_NAMED_KEY t;
  Anim_SampleChannelTransform(c.Clip(), 1, 0.5f / 30.0f, &t);
  EXPECT_EQ(t.slot, 14);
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
  // The clip has one joint, so curve 0 answers to mask bit 1 and curve 1 to mask bit 2.
  d.curves = {{{0, 9}, {300, 9}}, {{0, 4}, {100, 6}, {300, 8}}};
  WINDOW_CLIP c(d);
  ANIM_JOINT_MAP map = *Anim_GetIdentityJointMap();
  map.rows[3].slot = 7;  // joint 3 names curve 7 - 1 = 6, beyond K = 2
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  std::memset(pose, 0x55, sizeof pose);
  // The map's slot picks the curve to read, but the result goes to the joint's own index. That is
  // why joint 3, which names a curve the clip lacks, clears pose[3] and not pose[7].
  Anim_SamplePose(c.Clip(), &map, 0.5f, 0xE, 0, pose);
  const uint8_t* same = reinterpret_cast<const uint8_t*>(&pose[1]);
  // Both keys hold 9, so their shares merge into one full pair, followed by a zero weight.
  EXPECT_EQ(same[0], 255);
  EXPECT_EQ(same[1], 9);
  EXPECT_EQ(same[2], 0);
  // 150 of 100..300: r = 50 x 255 / 200 = 63, the earlier key heavier.
  const uint8_t* mix = reinterpret_cast<const uint8_t*>(&pose[2]);
  EXPECT_EQ(mix[0], 192);
  EXPECT_EQ(mix[1], 6);
  EXPECT_EQ(mix[2], 63);
  EXPECT_EQ(mix[3], 8);
  const uint8_t zero[32] = {};
  EXPECT_EQ(std::memcmp(&pose[3], zero, 32), 0);
  // Past the end the curve samples its end.
  Anim_SamplePose(c.Clip(), &map, 50.0f, 0x4, 0, pose);
  // The pointer still refers to pose[2], which the call above has rewritten.
  EXPECT_EQ(mix[0], 255);
  EXPECT_EQ(mix[1], 8);
}

TEST(AnimPose, MaskedBlendsCapTheWeightSkipOtherKindsAndMergeWeightPairs) {
  // Zeroed joints also serve as empty lists of weight pairs. Joint 1 gets one pair below, and the
  // zero weights after it leave nothing more to blend.
  ANIM_JOINT a[ANIM_POSE_JOINTS] = {}, b[ANIM_POSE_JOINTS] = {}, out[ANIM_POSE_JOINTS];
  // The length of 2 makes normalising visible: a plain copy would give w = 2.
  a[0] = Joint({2, 0, 0, 0}, 0, 0, 0);
  b[0] = Joint({0, 1, 0, 0}, 10, 0, 0);
  ANIM_JOINT_MAP map = *Anim_GetIdentityJointMap();
  map.rows[1].kind = 1;
  map.rows[2].kind = 2;
  const uint8_t pa[] = {200, 5}, pb[] = {100, 7};
  std::memcpy(&a[1], pa, 2);
  std::memcpy(&b[1], pb, 2);
  std::memset(&out[2], 0x33, 32);
  ANIM_JOINT marker = out[2];
  Anim_BlendPoseMasked(a, b, 0x7, 0, &map, 0.0f, out);
  EXPECT_FLOAT_EQ(out[0].rotation.w, 1.0f) << "w = 0 gives a, normalised";
  EXPECT_EQ(std::memcmp(&out[2], &marker, 32), 0) << "kind 2 untouched";
  // Each list is scaled by its side's share: 200 x 0.5 = 100 for value 5, and 100 x 0.5 = 50 for
  // value 7, heavier first.
  Anim_BlendPoseMasked(a, b, 0x3, 0, &map, 0.5f, out);
  const uint8_t* pairs = reinterpret_cast<const uint8_t*>(&out[1]);
  EXPECT_EQ(pairs[0], 100);
  EXPECT_EQ(pairs[1], 5);
  EXPECT_EQ(pairs[2], 50);
  EXPECT_EQ(pairs[3], 7);
  EXPECT_EQ(pairs[4], 0);
  Anim_BlendPoseMasked(a, b, 0x1, 0, &map, 3.0f, out);
  EXPECT_NEAR(out[0].rotation.x, 1.0f, 1e-4f) << "w above 1 acts as 1";
  EXPECT_FLOAT_EQ(out[0].translation.x, 10.0f);
  // 0 + (10 - 0) x -0.5 = -5, so a negative weight carries the result away from b.
  Anim_BlendPoseMasked(a, b, 0x1, 0, &map, -0.5f, out);
  EXPECT_FLOAT_EQ(out[0].translation.x, -5.0f) << "no lower cap";
}

TEST(AnimPose, PoseMatricesHoldTheRotationAndTheTranslationRow) {
  DRAWS r;
  ANIM_JOINT joints[3];
  for (ANIM_JOINT& j : joints) j = Joint(r.Unit(), r.Next() * 50, r.Next() * 50, r.Next() * 50);
  KZMATRIX m[3], rotation;
  Anim_PoseToMatrices(m, joints, 3);
  for (int i = 0; i < 3; ++i) {
    // Converting one quaternion alone gives the reference for the upper 3x3 part. The translation
    // sits in row 3, the layout for row vectors.
    Util_QuaternionsToMatrices(&joints[i].rotation, 1, &rotation);
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) EXPECT_FLOAT_EQ(m[i].m[row][col], rotation.m[row][col]);
    EXPECT_FLOAT_EQ(m[i].m[3][0], joints[i].translation.x);
    EXPECT_FLOAT_EQ(m[i].m[3][2], joints[i].translation.z);
    EXPECT_FLOAT_EQ(m[i].m[3][3], 1.0f);
  }
  // Equal rotations give 0, and a half turn about x against the identity gives 1. With 1 as the
  // last argument, two different rotations give 0 as well.
  EXPECT_NEAR(Anim_QuatDistance(&joints[0].rotation, &joints[0].rotation, 0), 0.0f, 1e-6f);
  const KZQUATERNION turned{0.0f, 1.0f, 0.0f, 0.0f}, identity{1.0f, 0.0f, 0.0f, 0.0f};
  EXPECT_FLOAT_EQ(Anim_QuatDistance(&identity, &turned, 0), 1.0f);
  EXPECT_FLOAT_EQ(Anim_QuatDistance(&joints[0].rotation, &joints[1].rotation, 1), 0.0f);
}


// ------------------------------------------------ decoding, four at a time

// A clip header for the decoder alone: counts, flags and masks over the
// first min(J, 32) joints.
ANIM_CLIP DecodeHeader(uint32_t joints, uint32_t rotations, uint32_t translations, int compact, int mirrored) {
  // Only the header is filled in and no key data hangs from it, so it suits calls that are handed
  // the key bytes separately.
  ANIM_CLIP c{};
  // The joint and rotation counts each have six bits before the next field starts, so 63 is the
  // most they can hold.
  c.word_a = 30u | joints << 8 | rotations << 14 | translations << 20;
  c.word_b = (compact ? ANIM_CLIP_COMPACT : 0u) | (mirrored ? ANIM_CLIP_MIRRORED : 0u) | 2u << 17;
  // Shifting a 32-bit value by 32 or more is undefined, hence the separate case. Eight joints give
  // 0xFF.
  const uint32_t listed = joints < 32 ? (1u << joints) - 1 : 0xFFFFFFFFu;
  // The masks may list more joints than there are channels. With 8 joints and 5 rotations, the
  // rotations go to joints 0 to 4 and the other mask bits find no channel.
  c.rotation_mask = c.translation_mask = listed;
  return c;
}

// The stored format read one value at a time, joint by joint.
void DecodeOneByOne(const ANIM_CLIP& c, const uint8_t* key, const ANIM_JOINT_MAP& map, ANIM_JOINT* out) {
  const uint32_t joints = Anim_ClipJointCount(&c), rotations = Anim_ClipRotationCount(&c);
  const uint32_t translations = Anim_ClipTranslationCount(&c);
  const int compact = (c.word_b & ANIM_CLIP_COMPACT) != 0, mirrored = (c.word_b & ANIM_CLIP_MIRRORED) != 0;
  // A channel is one 32-bit word in compact form and three 16-bit words in full form, for
  // rotations and translations alike.
  const uint32_t stride = compact ? 4 : 6;
  uint8_t rslot[64], tslot[64];
  // Channels beyond the mask bits keep this slot. With 63 rotations the first 32 get mapped slots
  // and the other 31 all land in slot 63, where the last one stays.
  std::memset(rslot, 63, 64);
  std::memset(tslot, 63, 64);
  for (uint32_t j = 0, r = 0, t = 0; j < joints && j < 32; ++j) {
    const uint8_t slot = mirrored ? map.rows[j].mirrored_slot : map.rows[j].slot;
    // The n-th set bit of a mask owns the n-th stored channel of that kind, so the two counters
    // advance separately and only on set bits.
    if ((c.rotation_mask >> j) & 1) rslot[r++] = slot;
    if ((c.translation_mask >> j) & 1) tslot[t++] = slot;
  }
  // Identity goes to slots 0 up to the joint count, not to the mapped slots. It has to come first,
  // because the channels below overwrite part of it.
  for (uint32_t j = 0; j < joints; ++j) out[j] = Joint({1, 0, 0, 0});
  for (uint32_t i = 0; i < rotations; ++i) {
    const uint8_t* p = key + i * stride;
    KZQUATERNION q = KeyReference_Rotation(compact, p);
    if (mirrored) q.y = -q.y, q.z = -q.z;
    out[rslot[i]].rotation = q;
  }
  for (uint32_t i = 0; i < translations; ++i) {
    // Translations start right after the last rotation, so their offset depends on the rotation
    // count.
    const uint8_t* p = key + (rotations + i) * stride;
    KZVECTOR4 v = KeyReference_Translation(compact, p);
    if (mirrored) v.x = -v.x;
    out[tslot[i]].translation = v;
  }
}

TEST(AnimPose, FourWideDecodingEqualsAJointByJointDecodeBitForBit) {
  struct CASE {
    uint32_t joints, rotations, translations;
    int compact, mirrored;
  };
  // The widest clip (63 joints and channels of each kind, those past the
  // masks' 32 joints going to slot 63), then groups that end part-way.
  const CASE cases[] = {{63, 63, 63, 0, 0}, {63, 63, 63, 1, 1}, {21, 21, 2, 1, 0},
                        {21, 21, 21, 0, 1}, {8, 5, 3, 0, 0},    {1, 1, 0, 1, 0}};
  DRAWS r;
  ANIM_JOINT_MAP map = *Anim_GetIdentityJointMap();
  // One slot field runs backwards and the other is 5j mod 63. As 5 and 63 share no factor, both
  // are permutations of 0 to 62, so no two mapped channels meet in one slot, and a decoder that
  // wrote in plain joint order would be caught.
  for (int j = 0; j < 63; ++j) map.rows[j] = {0, static_cast<uint8_t>(62 - j), static_cast<uint8_t>((j * 5) % 63)};
  for (const CASE& k : cases) {
    const ANIM_CLIP c = DecodeHeader(k.joints, k.rotations, k.translations, k.compact, k.mirrored);
    // Exactly the key's bytes on the heap: a group reading past them is an
    // overflow the sanitiser reports.
    std::vector<uint8_t> key((k.rotations + k.translations) * (k.compact ? 4u : 6u));
    // Bytes run from 1 to 254. They need not describe a unit rotation, since the two decoders only
    // have to agree.
    for (uint8_t& b : key) b = static_cast<uint8_t>(r.Next() * 127.0f + 128.0f);
    ANIM_DECODE_MAP decode;
    Anim_BuildDecodeMap(&c, &map, &decode);
    ANIM_JOINT fast[ANIM_POSE_JOINTS], slow[ANIM_POSE_JOINTS];
    std::memset(fast, 0x7F, sizeof fast);
    std::memset(slow, 0x7F, sizeof slow);
    Anim_DecodeKeyPose(fast, &c, key.data(), &decode);
    DecodeOneByOne(c, key.data(), map, slow);
    // Slot 63 is left out of the comparison, as the surplus channels overwrite one another there.
    // Comparing bytes also tells 0.0 from -0.0.
    EXPECT_EQ(std::memcmp(fast, slow, 63 * sizeof(ANIM_JOINT)), 0)
        << k.joints << " joints, " << k.rotations << "+" << k.translations << (k.compact ? " compact" : " full");
  }
}

// ------------------------------------------------------ sampling edge cases

TEST(AnimPose, SamplingEdgeCases) {
  // One compact rotation channel for joint 0, written to slot 5 by the map.
  struct ONE_CHANNEL {
    const char* name;
    uint32_t word;  // compact rotation
    int mirrored;
    KZQUATERNION want;  // (w, x, y, z)
  };
  // One hundred steps of 23/16384 are 0.1404, so the rebuilt component is sqrt(1 - 3 x 0.0197) =
  // 0.970. The word below holds three 10-bit values from bit 0 upwards and leaves bits 30 and 31
  // for the selector.
  const float step = 23.0f / 16384.0f;
  const float third = 100 * step, big = std::sqrt(1.0f - 3 * third * third);
  const uint32_t stored = 100u | 100u << 10 | 100u << 20;
  const ONE_CHANNEL one[] = {
      {"selector 0 rebuilds w", stored, 0, {big, third, third, third}},
      {"selector 3 rebuilds z", stored | 3u << 30, 0, {third, third, third, big}},
      {"a mirrored clip negates y and z", stored | 1u << 30, 1, {third, big, -third, -third}},
  };
  ANIM_JOINT_MAP map = *Anim_GetIdentityJointMap();
  // Both slot fields are 5, so plain and mirrored clips write to the same place.
  map.rows[0] = {0, 5, 5};
  for (const ONE_CHANNEL& k : one) {
    SCOPED_TRACE(k.name);
    ANIM_CLIP c = DecodeHeader(1, 1, 0, 1, k.mirrored);
    const std::vector<uint8_t> key(reinterpret_cast<const uint8_t*>(&k.word),
                                   reinterpret_cast<const uint8_t*>(&k.word) + 4);
    ANIM_DECODE_MAP decode;
    Anim_BuildDecodeMap(&c, &map, &decode);
    ANIM_JOINT pose[ANIM_POSE_JOINTS];
    std::memset(pose, 0x7F, sizeof pose);
    ANIM_JOINT untouched;
    std::memset(&untouched, 0x7F, sizeof untouched);
    Anim_DecodeKeyPose(pose, &c, key.data(), &decode);
    EXPECT_EQ(pose[0].rotation.w, 1.0f) << "joint 0's own slot starts as identity";
    EXPECT_NEAR(pose[5].rotation.w, k.want.w, step / 2);
    EXPECT_NEAR(pose[5].rotation.x, k.want.x, step / 2);
    EXPECT_NEAR(pose[5].rotation.y, k.want.y, step / 2);
    EXPECT_NEAR(pose[5].rotation.z, k.want.z, step / 2);
    for (int j = 1; j < 63; ++j) {
      if (j == 5) continue;
      EXPECT_EQ(std::memcmp(&pose[j], &untouched, 32), 0) << "slot " << j;
    }
  }

  // Curve channels: {keys, time in 1/300 s} -> the weight-pair bytes.
  struct CURVE {
    const char* name;
    std::vector<std::pair<int32_t, uint8_t>> keys;
    float tau;
    std::vector<uint8_t> want;
  };
  // The later key's share is its part of the interval times 255, cut to a whole number, and the
  // earlier key gets the rest. At 0.25 s, 75 x 255 / 300 = 63.75 gives 63 and 192; at 0.75 s it
  // gives 191 and 64. Outside the keys the end key takes 255 and, if its neighbour's value
  // differs, that value stays listed with weight 0, as in 255, 8, 0, 6.
  const CURVE curves[] = {
      {"equal values give one full pair", {{0, 9}, {300, 9}}, 0.77f, {255, 9, 0, 0}},
      {"equal values at the end", {{0, 9}, {300, 9}}, 1.0f, {255, 9, 0, 0}},
      {"the earlier key is heavier first", {{0, 4}, {300, 8}}, 0.25f, {192, 4, 63, 8}},
      {"the later key is heavier first", {{0, 4}, {300, 8}}, 0.75f, {191, 8, 64, 4}},
      {"past the last key it holds alone", {{0, 4}, {30, 6}, {60, 8}}, 5.0f, {255, 8, 0, 6}},
      {"before the first key it holds alone", {{30, 4}, {60, 8}}, -1.0f, {255, 4, 0, 8}},
      {"a one-key channel", {{0, 3}}, 2.0f, {255, 3, 0, 0}},
  };
  for (const CURVE& k : curves) {
    SCOPED_TRACE(k.name);
    // Exactly the keys on the heap: reading past the last one is reported.
    std::vector<uint32_t> channel;
    // Time fills the upper 24 bits and the value the low 8: time 300 with value 8 is 300 x 256 + 8
    // = 76808.
    for (const auto& [time, value] : k.keys) channel.push_back(static_cast<uint32_t>(time) << 8 | value);
    ANIM_JOINT slot;
    // The fill shows that the sampler clears the whole 32-byte slot, not just the pairs it writes.
    std::memset(&slot, 0x55, sizeof slot);
    Anim_SampleCurveChannel(channel.data(), static_cast<uint32_t>(channel.size()), k.tau, &slot);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&slot);
    for (size_t i = 0; i < k.want.size(); ++i) EXPECT_EQ(bytes[i], k.want[i]) << "byte " << i;
    for (size_t i = k.want.size(); i < 32; ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
  }

  // Whole clips: a one-key clip samples its key; no mask bit above J, no
  // curve sampled; a key pose sampled at mask bits past J gives identity.
  CLIP_DESCRIPTION d = Plain(1, 2);
  d.duration = 0.1f;
  d.rotation_mask = d.translation_mask = 3;
  d.keys[0] = {Joint({0, 1, 0, 0}, 4, 5, 6), Joint({0, 0, 1, 0}, 1, 2, 3)};
  // With two joints this curve answers to mask bit 2, which the first sample below leaves out.
  d.curves = {{{0, 7}, {30, 7}}};
  WINDOW_CLIP c(d);
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  std::memset(pose, 0x55, sizeof pose);
  ANIM_JOINT marker = pose[2];
  Anim_SamplePose(c.Clip(), nullptr, 0.05f, 0x3, 0, pose);
  EXPECT_LE(RotationError(pose[1].rotation, {0, 0, 1, 0}), 8e-5f);
  EXPECT_NEAR(pose[0].translation.z, 6.0f, 1.0f / 128);
  EXPECT_EQ(std::memcmp(&pose[2], &marker, 32), 0) << "no curve bit, no curve slot written";
  // Mask 0x1C asks for slots 2 to 4. Unlike Anim_SamplePose, which gives such slots a curve or
  // clears them, this call fills them with identity, so slot 2 does not show the curve.
  Anim_SampleKeyPose(c.Clip(), 0, 0x1C, 0, nullptr, pose);
  for (int j = 2; j < 5; ++j) EXPECT_EQ(pose[j].rotation.w, 1.0f) << "slot " << j;
}

// ------------------------------------------------------ blending edge cases

ANIM_JOINT Pairs(std::initializer_list<std::pair<uint8_t, uint8_t>> pairs) {
  ANIM_JOINT j;
  // The zeros matter, as they are the empty weights after the last pair. At most 16 pairs fit in
  // the 32 bytes, and the weight comes before the value in each.
  std::memset(&j, 0, sizeof j);
  uint8_t* b = reinterpret_cast<uint8_t*>(&j);
  for (const auto& [weight, value] : pairs) *b++ = weight, *b++ = value;
  return j;
}

TEST(AnimPose, BlendingEdgeCases) {
  struct WEIGHT_PAIRS {
    const char* name;
    ANIM_JOINT a, b;
    float w;
    std::vector<uint8_t> want;
  };
  // In the third case value 1 gets 64 + 64 = 128, while values 2 and 3 get 63.5 each. Both would
  // round to 64 and make 256 in all, so the last pair is cut to 63. In the eight-pair case 29 x
  // 0.5 = 14.5 becomes 15, and 23 x 0.5 = 11.5 is the ninth and lightest, so it drops out.
  const WEIGHT_PAIRS pairs[] = {
      {"distinct values keep their share", Pairs({{200, 5}}), Pairs({{100, 7}}), 0.5f, {100, 5, 50, 7}},
      {"a shared value merges", Pairs({{100, 5}}), Pairs({{50, 5}}), 0.5f, {75, 5}},
      {"heaviest first, bytes cut to 255", Pairs({{128, 1}, {127, 2}}), Pairs({{128, 1}, {127, 3}}), 0.5f,
       {128, 1, 64, 2, 63, 3}},
      {"ties keep the lower value first", Pairs({{100, 9}}), Pairs({{100, 4}}), 0.5f, {50, 4, 50, 9}},
      {"at most eight pairs, the lightest dropped",
       Pairs({{30, 1}, {29, 2}, {28, 3}, {27, 4}, {26, 5}, {25, 6}, {24, 7}, {23, 8}}),
       Pairs({{200, 9}}), 0.5f, {100, 9, 15, 1, 15, 2, 14, 3, 14, 4, 13, 5, 13, 6, 12, 7}},
      {"two empty lists", Pairs({}), Pairs({}), 0.5f, {}},
      {"a weight above 1 takes b", Pairs({{200, 5}}), Pairs({{100, 7}}), 4.0f, {100, 7}},
  };
  for (const WEIGHT_PAIRS& k : pairs) {
    SCOPED_TRACE(k.name);
    ANIM_JOINT_MAP map = *Anim_GetIdentityJointMap();
    map.rows[0].kind = 1;
    ANIM_JOINT out[ANIM_POSE_JOINTS];
    std::memset(out, 0x55, sizeof out);
    // Single joints can stand for whole poses here because mask 1 reaches index 0 only.
    Anim_BlendPoseMasked(&k.a, &k.b, 1, 0, &map, k.w, out);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&out[0]);
    for (size_t i = 0; i < k.want.size(); ++i) EXPECT_EQ(bytes[i], k.want[i]) << "byte " << i;
    for (size_t i = k.want.size(); i < 32; ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
  }

  // Key-pose averages over a three-key clip of one joint turned by 0, 90
  // and 180 degrees about y and moved 0, 10 and 20 cm along x.
  CLIP_DESCRIPTION d = Plain(3, 1);
  d.rotation_mask = d.translation_mask = 1;
  const float h = std::sqrt(0.5f);
  d.keys = {{Joint({1, 0, 0, 0}, 0, 0, 0)}, {Joint({h, 0, h, 0}, 10, 0, 0)}, {Joint({0, 0, 1, 0}, 20, 0, 0)}};
  WINDOW_CLIP c(d);
  struct KEY_LIST {
    const char* name;
    // Pairs of weight and key index, ended by a zero weight. Weights are parts of 255, and what
    // the list leaves over goes to the identity: 128 parts of key 2 move x by 20 x 128 / 255 =
    // 10.04.
    std::vector<uint8_t> list;
    float x;  // translation of the average
    KZQUATERNION rotation;
  };
  // In the two-key list the shares are 51 / 255 = 0.2 and 204 / 255 = 0.8. That gives x = 0.2 x 10
  // + 0.8 x 20 = 18 and a turn of 0.2 x 90 + 0.8 x 180 = 162 degrees, whose half angle of 81
  // degrees has cosine 0.156 and sine 0.988.
  const KEY_LIST lists[] = {
      {"an empty list is the identity", {0, 0}, 0.0f, {1, 0, 0, 0}},
      {"one key of full weight", {255, 2, 0, 0}, 20.0f, {0, 0, 1, 0}},
      {"half a key, half the identity", {128, 2, 0, 0}, 20.0f * 128 / 255, {0.70572f, 0, 0.70849f, 0}},
      {"two keys", {51, 1, 204, 2, 0, 0}, 18.0f, {0.15643f, 0, 0.98769f, 0}},
      {"a key the clip lacks counts as the identity", {255, 9, 0, 0}, 0.0f, {1, 0, 0, 0}},
  };
  for (const KEY_LIST& k : lists) {
    SCOPED_TRACE(k.name);
    std::vector<uint8_t> list = k.list;
    list.resize(16, 0);
    ANIM_JOINT out[ANIM_POSE_JOINTS];
    std::memset(out, 0x55, sizeof out);
    Anim_BlendKeyPoses(c.Clip(), list.data(), 1, 0, nullptr, out);
    EXPECT_NEAR(out[0].translation.x, k.x, 0.02f);
    EXPECT_LE(RotationError(out[0].rotation, k.rotation), 2e-3f);
  }
}

TEST(AnimPose, FourWideBlendsEqualJointByJointBlendsBitForBit) {
  DRAWS r;
  ANIM_JOINT a[ANIM_POSE_JOINTS], b[ANIM_POSE_JOINTS];
  float weights[ANIM_POSE_JOINTS];
  for (int j = 0; j < ANIM_POSE_JOINTS; ++j) {
    a[j] = Joint(r.Unit(), r.Next() * 50, r.Next() * 50, r.Next() * 50);
    // Neighbouring joints get different kinds of pair, so a group of four has to handle
    // near-equal, near-opposite and unrelated rotations side by side.
    switch (j % 4) {
      case 0:  // nearly the same rotation: the linear branch
        b[j] = Joint({a[j].rotation.w + 0.001f, a[j].rotation.x, a[j].rotation.y, a[j].rotation.z}, 1, 2, 3);
        break;
      case 1:  // nearly opposite
        // Negating all four components gives almost the same rotation, but the dot product is
        // close to -1, so the blend has to deal with the sign.
        b[j] = Joint({-a[j].rotation.w, -a[j].rotation.x, -a[j].rotation.y, -a[j].rotation.z + 0.001f}, 4, 5, 6);
        break;
      default:
        b[j] = Joint(r.Unit(), r.Next() * 50, r.Next() * 50, r.Next() * 50);
    }
    weights[j] = r.Next() * 1.5f;  // some below 0, some above 1
  }
  // Replaces the pair built for joint 5 in the loop. Dividing by its zero length would give NaN.
  b[5].rotation = {0, 0, 0, 0};
  a[5].rotation = {0, 0, 0, 0};  // a zero result stays zero
  ANIM_JOINT masked[ANIM_POSE_JOINTS], per_joint[ANIM_POSE_JOINTS], one[ANIM_POSE_JOINTS];
  Anim_BlendPoseMasked(a, b, ~0u, ~0u, nullptr, 0.3f, masked);
  Anim_BlendPosePerJoint(a, b, ~0u, ~0u, nullptr, weights, per_joint);
  for (int j = 0; j < ANIM_POSE_JOINTS; ++j) {
    Anim_BlendJoint(&one[j], &a[j], &b[j], 0.3f, 0);
    EXPECT_EQ(std::memcmp(&masked[j], &one[j], 32), 0) << "joint " << j;
    // The per-joint blend caps weights at 1, so the cap is applied by hand for the reference.
    // Weights below 0 go through unchanged.
    Anim_BlendJoint(&one[j], &a[j], &b[j], weights[j] > 1.0f ? 1.0f : weights[j], 0);
    EXPECT_EQ(std::memcmp(&per_joint[j], &one[j], 32), 0) << "joint " << j;
  }
  // The output may be an input.
  ANIM_JOINT in_place[ANIM_POSE_JOINTS];
  std::memcpy(in_place, a, sizeof a);
  Anim_BlendPoseMasked(in_place, b, ~0u, ~0u, nullptr, 0.3f, in_place);
  EXPECT_EQ(std::memcmp(in_place, masked, sizeof masked), 0);
  // Masks that leave runs of eight, of four and single joints.
  ANIM_JOINT partial[ANIM_POSE_JOINTS];
  // Starting from b gives the slots outside the mask known contents, so a stray write to them
  // shows.
  std::memcpy(partial, b, sizeof b);
  // The set bits are 4 to 6, 8 to 19, 24 to 31 and 36 to 59: runs of 3, 12, 8 and 24. The gap at
  // 32 to 35 falls at the start of the upper mask word.
  const uint64_t mask = 0x0FFFFFF0FF0FFF70ull;
  Anim_BlendPoseMasked(a, b, static_cast<uint32_t>(mask), static_cast<uint32_t>(mask >> 32), nullptr, 0.3f, partial);
  for (int j = 0; j < ANIM_POSE_JOINTS; ++j)
    EXPECT_EQ(std::memcmp(&partial[j], (mask >> j) & 1 ? &masked[j] : &b[j], 32), 0) << "joint " << j;
}

TEST(AnimPose, NormalisedCopiesFollowThePlayersJointKinds) {
  ANIM_JOINT_MAP map = *Anim_GetIdentityJointMap();
  map.rows[2].kind = 1;
  ANIM_PLAYER player{};
  // The copy takes joint kinds from the player's map, and the rest of the player can stay zero.
  player.joint_map = &map;
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  for (ANIM_JOINT& j : pose) j = Joint({2, 0, 0, 0}, 1, 2, 3);
  pose[1].rotation = {0, 0, 0, 0};
  pose[2] = Pairs({{200, 3}, {55, 4}});
  ANIM_JOINT out[ANIM_POSE_JOINTS];
  std::memset(out, 0x55, sizeof out);
  ANIM_JOINT marker = out[3];
  // Only rotations are scaled: w goes from 2 to 1 while translation y stays 2. Joint 2 has kind 1,
  // so its bytes are pairs and not floats, and scaling them would spoil the weights.
  Anim_CopyPoseNormalized(&player, out, pose, 0x7);
  EXPECT_EQ(out[0].rotation.w, 1.0f);
  EXPECT_EQ(out[0].translation.y, 2.0f);
  EXPECT_EQ(out[1].rotation.w, 0.0f) << "a zero rotation stays zero";
  EXPECT_EQ(std::memcmp(&out[2], &pose[2], 32), 0) << "weight pairs copied as bytes";
  EXPECT_EQ(std::memcmp(&out[3], &marker, 32), 0) << "unmasked joints untouched";
}

// ------------------------------------------------ dual-quaternion skinning

KZVECTOR4 Turn(const KZQUATERNION& q, float x, float y, float z) {
  KZVECTOR4 v{x, y, z, 0}, out;
  Util_RotateVectorByQuaternion(&q, &v, &out);
  return out;
}

// The translation a unit dual quaternion (w last) carries: 2 D R*.
KZVECTOR4 Carried(const float real[4], const float dual[4]) {
  // The first value is the conjugate, which is the inverse only at unit length, so the real part
  // must be normalised. The translation is twice the vector part of the product.
  const KZQUATERNION r{real[3], -real[0], -real[1], -real[2]}, d{dual[3], dual[0], dual[1], dual[2]};
  KZQUATERNION t;
  Util_MultiplyQuaternions(&t, &d, &r);
  return {2 * t.x, 2 * t.y, 2 * t.z, 0};
}

TEST(AnimPose, DualQuaternionBonesChainAndBranchFromTheirParents) {
  // Root, a child of it and a second child of the root (a branch: its
  // chain starts again from the root's record).
  ANIM_SKIN_BONE bones[3] = {};
  bones[0].parent = -1;
  bones[1].parent = 0;
  bones[2].parent = 0;
  const float parent_offsets[3][3] = {{0, 0, 0}, {0, 30, 0}, {5, 0, 0}};
  const float bind_offsets[3][3] = {{1, 2, 3}, {0, 30, 0}, {5, 10, 0}};
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 3; ++c) bones[i].parent_offset[c] = parent_offsets[i][c], bones[i].bind_offset[c] = bind_offsets[i][c];
  const ANIM_SKELETON skeleton{3, bones};
  DRAWS r;
  ANIM_JOINT joints[3];
  for (ANIM_JOINT& j : joints) j = Joint(r.Unit(), r.Next() * 10, r.Next() * 10, r.Next() * 10);
  // The negated quaternion is the same rotation, so the chain must give the same points, and
  // RotationError accepts either sign.
  joints[1].rotation = {-joints[1].rotation.w, -joints[1].rotation.x, -joints[1].rotation.y, -joints[1].rotation.z};
  const KZQUATERNION q0 = r.Unit();
  const KZVECTOR4 t0{40, 0, -80, 1};
  const float scale = 2.0f;
  ANIM_DUAL_QUAT_BONE out[3];
  // The scale starts at 0, so the check after the call shows that the call sets it.
  ANIM_DUAL_QUAT_POSE pose{0, out};
  ASSERT_EQ(Anim_PoseToDualQuaternions(&pose, &skeleton, &t0, joints, &q0, scale), 1);
  EXPECT_EQ(pose.scale, 2.0f);

  // The same chain by rotations and points: a bone's point is its parent's
  // point plus the parent's rotation of (parent offset + joint translation).
  KZQUATERNION rotation[3];
  KZVECTOR4 point[3];
  for (int i = 0; i < 3; ++i) {
    const KZQUATERNION from = i == 0 ? q0 : rotation[bones[i].parent];
    // The chain works in units divided by the scale: the root starts from (40, 0, -80) / 2 = (20,
    // 0, -40). Offsets and joint translations are not divided.
    const KZVECTOR4 at = i == 0 ? KZVECTOR4{t0.x / scale, t0.y / scale, t0.z / scale, 0} : point[bones[i].parent];
    const KZVECTOR4 step = Turn(from, parent_offsets[i][0] + joints[i].translation.x,
                                parent_offsets[i][1] + joints[i].translation.y,
                                parent_offsets[i][2] + joints[i].translation.z);
    point[i] = {at.x + step.x, at.y + step.y, at.z + step.z, 0};
    // The parent's rotation is the left factor. Quaternion products do not commute, so swapping
    // the two would give another rotation.
    Util_MultiplyQuaternions(&rotation[i], &from, &joints[i].rotation);
    // Read with w last.
    EXPECT_LE(RotationError({out[i].real[3], out[i].real[0], out[i].real[1], out[i].real[2]}, rotation[i]), 1e-5f);
    const KZVECTOR4 chain = Carried(out[i].real, out[i].chain_dual);
    EXPECT_NEAR(chain.x, point[i].x, 1e-3f) << "bone " << i;
    EXPECT_NEAR(chain.y, point[i].y, 1e-3f) << "bone " << i;
    EXPECT_NEAR(chain.z, point[i].z, 1e-3f) << "bone " << i;
    // Skinning carries the bind point onto the bone's point.
    const KZVECTOR4 skin = Carried(out[i].real, out[i].skin_dual);
    // A skinned point is its rotated position plus the carried translation, so for the bind offset
    // the sum must be the bone's point. The root has a bind offset of (1, 2, 3), which makes its
    // skinning dual differ from its chain dual.
    const KZVECTOR4 bind = Turn(rotation[i], bind_offsets[i][0], bind_offsets[i][1], bind_offsets[i][2]);
    EXPECT_NEAR(skin.x + bind.x, point[i].x, 1e-3f) << "bone " << i;
    EXPECT_NEAR(skin.z + bind.z, point[i].z, 1e-3f) << "bone " << i;
  }

  // Skeletons a chain cannot be built from are refused with nothing written.
  struct BAD {
    const char* name;
    int32_t count;
    int16_t parent_of_1;
  };
  // A parent needs a lower index than its child, so that its record is ready when the child is
  // built; in the second case bone 1 names itself. The count of 65 has to be refused on the number
  // alone, since the array holds two bones.
  for (const BAD& k : {BAD{"no bones", 0, 0}, BAD{"a parent after its child", 2, 1}, BAD{"a second root", 2, -1},
                       BAD{"more bones than joints", 65, 0}}) {
    SCOPED_TRACE(k.name);
    ANIM_SKIN_BONE bad[2] = {bones[0], bones[1]};
    bad[1].parent = k.parent_of_1;
    const ANIM_SKELETON s{k.count, bad};
    ANIM_DUAL_QUAT_BONE untouched[2];
    std::memset(untouched, 0x55, sizeof untouched);
    ANIM_DUAL_QUAT_POSE p{7.0f, untouched};
    EXPECT_EQ(Anim_PoseToDualQuaternions(&p, &s, &t0, joints, &q0, scale), 0);
    EXPECT_EQ(p.scale, 7.0f);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(untouched)[0], 0x55);
  }
}

TEST(AnimPose, SeededCrossFadesGiveOneKeptHash) {
  // The optimised pose benchmark prints the hash its build gives for the same run.
  const uint64_t first = PoseTrace_CrossFadeHash(61, 600);
  // The second run follows a full one in the same process, so equal hashes mean that nothing left
  // behind by the first leaks into the result. The constant below then pins that result with no
  // tolerance.
  EXPECT_EQ(PoseTrace_CrossFadeHash(61, 600), first);
  EXPECT_EQ(first, 0xd32b2d09c703e682ull);
}

}  // namespace anim_pose_test
