/*
 * Builds a basket's frame as an identity matrix with the rim centre as its translation.
 */
#include "presentation/arena/arena_baskets.h"

namespace arena_baskets_local {
constexpr float kRimHeight = 304.8f;
constexpr float kBasketZ = 1274.445f;
}  // namespace arena_baskets_local

void Arena_GetBasketMatrix(int32_t side, KZMATRIX* out) {
  *out = {};
  for (int32_t i = 0; i < 4; ++i) out->m[i][i] = 1.0f;
  out->m[3][1] = arena_baskets_local::kRimHeight;
  // Sides 1 and -1 both give z -1274.445.
  out->m[3][2] = side ? -arena_baskets_local::kBasketZ : arena_baskets_local::kBasketZ;
}
