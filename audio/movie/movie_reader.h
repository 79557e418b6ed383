// The ".mov" container: a 4096-byte header, then a chain of chunks, each
// starting with the size of the next chunk, an entry count and 12-byte
// index entries {video bytes, audio bytes, offset}. MOVIE_READER keeps up
// to four chunks in a ring and hands frames out of it in place, reading
// either from a file on its own thread or from a memory image. It is a
// state machine advanced one step per decoder tick.
//
// The file is outside bytes: the header's sizes, each chunk's size against
// the ring slot, and entry counts and offsets against their chunk are
// checked; a failure is state 8. A read that fails or comes back short
// ends the movie (state 6): no stale bytes are handed out.
#pragma once
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/file/file_handle.h"
#include "engine/thread/thread.h"

class KZHEAPINTERFACE;

static_assert(std::endian::native == std::endian::little, "movie records are read in place");

struct MOVIE_HEADER {
  uint16_t version;  // 2
  uint16_t vertical_range;  // 0: vertical vector bytes offset by 32, else 64
  uint32_t width;
  uint32_t height;
  uint32_t frame_count;
  uint32_t rate_numerator;
  uint32_t rate_denominator;
  uint32_t channels;  // 0: no audio format
  uint32_t sample_rate;  // 0: no sound
  uint32_t bytes_per_sample;
  uint32_t format_tag;  // 1: PCM
  uint32_t largest_chunk;
  uint32_t unused44;
  uint32_t first_chunk;
  uint32_t block_alignment;
  uint8_t rest[4096 - 56];
};
static_assert(sizeof(MOVIE_HEADER) == 4096);
static_assert(offsetof(MOVIE_HEADER, vertical_range) == 2 && offsetof(MOVIE_HEADER, width) == 4 &&
              offsetof(MOVIE_HEADER, frame_count) == 12 && offsetof(MOVIE_HEADER, rate_denominator) == 20 &&
              offsetof(MOVIE_HEADER, channels) == 24 && offsetof(MOVIE_HEADER, format_tag) == 36 &&
              offsetof(MOVIE_HEADER, largest_chunk) == 40 && offsetof(MOVIE_HEADER, first_chunk) == 48 &&
              offsetof(MOVIE_HEADER, block_alignment) == 52);

struct MOVIE_INDEX_ENTRY {
  uint32_t video_bytes;
  uint32_t audio_bytes;
  uint32_t offset;  // of the frame's data from the chunk's start
};
static_assert(sizeof(MOVIE_INDEX_ENTRY) == 12);

constexpr uint32_t kMovieHeaderBytes = 4096;
constexpr uint32_t kMovieMaxSide = 4096;
// A ring slot no larger than this (the ring is four of them).
constexpr uint32_t kMovieMaxChunk = 64u << 20;
constexpr uint32_t kMovieFileThreadStack = 256u * 1024u;

// 1 when the header describes a movie this decoder can play.
int Movie_CheckHeader(const MOVIE_HEADER& header);

struct MOVIE_FRAME_DESC {
  uint32_t number;
  const uint8_t* video;  // null when video_bytes is 0
  uint32_t video_bytes;
  const uint8_t* audio;  // null when audio_bytes is 0
  uint32_t audio_bytes;
};

enum : int32_t {
  MOVIE_READER_RESET = 0,
  MOVIE_READER_OPENED = 1,
  MOVIE_READER_HEADER_REQUESTED = 2,
  MOVIE_READER_HEADER_READ = 3,
  MOVIE_READER_STREAMING_STARTED = 4,
  MOVIE_READER_STREAMING = 5,
  MOVIE_READER_END = 6,
  MOVIE_READER_OPEN_FAILED = 7,
  MOVIE_READER_ERROR = 8,
};

class MOVIE_FILE;

class CODECFILE_THREAD final : public KZTHREAD {
 public:
  uint32_t Run(uint32_t start_value, uintptr_t user_data) override;
};

class MOVIE_FILE {
 public:
  MOVIE_FILE();
  ~MOVIE_FILE();
  MOVIE_FILE(const MOVIE_FILE&) = delete;
  MOVIE_FILE& operator=(const MOVIE_FILE&) = delete;

  int Open(const char16_t* path);
  int Request(void* destination, uint32_t size);
  void Seek(uint64_t position) { next_position_ = position; }
  int IsDone() { return done_.Wait(0); }
  // 1 when the file is not open or a read failed or came back short.
  int HasFailed() const;
  void WaitIdle();
  int Close();
  int IsOpen() const { return handle_.mode != KZFILEHANDLE_MODE_CLOSED; }

 private:
  friend class CODECFILE_THREAD;
  KZFILEHANDLE handle_;
  THREAD_EVENT request_;
  THREAD_EVENT done_;
  CODECFILE_THREAD thread_;
  // The pending request; a null destination ends the thread.
  uint64_t offset_ = 0;
  uint32_t count_ = 0;
  void* destination_ = nullptr;
  uint64_t next_position_ = 0;
  std::atomic<int32_t> failed_{0};
};

class MOVIE_READER {
 public:
  MOVIE_READER();
  ~MOVIE_READER();
  MOVIE_READER(const MOVIE_READER&) = delete;
  MOVIE_READER& operator=(const MOVIE_READER&) = delete;

  int OpenFile(const char16_t* path, KZHEAPINTERFACE* heap);
  void OpenMemory(const uint8_t* data, uint32_t size);
  int32_t Step();
  const MOVIE_HEADER* GetHeader() const { return header_; }
  int StartStreaming(int loop);
  const MOVIE_FRAME_DESC* NextFrame();
  void Reset();
  int32_t GetState() const { return state_; }
  // A frame the decoder could not decode ends the movie as damaged.
  void Fail() { state_ = MOVIE_READER_ERROR; }

 private:
  int RequestChunk(int32_t slot, uint32_t size);
  int ChunkArrived(int32_t slot);
  void StepStreaming();

  KZHEAPINTERFACE* heap_ = nullptr;
  int32_t source_ = 0;  // 0 file, 1 memory
  int32_t state_ = MOVIE_READER_RESET;
  MOVIE_FILE file_;
  const uint8_t* image_ = nullptr;
  uint32_t image_size_ = 0;
  uint64_t image_position_ = 0;
  MOVIE_FRAME_DESC frame_{};
  const MOVIE_HEADER* header_ = nullptr;
  MOVIE_HEADER header_copy_{};
  int32_t slot_count_ = 4;
  uint8_t* slots_[4] = {};
  uint32_t slot_sizes_[4] = {};  // bytes of the chunk each slot holds
  uint8_t* ring_ = nullptr;
  int32_t read_slot_ = 0;
  int32_t write_slot_ = 0;
  int32_t write_checked_ = 0;
  uint32_t frame_number_ = 0;
  uint32_t entry_index_ = 0;
  int32_t loop_ = 0;
  int32_t end_ = 0;
};
