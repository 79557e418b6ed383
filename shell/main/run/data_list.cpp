#include "shell/main/run/data_list.h"

#include <cstring>

int32_t Main_DataListNamesFile(const char* list, size_t size, const char* name) {
  const size_t n = name ? std::strlen(name) : 0;
  if (!list || n == 0) return 0;
  // Each line from its start to its line feed (the last one may lack it).
  for (size_t at = 0; at < size;) {
    const void* feed = std::memchr(list + at, '\n', size - at);
    const size_t end = feed ? static_cast<size_t>(static_cast<const char*>(feed) - list) : size;
    if (end - at == n && std::memcmp(list + at, name, n) == 0) return 1;
    at = end + 1;
  }
  return 0;
}
