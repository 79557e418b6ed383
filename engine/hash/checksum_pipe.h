// The checksum pipe: an output pipe that feeds whatever is written into it
// into a caller's running CRC word with the wide name-hash rules, 255
// characters at a time, so that a name built from a format can be hashed
// without keeping its text. Narrow text is widened by the pipe first, so
// narrow and wide text hash alike. No allocation: the buffer is inline.
#pragma once
#include <cstdint>

#include "engine/text/format.h"

class KZCHECKSUM_PIPE : public KZSTRINGBUFFER {
 public:
  static constexpr int32_t kCapacity = 256;
  // word: the running CRC word (see Util_Crc32Begin); the pipe starts empty.
  explicit KZCHECKSUM_PIPE(uint32_t* word);
  ~KZCHECKSUM_PIPE() override;
  void Flush(int32_t needed_length) override;

 private:
  uint32_t* word_;
  char16_t inline_[kCapacity];
};

// The name hash of the text the printf-style formatter makes of the format
// and list (its cursor is reset to 0 first).
uint32_t Util_HashFormatted(const char16_t* format, FORMAT_ARGUMENT_LIST* arguments);
// The hash of the previous text followed by the formatted text.
uint32_t Util_ContinueHashFormatted(uint32_t previous, const char16_t* format,
                                    FORMAT_ARGUMENT_LIST* arguments);

template <typename... A>
uint32_t Util_HashFormatted(FORMAT_FOR<char16_t, A...> format, const A&... args) {
  FORMAT_ARGUMENTS<sizeof...(A)> list(args...);
  return Util_HashFormatted(format.get(), list.get());
}
template <typename... A>
uint32_t Util_ContinueHashFormatted(uint32_t previous, FORMAT_FOR<char16_t, A...> format,
                                    const A&... args) {
  FORMAT_ARGUMENTS<sizeof...(A)> list(args...);
  return Util_ContinueHashFormatted(previous, format.get(), list.get());
}
