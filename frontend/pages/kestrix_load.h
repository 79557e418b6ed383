// The branded news bulletin's loader thread, built with the program's
// start-up objects: its screen starts it over a read buffer of the file's
// size and waits for the busy flag to drop before it touches the buffer.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/thread/thread.h"

// The bulletin the online update service places on the default device.
inline constexpr char16_t KESTRIX_CONTENT_FILE[] = u"kestrix_content.dat";

struct KESTRIX_LOAD_REQUEST {
  uint8_t* buffer = nullptr;
  uint32_t size = 0;
  // Set by the main thread before the start; the thread clears it at its end.
  std::atomic<int32_t> busy{0};
  // 1 only when both the read and the close succeeded.
  int32_t result = 0;
};

class KESTRIXZQMENU_THREADLOAD final : public KZTHREAD {
 public:
  ~KESTRIXZQMENU_THREADLOAD() override { Close(); }
  // user_data: the KESTRIX_LOAD_REQUEST.
  uint32_t Run(uint32_t start_value, uintptr_t user_data) override;
};

KESTRIXZQMENU_THREADLOAD& FrontEnd_GetKestrixLoadThread();
