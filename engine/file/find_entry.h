// Directory-search entries: filling a KZFILEINFO from the platform's entry,
// the entry's kind, and the forwarders through which callers continue and end
// a search.
#pragma once
#include <cstdint>

#include "engine/file/file_device.h"
#include "engine/time/datetime.h"
#include "platform/file_paths.h"

// Characters an entry's name keeps (the field holds one more, the terminator).
constexpr int32_t FILE_FIND_ENTRY_NAME_MAX = 255;

// Name, sizes rounded up to block_size (0: unrounded), times and the access
// word with the entry's kind.
void File_FillFindEntry(KZFILEINFO* entry, const PLATFORM_FILE_ENTRY& data, uint32_t block_size);

// The platform's UTF-8 name as UTF-16, at most 255 units (a pair is never
// split), terminated. A byte that starts no valid sequence is kept widened.
void File_CopyNameToEntry(KZFILEINFO* entry, const char* name);

// The platform's milliseconds since 1970-01-01 UTC as engine time.
void File_FileTimeToMilliseconds(KZDATETIME* out, int64_t ms_since_1970);

uint32_t File_GetEntryKind(const KZFILEINFO* entry);  // 0..3
void File_SetEntryKind(KZFILEINFO* entry, uint32_t kind);

// The search's next entry (0 at its end, when the search is over) and its end.
int File_FindNext(KZFILEINFO* search);
int File_EndFind(KZFILEINFO* search);

// A wide path as UTF-8 with '/' turned into '\', at most capacity - 1 bytes
// (a character is never split) and terminated; an unpaired surrogate becomes
// '?'. Answers the end of the written text (out itself when capacity is 0).
char* File_CopyPathToNarrow(const char16_t* path, char* out, uint32_t capacity);
