// Heaps: the common heap interface and the general heap.
//
// Every allocation of the engine goes through a KZHEAPINTERFACE and carries
// its allocation tag: size, alignment, placement, the 32-bit name hash of the
// allocating source file and the line. The tag is recorded, never read.
//
// KZHEAP2 is the general heap. It manages regions that its owner hands to it
// with AddRegion (or that it takes from its parent heap when it runs out).
// Every block sits behind a 32-byte header; free blocks are sorted into 32
// small bins (16-byte steps below 512 bytes) and 32 power-of-two bins. Data is
// always at least 16-byte aligned. KZHEAP2 has no lock: share one between
// threads only through KZMUTEXHEAP / KZHEAP2_THREADSAFE (engine/memory/mutex_heap.h).
//
// Free blocks split off behind an allocation, and headers moved back into a
// neighbour's slack, are placed where their data would be 16-byte aligned, so
// the next allocation from them needs no header move; the up to 12 bytes in
// between stay slack of the block before. Allocated blocks carry the list
// mark but are not chained to each other: destruction finds them by walking
// the regions.
//
// Regions must lie inside the address window (engine/memory/window.h): block
// and region headers keep their links as 32-bit window offsets. A region's
// heap word is the heap's handle in the table of live general heaps, so a
// header can name its heap even when the heap object lives outside the
// window, and a pointer that no live heap owns can be told apart.
//
// In sanitizer builds freed and unused heap memory, headers and slack are
// poisoned for AddressSanitizer; only the requested bytes of an allocated
// block are addressable.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"

// Placements. KZHEAP_PLACEMENT_DEFAULT is never stored in a block.
enum : uint32_t {
  KZHEAP_PLACEMENT_FAST = 0,
  KZHEAP_PLACEMENT_FIRST_FIT = 1,  // lowest address
  KZHEAP_PLACEMENT_BEST_FIT = 2,   // exact size, else the largest block
  KZHEAP_PLACEMENT_HIGH = 3,       // carved from the top
  KZHEAP_PLACEMENT_DEFAULT = 4,    // the heap's default placement
};

constexpr uint32_t KZHEAP2_TYPE_ID = 0x93D82B95u;
constexpr uint32_t KZMUTEXHEAP_TYPE_ID = 0x968EC1E2u;
constexpr uint32_t KZSYSTEMHEAP_TYPE_ID = 0x32D6A2E4u;
constexpr uint32_t KZPOOLHEAP_TYPE_ID = 0x9E0F4A55u;
constexpr uint32_t KZEXTERNALHEAP_TYPE_ID = 0xB0BA1E25u;

// The tag of a heap's own requests to its parent.
constexpr uint32_t KZHEAP2_FILE_HASH = 0x97F458CEu;

// Caller-owned record of a block walk. block holds the current block's data
// pointer; the other words belong to the heap being walked.
struct KZHEAP_ITERATOR {
  uint32_t state;
  void* block;
  uint32_t size;
  uint32_t in_use;
  int32_t status;
};

class KZHEAPINTERFACE;
typedef KZHEAPINTERFACE* (*KZHEAP_OUT_OF_MEMORY_HANDLER)(KZHEAPINTERFACE* heap, uint32_t size,
                                                         uint32_t alignment, uint32_t placement,
                                                         uint32_t file_hash, uint32_t line);

// The 46 operations in their fixed order. The base answers 0 / null where a
// heap kind has nothing to say.
class KZHEAPINTERFACE {
 public:
  KZHEAPINTERFACE() = default;
  KZHEAPINTERFACE(const KZHEAPINTERFACE&) = delete;
  KZHEAPINTERFACE& operator=(const KZHEAPINTERFACE&) = delete;

  virtual ~KZHEAPINTERFACE();
  virtual void* Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
                      uint32_t line) = 0;
  virtual void* Realloc(void* block, uint32_t size, uint32_t alignment, uint32_t placement,
                        uint32_t file_hash, uint32_t line);
  virtual void Free(void* block, uint32_t file_hash, uint32_t line) = 0;
  virtual void* ResizeNoCopy(void* block, void* new_start, uint32_t size, uint32_t file_hash,
                             uint32_t line);
  virtual int Split(void* block, void* start1, uint32_t size1, void* start2, uint32_t size2,
                    uint32_t file_hash, uint32_t line);
  virtual int Validate();
  virtual uint32_t GetAllocatedCount();
  virtual uint32_t GetAllocatedBytes();
  virtual uint32_t GetFreeCount();
  virtual uint32_t GetFreeBytes();
  virtual uint32_t GetFreeCapacity();
  virtual uint32_t GetRegionBytes();
  virtual uint32_t GetLargestAllocatable(uint32_t alignment);
  virtual uint32_t GetPeakAllocatedBytes();
  virtual uint32_t GetBlockSize(KZHEAP_ITERATOR* iterator, void* block);
  virtual uint32_t GetBlockSize(void* block);
  virtual uint32_t GetBlockOverhead(KZHEAP_ITERATOR* iterator, void* block);
  virtual uint32_t GetBlockOverhead(void* block);
  virtual uint32_t GetBlockAlignment(KZHEAP_ITERATOR* iterator, void* block);
  virtual uint32_t GetBlockAlignment(void* block);
  virtual uint32_t GetBlockPlacement(KZHEAP_ITERATOR* iterator, void* block);
  virtual uint32_t GetBlockPlacement(void* block);
  virtual uint32_t GetBlockFileHash(KZHEAP_ITERATOR* iterator, void* block);
  virtual uint32_t GetBlockFileHash(void* block);
  virtual uint32_t GetBlockLine(KZHEAP_ITERATOR* iterator, void* block);
  virtual uint32_t GetBlockLine(void* block);
  virtual int IsBlockFree(KZHEAP_ITERATOR* iterator, void* block);
  virtual int IsBlockFree(void* block);
  virtual int IsValidBlock(void* block);
  virtual int Contains(const void* address);
  virtual int AddRegion(void* buffer, uint32_t length, uint32_t file_hash, uint32_t line);
  virtual int RemoveRegion(void* region, uint32_t extra);
  virtual int RemoveRegion(void* region);
  virtual void* FirstBlock(KZHEAP_ITERATOR* iterator);
  virtual void* NextBlock(KZHEAP_ITERATOR* iterator);
  virtual void Lock();
  virtual void Unlock();
  virtual uint32_t GetBreakOnFailure();
  virtual uint32_t GetDefaultAlignment();
  virtual uint32_t GetDefaultPlacement();
  virtual KZHEAP_OUT_OF_MEMORY_HANDLER GetOutOfMemoryHandler();
  virtual void SetBreakOnFailure(uint32_t flag);
  virtual void SetDefaultAlignment(uint32_t alignment);
  virtual void SetDefaultPlacement(uint32_t placement);
  virtual void SetOutOfMemoryHandler(KZHEAP_OUT_OF_MEMORY_HANDLER handler);

  uint32_t type_id = 0;
  uint32_t reserved = 0;
  KZHEAPINTERFACE* owner = nullptr;  // the lock decorator wrapping this heap
  uint32_t break_on_failure = 0;
  uint32_t default_alignment = 4;
  uint32_t default_placement = KZHEAP_PLACEMENT_FAST;
  KZHEAP_OUT_OF_MEMORY_HANDLER out_of_memory_handler = nullptr;
};

// A heap fault that cannot be answered with a result (a block no heap owns, a
// corrupt header found by a check): printed to the debugger output and
// reported as a failed assertion; then the process ends even when the
// assertion handler would let it go on.
[[noreturn]] void Heap_ReportFault(const char* file, int line, const char* message);
// A debugger stop asked for by a heap (break-on-failure, no-growth); prints
// the message and returns, since no debugger is attached here.
void Heap_DebugStop(const char* message);

// Block header: 32 bytes before the block's leading guard bytes and data.
struct KZHEAP2_BLOCK {
  KZPTR32<KZHEAP2_BLOCK> prev;       // address order
  KZPTR32<KZHEAP2_BLOCK> next;
  KZPTR32<KZHEAP2_BLOCK> list_prev;  // bin or allocated list
  KZPTR32<KZHEAP2_BLOCK> list_next;  // 0 when in no list
  KZPTR32<struct KZHEAP2_REGION> region;
  uint32_t file_hash;
  uint32_t flags;  // 0-22 line, 23 allocated, 24-25 placement, 26-31 log2
  uint32_t size;   // requested size (allocated) or free size (free)
};
static_assert(sizeof(KZHEAP2_BLOCK) == 32, "block header is 32 bytes");

// Region header: 48 bytes at the start of every region. Words 3 to 10 double
// as the sentinel block of the region's block chain.
struct KZHEAP2_REGION {
  KZPTR32<KZHEAP2_REGION> next;  // towards lower addresses
  KZPTR32<KZHEAP2_REGION> prev;  // towards higher addresses
  uint32_t heap;                 // handle of the owning general heap
  KZHEAP2_BLOCK sentinel;        // prev = end marker, next = first block
  uint32_t owned;                // taken from the parent heap
};
static_assert(sizeof(KZHEAP2_REGION) == 48, "region header is 48 bytes");

class KZHEAP2 : public KZHEAPINTERFACE {
 public:
  KZHEAP2();
  ~KZHEAP2() override;

  void Init(uint32_t guard_size, KZHEAPINTERFACE* parent, uintptr_t user_value, const char16_t* name);

  void* Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
              uint32_t line) override;
  void* Realloc(void* block, uint32_t size, uint32_t alignment, uint32_t placement,
                uint32_t file_hash, uint32_t line) override;
  void Free(void* block, uint32_t file_hash, uint32_t line) override;
  void* ResizeNoCopy(void* block, void* new_start, uint32_t size, uint32_t file_hash,
                     uint32_t line) override;
  int Split(void* block, void* start1, uint32_t size1, void* start2, uint32_t size2,
            uint32_t file_hash, uint32_t line) override;
  int Validate() override;
  uint32_t GetAllocatedCount() override { return allocated_count; }
  uint32_t GetAllocatedBytes() override { return allocated_bytes; }
  uint32_t GetFreeCount() override { return free_count; }
  uint32_t GetFreeBytes() override { return free_bytes; }
  uint32_t GetFreeCapacity() override { return free_bytes / 48; }
  uint32_t GetRegionBytes() override;
  uint32_t GetLargestAllocatable(uint32_t alignment) override;
  uint32_t GetPeakAllocatedBytes() override { return peak_allocated_bytes; }
  uint32_t GetBlockSize(KZHEAP_ITERATOR*, void* block) override { return GetBlockSize(block); }
  uint32_t GetBlockSize(void* block) override;
  uint32_t GetBlockOverhead(KZHEAP_ITERATOR*, void* block) override { return GetBlockOverhead(block); }
  uint32_t GetBlockOverhead(void* block) override;
  uint32_t GetBlockAlignment(KZHEAP_ITERATOR*, void* block) override { return GetBlockAlignment(block); }
  uint32_t GetBlockAlignment(void* block) override;
  uint32_t GetBlockPlacement(KZHEAP_ITERATOR*, void* block) override { return GetBlockPlacement(block); }
  uint32_t GetBlockPlacement(void* block) override;
  uint32_t GetBlockFileHash(KZHEAP_ITERATOR*, void* block) override { return GetBlockFileHash(block); }
  uint32_t GetBlockFileHash(void* block) override;
  uint32_t GetBlockLine(KZHEAP_ITERATOR*, void* block) override { return GetBlockLine(block); }
  uint32_t GetBlockLine(void* block) override;
  int IsBlockFree(KZHEAP_ITERATOR*, void* block) override { return IsBlockFree(block); }
  int IsBlockFree(void* block) override;
  int IsValidBlock(void* block) override;
  int Contains(const void* address) override;
  int AddRegion(void* buffer, uint32_t length, uint32_t file_hash, uint32_t line) override;
  int RemoveRegion(void* region, uint32_t) override { return RemoveRegion(region); }
  int RemoveRegion(void* region) override;
  void* FirstBlock(KZHEAP_ITERATOR* iterator) override;
  void* NextBlock(KZHEAP_ITERATOR* iterator) override;

  // Owner settings (the system itself never changes them).
  void SetDebugLevel(uint32_t level) { debug_level = level; }
  void SetFallbackHeap(KZHEAPINTERFACE* heap) { fallback = heap; }
  void SetNoGrowth(uint8_t on) { no_growth = on; }
  void SetSplitGaps(uint8_t on) { split_gaps = on; }
  void SetGrowSize(uint32_t bytes) { grow_size = bytes; }
  uint32_t GetGuardSize() const { return guard; }
  KZHEAPINTERFACE* GetParent() const { return parent; }

  // 1 when block is the data of an allocated block of this heap. Checks that
  // the header lies inside one of this heap's regions before reading it and
  // that its links agree, so any pointer may be passed. Caller holds the
  // heap's lock.
  int OwnsAllocatedBlock(const void* block);

  // The general heap that owns an allocated block, from the header's region
  // word (null when the words do not lead to a live general heap with this
  // guard size). Reads the header: the block must lie in readable memory.
  static KZHEAP2* GetOwningHeap(const void* block, uint32_t guard_size);
  // Takes the heap out of the table of live general heaps ahead of its
  // destruction, so that operator delete no longer looks into it.
  void Withdraw();
  // Calls visit(heap, context) for every live general heap until it returns
  // non-zero; returns that value (0 when none did).
  static int ForEachHeap(int (*visit)(KZHEAP2* heap, void* context), void* context);

  // Statistics.
  uint32_t free_bytes = 0;
  uint32_t free_count = 0;
  uint32_t allocated_bytes = 0;
  uint32_t allocated_count = 0;
  uint32_t peak_allocated_bytes = 0;

 private:
  KZHEAP2_BLOCK* B(uint32_t offset) const { return reinterpret_cast<KZHEAP2_BLOCK*>(base + offset); }
  KZHEAP2_REGION* R(uint32_t offset) const { return reinterpret_cast<KZHEAP2_REGION*>(base + offset); }
  uint32_t O(const void* p) const { return static_cast<uint32_t>(static_cast<const uint8_t*>(p) - base); }
  uintptr_t Addr(const KZHEAP2_BLOCK* b) const { return reinterpret_cast<uintptr_t>(b); }
  KZHEAP2_BLOCK* HeaderOf(const void* data) const {
    return reinterpret_cast<KZHEAP2_BLOCK*>(const_cast<uint8_t*>(static_cast<const uint8_t*>(data)) - 32 - guard);
  }
  uint8_t* DataOf(KZHEAP2_BLOCK* b) const { return reinterpret_cast<uint8_t*>(b) + 32 + guard; }
  uint32_t Usable(const KZHEAP2_BLOCK* b) const;
  int IsFree(const KZHEAP2_BLOCK* b) const;
  int IsAllocated(const KZHEAP2_BLOCK* b) const;

  KZHEAP2_BLOCK* FindFree(uint32_t size, uint32_t alignment, uint32_t placement);
  void* AllocFast(uint32_t size, uint32_t align_log2, uint32_t file_hash, uint32_t line);
  void* AllocGeneral(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash, uint32_t line);
  void FreeGeneral(void* block, uint32_t file_hash, uint32_t line);
  void FreeFast(KZHEAP2_BLOCK* b, uint32_t file_hash, uint32_t line);
  void BinInsert(KZHEAP2_BLOCK* b);
  void BinRemove(KZHEAP2_BLOCK* b);
  void BinRemoveAt(KZHEAP2_BLOCK* b, uint32_t bin);
  void AllocListAppend(KZHEAP2_BLOCK* b);
  void AllocListRemove(KZHEAP2_BLOCK* b);
  void MarkAllocated(KZHEAP2_BLOCK* b, uint32_t size, uint32_t align_log2, uint32_t placement,
                     uint32_t file_hash, uint32_t line);
  void TakeOutAllocated(KZHEAP2_BLOCK* b);
  KZHEAP2_BLOCK* InsertFree(KZHEAP2_BLOCK* f, uint32_t file_hash, uint32_t line, int no_backward, int fill);
  KZHEAP2_BLOCK* MoveHeader(KZHEAP2_BLOCK* from, uintptr_t to);
  KZHEAP2_BLOCK* Carve(KZHEAP2_BLOCK* b, uintptr_t data, uint32_t size, uint32_t align_log2,
                       uint32_t placement, uint32_t file_hash, uint32_t line, int split_both,
                       uint32_t requested_size);
  void* Resize(void* block, uintptr_t start, uint32_t size, uint32_t alignment, uint32_t file_hash,
               uint32_t line, int copy, uint32_t placement);
  int Grow(uint32_t size, uint32_t alignment);
  void ReleaseEmptyRegions();
  void UnlinkRegion(KZHEAP2_REGION* r);
  uintptr_t RegionFirstPosition(const KZHEAP2_REGION* r) const;
  uintptr_t HeaderAfter(uintptr_t x) const;
  int CheckHeader(const KZHEAP2_BLOCK* b, int must_be_allocated) const;
  void CheckGuards(KZHEAP2_BLOCK* b);
  void FillGuards(KZHEAP2_BLOCK* b);
  int RegionContainsHeader(uintptr_t header) const;
  void* Retry(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash, uint32_t line);

 public:
  KZHEAPINTERFACE* parent = nullptr;
  uint32_t grow_size = 0x400000;
  uint32_t guard = 0;
  uint32_t debug_level = 0;
  uint8_t split_gaps = 0;
  uint8_t reentrant = 0;
  uint8_t no_growth = 0;

 private:
  uint8_t* base = nullptr;       // the window base, cached
  uint32_t bins[64] = {};        // 0-31 small bins, 32-63 power-of-two bins
  uint64_t bin_mask = 0;         // bit i set when bins[i] is not empty
  uint32_t region_high = 0;      // region list, highest address first
  uint32_t region_low = 0;
  uint32_t hint = 0;             // largest-free-block hint
  uint32_t hint_size = 0;        // its free size
  uint32_t handle = 0;           // slot in the table of live general heaps
  uint32_t initialised = 0;
  KZHEAPINTERFACE* fallback = nullptr;

 public:
  const char16_t* name = nullptr;
  uintptr_t user_value = 0;
};
