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

// The name hash continued over formatted text (cut to 255 characters,
// taken as Latin-1 wide characters): a numbered variation's name ("_%02d"
// after its base) from the base name's hash.
template <typename... A>
uint32_t Util_HashAppendFormat(uint32_t hash, FORMAT_ANY_FOR<A...> format, const A&... args) {
  char narrow[256];
  Util_FormatNarrow(narrow, int32_t(sizeof narrow), format, args...);
  char16_t wide[256];
  int32_t i = 0;
  for (; narrow[i] && i < 255; ++i) wide[i] = char16_t(static_cast<unsigned char>(narrow[i]));
  wide[i] = 0;
  return Util_ContinueNameHash(hash, wide, KZHASH_NO_LIMIT);
}
