#include "engine/math/angle.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace angle_local {

inline uint32_t FloatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof(u));
  return u;
}

inline float BitsFloat(uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof(f));
  return f;
}

// Shared octant reduction of both atan2 forms: t = min/max of |a|, |b| and
// the octant the vector lies in. Returns 0 for the null vector (and NaN).
struct Octant {
  float t;
  int steep;  // |b| > |a|: the angle is measured from the b axis
  int a_negative;
  int b_negative;
};

inline int ReduceOctant(float a, float b, Octant* o) {
  const float fa = std::fabs(a);
  const float fb = std::fabs(b);
  o->a_negative = a < 0.0f;
  o->b_negative = b < 0.0f;
  if (fb > fa) {
    o->steep = 1;
    o->t = fa / fb;
  } else {
    if (!(fa > 0.0f)) return 0;  // both zero, or NaN
    o->steep = 0;
    o->t = fb / fa;
  }
  return o->t == o->t;  // infinity over infinity
}

inline float AtanDenominator(float t) {
  return ((-0.07747176f * t + 0.38331789f) * t + 0.07450962f) * t + 1.0f;
}

// Places an angle r of its octant, given the quarter turn in the same units.
inline float PlaceInOctant(const Octant& o, float r, float quarter) {
  const float half = quarter + quarter;
  if (o.steep) {
    if (!o.b_negative) return o.a_negative ? -r : r;
    return o.a_negative ? r - half : half - r;
  }
  if (!o.b_negative) return o.a_negative ? r - quarter : quarter - r;
  return o.a_negative ? -quarter - r : quarter + r;
}

// The sines and cosines last worked out, by angle: a frame asks for the
// same facings many times over (each actor's root is built more than once).
// A slot starts as angle 0's own values, so an unused slot is never wrong.
struct SIN_COS_SLOT {
  int32_t angle;
  float sine, cosine;
};
constexpr uint32_t kSinCosSlotBits = 8;
constexpr std::array<SIN_COS_SLOT, 1u << kSinCosSlotBits> UnusedSinCosSlots() {
  std::array<SIN_COS_SLOT, 1u << kSinCosSlotBits> slots{};
  for (SIN_COS_SLOT& s : slots) s = {0, 0.0f, 1.0f};
  return slots;
}
thread_local std::array<SIN_COS_SLOT, 1u << kSinCosSlotBits> sin_cos_slots = UnusedSinCosSlots();

}  // namespace angle_local

void Util_AngleSinCos(int32_t angle, float* sine, float* cosine) {
  using namespace angle_local;
  SIN_COS_SLOT& slot =
      sin_cos_slots[(static_cast<uint32_t>(angle) * 2654435761u) >> (32 - kSinCosSlotBits)];
  if (slot.angle != angle) {
    const double radians = static_cast<double>(angle) * static_cast<double>(KZANGLE_TO_RADIANS);
    slot = {angle, static_cast<float>(std::sin(radians)), static_cast<float>(std::cos(radians))};
  }
  if (sine) *sine = slot.sine;
  if (cosine) *cosine = slot.cosine;
}

float Util_TanAngle16(float angle) {
  // trunc in place of an integer cast: no overflow for any float.
  const float radians = std::trunc(angle) * KZANGLE_TO_RADIANS;
  const float s = std::sin(radians);
  const float c = std::cos(radians);
  return s / c;
}

float Util_Atan2Angle16(float a, float b) {
  using namespace angle_local;
  Octant o;
  if (!ReduceOctant(a, b, &o)) return 0.0f;
  const float t = o.t;
  const float u = ((885.4870f * t + 10422.4287f) * t + 0.0903395f) / AtanDenominator(t);
  const int32_t r = static_cast<int32_t>(u + 0.5f);  // u lies in [0, 8192.2]
  return PlaceInOctant(o, static_cast<float>(r), 16384.0f);
}

float Util_LensScale(float focal_length) { return focal_length / 15.0f; }

float Util_LensFieldOfView(float focal_length) {
  return 2.0f * Util_Atan2Angle16(30.0f / (2.0f * focal_length), 1.0f);
}

float Util_Atan2(float a, float b) {
  using namespace angle_local;
  Octant o;
  if (!ReduceOctant(a, b, &o)) return 0.0f;
  const float t = o.t;
  const float u = ((0.08489501f * t + 0.99923784f) * t + 8.661187e-6f) / AtanDenominator(t);
  return PlaceInOctant(o, u, 1.5707964f);
}

float Util_Exp2(float x) {
  using namespace angle_local;
  if (x != x) return x;
  if (x <= -127.0f) return 0.0f;
  if (x >= 127.0f) return INFINITY;
  const int32_t n = static_cast<int32_t>(x);
  const float r = std::fabs(x - static_cast<float>(n));
  const float a = (0.028144374f * r + 0.29373574f) * r + 1.0f;
  const float b = ((-0.0044069369f * r + 0.064757198f) * r - 0.39941019f) * r + 1.0f;
  const float fraction = x >= 0.0f ? a / b : b / a;
  // Scale by 2^n directly in the exponent field.
  const uint32_t bits = FloatBits(fraction) + static_cast<uint32_t>(n) * (1u << 23);
  return BitsFloat(bits & 0x7FFFFFFFu);
}

float Util_Pow(float a, float b) {
  if (b == 0.0f) return 1.0f;
  if (a == 0.0f) return 0.0f;
  if (!(a > 0.0f)) return NAN;
  const double exponent = static_cast<double>(b) * std::log2(static_cast<double>(a));
  return Util_Exp2(static_cast<float>(exponent));
}

namespace angle_local {

inline float AsinSmall(float x, float s) {
  return (((((0.008892251f * s + 0.002297711f) * s + 0.00763648f) * s + 0.011884279f) * s +
           0.026528f) *
              s +
          0.15915492f) *
         x;
}

// acos(a) in turns for a above 0.5625, with f = 1 - a.
inline float AsinLargeTerm(float f) {
  return std::sqrt(f) *
         ((((0.0006641966f * f + 0.001155482f) * f + 0.004236864f) * f + 0.018755643f) * f +
          0.22507909f);
}

}  // namespace angle_local

float Util_AsinTurns(float x) {
  using namespace angle_local;
  const float a = std::fmin(std::fabs(x), 1.0f);
  if (a <= 0.5625f) return AsinSmall(x, a * a);
  const float g = 0.25f - AsinLargeTerm(1.0f - a);
  return x < 0.0f ? -g : g;
}

float Util_AcosTurns(float x) {
  using namespace angle_local;
  const float a = std::fmin(std::fabs(x), 1.0f);
  if (a <= 0.5625f) return 0.25f - AsinSmall(x, a * a);
  const float g = AsinLargeTerm(1.0f - a);
  return x < 0.0f ? 0.5f - g : g;
}

float Util_NextFloatUp(float x) {
  using namespace angle_local;
  if (x != x) return NAN;
  if (std::isinf(x)) return x;
  const uint32_t bits = FloatBits(x);
  if ((bits & 0x7FFFFFFFu) == 0) return BitsFloat(1);
  return BitsFloat(x > 0.0f ? bits + 1 : bits - 1);
}

float Util_NextFloatDown(float x) {
  using namespace angle_local;
  if (x != x) return NAN;
  if (std::isinf(x)) return x;
  const uint32_t bits = FloatBits(x);
  if ((bits & 0x7FFFFFFFu) == 0) return BitsFloat(0x80000001u);
  return BitsFloat(x > 0.0f ? bits - 1 : bits + 1);
}


