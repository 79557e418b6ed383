#include "engine/resource/package_reader.h"

#include "engine/codec/lz_block.h"
#include "engine/codec/zlib_stream.h"
#include "engine/file/file_handle.h"
#include "engine/memory/memory.h"

namespace package_reader_local {

// Deals inflated bytes out to the chunks in table order.
struct CHUNK_SINK {
  const KZCHUNK_TABLE* table;
  const KZCHUNK_TRANSLATION* pairs;
  uint8_t* destination;
  uint32_t size;
  uint32_t level;
  uint32_t chunk;   // current chunk
  uint32_t filled;  // bytes of it received
  int failed;
};

// Destination of a chunk, or null when it does not fit (or is skipped).
uint8_t* ChunkDestination(CHUNK_SINK* s, uint32_t index) {
  const KZPACKAGE_CHUNK& c = s->table->chunks[index];
  uint32_t at = File_TranslateChunkOffset(c.source_offset, s->table->count, s->pairs);
  uint32_t n = File_ChunkSize(c);
  if (at > s->size || n > s->size - at) return nullptr;
  return s->destination + at;
}

int Sink(void* context, const uint8_t* bytes, uint32_t count) {
  CHUNK_SINK* s = static_cast<CHUNK_SINK*>(context);
  while (count > 0) {
    if (s->chunk >= s->table->count) return 1;  // everything received: stop
    const KZPACKAGE_CHUNK& c = s->table->chunks[s->chunk];
    uint32_t n = File_ChunkSize(c);
    uint32_t take = n - s->filled;
    if (take > count) take = count;
    if (File_ChunkLevel(c) >= s->level && take > 0) {
      uint8_t* d = ChunkDestination(s, s->chunk);
      if (!d) {
        s->failed = 1;
        return 1;
      }
      Util_CopyMemory(d + s->filled, bytes, take);
    }
    s->filled += take;
    bytes += take;
    count -= take;
    if (s->filled == n) {
      ++s->chunk;
      s->filled = 0;
      while (s->chunk < s->table->count && File_ChunkSize(s->table->chunks[s->chunk]) == 0) ++s->chunk;
    }
  }
  return s->chunk >= s->table->count ? 1 : 0;
}

struct FILE_SOURCE {
  KZFILEHANDLE* file;
  uint64_t offset;
  uint32_t remaining;
  uint8_t* buffer;
  uint32_t buffer_size;
  int failed;
};

uint32_t Source(void* context, const uint8_t** bytes) {
  FILE_SOURCE* s = static_cast<FILE_SOURCE*>(context);
  if (s->remaining == 0 || s->failed) return 0;
  uint32_t n = s->remaining < s->buffer_size ? s->remaining : s->buffer_size;
  if (!s->file->Read(s->buffer, s->offset, n)) {
    s->failed = 1;
    return 0;
  }
  s->offset += n;
  s->remaining -= n;
  *bytes = s->buffer;
  return n;
}

}  // namespace package_reader_local

uint32_t File_TranslateChunkOffset(uint32_t source_offset, uint32_t pair_count, const KZCHUNK_TRANSLATION* pairs,
                                   uint32_t* out_run_length, uint32_t level_size) {
  uint32_t at = File_TranslateChunkOffset(source_offset, pair_count, pairs);
  if (!out_run_length) return at;
  *out_run_length = 0;
  uint32_t lo = 0, hi = pair_count;
  while (lo < hi) {
    uint32_t mid = lo + (hi - lo) / 2;
    if (pairs[mid].source_offset <= source_offset) lo = mid + 1;
    else hi = mid;
  }
  if (lo == 0) return at;
  uint32_t k = lo - 1;
  uint32_t end = level_size;
  for (; k + 1 < pair_count; ++k) {
    uint64_t source_gap = uint64_t{pairs[k + 1].source_offset} - pairs[k].source_offset;
    uint64_t dest_gap = uint64_t{pairs[k + 1].destination_offset} - pairs[k].destination_offset;
    if (source_gap != dest_gap) {
      end = pairs[k + 1].destination_offset;
      break;
    }
  }
  *out_run_length = end > at ? end - at : 0;
  return at;
}

int File_ReadPackageBlock(KZFILEHANDLE* file, void* destination, uint64_t file_offset, uint32_t stored_size,
                          uint32_t size, void* work, uint32_t work_size, const KZCHUNK_TABLE* chunks,
                          const KZCHUNK_TRANSLATION* pairs, uint32_t level) {
  using namespace package_reader_local;
  if (level > KZCHUNK_MAX_LEVEL) level = KZCHUNK_MAX_LEVEL;
  if (!chunks || chunks->count == 0) {
    if (stored_size == size) return file->Read(destination, file_offset, size);
    return file->ReadAndDecompress(destination, file_offset, stored_size, size, work, work_size) ? 1 : 0;
  }
  uint64_t full = 0;
  for (uint32_t i = 0; i < chunks->count; ++i) full += File_ChunkSize(chunks->chunks[i]);
  CHUNK_SINK sink{chunks, pairs, static_cast<uint8_t*>(destination), size, level, 0, 0, 0};
  if (stored_size == full) {
    uint64_t at = file_offset;
    for (uint32_t i = 0; i < chunks->count; ++i) {
      const KZPACKAGE_CHUNK& c = chunks->chunks[i];
      uint32_t n = File_ChunkSize(c);
      if (File_ChunkLevel(c) >= level && n > 0) {
        uint8_t* d = ChunkDestination(&sink, i);
        if (!d || !file->Read(d, at, n)) return 0;
      }
      at += n;
    }
    return 1;
  }
  if (work_size < KZPACKAGE_STREAM_MIN_WORK || stored_size < KZPACKAGE_STREAM_MIN_STORED || !work) return 0;
  uint8_t head[KZPACKAGE_STREAM_MIN_STORED];
  if (!file->Read(head, file_offset, sizeof head)) return 0;
  uint64_t offset = file_offset;
  uint32_t remaining = stored_size;
  if (!File_IsZlibHeader(head[0], head[1])) {
    if (Util_LoadBigEndian32(head) != KZZLIB_BLOCK_TAG) return 0;
    offset += sizeof(KZZLIB_BLOCK_HEADER);
    remaining -= sizeof(KZZLIB_BLOCK_HEADER);
  }
  uint8_t* w = static_cast<uint8_t*>(work);
  FILE_SOURCE source{file, offset, remaining, w + KZPACKAGE_INFLATE_WORK_BYTES,
                     work_size - KZPACKAGE_INFLATE_WORK_BYTES, 0};
  while (sink.chunk < chunks->count && File_ChunkSize(chunks->chunks[sink.chunk]) == 0) ++sink.chunk;
  File_InflateBack(w, KZPACKAGE_INFLATE_WORK_BYTES, Sink, &sink, Source, &source);
  // Success means every chunk got its bytes: a stream that ends early would
  // leave stale bytes in a block reported as read.
  return !sink.failed && !source.failed && sink.chunk >= chunks->count ? 1 : 0;
}
