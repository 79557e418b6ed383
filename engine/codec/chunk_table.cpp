#include "engine/codec/chunk_table.h"

uint32_t File_LayoutPackageChunks(uint32_t level, uint32_t count, const KZPACKAGE_CHUNK* chunks,
                                  KZCHUNK_TRANSLATION* pairs) {
  if (level > KZCHUNK_MAX_LEVEL) level = KZCHUNK_MAX_LEVEL;
  if (count == 0) return 0;
  // The pairs double as scratch: their destination words hold the chunk
  // indices in source order (an insertion sort, so equal offsets keep table
  // order) until each pair is filled in.
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t j = i;
    while (j > 0 && chunks[pairs[j - 1].destination_offset].source_offset > chunks[i].source_offset) {
      pairs[j].destination_offset = pairs[j - 1].destination_offset;
      --j;
    }
    pairs[j].destination_offset = i;
  }
  uint64_t position = chunks[pairs[0].destination_offset].source_offset;
  for (uint32_t k = 0; k < count; ++k) {
    const KZPACKAGE_CHUNK& c = chunks[pairs[k].destination_offset];
    uint64_t align = uint64_t{1} << File_ChunkAlignShift(c);
    position = (position + align - 1) & ~(align - 1);
    if (position > 0xFFFFFFFEu) return 0xFFFFFFFFu;
    pairs[k].source_offset = c.source_offset;
    pairs[k].destination_offset = static_cast<uint32_t>(position);
    if (File_ChunkLevel(c) >= level) position += File_ChunkSize(c);
  }
  if (position > 0xFFFFFFFEu) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(position);
}

uint32_t File_TranslateChunkOffset(uint32_t source_offset, uint32_t pair_count,
                                   const KZCHUNK_TRANSLATION* pairs) {
  // Binary search for the last pair whose source offset is not above it.
  uint32_t lo = 0, hi = pair_count;
  while (lo < hi) {
    uint32_t mid = lo + (hi - lo) / 2;
    if (pairs[mid].source_offset <= source_offset)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo == 0) return source_offset;
  const KZCHUNK_TRANSLATION& p = pairs[lo - 1];
  return p.destination_offset + (source_offset - p.source_offset);
}
