// Files and folders in place of the Win32 file functions the disk device
// calls (CreateFile, ReadFile/WriteFile with explicit offsets, GetFileSizeEx,
// DeleteFile, MoveFile, Create/RemoveDirectory, FindFirst/Next/Close,
// GetFullPathName, GetDiskFreeSpaceEx, Get/SetCurrentDirectory).
//
// Paths are UTF-8 with '/' separators; the wide-to-UTF-8 conversion lives
// here too so that callers above never build native text themselves.
// Every call answers 1 on success and 0 on failure and, when asked, leaves
// the operating system's error code (an errno value) in *error: the
// equivalent of GetLastError.
//
// Staged files: a file opened with PlatformFile_OpenStaged is written to an
// unnamed (or hidden) temporary file in the target's folder. Closing it
// flushes it and renames it over the target, so the target name always holds
// either the complete old file or the complete new one; discarding it leaves
// the old file as it was. An interrupted process leaves no new file behind.
//
// Listings are sorted by name, case-folded (ASCII), then by the raw bytes, so
// the same folder lists the same on every machine whatever order the file
// system returns. "." and ".." are never listed.
//
// All functions are thread-safe; they keep no state shared between calls
// except the table of staged files, which has its own lock.
#pragma once
#include <cstdint>

using PLATFORM_FILE = int64_t;  // a descriptor; -1 is none
constexpr PLATFORM_FILE PLATFORM_FILE_NONE = -1;

// Longest native path the layer builds or accepts, NUL included.
constexpr uint32_t PLATFORM_PATH_CAPACITY = 1024;

enum PLATFORM_FILE_ACCESS : uint32_t {
  PLATFORM_FILE_READ = 1,
  PLATFORM_FILE_WRITE = 2,
};

// The four dispositions of CreateFile that the disk device uses.
enum PLATFORM_FILE_DISPOSITION : uint32_t {
  PLATFORM_OPEN_EXISTING = 0,  // fails when missing
  PLATFORM_OPEN_ALWAYS = 1,    // created when missing, kept otherwise
  PLATFORM_CREATE_ALWAYS = 2,  // created when missing, emptied otherwise
  PLATFORM_CREATE_NEW = 3,     // fails when it exists
};

// Attribute bits of an entry (Windows' values, which the disk device reads).
constexpr uint32_t PLATFORM_ATTRIBUTE_READONLY = 0x01;
constexpr uint32_t PLATFORM_ATTRIBUTE_DIRECTORY = 0x10;
constexpr uint32_t PLATFORM_ATTRIBUTE_LINK = 0x400;  // a symbolic link (not followed)

struct PLATFORM_FILE_ENTRY {
  char name[256];           // UTF-8, NUL-terminated
  uint64_t size;            // bytes; 0 for folders
  int64_t creation_ms;      // milliseconds since 1970-01-01 UTC
  int64_t access_ms;
  int64_t write_ms;
  uint32_t attributes;      // PLATFORM_ATTRIBUTE_*
};

// UTF-16 to UTF-8 and back. Each answers the length written (without the
// NUL, always written when capacity > 0) or -1 when the text does not fit or
// is not valid (an unpaired surrogate). Nothing is ever cut short.
int32_t PlatformFile_WideToUtf8(const char16_t* text, char* out, uint32_t capacity);
int32_t PlatformFile_Utf8ToWide(const char* text, char16_t* out, uint32_t capacity);

PLATFORM_FILE PlatformFile_Open(const char* path, uint32_t access, uint32_t disposition,
                                int32_t* error);
// A staged write handle for path; keep_contents starts the temporary file
// with a copy of the current target (when there is one).
PLATFORM_FILE PlatformFile_OpenStaged(const char* path, int keep_contents, int32_t* error);
// Closes the file; a staged file is flushed and renamed over its target
// first, and the answer is 0 when that did not work (the descriptor is
// released either way).
int PlatformFile_Close(PLATFORM_FILE file, int32_t* error);
// Closes a staged file without touching its target (the same as Close for
// a plain file).
int PlatformFile_Discard(PLATFORM_FILE file);

// Positioned transfers of at most count bytes; *done receives the bytes
// moved (0 at the end of the file for a read).
int PlatformFile_ReadAt(PLATFORM_FILE file, void* buffer, uint32_t count, uint64_t offset,
                        uint32_t* done, int32_t* error);
int PlatformFile_WriteAt(PLATFORM_FILE file, const void* buffer, uint32_t count,
                         uint64_t offset, uint32_t* done, int32_t* error);
int PlatformFile_GetSize(PLATFORM_FILE file, uint64_t* size, int32_t* error);

int PlatformFile_Delete(const char* path, int32_t* error);  // files and links, not folders
int PlatformFile_Rename(const char* old_path, const char* new_path, int32_t* error);
int PlatformFile_CreateFolder(const char* path, int32_t* error);
int PlatformFile_RemoveFolder(const char* path, int32_t* error);  // empty folders only

// Free space for the calling user and total size of the volume holding
// path (statvfs of that path).
int PlatformFile_GetSpace(const char* path, uint64_t* free_bytes, uint64_t* total_bytes,
                          int32_t* error);

// Information on one entry (the link itself for a symbolic link).
int PlatformFile_GetEntry(const char* path, PLATFORM_FILE_ENTRY* entry, int32_t* error);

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

// The absolute form of path (the working folder before a relative one).
int PlatformFile_GetFullPath(const char* path, char* out, uint32_t capacity);
int PlatformFile_GetWorkingFolder(char* out, uint32_t capacity);
int PlatformFile_SetWorkingFolder(const char* path);

// Folder of the running executable, without a final separator.
int PlatformFile_GetExecutableFolder(char* out, uint32_t capacity);
// $XDG_DATA_HOME, else $HOME/.local/share; without a final separator.
int PlatformFile_GetUserDataFolder(char* out, uint32_t capacity);
