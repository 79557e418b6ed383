// The overlay directory check and the token field reader on hostile bytes.
// The first byte picks: even, the rest is a directory item (exact size, so
// a read past it is the sanitiser's to see); a directory the check takes
// has every entry inside the bytes and every path terminated. Odd, the
// rest is token text (UTF-16, terminated here): fields are read until the
// text's end or a '}', each read moving forwards and never past the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "presentation/overlay/overlay_packages.h"
#include "presentation/overlay/overlay_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  ++data;
  --size;
  if ((mode & 1) == 0) {
    std::vector<uint8_t> item(data, data + size);
    const uint32_t bytes = static_cast<uint32_t>(item.size());
    if (!Overlay_CheckDirectory(item.empty() ? nullptr : item.data(), bytes)) return 0;
    uint32_t count = 0;
    std::memcpy(&count, item.data(), 4);
    if (4ull + static_cast<uint64_t>(count) * sizeof(OVERLAY_DIRECTORY_ENTRY) > bytes) std::abort();
    for (uint32_t i = 0; i < count; ++i) {
      OVERLAY_DIRECTORY_ENTRY e;
      std::memcpy(&e, item.data() + 4 + i * sizeof e, sizeof e);
      bool ended = false;
      for (int32_t c = 0; c < OVERLAY_DIRECTORY_PATH && !ended; ++c) ended = e.path[c] == 0;
      if (!ended) std::abort();
    }
    return 0;
  }
  std::vector<char16_t> text(size / 2 + 1, 0);
  std::memcpy(text.data(), data, size / 2 * 2);
  const char16_t* cursor = text.data();
  const char16_t* end = text.data() + text.size() - 1;
  for (int32_t fields = 0; fields < 1024; ++fields) {
    const char16_t* before = cursor;
    Overlay_ReadTokenField(&cursor);
    if (cursor < before || cursor > end) std::abort();
    if (cursor == end || *cursor == u'}' || cursor == before) break;
  }
  return 0;
}
