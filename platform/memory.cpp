#include "platform/memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

uint64_t Platform_PageSize() { return static_cast<uint64_t>(sysconf(_SC_PAGESIZE)); }

void* Platform_ReserveMemory(uint64_t size) {
  void* p = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

int Platform_CommitMemory(void* address, uint64_t size) {
  return mprotect(address, size, PROT_READ | PROT_WRITE) == 0 ? 1 : 0;
}

int Platform_DecommitMemory(void* address, uint64_t size) {
  // Replacing the mapping drops the pages and their contents at once.
  void* p = mmap(address, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0);
  return p == MAP_FAILED ? 0 : 1;
}

int Platform_ReleaseMemory(void* address, uint64_t size) { return munmap(address, size) == 0 ? 1 : 0; }

int Platform_PagesInUse(const void* address, uint64_t pages, uint8_t* flags) {
  // One 64-bit entry per page: bit 63 present, bit 62 swapped. Unlike
  // mincore, swapped-out pages count as holding data.
  int fd = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  const uint64_t first = reinterpret_cast<uintptr_t>(address) / Platform_PageSize();
  uint64_t entries[512];
  int ok = 1;
  for (uint64_t done = 0; done < pages && ok;) {
    uint64_t n = pages - done < 512 ? pages - done : 512;
    ssize_t got = pread(fd, entries, n * sizeof(uint64_t), static_cast<off_t>((first + done) * sizeof(uint64_t)));
    if (got != static_cast<ssize_t>(n * sizeof(uint64_t))) ok = 0;
    for (uint64_t i = 0; ok && i < n; ++i) flags[done + i] = (entries[i] >> 62) ? 1 : 0;
    done += n;
  }
  close(fd);
  return ok;
}

uint64_t Platform_PhysicalMemorySize() {
  long pages = sysconf(_SC_PHYS_PAGES);
  long page = sysconf(_SC_PAGESIZE);
  return pages > 0 && page > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(page) : 0;
}

uint64_t Platform_AvailablePhysicalMemory() {
  // Each reading is a system call that walks the kernel's memory counters,
  // and the frame loop asks thousands of times a second: a reading younger
  // than a millisecond answers for a new one (the figure is a snapshot of a
  // moving value either way).
  constexpr int64_t kFreshNanoseconds = 1000000;
  static std::atomic<int64_t> read_at{INT64_MIN};
  static std::atomic<uint64_t> last{0};
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const int64_t now = static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
  const int64_t at = read_at.load(std::memory_order_acquire);
  if (at != INT64_MIN && now - at < kFreshNanoseconds) return last.load(std::memory_order_relaxed);
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long page = sysconf(_SC_PAGESIZE);
  const uint64_t available = pages > 0 && page > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(page) : 0;
  last.store(available, std::memory_order_relaxed);
  read_at.store(now, std::memory_order_release);
  return available;
}
