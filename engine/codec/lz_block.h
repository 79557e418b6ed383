// The LZ block decoders, and the one call that expands either stored block
// format (block_format.h).
//
// An LZ block's header is followed by groups of one flag byte and eight
// tokens, each a literal byte or a 16-bit back-reference whose low m bits are
// the distance and whose high 16 - m bits are the length minus 3, m being the
// method 1..15.
//
// Every decoder is told how long its input is and how much room its output
// has, and refuses (returns 0) a block whose bytes would make it read or write
// outside those bounds, reach behind the start of its output, or stop before
// the header's size is produced. A damaged block therefore yields 0 and never
// a full-size result over stale bytes. Distances below 4 follow the format's
// 4-byte copy rule: bytes beyond the write position are read as the buffer
// holds them.
//
// Decoding in place: with no window, the compressed bytes may lie at the end
// of the destination's own buffer; writes are then also kept from reaching
// input that has not been read yet, so the block's writer must give the buffer
// enough extra bytes (tools/lz computes them).
#pragma once
#include <cstdint>

#include "engine/codec/block_format.h"

constexpr uint32_t KZLZ_METHOD_COUNT = 15;
// Smallest input buffer and window the streamed decoder accepts.
constexpr uint32_t KZLZ_STREAM_MIN_INPUT = 64;
constexpr uint32_t KZLZ_STREAM_MIN_WINDOW = 34848;
// Bytes one group can need from the input: a flag and eight 2-byte words.
constexpr uint32_t KZLZ_GROUP_MAX_INPUT = 17;

// Largest distance of method m: 2^m - 1.
constexpr uint32_t File_LzMaxDistance(uint32_t method) { return (1u << method) - 1; }
// Longest reference of method m: 2^(16 - m) + 2.
constexpr uint32_t File_LzMaxLength(uint32_t method) { return (1u << (16 - method)) + 2; }
// Group margin: the most one group can add to the output, 8 x the longest length.
constexpr uint32_t File_LzGroupMargin(uint32_t method) { return 8 * File_LzMaxLength(method); }

// Expands a compressed block held in memory (block_size bytes) into
// destination, which has room for destination_capacity bytes. A "ZLIB" block
// is inflated; anything else is taken as an LZ block (its magic is not
// compared). With a window (a separate buffer of window_size bytes) the LZ
// decoder works in it and hands whole runs to the destination, which then
// needs room for exactly the header's size; without one it works in the
// destination, which then needs room for the last group's overshoot as well.
// Returns the header's uncompressed size, or 0 on any failure (also for a
// size of 0).
uint32_t File_DecompressBlock(const void* block, uint32_t block_size, void* destination,
                              uint32_t destination_capacity, void* window, uint32_t window_size);

// Reads an LZ block of stored_size bytes through reader and expands it into
// destination. input (input_size >= 64) buffers compressed bytes; window, when
// given, must hold at least 34848 bytes. Returns the header's size, or 0 when
// the block is not an LZ block, a read fails, or the block is damaged,
// truncated or larger than the destination.
uint32_t File_DecompressStream(FILE_BLOCK_READER reader, void* reader_context, uint32_t stored_size,
                               void* destination, uint32_t destination_capacity, void* input,
                               uint32_t input_size, void* window, uint32_t window_size);

// The per-method decoders behind the two calls, indexed by method - 1. They
// take the token stream that follows the header.
typedef uint32_t (*FILE_LZ_DECODER)(void* destination, uint32_t destination_capacity,
                                    const void* stream, uint32_t stream_size, void* window,
                                    uint32_t window_size, uint32_t size);
typedef uint32_t (*FILE_LZ_STREAM_DECODER)(void* destination, uint32_t destination_capacity,
                                           void* window, uint32_t window_size,
                                           FILE_BLOCK_READER reader, void* reader_context,
                                           uint32_t stream_size, void* input, uint32_t input_size,
                                           uint32_t size);
extern const FILE_LZ_DECODER File_DecodeLzMethod[KZLZ_METHOD_COUNT];
extern const FILE_LZ_STREAM_DECODER File_StreamDecodeLzMethod[KZLZ_METHOD_COUNT];
