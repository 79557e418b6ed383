#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "engine/memory/heaps.h"
#include "engine/memory/window.h"

namespace window_test {

TEST(AddressWindow, OffsetsRoundTripAndNullIsZero) {
  uint8_t* base = Window_Base();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(Window_ToOffset(nullptr), 0u);
  EXPECT_EQ(Window_FromOffset(0), nullptr);
  void* p = Window_AllocPages(100, 1);
  ASSERT_NE(p, nullptr);
  EXPECT_GE(Window_ToOffset(p), KZWINDOW_GRANULE);  // granule 0 is never used
  EXPECT_EQ(Window_FromOffset(Window_ToOffset(p)), p);
  EXPECT_EQ(Window_Contains(p, 100), 1);
  int outside = 0;
  EXPECT_EQ(Window_Contains(&outside), 0);
  EXPECT_EQ(Window_Contains(base + KZWINDOW_SIZE - 1, 2), 0);
  std::memset(p, 0xAB, KZWINDOW_GRANULE);  // the whole granule is committed

  struct NODE {
    int value;
    KZPTR32<NODE> next;
  };
  NODE* a = static_cast<NODE*>(p);
  NODE* b = a + 1;
  a->value = 1;
  b->value = 2;
  a->next = b;
  b->next = nullptr;
  NODE copy = *a;  // a copy elsewhere still points at the target
  EXPECT_EQ(copy.next.get(), b);
  EXPECT_EQ(copy.next->value, 2);
  EXPECT_FALSE(b->next);
  Window_FreePages(p, 100);
}

TEST(AddressWindow, PageRunsAgainstModel) {
  std::mt19937 rng(5);
  std::map<uint8_t*, uint64_t> live;  // start -> size
  uint64_t base_used = Window_UsedBytes();
  for (int step = 0; step < 3000; ++step) {
    if (live.empty() || rng() % 3 != 0) {
      uint64_t size = 1 + rng() % (4 * KZWINDOW_GRANULE);
      uint8_t* p = static_cast<uint8_t*>(Window_AllocPages(size, 1));
      ASSERT_NE(p, nullptr);
      ASSERT_EQ((p - Window_Base()) % KZWINDOW_GRANULE, 0);
      uint64_t rounded = (size + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
      // No overlap with a live run.
      auto next = live.lower_bound(p);
      if (next != live.end()) {
        ASSERT_LE(p + rounded, next->first);
      }
      if (next != live.begin()) {
        auto prev = std::prev(next);
        uint64_t prev_rounded = (prev->second + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
        ASSERT_LE(prev->first + prev_rounded, p);
      }
      p[0] = 1;
      p[size - 1] = 2;
      live[p] = size;
    } else {
      auto it = live.begin();
      std::advance(it, rng() % live.size());
      Window_FreePages(it->first, it->second);
      live.erase(it);
    }
  }
  for (auto& [p, size] : live) Window_FreePages(p, size);
  EXPECT_EQ(Window_UsedBytes(), base_used);
}

TEST(AddressWindow, DecommittedPagesReadZeroAfterRecommit) {
  uint8_t* p = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  ASSERT_NE(p, nullptr);
  std::memset(p, 0x5A, 4096);
  ASSERT_EQ(Window_DecommitPages(p, 4096), 1);
  ASSERT_EQ(Window_CommitPages(p, 4096), 1);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[4095], 0);
  Window_FreePages(p, KZWINDOW_GRANULE);
}

TEST(AddressWindowDeathTest, PointerOutsideTheWindowIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  static int outside = 0;
  EXPECT_DEATH({ KZPTR32<int> p(&outside); (void)p; }, "outside the window");
}

#if defined(KZ_ASAN)
namespace {

// Where the only pointer to a block of the C library's malloc is kept.
enum class HOLDER { NOTHING, MAIN_HEAP_BLOCK, FAR_INTO_MAIN_HEAP, SYSTEM_HEAP_BLOCK, UNREFERENCED_NEW };

// A store the compiler must keep, though nothing reads it back.
void Keep(void* slot, void* block) { *static_cast<void* volatile*>(slot) = block; }

[[noreturn]] void LeakAndExit(HOLDER holder) {
  // The block is made on a thread that ends before the exit check, so that
  // no copy on a live stack or in a register keeps it reachable.
  std::thread([holder] {
    void* block = std::malloc(48);
    constexpr uint32_t kBig = 16u << 20;
    switch (holder) {
      case HOLDER::NOTHING:
        break;
      case HOLDER::MAIN_HEAP_BLOCK:
        Keep(new void*, block);
        break;
      case HOLDER::FAR_INTO_MAIN_HEAP:
        Keep(static_cast<uint8_t*>(Util_AllocMemory(kBig, 16, 0, __LINE__)) + kBig - 64, block);
        break;
      case HOLDER::SYSTEM_HEAP_BLOCK:
        Keep(static_cast<uint8_t*>(Util_GetSystemHeap()->Alloc(kBig, 16, 0, 0, __LINE__)) + kBig - 64, block);
        break;
      case HOLDER::UNREFERENCED_NEW:
        std::free(block);
        Keep(new void*, nullptr);
        break;
    }
  }).join();
  std::exit(0);
}

}  // namespace
#endif

// The exit leak check scans the window for pointers: a C-library block that
// only memory in the window points at is reachable, wherever in the window
// that memory lies. Blocks of our own heaps are no allocations of the leak
// checker at all, so a lost main-heap block goes unreported.
TEST(AddressWindowDeathTest, ExitLeakCheckSeesPointersAnywhereInTheWindow) {
#if !defined(KZ_ASAN)
  GTEST_SKIP() << "LeakSanitizer runs only in the sanitizer build";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh child reads the options below
  const char* old = std::getenv("ASAN_OPTIONS");
  const std::string saved = old ? old : "";
  setenv("ASAN_OPTIONS", (saved + ":detect_leaks=1:exitcode=23").c_str(), 1);
  const struct {
    HOLDER holder;
    int exit_code;
    const char* output;
  } cases[] = {
      {HOLDER::NOTHING, 23, "LeakSanitizer: detected memory leaks"},
      {HOLDER::MAIN_HEAP_BLOCK, 0, ""},
      {HOLDER::FAR_INTO_MAIN_HEAP, 0, ""},
      {HOLDER::SYSTEM_HEAP_BLOCK, 0, ""},
      {HOLDER::UNREFERENCED_NEW, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.holder));
    EXPECT_EXIT(LeakAndExit(c.holder), ::testing::ExitedWithCode(c.exit_code), c.output);
  }
  if (old) setenv("ASAN_OPTIONS", saved.c_str(), 1);
  else unsetenv("ASAN_OPTIONS");
#endif
}

}  // namespace window_test
