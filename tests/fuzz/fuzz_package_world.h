// What a package-loading target sets up once: a memory file device mounted
// under a prefix of its own, a private heap over window pages, and block
// allocators of the given kinds over it (the temporary kind marked so).
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "engine/file/file_system.h"
#include "engine/file/memory_device.h"
#include "engine/memory/heap.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_lookup.h"
#include "tests/fuzz/fuzz_heap_allocator.h"

template <uint32_t TAG, size_t KINDS>
struct FUZZ_PACKAGE_WORLD {
  alignas(4) uint8_t table[12 * 4];
  KZMEMORYFILEDEVICE device;
  void* region;
  KZHEAP2 heap;
  KZRESOURCEALLOCATOR_SENTINEL allocators;
  FUZZ_HEAP_ALLOCATOR<TAG> kinds[KINDS];

  FUZZ_PACKAGE_WORLD(uint32_t prefix_hash, uint32_t heap_bytes, std::initializer_list<uint32_t> kind_hashes)
      : region(Window_AllocPages(heap_bytes, 1)) {
    KZMEMORYFILEDEVICE_MOUNT record{KZMEMORYFILEDEVICE_MOUNT_MAGIC, prefix_hash, nullptr, table, sizeof table};
    device.Mount(&record);
    File_GetFileSystem().RegisterDevice(&device);
    heap.Init(0, nullptr, 0, nullptr);
    heap.AddRegion(region, heap_bytes, TAG, 1);
    size_t i = 0;
    for (uint32_t k : kind_hashes) {
      if (i == KINDS) break;
      kinds[i].kind_hash = k;
      kinds[i].temporary = k == KZRESOURCE_KIND_TEMPORARY;
      kinds[i].heap = &heap;
      kinds[i].LinkBack(&allocators);
      ++i;
    }
  }
};
