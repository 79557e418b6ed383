// What the file layer's sources share; not part of its interface.
#pragma once
#include <cstdint>
#include <sys/stat.h>

#include "platform/file_paths.h"

namespace platform_file_local {

inline void SetError(int32_t* error, int32_t code) {
  if (error) *error = code;
}

// Splits path at its last '/': folder (or "." when there is none) and name.
int SplitPath(const char* path, char* folder, uint32_t capacity, const char** name);
// st is the entry's own (lstat) record; target, when st is a link, what the link names
// (null when it names nothing).
void FillEntry(PLATFORM_FILE_ENTRY* entry, const char* name, const struct stat& st,
               const struct stat* target);

}  // namespace platform_file_local
