#pragma once
// A memory file device that also answers whether a file is there (the
// plain memory device answers no file info), for tests whose loaders ask
// before they open.

#include <cstdint>

#include "engine/file/memory_device.h"
#include "engine/hash/name_hash.h"

namespace file_test {

class INFO_DEVICE final : public KZMEMORYFILEDEVICE {
 public:
  using KZMEMORYFILEDEVICE::GetFileInfo;
  int GetFileInfo(KZFILEINFO*, const char16_t* path) override {
    const uint32_t hash = Util_HashWideString(path, KZHASH_NO_LIMIT);
    for (uint32_t i = 0; i < Count(); ++i)
      if (Entry(i)->name_hash == hash) return 1;
    return 0;
  }
};

}  // namespace file_test
