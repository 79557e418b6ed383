#include "league/roster/config_reader.h"

#include <cstring>

#include "engine/file/file_system.h"

namespace config_reader_local {

int32_t IsIn(const char* set, char c) {
  if (!set || c == 0) return 0;
  return std::strchr(set, c) != nullptr;
}

}  // namespace config_reader_local

int32_t Main_ConfigReadFileSource(void* context, uint64_t offset, uint8_t* buffer, int32_t capacity) {
  KZFILEHANDLE* handle = static_cast<KZFILEHANDLE*>(context);
  if (!handle || capacity <= 0) return -1;
  if (offset >= handle->size) return 0;
  const uint64_t left = handle->size - offset;
  const uint32_t n = left < static_cast<uint64_t>(capacity) ? static_cast<uint32_t>(left) : static_cast<uint32_t>(capacity);
  return handle->Read(buffer, offset, n) ? static_cast<int32_t>(n) : -1;
}

int32_t Main_ConfigPeekChar(MAIN_CONFIG_READER* reader, char* out) {
  if (!reader) return 0;
  if (reader->position < 0 || reader->position > reader->fill) reader->position = reader->fill;
  if (reader->position >= reader->fill) {
    if (reader->failed || !reader->source) return 0;
    const int32_t n = reader->source(reader->context, reader->offset, reader->buffer, MAIN_CONFIG_READ_BUFFER);
    if (n < 0 || n > MAIN_CONFIG_READ_BUFFER) {
      reader->failed = 1;
      reader->fill = reader->position = 0;
      return 0;
    }
    if (n == 0) return 0;
    reader->offset += static_cast<uint64_t>(n);
    reader->fill = n;
    reader->position = 0;
  }
  if (out) *out = static_cast<char>(reader->buffer[reader->position]);
  return 1;
}

int32_t Main_ConfigReadToken(MAIN_CONFIG_READER* reader, const char* skip, const char* stop, char* output,
                             int32_t capacity) {
  using config_reader_local::IsIn;
  if (!output || capacity < 2) {
    // Not even one character and its terminator fit.
    if (output && capacity == 1) output[0] = 0;
    return 0;
  }
  output[0] = 0;
  char c = 0;
  for (;;) {
    if (!Main_ConfigPeekChar(reader, &c)) return 0;
    if (!IsIn(skip, c)) break;
    ++reader->position;
  }
  int32_t length = 0;
  output[length++] = c;
  ++reader->position;
  if (capacity - 1 == 1) {
    output[length] = 0;
    return 0;
  }
  for (;;) {
    if (!Main_ConfigPeekChar(reader, &c) || IsIn(stop, c)) {
      output[length] = 0;
      return 1;
    }
    ++reader->position;
    output[length++] = c;
    if (length == capacity - 1) {
      output[length] = 0;
      return 0;
    }
  }
}

int32_t Main_ParseDecimal(const char* text) {
  if (!text || !*text) return 0;
  const int32_t negative = *text == '-';
  if (negative) ++text;
  // One past the largest magnitude: enough to saturate either way.
  constexpr int64_t kCap = static_cast<int64_t>(INT32_MAX) + 1;
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > kCap) value = kCap;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}
