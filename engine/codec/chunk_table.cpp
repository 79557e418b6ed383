/*
 * Turns a package block's chunk table into a source-to-destination offset map for one detail
 * level. The layout heap-sorts chunk indices inside the caller's pair array, then walks them in
 * that order, replacing each index with its final pair. Translation binary-searches the finished
 * pairs, so it depends on the order the layout left.
 */
#include "engine/codec/chunk_table.h"

namespace chunk_table_local {

// Heap sort is not stable; the index tie-break is what keeps equal offsets in table order.
bool Before(const KZPACKAGE_CHUNK* chunks, uint32_t a, uint32_t b) {
  if (chunks[a].source_offset != chunks[b].source_offset)
    return chunks[a].source_offset < chunks[b].source_offset;
  return a < b;
}

void SiftDown(const KZPACKAGE_CHUNK* chunks, KZCHUNK_TRANSLATION* pairs, uint32_t root, uint32_t n) {
  for (;;) {
    // Computed in 64 bits, since doubling a large root could wrap and pass the bound test.
    uint64_t child = uint64_t{root} * 2 + 1;
    if (child >= n) return;
    uint32_t c = static_cast<uint32_t>(child);
    if (c + 1 < n && Before(chunks, pairs[c].destination_offset, pairs[c + 1].destination_offset)) ++c;
    if (!Before(chunks, pairs[root].destination_offset, pairs[c].destination_offset)) return;
    // Only destination words move; the source words are not filled until the layout pass.
    uint32_t t = pairs[root].destination_offset;
    pairs[root].destination_offset = pairs[c].destination_offset;
    pairs[c].destination_offset = t;
    root = c;
  }
}

void SortIndices(const KZPACKAGE_CHUNK* chunks, KZCHUNK_TRANSLATION* pairs, uint32_t n) {
  for (uint32_t i = n / 2; i-- > 0;) SiftDown(chunks, pairs, i, n);
  for (uint32_t end = n; end-- > 1;) {
    uint32_t t = pairs[0].destination_offset;
    pairs[0].destination_offset = pairs[end].destination_offset;
    pairs[end].destination_offset = t;
    SiftDown(chunks, pairs, 0, end);
  }
}

}  // namespace chunk_table_local

uint32_t File_LayoutPackageChunks(uint32_t level, uint32_t count, const KZPACKAGE_CHUNK* chunks,
                                  KZCHUNK_TRANSLATION* pairs) {
  if (level > KZCHUNK_MAX_LEVEL) level = KZCHUNK_MAX_LEVEL;
  if (count == 0) return 0;
  // The pairs double as scratch: their destination words hold the chunk
  // indices, sorted by source offset (equal offsets in table order). A heap
  // sort keeps a hostile table of many chunks at n log n.
  for (uint32_t i = 0; i < count; ++i) pairs[i].destination_offset = i;
  chunk_table_local::SortIndices(chunks, pairs, count);
  uint64_t position = chunks[pairs[0].destination_offset].source_offset;
  for (uint32_t k = 0; k < count; ++k) {
    // The index must be read before this pair is overwritten below; later pairs still hold theirs.
    const KZPACKAGE_CHUNK& c = chunks[pairs[k].destination_offset];
    uint64_t align = uint64_t{1} << File_ChunkAlignShift(c);
    position = (position + align - 1) & ~(align - 1);
    // 0xFFFFFFFF is the failure result, so no position may reach it.
    if (position > 0xFFFFFFFEu) return 0xFFFFFFFFu;
    pairs[k].source_offset = c.source_offset;
    pairs[k].destination_offset = static_cast<uint32_t>(position);
    // A dropped chunk leaves position at its aligned start. At level 2, 16-aligned chunks of size
    // 100, 50 (level 0) and 8 from offset 0 land at 0, 112 and 112, returning 120.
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
  // Zero means no pair starts at or before the offset, which includes an empty table.
  if (lo == 0) return source_offset;
  const KZCHUNK_TRANSLATION& p = pairs[lo - 1];
  return p.destination_offset + (source_offset - p.source_offset);
}
