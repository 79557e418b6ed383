// Open files in place of the Win32 handle calls the disk device makes
// (CreateFile, ReadFile/WriteFile with explicit offsets, GetFileSizeEx,
// CloseHandle). Operations on names and folders are in
// platform/file_paths.h, folder searches in platform/file_search.h.
//
// Every call answers 1 on success and 0 on failure and, when asked, leaves
// the operating system's error code (an errno value) in *error: the
// equivalent of GetLastError.
//
// Staged files: a file opened with PlatformFile_OpenStaged is written to an
// unnamed (or hidden) temporary file in the target's folder. Closing it
// flushes it and renames it over the target, so the target name always holds
// either the complete old file or the complete new one; discarding it leaves
// the old file as it was. An interrupted process leaves no new file behind,
// except a kill between naming the temporary file and the rename: that
// leaves a hidden ".<name>.kzstage-<pid>-<n>", which
// PlatformFile_RemoveStagingLeftovers clears once the process is gone.
//
// All functions are thread-safe; the table of staged files is the only
// state shared between calls, and it has its own lock.
#pragma once
#include <cstdint>

using PLATFORM_FILE = int64_t;  // a descriptor; -1 is none
constexpr PLATFORM_FILE PLATFORM_FILE_NONE = -1;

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
// Deletes the staged files in folder (not below it) whose process no longer
// runs; only plain files named by the staging pattern. Answers how many, or
// -1 when the folder cannot be listed.
int32_t PlatformFile_RemoveStagingLeftovers(const char* folder);

// Positioned transfers of at most count bytes; *done receives the bytes
// moved (0 at the end of the file for a read).
int PlatformFile_ReadAt(PLATFORM_FILE file, void* buffer, uint32_t count, uint64_t offset,
                        uint32_t* done, int32_t* error);
int PlatformFile_WriteAt(PLATFORM_FILE file, const void* buffer, uint32_t count,
                         uint64_t offset, uint32_t* done, int32_t* error);
int PlatformFile_GetSize(PLATFORM_FILE file, uint64_t* size, int32_t* error);
