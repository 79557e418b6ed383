// A stored texture item of hostile bytes: the record first, then whatever
// its references reach, bound through a resolver over the same bytes. A
// refused record must stay as it was; a bound one must have its pixels and
// palette inside the item, and unloading it must not fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "render/resource/texture.h"

namespace {

struct ITEM {
  uint8_t* base;
  uint32_t size;
};

void* Resolve(uint32_t offset, void* context, uint32_t* bytes) {
  const ITEM* item = static_cast<const ITEM*>(context);
  if (offset >= item->size) return nullptr;
  if (bytes) *bytes = item->size - offset;
  return item->base + offset;
}

bool Inside(const ITEM& item, const uint8_t* p, uint64_t bytes) {
  // References are rounded down to 16 within the item's block.
  return p >= item.base && p <= item.base + item.size && bytes <= static_cast<uint64_t>(item.base + item.size - p);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < sizeof(GFX_TEXTURE) || size > 1 << 20) return 0;
  const uint64_t pages = size + 64;
  uint8_t* block = static_cast<uint8_t*>(Window_AllocPages(pages, 1));
  if (!block) return 0;
  std::memcpy(block, data, size);
  ITEM item{block, static_cast<uint32_t>(size)};
  GFX_TEXTURE* t = reinterpret_cast<GFX_TEXTURE*>(block);
  // Records never carry a device record or users when stored.
  std::memset(static_cast<void*>(&t->device), 0, sizeof(t->device));
  t->users[0] = t->users[1] = 0;
  t->all_links = GFX_TEXTURE_LINKS{};
  const std::vector<uint8_t> before(block, block + size);
  if (Gfx_BindTextureResource(t, item.size, Resolve, &item)) {
    uint8_t* pixels = Gfx_GetTextureData(t);
    if (pixels && !Inside(item, pixels, Gfx_GetTextureByteSize(t))) abort();
    if (t->palette && !Inside(item, t->palette.get(), 0)) abort();
    uint32_t bit = 0, row = 0, slice = 0;
    const uint32_t levels = Gfx_GetTextureLevelCount(t);
    if (pixels && levels) {
      const uint32_t faces = Gfx_GetTextureKind(t) == GFX_TEXTURE_KIND_CUBE ? 6 : 1;
      uint8_t* last = Gfx_GetTexelAddress(t, faces - 1, levels - 1, 0, 0, 0, &bit, &row, &slice);
      if (last && !Inside(item, last, 0)) abort();
    }
    Gfx_UnloadTexture(t, block);
  } else if (std::memcmp(before.data(), block, size) != 0) {
    abort();
  }
  Window_FreePages(block, pages);
  return 0;
}
