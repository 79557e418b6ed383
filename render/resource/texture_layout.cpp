/*
 * Turns a cube-map texture position into a unit vector by centring u and v on zero, fixing the
 * face's axis at plus or minus 0.5 and normalising.
 */
#include "render/resource/texture_layout.h"

#include <cmath>

void Gfx_GetCubeFaceDirection(const float in[3], float out[4]) {
  const float u = in[0] - 0.5f, v = in[1] - 0.5f;
  const float f = in[2];
  // The range is tested before the cast because converting a NaN or a huge float to an integer is
  // undefined; both fail the test and give face 0, while 5.9 gives face 5.
  const int32_t face = f >= 0.0f && f < 6.0f ? static_cast<int32_t>(f) : 0;
  float d[3];
  switch (face) {
    case 1: d[0] = -0.5f, d[1] = -v, d[2] = u; break;
    case 2: d[0] = u, d[1] = 0.5f, d[2] = v; break;
    case 3: d[0] = u, d[1] = -0.5f, d[2] = -v; break;
    case 4: d[0] = u, d[1] = -v, d[2] = 0.5f; break;
    case 5: d[0] = -u, d[1] = -v, d[2] = -0.5f; break;
    default: d[0] = 0.5f, d[1] = -v, d[2] = -u; break;
  }
  // Never zero: the face's own axis is always 0.5.
  const float inverse = 1.0f / std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  out[0] = d[0] * inverse;
  out[1] = d[1] * inverse;
  out[2] = d[2] * inverse;
  out[3] = 0.0f;
}
