// Binary angles and the scalar approximations of the math library.
//
// An angle is a 32-bit integer in units of 1/65536 of a turn (0x4000 is a
// quarter turn); stored headings keep 16 bits, so differences wrap modulo
// 65536. An angle turns into radians through the float nearest 2π/65536, and
// its sine and cosine are then taken at full precision.
//
// The inverse functions and 2^x are the engine's own rational and polynomial
// forms in single precision, so that simulation results are the same on
// every build and machine. Only the sine and cosine of an angle and the
// logarithm inside Util_Pow come from the C library, in double precision,
// rounded once to float; Util_TanAngle16 takes its sine and cosine in
// single precision.
#pragma once
#include <cmath>
#include <cstdint>

// The float nearest 2π/65536 (9.58738e-5).
constexpr float KZANGLE_TO_RADIANS = static_cast<float>(6.283185307179586476925 / 65536.0);

// Sine and cosine of a binary angle; either out may be null.
void Util_AngleSinCos(int32_t angle, float* sine, float* cosine);

// tan of an angle given as a float: truncated toward zero to whole units,
// turned into radians, and sin / cos, each in single precision. The views'
// field of view and the shadows' light derivation use it.
float Util_TanAngle16(float angle);

// Degrees x 65536 / 360, rounded half away from zero.
inline int32_t Util_DegreesToAngle16(float degrees);
// Radians x 65536 x 0.15915494 (1 / 2π), rounded half away from zero; not
// wrapped. NaN gives 0 and values beyond the int32 range are cut to it.
inline int32_t Util_RadiansToAngle16(float radians);

// atan2(a, b) in angle units, rounded, in -0x8000..0x8000: 0 along +b,
// 0x4000 along +a. For a planar vector (x, z) this is its heading. The null
// vector, and NaN, give 0; -0 counts as not negative.
float Util_Atan2Angle16(float a, float b);
// A camera lens given as its focal length in millimetres on a 30-unit frame
// height: the projection scale (focal length / 15) and the vertical field
// of view in angle units, 2 x atan2(30 / (2 x focal length), 1).
float Util_LensScale(float focal_length);
float Util_LensFieldOfView(float focal_length);
// atan2(a, b) in radians, by the same rational approximation and octants.
float Util_Atan2(float a, float b);
// 2^x: 0 for x <= -127, +infinity for x >= 127.
float Util_Exp2(float x);
// a^b = 2^(b log2 a): 1 when b is 0, else 0 when a is 0; a must be positive
// otherwise (a negative a gives NaN).
float Util_Pow(float a, float b);
// Arcsine and arccosine in turns (-0.25..0.25 and 0..0.5); |x| is clamped to 1.
float Util_AsinTurns(float x);
float Util_AcosTurns(float x);
// The neighbouring float towards +infinity or -infinity. NaN gives a quiet
// NaN, an infinity itself; both zeros step to the smallest denormal of the
// direction's sign.
float Util_NextFloatUp(float x);
float Util_NextFloatDown(float x);

// In line: the rig programs turn hundreds of angles a run.
inline int32_t Util_DegreesToAngle16(float degrees) {
  // v - 0.5 below 0, else v + 0.5, the half's sign taken from v's bits: no
  // branch on a sign that changes from frame to frame, and for every float
  // the same angle as the comparison gives.
  const float v = degrees * (65536.0f / 360.0f);
  return static_cast<int32_t>(v + std::copysign(0.5f, v));
}

inline int32_t Util_RadiansToAngle16(float radians) {
  // 65536 is a power of two, so the one rounding is the product with 1/2π.
  const float v = radians * 65536.0f * 0.15915494f;
  if (!(v == v)) return 0;
  if (v >= 2147483647.0f) return INT32_MAX;
  if (v <= -2147483648.0f) return INT32_MIN;
  // std::round's result, without its call: v - trunc(v) is exact.
  const int32_t i = static_cast<int32_t>(v);
  const float f = v - static_cast<float>(i);
  return i + (f >= 0.5f) - (f <= -0.5f);
}
