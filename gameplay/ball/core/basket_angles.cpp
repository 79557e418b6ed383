/*
 * Measures the angle from two directions taken at one point, with the attacked basket on the
 * court's x = 0 line.
 */
#include "gameplay/ball/core/basket_angles.h"

#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/rules/state/rules_state.h"

int32_t Ball_GetAngleOffBasketLine(const float from[4], const float at[4]) {
  const float basket_z = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)) * 1274.445f;
  const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(-at[0], basket_z - at[2]));
  const int32_t to_from = static_cast<int32_t>(Util_Atan2Angle16(from[0] - at[0], from[2] - at[2]));
  // The 16-bit wrap picks the shorter way round: 0x0100 against 0xFF00 gives 0x0200.
  return std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>((to_basket - to_from) & 0xFFFF))));
}
