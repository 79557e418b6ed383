#include "render/math/dual_quaternion_palette.h"

#include "engine/math/quaternion.h"

uint32_t Gfx_BuildDualQuaternionPalette(void* palette, const GFX_MODEL* skeleton,
                                        const KZMATRIX* matrices) {
  const uint32_t count = skeleton->joint_count;
  const GFX_MODEL_JOINT* joints = skeleton->joints.get();
  if (count == 0 || !joints) return 0;
  float* out = static_cast<float*>(palette);
  for (uint32_t j = 0; j < count; ++j, out += GFX_DUAL_QUATERNION_ENTRY_BYTES / sizeof(float)) {
    const float(*m)[4] = matrices[j].m;
    const float* p = joints[j].bind_position;
    float h[3];
    for (int k = 0; k < 3; ++k) h[k] = 0.5f * (m[3][k] - (p[0] * m[0][k] + p[1] * m[1][k] + p[2] * m[2][k]));
    KZQUATERNION r;
    Util_ScaledMatrixToQuaternion(&r, &matrices[j]);
    // d = (h, 0) ⊗ r.
    out[0] = r.x;
    out[1] = r.y;
    out[2] = r.z;
    out[3] = r.w;
    out[4] = r.w * h[0] + (h[1] * r.z - h[2] * r.y);
    out[5] = r.w * h[1] + (h[2] * r.x - h[0] * r.z);
    out[6] = r.w * h[2] + (h[0] * r.y - h[1] * r.x);
    out[7] = -(h[0] * r.x + h[1] * r.y + h[2] * r.z);
  }
  return count;
}
