// A file device over bytes in memory, named by its prefix ("BANK:"):
// every path opens the same bytes; a read past their end fails.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/file/file_system.h"
#include "engine/hash/name_hash.h"

namespace test_support {

class MEMORY_FILE_DEVICE : public KZFILEDEVICE {
 public:
  using KZFILEDEVICE::OpenForRead;
  explicit MEMORY_FILE_DEVICE(const char16_t* prefix = u"BANK:") {
    uint32_t n = 0;
    while (prefix[n]) ++n;
    SetNameHash(Util_HashWideString(prefix, n));
  }
  std::vector<uint8_t> bytes;

 protected:
  int DoOpenForRead(KZFILEHANDLE* handle, const char16_t*) override {
    handle->mode = KZFILEHANDLE_MODE_READ;
    handle->device = this;
    handle->size = bytes.size();
    return 1;
  }
  int DoClose(KZFILEHANDLE*) override { return 1; }
  int DoRead(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count) override {
    if (offset + count > bytes.size()) {
      SetHandleError(handle, "read past the end of the bytes");
      return 0;
    }
    std::memcpy(buffer, bytes.data() + offset, count);
    return 1;
  }
};

}  // namespace test_support
