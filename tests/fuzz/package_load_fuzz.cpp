// Arbitrary bytes loaded as a package through the memory device: as a
// static package (with and without a work buffer, at a detail level), as a
// context set selecting its members, and as a streamed package reading
// every item. Handlers touch every byte of the data they are given. After
// each input everything must be unloaded and the private heap empty and
// intact. Input: one mode byte, then the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/file/file_system.h"
#include "engine/file/memory_device.h"
#include "engine/memory/heap.h"
#include "engine/memory/window.h"
#include "engine/resource/async_context.h"
#include "engine/resource/context_set.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/static_context.h"
#include "tests/fuzz/fuzz_package_world.h"

namespace package_load_fuzz {

constexpr uint32_t kFileBytes = 1u << 20;
constexpr uint32_t kHeapBytes = 64u << 20;
constexpr uint32_t kTag = "package_load_fuzz"_kzhash;

// Reads every byte of the item's data of each kind, and what the translator
// gives for it.
struct HANDLER final : KZRESOURCEHANDLER {
  explicit HANDLER(uint32_t type) : KZRESOURCEHANDLER(type) {}
  volatile uint32_t sink = 0;
  int BindWithCallback(RESOURCE_ITEM* item, KZPACKAGE_HEADER* h, KZRESOURCECONTEXT* c,
                       KZRESOURCE_ADDRESS_TRANSLATOR t, void* w) override {
    for (uint32_t i = 0; i < item->block_count; ++i) {
      KZPACKAGE_BLOCK* b = h->Block(i);
      uint8_t* data = static_cast<uint8_t*>(c->GetData(item, b->data_kind, 0, nullptr, 0));
      if (!data) continue;
      uint32_t length = 0;
      if (t) {
        uint8_t* at = static_cast<uint8_t*>(t(data, w, &length));
        for (uint32_t k = 0; k < length && k < 4096; ++k) sink = sink + at[k];
      }
      // The first block of this kind holds the data, not necessarily block i.
      uint32_t extent = 0;
      Util_GetItemDataExtent(h, item, b->data_kind, &extent);
      for (uint32_t k = 0; k < extent && k < 4096; ++k) sink = sink + data[k];
    }
    return item->name_hash & 1 ? 1 : 0;  // some binds fail
  }
};

struct WORLD : FUZZ_PACKAGE_WORLD<kTag, 6> {
  uint8_t* file = static_cast<uint8_t*>(Window_AllocPages(kFileBytes, 1));
  uint8_t* member = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  KZRESOURCEHANDLER_SENTINEL handlers;
  HANDLER a{0x12345678u}, b{0x9ABCDEF0u};
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);

  WORLD()
      : FUZZ_PACKAGE_WORLD("fuzz:"_kzhash, kHeapBytes,
                           {KZRESOURCE_KIND_HEADER, 0xBB05A9C1u, 0x4D650E58u, KZRESOURCE_KIND_TEMPORARY, 0x7F595B86u,
                            0xFD6F3171u}) {
    a.LinkFront(&handlers);
    b.LinkFront(&handlers);
  }
};

WORLD& World() {
  static WORLD* world = new WORLD();
  return *world;
}

void Check(WORLD& w) {
  if (w.heap.GetAllocatedCount() != 0 || !w.heap.Validate()) abort();
}

}  // namespace package_load_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace package_load_fuzz;
  if (size < 1 || size > kFileBytes) return 0;
  WORLD& w = World();
  const uint8_t mode = data[0];
  std::memcpy(w.file, data + 1, size - 1);
  w.device.RemoveAllFiles();
  w.device.AddFile("in.iff"_kzhash, w.file, static_cast<uint32_t>(size - 1));
  // A member file for sets: the same bytes again, so members are hostile too.
  uint32_t member_size = static_cast<uint32_t>(size - 1 < KZWINDOW_GRANULE ? size - 1 : KZWINDOW_GRANULE);
  std::memcpy(w.member, data + 1, member_size);
  w.device.AddFile("m.iff"_kzhash, w.member, member_size);
  void* work = mode & 1 ? w.work.data() : nullptr;
  uint32_t work_size = mode & 1 ? static_cast<uint32_t>(w.work.size()) : 0;
  uint32_t level = (mode >> 1) & 3;
  switch ((mode >> 3) % 3) {
    case 0: {
      KZSTATICCONTEXT c;
      if (c.Load(1, u"fuzz:in.iff", &w.allocators, &w.allocators, &w.handlers, &w.handlers, work, work_size, level,
                 kTag, 1)) {
        for (RESOURCE_ITEM* i = c.FindItem(0, 0, nullptr); i; i = c.FindNextOwnItem(i, 0, 0)) {
          c.GetData(i, KZRESOURCE_DATA_KIND, 0, nullptr, 0);
        }
      }
      c.Unload();
      break;
    }
    case 1: {
      KZSTATICCONTEXT member;  // outlives the set, which refers to it
      KZCONTEXTSET set;
      if (set.Load(1, u"fuzz:in.iff", &w.allocators, &w.allocators, &w.handlers, &w.handlers, work, work_size, 0,
                   kTag, 1)) {
        KZPACKAGE_SET_HEADER* h = set.SetHeader();
        const KZPACKAGE_SET_MEMBER* m = static_cast<const KZPACKAGE_SET_MEMBER*>(Window_FromOffset(h->members));
        for (uint32_t i = 0; i < h->member_count && i < 4; ++i) set.SelectMember(m[i].key, &member, 1);
      }
      set.Unload();
      break;
    }
    default: {
      KZASYNCCONTEXT c;
      c.slot_count = 1 + (mode >> 6);
      if (c.Load(1, u"fuzz:in.iff", &w.allocators, &w.allocators, &w.handlers, &w.handlers, w.work.data(),
                 static_cast<uint32_t>(w.work.size()), 0, kTag, 1)) {
        uint32_t n = c.header->item_count < 16 ? c.header->item_count : 16;
        for (uint32_t i = 0; i < n; ++i) {
          RESOURCE_ITEM* item = c.header->Item(i);
          c.RequestItem(item, 0, KZRESOURCE_DATA_KIND, nullptr, 0);
          // Run the read here, as the request thread would.
          KZASYNCCONTEXT::SLOT* s = c.slot_list.prev;
          s->request.item_to_read = s->waiting;
          s->request.idle = 0;
          s->request.Execute();
          c.UpdatePass();
          c.GetData(item, KZRESOURCE_DATA_KIND, 0, nullptr, 0);
        }
      }
      c.Unload();
      break;
    }
  }
  Check(w);
  return 0;
}
