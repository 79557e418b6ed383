// The address window: one reserved range of at most 4 GiB that holds the
// engine's memory (heaps, package blocks), so that every field the engine
// keeps as a 32-bit pointer can hold a 32-bit offset from the window base.
//
// The range is reserved once, on first use, with no backing; pages are
// committed as allocators ask for them. Offset 0 is the null pointer: the
// first granule is never handed out. The page allocator hands out whole
// granules of 64 KiB (the allocation granularity heaps were tuned for) and is
// safe to call from any thread.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

constexpr uint64_t KZWINDOW_SIZE = uint64_t{1} << 32;
constexpr uint64_t KZWINDOW_GRANULE = 64 * 1024;

// Base of the window (reserving it on the first call); null when the OS
// refused the reservation.
uint8_t* Window_Base();
// 1 when [address, address + size) lies inside the window.
int Window_Contains(const void* address, uint64_t size = 1);
// Offset of an address inside the window; null gives 0.
uint32_t Window_ToOffset(const void* address);
// Address of an offset; 0 gives null. In line: every 32-bit pointer the
// engine follows comes through here, a thousand times a frame.
inline void* Window_FromOffset(uint32_t offset);

// Reserves a run of whole granules inside the window (size rounded up);
// committed at once when commit is set. Null when no run is free.
void* Window_AllocPages(uint64_t size, int commit);
// Returns a run taken with Window_AllocPages; its pages are decommitted.
void Window_FreePages(void* address, uint64_t size);
// Commit or decommit whole pages inside a run (rounded out to pages).
int Window_CommitPages(void* address, uint64_t size);
int Window_DecommitPages(void* address, uint64_t size);
// Granules in use, for reports and tests.
uint64_t Window_UsedBytes();

namespace window_local {
// The base once the window is reserved (null before), for the in-line path.
extern std::atomic<uint8_t*> reserved_base;
}  // namespace window_local

inline void* Window_FromOffset(uint32_t offset) {
  if (!offset) return nullptr;
  uint8_t* base = window_local::reserved_base.load(std::memory_order_relaxed);
  return (base ? base : Window_Base()) + offset;
}

// A pointer kept in 32 bits as an offset from the window base. Records that
// the engine lays out with 32-bit pointers use it so that they keep their
// stored size; only objects inside the window can be its target.
template <typename T>
struct KZPTR32 {
  uint32_t offset;

  KZPTR32() = default;
  KZPTR32(T* p) : offset(Window_ToOffset(p)) {}  // NOLINT: converts like a pointer
  KZPTR32& operator=(T* p) {
    offset = Window_ToOffset(p);
    return *this;
  }
  T* get() const { return static_cast<T*>(Window_FromOffset(offset)); }
  T* operator->() const { return get(); }
  template <typename U = T>  // a member template, so KZPTR32<void> can name bytes
  U& operator*() const {
    return *get();
  }
  explicit operator bool() const { return offset != 0; }
  bool operator==(const KZPTR32& o) const { return offset == o.offset; }
  static KZPTR32 FromOffset(uint32_t off) {
    KZPTR32 p;
    p.offset = off;
    return p;
  }
};
static_assert(sizeof(KZPTR32<int>) == 4, "32-bit window pointer");
