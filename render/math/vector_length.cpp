#include "render/math/vector_length.h"

#include <cmath>

float Util_ReciprocalLength(const float v[4]) {
  const float n = v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3];
  return n > 0.0f ? 1.0f / std::sqrt(n) : 0.0f;
}
