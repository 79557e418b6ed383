#include "camera/core/camera_bell.h"

#include <cmath>
#include <cstdint>

#include "engine/math/random.h"

namespace camera_bell_local {

constexpr int32_t kStrips = 8;
constexpr float kWidth = CAMERA_BELL_LIMIT / kStrips;
// A draw that keeps missing the curve gives 0: the loop ends on every
// generator state.
constexpr int32_t kTries = 64;

float Curve(float x) { return std::exp(-0.5f * x * x); }

struct STRIPS {
  float height[kStrips];  // the curve at each strip's inner edge: its box
  float total;            // the boxes' summed heights
};

const STRIPS& Strips() {
  static const STRIPS s = [] {
    STRIPS t{};
    for (int32_t i = 0; i < kStrips; ++i) {
      t.height[i] = Curve(kWidth * static_cast<float>(i));
      t.total += t.height[i];
    }
    return t;
  }();
  return s;
}

float Uniform(RANDOM_GENERATOR& g) { return Util_RandomBitsToFloat(static_cast<uint32_t>(g.Next())); }

float ZOf(RANDOM_GENERATOR& g) {
  namespace L = camera_bell_local;
  const L::STRIPS& s = L::Strips();
  const float sign = (g.Next() & 1u) ? -1.0f : 1.0f;
  for (int32_t t = 0; t < L::kTries; ++t) {
    // The strip by its box's share, then a point in the box.
    float pick = L::Uniform(g) * s.total;
    int32_t i = 0;
    while (i < L::kStrips - 1 && pick >= s.height[i]) pick -= s.height[i++];
    const float x = L::kWidth * (static_cast<float>(i) + L::Uniform(g));
    const float y = L::Uniform(g) * s.height[i];
    if (y < L::Curve(x)) return sign * x;
  }
  return 0.0f;
}

}  // namespace camera_bell_local

float Camera_RandomBellZ() { return camera_bell_local::ZOf(Util_GetGameRandomGenerator()); }

float Camera_RandomBell(float centre, float spread) { return centre + spread * Camera_RandomBellZ(); }

float Camera_RandomBellFrom(RANDOM_GENERATOR& generator, float centre, float spread) {
  return centre + spread * camera_bell_local::ZOf(generator);
}
