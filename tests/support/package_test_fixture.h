// Shared pieces of the package tests: files held in a memory device under
// "pkgmem:", a private heap for every block kind so that a test can compare
// the heap before and after, and a handler that records what it was given.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/file/file_system.h"
#include "engine/file/memory_device.h"
#include "engine/memory/heap.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "tools/package/package_writer.h"

namespace package_test {

constexpr uint32_t kType = "TEST_TYPE"_kzhash;
constexpr uint32_t kOtherType = "OTHER_TYPE"_kzhash;
constexpr uint32_t kTag = "package_test"_kzhash;
constexpr uint32_t kPermanentKind = 0xBB05A9C1u;
constexpr uint32_t kTopKind = 0x4D650E58u;

inline uint32_t Hash(const char* text) { return Util_HashString(text, KZHASH_NO_LIMIT); }

// Files in the address window, served by a memory device.
struct PACKAGE_FILES {
  alignas(4) uint8_t table[12 * 64];
  KZMEMORYFILEDEVICE device;
  struct PAGES {
    void* p;
    uint64_t size;
  };
  std::vector<PAGES> pages;

  PACKAGE_FILES() {
    KZMEMORYFILEDEVICE_MOUNT record{KZMEMORYFILEDEVICE_MOUNT_MAGIC, Hash("pkgmem:"), nullptr, table, sizeof table};
    device.Mount(&record);
    File_GetFileSystem().RegisterDevice(&device);
  }
  ~PACKAGE_FILES() {
    File_GetFileSystem().UnregisterDevice(&device);
    device.RemoveAllFiles();
    for (PAGES& p : pages) Window_FreePages(p.p, p.size);
  }
  // name without the prefix; the path to open is u"pkgmem:" + name.
  void Add(const std::string& name, const std::vector<uint8_t>& bytes) {
    uint64_t size = bytes.empty() ? 1 : bytes.size();
    void* p = Window_AllocPages(size, 1);
    ASSERT_NE(p, nullptr);
    if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
    pages.push_back({p, size});
    device.RemoveFile(Hash(name.c_str()));
    ASSERT_TRUE(device.AddFile(Hash(name.c_str()), p, static_cast<uint32_t>(bytes.size())));
  }
};

inline std::u16string Path(const std::string& name) {
  std::u16string out = u"pkgmem:";
  for (char c : name) out.push_back(static_cast<char16_t>(c));
  return out;
}

// A general heap over its own pages, with allocators for every kind the
// tests use (permanent, from the top, temporary and the header kind).
struct TEST_HEAP {
  static constexpr uint32_t kBytes = 64u << 20;
  void* region = Window_AllocPages(kBytes, 1);
  KZHEAP2 heap;
  struct ALLOCATOR final : KZRESOURCEALLOCATOR {
    KZHEAP2* heap = nullptr;
    std::vector<uint32_t>* log = nullptr;
    void* Alloc(uint32_t size, uint32_t alignment, uint32_t file_hash, uint32_t line) override {
      if (log) log->push_back(kind_hash);
      return heap->Alloc(size, alignment, 4, file_hash, line);
    }
    int Free(void* block) override {
      heap->Free(block, kTag, 1);
      return 1;
    }
  };
  KZRESOURCEALLOCATOR_SENTINEL list;
  ALLOCATOR allocators[4];
  std::vector<uint32_t> log;

  TEST_HEAP() {
    heap.Init(0, nullptr, 0, nullptr);
    heap.AddRegion(region, kBytes, kTag, 1);
    const uint32_t kinds[4] = {KZRESOURCE_KIND_HEADER, kPermanentKind, kTopKind, KZRESOURCE_KIND_TEMPORARY};
    for (int i = 0; i < 4; ++i) {
      allocators[i].kind_hash = kinds[i];
      allocators[i].temporary = kinds[i] == KZRESOURCE_KIND_TEMPORARY;
      allocators[i].heap = &heap;
      allocators[i].log = &log;
      allocators[i].LinkBack(&list);
    }
  }
  ~TEST_HEAP() {
    for (ALLOCATOR& a : allocators) a.Unlink();
    heap.RemoveRegion(region);
    Window_FreePages(region, kBytes);
  }
  uint32_t Used() { return heap.GetAllocatedCount(); }
};

// Records binds and unbinds; fails the bind of one name when asked.
struct TEST_HANDLER final : KZRESOURCEHANDLER {
  explicit TEST_HANDLER(uint32_t type = kType) : KZRESOURCEHANDLER(type) {}
  std::vector<uint32_t> bound, unbound;
  uint32_t fail_name = 0;
  KZRESOURCE_ADDRESS_TRANSLATOR translator = nullptr;
  void* table = nullptr;
  int BindWithCallback(RESOURCE_ITEM* item, KZPACKAGE_HEADER*, KZRESOURCECONTEXT*,
                       KZRESOURCE_ADDRESS_TRANSLATOR t, void* w) override {
    translator = t;
    table = w;
    if (item->name_hash == fail_name) return 0;
    bound.push_back(item->name_hash);
    return 1;
  }
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER*) override {
    unbound.push_back(item->name_hash);
    return 1;
  }
};

inline std::vector<uint8_t> Bytes(size_t n, uint32_t seed) {
  std::vector<uint8_t> out(n);
  uint32_t x = seed * 2654435761u + 1;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    out[i] = static_cast<uint8_t>((i % 7 == 0) ? (x >> 16) : (i / 13));
  }
  return out;
}

inline PACKAGE_WRITER_ITEM Item(uint32_t name, uint32_t type, std::vector<uint32_t> offsets) {
  PACKAGE_WRITER_ITEM item;
  item.name_hash = name;
  item.type_hash = type;
  item.offsets = std::move(offsets);
  return item;
}

// A package of one block holding each item's bytes at the next 16-aligned
// offset (the item's own offsets are replaced); false when the writer
// refuses it.
using ITEM_PARTS = std::vector<std::pair<PACKAGE_WRITER_ITEM, std::vector<uint8_t>>>;
inline bool BuildAlignedPackage(const ITEM_PARTS& parts, std::vector<uint8_t>* file) {
  std::vector<uint8_t> data;
  PACKAGE_DESCRIPTION d;
  for (const auto& [item, bytes] : parts) {
    data.resize((data.size() + 15) & ~size_t{15});
    PACKAGE_WRITER_ITEM placed = item;
    placed.offsets = {static_cast<uint32_t>(data.size())};
    d.items.push_back(placed);
    data.insert(data.end(), bytes.begin(), bytes.end());
  }
  PACKAGE_WRITER_BLOCK b;
  b.data = std::move(data);
  d.blocks = {b};
  return PackageWriter_Build(d, file);
}

// Loads the package file of that name ("pkgmem:") as the context of the
// name hash, from the heap, with the work buffer; 1 when it loaded.
inline int LoadPackage(KZRESOURCECONTEXT* context, uint32_t name_hash, const std::string& name, TEST_HEAP* heap,
                       std::vector<uint8_t>* work) {
  return Util_LoadContext(context, name_hash, Path(name).c_str(), 0, &heap->list, nullptr, work->data(),
                          static_cast<uint32_t>(work->size()), 0, kTag, __LINE__);
}

}  // namespace package_test
