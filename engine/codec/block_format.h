// The stored compressed-block formats: the engine's LZ block (20-byte
// header with the magic 0x0E4837C3, then the token stream lz_block.h
// decodes) and a zlib stream behind a 16-byte "ZLIB" header (zlib_stream.h
// inflates it). Every word of both headers is big-endian. The engine never
// writes either; tools/lz does.
#pragma once
#include <cstdint>

#include "engine/util/byte_order.h"

constexpr uint32_t KZLZ_BLOCK_MAGIC = 0x0E4837C3;
constexpr uint32_t KZZLIB_BLOCK_TAG = 0x5A4C4942;  // "ZLIB" read big-endian

// Both headers as stored (see Util_LoadBigEndian32).
struct KZLZ_BLOCK_HEADER {
  uint32_t magic;
  uint32_t size;        // uncompressed bytes
  uint32_t reserved8;   // not read
  uint32_t reserved12;  // not read
  uint32_t method;      // 1..15
};
static_assert(sizeof(KZLZ_BLOCK_HEADER) == 20, "LZ block header is 20 bytes");

struct KZZLIB_BLOCK_HEADER {
  uint32_t tag;          // "ZLIB"
  uint32_t size;         // uncompressed bytes
  uint32_t stored_size;  // length of the zlib stream that follows
  uint32_t reserved12;   // not read
};
static_assert(sizeof(KZZLIB_BLOCK_HEADER) == 16, "ZLIB block header is 16 bytes");

// Reader of a stored block: delivers the next count bytes into buffer, never
// more than remain of the block; nonzero on success.
typedef int (*FILE_BLOCK_READER)(void* context, void* buffer, uint32_t count);
