#include "engine/file/path.h"

int32_t File_ConcatPath3(char16_t* destination, const char16_t* first, const char16_t* second,
                         const char16_t* third, int32_t capacity) {
  if (capacity <= 0) return 0;
  int32_t n = 0;
  const char16_t* parts[3] = {first, second, third};
  for (const char16_t* part : parts)
    for (int32_t i = 0; part && part[i] && n + 1 < capacity; ++i) destination[n++] = part[i];
  destination[n] = 0;
  return n;
}

int32_t File_ConcatPath2N(char16_t* destination, const char16_t* first, const char16_t* second,
                          const char* third, int32_t capacity) {
  if (capacity <= 0) return 0;
  int32_t n = File_ConcatPath3(destination, first, second, nullptr, capacity);
  for (int32_t i = 0; third && third[i] && n + 1 < capacity; ++i)
    destination[n++] = static_cast<char16_t>(static_cast<uint8_t>(third[i]));
  destination[n] = 0;
  return n;
}
