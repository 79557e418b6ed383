// zlib stream wrappers: one-shot inflate between buffers that may overlap, an
// incremental inflate object, and a callback-driven inflate that pulls input
// from a reader and pushes output to a sink.
//
// No zlib allocation touches a heap: every stream allocates from a fixed
// arena (on the stack, inside the object, or inside the caller's work
// buffer) and freeing is a no-op. Every wrapper answers 1 / 0 (or a byte
// count, 0 on failure); a stream that is damaged, fails its Adler-32 check,
// ends early or does not fit its destination is a failure.
#pragma once
#include <zlib.h>

#include <cstddef>
#include <cstdint>

#include "engine/codec/block_format.h"

// Arena sizes come from the zlib the engine links (Debian's 1.2.13 on x86-64):
// inflateInit and inflateBackInit each allocate one inflate state of 7160
// bytes, and inflate allocates its window (1 << windowBits bytes, 32 KiB at
// most) once output has to be remembered between calls. The budgets below
// round the state up and leave room for a zlib release whose state grows a
// little; the tests inflate 32 KiB-window streams through every path.
constexpr uint32_t KZINFLATE_STATE_BYTES = 8192;
constexpr uint32_t KZINFLATE_WINDOW_BYTES = 32768;
// One-shot inflate with finish never needs a window.
constexpr uint32_t KZINFLATE_BUFFER_ARENA = KZINFLATE_STATE_BYTES;
constexpr uint32_t KZINFLATE_INPLACE_ARENA = KZINFLATE_STATE_BYTES + KZINFLATE_WINDOW_BYTES;
constexpr uint32_t KZINFLATE_STREAM_ARENA = KZINFLATE_STATE_BYTES + KZINFLATE_WINDOW_BYTES;

// Bump allocator over a fixed byte range. Blocks are 16-byte aligned, which
// the 64-bit inflate state needs for its pointers.
struct FILE_ARENA {
  uint8_t* next;
  uint8_t* end;
};
void File_ArenaInit(FILE_ARENA* arena, void* bytes, size_t size);
// items x size bytes, or null when they pass the end (next stays advanced).
void* File_ArenaAlloc(FILE_ARENA* arena, uint32_t items, uint32_t size);

// 1 when CMF, FLG form a zlib stream header: a multiple of 31, no preset
// dictionary, method 8.
int File_IsZlibHeader(uint8_t cmf, uint8_t flg);

// One-shot inflate of source into destination; *destination_length is the
// room on entry and the bytes inflated on success (unchanged on failure).
// Picks File_InflateInPlace when the ranges overlap.
int File_InflateBlock(void* destination, uint32_t* destination_length, const void* source,
                      uint32_t source_length);
int File_InflateBuffer(void* destination, uint32_t* destination_length, const void* source,
                       uint32_t source_length);
// The source may lie inside the destination range after the output: output
// space is never given over input zlib has not consumed yet.
int File_InflateInPlace(void* destination, uint32_t* destination_length, const void* source,
                        uint32_t source_length);

// Incremental inflate that a caller feeds piece by piece. It must not move
// after Init (zlib keeps the arena's address).
class KZINFLATESTREAM {
 public:
  // 1 when zlib's init returned Z_OK.
  int Init(void* output, uint32_t output_space, const void* input, uint32_t input_length);
  void SetInput(const void* input, uint32_t input_length);
  void SetOutput(void* output, uint32_t output_space);
  // One inflate call (no flush with more_input set, else a sync flush); 1 when
  // it returned Z_OK, so 0 at the end of the stream (result Z_STREAM_END) and
  // on errors (negative results).
  int Step(int more_input);
  // Ends the stream, first inflating once more when finish is set and output
  // space remains; 1 when zlib's end returned Z_OK.
  int End(int finish);

  int32_t result;  // last zlib result code
  z_stream stream;
  FILE_ARENA arena;
  alignas(16) uint8_t arena_bytes[KZINFLATE_STREAM_ARENA];
};

// Work buffer bytes File_InflateBack uses for its stream record (any start
// address; the record is aligned inside).
constexpr uint32_t KZINFLATE_BACK_WORK_BYTES =
    static_cast<uint32_t>(sizeof(KZINFLATESTREAM) + alignof(KZINFLATESTREAM) - 1);
// File_InflateStream needs more than this: the record and over 1 KiB of input.
constexpr uint32_t KZINFLATE_STREAM_MIN_WORK = KZINFLATE_BACK_WORK_BYTES + 1024;

// Source: points *bytes at its next input and returns the count (0: no more).
typedef uint32_t (*FILE_INFLATE_SOURCE)(void* context, const uint8_t** bytes);
// Sink: takes count bytes of output; nonzero stops the inflate.
typedef int (*FILE_INFLATE_SINK)(void* context, const uint8_t* bytes, uint32_t count);

// Inflates one zlib stream from source to sink using work (at least
// KZINFLATE_BACK_WORK_BYTES) for the state and window. 1 when the whole
// stream was inflated and its Adler-32 trailer matches the output.
int File_InflateBack(void* work, uint32_t work_size, FILE_INFLATE_SINK sink, void* sink_context,
                     FILE_INFLATE_SOURCE source, void* source_context);

// Inflates a stored block of stored_size bytes, read through reader, that is
// either a bare zlib stream or a "ZLIB" block, into destination. Returns the
// bytes inflated, or 0 when the work buffer is not larger than
// KZINFLATE_STREAM_MIN_WORK, the stored size is not below the capacity, a read
// fails, or the stream is damaged, truncated or larger than the destination
// (the bytes that fitted are still written).
uint32_t File_InflateStream(FILE_BLOCK_READER reader, void* reader_context, void* destination,
                            uint32_t destination_capacity, uint32_t stored_size, void* work,
                            uint32_t work_size);
