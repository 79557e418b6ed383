// The web-service reply header parser on hostile headers: it reads nothing
// past the bytes it is given, and a header it accepts names a body that
// fits the caller's buffer and starts inside what was received.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "net/service/reply_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > 4096) return 0;
  const uint32_t buffer_size = (uint32_t{data[0]} << 8) | data[1];
  const int decipher = data[2] & 1;
  std::vector<char> bytes(data + 3, data + size);
  TANGLER_REPLY_HEADER h{};
  const char* error =
      Tangler_ParseReplyHeader(bytes.data(), static_cast<uint32_t>(bytes.size()), buffer_size, decipher, &h);
  if (error) return 0;
  if (h.header_length > bytes.size() || h.content_length > buffer_size || h.content_length < 16) std::abort();
  if (decipher && h.content_length % 8) std::abort();
  return 0;
}
