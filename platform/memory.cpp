#include "platform/memory.h"

#include <sys/mman.h>
#include <unistd.h>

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

uint64_t Platform_PhysicalMemorySize() {
  long pages = sysconf(_SC_PHYS_PAGES);
  long page = sysconf(_SC_PAGESIZE);
  return pages > 0 && page > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(page) : 0;
}

uint64_t Platform_AvailablePhysicalMemory() {
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long page = sysconf(_SC_PAGESIZE);
  return pages > 0 && page > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(page) : 0;
}
