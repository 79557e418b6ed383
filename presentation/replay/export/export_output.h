// Where an export writes: a file output with a 48 KB write-back cache, or a
// buffer output over memory of the caller's; and the AVI container laid
// over an output: a fixed 2,048-byte header, one "00db" chunk per frame, an
// "idx1" index, then patches of the header's sizes and counts. One motion-
// JPEG stream at 24 frames a second, at most 1,024 frames.
//
// An output is used by one thread at a time (created and bound on the main
// thread, written by the export worker, closed after it has finished).
// Positions are 32-bit, as the container's are.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/file/file_handle.h"

class HIGHLIGHTEXPORT_OUTPUT_HANDLER {
 public:
  virtual ~HIGHLIGHTEXPORT_OUTPUT_HANDLER() = default;
  // Writes at the position and advances it; 1, or 0 on failure.
  virtual int32_t Write(const void* bytes, uint32_t length) = 0;
  // Accepts the finished output; the answer decides the export's success.
  virtual int32_t Commit(void* owner, uint32_t message_text_id) = 0;
  virtual int32_t IsComplete() { return 1; }
  virtual int32_t Close() = 0;
  virtual uint32_t GetPosition() = 0;
  virtual int32_t SetPosition(uint32_t position) = 0;
  virtual int32_t GetKind() = 0;  // 1 file, 2 buffer
  // Per-frame health: 0 means the export must stop.
  virtual int32_t Update(float) { return 0; }
  virtual void Cancel() {}
};

constexpr uint32_t HIGHLIGHTEXPORT_CACHE_BYTES = 0xC000;

class HIGHLIGHTEXPORT_FILE_HANDLER final : public HIGHLIGHTEXPORT_OUTPUT_HANDLER {
 public:
  // Frees the cache and closes the own file.
  ~HIGHLIGHTEXPORT_FILE_HANDLER() override;
  int32_t Write(const void* bytes, uint32_t length) override;
  int32_t Commit(void*, uint32_t) override { return 1; }
  int32_t Close() override;
  uint32_t GetPosition() override { return position; }
  int32_t SetPosition(uint32_t p) override {
    position = p;
    return 1;
  }
  int32_t GetKind() override { return 1; }
  int32_t Update(float) override { return failed ? 0 : 1; }
  // Writes what the cache holds at its start; 0 (failed set) on failure.
  int32_t Flush();

  KZFILEHANDLE own_file;
  KZFILEHANDLE* file = nullptr;  // the own record, or a file the caller owns
  uint32_t position = 0;
  int32_t failed = 0;
  uint8_t* cache = nullptr;
  uint32_t cache_capacity = HIGHLIGHTEXPORT_CACHE_BYTES;
  uint32_t cached = 0;
  uint32_t cache_start = 0;
};

// The buffer output checks its capacity: a write past it fails and writes
// nothing.
class HIGHLIGHTEXPORT_BUFFER_HANDLER final : public HIGHLIGHTEXPORT_OUTPUT_HANDLER {
 public:
  int32_t Write(const void* bytes, uint32_t length) override;
  int32_t Commit(void*, uint32_t) override { return 0; }
  int32_t Close() override { return 1; }
  uint32_t GetPosition() override { return position; }
  int32_t SetPosition(uint32_t p) override {
    position = p;
    return 1;
  }
  int32_t GetKind() override { return 2; }
  int32_t Update(float) override { return 1; }

  uint8_t* buffer = nullptr;
  uint32_t capacity = 0;
  uint32_t position = 0;
};

// A file output and its cache from the export heap; null when either
// cannot be had. Replay_DestroyExportOutput runs the destructor and frees it.
HIGHLIGHTEXPORT_FILE_HANDLER* Replay_CreateFileOutput();
void Replay_DestroyExportOutput(HIGHLIGHTEXPORT_OUTPUT_HANDLER* output);
// Deletes the file at the path and creates it for writing into the
// output's own record; 0 on failure.
int32_t Replay_OpenExportFile(HIGHLIGHTEXPORT_FILE_HANDLER* output, const char16_t* path);
// Binds a file the caller owns and keeps open: the position starts at the
// file's current position.
void Replay_BindExportFile(HIGHLIGHTEXPORT_FILE_HANDLER* output, KZFILEHANDLE* file);

constexpr uint32_t REPLAY_AVI_MAX_FRAMES = 1024;
constexpr uint32_t REPLAY_AVI_HEADER_BYTES = 2048;
// 1/24 s in microseconds, truncated.
constexpr uint32_t REPLAY_AVI_FRAME_MICROSECONDS = static_cast<uint32_t>(0.041666668f * 1000000.0f);

// The AVI bookkeeping block: 8,216 bytes from the export heap, cleared when
// an AVI export starts.
struct REPLAY_AVI_BLOCK {
  uint32_t width;
  uint32_t height;
  uint32_t byte_count;      // movi data: each chunk's padded size + 8, then the index
  uint32_t index_size;      // frames x 16 + 8
  uint32_t index_position;
  uint32_t frames;
  uint32_t chunk_position[REPLAY_AVI_MAX_FRAMES];
  uint32_t data_size[REPLAY_AVI_MAX_FRAMES];
};
static_assert(sizeof(REPLAY_AVI_BLOCK) == 8216, "the AVI block is 8,216 bytes");

// Offsets 0..2047 with placeholders where the patches go; the byte and
// frame counts restart and the sizes are the source picture's. 0 when a
// write failed.
int32_t Replay_WriteAviHeader(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out, REPLAY_AVI_BLOCK* block, uint32_t width,
                              uint32_t height);
int32_t Replay_WriteAviHeaderList(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out);
int32_t Replay_WriteAviMainHeader(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out);
int32_t Replay_WriteAviStreamList(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out, const REPLAY_AVI_BLOCK* block);
int32_t Replay_WriteAviStreamHeader(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out);
int32_t Replay_WriteAviStreamFormat(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out, const REPLAY_AVI_BLOCK* block);
// A frame chunk's start: the chunk position kept, "00db" and a placeholder
// size written; the position after the size word, for the close. 0 when
// the block is full (the frame is not written) or a write failed.
int32_t Replay_BeginAviChunk(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out, REPLAY_AVI_BLOCK* block, uint32_t* data_start);
// Pads the data to even length, patches the size and counts the frame.
int32_t Replay_CloseAviChunk(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out, REPLAY_AVI_BLOCK* block, uint32_t data_start);
int32_t Replay_WriteAviIndex(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out, REPLAY_AVI_BLOCK* block);
// The sizes and counts into the header; the position is left at the last
// patch (the output is closed next).
int32_t Replay_PatchAviHeader(HIGHLIGHTEXPORT_OUTPUT_HANDLER* out, const REPLAY_AVI_BLOCK* block);
