#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <random>
#include <thread>
#include <vector>

#include "engine/memory/lockfree.h"
#include "engine/memory/window.h"

namespace lockfree_test {

namespace {

// Nodes keep their link after some payload, as engine records do.
struct NODE {
  uint32_t id;
  uint32_t link;
  std::atomic<int> in_list;  // set while the node is on the list
  uint32_t pad;
};
constexpr uint32_t kLink = offsetof(NODE, link);

struct NODE_PAGES {
  explicit NODE_PAGES(size_t count) : count(count) {
    nodes = static_cast<NODE*>(Window_AllocPages(count * sizeof(NODE), 1));
    for (size_t i = 0; i < count && nodes; ++i) {
      new (&nodes[i]) NODE();
      nodes[i].id = static_cast<uint32_t>(i);
    }
  }
  ~NODE_PAGES() { Window_FreePages(nodes, count * sizeof(NODE)); }
  size_t count;
  NODE* nodes;
};

}  // namespace

TEST(LockFreeList, EmptyPopChainsAndOrder) {
  NODE_PAGES pages(8);
  ASSERT_NE(pages.nodes, nullptr);
  NODE* n = pages.nodes;
  KZLOCKFREE_HEAD head{};
  EXPECT_EQ(Util_LockFreePop(&head, kLink), nullptr);

  // A chain of three comes off first to last.
  n[0].link = Window_ToOffset(&n[1]);
  n[1].link = Window_ToOffset(&n[2]);
  n[2].link = 0xDEAD;  // overwritten by the push
  Util_LockFreePushList(&head, &n[0], &n[2], kLink);
  Util_LockFreePush(&head, &n[3], kLink);  // single nodes stack on top
  EXPECT_EQ(Util_LockFreePop(&head, kLink), &n[3]);
  EXPECT_EQ(Util_LockFreePop(&head, kLink), &n[0]);
  EXPECT_EQ(n[0].link, 0u);  // a popped node's link is cleared
  EXPECT_EQ(Util_LockFreePop(&head, kLink), &n[1]);
  EXPECT_EQ(Util_LockFreePop(&head, kLink), &n[2]);
  EXPECT_EQ(n[2].link, 0u);
  EXPECT_EQ(Util_LockFreePop(&head, kLink), nullptr);

  // Every change grows the tag, so an equal top is not an equal head.
  const uint64_t before = head.value;
  Util_LockFreePush(&head, &n[4], kLink);
  Util_LockFreePop(&head, kLink);
  EXPECT_EQ(static_cast<uint32_t>(head.value), 0u);
  EXPECT_EQ(head.value >> 32, (before >> 32) + 2);

  Util_LockFreePush(nullptr, &n[0], kLink);
  Util_LockFreePush(&head, nullptr, kLink);
  EXPECT_EQ(Util_LockFreePop(nullptr, kLink), nullptr);
  EXPECT_EQ(Util_LockFreePop(&head, kLink), nullptr);
}

// Eight threads push single nodes and short chains and pop at random. Each
// node's in_list flag is the model: it must be clear when a node is pushed
// and set when it is popped, so a node handed out twice or lost shows up.
TEST(LockFreeList, RandomisedThreadsLoseAndDuplicateNothing) {
  constexpr int kThreads = 8, kPerThread = 64, kSteps = 20000;
  NODE_PAGES pages(kThreads * kPerThread);
  ASSERT_NE(pages.nodes, nullptr);
  KZLOCKFREE_HEAD head{};
  std::atomic<int> faults{0};
  std::vector<std::vector<NODE*>> owned(kThreads);
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kPerThread; ++i) owned[t].push_back(&pages.nodes[t * kPerThread + i]);

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::mt19937 rng(100 + t);
      std::vector<NODE*>& mine = owned[t];
      // Half the threads lean to pushing, half to popping.
      const unsigned push_weight = t % 2 ? 70 : 30;
      for (int step = 0; step < kSteps; ++step) {
        if (!mine.empty() && rng() % 100 < push_weight) {
          const size_t n = std::min<size_t>(mine.size(), 1 + rng() % 3);
          std::vector<NODE*> chain(mine.end() - n, mine.end());
          mine.resize(mine.size() - n);
          for (size_t i = 0; i < n; ++i) {
            if (chain[i]->in_list.exchange(1)) faults++;
            // A popper that lost the race for this node may still read its link.
            std::atomic_ref<uint32_t>(chain[i]->link)
                .store(i + 1 < n ? Window_ToOffset(chain[i + 1]) : 0, std::memory_order_relaxed);
          }
          if (n == 1) Util_LockFreePush(&head, chain[0], kLink);
          else Util_LockFreePushList(&head, chain.front(), chain.back(), kLink);
        } else if (NODE* node = static_cast<NODE*>(Util_LockFreePop(&head, kLink))) {
          if (node->in_list.exchange(0) != 1) faults++;
          if (std::atomic_ref<uint32_t>(node->link).load() != 0) faults++;
          mine.push_back(node);
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(faults.load(), 0);

  std::vector<int> seen(kThreads * kPerThread, 0);
  for (const auto& mine : owned)
    for (NODE* node : mine) seen[node->id]++;
  while (NODE* node = static_cast<NODE*>(Util_LockFreePop(&head, kLink))) {
    EXPECT_EQ(node->in_list.exchange(0), 1);
    seen[node->id]++;
  }
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], 1) << "node " << i;
}

}  // namespace lockfree_test
