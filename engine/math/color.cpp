#include "engine/math/color.h"

namespace {
uint32_t Channel(float x) {
  const float v = x * 255.0f + 0.5f;
  if (!(v > 0.0f)) return 0;
  if (v >= 255.0f) return 255;
  return static_cast<uint32_t>(v);
}
}  // namespace

uint32_t Util_PackColorARGB(float alpha, float red, float green, float blue) {
  return Channel(alpha) << 24 | Channel(red) << 16 | Channel(green) << 8 | Channel(blue);
}

int32_t Util_FloatNearlyEqual(float a, float b) {
  const float d = a - b;
  return d <= 1.1920929e-7f && d >= -1.1920929e-7f;
}

int32_t Util_Vec4NearlyEqual(const float* a, const float* b) {
  for (int i = 0; i < 4; ++i)
    if (!Util_FloatNearlyEqual(a[i], b[i])) return 0;
  return 1;
}
