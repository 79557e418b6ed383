// Reading one package block: plainly in one read, compressed as one unit,
// or as a chunk table by detail level, the chunks stored plainly or as one
// zlib stream that is inflated straight into the chunks.
#pragma once
#include <cstdint>

#include "engine/codec/chunk_table.h"

class KZFILEHANDLE;

// The streamed path keeps the inflate state and window in the first bytes of
// the work buffer and buffers file bytes in the rest.
constexpr uint32_t KZPACKAGE_INFLATE_WORK_BYTES = 43012;
constexpr uint32_t KZPACKAGE_STREAM_MIN_WORK = 44036;
constexpr uint32_t KZPACKAGE_STREAM_MIN_STORED = 20;

// File_LayoutPackageChunks and File_TranslateChunkOffset (engine/codec/
// chunk_table.h) lay the chunks out; this one also gives how far the run of
// chunks placed back to back from source_offset extends in the destination
// (the last run ends at level_size, the block's size at the level).
uint32_t File_TranslateChunkOffset(uint32_t source_offset, uint32_t pair_count, const KZCHUNK_TRANSLATION* pairs,
                                   uint32_t* out_run_length, uint32_t level_size);

// 1 on success. size is the destination's room: the block's full size, or
// with a chunk table the size at the detail level (File_LayoutPackageChunks).
// A chunk whose place lies outside the destination fails the read.
int File_ReadPackageBlock(KZFILEHANDLE* file, void* destination, uint64_t file_offset, uint32_t stored_size,
                          uint32_t size, void* work, uint32_t work_size, const KZCHUNK_TABLE* chunks,
                          const KZCHUNK_TRANSLATION* pairs, uint32_t level);
