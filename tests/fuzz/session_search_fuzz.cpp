// Match-making replies into the search parser: whatever fields come, the
// results and properties it lays out stay inside the caller's buffer and
// every count it keeps is sanitised.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "net/fields/field_list.h"
#include "net/session/platform_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 1 << 16) return 0;
  // The first two bytes choose the buffer's size, up to the 2968 a search takes.
  const uint32_t capacity = (uint32_t{data[0]} << 8 | data[1]) % (SEARCH_EX_BUFFER_BYTES + 1);
  std::vector<uint8_t> body(data + 2, data + size);
  static FIELD_ENTRY entries[1500];
  static uint8_t area[4096];
  FIELD_LIST list;
  Tangler_InitFieldList(&list, entries, 1500, area, sizeof area);
  Tangler_ReadFieldList(&list, body.data(), static_cast<uint32_t>(body.size()));
  std::vector<uint8_t> buffer(capacity);
  const uint32_t kept = Tangler_ParseSearchReply(&list, buffer.data(), capacity);
  if (kept != Tangler_SearchResultCount(buffer.data(), capacity) && kept != 0) std::abort();
  for (uint32_t i = 0; i < kept; ++i) {
    const SEARCH_RESULT* r = Tangler_SearchResult(buffer.data(), capacity, i);
    if (!r) std::abort();
    if (r->open_public > 10 || r->open_private > 10 || r->property_count > 10) std::abort();
    if (r->open_public + r->filled_public > 10 && r->filled_public != 0) std::abort();
    for (uint32_t p = 0; p < r->property_count; ++p)
      if (!Tangler_SearchResultProperty(buffer.data(), capacity, r, p)) std::abort();
  }
  return 0;
}
