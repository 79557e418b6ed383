// The service tables the areas hand down, as kzservicetables lists them
// from the headers at build time: each table's entries by name and offset
// and a read of the table in use through its getter.
#pragma once

#include <cstddef>
#include <cstring>

namespace service_walk {

struct WALK_ENTRY {
  const char* name;
  size_t offset;
};

struct WALK_TABLE {
  const char* type;
  const char* setter;
  const char* getter;  // empty: the table has none and cannot be walked
  const char* header;
  size_t size;
  const WALK_ENTRY* entries;
  size_t entry_count;
  void (*read)(void* out);  // copies the table in use (size bytes) to out
};

// A getter answers the table, a pointer to it (null: no table, every entry
// empty) or a copy.
template <typename T>
void Copy(void* out, const T& table) {
  std::memcpy(out, &table, sizeof(T));
}
template <typename T>
void Copy(void* out, const T* table) {
  if (table)
    std::memcpy(out, table, sizeof(T));
  else
    std::memset(out, 0, sizeof(T));
}

extern const WALK_TABLE WALK_TABLES[];
extern const size_t WALK_TABLE_COUNT;

}  // namespace service_walk
