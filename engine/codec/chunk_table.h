// Chunk tables of package blocks stored in detail levels.
//
// A table is little-endian: a 32-bit count, then per chunk a packed word
// (bits 10-31 size, bits 5-9 alignment exponent, bits 0-4 level) and the
// chunk's offset in the block laid out with every level present. Reading a
// block at level v keeps the chunks of level v and above; the others take no
// space but their alignment padding. The layout gives each chunk a
// destination offset; source offsets are translated through it.
#pragma once
#include <cstdint>

struct KZPACKAGE_CHUNK {
  uint32_t packed;
  uint32_t source_offset;
};
static_assert(sizeof(KZPACKAGE_CHUNK) == 8, "chunk entry is two words");

struct KZCHUNK_TABLE {
  uint32_t count;
  KZPACKAGE_CHUNK chunks[1];  // count entries
};
static_assert(sizeof(KZCHUNK_TABLE) == 12, "chunk table header");

// (source offset, destination offset) of one chunk at the chosen level.
struct KZCHUNK_TRANSLATION {
  uint32_t source_offset;
  uint32_t destination_offset;
};
static_assert(sizeof(KZCHUNK_TRANSLATION) == 8, "translation pair");

constexpr uint32_t KZCHUNK_MAX_LEVEL = 31;

inline uint32_t File_ChunkSize(const KZPACKAGE_CHUNK& c) { return c.packed >> 10; }
inline uint32_t File_ChunkAlignShift(const KZPACKAGE_CHUNK& c) { return (c.packed >> 5) & 31; }
inline uint32_t File_ChunkLevel(const KZPACKAGE_CHUNK& c) { return c.packed & 31; }

// Fills count pairs (sorted by source offset) for detail level (above 30
// counts as 31) and returns the bytes the block needs at that level, or
// 0xFFFFFFFF when the layout does not fit in 32 bits.
uint32_t File_LayoutPackageChunks(uint32_t level, uint32_t count, const KZPACKAGE_CHUNK* chunks,
                                  KZCHUNK_TRANSLATION* pairs);
// Destination offset of a source offset: the pair with the largest source
// offset not above it, plus the distance from that offset. An offset before
// every pair is returned unchanged.
uint32_t File_TranslateChunkOffset(uint32_t source_offset, uint32_t pair_count,
                                   const KZCHUNK_TRANSLATION* pairs);
