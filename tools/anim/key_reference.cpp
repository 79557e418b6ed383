#include "tools/anim/key_reference.h"

#include <cmath>
#include <cstring>

namespace key_reference_local {

int32_t Extend(uint32_t v, int bits) { return static_cast<int32_t>(v << (32 - bits)) >> (32 - bits); }

KZQUATERNION Rebuilt(float a, float b, float c, uint32_t s) {
  const float left = 1.0f - a * a - b * b - c * c;
  float q[4];
  q[s] = left > 0.0f ? std::sqrt(left) : 0.0f;
  q[(s + 1) & 3] = a;
  q[(s + 2) & 3] = b;
  q[(s + 3) & 3] = c;
  return {q[0], q[1], q[2], q[3]};
}

}  // namespace key_reference_local

namespace KRL = key_reference_local;

KZQUATERNION KeyReference_Rotation(int32_t compact, const uint8_t* p) {
  if (compact) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    const float k = 23.0f / 16384.0f;
    return KRL::Rebuilt(KRL::Extend(w & 0x3FF, 10) * k, KRL::Extend((w >> 10) & 0x3FF, 10) * k,
                        KRL::Extend((w >> 20) & 0x3FF, 10) * k, w >> 30);
  }
  uint16_t h[3];
  std::memcpy(h, p, 6);
  const float k = 23.0f / 524288.0f;
  return KRL::Rebuilt(KRL::Extend(h[0], 15) * k, KRL::Extend(h[1], 15) * k, KRL::Extend(h[2], 15) * k,
                      2u * (h[0] >> 15) + (h[1] >> 15));
}

KZVECTOR4 KeyReference_Translation(int32_t compact, const uint8_t* p) {
  if (compact) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return {KRL::Extend(w & 0x7FF, 11) * 0.25f, KRL::Extend((w >> 11) & 0x3FF, 10) * 0.25f,
            KRL::Extend(w >> 21, 11) * 0.25f, 1.0f};
  }
  int16_t h[3];
  std::memcpy(h, p, 6);
  return {h[0] / 128.0f, h[1] / 128.0f, h[2] / 128.0f, 1.0f};
}
