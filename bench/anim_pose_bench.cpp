// Pose sampling: Anim_SamplePose of a 21-joint clip, every joint with a
// rotation and a translation channel, in both key forms, against a naive
// sampler that decodes each joint's two keys one value at a time and blends
// them with Util_SlerpQuaternions. Both give the same pose bit for bit
// (checked before timing), so the ratio is the cost of the same work done
// four channels at a time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/math/angle.h"
#include "engine/math/quaternion.h"
#include "engine/memory/window.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"
#include "tools/anim/clip_writer.h"
#include "tools/anim/key_reference.h"
#include "tools/anim/pose_trace.h"

namespace anim_pose_bench {

using bench_ratio::PrintRatio;
using bench_ratio::RATIO_REPORTER;

constexpr uint32_t kJoints = 21;
// 61 keys at 30 a second make 60 segments, so the clip lasts 2 s.
constexpr uint32_t kKeys = 61;
constexpr int kSamples = 64;  // sample times a pass, spread over the clip

// The fixed seed makes the draws repeatable: each MakeClip starts its own DRAWS, so the full and
// the compact clip are built from the same axes and translations.
struct DRAWS {
  uint32_t state = 2024;
  float Next() {
    state = state * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly; the result lies in [-1, 1).
    return static_cast<float>(state >> 8) / 16777216.0f * 2.0f - 1.0f;
  }
};

// A walking-like clip: each joint turns smoothly about a drawn axis.
CLIP_DESCRIPTION MakeClip(int compact) {
  CLIP_DESCRIPTION d;
  d.key_rate = 30;
  d.duration = (kKeys - 1) / 30.0f;
  d.joint_count = kJoints;
  d.rotation_mask = d.translation_mask = (1u << kJoints) - 1;
  d.compact = compact;
  // One gap per pair of neighbouring keys, hence one fewer than the keys.
  d.gaps.assign(kKeys - 1, 0);
  DRAWS r;
  std::vector<KZVECTOR4> axes(kJoints);
  for (KZVECTOR4& a : axes) {
    a = {r.Next(), r.Next(), r.Next(), 0.0f};
    const float n = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    a = {a.x / n, a.y / n, a.z / n, 0.0f};
  }
  for (uint32_t k = 0; k < kKeys; ++k) {
    std::vector<ANIM_JOINT> pose(kJoints);
    for (uint32_t j = 0; j < kJoints; ++j) {
      KZQUATERNION q;
      Util_QuaternionFromAxisAngle(&q, &axes[j], static_cast<int32_t>(k * 700 + j * 3000));
      pose[j] = {q, {10.0f * r.Next(), 40.0f + r.Next(), 10.0f * r.Next(), 1.0f}};
    }
    d.keys.push_back(pose);
    // The heading grows by 64 a key, so the root turn between two keys is not zero and both
    // samplers have to handle it.
    d.root_keys.push_back({k * 2.0f, 0.0f, k * 0.5f, static_cast<int32_t>(k * 64)});
  }
  return d;
}

// Clip() points into pages, not into bytes, so the check, the fix-up and the sampling all work on
// the copied record.
struct BOUND_CLIP {
  std::vector<uint8_t> bytes;
  void* pages = nullptr;
  explicit BOUND_CLIP(const CLIP_DESCRIPTION& d) {
    if (!ClipWriter_Build(d, &bytes)) std::abort();
    pages = Window_AllocPages(bytes.size(), 1);
    std::memcpy(pages, bytes.data(), bytes.size());
    // The order matters: the short circuit keeps a record that fails the check from reaching the
    // fix-up.
    if (!Anim_CheckClip(pages, bytes.size()) || !Anim_FixUpRecord(Clip())) std::abort();
  }
  ANIM_CLIP* Clip() const { return static_cast<ANIM_CLIP*>(pages); }
};

// ------------------------------------------------------------ naive side

void TurnRoot(KZVECTOR4* t, int32_t angle) {
  float s, c;
  Util_AngleSinCos(angle, &s, &c);
  const float x = t->x, z = t->z;
  t->x = x * c + z * s;
  t->z = z * c - x * s;
}

// Joint by joint: find its channels, decode both keys, slerp and lerp.
void NaiveSample(const ANIM_CLIP* c, float t, ANIM_JOINT* out) {
  uint32_t k, k1;
  float u;
  Anim_FindKeySegment(c, &k, t, &k1, &u);
  const int32_t compact = (c->word_b & ANIM_CLIP_COMPACT) ? 1 : 0;
  // Bytes of one channel value. With 21 rotations and 21 translations a key takes 42 * 6 = 252
  // bytes in the full form and 168 in the compact one.
  const uint32_t stride = compact ? 4 : 6;
  const uint32_t values = Anim_ClipRotationCount(c) + Anim_ClipTranslationCount(c);
  const uint8_t* key0 = c->key_poses.get() + k * values * stride;
  const uint8_t* key1 = c->key_poses.get() + k1 * values * stride;
  const int32_t h0 = Anim_RootKeyHeading(c, k), h1 = Anim_RootKeyHeading(c, k1);
  // Channels passed so far. Only joints with their mask bit set take up room in a key, and the
  // translations follow all the rotations: in a full key here, joint 3 has its rotation at byte 18
  // and its translation at (21 + 3) * 6 = 144.
  uint32_t r = 0, tr = 0;
  for (uint32_t j = 0; j < kJoints; ++j) {
    // A joint without a channel keeps these values in both keys, so blending leaves it at no
    // rotation and no offset.
    ANIM_JOINT a{{1, 0, 0, 0}, {0, 0, 0, 1}}, b = a;
    if ((c->rotation_mask >> j) & 1) {
      a.rotation = KeyReference_Rotation(compact, key0 + r * stride);
      b.rotation = KeyReference_Rotation(compact, key1 + r * stride);
      ++r;
    }
    if ((c->translation_mask >> j) & 1) {
      const uint32_t at = (Anim_ClipRotationCount(c) + tr) * stride;
      a.translation = KeyReference_Translation(compact, key0 + at);
      b.translation = KeyReference_Translation(compact, key1 + at);
      ++tr;
    }
    // The second key's root offset is turned by the heading change before the blend; the last step
    // of the loop turns the blended offset back by the share u.
    if (j == 0) TurnRoot(&b.translation, h1 - h0);
    KZQUATERNION q;
    Util_SlerpQuaternions(&q, &a.rotation, &b.rotation, u);
    const float n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    // A zero quaternion is left as it is rather than divided by its length.
    if (n > 0.0f) {
      const float inv = 1.0f / n;
      q = {q.w * inv, q.x * inv, q.y * inv, q.z * inv};
    }
    const KZVECTOR4 p = a.translation, e = b.translation;
    // The set-up compares the poses by their bytes, so even an equivalent formula that rounds
    // differently can make it abort.
    out[j] = {q, {p.x + (e.x - p.x) * u, p.y + (e.y - p.y) * u, p.z + (e.z - p.z) * u, p.w + (e.w - p.w) * u}};
    // With headings 0 and 64 and u = 0.5, the second key was turned by 64 and the blend is turned
    // by -32. At u = 0 this turn is zero; near 1 it nearly undoes the first. The cast drops the
    // fraction.
    if (j == 0) TurnRoot(&out[0].translation, static_cast<int32_t>(u * static_cast<float>(h0 - h1)));
  }
}

// ----------------------------------------------------------------- sides

struct SETUP {
  BOUND_CLIP full{MakeClip(0)}, compact{MakeClip(1)};
  float times[kSamples];
  SETUP() {
    // The times run from about 0.012 s to 1.98 s, 1/32 s apart against 1/30 s between keys, so
    // they fall at varying places within the segments.
    for (int i = 0; i < kSamples; ++i) times[i] = (kKeys - 1) / 30.0f * (i + 0.37f) / kSamples;
    for (const BOUND_CLIP* c : {&full, &compact}) {
      for (float t : times) {
        ANIM_JOINT ours[ANIM_POSE_JOINTS], naive[ANIM_POSE_JOINTS];
        Anim_SamplePose(c->Clip(), nullptr, t, (1u << kJoints) - 1, 0, ours);
        NaiveSample(c->Clip(), t, naive);
        // Only the first kJoints entries are compared, as NaiveSample writes no others.
        if (std::memcmp(ours, naive, kJoints * sizeof(ANIM_JOINT)) != 0) {
          std::fprintf(stderr, "the two samplers disagree at t = %g\n", t);
          std::abort();
        }
      }
    }
  }
};

// Built on the first call and kept for the whole run, so both benchmark arguments share one pair
// of clips and the comparison runs once, outside the timed passes.
SETUP& Setup() {
  static SETUP* setup = new SETUP();
  return *setup;
}

void BM_SamplePose(benchmark::State& state) {
  SETUP& s = Setup();
  const ANIM_CLIP* clip = state.range(0) ? s.compact.Clip() : s.full.Clip();
  alignas(16) static ANIM_JOINT pose[ANIM_POSE_JOINTS];
  // Each pass moves the times on a little, so that no sample repeats one of
  // the last pass (the sampler keeps recent samples); both sides alike.
  uint32_t passes[2] = {0, 0};
  // The shift is at most 4095 * 1e-6, about 0.004 s, which keeps the last time below the clip's 2
  // s. Each side has its own counter, so both go through the same sequence of times.
  const auto shift = [&](int side) { return 1e-6f * static_cast<float>(++passes[side] % 4096u); };
  bench_ratio::Alternate(state, {{"sample",
                                  [&] {
                                    const float d = shift(0);
                                    for (float t : s.times) {
                                      Anim_SamplePose(clip, nullptr, t + d, (1u << kJoints) - 1, 0, pose);
                                      // Makes the compiler treat the pose as read, so that the
                                      // sampling is not optimised away.
                                      benchmark::ClobberMemory();
                                    }
                                  }},
                                 {"naive", [&] {
                                    const float d = shift(1);
                                    for (float t : s.times) {
                                      NaiveSample(clip, t + d, pose);
                                      benchmark::ClobberMemory();
                                    }
                                  }}});
}
// Argument 0 takes the full keys and 1 the compact ones; main looks the results up by these
// numbers.
BENCHMARK(BM_SamplePose)->Arg(0)->Arg(1);

}  // namespace anim_pose_bench

int main(int argc, char** argv) {
  using bench_ratio::RATIO_TIME;
  anim_pose_bench::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to a joint-by-joint decode with Util_SlerpQuaternions (below 1 is faster):");
  PrintRatio(reporter, "Anim_SamplePose, 21 joints, full keys / naive", "BM_SamplePose/0", "sample", "naive",
             RATIO_TIME, "<= 0.6");
  PrintRatio(reporter, "Anim_SamplePose, 21 joints, compact keys / naive", "BM_SamplePose/1", "sample", "naive",
             RATIO_TIME, "<= 0.6");
  std::printf("pose hash of 600 seeded cross-faded frames: 0x%016llx (the pose tests keep the same value)\n",
              static_cast<unsigned long long>(PoseTrace_CrossFadeHash(61, 600)));
  benchmark::Shutdown();
  return 0;
}
