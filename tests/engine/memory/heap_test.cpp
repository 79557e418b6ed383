/*
 * Exercises the heaps through their public calls, on regions cut from window pages. The first
 * tests fix single rules: alignment, placement, merging, resizing, splitting, growth from a
 * parent, and fallback. RandomRun then drives a heap with random operations while keeping its own
 * list of live blocks, filled with a known pattern, so that lost or overwritten bytes show up; it
 * is run on one thread, with guards and growth, and by eight threads on a shared heap. The last
 * tests expect the process to die on misuse. Pages are declared before the heaps that use them,
 * and parents before children, because destruction runs in reverse order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "engine/memory/heap_local.h"
#include "engine/memory/heaps.h"
#include "engine/memory/window.h"

namespace heap_test {

// Tag passed as the file hash of allocations and frees. It has to differ from 0, which Free takes
// as no tag.
constexpr uint32_t kHash = "heap_test.cpp"_kzhash;

// Window pages for a heap's region; declared before the heap so that the
// heap is destroyed first.
struct PAGES {
  explicit PAGES(uint32_t n) : size(n), p(Window_AllocPages(n, 1)) {}
  ~PAGES() { Window_FreePages(p, size); }
  uint32_t size;
  void* p;
};

struct TEST_HEAP {
  explicit TEST_HEAP(uint32_t bytes = 1u << 20) : pages(bytes) {
    // The first argument is the guard size and the second the parent heap. With neither, the heap
    // cannot grow and has just the region added below.
    heap.Init(0, nullptr, 0, nullptr);
    EXPECT_EQ(heap.AddRegion(pages.p, bytes, kHash, __LINE__), 1);
  }
  PAGES pages;
  KZHEAP2 heap;
};

// Turns a pointer into an integer, so that alignment can be tested with % and blocks can be
// ordered by address.
uintptr_t A(const void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST(Heap2, TypeIdsAndDefaults) {
  TEST_HEAP t;
  EXPECT_EQ(t.heap.type_id, 0x93D82B95u);
  EXPECT_EQ(t.heap.GetDefaultAlignment(), 4u);
  EXPECT_EQ(t.heap.GetDefaultPlacement(), 0u);
  EXPECT_EQ(t.heap.GetBreakOnFailure(), 0u);
  t.heap.SetDefaultPlacement(KZHEAP_PLACEMENT_HIGH);
  EXPECT_EQ(t.heap.GetDefaultPlacement(), 3u);
  // DEFAULT means "use the heap's setting", so it cannot be the setting itself; storing it resets
  // the heap to placement 0.
  t.heap.SetDefaultPlacement(KZHEAP_PLACEMENT_DEFAULT);  // 4 is stored as 0
  EXPECT_EQ(t.heap.GetDefaultPlacement(), 0u);
  KZMUTEXHEAP m;
  KZEXTERNALHEAP e;
  KZPOOLHEAP pool(16, 4, nullptr, 0, 0);
  EXPECT_EQ(m.type_id, 0x968EC1E2u);
  EXPECT_EQ(Util_GetSystemHeap()->type_id, 0x32D6A2E4u);
  EXPECT_EQ(pool.type_id, 0x9E0F4A55u);
  EXPECT_EQ(e.type_id, 0xB0BA1E25u);
  KZHEAP2_THREADSAFE ts;
  ts.Init(0, nullptr, 0, nullptr);
  // The locking heap reports the same id as KZMUTEXHEAP, so the id does not tell the two apart.
  // The heap inside points back to its wrapper through owner.
  EXPECT_EQ(ts.type_id, 0x968EC1E2u);
  EXPECT_EQ(ts.GetHeap()->owner, &ts);
  EXPECT_TRUE(t.heap.Validate());
}

TEST(Heap2, SizeZeroAndAlignments) {
  TEST_HEAP t;
  // A size of 0 becomes a block of 1 byte with alignment 1, so it still gets an address of its own
  // that must be freed.
  void* a = t.heap.Alloc(0, 0, KZHEAP_PLACEMENT_DEFAULT, kHash, 1234);
  void* b = t.heap.Alloc(0, 0, KZHEAP_PLACEMENT_DEFAULT, kHash, __LINE__);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(A(a) % 16, 0u);
  EXPECT_EQ(t.heap.GetBlockSize(a), 1u);
  EXPECT_EQ(t.heap.GetBlockAlignment(a), 1u);
  for (uint32_t placement = 0; placement <= 4; ++placement) {
    for (uint32_t align : {1u, 4u, 16u, 64u, 256u, 4096u}) {
      void* p = t.heap.Alloc(40, align, placement, kHash, __LINE__);
      ASSERT_NE(p, nullptr);
      // Payloads start on a multiple of 16 even when less is asked for, while the block remembers
      // the alignment as requested: 4 gives a 16-byte boundary, but GetBlockAlignment returns 4.
      EXPECT_EQ(A(p) % (align < 16 ? 16 : align), 0u) << align << " " << placement;
      EXPECT_EQ(t.heap.GetBlockAlignment(p), align);
      EXPECT_EQ(t.heap.GetBlockPlacement(p), placement == 4 ? 0u : placement);
      EXPECT_EQ(t.heap.GetBlockFileHash(p), kHash);
      ASSERT_TRUE(t.heap.Validate());
    }
  }
  // The first block's line number is still intact after the 30 allocations made above.
  EXPECT_EQ(t.heap.GetBlockLine(a), 1234u);
}

// Two free blocks of different sizes between allocated ones, nothing else free.
struct TWO_HOLES : TEST_HEAP {
  TWO_HOLES() : TEST_HEAP(64 * 1024) {
    // In address order the blocks are a, small, c, large, e and f. The 64-byte blocks keep the
    // holes from merging with each other or with the space behind them when they are freed.
    void* a = heap.Alloc(64, 0, 0, kHash, 1);
    small = heap.Alloc(304, 0, 0, kHash, 2);
    void* c = heap.Alloc(64, 0, 0, kHash, 3);
    large = heap.Alloc(608, 0, 0, kHash, 4);
    void* e = heap.Alloc(64, 0, 0, kHash, 5);
    // Takes the whole remaining space in one block, so that the two holes are later the only
    // places an allocation can go.
    uint32_t rest = heap.GetLargestAllocatable(16);
    void* f = heap.Alloc(rest, 16, 0, kHash, 6);
    EXPECT_TRUE(a && small && c && large && e && f);
    heap.Free(small, kHash, 7);
    heap.Free(large, kHash, 8);
    EXPECT_EQ(heap.GetFreeCount(), 2u);
    // Read after the free, so this is what the hole can hold, which may be more than the 304 bytes
    // asked for. An exact-fit request has to use this number.
    small_size = heap.GetBlockSize(small);  // free size of the hole
    large_size = heap.GetBlockSize(large);
  }
  // Start addresses of the freed holes, kept to compare with what later allocations return.
  void* small;
  void* large;
  uint32_t small_size, large_size;
};

TEST(Heap2, PlacementsChooseTheirBlock) {
  {
    TWO_HOLES t;
    // A fresh pair of holes is built for each placement, because an allocation uses up part of the
    // layout.
    EXPECT_EQ(t.heap.Alloc(t.small_size, 0, KZHEAP_PLACEMENT_BEST_FIT, kHash, 1), t.small);  // exact size
  }
  {
    TWO_HOLES t;
    // BEST_FIT does not look for the tightest hole: 200 bytes would fit the small one, but without
    // an exact match the largest block is split.
    EXPECT_EQ(t.heap.Alloc(200, 0, KZHEAP_PLACEMENT_BEST_FIT, kHash, 1), t.large);  // else the largest
  }
  {
    TWO_HOLES t;
    EXPECT_EQ(t.heap.Alloc(200, 0, KZHEAP_PLACEMENT_FIRST_FIT, kHash, 1), t.small);  // lower address
  }
  {
    TWO_HOLES t;
    EXPECT_EQ(t.heap.Alloc(200, 0, KZHEAP_PLACEMENT_FAST, kHash, 1), t.small);  // lowest bin that holds it
  }
  {
    TWO_HOLES t;
    void* p = t.heap.Alloc(200, 0, KZHEAP_PLACEMENT_HIGH, kHash, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_GT(A(p), A(t.large));                           // in the higher hole
    EXPECT_LE(A(p) + 200, A(t.large) + t.large_size);      // at its top end
    // Less than 16 bytes may remain above the block, which is the most that rounding its start
    // down to a multiple of 16 can cost.
    EXPECT_GT(A(p) + 200 + 16, A(t.large) + t.large_size);
    EXPECT_TRUE(t.heap.Validate());
  }
}

TEST(Heap2, FreeMergesNeighbours) {
  TEST_HEAP t;
  void* x = t.heap.Alloc(100, 0, 0, kHash, 1);
  void* y = t.heap.Alloc(100, 0, 0, kHash, 2);
  void* z = t.heap.Alloc(100, 0, 0, kHash, 3);
  void* w = t.heap.Alloc(100, 0, 0, kHash, 4);
  uint32_t before = t.heap.GetFreeCount();
  // x and z have allocated blocks on both sides, so neither can merge and the free count rises by
  // two.
  t.heap.Free(x, kHash, 5);
  t.heap.Free(z, kHash, 6);
  EXPECT_EQ(t.heap.GetFreeCount(), before + 2);
  // Freeing y joins it with x and z: two free blocks become one, which starts at x.
  t.heap.Free(y, 0, 0);
  EXPECT_EQ(t.heap.GetFreeCount(), before + 1);
  EXPECT_TRUE(t.heap.IsBlockFree(x));
  EXPECT_GE(t.heap.GetBlockSize(x), A(w) - 32 - A(x));  // covers all three
  EXPECT_TRUE(t.heap.Validate());
  // w was the last block between the merged run and the free rest, so freeing it leaves one free
  // block for the whole region.
  t.heap.Free(w, 0, 0);
  EXPECT_EQ(t.heap.GetFreeCount(), 1u);
  EXPECT_EQ(t.heap.GetAllocatedCount(), 0u);
  EXPECT_EQ(t.heap.GetAllocatedBytes(), 0u);
}

TEST(Heap2, FreeKeepsTheAllocationTagWhenGivenNone) {
  TEST_HEAP t;
  void* a = t.heap.Alloc(64, 0, 0, 0x1234u, 77);
  void* b = t.heap.Alloc(64, 0, 0, kHash, 1);
  // Stands between b and the free rest, so that b stays a block of its own when it is freed and
  // its tag can be read.
  void* c = t.heap.Alloc(64, 0, 0, kHash, 1);
  t.heap.Free(b, 0, 0);
  EXPECT_EQ(t.heap.GetBlockFileHash(b), kHash);
  t.heap.Free(a, 0xABCDu, 9);  // merges with b; the free block takes this tag
  EXPECT_EQ(t.heap.GetBlockFileHash(a), 0xABCDu);
  EXPECT_EQ(t.heap.GetBlockLine(a), 9u);
  t.heap.Free(c, 0, 0);
}

TEST(Heap2, SmallestRegion) {
  PAGES pages(64 * 1024);
  KZHEAP2 heap;
  // A heap refuses regions until Init has run; the result is 0 and the memory is not taken.
  EXPECT_EQ(heap.AddRegion(pages.p, 4096, kHash, 1), 0);  // not initialised
  heap.Init(0, nullptr, 0, nullptr);
  // 144 bytes is one too few for a heap without guards, and the 145 below is the smallest region
  // that is accepted.
  EXPECT_EQ(heap.AddRegion(pages.p, 144, kHash, 1), 0);
  char outside[1024];
  EXPECT_EQ(heap.AddRegion(outside, sizeof(outside), kHash, 1), 0);  // not in the window
  EXPECT_EQ(heap.AddRegion(pages.p, 145, kHash, 1), 1);
  EXPECT_EQ(heap.GetFreeCount(), 1u);
  void* p = heap.Alloc(16, 0, 0, kHash, 1);
  EXPECT_NE(p, nullptr);
  EXPECT_TRUE(heap.Validate());

  KZHEAP2 guarded;
  guarded.Init(6, nullptr, 0, nullptr);  // raised to 8
  EXPECT_EQ(guarded.GetGuardSize(), 8u);
  // Guards of 8 bytes raise the limit by 16, from 145 to 161. The region starts 4096 bytes in to
  // keep clear of the one the first heap still holds.
  EXPECT_EQ(guarded.AddRegion(static_cast<uint8_t*>(pages.p) + 4096, 160, kHash, 1), 0);
  EXPECT_EQ(guarded.AddRegion(static_cast<uint8_t*>(pages.p) + 4096, 161, kHash, 1), 1);
}

TEST(Heap2, ReallocKeepsPointerAndKeepsOldBlockOnFailure) {
  for (uint32_t placement : {0u, 1u, 2u}) {
    TEST_HEAP t(64 * 1024);
    uint8_t* p = static_cast<uint8_t*>(t.heap.Alloc(1000, 0, placement, kHash, 1));
    memset(p, 0x5C, 1000);
    EXPECT_EQ(t.heap.Realloc(p, 500, 0, placement, kHash, 2), p);  // shrink in place
    EXPECT_EQ(t.heap.Realloc(p, 3000, 0, placement, kHash, 3), p);  // grows into the free block after it
    // The shrink to 500 gave up the bytes beyond it, so only the first 500 are certain to survive
    // the growth to 3000.
    for (int i = 0; i < 500; ++i) ASSERT_EQ(p[i], 0x5C);
    EXPECT_EQ(t.heap.GetBlockSize(p), 3000u);
    // Too large for the heap: nothing can be got, the old block stays.
    EXPECT_EQ(t.heap.Realloc(p, 1u << 20, 0, placement, kHash, 4), nullptr);
    EXPECT_FALSE(t.heap.IsBlockFree(p));
    EXPECT_EQ(t.heap.GetBlockSize(p), 3000u);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(p[i], 0x5C);
    EXPECT_TRUE(t.heap.Validate());
  }
  TEST_HEAP t(64 * 1024);
  uint8_t* p = static_cast<uint8_t*>(t.heap.Realloc(nullptr, 100, 0, 4, kHash, 1));  // null: plain alloc
  ASSERT_NE(p, nullptr);
  memset(p, 7, 100);
  // Sits right behind p, so the growth to 5000 cannot happen in place and Realloc has to allocate,
  // copy and free the old block.
  void* blocker = t.heap.Alloc(100, 0, 0, kHash, 1);
  uint8_t* q = static_cast<uint8_t*>(t.heap.Realloc(p, 5000, 0, 0, kHash, 1));  // must move
  ASSERT_NE(q, nullptr);
  EXPECT_NE(q, p);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(q[i], 7);
  EXPECT_TRUE(t.heap.IsBlockFree(p));
  t.heap.Free(blocker, 0, 0);
  EXPECT_TRUE(t.heap.Validate());
}

TEST(Heap2, ResizeNoCopyAndSplit) {
  TEST_HEAP t(64 * 1024);
  uint8_t* p = static_cast<uint8_t*>(t.heap.Alloc(256, 0, 0, kHash, 1));
  memset(p, 0x31, 256);
  uint32_t free_before = t.heap.GetFreeBytes();
  // The second argument is the wanted new start; null leaves that choice to the heap.
  EXPECT_EQ(t.heap.ResizeNoCopy(p, nullptr, 1024, kHash, 2), p);  // grows into the space after it
  EXPECT_EQ(t.heap.GetBlockSize(p), 1024u);
  EXPECT_EQ(t.heap.ResizeNoCopy(p, nullptr, 64, kHash, 3), p);  // shrinks, the tail is free again
  // The block went from 256 to 1024 and then to 64, so more is free now than before the first
  // resize.
  EXPECT_GT(t.heap.GetFreeBytes(), free_before);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], 0x31);
  EXPECT_EQ(t.heap.ResizeNoCopy(p, p + 8, 32, kHash, 4), nullptr);  // start not a multiple of 16
  // A refused resize leaves the block as it was.
  EXPECT_EQ(t.heap.GetBlockSize(p), 64u);
  // The new range, bytes 32 to 63, lies within the old block. Only the block's start moves, so the
  // caller finds its data at the same addresses.
  EXPECT_EQ(t.heap.ResizeNoCopy(p, p + 32, 32, kHash, 5), p + 32);  // moves, bytes stay where they are
  EXPECT_EQ(p[32], 0x31);
  EXPECT_TRUE(t.heap.Validate());

  uint8_t* s = static_cast<uint8_t*>(t.heap.Alloc(1024, 64, 0, kHash, 6));
  for (int i = 0; i < 1024; ++i) s[i] = static_cast<uint8_t>(i);
  // The two pieces are given as start and size. A refused split must leave the block whole, since
  // the calls below use it again.
  EXPECT_EQ(t.heap.Split(s, s + 8, 100, s + 512, 100, kHash, 7), 0);   // start not aligned
  // The first piece would end at 500, leaving 12 bytes before 512, too few for the second piece's
  // header.
  EXPECT_EQ(t.heap.Split(s, s, 500, s + 512, 100, kHash, 7), 0);       // no room for a header
  EXPECT_EQ(t.heap.Split(s, s, 100, s + 1024, 16, kHash, 7), 0);       // second piece outside
  EXPECT_EQ(t.heap.Split(s, s + 512, 256, s + 64, 100, kHash, 8), 1);  // pieces in any order
  EXPECT_EQ(t.heap.GetBlockSize(s + 64), 100u);
  EXPECT_EQ(t.heap.GetBlockSize(s + 512), 256u);
  // Both pieces start at multiples of 64 from s, so they keep the 64-byte alignment of the
  // original block.
  EXPECT_EQ(t.heap.GetBlockAlignment(s + 64), 64u);
  EXPECT_EQ(t.heap.GetBlockAlignment(s + 512), 64u);
  // The two pieces and the block left over from the resize part.
  EXPECT_EQ(t.heap.GetAllocatedCount(), 3u);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(s[64 + i], static_cast<uint8_t>(64 + i));
  for (int i = 0; i < 256; ++i) ASSERT_EQ(s[512 + i], static_cast<uint8_t>(512 + i));
  EXPECT_TRUE(t.heap.Validate());
}

TEST(Heap2, GrownRegionGoesBackToParentWhenEmpty) {
  PAGES pages(1u << 20);
  KZHEAP2 parent;
  parent.Init(0, nullptr, 0, nullptr);
  ASSERT_TRUE(parent.AddRegion(pages.p, pages.size, kHash, 1));
  KZHEAP2 child;
  child.Init(0, &parent, 0, nullptr);
  child.SetGrowSize(64 * 1024);
  // Nothing is taken from the parent until the first allocation needs it.
  EXPECT_EQ(child.GetRegionBytes(), 0u);
  void* a = child.Alloc(1000, 0, 0, kHash, 1);
  ASSERT_NE(a, nullptr);
  uint32_t one = child.GetRegionBytes();
  // Slightly less than the 64 KB step is usable, because bookkeeping takes a part of the region.
  EXPECT_GT(one, 64u * 1024 - 200);
  void* b = child.Alloc(100 * 1024, 0, 0, kHash, 2);  // larger than a step: a second, larger region
  ASSERT_NE(b, nullptr);
  EXPECT_GT(child.GetRegionBytes(), one + 100 * 1024);
  // Each region the child grew by is a single allocation in the parent.
  EXPECT_EQ(parent.GetAllocatedCount(), 2u);
  child.Free(b, 0, 0);
  // b was alone in its region, so that region goes back at once, while the one holding a stays.
  EXPECT_EQ(child.GetRegionBytes(), one);
  EXPECT_EQ(parent.GetAllocatedCount(), 1u);
  child.Free(a, 0, 0);
  EXPECT_EQ(child.GetRegionBytes(), 0u);
  EXPECT_EQ(parent.GetAllocatedCount(), 0u);
  EXPECT_TRUE(parent.Validate());
  EXPECT_TRUE(child.Validate());
  // Destruction gives back whatever is still taken.
  {
    KZHEAP2 temp;
    temp.Init(0, &parent, 0, nullptr);
    temp.SetGrowSize(64 * 1024);
    EXPECT_NE(temp.Alloc(10, 0, 0, kHash, 1), nullptr);
    EXPECT_EQ(parent.GetAllocatedCount(), 1u);
  }
  EXPECT_EQ(parent.GetAllocatedCount(), 0u);
}

// Heap the handler below hands out. The handler is a plain function pointer and cannot carry
// state, so the test sets this global before the handler can be called.
KZHEAPINTERFACE* g_spare_heap = nullptr;
KZHEAPINTERFACE* OutOfMemory(KZHEAPINTERFACE*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { return g_spare_heap; }

TEST(Heap2, FallbackAndOutOfMemoryHeaps) {
  TEST_HEAP small(4096);
  TEST_HEAP other(64 * 1024);
  small.heap.SetFallbackHeap(&other.heap);
  void* p = small.heap.Alloc(8000, 0, 0, kHash, 1);  // does not fit: the fallback serves it
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(other.heap.Contains(p));
  small.heap.Free(p, kHash, 2);  // not its own block: back to the fallback
  EXPECT_EQ(other.heap.GetAllocatedCount(), 0u);
  // The fallback is removed first, to show that the request fails without help and that the
  // handler alone makes the next one succeed.
  small.heap.SetFallbackHeap(nullptr);
  EXPECT_EQ(small.heap.Alloc(8000, 0, 0, kHash, 3), nullptr);
  g_spare_heap = &other.heap;
  small.heap.SetOutOfMemoryHandler(&OutOfMemory);
  EXPECT_EQ(small.heap.GetOutOfMemoryHandler(), &OutOfMemory);
  void* q = small.heap.Alloc(8000, 0, 0, kHash, 4);
  EXPECT_TRUE(other.heap.Contains(q));
  // Freed directly in the heap that owns it, since the small heap no longer has a fallback to pass
  // it on to.
  other.heap.Free(q, kHash, 5);
  EXPECT_TRUE(small.heap.Validate());
  EXPECT_TRUE(other.heap.Validate());
}

TEST(Heap2, WalkAndQueries) {
  TEST_HEAP t(64 * 1024);
  void* blocks[5];
  for (int i = 0; i < 5; ++i) blocks[i] = t.heap.Alloc(100 + i * 50, 0, 0, kHash, i);
  // Blocks 1 and 3 are still allocated, so this stays a separate free block and the walk finds
  // two: this one and the rest.
  t.heap.Free(blocks[2], 0, 0);
  KZHEAP_ITERATOR it{};
  int seen = 0, free_seen = 0;
  uintptr_t last = 0;
  // The walk goes up in address order and returns free and allocated blocks alike; the iterator
  // holds its position between calls.
  for (void* b = t.heap.FirstBlock(&it); b; b = t.heap.NextBlock(&it)) {
    EXPECT_GT(A(b), last);
    last = A(b);
    EXPECT_TRUE(t.heap.IsValidBlock(b));
    EXPECT_TRUE(t.heap.Contains(b));
    free_seen += t.heap.IsBlockFree(&it, b);
    seen++;
  }
  EXPECT_EQ(seen, 6);  // five blocks and the free rest, no end marker
  EXPECT_EQ(free_seen, 2);
  EXPECT_EQ(t.heap.GetBlockOverhead(blocks[0]), 12u);  // 100 bytes in a 112-byte block
  // An address inside a block is not a block, even when it is a multiple of 16.
  EXPECT_FALSE(t.heap.IsValidBlock(static_cast<uint8_t*>(blocks[0]) + 16));
  EXPECT_FALSE(t.heap.Contains(reinterpret_cast<void*>(16)));
  EXPECT_EQ(t.heap.GetFreeCapacity(), t.heap.GetFreeBytes() / 48);
  // 48 bytes of the region are not counted as usable.
  EXPECT_EQ(t.heap.GetRegionBytes(), 64u * 1024 - 48);
  EXPECT_EQ(t.heap.GetPeakAllocatedBytes() >= t.heap.GetAllocatedBytes(), true);
  EXPECT_EQ(t.heap.RemoveRegion(reinterpret_cast<void*>(16)), 0);
  // A region is named by its start address. Removing it works even with four blocks still
  // allocated in it, and they vanish from the counts.
  EXPECT_EQ(t.heap.RemoveRegion(t.pages.p), 1);
  EXPECT_EQ(t.heap.GetAllocatedCount(), 0u);
  EXPECT_EQ(t.heap.GetFreeCount(), 0u);
  EXPECT_EQ(t.heap.GetRegionBytes(), 0u);
}

TEST(Heap2, DebugFills) {
  TEST_HEAP t(64 * 1024);
  t.heap.SetDebugLevel(10);
  uint8_t* p = static_cast<uint8_t*>(t.heap.Alloc(64, 0, 0, kHash, 1));
  // At debug level 10 a new block comes filled with 0x8E, so code that relies on zeroed memory
  // shows itself.
  for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], 0x8E);
  t.heap.Free(p, 0, 0);
  EXPECT_TRUE(t.heap.Validate());
}

// ---------------------------------------------------------------------------
// Randomised run against a model of the live blocks.

struct LIVE {
  uint8_t* p;
  uint32_t size;
  uint8_t seed;
};

void FillBlock(const LIVE& b) {
  for (uint32_t i = 0; i < b.size; ++i) b.p[i] = static_cast<uint8_t>(b.seed + i * 7);
}
// from is the offset of p in the block that was filled, so that a piece cut out by a split can be
// checked against the pattern of the whole.
bool CheckBytes(const uint8_t* p, uint32_t count, uint8_t seed, uint32_t from = 0) {
  for (uint32_t i = 0; i < count; ++i)
    if (p[i] != static_cast<uint8_t>(seed + (from + i) * 7)) return false;
  return true;
}

// About 60% of the sizes are 0 to 256, 30% are below 4096 and 10% below 65536, so small blocks
// dominate but large ones still break up the space. Size 0 can occur.
uint32_t RandomSize(std::mt19937& rng) {
  uint32_t r = rng() % 100;
  if (r < 60) return rng() % 257;
  if (r < 90) return rng() % 4096;
  return rng() % 65536;
}

// One thread's run; validate_every 1 validates after every step.
void RandomRun(KZHEAPINTERFACE* heap, uint32_t seed, int steps, int validate_every, int max_live) {
  // A fixed seed repeats the same choices on each run. ASSERT macros return from this function,
  // which must therefore be void, and a failure leaves the live blocks allocated.
  std::mt19937 rng(seed);
  std::vector<LIVE> live;
  for (int step = 0; step < steps; ++step) {
    uint32_t op = rng() % 100;
    // With no live block the step has to allocate. At max_live an op below 40 goes to the other
    // branch and, being below 70, frees a block.
    if (live.empty() || (op < 40 && static_cast<int>(live.size()) < max_live)) {
      uint32_t size = RandomSize(rng);
      uint32_t align = 4u << (rng() % 11);  // 4..4096
      uint32_t placement = rng() % 5;
      LIVE b{static_cast<uint8_t*>(heap->Alloc(size, align, placement, kHash, step)), size ? size : 1,
             static_cast<uint8_t>(rng())};
      if (!b.p) continue;  // heap full
      ASSERT_EQ(A(b.p) % (size && align > 16 ? align : 16), 0u);  // size 0 is 1 byte, alignment 1
      FillBlock(b);
      live.push_back(b);
    } else {
      size_t i = rng() % live.size();
      LIVE& b = live[i];
      // Checked before the operation, so damage done by earlier steps to other blocks is found
      // here and not blamed on this one.
      ASSERT_TRUE(CheckBytes(b.p, b.size, b.seed)) << "step " << step;
      if (op < 70) {
        heap->Free(b.p, kHash, step);
        // Order in the list does not matter, so the last entry fills the gap and nothing needs to
        // be shifted.
        live[i] = live.back();
        live.pop_back();
      } else if (op < 85) {
        uint32_t size = RandomSize(rng);
        uint8_t* q = static_cast<uint8_t*>(heap->Realloc(b.p, size, 16u << (rng() % 3), rng() % 5, kHash, step));
        if (!q) continue;  // old block kept
        // Realloc keeps the smaller of the old and new sizes; bytes beyond that have no defined
        // content, so the block is refilled after the check.
        uint32_t keep = size < b.size ? size : b.size;
        ASSERT_TRUE(CheckBytes(q, keep, b.seed)) << "step " << step;
        b.p = q;
        b.size = size ? size : 1;
        FillBlock(b);
      } else if (op < 93) {
        uint32_t size = RandomSize(rng);
        uint8_t* q = static_cast<uint8_t*>(heap->ResizeNoCopy(b.p, nullptr, size, kHash, step));
        if (!q) {
          ASSERT_TRUE(CheckBytes(b.p, b.size, b.seed));
          continue;
        }
        // The contents count only while the block stays in place. If it moved, nothing was copied
        // and the old bytes are not expected.
        if (q == b.p) {
          ASSERT_TRUE(CheckBytes(q, size < b.size ? size : b.size, b.seed));
        }
        b.p = q;
        b.size = size ? size : 1;
        FillBlock(b);
      } else {
        if (b.size < 128) continue;
        // Sizes below 128 were skipped above, so b.size / 32 is at least 4 and the modulo is
        // valid. The offset is cut to a multiple of 16, as a piece must start on one.
        uint32_t first = (rng() % (b.size / 32)) & ~15u;
        uint32_t n1 = 1 + rng() % 32;
        // Rounds up to a multiple of 16 with at least 32 bytes left between the pieces for the
        // second one's header: first 16 and n1 10 give 73, cut to 64, which leaves a gap of 38.
        uint32_t s2 = (first + n1 + 32 + 15) & ~15u;
        if (s2 >= b.size) continue;
        // s2 is below b.size here, so the modulo is not by zero, and the piece ends at the block's
        // end at the latest.
        uint32_t n2 = 1 + rng() % (b.size - s2);
        // A copy of the old entry, because b is overwritten below while the original address and
        // seed are still needed.
        LIVE whole = b;
        if (!heap->Split(b.p, b.p + first, n1, b.p + s2, n2, kHash, step)) continue;
        ASSERT_TRUE(CheckBytes(whole.p + first, n1, whole.seed, first));
        ASSERT_TRUE(CheckBytes(whole.p + s2, n2, whole.seed, s2));
        b = LIVE{whole.p + first, n1, static_cast<uint8_t>(rng())};
        FillBlock(b);
        LIVE second{whole.p + s2, n2, static_cast<uint8_t>(rng())};
        FillBlock(second);
        // Comes last, since push_back may move the list's storage and leave the reference b
        // dangling.
        live.push_back(second);
      }
    }
    // 0 turns validation off, and testing it first avoids a modulo by zero.
    if (validate_every && step % validate_every == 0) {
      ASSERT_TRUE(heap->Validate()) << "step " << step;
    }
  }
  // Frees what is left, so that callers can expect the allocated count to be back at 0.
  for (const LIVE& b : live) {
    ASSERT_TRUE(CheckBytes(b.p, b.size, b.seed));
    heap->Free(b.p, 0, 0);
  }
  ASSERT_TRUE(heap->Validate());
}

TEST(Heap2, RandomisedRunAgainstModel) {
  TEST_HEAP t(16u << 20);
  RandomRun(&t.heap, 12345, 100000, 1, 300);
  EXPECT_EQ(t.heap.GetAllocatedCount(), 0u);
  // One free block at the end means that the frees merged all the pieces back together.
  EXPECT_EQ(t.heap.GetFreeCount(), 1u);
}

TEST(Heap2, RandomisedRunWithGrowthAndGuards) {
  PAGES pages(32u << 20);
  KZHEAP2 parent;
  parent.Init(0, nullptr, 0, nullptr);
  ASSERT_TRUE(parent.AddRegion(pages.p, pages.size, kHash, 1));
  KZHEAP2 heap;
  // Guards of 8 bytes and a parent to grow from; the heap has no region of its own, so its memory
  // comes and goes in steps of at least 256 KB.
  heap.Init(8, &parent, 0, nullptr);
  heap.SetGrowSize(256 * 1024);
  heap.SetDebugLevel(3);
  heap.SetSplitGaps(1);  // alignment gaps become free blocks too
  RandomRun(&heap, 777, 20000, 7, 200);
  EXPECT_EQ(heap.GetRegionBytes(), 0u);  // every grown region went back
  EXPECT_EQ(parent.GetAllocatedCount(), 0u);
}

TEST(Heap2ThreadSafe, RandomisedRunUnderEightThreads) {
  PAGES pages(64u << 20);
  KZHEAP2_THREADSAFE heap;
  heap.Init(0, nullptr, 0, nullptr);
  ASSERT_TRUE(heap.AddRegion(pages.p, pages.size, kHash, 1));
  std::vector<std::thread> threads;
  // Each thread has its own seed and its own list of live blocks, so the heap is all they share. i
  // is captured by value because the loop changes it, and the joins below come before the heap is
  // destroyed.
  for (uint32_t i = 0; i < 8; ++i)
    threads.emplace_back([&heap, i] { RandomRun(&heap, 1000 + i, 12500, 1, 150); });  // 100,000 steps in all
  for (auto& th : threads) th.join();
  EXPECT_TRUE(heap.Validate());
  EXPECT_EQ(heap.GetAllocatedCount(), 0u);
}

// A game mode switches the shared heap's default placement while the
// loading thread allocates from it: the setting changes under the heap's
// lock, which the allocations read it under.
TEST(Heap2ThreadSafe, ASettingChangedWhileAnotherThreadAllocatesIsTakenWhole) {
  PAGES pages(4u << 20);
  KZHEAP2_THREADSAFE heap;
  heap.Init(0, nullptr, 0, nullptr);
  ASSERT_TRUE(heap.AddRegion(pages.p, pages.size, kHash, 1));
  // RandomRun asks for placement 4, the default, in about one allocation in five, and those read
  // the setting that the loop below keeps changing.
  std::thread loader([&heap] { RandomRun(&heap, 31, 4000, 1, 150); });
  for (uint32_t i = 0; i < 2000; ++i) {
    heap.SetDefaultPlacement(i & 1 ? KZHEAP_PLACEMENT_FAST : KZHEAP_PLACEMENT_FIRST_FIT);
    heap.SetDefaultAlignment(i & 1 ? 16 : 4);
  }
  loader.join();
  // The last i is 1999, which is odd, so FAST and 16 must be what remains.
  EXPECT_EQ(heap.GetDefaultPlacement(), KZHEAP_PLACEMENT_FAST);
  EXPECT_EQ(heap.GetDefaultAlignment(), 16u);
  EXPECT_TRUE(heap.Validate());
  EXPECT_EQ(heap.GetAllocatedCount(), 0u);
}

// ---------------------------------------------------------------------------
// Faults

TEST(Heap2Death, DoubleFreeIsReported) {
  TEST_HEAP t(64 * 1024);
  void* p = t.heap.Alloc(64, 0, 0, kHash, 1);
  // Keeps the freed block from merging with the space behind it, so the second free meets a block
  // that is still separate and marked free.
  t.heap.Alloc(64, 0, 0, kHash, 1);
  t.heap.Free(p, 0, 0);
  // The death check runs its statement in a child process, so this process's heap is not affected.
  EXPECT_DEATH(t.heap.Free(p, 0, 0), "not allocated");
}

#if defined(KZHEAP_ASAN)
TEST(Heap2Death, SanitizerSeesOverrunAndUseAfterFree) {
  TEST_HEAP t(64 * 1024);
  // volatile makes the compiler keep stores and reads whose results are not used; without it the
  // faulty accesses could be removed.
  volatile uint8_t* p = static_cast<uint8_t*>(t.heap.Alloc(40, 0, 0, kHash, 1));
  p[39] = 1;  // inside
  // Byte 40 is the first one past the request. It lies in the padding up to the next multiple of
  // 16, which must be poisoned as well.
  EXPECT_DEATH(p[40] = 1, "heap-buffer-overflow|use-after-poison|unknown-crash");
  volatile uint8_t* q = static_cast<uint8_t*>(t.heap.Alloc(64, 0, 0, kHash, 1));
  t.heap.Free(const_cast<uint8_t*>(q), 0, 0);
  EXPECT_DEATH(q[0] = 1, "use-after-poison|use-after-free");
  EXPECT_DEATH((void)p[-1], "use-after-poison|heap-buffer-overflow");  // the header
}
#endif

}  // namespace heap_test
