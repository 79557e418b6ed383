/*
 * One generator serves the accessor, the reseed and the float draw, so a draw made through any of
 * them shifts what later callers get.
 */
#include "presentation/overlay/presentation_random.h"

namespace presentation_random_local {
// Starts from seed 1, so draws made before the first reseed repeat from run to run.
RANDOM_GENERATOR generator = [] {
  RANDOM_GENERATOR g{};
  g.Seed(1);
  return g;
}();
}  // namespace presentation_random_local

RANDOM_GENERATOR& Overlay_GetPresentationRandom() { return presentation_random_local::generator; }

void Overlay_SeedPresentationRandom() {
  RANDOM_GENERATOR game = Util_GetGameRandomGenerator();
  presentation_random_local::generator.Seed(static_cast<uint32_t>(game.Next()));
}

float Overlay_RandomPresentationFloat(float a, float b) {
  const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(presentation_random_local::generator.Next()));
  return a + r * (b - a);
}
