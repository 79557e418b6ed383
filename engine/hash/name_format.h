// Names with placeholders ("PC_CPU_%s", "USER%d_%d"): formatted into the
// caller's buffer (cut to it), then hashed as written.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "engine/text/format.h"

template <typename... A>
uint32_t Util_FormatNameHash(char* buffer, int32_t capacity, FORMAT_ANY_FOR<A...> format, const A&... args) {
  if (!buffer || capacity <= 0) return 0;
  Util_FormatNarrow(buffer, capacity, format, args...);
  return Util_HashString(buffer, KZHASH_NO_LIMIT);
}
