/*
 * Turns an export's bytes into a file or a filled buffer, and lays an AVI container over either.
 * The container code composes little-endian words in a WRITER, which passes them to an output's
 * Write; the file output gathers them in its cache and Flush sends them to the file. The container
 * functions share one REPLAY_AVI_BLOCK and need a fixed order: header, then a begin and close pair
 * around a frame's data, then the index, then the patches. Patch offsets are absolute, so the
 * header has to start at position 0 of the output.
 */
#include "presentation/replay/export/export_output.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/file/file_system.h"
#include "presentation/replay/export/export_heap.h"

namespace export_output_local {

// Failure is sticky: once ok is 0 no further byte or seek reaches the output, so a chain of writes
// can be tested once at its end.
struct WRITER {
  HIGHLIGHTEXPORT_OUTPUT_HANDLER* out;
  int32_t ok = 1;
  void Bytes(const void* p, uint32_t n) { ok = ok && out->Write(p, n); }
  void Word(uint32_t v) {
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 24)};
    Bytes(b, 4);
  }
  void Half(uint16_t v) {
    const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    Bytes(b, 2);
  }
  void Code(const char (&c)[5]) { Bytes(c, 4); }
  // Goes out in pieces of at most 256 bytes: 1,808 zeros are seven full pieces and one of 16.
  void Zeros(uint32_t n) {
    static const uint8_t zeros[256] = {};
    while (n && ok) {
      const uint32_t k = std::min<uint32_t>(n, sizeof zeros);
      Bytes(zeros, k);
      n -= k;
    }
  }
  void At(uint32_t position, uint32_t value) {
    ok = ok && out->SetPosition(position);
    Word(value);
  }
};

}  // namespace export_output_local

HIGHLIGHTEXPORT_FILE_HANDLER::~HIGHLIGHTEXPORT_FILE_HANDLER() {
  Replay_ExportFree(cache, __LINE__);
  cache = nullptr;
  own_file.Close();
}

// cache_start is left alone, so Write sets it again before it puts bytes in the emptied cache. A
// failure keeps the cached count and raises failed, which Update reports as 0.
int32_t HIGHLIGHTEXPORT_FILE_HANDLER::Flush() {
  if (!cached) return 1;
  if (!file || !file->Write(cache, cache_start, cached)) {
    failed = 1;
    return 0;
  }
  cached = 0;
  return 1;
}

// The cache holds one contiguous run of bytes from cache_start. A write may start inside the run
// or exactly at its end; the first suits patches of bytes still cached, the second plain
// appending.
int32_t HIGHLIGHTEXPORT_FILE_HANDLER::Write(const void* bytes, uint32_t length) {
  uint32_t p = position;
  // A position outside the cached window writes the window out first.
  if (cached > 0 && (p < cache_start || p > cache_start + cached)) Flush();
  auto* data = static_cast<const uint8_t*>(bytes);
  // Too large for the cache: the cached bytes go out first, since written later they could cover
  // newer ones, then the data goes straight to the file.
  if (length > cache_capacity) {
    Flush();
    if (!file || !file->Write(data, p, length)) {
      failed = 1;
      return 0;
    }
    p += length;
    cache_start = p;
  } else {
    uint32_t remaining = length;
    while (remaining) {
      if (cached == cache_capacity) {
        if (!Flush()) return 0;
        cache_start = p;
      } else if (cached == 0) {
        cache_start = p;
      }
      // Room left from p to the window's end; it is above zero because a full cache was flushed
      // and restarted at p.
      const uint32_t n = std::min(remaining, cache_capacity + cache_start - p);
      std::memcpy(cache + (p - cache_start), data, n);
      // Overwriting inside the run must not shorten it: with 100 bytes cached from 0, four bytes
      // at 4 end at 8 and cached stays 100.
      cached = std::max(cached, p + n - cache_start);
      p += n, data += n, remaining -= n;
    }
  }
  SetPosition(p);
  return 1;
}

int32_t HIGHLIGHTEXPORT_FILE_HANDLER::Close() {
  Flush();
  if (file) file->Close();
  file = nullptr;
  return 1;
}

// Testing position first keeps capacity - position from wrapping. With capacity 100 and position
// 98, four bytes are refused and the position stays 98.
int32_t HIGHLIGHTEXPORT_BUFFER_HANDLER::Write(const void* bytes, uint32_t length) {
  if (!buffer || position > capacity || length > capacity - position) return 0;
  if (length) std::memcpy(buffer + position, bytes, length);
  position += length;
  return 1;
}

HIGHLIGHTEXPORT_FILE_HANDLER* Replay_CreateFileOutput() {
  void* memory = Replay_ExportAlloc(sizeof(HIGHLIGHTEXPORT_FILE_HANDLER), __LINE__);
  if (!memory) return nullptr;
  auto* output = new (memory) HIGHLIGHTEXPORT_FILE_HANDLER();
  output->cache = static_cast<uint8_t*>(Replay_ExportAlloc(HIGHLIGHTEXPORT_CACHE_BYTES, __LINE__));
  if (!output->cache) {
    Replay_DestroyExportOutput(output);
    return nullptr;
  }
  return output;
}

void Replay_DestroyExportOutput(HIGHLIGHTEXPORT_OUTPUT_HANDLER* output) {
  if (!output) return;
  output->~HIGHLIGHTEXPORT_OUTPUT_HANDLER();
  Replay_ExportFree(output, __LINE__);
}

int32_t Replay_OpenExportFile(HIGHLIGHTEXPORT_FILE_HANDLER* output, const char16_t* path) {
  if (!output || !path) return 0;
  // A file still open from the output's last unit is finished first.
  if (output->own_file.mode != KZFILEHANDLE_MODE_CLOSED) {
    output->Flush();
    output->own_file.Close();
  }
  KZFILE& files = File_GetFileSystem();
  files.DeleteFile(path);
  if (!files.CreateForWrite(&output->own_file, path)) return 0;
  output->file = &output->own_file;
  output->position = static_cast<uint32_t>(output->own_file.GetPosition());
  output->cached = 0;
  output->cache_start = output->position;
  return 1;
}

void Replay_BindExportFile(HIGHLIGHTEXPORT_FILE_HANDLER* output, KZFILEHANDLE* file) {
  if (!output || !file) return;
  output->file = file;
  output->position = static_cast<uint32_t>(file->GetPosition());
  output->cached = 0;
  output->cache_start = output->position;
}

int32_t Replay_WriteAviHeaderList(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out) {
  export_output_local::WRITER w{out};
  // 200 counts the type code and both parts: 4 + (8 + 56) for avih + (8 + 124) for the stream
  // list.
  w.Code("LIST"), w.Word(200), w.Code("hdrl");
  return w.ok;
}

int32_t Replay_WriteAviMainHeader(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out) {
  export_output_local::WRITER w{out};
  w.Code("avih"), w.Word(56);
  w.Word(REPLAY_AVI_FRAME_MICROSECONDS), w.Word(10000000), w.Word(0), w.Word(0x10010);
  w.Word(0), w.Word(0), w.Word(1), w.Word(0);  // frames (patched), initial, streams, buffer
  w.Word(0), w.Word(0), w.Zeros(16);          // width, height (patched), reserved
  return w.ok;
}

int32_t Replay_WriteAviStreamHeader(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out) {
  export_output_local::WRITER w{out};
  w.Code("strh"), w.Word(64), w.Code("vids"), w.Code("MJPG");
  w.Word(0), w.Word(0), w.Word(0);                                    // flags, priority and language, initial
  w.Word(REPLAY_AVI_FRAME_MICROSECONDS), w.Word(1000000), w.Word(0);  // scale, rate, start
  w.Word(68), w.Word(0), w.Word(0xFFFFFFFFu), w.Word(0), w.Zeros(16);  // length (patched) .. rectangle
  return w.ok;
}

int32_t Replay_WriteAviStreamFormat(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out, const REPLAY_AVI_BLOCK* block) {
  export_output_local::WRITER w{out};
  w.Code("strf"), w.Word(40), w.Word(40), w.Word(block->width), w.Word(block->height);
  w.Half(1), w.Half(24), w.Code("MJPG"), w.Word(block->width * block->height), w.Zeros(16);
  return w.ok;
}

int32_t Replay_WriteAviStreamList(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out, const REPLAY_AVI_BLOCK* block) {
  export_output_local::WRITER w{out};
  w.Code("LIST"), w.Word(124), w.Code("strl");
  return w.ok && Replay_WriteAviStreamHeader(out) && Replay_WriteAviStreamFormat(out, block);
}

int32_t Replay_WriteAviHeader(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out, REPLAY_AVI_BLOCK* block, uint32_t width,
                              uint32_t height) {
  if (!out || !block) return 0;
  block->byte_count = 0;
  block->frames = 0;
  block->width = width;
  block->height = height;
  export_output_local::WRITER w{out};
  w.Code("RIFF"), w.Word(0), w.Code("AVI ");
  if (!w.ok || !Replay_WriteAviHeaderList(out) || !Replay_WriteAviMainHeader(out) ||
      !Replay_WriteAviStreamList(out, block))
    return 0;
  // The lists end at 220; 8 + 1808 bytes of padding reach 2036, and the 12 bytes that open the
  // movi list end the header at 2048.
  w.Code("JUNK"), w.Word(1808), w.Zeros(1808);
  w.Code("LIST"), w.Word(0), w.Code("movi");
  return w.ok;
}

int32_t Replay_BeginAviChunk(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out, REPLAY_AVI_BLOCK* block, uint32_t* data_start) {
  if (!out || !block || block->frames >= REPLAY_AVI_MAX_FRAMES) return 0;
  block->chunk_position[block->frames] = out->GetPosition();
  export_output_local::WRITER w{out};
  w.Code("00db"), w.Word(0);
  if (data_start) *data_start = out->GetPosition();
  return w.ok;
}

int32_t Replay_CloseAviChunk(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out, REPLAY_AVI_BLOCK* block, uint32_t data_start) {
  if (!out || !block || block->frames >= REPLAY_AVI_MAX_FRAMES) return 0;
  export_output_local::WRITER w{out};
  // The position has to be at the end of the frame's data here, as the size is measured from it.
  uint32_t end = out->GetPosition();
  uint32_t size = end - data_start;
  // RIFF chunks are kept to even lengths: 1,001 data bytes gain a zero, size becomes 1002 and
  // byte_count grows by 1010.
  if (size & 1) {
    w.Zeros(1);
    ++size, ++end;
  }
  w.At(data_start - 4, size);
  // Back to the end of the chunk, where the next one or the index is appended.
  w.ok = w.ok && out->SetPosition(end);
  block->data_size[block->frames] = size;
  block->byte_count += size + 8;
  ++block->frames;
  return w.ok;
}

int32_t Replay_WriteAviIndex(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out, REPLAY_AVI_BLOCK* block) {
  if (!out || !block) return 0;
  block->index_position = out->GetPosition();
  export_output_local::WRITER w{out};
  const uint32_t frames = std::min(block->frames, REPLAY_AVI_MAX_FRAMES);
  w.Code("idx1"), w.Word(frames * 16);
  // byte_count takes in the index for the RIFF size; index_size lets the patch subtract it for the
  // movi size. A second call would count the index twice.
  block->byte_count += frames * 16 + 8;
  block->index_size = frames * 16 + 8;
  for (uint32_t i = 0; i < frames && w.ok; ++i)
    w.Code("00db"), w.Word(16), w.Word(block->chunk_position[i]), w.Word(block->data_size[i]);
  return w.ok;
}

int32_t Replay_PatchAviHeader(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out, const REPLAY_AVI_BLOCK* block) {
  if (!out || !block) return 0;
  export_output_local::WRITER w{out};
  // Needs the index written first. One frame of 1,002 bytes gives byte_count 1010 + 24 = 1034: the
  // file is 3,082 bytes long, the RIFF size 3074 and, at 2040, the movi size 1034 - 24 + 4 = 1014.
  w.At(4, block->byte_count + 2040);
  w.At(48, block->frames);
  w.At(64, block->width), w.At(68, block->height);
  w.At(140, block->frames);
  w.At(184, block->width), w.At(188, block->height);
  w.At(200, block->width * block->height);
  w.At(2040, block->byte_count - block->index_size + 4);
  return w.ok;
}
