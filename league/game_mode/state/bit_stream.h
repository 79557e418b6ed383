// Values of any width from 1 to 32 bits packed most significant bit first
// into a caller's byte buffer; the online franchise messages and the records
// they carry travel this way. Writing and reading keep separate state. When
// the buffer is full (writing) or used up (reading) the stream asks its
// callback, if any, to drain or refill it; the stream itself reports
// nothing, and its users check the byte counts afterwards. Reading past the
// data with nothing to refill it reads zero bytes. No allocation. A plain
// record set up by its user (every field 0 but those named below):
// writing: buffer, size and the flush callback and argument;
// reading: buffer, size = write count = data length, finished = 1, and the
// refill callback and argument.
#pragma once
#include <cstdint>

struct BIT_STREAM {
  // Returns how many of the write count bytes it consumed; the rest move to
  // the buffer's start.
  using FLUSH = int32_t (*)(uint8_t* buffer, int32_t write_count, void* argument);
  // Places up to size bytes at the buffer's start and returns how many.
  using REFILL = int32_t (*)(uint8_t* buffer, int32_t size, void* argument);

  uint8_t* buffer;
  int32_t size;  // capacity when writing, data length when reading
  int32_t write_count;
  uint64_t write_accumulator;
  int32_t write_bit_count;  // 0..7 between calls
  int32_t finished;
  FLUSH flush;
  void* flush_argument;
  int32_t read_position;
  uint64_t read_accumulator;
  int32_t read_bit_count;
  REFILL refill;
  void* refill_argument;

  // Appends the low n bits of value (n up to 56 with bits pending).
  void WriteBits(int32_t n, uint64_t value) {
    write_accumulator = (write_accumulator << n) | (value & Mask(n));
    write_bit_count += n;
    if (write_bit_count < 8) return;
    // Room for every whole byte pending (at most 7): no drain can be due.
    if (write_count + 8 <= size) {
      while (write_bit_count >= 8) {
        write_bit_count -= 8;
        buffer[write_count++] = static_cast<uint8_t>(write_accumulator >> write_bit_count);
      }
      return;
    }
    StoreBytesAtTheEnd();
  }
  // The next n bits, right-aligned, higher bits zero.
  uint64_t ReadBits(int32_t n) {
    if (read_bit_count < n) {
      if (read_position + 8 <= size) {
        while (read_bit_count < n) {
          read_accumulator = (read_accumulator << 8) | buffer[read_position++];
          read_bit_count += 8;
        }
      } else {
        FetchBytesAtTheEnd(n);
      }
    }
    read_bit_count -= n;
    return (read_accumulator >> read_bit_count) & Mask(n);
  }
  // Stores the pending partial byte, its bits left-aligned, and returns the
  // number of bytes the stream holds.
  int32_t Finish();

 private:
  static uint64_t Mask(int32_t n) { return n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1; }
  // The byte-at-a-time paths near the buffer's end, with the callbacks.
  void StoreBytesAtTheEnd();
  void FetchBytesAtTheEnd(int32_t n);
};

// Set-ups of the two directions as the message code makes them.
BIT_STREAM GameMode_MakeWriteStream(uint8_t* buffer, int32_t size, BIT_STREAM::FLUSH flush, void* argument);
BIT_STREAM GameMode_MakeReadStream(const uint8_t* data, int32_t length, BIT_STREAM::REFILL refill, void* argument);
