// The narrow-text reader under "Config.cfg": a buffered reader that hands
// out the file a byte at a time, a token reader that skips separators and
// stops at delimiters, and a decimal parser. The reader's bytes come from a
// source (a file handle, or memory), refilled 1024 bytes at a time; the
// caller consumes a peeked byte by adding 1 to the position. A source that
// fails ends the text like its end, and the reader remembers the failure so
// that the caller can tell the two apart. Main thread only.
#pragma once
#include <cstdint>

// Copies at most capacity bytes from offset into buffer and returns how
// many (0 at the end of the file), or -1 when the read fails.
typedef int32_t (*MAIN_CONFIG_SOURCE)(void* context, uint64_t offset, uint8_t* buffer, int32_t capacity);

constexpr int32_t MAIN_CONFIG_READ_BUFFER = 1024;

struct MAIN_CONFIG_READER {
  MAIN_CONFIG_SOURCE source;
  void* context;
  uint8_t buffer[MAIN_CONFIG_READ_BUFFER];
  int32_t fill;
  int32_t position;
  uint64_t offset;  // of the next read
  int32_t result;   // of the last read, 1 or 0
  int32_t failed;   // set once the source failed
};

// The source over an open KZFILEHANDLE (context) of known size.
int32_t Main_ConfigReadFileSource(void* context, uint64_t offset, uint8_t* buffer, int32_t capacity);

// 1 with the current byte in out; 0 at the end of the text or when the
// source fails. Does not advance.
int32_t Main_ConfigPeekChar(MAIN_CONFIG_READER* reader, char* out);
// Skips the characters of skip, then reads a token up to a character of
// stop (left unconsumed) or the end of the text. 1 when the token ended
// there; 0 when nothing was left to read or the token filled capacity - 1
// characters. A capacity below 2 reads nothing and gives 0. The output is
// always terminated when it has room.
int32_t Main_ConfigReadToken(MAIN_CONFIG_READER* reader, const char* skip, const char* stop, char* output,
                             int32_t capacity);
// Optional leading '-', then digits up to the first other character; values
// beyond 32 bits stop at the nearest limit; an empty text is 0.
int32_t Main_ParseDecimal(const char* text);
