// Private helpers of the file-device layer: texts and the small wide-text
// routines the devices share. Not for use outside engine/file.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "engine/text/pipe.h"

namespace file_local {

inline uint32_t HashText(const char* text) { return Util_HashString(text, KZHASH_NO_LIMIT); }
inline uint32_t HashWide(const char16_t* text, int32_t maximum = KZHASH_NO_LIMIT) {
  return Util_HashWideString(text, maximum);
}

inline int32_t WideLength(const char16_t* text) {
  int32_t n = 0;
  if (text)
    while (text[n]) ++n;
  return n;
}

inline bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

// Widens a narrow text byte by byte (each byte is the character of the same
// code). Answers 0 when it does not fit; a null text gives null.
inline const char16_t* Widen(const char* text, char16_t* out, int32_t capacity) {
  if (!text) return nullptr;
  int32_t n = 0;
  for (; text[n]; ++n) {
    if (n + 1 >= capacity) {
      out[0] = 0;
      return nullptr;
    }
    out[n] = static_cast<char16_t>(static_cast<uint8_t>(text[n]));
  }
  out[n] = 0;
  return out;
}

// A device's current folder: the text cut at 255 characters, with a '/'
// added when it does not end in one. 0, with the folder emptied, when the
// '/' finds no room.
inline int StoreCurrentFolder(char16_t (&current)[256], const char16_t* folder) {
  int32_t n = 0;
  for (; folder && folder[n] && n < 255; ++n) current[n] = folder[n];
  current[n] = 0;
  if (n > 0 && current[n - 1] != u'/') {
    if (n + 1 >= 256) {
      current[0] = 0;
      return 0;
    }
    current[n++] = u'/';
    current[n] = 0;
  }
  return 1;
}

}  // namespace file_local
