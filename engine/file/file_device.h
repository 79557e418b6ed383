// The file device: base of every device of the file system (the disk
// device, chroot and save devices, the memory device and the devices other
// modules add). One table of virtual operations serves them all, in a fixed
// order; every operation that takes a path exists twice, narrow (8-bit text,
// widened byte by byte) then wide (UTF-16), and only the wide forms work.
//
// Public operations (OpenForRead, Read, DeleteFile ...) check the device,
// keep the handle's bookkeeping and set the errors, then call a small
// implementation operation (DoOpenForRead, DoRead, DoDeleteFile ...) which
// is what a device overrides. The base's implementations fail.
//
// Errors: every operation answers 1 or 0 and leaves its outcome on the
// device as a constant text and its name hash ("SUCCESS" after a successful
// public operation), operations on a handle also on the handle, and the
// operating system's code as the extended error. The error fields are
// written by every thread that uses the device; they are atomics so that
// this is safe, but a caller that needs the outcome of its own operation
// reads it from its handle or from the answer.
//
// Paths given to a device are what follows the prefix; '/' and '\' both
// separate folders. No path may leave the device's root: a device refuses
// "..", a device prefix or drive (':'), characters that are no text and,
// where the device has a root, absolute paths, with "Path name leaves the
// device root" or "Path name contains an invalid character".
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/file/file_handle.h"

class KZFILEDEVICE;

// Access word of KZFILEINFO.
constexpr uint32_t KZFILEINFO_ACCESS_READONLY = 0x124;
constexpr uint32_t KZFILEINFO_ACCESS_NORMAL = 0x92;
constexpr uint32_t KZFILEINFO_KIND_SHIFT = 9;
constexpr uint32_t KZFILEINFO_KIND_MASK = 0x600;
constexpr uint32_t KZFILEINFO_KIND_FILE = 0;
constexpr uint32_t KZFILEINFO_KIND_FOLDER = 1;
// The entry is a symbolic link; a recursive delete removes the link only.
constexpr uint32_t KZFILEINFO_ACCESS_LINK = 0x800;

// File information and the state of a directory search. Callers own it and
// clear its head (ClearHead) before the first use.
struct KZFILEINFO {
  uint64_t size;
  uint64_t allocated_size;
  uint64_t size_on_device;
  int64_t creation_time;     // KZDATETIME
  int64_t last_access_time;  // KZDATETIME
  int64_t last_write_time;   // KZDATETIME
  uint32_t access;
  const char16_t* search_pattern;
  uintptr_t search_state;
  KZFILEDEVICE* search_device;
  char16_t name[256];

  void ClearHead() {
    size = allocated_size = size_on_device = 0;
    creation_time = last_access_time = last_write_time = 0;
    access = 0;
    search_pattern = nullptr;
    search_state = 0;
    search_device = nullptr;
  }
  // The search's next entry on its device; 0 at the end (the search ends).
  int Next();
  int End();
};

// Work buffer that ReadAndDecompress needs, and the decoder's window in it.
constexpr uint32_t KZFILEDEVICE_DECOMPRESS_MIN_WORK = 139456;
constexpr uint32_t KZFILEDEVICE_DECOMPRESS_WINDOW = 139392;
// Characters of the buffers that CreateFolder and CreateParentFolders use.
constexpr int32_t KZFILEDEVICE_FOLDER_BUFFER = 4096;
// Characters of the buffer a narrow path is widened into.
constexpr int32_t KZFILEDEVICE_NARROW_BUFFER = 1024;

class KZFILEDEVICE {
 public:
  KZFILEDEVICE();
  KZFILEDEVICE(const KZFILEDEVICE&) = delete;
  KZFILEDEVICE& operator=(const KZFILEDEVICE&) = delete;

  virtual int Mount(const void* record);
  virtual int ReservedA();
  virtual uint32_t GetErrorCode();
  virtual const char* GetErrorText();
  virtual int32_t GetExtendedErrorCode();
  virtual uint32_t GetNameHash();
  virtual const char16_t* GetDisplayName();
  virtual int ReservedB();
  virtual int IsDevicePresent();
  virtual int ReservedC();
  virtual int IsMediaPresent();
  virtual int IsFormatted();
  virtual int IsSaveGameDevice();
  virtual int IsValidFileName(const char* name);
  virtual int IsValidFileName(const char16_t* name);
  virtual int IsValidFileNameChar(char16_t c);
  virtual int IsValidPathName(const char* path);
  virtual int IsValidPathName(const char16_t* path);
  virtual int IsValidPathChar(char16_t c);
  virtual int SetCurrentFolder(const char* folder);
  virtual int SetCurrentFolder(const char16_t* folder);
  virtual int GetCurrentFolder(KZSTRINGBUFFER* pipe);
  virtual int32_t GetMaxFileNameLength();
  virtual int32_t GetMaxPathLength();
  virtual uint64_t RoundUpToBlockSize(uint64_t size);
  virtual uint64_t GetFreeSpace();
  virtual uint64_t GetTotalSpace();
  virtual uint32_t GetBlockSize();
  virtual int OpenForRead(KZFILEHANDLE* handle, const char* path);
  virtual int OpenForRead(KZFILEHANDLE* handle, const char16_t* path);
  virtual int OpenForReadShared(KZFILEHANDLE* handle, const char* path);
  virtual int OpenForReadShared(KZFILEHANDLE* handle, const char16_t* path);
  virtual int OpenForWrite(KZFILEHANDLE* handle, const char* path);
  virtual int OpenForWrite(KZFILEHANDLE* handle, const char16_t* path);
  virtual int OpenForAppend(KZFILEHANDLE* handle, const char* path);
  virtual int OpenForAppend(KZFILEHANDLE* handle, const char16_t* path);
  virtual int CreateForWrite(KZFILEHANDLE* handle, const char* path);
  virtual int CreateForWrite(KZFILEHANDLE* handle, const char16_t* path);
  virtual int SaveFile(const char* path, const void* buffer, uint64_t offset, uint32_t count);
  virtual int SaveFile(const char16_t* path, const void* buffer, uint64_t offset, uint32_t count);
  virtual int LoadFile(const char* path, void* buffer, uint64_t offset, uint32_t count);
  virtual int LoadFile(const char16_t* path, void* buffer, uint64_t offset, uint32_t count);
  virtual int DeleteFile(const char* path);
  virtual int DeleteFile(const char16_t* path);
  virtual int CreateFolder(const char* path);
  virtual int CreateFolder(const char16_t* path);
  virtual int DeleteFolder(const char* path);
  virtual int DeleteFolder(const char16_t* path);
  virtual int Rename(const char* old_path, const char* new_path);
  virtual int Rename(const char16_t* old_path, const char16_t* new_path);
  virtual int Touch(const char* path);
  virtual int Touch(const char16_t* path);
  virtual void OnFileChanging(const char* path);
  virtual void OnFileChanging(const char16_t* path);
  virtual int GetFileTime(const char* path, void* value);
  virtual int GetFileTime(const char16_t* path, void* value);
  virtual int SetFileTime(const char* path, int64_t time);
  virtual int SetFileTime(const char16_t* path, int64_t time);
  virtual int GetFileValueA(const char* path, void* value);
  virtual int GetFileValueA(const char16_t* path, void* value);
  virtual int SetFileValueA(const char* path, uint32_t value);
  virtual int SetFileValueA(const char16_t* path, uint32_t value);
  virtual int GetFileValueB(const char* path, void* value);
  virtual int GetFileValueB(const char16_t* path, void* value);
  virtual int SetFileValueB(const char* path, uint32_t value);
  virtual int SetFileValueB(const char16_t* path, uint32_t value);
  virtual int GetFileValueC(const char* path, void* value);
  virtual int GetFileValueC(const char16_t* path, void* value);
  virtual int SetFileValueC(const char* path, uint32_t value);
  virtual int SetFileValueC(const char16_t* path, uint32_t value);
  virtual int GetFullPath(const char* path, KZSTRINGBUFFER* pipe);
  virtual int GetFullPath(const char16_t* path, KZSTRINGBUFFER* pipe);
  virtual int ReservedD();
  virtual int ReservedE();
  virtual int GetFileInfo(KZFILEINFO* info, const char* path);
  virtual int GetFileInfo(KZFILEINFO* info, const char16_t* path);
  virtual int GetFirstFileInfo(KZFILEINFO* info, const char* pattern);
  virtual int GetFirstFileInfo(KZFILEINFO* info, const char16_t* pattern);
  virtual int GetNextFileInfo(KZFILEINFO* info);
  virtual int EndFileSearch(KZFILEINFO* info);
  virtual int Close(KZFILEHANDLE* handle);
  virtual int Read(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count);
  virtual int ReadAndDecompress(KZFILEHANDLE* handle, void* output, uint64_t offset,
                                uint32_t stored_count, uint32_t output_capacity, void* work,
                                uint32_t work_size);
  virtual int Write(KZFILEHANDLE* handle, const void* buffer, uint64_t offset, uint32_t count);
  virtual ~KZFILEDEVICE();

 protected:
  virtual int DoOpenForRead(KZFILEHANDLE* handle, const char* path);
  virtual int DoOpenForRead(KZFILEHANDLE* handle, const char16_t* path);
  virtual int DoOpenForWrite(KZFILEHANDLE* handle, const char* path);
  virtual int DoOpenForWrite(KZFILEHANDLE* handle, const char16_t* path);
  virtual int DoOpenForAppend(KZFILEHANDLE* handle, const char* path);
  virtual int DoOpenForAppend(KZFILEHANDLE* handle, const char16_t* path);
  virtual int DoCreateForWrite(KZFILEHANDLE* handle, const char* path);
  virtual int DoCreateForWrite(KZFILEHANDLE* handle, const char16_t* path);
  virtual int DoDeleteFile(const char* path);
  virtual int DoDeleteFile(const char16_t* path);
  virtual int DoCreateFolder(const char* path);
  virtual int DoCreateFolder(const char16_t* path);
  virtual int DoDeleteFolder(const char* path);
  virtual int DoDeleteFolder(const char16_t* path);
  virtual int DoRename(const char* old_path, const char* new_path);
  virtual int DoRename(const char16_t* old_path, const char16_t* new_path);
  virtual int DoSetFileTime(const char* path, int64_t time);
  virtual int DoSetFileTime(const char16_t* path, int64_t time);
  virtual int DoSetFileValueA(const char* path, uint32_t value);
  virtual int DoSetFileValueA(const char16_t* path, uint32_t value);
  virtual int DoSetFileValueB(const char* path, uint32_t value);
  virtual int DoSetFileValueB(const char16_t* path, uint32_t value);
  virtual int DoSetFileValueC(const char* path, uint32_t value);
  virtual int DoSetFileValueC(const char16_t* path, uint32_t value);
  virtual int DoClose(KZFILEHANDLE* handle);
  virtual int DoRead(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count);
  virtual int DoWrite(KZFILEHANDLE* handle, const void* buffer, uint64_t offset, uint32_t count);
  virtual int DoGetFullPath(const char* path, KZSTRINGBUFFER* pipe);
  virtual int DoGetFullPath(const char16_t* path, KZSTRINGBUFFER* pipe);
  virtual void OnReadError();

 public:
  virtual void SetHandleError(KZFILEHANDLE* handle, const char* text);
  virtual void SetError(const char* text);
  virtual void SetExtendedErrorCode(int32_t code);
  virtual void SetHandleExtendedErrorCode(KZFILEHANDLE* handle, int32_t code);
  virtual int CreateParentFolders(const char16_t* path);
  virtual void SetNameHash(uint32_t hash);
  // Space of the volume holding the given device folder; the base answers
  // GetFreeSpace/GetTotalSpace. A chroot device asks its target about its
  // own root, so the answer is that of the folder it actually names.
  virtual uint64_t GetFreeSpaceAt(const char16_t* folder);
  virtual uint64_t GetTotalSpaceAt(const char16_t* folder);

  // Sets only the code, leaving the text (the too-long-folder case).
  void SetErrorCodeOnly(uint32_t code) { error_code_.store(code, std::memory_order_relaxed); }

  // Device list links of the file system; self-linked when in no list.
  KZFILEDEVICE* prev;
  KZFILEDEVICE* next;
  void Unlink();

 protected:
  // The three device checks; 0 (with the text set) at the first that fails.
  int CheckDevice(KZFILEHANDLE* handle);
  // Refuses a path that would leave the device's root: "..", ':' (a device
  // prefix or drive), characters that are no text, and - unless
  // allow_absolute - a leading separator. Sets the device's (and the
  // handle's) error and answers 0.
  int CheckPath(const char16_t* path, int allow_absolute, KZFILEHANDLE* handle = nullptr);

 private:
  std::atomic<uint32_t> error_code_;
  std::atomic<const char*> error_text_;
  std::atomic<int32_t> extended_error_;
  uint32_t name_hash_;
};

constexpr uint32_t KZFILEDEVICE_FOLDER_TOO_LONG_CODE = 0x7F19BAAE;

// Texts of the path checks (the device's own error).
extern const char* const KZFILEDEVICE_TEXT_PATH_OUTSIDE_ROOT;
extern const char* const KZFILEDEVICE_TEXT_PATH_INVALID;
extern const char* const KZFILEDEVICE_TEXT_PATH_TOO_LONG;
