// The header of a web-service reply, checked before any body byte is taken:
// a refused reply leaves the caller's list and body buffer as they were.
#pragma once
#include <cstdint>

struct TANGLER_REPLY_HEADER {
  uint32_t header_length;   // bytes up to and including the empty line
  uint32_t content_length;
};

// 1 when the bytes hold the header's end ("\r\n\r\n").
int Tangler_FindReplyHeaderEnd(const char* bytes, uint32_t count);
// Null when the header is sound, else the error text, in the order the
// checks run: "no HeaderEnd", "no Content-Length:", "packet too big",
// "packet too small", "( PayloadSize % sizeof(u64) ) != 0" (with decipher).
// The Content-Length name is matched without regard to case; spaces and
// tabs after the colon are skipped; a value past the buffer, however many
// digits it has, is too big.
const char* Tangler_ParseReplyHeader(const char* bytes, uint32_t count, uint32_t buffer_size, int decipher,
                                     TANGLER_REPLY_HEADER* out);
