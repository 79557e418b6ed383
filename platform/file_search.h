// Folder searches in place of FindFirstFile/FindNextFile/FindClose, and the
// case-insensitive look-up that Windows paths expect of a Linux file system.
//
// Listings are sorted by name, case-folded (ASCII), then by the raw bytes, so
// the same folder lists the same on every machine whatever order the file
// system returns. "." and ".." are never listed.
#pragma once
#include <cstdint>

#include "platform/file_paths.h"

// Windows pattern rules on one name: '*' any run, '?' one character,
// case-insensitive (ASCII); a pattern ending in ".*" also matches a name
// without a dot ("*.*" matches every name), one ending in '.' matches names
// without a dot.
int PlatformFile_MatchPattern(const char* pattern, const char* name);

// A search of "folder/pattern" (the last component may hold '*' and '?').
// Null when the folder cannot be read or nothing matches (*error ENOENT).
struct PLATFORM_FILE_SEARCH;
PLATFORM_FILE_SEARCH* PlatformFile_FindFirst(const char* path, PLATFORM_FILE_ENTRY* entry,
                                             int32_t* error);
int PlatformFile_FindNext(PLATFORM_FILE_SEARCH* search, PLATFORM_FILE_ENTRY* entry);
void PlatformFile_FindClose(PLATFORM_FILE_SEARCH* search);

// Rewrites path so that every component that is missing as written but
// exists in another case (ASCII) is spelled as on disk; components without
// such a match stay as written. Answers 1 when out differs from path.
int PlatformFile_ResolveCase(const char* path, char* out, uint32_t capacity);
