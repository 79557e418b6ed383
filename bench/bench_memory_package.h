// A scene package built in memory and loaded once as a static context: a
// memory device mounted as "pkgmem:", a heap over window pages and the four
// resource allocators the package's kinds need. Benches that draw shipped or
// made-up scenes share it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/file/file_system.h"
#include "engine/file/memory_device.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "render/scene/scene_handlers.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/players/player_content_writer.h"

namespace bench_package {

struct MEMORY_PACKAGE {
  static constexpr uint32_t kBytes = 16u << 20;
  struct ALLOCATOR final : KZRESOURCEALLOCATOR {
    KZHEAP2* heap = nullptr;
    uint32_t tag = 0;
    void* Alloc(uint32_t size, uint32_t alignment, uint32_t file_hash, uint32_t line) override {
      return heap->Alloc(size, alignment, 4, file_hash, line);
    }
    int Free(void* block) override {
      heap->Free(block, tag, 1);
      return 1;
    }
  };
  alignas(4) uint8_t table[12 * 64];
  KZMEMORYFILEDEVICE device;
  void* region = Window_AllocPages(kBytes, 1);
  KZHEAP2 heap;
  KZRESOURCEALLOCATOR_SENTINEL list;
  ALLOCATOR allocators[4];
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;

  // Builds a package of the items, stores it as "pkgmem:<file>" and loads it
  // as the context; any failure ends the bench, whose figures would be void.
  MEMORY_PACKAGE(uint32_t tag, std::vector<PLAYER_CONTENT_ITEM> items, const char* file, const char16_t* path,
                 uint32_t context_hash) {
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    KZMEMORYFILEDEVICE_MOUNT record{KZMEMORYFILEDEVICE_MOUNT_MAGIC, Util_HashString("pkgmem:", KZHASH_NO_LIMIT),
                                    nullptr, table, sizeof table};
    device.Mount(&record);
    File_GetFileSystem().RegisterDevice(&device);
    heap.Init(0, nullptr, 0, nullptr);
    heap.AddRegion(region, kBytes, tag, 1);
    const uint32_t kinds[4] = {KZRESOURCE_KIND_HEADER, 0xBB05A9C1u, 0x4D650E58u, KZRESOURCE_KIND_TEMPORARY};
    for (int i = 0; i < 4; ++i) {
      allocators[i].kind_hash = kinds[i];
      allocators[i].temporary = kinds[i] == KZRESOURCE_KIND_TEMPORARY;
      allocators[i].heap = &heap;
      allocators[i].tag = tag;
      allocators[i].LinkBack(&list);
    }
    std::vector<uint8_t> bytes;
    if (PlayerContentWriter_BuildPackage(items, &bytes) != 1) std::abort();
    void* stored = Window_AllocPages(bytes.size(), 1);
    if (!stored) std::abort();
    std::memcpy(stored, bytes.data(), bytes.size());
    if (!device.AddFile(Util_HashString(file, KZHASH_NO_LIMIT), stored, static_cast<uint32_t>(bytes.size())))
      std::abort();
    if (Util_LoadContext(&context, context_hash, path, 0, &list, nullptr, work.data(),
                         static_cast<uint32_t>(work.size()), 0, tag, __LINE__) != 1)
      std::abort();
  }
};

}  // namespace bench_package
