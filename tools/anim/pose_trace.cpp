#include "tools/anim/pose_trace.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/memory/window.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "tools/anim/clip_writer.h"

namespace pose_trace_local {

constexpr uint32_t kJoints = 21;
constexpr uint32_t kKeys = 31;

struct DRAWS {
  uint32_t state;
  uint32_t Word() { return state = state * 1664525u + 1013904223u; }
  float Unit() { return static_cast<float>(Word() >> 8) / 16777216.0f; }  // [0, 1)
};

CLIP_DESCRIPTION TraceClip(DRAWS* r, int compact) {
  CLIP_DESCRIPTION d;
  d.duration = (kKeys - 1) / 30.0f;
  d.joint_count = kJoints;
  d.rotation_mask = d.translation_mask = (1u << kJoints) - 1;
  d.compact = compact;
  d.flags = ANIM_CLIP_LOOPS;
  d.gaps.assign(kKeys - 1, 0);
  for (uint32_t k = 0; k < kKeys; ++k) {
    std::vector<ANIM_JOINT> pose(kJoints);
    for (ANIM_JOINT& j : pose) {
      KZVECTOR4 axis{r->Unit() - 0.5f, r->Unit() - 0.5f, r->Unit() - 0.5f, 0.0f};
      const float n = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
      axis = n > 0.0f ? KZVECTOR4{axis.x / n, axis.y / n, axis.z / n, 0.0f} : KZVECTOR4{0.0f, 1.0f, 0.0f, 0.0f};
      Util_QuaternionFromAxisAngle(&j.rotation, &axis, static_cast<int32_t>(r->Word() & 0x3FFF));
      j.translation = {r->Unit() * 20.0f, r->Unit() * 50.0f, r->Unit() * 20.0f, 1.0f};
    }
    d.keys.push_back(pose);
    d.root_keys.push_back({k * 3.0f, 0.0f, k * 1.0f, static_cast<int32_t>(k * 200)});
  }
  return d;
}

struct BOUND {
  std::vector<uint8_t> bytes;
  void* pages = nullptr;
  int ok = 0;
  explicit BOUND(const CLIP_DESCRIPTION& d) {
    if (!ClipWriter_Build(d, &bytes)) return;
    pages = Window_AllocPages(bytes.size(), 1);
    if (!pages) return;
    std::memcpy(pages, bytes.data(), bytes.size());
    ok = Anim_CheckClip(pages, bytes.size()) && Anim_FixUpRecord(Clip());
  }
  ~BOUND() {
    if (pages) Window_FreePages(pages, bytes.size());
  }
  BOUND(const BOUND&) = delete;
  BOUND& operator=(const BOUND&) = delete;
  ANIM_CLIP* Clip() const { return static_cast<ANIM_CLIP*>(pages); }
};

uint64_t Mix(uint64_t h, const void* data, size_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  return h;
}

}  // namespace pose_trace_local

uint64_t PoseTrace_CrossFadeHash(uint32_t seed, int32_t frames) {
  using namespace pose_trace_local;
  DRAWS r{seed};
  const BOUND a(TraceClip(&r, 0)), b(TraceClip(&r, 1));
  if (!a.ok || !b.ok) return 0;
  const float duration = (kKeys - 1) / 30.0f;
  float time_a = 0.0f, time_b = duration * r.Unit(), rate_a = 1.0f, rate_b = 1.0f, weight = 0.0f, speed = 0.0f;
  float joint_weights[ANIM_POSE_JOINTS] = {};
  const uint32_t mask = (1u << kJoints) - 1;
  uint64_t h = 0xCBF29CE484222325ull;
  for (int32_t frame = 0; frame < frames; ++frame) {
    // Every 90 frames a new cross-fade: rates, fade speed and joint weights.
    if (frame % 90 == 0) {
      rate_a = 0.5f + r.Unit();
      rate_b = 0.5f + r.Unit();
      speed = (r.Unit() < 0.5f ? -1.0f : 1.0f) * (0.5f + 2.0f * r.Unit());
      for (uint32_t j = 0; j < kJoints; ++j) joint_weights[j] = r.Unit() * 1.25f;
    }
    const float dt = 1.0f / 60.0f;
    time_a += dt * rate_a;
    time_b += dt * rate_b;
    while (time_a >= duration) time_a -= duration;
    while (time_b >= duration) time_b -= duration;
    weight += dt * speed;
    if (weight > 1.0f || weight < 0.0f) {
      speed = -speed;
      weight = weight > 1.0f ? 1.0f : 0.0f;
    }
    ANIM_JOINT pose_a[ANIM_POSE_JOINTS], pose_b[ANIM_POSE_JOINTS], mixed[ANIM_POSE_JOINTS];
    ANIM_JOINT layered[ANIM_POSE_JOINTS];
    Anim_SamplePose(a.Clip(), nullptr, time_a, mask, 0, pose_a);
    Anim_SamplePose(b.Clip(), nullptr, time_b, mask, 0, pose_b);
    Anim_BlendPoseMasked(pose_a, pose_b, mask, 0, nullptr, weight, mixed);
    Anim_BlendPosePerJoint(mixed, pose_b, mask, 0, nullptr, joint_weights, layered);
    h = Mix(h, mixed, kJoints * sizeof(ANIM_JOINT));
    h = Mix(h, layered, kJoints * sizeof(ANIM_JOINT));
  }
  return h;
}
