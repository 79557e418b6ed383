#include "league/game_mode/state/bit_stream.h"

#include <cstring>

void BIT_STREAM::StoreBytesAtTheEnd() {
  while (write_bit_count >= 8) {
    if (write_count >= size) {
      // Drained only when a byte must go in: an exactly filled buffer never
      // calls back.
      int32_t e = flush ? flush(buffer, write_count, flush_argument) : 0;
      if (e < 0) e = 0;
      if (e > write_count) e = write_count;
      if (e < write_count) std::memmove(buffer, buffer + e, static_cast<size_t>(write_count - e));
      write_count -= e;
      // Nothing consumed: the byte has nowhere to go and is dropped.
      if (write_count >= size) {
        write_bit_count -= 8;
        continue;
      }
    }
    buffer[write_count++] = static_cast<uint8_t>(write_accumulator >> (write_bit_count - 8));
    write_bit_count -= 8;
  }
}

void BIT_STREAM::FetchBytesAtTheEnd(int32_t n) {
  while (read_bit_count < n) {
    uint8_t byte = 0;
    if (read_position >= size) {
      int32_t e = refill ? refill(buffer, size, refill_argument) : 0;
      if (e > size) e = size;
      if (e > 0 && e < size) std::memmove(buffer + (size - e), buffer, static_cast<size_t>(e));
      if (e > 0) read_position = size - e;
    }
    // With nothing supplied the data has ended: zero bits, nothing read.
    if (read_position < size) byte = buffer[read_position];
    read_accumulator = (read_accumulator << 8) | byte;
    read_bit_count += 8;
    ++read_position;
  }
}

int32_t BIT_STREAM::Finish() {
  if (write_bit_count > 0) {
    finished = 1;
    // Through WriteBits' path, so that a full buffer is drained first.
    const int32_t pad = 8 - write_bit_count;
    WriteBits(pad, 0);
  }
  return write_count;
}

BIT_STREAM GameMode_MakeWriteStream(uint8_t* buffer, int32_t size, BIT_STREAM::FLUSH flush, void* argument) {
  BIT_STREAM s{};
  s.buffer = buffer;
  s.size = size;
  s.flush = flush;
  s.flush_argument = argument;
  return s;
}

BIT_STREAM GameMode_MakeReadStream(const uint8_t* data, int32_t length, BIT_STREAM::REFILL refill, void* argument) {
  BIT_STREAM s{};
  // The read side never writes through the buffer unless a refill callback
  // is given, which owns the buffer then.
  s.buffer = const_cast<uint8_t*>(data);
  s.size = length;
  s.write_count = length;
  s.finished = 1;
  s.refill = refill;
  s.refill_argument = argument;
  return s;
}
