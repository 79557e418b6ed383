// A pass-through device that opens for reading only the files whose names
// are on its list; every other open fails with the device's error, and every
// other operation goes to the target unchanged. Names are matched against
// the last component of the path, without regard to case. The list belongs
// to the caller and must outlive the device's use.
#pragma once
#include <cstdint>

#include "engine/file/passthrough_device.h"

class TRAINER_FILTERFILEDEVICE : public KZPASSTHROUGHFILEDEVICE {
 public:
  TRAINER_FILTERFILEDEVICE() = default;
  ~TRAINER_FILTERFILEDEVICE() override;

  using KZPASSTHROUGHFILEDEVICE::OpenForRead;

  int OpenForRead(KZFILEHANDLE* handle, const char* path) override;
  int OpenForRead(KZFILEHANDLE* handle, const char16_t* path) override;

  void SetList(const char16_t* const* names, int32_t count) {
    names_ = names;
    count_ = count;
  }
  int IsListed(const char16_t* path) const;

 private:
  const char16_t* const* names_ = nullptr;
  int32_t count_ = 0;
};
