// Names and folders in place of the Win32 calls the disk device and the
// user folders make on paths (DeleteFile, MoveFile, Create/RemoveDirectory,
// GetFileAttributesEx, GetFullPathName, GetDiskFreeSpaceEx,
// Get/SetCurrentDirectory, GetModuleFileName, the application-data folder).
//
// Paths are UTF-8 with '/' separators; the wide-to-UTF-8 conversion lives
// here too so that callers above never build native text themselves.
// Every call answers 1 on success and 0 on failure and, when asked, leaves
// the operating system's error code (an errno value) in *error. None keeps
// state between calls.
#pragma once
#include <cstdint>

// Longest native path the layer builds or accepts, NUL included.
constexpr uint32_t PLATFORM_PATH_CAPACITY = 1024;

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

int PlatformFile_Delete(const char* path, int32_t* error);  // files and links, not folders
int PlatformFile_Rename(const char* old_path, const char* new_path, int32_t* error);
int PlatformFile_CreateFolder(const char* path, int32_t* error);
// Creates every missing folder along path (private to the user, as the XDG
// folders are); 1 when path then names a folder, whoever made it.
int PlatformFile_CreateFolders(const char* path, int32_t* error);
int PlatformFile_RemoveFolder(const char* path, int32_t* error);  // empty folders only

// Free space for the calling user and total size of the volume holding
// path (statvfs of that path).
int PlatformFile_GetSpace(const char* path, uint64_t* free_bytes, uint64_t* total_bytes,
                          int32_t* error);

// Information on one entry (the link itself for a symbolic link).
int PlatformFile_GetEntry(const char* path, PLATFORM_FILE_ENTRY* entry, int32_t* error);

// The absolute form of path (the working folder before a relative one).
int PlatformFile_GetFullPath(const char* path, char* out, uint32_t capacity);
int PlatformFile_GetWorkingFolder(char* out, uint32_t capacity);
int PlatformFile_SetWorkingFolder(const char* path);

// Folder of the running executable, without a final separator.
int PlatformFile_GetExecutableFolder(char* out, uint32_t capacity);
// $XDG_DATA_HOME when it is absolute, else $HOME/.local/share; without a
// final separator.
int PlatformFile_GetUserDataFolder(char* out, uint32_t capacity);

// The user's own folders, as the shell's known-folder lookup names them.
enum PLATFORM_USER_DIRECTORY : int32_t {
  PLATFORM_USER_DESKTOP = 0,
  PLATFORM_USER_PICTURES = 1,
  PLATFORM_USER_DOCUMENTS = 2,
};
// The folder the user's "user-dirs.dirs" (in $XDG_CONFIG_HOME, else
// ~/.config) gives the kind ("$HOME/..." or an absolute path), else $HOME
// with the kind's English name; 1 only when that folder exists. Without a
// final separator.
int PlatformFile_GetUserDirectory(int32_t kind, char* out, uint32_t capacity);
