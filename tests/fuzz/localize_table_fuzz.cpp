// KZLOCALIZE::BindTable and FindString on hostile bytes: a table item's data
// as the package loader hands it to the handler. A refused table must be
// left unwritten; a bound one must answer every id of its reachable nodes
// with a text inside the data and come back to its stored bytes on unbind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/localize/localize.h"
#include "engine/memory/window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  const uint64_t pages = size ? size : 1;
  uint8_t* blob = static_cast<uint8_t*>(Window_AllocPages(pages, 1));
  if (!blob) return 0;
  if (size) std::memcpy(blob, data, size);
  KZLOCALIZE& localize = Util_GetLocalize();
  if (!localize.BindTable(blob, size)) {
    if (size && std::memcmp(blob, data, size) != 0) abort();
  } else {
    // Ids from the input itself, so stored keys are among them.
    for (size_t at = 0; at + 4 <= size; at += 4) {
      uint32_t id;
      std::memcpy(&id, data + at, 4);
      const char16_t* text = localize.FindString(id);
      if (text && (reinterpret_cast<const uint8_t*>(text) < blob ||
                   reinterpret_cast<const uint8_t*>(text) + 2 > blob + size))
        abort();
    }
    localize.UnbindTable(blob);
    if (std::memcmp(blob, data, size) != 0) abort();
  }
  Window_FreePages(blob, pages);
  return 0;
}
