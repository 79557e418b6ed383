// The "Config.cfg" reader on hostile bytes. Whatever it reads, the text the
// writer then makes must read back to the same values. The token reader is
// also run on its own, with skip and stop sets and a capacity taken from
// the input: it never writes past the capacity and always terminates.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "shell/config/config.h"

namespace config_text_fuzz {

struct SOURCE {
  const uint8_t* bytes;
  size_t size;
};

int32_t ReadBytes(void* context, uint64_t offset, uint8_t* buffer, int32_t capacity) {
  const SOURCE* s = static_cast<const SOURCE*>(context);
  if (offset >= s->size) return 0;
  size_t n = s->size - offset;
  if (n > static_cast<size_t>(capacity)) n = static_cast<size_t>(capacity);
  std::memcpy(buffer, s->bytes + offset, n);
  return static_cast<int32_t>(n);
}

void RunTokenReader(const uint8_t* data, size_t size) {
  if (size < 10) return;
  char skip[5] = {}, stop[5] = {};
  std::memcpy(skip, data, 4);
  std::memcpy(stop, data + 4, 4);
  const int32_t capacity = static_cast<int8_t>(data[8]);  // negatives too
  SOURCE source{data + 9, size - 9};
  static MAIN_CONFIG_READER reader;
  std::memset(&reader, 0, sizeof(reader));
  reader.source = ReadBytes;
  reader.context = &source;
  // Guard bytes around the output show any write past the capacity.
  static char area[8 + 128 + 8];
  for (int32_t round = 0; round < 64; ++round) {
    std::memset(area, 0x5A, sizeof(area));
    char* out = area + 8;
    const int32_t room = capacity > 128 ? 128 : capacity;
    const int32_t got = Main_ConfigReadToken(&reader, skip, stop, room > 0 ? out : nullptr, room);
    for (int32_t i = 0; i < 8; ++i)
      if (area[i] != 0x5A || area[8 + (room > 0 ? room : 0) + i] != 0x5A) __builtin_trap();
    if (room > 0 && std::memchr(out, 0, static_cast<size_t>(room)) == nullptr) __builtin_trap();
    char c;
    if (!Main_ConfigPeekChar(&reader, &c)) break;
    if (got == 1) ++reader.position;  // past the stop character
  }
  Main_ParseDecimal(reinterpret_cast<const char*>(area + 8));
}

}  // namespace config_text_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (int32_t key = 0; key < MAIN_CONFIG_KEY_COUNT; ++key)
    Main_SetConfigDefault(key, MAIN_CONFIG_KEYS[key].default_value);
  Main_ReadConfigText(reinterpret_cast<const char*>(data), static_cast<int64_t>(size));

  static char text[MAIN_CONFIG_TEXT_CAPACITY];
  int32_t length = Main_FormatConfigText(text, sizeof(text));
  if (length < 0) __builtin_trap();  // 36 lines always fit
  MAIN_CONFIG_VALUES before = Main_GetConfigValues();
  if (Main_ReadConfigText(text, length) != 1) __builtin_trap();
  if (std::memcmp(before.values, Main_GetConfigValues().values, sizeof(before.values)) != 0) __builtin_trap();

  config_text_fuzz::RunTokenReader(data, size);
  return 0;
}
