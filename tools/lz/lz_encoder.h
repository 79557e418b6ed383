// Writer of the engine's compressed block formats: LZ blocks with any of the
// fifteen methods and "ZLIB" blocks from zlib's compress2. Tests and the
// package writer use it.
//
// LZ blocks hold whole groups (the last one padded with zero literals) and
// only references the decoder copies exactly (distance 4 or more, or distance
// 3 with length 3). Each block reports the extra bytes its destination needs
// beyond the uncompressed size when it is expanded in place with no window:
// the stored bytes then sit at the end of a buffer of size + extra bytes.
#pragma once
#include <cstdint>
#include <vector>

struct LZ_ENCODED_BLOCK {
  std::vector<uint8_t> bytes;  // header and body, as stored
  uint32_t size = 0;           // uncompressed bytes
  uint32_t extra = 0;          // room past size for in-place expansion
};

// 1 on success; method 1..15. Depth bounds the match search (larger is
// slower and usually smaller).
int LzEncoder_EncodeBlock(uint32_t method, const void* data, uint32_t size, LZ_ENCODED_BLOCK* block,
                          uint32_t depth = 32);
// A "ZLIB" block (16-byte header, then a zlib stream at the given level).
int LzEncoder_EncodeZlibBlock(const void* data, uint32_t size, int level, LZ_ENCODED_BLOCK* block);
// A bare zlib stream, as compress2 writes it.
int LzEncoder_EncodeZlibStream(const void* data, uint32_t size, int level,
                               std::vector<uint8_t>* stream);
