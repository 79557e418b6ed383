/*
 * Turns a loaded catalog blob into usable data in place. The registered handler finds the item's
 * bytes within its package and hands them to the binder, which works in two passes: the first only
 * checks, the second writes. A blob can be bound just once, since fixed-up fields no longer hold
 * self-relative values.
 */
#include "engine/dlc/dlc_catalog.h"

#include "engine/dlc/dlc_devices.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"

namespace dlc_catalog_local {

constexpr uint32_t kEntryPointerWords[] = {0, 4, 15, 17};  // words 1, 5, 16 and 18

bool Fits(const uint32_t* field, const uint8_t* blob, uint64_t size, uint64_t need, uint32_t alignment) {
  return Util_CheckSelfRelative(field, blob, size, need, alignment) != 0;
}

}  // namespace dlc_catalog_local

int File_BindDownloadableCatalog(void* data, uint64_t blob_size) {
  using dlc_catalog_local::Fits;
  uint8_t* blob = static_cast<uint8_t*>(data);
  if (!blob || blob_size < sizeof(DOWNLOADABLECONTENT_CATALOG)) return 0;
  uint32_t* head = reinterpret_cast<uint32_t*>(blob);
  uint32_t count = head[0];
  // Widening to 64 bits keeps a huge count from wrapping; 3 entries need 240 bytes.
  uint64_t table_bytes = uint64_t{count} * sizeof(DOWNLOADABLECONTENT_CATALOG_ENTRY);
  if (table_bytes > blob_size) return 0;
  if (!Fits(&head[1], blob, blob_size, table_bytes, 4)) return 0;
  uint32_t* entries = reinterpret_cast<uint32_t*>(Util_SelfRelativeTarget(&head[1], head[1]));
  if (count && !entries) return 0;
  // Everything is checked before the first field is written. The head, the
  // entry table and the pair lists must not overlap, so that every field is
  // fixed up once and no count that was checked changes under the fix-up.
  const uint8_t* table = reinterpret_cast<const uint8_t*>(entries);
  if (count && table < blob + sizeof(DOWNLOADABLECONTENT_CATALOG)) return 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t* e = entries + i * 20;
    // Word 15 must have room for its whole pair list, 8 bytes a pair; the other targets need just
    // one byte.
    for (uint32_t w : dlc_catalog_local::kEntryPointerWords)
      if (!Fits(&e[w], blob, blob_size, w == 15 ? uint64_t{e[16]} * 8 : 1, w == 15 ? 4 : 1)) return 0;
    if (!e[16]) continue;
    const uint8_t* pairs = Util_SelfRelativeTarget(&e[15], e[15]);
    if (!pairs) return 0;
    const uint8_t* end = pairs + uint64_t{e[16]} * 8;
    if (pairs < blob + sizeof(DOWNLOADABLECONTENT_CATALOG)) return 0;
    // The ranges are half-open: with one entry at bytes 8 to 88, a list may start at 88, while one
    // at 80 is refused.
    if (pairs < table + table_bytes && end > table) return 0;
    // Earlier entries have passed the null check, and comparing with them alone covers each couple
    // of lists once.
    for (uint32_t j = 0; j < i; ++j) {
      const uint32_t* other = entries + j * 20;
      if (!other[16]) continue;
      const uint8_t* o = Util_SelfRelativeTarget(&other[15], other[15]);
      if (pairs < o + uint64_t{other[16]} * 8 && end > o) return 0;
    }
    const uint32_t* words = reinterpret_cast<const uint32_t*>(pairs);
    for (uint32_t k = 0; k < e[16]; ++k)
      if (!Fits(&words[k * 2 + 1], blob, blob_size, 1, 1)) return 0;
  }
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t* e = entries + i * 20;
    // The list's address comes from the raw word 15, so it is taken before that word is fixed up
    // below.
    uint32_t* pairs = reinterpret_cast<uint32_t*>(Util_SelfRelativeTarget(&e[15], e[15]));
    for (uint32_t k = 0; k < e[16]; ++k) Util_FixUpSelfRelative(&pairs[k * 2 + 1]);
    for (uint32_t w : dlc_catalog_local::kEntryPointerWords) Util_FixUpSelfRelative(&e[w]);
  }
  Util_FixUpSelfRelative(&head[1]);
  return 1;
}

class DOWNLOADABLECONTENTRESOURCEHANDLER final : public KZRESOURCEHANDLER {
 public:
  DOWNLOADABLECONTENTRESOURCEHANDLER() : KZRESOURCEHANDLER(DOWNLOADABLECONTENT_CATALOG_TYPE) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override {
    // The first data block in which the item has an offset decides the result; in a 4096-byte
    // block an offset of 1024 leaves 3072 bytes to bind.
    for (uint32_t i = 0; i < item->block_count && i < header->block_count; ++i) {
      KZPACKAGE_BLOCK* block = header->Block(i);
      if (block->data_kind != KZRESOURCE_DATA_KIND || item->offsets[i] == KZPACKAGE_NO_OFFSET) continue;
      if (item->offsets[i] >= block->size || !block->address) return 0;
      return File_BindDownloadableCatalog(block->Address() + item->offsets[i], block->size - item->offsets[i]);
    }
    return 0;
  }
};

namespace dlc_catalog_local {

DOWNLOADABLECONTENTRESOURCEHANDLER& Handler() {
  // A single static instance, because the registry's list still links to it after registration
  // returns.
  static DOWNLOADABLECONTENTRESOURCEHANDLER handler;
  return handler;
}

}  // namespace dlc_catalog_local

void File_RegisterDownloadableContentHandler() {
  Util_RegisterResourceHandler(&dlc_catalog_local::Handler());
}
