// The match's global-lighting item from damaged data. Input: a layout byte
// (bit 0: a second lighting item of another name follows in the same
// block, at the next 16-byte boundary), then the item's data. The package is
// loaded under the lighting's context with its handler. A package the
// handler refuses is not found, so the lighting keeps its defaults; an
// accepted item has room for its nine values inside its block and the load
// copies them as they are. Either way the material set-up runs over the
// values (the sanitizers watch every read), and the unload gives every
// block back and the defaults again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/file/file_system.h"
#include "engine/file/memory_device.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "presentation/flow/flow_handlers.h"
#include "presentation/flow/global_lighting.h"
#include "tools/package/package_writer.h"
#include "tests/fuzz/fuzz_package_world.h"

namespace global_lighting_fuzz {

constexpr uint32_t kHeapBytes = 4u << 20;
constexpr uint32_t kTag = "global_lighting_fuzz"_kzhash;
constexpr uint32_t kOtherName = "OTHER_LIGHTING"_kzhash;
constexpr uint32_t kMaxItem = 4096;

struct WORLD : FUZZ_PACKAGE_WORLD<kTag, 3> {
  void* file_pages = Window_AllocPages(2 * kMaxItem, 1);
  std::vector<uint8_t> work = std::vector<uint8_t>(64 * 1024);

  WORLD()
      : FUZZ_PACKAGE_WORLD("lightfuzz:"_kzhash, kHeapBytes,
                           {KZRESOURCE_KIND_HEADER, KZRESOURCE_DATA_KIND, KZRESOURCE_KIND_TEMPORARY}) {
    Util_GetResourceRegistry().Init();
    Presentation_RegisterGlobalLightingHandler();
  }
};

WORLD& World() {
  static WORLD* w = new WORLD;
  return *w;
}

void CheckDefaults() {
  for (int32_t v = 0; v < GLOBALLIGHTING_VALUES; ++v) {
    const float got = Presentation_GetGlobalLightingValue(v);
    if (std::memcmp(&got, &GLOBALLIGHTING_FIELDS[v].default_value, 4) != 0) abort();
  }
}

void SetUpMaterials() {
  const float at[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 250.0f, 0, -400.0f, 1};
  Presentation_SetupPropMaterial(at, 0.5f);
  Presentation_SetupPropMaterial(nullptr, 0.0f);
}

}  // namespace global_lighting_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  using namespace global_lighting_fuzz;
  if (size < 1 || size - 1 > kMaxItem) return 0;
  WORLD& w = World();
  const bool followed = input[0] & 1u;
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK b;
  b.data.assign(input + 1, input + size);
  PACKAGE_WRITER_ITEM item;
  item.name_hash = GLOBALLIGHTING_RESOURCE_NAME;
  item.type_hash = GLOBALLIGHTING_RESOURCE_TYPE;
  item.offsets = {0};
  d.items.push_back(item);
  if (followed) {
    b.data.resize((b.data.size() + 15) & ~size_t{15}, 0);
    PACKAGE_WRITER_ITEM other = item;
    other.name_hash = kOtherName;
    other.offsets = {static_cast<uint32_t>(b.data.size())};
    for (const GLOBALLIGHTING_FIELD& f : GLOBALLIGHTING_FIELDS) {
      const uint8_t* v = reinterpret_cast<const uint8_t*>(&f.default_value);
      b.data.insert(b.data.end(), v, v + 4);
    }
    d.items.push_back(other);
  }
  if (b.data.empty()) b.data.resize(4, 0);
  d.blocks = {b};
  std::vector<uint8_t> file;
  if (!PackageWriter_Build(d, &file) || file.size() > 2 * kMaxItem) return 0;
  std::memcpy(w.file_pages, file.data(), file.size());
  w.device.RemoveFile("light.iff"_kzhash);
  if (!w.device.AddFile("light.iff"_kzhash, w.file_pages, static_cast<uint32_t>(file.size()))) abort();

  const uint32_t heap_before = w.heap.GetAllocatedCount();
  KZSTATICCONTEXT context;
  const int loaded = Util_LoadContext(&context, GLOBALLIGHTING_RESOURCE_CONTEXT, u"lightfuzz:light.iff", 0,
                                      &w.allocators, nullptr, w.work.data(), static_cast<uint32_t>(w.work.size()), 0,
                                      kTag, __LINE__);
  Presentation_LoadGlobalLighting();
  if (Presentation_IsGlobalLightingLoaded() != 1) abort();
  if (loaded) {
    RESOURCE_ITEM* found = Util_FindItemInTable(context.header, GLOBALLIGHTING_RESOURCE_NAME,
                                                GLOBALLIGHTING_RESOURCE_TYPE);
    const void* data = nullptr;
    if (!found || Presentation_GetResourceItemBytes(found, context.header, KZRESOURCE_DATA_KIND, &data) <
                      GLOBALLIGHTING_DATA_BYTES)
      abort();
    for (int32_t v = 0; v < GLOBALLIGHTING_VALUES; ++v) {
      const float got = Presentation_GetGlobalLightingValue(v);
      if (std::memcmp(&got, static_cast<const uint8_t*>(data) + 4 * v, 4) != 0) abort();
    }
  } else {
    CheckDefaults();
  }
  SetUpMaterials();
  Presentation_UnloadGlobalLighting();
  CheckDefaults();
  if (Presentation_IsGlobalLightingLoaded() != 0) abort();
  // A refused item's package is kept, unlinked, until it is unloaded.
  context.UnlinkSibling();
  context.Unload();
  if (w.heap.GetAllocatedCount() != heap_before) abort();
  return 0;
}
