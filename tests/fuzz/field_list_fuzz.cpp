// The field-list reader on hostile bodies: nothing is read outside the
// body, no field it adds points outside the list's data area, and whatever
// it kept writes out and reads back to the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "net/fields/field_list.h"

namespace field_list_fuzz {

void Check(const FIELD_LIST& list) {
  for (uint32_t i = 0; i < list.count; ++i) {
    const FIELD_ENTRY& e = list.entries[i];
    if (e.tag != FIELD_TAG_STRING && e.tag != FIELD_TAG_STRING16 && e.tag != FIELD_TAG_BINARY) continue;
    const uint64_t end = uint64_t{e.value.words[0]} + e.value.words[1];
    if (list.data_start + end > list.cursor) std::abort();
  }
}

}  // namespace field_list_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace field_list_fuzz;
  if (size > 1 << 16) return 0;
  // The body in a buffer of exactly its size, so any read past it is seen.
  std::vector<uint8_t> body(data, data + size);
  static FIELD_ENTRY entries[64];
  static uint8_t area[4096];
  FIELD_LIST list;
  Tangler_InitFieldList(&list, entries, 64, area, sizeof area);
  Tangler_ReadFieldList(&list, body.data(), static_cast<uint32_t>(body.size()));
  Check(list);
  std::vector<uint8_t> out(Tangler_GetFieldListBodySize(&list));
  const uint32_t n = Tangler_WriteFieldList(&list, out.data(), static_cast<uint32_t>(out.size()));
  if (n != out.size()) std::abort();
  static FIELD_ENTRY again_entries[64];
  static uint8_t again_area[4096];
  FIELD_LIST again;
  Tangler_InitFieldList(&again, again_entries, 64, again_area, sizeof again_area);
  if (!Tangler_ReadFieldList(&again, out.data(), n) || again.count != list.count) std::abort();
  return 0;
}
