/*
 * Inflates zlib streams by three routes: one call between memory buffers, steps through a
 * caller-held object, and callbacks that pull input and push output. Each route prepares a fixed
 * arena before zlib's init, because that init allocates its state there; the arena must outlive
 * the stream. The callback route reads the two-byte header and four-byte Adler-32 trailer itself,
 * since inflateBack handles only the raw deflate data between them. File_InflateStream builds on
 * that route, with a block reader as source and a bounded buffer as sink.
 */
#include "engine/codec/zlib_stream.h"

#include <cstring>
#include <new>

namespace zlib_stream_local {

voidpf ArenaAlloc(voidpf opaque, uInt items, uInt size) {
  // A null from a full arena makes zlib's init or inflate fail with Z_MEM_ERROR, which the
  // wrappers turn into their own failure.
  return File_ArenaAlloc(static_cast<FILE_ARENA*>(opaque), items, size);
}
void ArenaFree(voidpf, voidpf) {}

void SetUp(z_stream& stream, FILE_ARENA& arena) {
  // Must run before any input or output pointer is set, since it clears them. File_InflateBack
  // relies on the zeroed avail_in: it sends the first Pull to the source.
  std::memset(&stream, 0, sizeof(stream));
  stream.zalloc = ArenaAlloc;
  stream.zfree = ArenaFree;
  stream.opaque = &arena;
}

// zlib checks the version tag and record size it was built with; Debian's
// library accepts its own ZLIB_VERSION and the real sizeof(z_stream).
int InitInflate(z_stream& stream) {
  return inflateInit_(&stream, ZLIB_VERSION, static_cast<int>(sizeof(z_stream)));
}

// An inflate stream over an arena of size bytes, with its input and its
// first output space; zlib's result.
int OpenInflate(z_stream& stream, FILE_ARENA& arena, void* bytes, size_t size, const void* input,
                uint32_t input_length, void* output, uint32_t output_space) {
  File_ArenaInit(&arena, bytes, size);
  SetUp(stream, arena);
  stream.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(input));
  stream.avail_in = input_length;
  stream.next_out = static_cast<Bytef*>(output);
  stream.avail_out = output_space;
  return InitInflate(stream);
}

// Ends a one-shot inflate whose last call gave ret: 1, with the bytes
// inflated in *destination_length, when it reached the end of the stream.
int EndInflate(z_stream& stream, int ret, uint32_t* destination_length) {
  if (ret != Z_STREAM_END) {
    inflateEnd(&stream);
    return 0;
  }
  // The caller's length is overwritten only after both the inflate and inflateEnd have succeeded,
  // so a failed call leaves the room it passed in.
  uint32_t total = static_cast<uint32_t>(stream.total_out);
  if (inflateEnd(&stream) != Z_OK) return 0;
  *destination_length = total;
  return 1;
}

// Shared by both inflateBack callbacks and by Pull. adler is the running checksum of the output,
// compared with the trailer at the end.
struct BACK_CONTEXT {
  FILE_INFLATE_SINK sink;
  void* sink_context;
  FILE_INFLATE_SOURCE source;
  void* source_context;
  uLong adler;
};

unsigned BackIn(void* context, unsigned char** bytes) {
  BACK_CONTEXT* c = static_cast<BACK_CONTEXT*>(context);
  const uint8_t* next = nullptr;
  uint32_t count = c->source(c->source_context, &next);
  *bytes = const_cast<unsigned char*>(next);
  // A source that reports a count but sets no pointer is treated as having run out; inflateBack
  // then stops with Z_BUF_ERROR.
  return next ? count : 0;
}

int BackOut(void* context, unsigned char* bytes, unsigned count) {
  BACK_CONTEXT* c = static_cast<BACK_CONTEXT*>(context);
  // inflateBack computes no checksum of its own, so each output run is added here before the sink
  // sees it.
  c->adler = adler32(c->adler, bytes, count);
  return c->sink(c->sink_context, bytes, count);
}

// Takes count bytes from what zlib left unconsumed, then from the source.
int Pull(z_stream& stream, BACK_CONTEXT& c, uint8_t* out, uint32_t count) {
  while (count) {
    if (stream.avail_in == 0) {
      const uint8_t* next = nullptr;
      uint32_t got = c.source(c.source_context, &next);
      if (got == 0 || !next) return 0;
      // The new run is parked in the stream itself, so what follows the header bytes stays in
      // next_in for inflateBack to start from. In the same way the trailer is first taken from
      // what inflateBack left over.
      stream.next_in = const_cast<Bytef*>(next);
      stream.avail_in = got;
    }
    *out++ = *stream.next_in++;
    --stream.avail_in;
    --count;
  }
  return 1;
}

// File_InflateStream's reader input and buffer sink.
struct READER_INPUT {
  FILE_BLOCK_READER reader;
  void* context;
  // Stored bytes not yet requested from the reader; the preread bytes are already subtracted.
  uint32_t remaining;
  uint8_t* buffer;
  uint32_t buffer_size;
  const uint8_t* preread;  // bytes read ahead that belong to the stream
  uint32_t preread_size;
};

uint32_t ReaderSource(void* context, const uint8_t** bytes) {
  READER_INPUT* in = static_cast<READER_INPUT*>(context);
  if (in->preread_size) {
    *bytes = in->preread;
    uint32_t n = in->preread_size;
    // Clearing the size makes the preread bytes go out once; later calls read from the block.
    in->preread_size = 0;
    return n;
  }
  // With 5000 bytes remaining and a 2048-byte buffer, successive calls deliver 2048, 2048 and 904
  // bytes, then 0. Each call overwrites the previous run, so that run must be used up first.
  uint32_t n = in->remaining < in->buffer_size ? in->remaining : in->buffer_size;
  if (n == 0 || !in->reader(in->context, in->buffer, n)) return 0;
  in->remaining -= n;
  *bytes = in->buffer;
  return n;
}

struct BUFFER_SINK {
  uint8_t* next;
  uint8_t* end;
  int overflowed;
};

int BufferSink(void* context, const uint8_t* bytes, uint32_t count) {
  BUFFER_SINK* s = static_cast<BUFFER_SINK*>(context);
  size_t room = static_cast<size_t>(s->end - s->next);
  if (count > room) {
    // With 10 bytes of room and a run of 16, the first 10 are stored and the nonzero return stops
    // inflateBack. next never passes end.
    std::memcpy(s->next, bytes, room);
    s->next += room;
    s->overflowed = 1;
    return 1;
  }
  std::memcpy(s->next, bytes, count);
  s->next += count;
  return 0;
}

}  // namespace zlib_stream_local

void File_ArenaInit(FILE_ARENA* arena, void* bytes, size_t size) {
  arena->next = static_cast<uint8_t*>(bytes);
  arena->end = static_cast<uint8_t*>(bytes) + size;
}

void* File_ArenaAlloc(FILE_ARENA* arena, uint32_t items, uint32_t size) {
  // Rounds up to the next multiple of 16: 0x1009 becomes 0x1010, while 0x1010 stays.
  uintptr_t at = (reinterpret_cast<uintptr_t>(arena->next) + 15) & ~uintptr_t{15};
  // The 64-bit product keeps two large 32-bit factors from wrapping to a small size.
  uint64_t bytes = uint64_t{items} * size;
  uintptr_t end = reinterpret_cast<uintptr_t>(arena->end);
  // at > end has to be tested first: rounding can step past the end, and end - at would then wrap
  // to a huge value.
  if (at > end || bytes > end - at) {
    arena->next = arena->end;
    return nullptr;
  }
  arena->next = reinterpret_cast<uint8_t*>(at + bytes);
  return reinterpret_cast<void*>(at);
}

int File_IsZlibHeader(uint8_t cmf, uint8_t flg) {
  // For 0x78 0x9C the word is 0x789C = 30876 = 31 x 996, bit 0x20 of the second byte is clear and
  // the low nibble of the first is 8, so the pair is accepted.
  return ((uint32_t{cmf} << 8) | flg) % 31 == 0 && !(flg & 0x20) && (cmf & 0x0F) == 8;
}

int File_InflateBlock(void* destination, uint32_t* destination_length, const void* source,
                      uint32_t source_length) {
  uintptr_t d = reinterpret_cast<uintptr_t>(destination);
  uintptr_t s = reinterpret_cast<uintptr_t>(source);
  // Both ranges are half-open, so buffers that merely touch count as separate: a source of 50
  // bytes at 100 and a destination at 150 do not overlap.
  if (d >= s + source_length || s >= d + *destination_length)
    return File_InflateBuffer(destination, destination_length, source, source_length);
  return File_InflateInPlace(destination, destination_length, source, source_length);
}

int File_InflateBuffer(void* destination, uint32_t* destination_length, const void* source,
                       uint32_t source_length) {
  alignas(16) uint8_t bytes[KZINFLATE_BUFFER_ARENA];
  FILE_ARENA arena;
  z_stream stream;
  if (zlib_stream_local::OpenInflate(stream, arena, bytes, sizeof(bytes), source, source_length,
                                     destination, *destination_length) != Z_OK)
    return 0;
  // The whole stream has to finish in this single call. A destination that is too small or input
  // that ends early gives something other than Z_STREAM_END, which EndInflate reports as 0.
  int ret = inflate(&stream, Z_FINISH);
  return zlib_stream_local::EndInflate(stream, ret, destination_length);
}

int File_InflateInPlace(void* destination, uint32_t* destination_length, const void* source,
                        uint32_t source_length) {
  alignas(16) uint8_t bytes[KZINFLATE_INPLACE_ARENA];
  FILE_ARENA arena;
  z_stream stream;
  // No output space yet: the loop below hands it out as input is consumed.
  if (zlib_stream_local::OpenInflate(stream, arena, bytes, sizeof(bytes), source, source_length,
                                     destination, 0) != Z_OK)
    return 0;
  // Room not yet handed to zlib. Space already granted is in avail_out, so the two together never
  // exceed the caller's limit.
  uint32_t left = *destination_length;
  int ret;
  do {
    if (stream.avail_out == 0) {
      // Output may reach up to the first unconsumed input byte; once all
      // input is consumed nothing is left to protect.
      uint32_t give = 0;
      if (stream.avail_in == 0) {
        give = left;
      } else if (stream.next_out < stream.next_in) {
        // With unread input 100 bytes ahead of the output and 1000 bytes left, 100 are granted and
        // 900 stay in left. The next grant waits until those are filled, by which time zlib has
        // usually moved next_in on. If output has caught up with unread input, the grant is 0.
        size_t gap = static_cast<size_t>(stream.next_in - stream.next_out);
        give = gap < left ? static_cast<uint32_t>(gap) : left;
      }
      stream.avail_out = give;
      left -= give;
    }
    uInt in_before = stream.avail_in, out_before = stream.avail_out;
    int flush = (stream.avail_in == 0 && stream.avail_out > 0) ? Z_SYNC_FLUSH : Z_NO_FLUSH;
    ret = inflate(&stream, flush);
    // A call that neither took input nor gave output is tried once more with a sync flush; a
    // second one without progress becomes Z_BUF_ERROR, so the loop cannot spin forever.
    if (stream.avail_in == in_before && stream.avail_out == out_before && ret == Z_OK) {
      ret = inflate(&stream, Z_SYNC_FLUSH);
      if (stream.avail_in == in_before && stream.avail_out == out_before && ret == Z_OK) ret = Z_BUF_ERROR;
    }
  } while (ret == Z_OK);
  return zlib_stream_local::EndInflate(stream, ret, destination_length);
}

int KZINFLATESTREAM::Init(void* output, uint32_t output_space, const void* input,
                          uint32_t input_length) {
  result = zlib_stream_local::OpenInflate(stream, arena, arena_bytes, sizeof(arena_bytes), input,
                                         input_length, output, output_space);
  return result == Z_OK;
}

void KZINFLATESTREAM::SetInput(const void* input, uint32_t input_length) {
  // Replaces the current input outright: bytes still counted in avail_in are dropped unless the
  // caller includes them again.
  stream.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(input));
  stream.avail_in = input_length;
}

void KZINFLATESTREAM::SetOutput(void* output, uint32_t output_space) {
  stream.next_out = static_cast<Bytef*>(output);
  stream.avail_out = output_space;
}

int KZINFLATESTREAM::Step(int more_input) {
  result = inflate(&stream, more_input ? Z_NO_FLUSH : Z_SYNC_FLUSH);
  return result == Z_OK;
}

int KZINFLATESTREAM::End(int finish) {
  // result keeps the code of this last inflate; the code from inflateEnd shows only in the return
  // value.
  if (finish && stream.avail_out > 0) result = inflate(&stream, Z_NO_FLUSH);
  return inflateEnd(&stream) == Z_OK;
}

int File_InflateBack(void* work, uint32_t work_size, FILE_INFLATE_SINK sink, void* sink_context,
                     FILE_INFLATE_SOURCE source, void* source_context) {
  if (!work || work_size < KZINFLATE_BACK_WORK_BYTES || !sink || !source) return 0;
  // Rounds the start up to the record's alignment. The size check above includes alignof - 1 spare
  // bytes, so the record fits wherever work begins.
  uintptr_t at = (reinterpret_cast<uintptr_t>(work) + alignof(KZINFLATESTREAM) - 1) &
                 ~uintptr_t{alignof(KZINFLATESTREAM) - 1};
  KZINFLATESTREAM* s = new (reinterpret_cast<void*>(at)) KZINFLATESTREAM;
  File_ArenaInit(&s->arena, s->arena_bytes, sizeof(s->arena_bytes));
  z_stream& stream = s->stream;
  zlib_stream_local::SetUp(stream, s->arena);
  // adler32 with a null buffer returns the checksum's starting value, 1.
  zlib_stream_local::BACK_CONTEXT c{sink, sink_context, source, source_context, adler32(0, nullptr, 0)};

  uint8_t header[2];
  if (!zlib_stream_local::Pull(stream, c, header, 2) || !File_IsZlibHeader(header[0], header[1]))
    return 0;
  // The high nibble holds the window size as a power of two less 8: 0x78 gives 7 + 8 = 15, a
  // 32768-byte window. 0x88 would give 16 and is refused below.
  int window_bits = (header[0] >> 4) + 8;
  if (window_bits > 15) return 0;
  // The window comes out of the same arena from which inflateBackInit_ then allocates its state,
  // so the arena has to hold both.
  void* window = File_ArenaAlloc(&s->arena, 1u << window_bits, 1);
  if (!window) return 0;
  if (inflateBackInit_(&stream, window_bits, static_cast<unsigned char*>(window), ZLIB_VERSION,
                       static_cast<int>(sizeof(z_stream))) != Z_OK)
    return 0;
  // inflateBack pulls from the source once what is pending runs out.
  int ret = inflateBack(&stream, zlib_stream_local::BackIn, &c, zlib_stream_local::BackOut, &c);
  s->result = ret;
  // inflateBackEnd comes first in the test so that the stream is ended whatever inflateBack
  // returned.
  if (inflateBackEnd(&stream) != Z_OK || ret != Z_STREAM_END) return 0;
  uint8_t trailer[4];
  if (!zlib_stream_local::Pull(stream, c, trailer, 4)) return 0;
  return Util_LoadBigEndian32(trailer) == c.adler;
}

uint32_t File_InflateStream(FILE_BLOCK_READER reader, void* reader_context, void* destination,
                            uint32_t destination_capacity, uint32_t stored_size, void* work,
                            uint32_t work_size) {
  if (!reader || !destination || !work || work_size <= KZINFLATE_STREAM_MIN_WORK) return 0;
  if (stored_size >= destination_capacity || stored_size < 2) return 0;
  uint8_t head[sizeof(KZZLIB_BLOCK_HEADER)];
  uint32_t head_size = stored_size < sizeof(head) ? stored_size : sizeof(head);
  if (!reader(reader_context, head, head_size)) return 0;
  // The work buffer is split in two: the front holds File_InflateBack's record and the rest
  // becomes the reader's input buffer.
  zlib_stream_local::READER_INPUT in{reader,
                                     reader_context,
                                     stored_size - head_size,
                                     static_cast<uint8_t*>(work) + KZINFLATE_BACK_WORK_BYTES,
                                     work_size - KZINFLATE_BACK_WORK_BYTES,
                                     head,
                                     head_size};
  uint32_t expected = 0;  // 0: a bare stream, whose size is not known
  if (!File_IsZlibHeader(head[0], head[1])) {
    // A tagged block needs its complete header and at least one byte after it.
    if (head_size < sizeof(head) || stored_size <= sizeof(head) ||
        Util_LoadBigEndian32(head) != KZZLIB_BLOCK_TAG)
      return 0;
    expected = Util_LoadBigEndian32(head + 4);
    uint32_t stream_size = Util_LoadBigEndian32(head + 8);
    if (expected == 0 || expected > destination_capacity) return 0;
    // The header may shorten the input but not extend it beyond the stored bytes.
    if (stream_size < in.remaining) in.remaining = stream_size;
    // These bytes were the block header, not stream data. For a bare stream they are its first
    // bytes and are kept, to be handed out before further reads.
    in.preread_size = 0;
  }
  uint8_t* dst = static_cast<uint8_t*>(destination);
  zlib_stream_local::BUFFER_SINK sink{dst, dst + destination_capacity, 0};
  int ok = File_InflateBack(work, KZINFLATE_BACK_WORK_BYTES, zlib_stream_local::BufferSink, &sink,
                            zlib_stream_local::ReaderSource, &in);
  uint32_t written = static_cast<uint32_t>(sink.next - dst);
  // A tagged block must produce exactly the size in its header; a bare stream only has to end
  // properly within the destination.
  if (!ok || sink.overflowed || (expected && written != expected)) return 0;
  return written;
}
