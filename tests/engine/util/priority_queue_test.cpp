/*
 * A binary heap over a caller's array is checked first on its smallest cases, then against a plain
 * vector that gets the same pushes, pops and removals. After each random step the heap order is
 * verified and both sides are sorted and compared, so a lost, doubled or misplaced item shows at
 * once. Comparison functions choose the order, and one of them makes many items equal on purpose.
 */
#include "engine/util/priority_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Compares instead of subtracting, because an unsigned difference wraps: 0 - 0xFFFFFFFF is 1,
// which would put 0 last.
int32_t Ascending(uint32_t a, uint32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }
// Orders by the high half only, so items with equal keys compare equal.
int32_t ByHighHalf(uint32_t a, uint32_t b) { return Ascending(a >> 16, b >> 16); }

// The parent of item i is (i - 1) / 2, so items 5 and 6 both answer to item 2. Equal neighbours
// pass, and an empty queue, whose last is -1, holds trivially.
bool HeapHolds(const PRIORITY_QUEUE& q) {
  for (int32_t i = 1; i <= q.last; ++i)
    if (q.compare(q.items[i], q.items[(i - 1) / 2]) < 0) return false;
  return true;
}

TEST(PriorityQueue, TheOnlyItemAndTheLastItemLeaveAsTheyShould) {
  uint32_t items[4];
  PRIORITY_QUEUE q;
  Util_InitPriorityQueue(&q, items, 4, Ascending);
  EXPECT_EQ(Util_IsPriorityQueueEmpty(&q), 1);
  Util_PushPriorityQueue(&q, 7);
  EXPECT_EQ(Util_PopPriorityQueue(&q), 7u);
  EXPECT_EQ(q.last, -1);
  EXPECT_EQ(Util_IsPriorityQueueEmpty(&q), 1);

  for (uint32_t v : {5u, 9u, 6u}) Util_PushPriorityQueue(&q, v);
  // Since last is an index, this copies all but the final item: 5 and 9.
  const std::vector<uint32_t> before(items, items + q.last);
  Util_RemoveFromPriorityQueue(&q, q.last);
  EXPECT_EQ(q.last, 1);
  EXPECT_EQ(std::vector<uint32_t>(items, items + 2), before);
}

TEST(PriorityQueue, EqualItemsAllComeOutAndARandomHeapMatchesASortedModel) {
  std::mt19937 rng(11);
  uint32_t items[500];
  PRIORITY_QUEUE q;
  Util_InitPriorityQueue(&q, items, 500, ByHighHalf);
  std::vector<uint32_t> model;
  for (int step = 0; step < 20000; ++step) {
    // Half the steps push, three in ten pop and two in ten remove by index. An empty queue pushes
    // whatever the draw, and a full one pops where it would have pushed.
    const uint32_t r = rng() % 10;
    if (model.size() < 500 && (r < 5 || model.empty())) {
      // Few keys: many items compare equal.
      const uint32_t item = ((rng() % 40) << 16) | (rng() & 0xFFFF);
      Util_PushPriorityQueue(&q, item);
      model.push_back(item);
    } else if (r < 8) {
      const uint32_t out = Util_PopPriorityQueue(&q);
      auto least = std::min_element(model.begin(), model.end(),
                                    [](uint32_t a, uint32_t b) { return (a >> 16) < (b >> 16); });
      // Any item of the least key may come out first.
      ASSERT_EQ(out >> 16, *least >> 16);
      model.erase(std::find(model.begin(), model.end(), out));
    } else {
      const int32_t index = static_cast<int32_t>(rng() % model.size());
      // Read before the removal, which may put another item in this place.
      const uint32_t gone = items[index];
      Util_RemoveFromPriorityQueue(&q, index);
      model.erase(std::find(model.begin(), model.end(), gone));
    }
    ASSERT_EQ(q.last + 1, static_cast<int32_t>(model.size()));
    ASSERT_TRUE(HeapHolds(q));
    std::vector<uint32_t> held(items, items + (q.last + 1)), sorted = model;
    std::sort(held.begin(), held.end());
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(held, sorted);
  }
}

}  // namespace
