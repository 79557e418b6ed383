/*
 * Finds the end of an HTTP reply header and reads the body length from it, refusing a length that
 * the caller's buffer or cipher can't take. The result is written to out after the last check, so
 * an error leaves it untouched.
 */
#include "net/service/reply_header.h"

namespace reply_header_local {

// Offset just past "\r\n\r\n", or 0.
uint32_t HeaderEnd(const char* bytes, uint32_t count) {
  // Adding to i instead of subtracting from count keeps counts below 4 from wrapping; they give no
  // match.
  for (uint32_t i = 0; i + 4 <= count; ++i)
    if (bytes[i] == '\r' && bytes[i + 1] == '\n' && bytes[i + 2] == '\r' && bytes[i + 3] == '\n') return i + 4;
  return 0;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace reply_header_local

int Tangler_FindReplyHeaderEnd(const char* bytes, uint32_t count) {
  return reply_header_local::HeaderEnd(bytes, count) != 0;
}

const char* Tangler_ParseReplyHeader(const char* bytes, uint32_t count, uint32_t buffer_size, int decipher,
                                     TANGLER_REPLY_HEADER* out) {
  using namespace reply_header_local;
  const uint32_t end = HeaderEnd(bytes, count);
  if (!end) return "no HeaderEnd";
  static constexpr char kName[] = "content-length:";
  constexpr uint32_t kNameLength = sizeof kName - 1;
  uint32_t at = 0;
  bool found = false;
  for (; at + kNameLength <= end; ++at) {
    uint32_t k = 0;
    while (k < kNameLength && Lower(bytes[at + k]) == kName[k]) ++k;
    if (k == kNameLength) {
      found = true;
      break;
    }
  }
  if (!found) return "no Content-Length:";
  uint32_t i = at + kNameLength;
  while (i < end && (bytes[i] == ' ' || bytes[i] == '\t')) ++i;
  // Saturates instead of wrapping: any value past the buffer is too big.
  uint64_t value = 0;
  // Without digits the value stays 0 and is refused as too small.
  for (; i < end && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
    value = value * 10 + static_cast<uint32_t>(bytes[i] - '0');
    if (value > 0xFFFFFFFFull) value = 0x100000000ull;
  }
  if (value > buffer_size) return "packet too big";
  if (value <= 15) return "packet too small";
  // Enciphered bodies come in whole 8-byte blocks: 24 passes, 20 is refused.
  if (decipher && value % 8 != 0) return "( PayloadSize % sizeof(u64) ) != 0";
  out->header_length = end;
  out->content_length = static_cast<uint32_t>(value);
  return nullptr;
}
