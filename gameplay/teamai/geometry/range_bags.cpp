/*
 * Deals random values from two bags whose state lasts between draws. Each draw takes two numbers
 * from the game's shared random generator, first for the range and then for the place within it,
 * so extra or reordered draws change what that generator's later users get.
 */
#include "gameplay/teamai/geometry/range_bags.h"

#include <cstring>

#include "engine/math/random.h"

namespace range_bags_local {

// Every range is equally likely whatever its width, so 0 to 0.15 comes up as often as 0.16 to
// 0.18. Values in the gaps, such as 0.155, do not occur.
constexpr float kDefaultRanges[TEAMAI_RANGE_BAG_SIZE][2] = {
    {0.0f, 0.15f},  {0.16f, 0.18f}, {0.19f, 0.21f}, {0.22f, 0.24f}, {0.25f, 0.27f},
    {0.28f, 0.30f}, {0.31f, 0.35f}, {0.36f, 0.40f}, {0.41f, 0.45f}, {0.46f, 0.50f},
    {0.51f, 0.55f}, {0.56f, 0.60f}, {0.61f, 0.65f}, {0.66f, 0.69f}, {0.70f, 0.72f},
    {0.73f, 0.75f}, {0.76f, 0.78f}, {0.79f, 0.81f}, {0.82f, 0.84f}, {0.85f, 0.94f},
};

TEAMAI_RANGE_BAG bags[TEAMAI_RANGE_BAGS] = {};
void (*refresh)() = nullptr;

}  // namespace range_bags_local
namespace RBL = range_bags_local;

void TeamAI_ResetRangeBinTables() {
  for (TEAMAI_RANGE_BAG& bag : RBL::bags) {
    std::memcpy(bag.ranges, RBL::kDefaultRanges, sizeof bag.ranges);
    bag.remaining = TEAMAI_RANGE_BAG_SIZE;
  }
  if (RBL::refresh) RBL::refresh();
}

float TeamAI_DrawFromRangeBag(int32_t index) {
  TEAMAI_RANGE_BAG& bag = RBL::bags[index == 0 ? 0 : 1];
  // A draw before the game start's reset would take a range modulo 0.
  if (bag.remaining <= 0 || bag.remaining > TEAMAI_RANGE_BAG_SIZE) TeamAI_ResetRangeBinTables();
  RANDOM_GENERATOR& rng = Util_GetGameRandomGenerator();
  const int32_t n = bag.remaining;
  const int32_t c = static_cast<int32_t>(static_cast<uint32_t>(rng.Next()) % static_cast<uint32_t>(n));
  const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(rng.Next()));
  const float low = bag.ranges[c][0], high = bag.ranges[c][1];
  const float value = low + r * (high - low);
  bag.remaining = n - 1;
  if (bag.remaining == 0) {
    // Swaps only reorder the ranges, so all twenty are still present and resetting the count
    // refills the bag.
    bag.remaining = TEAMAI_RANGE_BAG_SIZE;
  } else {
    // The drawn range trades places with the last undrawn one: with 20 left and c = 3, it goes to
    // slot 19 and the next draw picks from 0 to 18.
    float held[2] = {bag.ranges[c][0], bag.ranges[c][1]};
    std::memcpy(bag.ranges[c], bag.ranges[bag.remaining], sizeof held);
    std::memcpy(bag.ranges[bag.remaining], held, sizeof held);
  }
  return value;
}

TEAMAI_RANGE_BAG* TeamAI_GetRangeBag(int32_t index) {
  return index >= 0 && index < TEAMAI_RANGE_BAGS ? &RBL::bags[index] : nullptr;
}

void TeamAI_SetRangeBagRefresh(void (*refresh)()) { RBL::refresh = refresh; }
