// The open-file record. A handle belongs to whoever opened the file (a local
// variable or a field of a larger record); devices never keep it. It
// remembers the device that opened it, its mode, size and position, and the
// outcome of its last operation as a text and its name hash ("SUCCESS",
// 0x504521A8, when it worked). A handle is used by one thread at a time.
#pragma once
#include <cstdint>

#include "engine/text/pipe.h"

class KZFILEDEVICE;

enum KZFILEHANDLE_MODE : int32_t {
  KZFILEHANDLE_MODE_CLOSED = 0,
  KZFILEHANDLE_MODE_READ = 1,
  KZFILEHANDLE_MODE_WRITE = 2,
  KZFILEHANDLE_MODE_APPEND = 3,
};

// Handle flags beside the record's own fields: a save device asks its target
// to stage writes (write a temporary file, put it in place on close), and a
// failed write marks the handle so that the staged file is thrown away.
constexpr uint32_t KZFILEHANDLE_FLAG_STAGED = 0x1;
constexpr uint32_t KZFILEHANDLE_FLAG_WRITE_FAILED = 0x2;

constexpr uint32_t KZFILE_SUCCESS_HASH = 0x504521A8;

class KZFILEHANDLE final : public KZFILEHANDLE_OUTPUT {
 public:
  KZFILEHANDLE() = default;
  KZFILEHANDLE(const KZFILEHANDLE&) = delete;
  KZFILEHANDLE& operator=(const KZFILEHANDLE&) = delete;
  // A staged file still open here was never closed by its writer: the write
  // was interrupted, so the file is dropped and the earlier one stays.
  ~KZFILEHANDLE() {
    if (mode != KZFILEHANDLE_MODE_CLOSED && (flags & KZFILEHANDLE_FLAG_STAGED))
      flags |= KZFILEHANDLE_FLAG_WRITE_FAILED;
    Close();
  }

  // 1 when the device closed it; 0 when it was not open or the device failed.
  int Close();
  void SetError(const char* text);
  int Read(void* buffer, uint64_t offset, uint32_t count);
  int ReadAndDecompress(void* output, uint64_t offset, uint32_t stored_count,
                        uint32_t output_capacity, void* work, uint32_t work_size);
  int Write(const void* buffer, uint64_t offset, uint32_t count) override;
  int32_t GetDeviceDataExtendedErrorCode() const { return extended_error; }

  uint64_t GetPosition() const override { return position; }
  uint32_t GetErrorCode() const { return error_code; }
  const char* GetErrorText() const { return error_text; }

  void TakeDeviceError(KZFILEDEVICE* device, int result);

  uint64_t size = 0;
  uint64_t position = 0;
  KZFILEDEVICE* device = nullptr;
  int32_t mode = KZFILEHANDLE_MODE_CLOSED;
  int32_t extended_error = 0;
  uint32_t error_code = KZFILE_SUCCESS_HASH;
  const char* error_text = "SUCCESS";
  uintptr_t device_data = 0;
  uint32_t flags = 0;
};
