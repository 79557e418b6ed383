#include "gameplay/anim/services/turn_speed.h"

#include <algorithm>
#include <cstdlib>

namespace turn_speed_local {
// Made up: the full-run speed at the start and at the end of each class's
// heading band (16-bit units 0x0000, 0x3000, 0x5000, 0x7000, 0x8000).
constexpr float kBand[5] = {0.0f, 12288.0f, 20480.0f, 28672.0f, 32768.0f};
constexpr float kSpeed[5] = {548.64f, 487.68f, 396.24f, 304.8f, 274.32f};
}  // namespace turn_speed_local
namespace TSL = turn_speed_local;

float Anim_GetTurnSpeed(int32_t turn_class, int32_t relative_heading, float speed_ratio) {
  const int32_t c = std::clamp(turn_class, 0, 3);
  const float a = std::clamp(static_cast<float>(std::abs(static_cast<int16_t>(static_cast<uint16_t>(relative_heading)))),
                             TSL::kBand[c], TSL::kBand[c + 1]);
  const float f = (a - TSL::kBand[c]) / (TSL::kBand[c + 1] - TSL::kBand[c]);
  const float full = TSL::kSpeed[c] + (TSL::kSpeed[c + 1] - TSL::kSpeed[c]) * f;
  return full * std::clamp(speed_ratio, 0.0f, 1.0f);
}
