/*
 * Checks the engine's heap classes through their shared allocation interface: a locking wrapper,
 * the main heap behind operator new and delete, the system heap, the fixed-size pool and the
 * external range heap. Tests take backing pages from the window or let a heap grow from its
 * parent, then compare returned addresses, block counts and byte totals with exact expectations.
 * The main heap is shared by the whole process, so its tests compare counts before and after
 * rather than absolute values. Misuse that ends the process is checked with death tests.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/memory/heap_local.h"
#include "engine/memory/heaps.h"
#include "engine/memory/window.h"

// The death tests hand operator delete blocks it must refuse.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif

namespace heaps_test {

constexpr uint32_t kHash = "heaps_test.cpp"_kzhash;

// Owns a span of window pages for one scope. Declared ahead of the heap that uses it, it is
// destroyed after that heap, so the heap never outlives its memory. With commit 0 the span is only
// reserved and must not be read or written.
struct PAGES {
  explicit PAGES(uint32_t n, int commit = 1) : size(n), p(static_cast<uint8_t*>(Window_AllocPages(n, commit))) {}
  ~PAGES() { Window_FreePages(p, size); }
  uint32_t size;
  uint8_t* p;
};

// Unwraps the locking layer with unchecked casts, which hold only while the main heap is a
// KZMUTEXHEAP around a KZHEAP2; OneHeapOverTheBigRegion checks both type ids. Calls made on the
// result do not pass through the wrapper.
KZHEAP2* MainGeneralHeap() { return static_cast<KZHEAP2*>(static_cast<KZMUTEXHEAP*>(Main_GetMainHeap())->heap); }

TEST(MutexHeap, BindsAndForwards) {
  PAGES pages(64 * 1024);
  KZHEAP2 inner;
  inner.Init(0, nullptr, 0, nullptr);
  inner.SetDefaultAlignment(32);
  inner.SetDefaultPlacement(KZHEAP_PLACEMENT_HIGH);
  UTIL_LOCK lock;
  lock.Init();
  {
    // The last argument 0 leaves heap and lock with the caller, so both are still usable after
    // this scope and the wrapper's destruction only clears the heap's owner.
    KZMUTEXHEAP m(&lock, &inner, 0);
    EXPECT_EQ(inner.owner, &m);
    EXPECT_EQ(m.owner, &m);
    EXPECT_EQ(m.default_alignment, 32u);  // copied from the wrapped heap
    EXPECT_EQ(m.default_placement, 3u);
    EXPECT_TRUE(m.AddRegion(pages.p, pages.size, kHash, 1));
    void* p = m.Alloc(100, 0, 4, kHash, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(inner.GetAllocatedCount(), 1u);
    // The size reported is the 100 bytes requested, unaffected by the default alignment of 32.
    EXPECT_EQ(m.GetBlockSize(p), 100u);
    EXPECT_EQ(m.GetBlockPlacement(p), 3u);
    m.SetDefaultPlacement(1);  // stored in both
    EXPECT_EQ(m.default_placement, 1u);
    EXPECT_EQ(inner.default_placement, 1u);
    m.Free(p, kHash, 3);
    EXPECT_TRUE(m.Validate());
  }
  EXPECT_EQ(inner.owner, nullptr);
  lock.Destroy();
}

TEST(MutexHeap, OwningDecoratorDestroysHeapAndLock) {
  PAGES pages(64 * 1024);
  KZHEAP2* inner = new KZHEAP2();
  inner->Init(0, nullptr, 0, nullptr);
  UTIL_LOCK* lock = new UTIL_LOCK();
  lock->Init();
  KZMUTEXHEAP* m = new KZMUTEXHEAP(lock, inner, 1);
  ASSERT_TRUE(m->AddRegion(pages.p, pages.size, kHash, 1));
  EXPECT_NE(m->Alloc(64, 0, 4, kHash, 2), nullptr);
  uint32_t live = MainGeneralHeap()->GetAllocatedCount();
  delete m;  // the heap and the lock go with it
  // The three blocks are the wrapper, the heap and the lock, all made with new. The 64-byte block
  // does not count, because it lives in the window pages.
  EXPECT_EQ(MainGeneralHeap()->GetAllocatedCount(), live - 3);
}

TEST(MainHeap, OneHeapOverTheBigRegion) {
  KZHEAPINTERFACE* main = Main_GetMainHeap();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Main_GetMainHeap(), main);
  EXPECT_EQ(main->type_id, KZMUTEXHEAP_TYPE_ID);
  KZHEAP2* general = MainGeneralHeap();
  EXPECT_EQ(general->type_id, KZHEAP2_TYPE_ID);
  EXPECT_EQ(general->GetGuardSize(), 0u);
  EXPECT_EQ(general->GetParent(), Util_GetSystemHeap());
  // 0x20000000 is 512 MiB; up to 256 bytes of it may be missing from the reported region size.
  EXPECT_GE(main->GetRegionBytes(), 0x20000000u - 256);
  void* p = Util_AllocMemory(300, 64, kHash, 7);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
  EXPECT_TRUE(main->Contains(p));
  EXPECT_EQ(main->GetBlockFileHash(p), kHash);
  main->Free(p, kHash, 8);
  // At 200 characters the text needs a buffer of its own, so both the string object and its data
  // are checked.
  auto s = std::make_unique<std::string>(200, 'x');  // operator new goes to the main heap
  EXPECT_TRUE(main->Contains(s.get()));
  EXPECT_TRUE(main->Contains(s->data()));
}

// The block's address lies in two heaps at once, since the private heap's region is itself a main
// heap block. Operator delete has to pick the inner owner; picking the main heap would leave the
// private count at 1.
TEST(MainHeap, DeleteReturnsBlockToThePrivateHeapThatOwnsIt) {
  KZHEAPINTERFACE* main = Main_GetMainHeap();
  KZHEAP2_THREADSAFE priv;
  priv.Init(0, main, 0, nullptr);
  priv.GetHeap()->SetGrowSize(128 * 1024);
  void* p = priv.Alloc(500, 0, 4, kHash, 1);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(main->Contains(p));  // the private region is a main heap block
  // Taken while the private region is still held, so that its release shows up as exactly one
  // block less.
  uint32_t main_count = main->GetAllocatedCount();
  EXPECT_EQ(priv.GetAllocatedCount(), 1u);
  ::operator delete(p);
  EXPECT_EQ(priv.GetAllocatedCount(), 0u);
  // The emptied region went back to the main heap, one block fewer there.
  EXPECT_EQ(main->GetAllocatedCount(), main_count - 1);
  EXPECT_TRUE(priv.Validate());
}

TEST(MainHeap, ThreadsShareItAndAWalkSeesAConsistentHeap) {
  KZHEAPINTERFACE* main = Main_GetMainHeap();
  std::atomic<int> stop{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t)
    threads.emplace_back([&, t] {
      std::vector<void*> mine;
      for (int i = 0; i < 20000; ++i) {
        // Sizes run from 16 to 715 bytes. Once 50 blocks are held, every third step frees instead:
        // thread 0 allocates at i = 50 and frees at i = 51.
        if (mine.size() < 50 || (i + t) % 3) mine.push_back(new char[16 + (i * 37) % 700]);
        else {
          delete[] static_cast<char*>(mine[i % mine.size()]);
          // The last entry fills the hole before the pop. The size must not change between the
          // delete and this line, or the index would name a different entry.
          mine[i % mine.size()] = mine.back();
          mine.pop_back();
        }
      }
      for (void* p : mine) delete[] static_cast<char*>(p);
    });
  int walks = 0;
  while (walks < 20) {
    // The lock spans both the walk and the count comparison. Released in between, a worker could
    // allocate or free and make the two numbers differ.
    main->Lock();
    KZHEAP_ITERATOR it{};
    uint32_t allocated = 0;
    for (void* b = main->FirstBlock(&it); b; b = main->NextBlock(&it)) allocated += !main->IsBlockFree(&it, b);
    EXPECT_EQ(allocated, MainGeneralHeap()->GetAllocatedCount());
    main->Unlock();
    walks++;
  }
  for (auto& th : threads) th.join();
  stop = 1;
  EXPECT_TRUE(main->Validate());
}

TEST(MainHeapDeath, DeleteOfABlockNoHeapOwnsIsReported) {
  void* foreign = malloc(64);
  // The statement runs in a child process, so the block is still live here and is freed normally
  // afterwards.
  EXPECT_DEATH(::operator delete(foreign), "outside the engine's memory window");
  free(foreign);
  char* inside = new char[256];
  // This address is inside the window but 64 bytes into a block, so the window check passes and
  // the ownership lookup is what rejects it.
  EXPECT_DEATH(::operator delete(inside + 64), "no heap of ours owns");
  delete[] inside;
  EXPECT_DEATH(
      {
        char* twice = new char[64];
        delete[] twice;
        ::operator delete(twice);
      },
      "no heap of ours owns");
}

TEST(SystemHeap, PagesFromTheWindow) {
  KZSYSTEMHEAP* sys = Util_GetSystemHeap();
  EXPECT_EQ(Util_GetSystemHeap(), sys);
  EXPECT_EQ(sys->Alloc(0, 0, 4, kHash, 1), nullptr);
  uint64_t used = Window_UsedBytes();
  uint8_t* p = static_cast<uint8_t*>(sys->Alloc(100000, 4096, 4, kHash, 2));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(Window_Contains(p, 100000));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 4096, 0u);
  EXPECT_EQ(sys->GetBlockSize(p), 100000u);
  EXPECT_GT(Window_UsedBytes(), used);
  memset(p, 3, 100000);
  // A reallocation that cannot be served keeps the old block.
  EXPECT_EQ(sys->Realloc(p, 0xFFFFFFF0u, 0, 4, kHash, 3), nullptr);
  // The last byte written still holds 3, so the failed call neither freed nor changed the block.
  EXPECT_EQ(p[99999], 3);
  uint8_t* q = static_cast<uint8_t*>(sys->Realloc(p, 200000, 0, 4, kHash, 4));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q[99999], 3);
  EXPECT_EQ(sys->Realloc(q, 0, 0, 4, kHash, 5), nullptr);  // size 0 frees
  EXPECT_EQ(Window_UsedBytes(), used);
}

TEST(PoolHeap, ElementsComeBackLastInFirstOut) {
  PAGES pages(64 * 1024);
  KZPOOLHEAP pool(12, 4, nullptr, 0, 1);
  EXPECT_EQ(pool.element_size, 12u);
  ASSERT_TRUE(pool.AddRegion(pages.p, 1024, kHash, 1));
  uint32_t count = pool.GetFreeCount();
  // Each 12-byte element costs 96 bits plus one more: 980 * 8 / 97 gives 80 elements, or 960
  // bytes.
  EXPECT_EQ(count, (1024u - 40 - 4) * 8 / (12 * 8 + 1));
  std::vector<void*> got;
  for (uint32_t i = 0; i < count; ++i) got.push_back(pool.Alloc(12, 0, 4, kHash, 2));
  for (uint32_t i = 1; i < count; ++i) EXPECT_EQ(static_cast<uint8_t*>(got[i]) - static_cast<uint8_t*>(got[i - 1]), 12);
  EXPECT_EQ(pool.Alloc(12, 0, 4, kHash, 3), nullptr);  // grow size 0: no more
  EXPECT_EQ(pool.GetAllocatedCount(), count);
  pool.Free(got[5], kHash, 4);
  pool.Free(got[9], kHash, 4);
  EXPECT_TRUE(pool.IsBlockFree(got[5]));
  EXPECT_FALSE(pool.IsBlockFree(got[6]));
  EXPECT_EQ(pool.Alloc(8, 0, 4, kHash, 5), got[9]);  // freed last, handed out first
  EXPECT_EQ(pool.Alloc(8, 0, 4, kHash, 5), got[5]);
  EXPECT_TRUE(pool.Contains(got[0]));
  // Still inside the allocated pages, but past the 1024 bytes that were given to the pool.
  EXPECT_FALSE(pool.Contains(pages.p + 2048));
  EXPECT_EQ(pool.GetPeakAllocatedBytes(), count * 12);
  EXPECT_EQ(pool.GetRegionBytes(), count * 12);
  KZHEAP_ITERATOR it{};
  uint32_t slots = 0;
  for (void* e = pool.FirstBlock(&it); e; e = pool.NextBlock(&it)) slots++;
  EXPECT_EQ(slots, count);
  // The region can be removed below only because every element is free again.
  for (void* e : got) pool.Free(e, kHash, 6);
  EXPECT_TRUE(pool.Validate());
  EXPECT_EQ(pool.RemoveRegion(pages.p), 1);
  EXPECT_EQ(pool.GetFreeCount(), 0u);
}

TEST(PoolHeap, GrowsFromItsParentAndGivesRegionsBack) {
  KZHEAPINTERFACE* main = Main_GetMainHeap();
  uint32_t before = main->GetAllocatedCount();
  {
    KZPOOLHEAP pool(32, 16, main, 4096, 0);
    std::vector<void*> got;
    // 500 elements of 32 bytes need 16000 bytes, far more than one 4096-byte growth step, so the
    // pool has to grow repeatedly.
    for (int i = 0; i < 500; ++i) {
      void* e = pool.Alloc(32, 16, 4, kHash, 1);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(e) % 16, 0u);
      got.push_back(e);
    }
    EXPECT_GT(main->GetAllocatedCount(), before);
    EXPECT_EQ(pool.RemoveRegion(got[0]), 0);  // owned regions stay
    for (void* e : got) pool.Free(e, kHash, 2);
  }
  // The vector's buffer also came from the main heap; the inner scope ends its life along with the
  // pool's, so the counts can match.
  EXPECT_EQ(main->GetAllocatedCount(), before);
}

TEST(PoolHeapDeath, RequestLargerThanTheElementIsReported) {
  PAGES pages(64 * 1024);
  KZPOOLHEAP pool(16, 4, nullptr, 0, 0);
  ASSERT_TRUE(pool.AddRegion(pages.p, 4096, kHash, 1));
  EXPECT_DEATH(pool.Alloc(17, 0, 4, kHash, 1), "larger than the pool's element size");
}

struct EXTERNAL {
  // Room for 64 descriptors of 36 bytes, while each test registers only as many as it wants to
  // have available.
  explicit EXTERNAL(uint32_t descriptors) : desc(Util_AllocMemory(36 * 64, 4, kHash, 1)) {
    EXPECT_TRUE(heap.AddDescriptors(static_cast<KZEXTERNALHEAP_RANGE*>(desc), descriptors));
  }
  ~EXTERNAL() { Main_GetMainHeap()->Free(desc, kHash, 2); }
  void* desc;
  KZEXTERNALHEAP heap;
};

TEST(ExternalHeap, RangesWithoutTouchingTheMemory) {
  PAGES range(1u << 20, 0);  // reserved only: any touch would fault
  EXTERNAL e(16);
  EXPECT_EQ(e.heap.GetBlockOverhead(nullptr), 36u);
  ASSERT_TRUE(e.heap.AddRegion(range.p, 1u << 20, kHash, 1));
  EXPECT_EQ(e.heap.AddRegion(range.p + 4096, 4096, kHash, 1), 0);  // overlaps
  uint8_t* a = static_cast<uint8_t*>(e.heap.Alloc(4096, 4096, 4, kHash, 2));
  uint8_t* b = static_cast<uint8_t*>(e.heap.Alloc(4096, 0, 4, kHash, 3));
  uint8_t* c = static_cast<uint8_t*>(e.heap.Alloc(4096, 0, 4, kHash, 4));
  EXPECT_EQ(a, range.p);
  EXPECT_EQ(b, a + 4096);
  EXPECT_EQ(c, b + 4096);
  uint8_t* top = static_cast<uint8_t*>(e.heap.Alloc(100, 16, KZHEAP_PLACEMENT_HIGH, kHash, 5));
  // 1 MiB - 100 rounded down to a multiple of 16 is 1 MiB - 112.
  EXPECT_EQ(top, range.p + (1u << 20) - 112);
  EXPECT_EQ(e.heap.GetBlockSize(b), 4096u);
  EXPECT_EQ(e.heap.GetBlockLine(b), 3u);
  EXPECT_EQ(e.heap.RemoveRegion(range.p), 0);  // ranges in use
  EXPECT_TRUE(e.heap.IsValidBlock(b));
  EXPECT_TRUE(e.heap.Validate());
  uint32_t free_ranges = e.heap.GetFreeCount();
  e.heap.Free(b, kHash, 6);  // the middle of three
  // Both neighbours are in use, so nothing merges and the free count rises by one.
  EXPECT_EQ(e.heap.GetFreeCount(), free_ranges + 1);
  e.heap.Free(a, kHash, 7);
  e.heap.Free(c, kHash, 8);
  e.heap.Free(top, kHash, 9);
  EXPECT_EQ(e.heap.GetFreeCount(), 1u);  // one free range again
  EXPECT_EQ(e.heap.GetFreeBytes(), 1u << 20);
  EXPECT_EQ(e.heap.GetLargestAllocatable(16), 1u << 20);
  EXPECT_TRUE(e.heap.Validate());
  EXPECT_EQ(e.heap.RemoveRegion(range.p), 1);
  EXPECT_EQ(e.heap.GetRegionBytes(), 0u);
  // All 16 descriptors are spare again, including the one that described the region.
  EXPECT_EQ(e.heap.GetFreeCapacity(), 16u);
}

// The region itself takes one of the two descriptors. The single one left is not enough for an
// allocation, even with all 64 KiB free.
TEST(ExternalHeap, OneSpareDescriptorRefusesAllocation) {
  PAGES range(64 * 1024, 0);
  EXTERNAL e(2);
  ASSERT_TRUE(e.heap.AddRegion(range.p, 64 * 1024, kHash, 1));
  EXPECT_EQ(e.heap.GetFreeCapacity(), 1u);
  EXPECT_EQ(e.heap.Alloc(16, 0, 4, kHash, 2), nullptr);
}

}  // namespace heaps_test
