// A light set from a damaged package: the input is the item's bytes. A set
// too short is refused; an accepted one has at most 32 lights, each tested
// for reach against a few points (the sanitizers watch every read).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ui/scene/arena_spot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VEGAS_LIGHT_SET set{};
  if (!GameText_ReadVegasLightSet(data, size, &set)) return 0;
  if (set.count < 0 || set.count > VEGAS_LIGHTS) std::abort();
  static const float kPoints[3][3] = {{0.0f, 0.0f, 0.0f}, {0.0f, 990.0f, 0.0f}, {500.0f, 100.0f, -300.0f}};
  for (int32_t i = 0; i < set.count; ++i)
    for (const auto& p : kPoints) (void)GameText_VegasLightReaches(set.lights[i], p, 75.0f);
  return 0;
}
