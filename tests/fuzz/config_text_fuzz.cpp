// The "Config.cfg" reader on hostile bytes. Whatever it reads, the text the
// writer then makes must read back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "shell/config/config.h"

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
  return 0;
}
