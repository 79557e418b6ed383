// File_BindDownloadableCatalog on hostile bytes: a catalog item's block as
// the package loader would hand it to the handler. A bind that succeeds must
// leave every pointer it fixed up inside the block; one that fails must not
// have written anything.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/dlc/dlc_catalog.h"
#include "engine/dlc/dlc_devices.h"
#include "engine/memory/window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  uint64_t pages = size ? size : 1;
  uint8_t* blob = static_cast<uint8_t*>(Window_AllocPages(pages, 1));
  if (!blob) return 0;
  if (size) std::memcpy(blob, data, size);
  int ok = File_BindDownloadableCatalog(blob, size);
  if (!ok) {
    if (size && std::memcmp(blob, data, size) != 0) abort();
  } else {
    const DOWNLOADABLECONTENT_CATALOG* catalog = reinterpret_cast<const DOWNLOADABLECONTENT_CATALOG*>(blob);
    const uint8_t* entries = reinterpret_cast<const uint8_t*>(catalog->entries.get());
    if (catalog->count) {
      if (entries < blob || entries + uint64_t{catalog->count} * 80 > blob + size) abort();
    }
  }
  Window_FreePages(blob, pages);
  return 0;
}
