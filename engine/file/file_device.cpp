/*
 * Implements the shared half of each file device: public calls check the device and the handle,
 * run a change hook where one applies, hand the real work to a virtual Do method and record the
 * outcome as an error text plus its hash. Narrow paths are widened first and mostly passed to the
 * wide form, so a device normally overrides only the wide one. The defaults here refuse or do
 * nothing, which lets a device implement just what it supports. An open has to succeed before
 * Read, Write or Close is accepted, and ReadAndDecompress is built on Read and the position it
 * maintains.
 */
#include "engine/file/file_device.h"

#include "engine/core/system.h"
#include "engine/file/file_local.h"
#include "engine/file/find_entry.h"

#include "engine/codec/lz_block.h"
#include "engine/codec/zlib_stream.h"

// The error code is a hash of the text, so rewording a message also changes the code that
// GetErrorCode reports for it.
const char* const KZFILEDEVICE_TEXT_PATH_OUTSIDE_ROOT = "Path name leaves the device root";
const char* const KZFILEDEVICE_TEXT_PATH_INVALID = "Path name contains an invalid character";
const char* const KZFILEDEVICE_TEXT_PATH_TOO_LONG = "FileSpec is too long";

namespace file_device_local {

// The constructor pairs this text with the constant KZFILE_SUCCESS_HASH instead of hashing it, so
// text and constant must stay in step; otherwise a new device and one that just succeeded would
// report different codes.
const char* const kSuccess = "SUCCESS";

// Rename uses this to see whether two spellings name one file. A to Z are folded by adding 32 ('S'
// is 83, 's' is 115) and the two separators count as equal, so "Save\A.dat" matches "save/a.DAT".
// A null on either side never matches.
bool SameIgnoringCase(const char16_t* a, const char16_t* b) {
  if (!a || !b) return false;
  for (;; ++a, ++b) {
    char16_t x = (*a >= u'A' && *a <= u'Z') ? static_cast<char16_t>(*a + 32) : *a;
    char16_t y = (*b >= u'A' && *b <= u'Z') ? static_cast<char16_t>(*b + 32) : *b;
    if (file_local::IsSeparator(x) && file_local::IsSeparator(y)) continue;
    if (x != y) return false;
    // Both characters are equal here, so a zero means that both strings ended together. A shorter
    // string has already failed the comparison above.
    if (!x) return true;
  }
}

// Widens a narrow path for the wide form; on failure the device reports the
// path as too long.
#define KZFILE_WIDEN(var, text)                                            \
  char16_t var##_buffer[KZFILEDEVICE_NARROW_BUFFER];                       \
  const char16_t* var = file_local::Widen(text, var##_buffer, KZFILEDEVICE_NARROW_BUFFER); \
  if (text && !var) {                                                      \
    SetError(KZFILEDEVICE_TEXT_PATH_TOO_LONG);                             \
    return 0;                                                              \
  }

}  // namespace file_device_local

// ---------------------------------------------------------------- KZFILEINFO

int KZFILEINFO::Next() {
  // A null search_device means that no search is running; the base device's search methods clear
  // it, so a loop over such a device ends at once.
  if (!search_device) return 0;
  return search_device->GetNextFileInfo(this);
}

int KZFILEINFO::End() {
  // Ending a search that never started or has already ended counts as success, so callers may end
  // it unconditionally.
  if (!search_device) return 1;
  return search_device->EndFileSearch(this);
}

// -------------------------------------------------------------- construction

KZFILEDEVICE::KZFILEDEVICE()
    : prev(this),
      next(this),
      error_code_(KZFILE_SUCCESS_HASH),
      error_text_(file_device_local::kSuccess),
      extended_error_(0),
      name_hash_(0) {}

KZFILEDEVICE::~KZFILEDEVICE() { Unlink(); }

// Devices form a circular list in which a lone device points to itself. Taking B out of A-B-C
// joins A to C and leaves B self-linked, so a second call, such as the one from the destructor,
// changes nothing.
void KZFILEDEVICE::Unlink() {
  prev->next = next;
  next->prev = prev;
  prev = next = this;
}

// -------------------------------------------------------------- plain answers

int KZFILEDEVICE::Mount(const void*) { return 1; }
int KZFILEDEVICE::ReservedA() { return 1; }
uint32_t KZFILEDEVICE::GetErrorCode() { return error_code_.load(std::memory_order_relaxed); }
const char* KZFILEDEVICE::GetErrorText() { return error_text_.load(std::memory_order_relaxed); }
int32_t KZFILEDEVICE::GetExtendedErrorCode() { return extended_error_.load(std::memory_order_relaxed); }
uint32_t KZFILEDEVICE::GetNameHash() { return name_hash_; }
// No name of its own; a caller must be ready for null.
const char16_t* KZFILEDEVICE::GetDisplayName() { return nullptr; }
int KZFILEDEVICE::ReservedB() { return 0; }
// The presence answers default to yes, so CheckDevice passes for a device that has no removable
// parts and overrides none of them.
int KZFILEDEVICE::IsDevicePresent() { return 1; }
int KZFILEDEVICE::ReservedC() { return 0; }
int KZFILEDEVICE::IsMediaPresent() { return 1; }
int KZFILEDEVICE::IsFormatted() { return 1; }
int KZFILEDEVICE::IsSaveGameDevice() { return 0; }
// The largest int32_t, which means no limit: the length tests in IsValidFileName and
// IsValidPathName cannot fail until a device overrides these two.
int32_t KZFILEDEVICE::GetMaxFileNameLength() { return 0x7FFFFFFF; }
int32_t KZFILEDEVICE::GetMaxPathLength() { return 0x7FFFFFFF; }
uint64_t KZFILEDEVICE::GetFreeSpace() { return 0; }
uint64_t KZFILEDEVICE::GetTotalSpace() { return 0; }
// The folder is ignored by default, so a device with one pool of space needs to override only
// GetFreeSpace and GetTotalSpace.
uint64_t KZFILEDEVICE::GetFreeSpaceAt(const char16_t*) { return GetFreeSpace(); }
uint64_t KZFILEDEVICE::GetTotalSpaceAt(const char16_t*) { return GetTotalSpace(); }
uint32_t KZFILEDEVICE::GetBlockSize() { return 1; }
int KZFILEDEVICE::ReservedD() { return 1; }
int KZFILEDEVICE::ReservedE() { return 1; }
// KZFILE_WIDEN returns 0 from the enclosing method when the text cannot be widened, so the lines
// after it run only with a usable path. A null text does not raise that error and is left for the
// wide form to judge.
int KZFILEDEVICE::SetCurrentFolder(const char* folder) {
  KZFILE_WIDEN(wide, folder);
  return SetCurrentFolder(wide);
}
// Refuses, since the base keeps no current folder; GetCurrentFolder below still succeeds but
// writes nothing to the buffer.
int KZFILEDEVICE::SetCurrentFolder(const char16_t*) { return 0; }
int KZFILEDEVICE::GetCurrentFolder(KZSTRINGBUFFER*) { return 1; }

// Adds one less than a block and cuts off the remainder. With blocks of 512, 1000 becomes 1511,
// whose remainder is 487, giving 1024; 1024 stays 1024 and 0 stays 0.
uint64_t KZFILEDEVICE::RoundUpToBlockSize(uint64_t size) {
  uint64_t b = GetBlockSize();
  // A block size of zero would divide by zero below, so it is taken as no rounding.
  if (b == 0) return size;
  uint64_t t = size + b - 1;
  return t - (t % b);
}

// -------------------------------------------------------------------- errors

void KZFILEDEVICE::SetError(const char* text) {
  // Only the pointer is kept, so the text must live as long as the device may report it. String
  // literals, as used throughout here, meet that.
  error_text_.store(text, std::memory_order_relaxed);
  error_code_.store(file_local::HashText(text), std::memory_order_relaxed);
}

void KZFILEDEVICE::SetHandleError(KZFILEHANDLE* handle, const char* text) {
  // The handle must not be null here; code that may have no handle, such as CheckDevice and
  // CheckPath, chooses between this and SetError itself.
  handle->SetError(text);
  SetError(text);
}

void KZFILEDEVICE::SetExtendedErrorCode(int32_t code) {
  extended_error_.store(code, std::memory_order_relaxed);
}

void KZFILEDEVICE::SetHandleExtendedErrorCode(KZFILEHANDLE* handle, int32_t code) {
  handle->extended_error = code;
  SetExtendedErrorCode(code);
}

void KZFILEDEVICE::SetNameHash(uint32_t hash) { name_hash_ = hash; }

// Tests from the outside in, device, then media, then format, and reports the first one that
// fails. The handle is optional: path operations pass null and get the error on the device alone.
int KZFILEDEVICE::CheckDevice(KZFILEHANDLE* handle) {
  const char* text = nullptr;
  if (!IsDevicePresent()) text = "Device not present";
  else if (!IsMediaPresent()) text = "Media not present";
  else if (!IsFormatted()) text = "not formatted";
  if (!text) return 1;
  if (handle) SetHandleError(handle, text);
  else SetError(text);
  return 0;
}

// Refuses a null path, a ':', an unpaired surrogate, any ".." component and, unless allowed, a
// leading separator. An empty path passes. It is a different test from IsValidPathName, which
// accepts ':' but only a small set of other characters.
int KZFILEDEVICE::CheckPath(const char16_t* path, int allow_absolute, KZFILEHANDLE* handle) {
  const char* text = nullptr;
  if (!path) {
    text = KZFILEDEVICE_TEXT_PATH_INVALID;
  } else if (!allow_absolute && file_local::IsSeparator(path[0])) {
    text = KZFILEDEVICE_TEXT_PATH_OUTSIDE_ROOT;
  } else {
    // Index of the first character of the component being scanned; it moves past each separator.
    int32_t start = 0;
    for (int32_t i = 0;; ++i) {
      char16_t c = path[i];
      // A surrogate is accepted only with its partner: D83D followed by DE00 passes at both
      // positions, while D83D followed by 'a' is refused, as half a pair has no UTF-8 form.
      // Reading path[i + 1] stays inside the string because c is not the terminator.
      if (c == u':' || (c >= 0xD800 && c <= 0xDFFF &&
                        !(c <= 0xDBFF && path[i + 1] >= 0xDC00 && path[i + 1] <= 0xDFFF) &&
                        !(c >= 0xDC00 && i > 0 && path[i - 1] >= 0xD800 && path[i - 1] <= 0xDBFF))) {
        text = KZFILEDEVICE_TEXT_PATH_INVALID;
        break;
      }
      if (c == 0 || file_local::IsSeparator(c)) {
        // A component is judged when its end is reached. In "a/../b" start is 2 and i is 4, so the
        // two dots are refused even though the path would come back under the root; "a/..b" has a
        // longer component and passes.
        if (i - start == 2 && path[start] == u'.' && path[start + 1] == u'.') {
          text = KZFILEDEVICE_TEXT_PATH_OUTSIDE_ROOT;
          break;
        }
        // The terminator is tested after the component check, so a path that ends in ".." is
        // caught as well.
        if (c == 0) break;
        start = i + 1;
      }
    }
  }
  if (!text) return 1;
  if (handle) SetHandleError(handle, text);
  else SetError(text);
  return 0;
}

// --------------------------------------------------------------- validation

int KZFILEDEVICE::IsValidFileNameChar(char16_t c) {
  // Only ASCII letters, digits, '_' and '.' are accepted; a space or a hyphen makes a name
  // invalid.
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u'_' || c == u'.';
}

int KZFILEDEVICE::IsValidPathChar(char16_t c) {
  return IsValidFileNameChar(c) || c == u':' || c == u'/' || c == u'\\';
}

int KZFILEDEVICE::IsValidFileName(const char* name) {
  KZFILE_WIDEN(wide, name);
  return IsValidFileName(wide);
}

// Null and empty names count as valid, since the loop finds nothing to refuse. A name of exactly
// the maximum length is accepted, and only a longer one fails.
int KZFILEDEVICE::IsValidFileName(const char16_t* name) {
  int32_t n = 0;
  for (; name && name[n]; ++n) {
    if (!IsValidFileNameChar(name[n])) {
      SetError("File name contains an invalid character");
      return 0;
    }
  }
  if (n > GetMaxFileNameLength()) {
    SetError("FileSpec is too long");
    return 0;
  }
  return 1;
}

int KZFILEDEVICE::IsValidPathName(const char* path) {
  KZFILE_WIDEN(wide, path);
  return IsValidPathName(wide);
}

// Judges characters and length only, not the structure: repeated separators and ".." components
// pass here and are left to CheckPath.
int KZFILEDEVICE::IsValidPathName(const char16_t* path) {
  int32_t n = 0;
  for (; path && path[n]; ++n) {
    if (!IsValidPathChar(path[n])) {
      SetError("Path name contains an invalid character");
      return 0;
    }
  }
  if (n > GetMaxPathLength()) {
    SetError("FileSpec is too long");
    return 0;
  }
  return 1;
}

// -------------------------------------------------------------------- opens

namespace file_device_local {

// The values index kAlreadyOpen, so the order of the two must match.
enum OPEN_KIND { OPEN_READ, OPEN_WRITE, OPEN_APPEND, OPEN_CREATE };

const char* const kAlreadyOpen[] = {
    "KZFILEDEVICE::OpenForRead failed because the supplied PrivateHandle was already open",
    "KZFILEDEVICE::OpenForWrite failed because the supplied PrivateHandle was already open",
    "KZFILEDEVICE::OpenForAppend failed because the supplied PrivateHandle was already open",
    "KZFILEDEVICE::CreateForWrite failed because the supplied PrivateHandle was already open",
};
// This catches a missing or extra text, but not two texts in the wrong order.
static_assert(sizeof(kAlreadyOpen) / sizeof(kAlreadyOpen[0]) == OPEN_CREATE + 1, "one text per open");

}  // namespace file_device_local

// Body of the public opens; it expects a parameter named handle. A handle already open is refused
// without being touched apart from its error. Otherwise only the staged flag survives, because it
// is set before the open and tells the device how to open. The before step runs once the device is
// known to be ready, and its result is ignored. A failed open clears the staged flag too, so the
// request does not leak into the next open of the same handle.
#define KZFILE_PUBLIC_OPEN(kind, before, call)                                 \
  if (handle->mode != KZFILEHANDLE_MODE_CLOSED) {                              \
    handle->SetError(file_device_local::kAlreadyOpen[file_device_local::kind]); \
    return 0;                                                                  \
  }                                                                            \
  handle->device = nullptr;                                                    \
  handle->mode = KZFILEHANDLE_MODE_CLOSED;                                     \
  handle->flags &= KZFILEHANDLE_FLAG_STAGED;                                   \
  if (!CheckDevice(handle)) return 0;                                          \
  before;                                                                      \
  int result = call;                                                           \
  if (result) handle->SetError(file_device_local::kSuccess);                   \
  else handle->flags = 0;                                                      \
  return result;

int KZFILEDEVICE::OpenForRead(KZFILEHANDLE* handle, const char* path) {
  KZFILE_WIDEN(wide, path);
  return OpenForRead(handle, wide);
}
int KZFILEDEVICE::OpenForRead(KZFILEHANDLE* handle, const char16_t* path) {
  // Reading changes no file, so the before step is empty and OnFileChanging is not called.
  KZFILE_PUBLIC_OPEN(OPEN_READ, (void)0, DoOpenForRead(handle, path));
}
int KZFILEDEVICE::OpenForReadShared(KZFILEHANDLE* handle, const char* path) {
  KZFILE_WIDEN(wide, path);
  return OpenForReadShared(handle, wide);
}
// By default a shared open is an ordinary one; a device that tells them apart overrides this.
int KZFILEDEVICE::OpenForReadShared(KZFILEHANDLE* handle, const char16_t* path) {
  return OpenForRead(handle, path);
}
int KZFILEDEVICE::OpenForWrite(KZFILEHANDLE* handle, const char* path) {
  KZFILE_WIDEN(wide, path);
  return OpenForWrite(handle, wide);
}
int KZFILEDEVICE::OpenForWrite(KZFILEHANDLE* handle, const char16_t* path) {
  // OnFileChanging runs before the open, so the hook is also called for an open that then fails.
  KZFILE_PUBLIC_OPEN(OPEN_WRITE, OnFileChanging(path), DoOpenForWrite(handle, path));
}
int KZFILEDEVICE::OpenForAppend(KZFILEHANDLE* handle, const char* path) {
  KZFILE_WIDEN(wide, path);
  return OpenForAppend(handle, wide);
}
int KZFILEDEVICE::OpenForAppend(KZFILEHANDLE* handle, const char16_t* path) {
  KZFILE_PUBLIC_OPEN(OPEN_APPEND, OnFileChanging(path), DoOpenForAppend(handle, path));
}
int KZFILEDEVICE::CreateForWrite(KZFILEHANDLE* handle, const char* path) {
  KZFILE_WIDEN(wide, path);
  return CreateForWrite(handle, wide);
}
int KZFILEDEVICE::CreateForWrite(KZFILEHANDLE* handle, const char16_t* path) {
  // A create may name folders that do not exist yet, so they are made first. If that fails, the
  // create itself fails and reports why.
  KZFILE_PUBLIC_OPEN(OPEN_CREATE, CreateParentFolders(path), DoCreateForWrite(handle, path));
}

// ------------------------------------------------------------ whole files

int KZFILEDEVICE::SaveFile(const char* path, const void* buffer, uint64_t offset, uint32_t count) {
  KZFILE_WIDEN(wide, path);
  return SaveFile(wide, buffer, offset, count);
}

int KZFILEDEVICE::SaveFile(const char16_t* path, const void* buffer, uint64_t offset,
                           uint32_t count) {
  KZFILEHANDLE handle;
  // An existing file is opened first, and only when that fails is one created, together with its
  // parent folders. The failed open leaves the handle closed and its flags cleared, so the same
  // handle can be used again.
  if (!OpenForWrite(&handle, path) && !CreateForWrite(&handle, path)) return 0;
  int wrote = handle.Write(buffer, offset, count);
  // The close runs even after a failed write, so the handle is not left open. Its result counts as
  // much as the write's, because a staged file reaches its final name only when it is closed.
  int closed = handle.Close();
  return wrote && closed;
}

int KZFILEDEVICE::LoadFile(const char* path, void* buffer, uint64_t offset, uint32_t count) {
  KZFILE_WIDEN(wide, path);
  return LoadFile(wide, buffer, offset, count);
}

// A count of zero asks for as many bytes as the file holds: with a 5000-byte file, count becomes
// 5000. The buffer must be large enough for that, as no capacity is passed in.
int KZFILEDEVICE::LoadFile(const char16_t* path, void* buffer, uint64_t offset, uint32_t count) {
  KZFILEHANDLE handle;
  if (!OpenForRead(&handle, path)) return 0;
  if (count == 0) {
    // Read takes a 32-bit count; without this test the cast below would cut a larger size down and
    // load only part of the file.
    if (handle.size > 0xFFFFFFFFull) {
      handle.Close();  // before the text, which the close would overwrite
      SetError("Load size is greater than maxof(size_t)");
      return 0;
    }
    count = static_cast<uint32_t>(handle.size);
  }
  int read = handle.Read(buffer, offset, count);
  // Closed whether or not the read worked; the load succeeds only if both did.
  int closed = handle.Close();
  return read && closed;
}

// ---------------------------------------------------------- path operations

#define KZFILE_PATH_OP(call)                  \
  if (!CheckDevice(nullptr)) return 0;        \
  OnFileChanging(path);                       \
  int result = call;                          \
  if (result) SetError(file_device_local::kSuccess); \
  return result;

int KZFILEDEVICE::DeleteFile(const char* path) {
  KZFILE_WIDEN(wide, path);
  return DeleteFile(wide);
}
// KZFILE_PATH_OP relies on the parameter being named path. It announces the change before making
// it, and on failure it sets no error itself, so the one left by the Do method stays.
int KZFILEDEVICE::DeleteFile(const char16_t* path) { KZFILE_PATH_OP(DoDeleteFile(path)); }

int KZFILEDEVICE::SetFileTime(const char* path, int64_t time) {
  KZFILE_WIDEN(wide, path);
  return SetFileTime(wide, time);
}
int KZFILEDEVICE::SetFileTime(const char16_t* path, int64_t time) {
  KZFILE_PATH_OP(DoSetFileTime(path, time));
}
int KZFILEDEVICE::SetFileValueA(const char* path, uint32_t value) {
  KZFILE_WIDEN(wide, path);
  return SetFileValueA(wide, value);
}
int KZFILEDEVICE::SetFileValueA(const char16_t* path, uint32_t value) {
  KZFILE_PATH_OP(DoSetFileValueA(path, value));
}
int KZFILEDEVICE::SetFileValueB(const char* path, uint32_t value) {
  KZFILE_WIDEN(wide, path);
  return SetFileValueB(wide, value);
}
int KZFILEDEVICE::SetFileValueB(const char16_t* path, uint32_t value) {
  KZFILE_PATH_OP(DoSetFileValueB(path, value));
}
int KZFILEDEVICE::SetFileValueC(const char* path, uint32_t value) {
  KZFILE_WIDEN(wide, path);
  return SetFileValueC(wide, value);
}
int KZFILEDEVICE::SetFileValueC(const char16_t* path, uint32_t value) {
  KZFILE_PATH_OP(DoSetFileValueC(path, value));
}

// The getters refuse by default and leave the output untouched, so a caller must not use it after
// a 0.
int KZFILEDEVICE::GetFileTime(const char*, void*) { return 0; }
int KZFILEDEVICE::GetFileTime(const char16_t*, void*) { return 0; }
int KZFILEDEVICE::GetFileValueA(const char*, void*) { return 0; }
int KZFILEDEVICE::GetFileValueA(const char16_t*, void*) { return 0; }
int KZFILEDEVICE::GetFileValueB(const char*, void*) { return 0; }
int KZFILEDEVICE::GetFileValueB(const char16_t*, void*) { return 0; }
int KZFILEDEVICE::GetFileValueC(const char*, void*) { return 0; }
int KZFILEDEVICE::GetFileValueC(const char16_t*, void*) { return 0; }

int KZFILEDEVICE::Touch(const char* path) {
  KZFILE_WIDEN(wide, path);
  return Touch(wide);
}

int KZFILEDEVICE::Touch(const char16_t* path) {
  if (!CheckDevice(nullptr)) return 0;
  // Goes through the public SetFileTime, so the change hook runs here too. A device without
  // DoSetFileTime makes this fail.
  int result = SetFileTime(path, Util_GetSystem()->clock);
  if (result) SetError(file_device_local::kSuccess);
  return result;
}

void KZFILEDEVICE::OnFileChanging(const char* path) {
  char16_t buffer[KZFILEDEVICE_NARROW_BUFFER];
  const char16_t* wide = file_local::Widen(path, buffer, KZFILEDEVICE_NARROW_BUFFER);
  // There is no result to return, so a path that cannot be widened is dropped without a call to
  // the wide hook.
  if (wide) OnFileChanging(wide);
}
void KZFILEDEVICE::OnFileChanging(const char16_t*) {}

int KZFILEDEVICE::GetFullPath(const char* path, KZSTRINGBUFFER* pipe) {
  return DoGetFullPath(path, pipe);
}
int KZFILEDEVICE::GetFullPath(const char16_t* path, KZSTRINGBUFFER* pipe) {
  return DoGetFullPath(path, pipe);
}
int KZFILEDEVICE::DoGetFullPath(const char* path, KZSTRINGBUFFER* pipe) {
  pipe->WriteNarrowText(path);
  return 1;
}
// By default a path is its own full path. CreateFolder and CreateParentFolders work on this
// output, so a device with a root or a current folder must override it for them to reach the right
// place.
int KZFILEDEVICE::DoGetFullPath(const char16_t* path, KZSTRINGBUFFER* pipe) {
  pipe->WriteWideText(path);
  return 1;
}

// ------------------------------------------------------------------ folders

int KZFILEDEVICE::CreateFolder(const char* path) {
  KZFILE_WIDEN(wide, path);
  return CreateFolder(wide);
}

// Creates each missing level from the top down: "a/b/c" gives calls for "a", "a/b" and then
// "a/b/c". Only the last call decides the result.
int KZFILEDEVICE::CreateFolder(const char16_t* path) {
  if (!CheckDevice(nullptr)) return 0;
  char16_t full[KZFILEDEVICE_FOLDER_BUFFER];
  KZSTRINGBUFFER pipe(full, KZFILEDEVICE_FOLDER_BUFFER);
  GetFullPath(path, &pipe);
  if (pipe.Overflowed()) {
    SetError(KZFILEDEVICE_TEXT_PATH_TOO_LONG);
    return 0;
  }
  // A path the device refuses has no full path; the refusal's error stays.
  if (path && path[0] && !full[0]) return 0;
  for (int32_t i = 0; full[i]; ++i) {
    // A separator at index 0 is skipped, since cutting there would ask for a folder with an empty
    // name.
    if (!file_local::IsSeparator(full[i]) || i == 0) continue;
    char16_t saved = full[i];
    full[i] = 0;
    // The result is ignored because a parent usually exists already; a parent that really could
    // not be made shows up when the last level fails.
    DoCreateFolder(full);
    full[i] = saved;
  }
  int result = DoCreateFolder(full);
  if (result) SetError(file_device_local::kSuccess);
  return result;
}

// Strips the file name and creates the rest: "a/b/c.dat" has its last separator at 3 and becomes
// "a/b/". Returns 1 when there is nothing to create. Its callers in this file ignore the result
// and let their own operation report the failure.
int KZFILEDEVICE::CreateParentFolders(const char16_t* path) {
  char16_t full[KZFILEDEVICE_FOLDER_BUFFER];
  KZSTRINGBUFFER pipe(full, KZFILEDEVICE_FOLDER_BUFFER);
  GetFullPath(path, &pipe);
  if (pipe.Overflowed()) return 0;
  if (path && path[0] && !full[0]) return 0;  // refused by the device
  int32_t last = -1;
  for (int32_t i = 0; full[i]; ++i)
    if (file_local::IsSeparator(full[i])) last = i;
  // -1 means no separator at all and 0 means only the leading one, as in "/c.dat"; neither names a
  // folder to create.
  if (last <= 0) return 1;
  full[last + 1] = 0;
  return full[0] ? CreateFolder(full) : 1;
}

int KZFILEDEVICE::DeleteFolder(const char* path) {
  KZFILE_WIDEN(wide, path);
  return DeleteFolder(wide);
}

// Empties the folder depth first, then removes it. Failures on single entries are not reported one
// by one: whatever stays behind is left for the final DoDeleteFolder to judge.
int KZFILEDEVICE::DeleteFolder(const char16_t* path) {
  if (!CheckDevice(nullptr)) return 0;
  OnFileChanging(path);
  int32_t length = file_local::WideLength(path);
  // The three extra places are for the '/', the '*' and the terminator of the search pattern built
  // below.
  if (length + 3 > KZFILEDEVICE_FOLDER_BUFFER) {
    SetError(KZFILEDEVICE_TEXT_PATH_TOO_LONG);
    return 0;
  }
  // Walk the contents only of a real folder: a symbolic link is removed
  // as the link, never followed.
  char16_t self[KZFILEDEVICE_FOLDER_BUFFER];
  // A private copy, so trailing separators can be cut before names are appended: "a/b//" becomes
  // "a/b". At least one character is kept, so a path of "/" remains itself.
  for (int32_t i = 0; i <= length; ++i) self[i] = path[i];
  while (length > 1 && file_local::IsSeparator(self[length - 1])) self[--length] = 0;
  KZFILEINFO info;
  info.ClearHead();
  // The walk is left out only when the entry was found and is a file or a link. If the lookup
  // fails, the walk is still tried, and simply finds nothing when the folder is absent.
  int walk = 1;
  if (GetFileInfo(&info, self) &&
      (File_GetEntryKind(&info) != KZFILEINFO_KIND_FOLDER || (info.access & KZFILEINFO_ACCESS_LINK)))
    walk = 0;
  if (walk) {
    char16_t pattern[KZFILEDEVICE_FOLDER_BUFFER];
    for (int32_t i = 0; i < length; ++i) pattern[i] = self[i];
    pattern[length] = u'/';
    pattern[length + 1] = u'*';
    pattern[length + 2] = 0;
    info.ClearHead();
    if (GetFirstFileInfo(&info, pattern)) {
      do {
        const char16_t* name = info.name;
        // These two would lead back to this folder or its parent and make the recursion delete the
        // wrong things. In a do-while loop, continue still evaluates the condition, so the search
        // moves on to the next entry.
        if (name[0] == u'.' && (name[1] == 0 || (name[1] == u'.' && name[2] == 0))) continue;
        char16_t full[KZFILEDEVICE_FOLDER_BUFFER];
        int32_t n = 0;
        for (; n < length; ++n) full[n] = self[n];
        full[n++] = u'/';
        int32_t k = 0;
        // Stops one place early to leave room for the terminator. A name character left over means
        // that the path was cut, and using it could delete some other entry.
        for (; name[k] && n + 1 < KZFILEDEVICE_FOLDER_BUFFER; ++k) full[n++] = name[k];
        full[n] = 0;
        if (name[k]) continue;  // cannot be named here; its folder stays
        // A link to a folder goes to DeleteFile like any file, so the contents of its target are
        // not walked.
        if (File_GetEntryKind(&info) == KZFILEINFO_KIND_FOLDER && !(info.access & KZFILEINFO_ACCESS_LINK))
          DeleteFolder(full);
        else
          DeleteFile(full);
      } while (File_FindNext(&info));
    }
  }
  int result = DoDeleteFolder(self);
  if (result) SetError(file_device_local::kSuccess);
  return result;
}

int KZFILEDEVICE::Rename(const char* old_path, const char* new_path) {
  KZFILE_WIDEN(wide_old, old_path);
  KZFILE_WIDEN(wide_new, new_path);
  return Rename(wide_old, wide_new);
}

int KZFILEDEVICE::Rename(const char16_t* old_path, const char16_t* new_path) {
  if (!CheckDevice(nullptr)) return 0;
  // Only the old name is announced here; when the target is deleted below, DeleteFile announces
  // the new one itself.
  OnFileChanging(old_path);
  // A new name that differs only in case names the same file wherever
  // names are matched without case; deleting it would delete the source.
  if (!file_device_local::SameIgnoringCase(old_path, new_path)) DeleteFile(new_path);
  // The target's folder may not exist yet, and a rename does not create it. Both this result and
  // that of the delete are ignored, since DoRename decides the outcome.
  CreateParentFolders(new_path);
  int result = DoRename(old_path, new_path);
  if (result) SetError(file_device_local::kSuccess);
  return result;
}

// ------------------------------------------------------------------ searches

int KZFILEDEVICE::GetFileInfo(KZFILEINFO* info, const char* path) {
  KZFILE_WIDEN(wide, path);
  return GetFileInfo(info, wide);
}

// Runs a search with the path as its pattern, keeps the first match and ends the search at once.
// The entry's details stay in info, and DeleteFolder reads them afterwards.
int KZFILEDEVICE::GetFileInfo(KZFILEINFO* info, const char16_t* path) {
  if (!GetFirstFileInfo(info, path)) return 0;
  File_EndFind(info);
  return 1;
}

int KZFILEDEVICE::GetFirstFileInfo(KZFILEINFO* info, const char* pattern) {
  KZFILE_WIDEN(wide, pattern);
  return GetFirstFileInfo(info, wide);
}

// Finds nothing, but still clears both search fields so that later Next and End calls on this info
// do not follow stale pointers.
int KZFILEDEVICE::GetFirstFileInfo(KZFILEINFO* info, const char16_t*) {
  info->search_device = nullptr;
  info->search_pattern = nullptr;
  return 0;
}

int KZFILEDEVICE::GetNextFileInfo(KZFILEINFO* info) {
  info->search_device = nullptr;
  info->search_pattern = nullptr;
  return 0;
}

int KZFILEDEVICE::EndFileSearch(KZFILEINFO* info) {
  info->search_device = nullptr;
  info->search_pattern = nullptr;
  return 1;
}

// ----------------------------------------------------------------- transfers

int KZFILEDEVICE::Close(KZFILEHANDLE* handle) {
  if (handle->mode == KZFILEHANDLE_MODE_CLOSED) {
    SetHandleError(handle, "KZFILEDEVICE::Close failed because the supplied handle was NOT open");
    return 0;
  }
  // When DoClose fails, the handle's state and error stay as it left them.
  if (!DoClose(handle)) return 0;
  handle->device = nullptr;
  handle->mode = KZFILEHANDLE_MODE_CLOSED;
  // Cleared only after DoClose, which needs the staged and write-failed flags to choose between
  // putting the file in place and throwing it away.
  handle->flags = 0;
  SetHandleError(handle, file_device_local::kSuccess);
  return 1;
}

// Repeats the open test because a device may reach it directly, without going through Close.
int KZFILEDEVICE::DoClose(KZFILEHANDLE* handle) {
  if (handle->mode == KZFILEHANDLE_MODE_CLOSED) {
    SetHandleError(handle, "KZFILEDEVICE::Close failed because the supplied handle was NOT open");
    return 0;
  }
  handle->device = nullptr;
  handle->mode = KZFILEHANDLE_MODE_CLOSED;
  return 1;
}

int KZFILEDEVICE::Read(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count) {
  if (handle->mode == KZFILEHANDLE_MODE_CLOSED) {
    SetHandleError(handle, "KZFILEDEVICE::Read failed because the supplied handle was NOT open");
    return 0;
  }
  if (handle->mode != KZFILEHANDLE_MODE_READ) {
    SetHandleError(handle, "KZFILEDEVICE::Read failed because the supplied handle was NOT open for READ");
    return 0;
  }
  if (!IsDevicePresent()) {
    SetHandleError(handle, "KZFILEDEVICE::Read failed because the device is no longer present");
    return 0;
  }
  if (!IsMediaPresent()) {
    SetHandleError(handle, "KZFILEDEVICE::Read failed because the media is no longer present in the device");
    return 0;
  }
  // Set before the transfer, so after a failed read the position is the offset that was asked for,
  // not the end of the last good read.
  handle->position = offset;
  int result = DoRead(handle, buffer, offset, count);
  if (result) {
    // ReadBlockBytes depends on this step to read a block piece by piece. A read of 50 bytes at 80
    // leaves the position at 130.
    handle->position += count;
    if (handle->position > handle->size) handle->size = handle->position;
    SetHandleError(handle, file_device_local::kSuccess);
  }
  return result;
}

// Accepts write and append handles alike and always writes at the given offset. Each failure past
// the mode checks also marks the handle as failed, and a later successful write does not remove
// that mark, so one lost write is enough to keep a staged file from replacing its target.
int KZFILEDEVICE::Write(KZFILEHANDLE* handle, const void* buffer, uint64_t offset, uint32_t count) {
  if (handle->mode == KZFILEHANDLE_MODE_CLOSED) {
    SetHandleError(handle, "KZFILEDEVICE::Write failed because the supplied handle was NOT open");
    return 0;
  }
  if (handle->mode != KZFILEHANDLE_MODE_WRITE && handle->mode != KZFILEHANDLE_MODE_APPEND) {
    SetHandleError(handle,
                   "KZFILEDEVICE::Write failed because the supplied handle was NOT open for WRITE or APPEND");
    return 0;
  }
  if (!IsDevicePresent()) {
    SetHandleError(handle, "KZFILEDEVICE::Write failed because the device is no longer present");
    handle->flags |= KZFILEHANDLE_FLAG_WRITE_FAILED;
    return 0;
  }
  if (!IsMediaPresent()) {
    SetHandleError(handle, "KZFILEDEVICE::Write failed because the media is no longer present in the device");
    handle->flags |= KZFILEHANDLE_FLAG_WRITE_FAILED;
    return 0;
  }
  handle->position = offset;
  int result = DoWrite(handle, buffer, offset, count);
  if (result) {
    handle->position += count;
    // The size only grows: writing 50 bytes at 80 into a 100-byte file makes it 130, while
    // rewriting the first 50 leaves it at 100.
    if (handle->position > handle->size) handle->size = handle->position;
    SetHandleError(handle, file_device_local::kSuccess);
  } else {
    // A staged file with a failed write is never put in place.
    handle->flags |= KZFILEHANDLE_FLAG_WRITE_FAILED;
  }
  return result;
}

// ------------------------------------------------------- ReadAndDecompress

namespace file_device_local {

constexpr uint32_t kLzMagic = KZLZ_BLOCK_MAGIC;
constexpr uint32_t kZlibTag = KZZLIB_BLOCK_TAG;

struct BLOCK_READER {
  KZFILEHANDLE* handle;
  // Bytes of the stored block not yet handed out. It keeps a decoder that asks for a full buffer
  // from reading on into whatever follows the block.
  uint32_t left;
};

// Input callback for both decoders. It continues from the handle's position, which Read advances,
// and shortens the last request: with 20 bytes left, a request for 64 reads 20.
int ReadBlockBytes(void* context, void* buffer, uint32_t count) {
  BLOCK_READER* reader = static_cast<BLOCK_READER*>(context);
  uint32_t n = count < reader->left ? count : reader->left;
  int ok = reader->handle->Read(buffer, reader->handle->position, n);
  reader->left -= n;
  return ok;
}

}  // namespace file_device_local

// Expands a stored block of three possible kinds: the LZ decoder is tried first, then zlib, and a
// block that neither accepts and that bears no sign of compression is copied as it is. The work
// buffer supplies the window and the input space, so nothing is allocated here.
int KZFILEDEVICE::ReadAndDecompress(KZFILEHANDLE* handle, void* output, uint64_t offset,
                                    uint32_t stored_count, uint32_t output_capacity, void* work,
                                    uint32_t work_size) {
  if (work_size < KZFILEDEVICE_DECOMPRESS_MIN_WORK) {
    SetHandleError(handle, "KZFILEDEVICE::ReadAndDecompress buffer too small");
    return 0;
  }
  // The block's header first: a tagged block whose size exceeds the output
  // fails before anything is expanded, and it must expand to that size.
  uint32_t tag = 0, size = 0;
  // The header is a tag and the expanded size, four bytes each with the high byte first: 00 00 10
  // 00 is 4096. A shorter block cannot hold one and is treated as headerless.
  if (stored_count >= 8) {
    uint8_t head[8];
    if (!handle->Read(head, offset, 8)) return 0;
    tag = Util_LoadBigEndian32(head);
    size = Util_LoadBigEndian32(head + 4);
    // An unknown tag means that these bytes are ordinary data, so tag becomes 0 and the size read
    // with it is not used below.
    if (tag != file_device_local::kLzMagic && tag != file_device_local::kZlibTag) tag = 0;
    if (tag && size > output_capacity) {
      SetHandleError(handle, "KZFILEDEVICE::ReadAndDecompress data overflow");
      return 0;
    }
  }
  // Reading the header moved the position on by 8, and the decoders must see the block from its
  // first byte.
  handle->position = offset;
  file_device_local::BLOCK_READER reader{handle, stored_count};
  uintptr_t start = reinterpret_cast<uintptr_t>(work);
  // Rounds up to the next multiple of 32: an address ending in 0x05 moves to 0x20 and skips 27
  // bytes. At most 31 are skipped, so the subtraction below cannot wrap after the size check at
  // the top.
  uintptr_t aligned = (start + 31) & ~uintptr_t{31};
  uint32_t skipped = static_cast<uint32_t>(aligned - start);
  uint8_t* window = reinterpret_cast<uint8_t*>(aligned);
  uint8_t* input = window + KZFILEDEVICE_DECOMPRESS_WINDOW;
  uint32_t input_size = (work_size - skipped - KZFILEDEVICE_DECOMPRESS_WINDOW) & ~31u;
  // The smallest buffer leaves the decoder 64 input bytes only when it is
  // 32-byte aligned; an unaligned one of that size is too small as well.
  if (input_size < KZFILEDEVICE_DECOMPRESS_MIN_WORK - KZFILEDEVICE_DECOMPRESS_WINDOW) {
    SetHandleError(handle, "KZFILEDEVICE::ReadAndDecompress buffer too small");
    return 0;
  }
  uint32_t length = 0;
  length = File_DecompressStream(file_device_local::ReadBlockBytes, &reader, stored_count, output,
                                 output_capacity, input, input_size, window,
                                 KZFILEDEVICE_DECOMPRESS_WINDOW);
  // A length of 0 means that the LZ decoder produced nothing. A block with the LZ tag is not tried
  // as zlib, since its header already says what it is.
  if (length == 0 && tag != file_device_local::kLzMagic) {
    // The first attempt used up input, so position and remaining count are both rewound. Its
    // window and input space are free again and serve as one scratch area.
    handle->position = offset;
    reader.left = stored_count;
    length = File_InflateStream(file_device_local::ReadBlockBytes, &reader, output, output_capacity,
                                stored_count, static_cast<uint8_t*>(work) + skipped,
                                work_size - skipped);
  }
  // Must come before the length tests: for an empty block 0 equals 0, so it would pass the next
  // check and be copied to the output as stored data, header included.
  if (tag && size == 0) {
    SetHandleError(handle, file_device_local::kSuccess);  // an empty block
    return 1;
  }
  if (tag && length != size) {
    // A block that carries a header but does not expand to its size is
    // damaged: it is a failure, never taken for plain data.
    SetHandleError(handle, "KZFILEDEVICE::ReadAndDecompress damaged block");
    return 0;
  }
  if (length == 0 && !tag && stored_count >= 2) {
    // A headerless block that opens as a zlib stream but did not inflate is
    // damaged, not plain data that happens to start that way.
    uint8_t head[2];
    // Read again from the start of the block, because the failed attempts have moved the position.
    if (!handle->Read(head, offset, 2)) return 0;
    if (File_IsZlibHeader(head[0], head[1])) {
      SetHandleError(handle, "KZFILEDEVICE::ReadAndDecompress damaged block");
      return 0;
    }
  }
  if (length == 0) {
    // No header and no zlib stream: the block is stored as it is, and it
    // must fit the output.
    if (stored_count > output_capacity) {
      SetHandleError(handle, "KZFILEDEVICE::ReadAndDecompress data overflow");
      return 0;
    }
    // Read sets the error and the position itself, so its result is passed on unchanged.
    return handle->Read(output, offset, stored_count);
  }
  if (length > output_capacity) {
    SetHandleError(handle, "KZFILEDEVICE::ReadAndDecompress data overflow");
    return 0;
  }
  SetHandleError(handle, file_device_local::kSuccess);
  return 1;
}

// ------------------------------------------------- implementation defaults

int KZFILEDEVICE::DoOpenForRead(KZFILEHANDLE* handle, const char* path) {
  // The narrow Do forms forward to the wide ones by virtual call, so a device that overrides only
  // the wide form is reached from both.
  KZFILE_WIDEN(wide, path);
  return DoOpenForRead(handle, wide);
}
// The defaults from here on refuse without setting an error, so after such a refusal the device
// still holds whatever error it had before.
int KZFILEDEVICE::DoOpenForRead(KZFILEHANDLE*, const char16_t*) { return 0; }
int KZFILEDEVICE::DoOpenForWrite(KZFILEHANDLE* handle, const char* path) {
  KZFILE_WIDEN(wide, path);
  return DoOpenForWrite(handle, wide);
}
int KZFILEDEVICE::DoOpenForWrite(KZFILEHANDLE*, const char16_t*) { return 0; }
int KZFILEDEVICE::DoOpenForAppend(KZFILEHANDLE* handle, const char* path) {
  KZFILE_WIDEN(wide, path);
  return DoOpenForAppend(handle, wide);
}
int KZFILEDEVICE::DoOpenForAppend(KZFILEHANDLE*, const char16_t*) { return 0; }
int KZFILEDEVICE::DoCreateForWrite(KZFILEHANDLE* handle, const char* path) {
  KZFILE_WIDEN(wide, path);
  return DoCreateForWrite(handle, wide);
}
int KZFILEDEVICE::DoCreateForWrite(KZFILEHANDLE*, const char16_t*) { return 0; }
int KZFILEDEVICE::DoDeleteFile(const char* path) {
  KZFILE_WIDEN(wide, path);
  return DoDeleteFile(wide);
}
int KZFILEDEVICE::DoDeleteFile(const char16_t*) { return 0; }
int KZFILEDEVICE::DoCreateFolder(const char* path) {
  KZFILE_WIDEN(wide, path);
  return DoCreateFolder(wide);
}
int KZFILEDEVICE::DoCreateFolder(const char16_t*) { return 0; }
int KZFILEDEVICE::DoDeleteFolder(const char* path) {
  KZFILE_WIDEN(wide, path);
  return DoDeleteFolder(wide);
}
int KZFILEDEVICE::DoDeleteFolder(const char16_t*) { return 0; }
int KZFILEDEVICE::DoRename(const char* old_path, const char* new_path) {
  KZFILE_WIDEN(wide_old, old_path);
  KZFILE_WIDEN(wide_new, new_path);
  return DoRename(wide_old, wide_new);
}
// With no default rename, Rename fails on a device that does not override this, but only after its
// earlier steps have run.
int KZFILEDEVICE::DoRename(const char16_t*, const char16_t*) { return 0; }
int KZFILEDEVICE::DoSetFileTime(const char* path, int64_t time) {
  KZFILE_WIDEN(wide, path);
  return DoSetFileTime(wide, time);
}
int KZFILEDEVICE::DoSetFileTime(const char16_t*, int64_t) { return 0; }
int KZFILEDEVICE::DoSetFileValueA(const char* path, uint32_t value) {
  KZFILE_WIDEN(wide, path);
  return DoSetFileValueA(wide, value);
}
int KZFILEDEVICE::DoSetFileValueA(const char16_t*, uint32_t) { return 0; }
int KZFILEDEVICE::DoSetFileValueB(const char* path, uint32_t value) {
  KZFILE_WIDEN(wide, path);
  return DoSetFileValueB(wide, value);
}
int KZFILEDEVICE::DoSetFileValueB(const char16_t*, uint32_t) { return 0; }
int KZFILEDEVICE::DoSetFileValueC(const char* path, uint32_t value) {
  KZFILE_WIDEN(wide, path);
  return DoSetFileValueC(wide, value);
}
int KZFILEDEVICE::DoSetFileValueC(const char16_t*, uint32_t) { return 0; }
// A device that lets a handle open for reading must override this, or each Read on that handle
// fails; the same holds for DoWrite and write handles.
int KZFILEDEVICE::DoRead(KZFILEHANDLE*, void*, uint64_t, uint32_t) { return 0; }
int KZFILEDEVICE::DoWrite(KZFILEHANDLE*, const void*, uint64_t, uint32_t) { return 0; }
void KZFILEDEVICE::OnReadError() {}

#undef KZFILE_PUBLIC_OPEN
#undef KZFILE_PATH_OP
#undef KZFILE_WIDEN
