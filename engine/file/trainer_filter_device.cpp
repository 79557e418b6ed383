/*
 * Checks the last component of a path against a caller's list before a read goes on to the
 * pass-through base. Both overloads ask IsListed and put an error on the handle when it refuses;
 * the narrow one widens its path first.
 */
#include "engine/file/trainer_filter_device.h"

#include "engine/file/file_handle.h"
#include "engine/text/string.h"

namespace trainer_filter_local {

const char* const kRefused = "TRAINER_FILTERFILEDEVICE::OpenForRead failed because the file is not listed";

// Either slash separates: "a/b\c.txt" gives "c.txt", and a path without one is returned whole.
const char16_t* LastComponent(const char16_t* path) {
  const char16_t* name = path;
  for (const char16_t* p = path; *p; ++p)
    if (*p == u'/' || *p == u'\\') name = p + 1;
  return name;
}

}  // namespace trainer_filter_local

TRAINER_FILTERFILEDEVICE::~TRAINER_FILTERFILEDEVICE() {
  names_ = nullptr;
  count_ = 0;
}

int TRAINER_FILTERFILEDEVICE::IsListed(const char16_t* path) const {
  if (!path) return 0;
  const char16_t* name = trainer_filter_local::LastComponent(path);
  for (int32_t i = 0; i < count_; ++i)
    if (names_[i] && Util_WideStringsEqualNoCase(names_[i], name)) return 1;
  return 0;
}

int TRAINER_FILTERFILEDEVICE::OpenForRead(KZFILEHANDLE* handle, const char* path) {
  char16_t wide[KZFILEDEVICE_NARROW_BUFFER];
  int32_t n = 0;
  // Stops one short of the buffer to leave room for the terminator; a character still waiting at
  // path[n] then means the path did not fit.
  for (; path && path[n] && n + 1 < KZFILEDEVICE_NARROW_BUFFER; ++n)
    wide[n] = static_cast<char16_t>(static_cast<uint8_t>(path[n]));
  wide[n] = 0;
  if (!path || path[n]) {
    SetHandleError(handle, KZFILEDEVICE_TEXT_PATH_TOO_LONG);
    return 0;
  }
  if (!IsListed(wide)) {
    SetHandleError(handle, trainer_filter_local::kRefused);
    return 0;
  }
  return KZPASSTHROUGHFILEDEVICE::OpenForRead(handle, path);
}

int TRAINER_FILTERFILEDEVICE::OpenForRead(KZFILEHANDLE* handle, const char16_t* path) {
  if (!IsListed(path)) {
    SetHandleError(handle, trainer_filter_local::kRefused);
    return 0;
  }
  return KZPASSTHROUGHFILEDEVICE::OpenForRead(handle, path);
}
