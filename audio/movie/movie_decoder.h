// The decoder a movie player owns for one movie: it drives the container
// reader, applies the header, lays its two frames out in the caller's work
// area, keeps the movie clock, decodes up to the frame the clock asks for
// (at most 4 a tick), hands each frame's audio to its owner and writes the
// newest picture into the owner's pixel area bottom row first.
#pragma once
#include <cstdint>

#include "audio/movie/movie_frame.h"
#include "audio/movie/movie_reader.h"

class KZHEAPINTERFACE;
class MOVIE_DECODER;

using MOVIE_VIDEO_FORMAT_FN = int (*)(int32_t width, int32_t height, int32_t format, MOVIE_DECODER* decoder);
using MOVIE_AUDIO_FORMAT_FN = int (*)(int32_t channels, int32_t sample_rate, int32_t bytes_per_sample,
                                      int32_t format_tag, int32_t block_alignment, MOVIE_DECODER* decoder);
using MOVIE_AUDIO_DATA_FN = int (*)(const uint8_t* data, uint32_t bytes, MOVIE_DECODER* decoder);
using MOVIE_FIRST_FRAME_FN = int (*)(MOVIE_DECODER* decoder);

class MOVIE_DECODER {
 public:
  explicit MOVIE_DECODER(KZHEAPINTERFACE* heap);
  ~MOVIE_DECODER();
  MOVIE_DECODER(const MOVIE_DECODER&) = delete;
  MOVIE_DECODER& operator=(const MOVIE_DECODER&) = delete;

  void SetOutputFormat(int32_t code) { output_format = code; }
  int OpenFile(const char16_t* path);
  void OpenMemory(const uint8_t* data, uint32_t size);
  // The reader's state after this tick (3 header read, 4 and 5 streaming,
  // 6 end, 7 not opened, 8 error; 1 and 2 while the header is read).
  int32_t Tick(uint32_t elapsed_ms, uint8_t* pixels, int32_t pitch, int32_t* frame_ready);
  void Stop();
  void ApplyHeader(const MOVIE_HEADER& header);
  int AllocateFrames();
  void ReleaseFrames();
  // 0 when the frame is damaged.
  int DecodeFrame(const MOVIE_FRAME_DESC& frame);
  void OutputFrame(uint8_t* pixels, int32_t pitch);

  // Given by the player's Start: its buffer's start.
  void SetWorkArea(uint8_t* area) { work_area = area; }
  uint32_t GetWorkSize() const { return work_size; }
  const MOVIE_FRAME* CurrentFrame() const { return current; }

  MOVIE_VIDEO_FORMAT_FN on_video_format = nullptr;
  MOVIE_AUDIO_FORMAT_FN on_audio_format = nullptr;
  MOVIE_AUDIO_DATA_FN on_audio_data = nullptr;
  MOVIE_FIRST_FRAME_FN on_first_frame = nullptr;
  KZHEAPINTERFACE* heap = nullptr;
  int32_t vertical_range = 0;
  MOVIE_READER reader;
  int32_t output_format = 4;
  int32_t width = 0;
  int32_t height = 0;
  float frames_per_second = 0.0f;
  int32_t loop = 0;
  int32_t frames_allocated = 0;
  uint32_t work_size = 0;
  uint8_t* work_area = nullptr;
  MOVIE_BLOCKS blocks;
  MOVIE_FRAME frame_a;
  MOVIE_FRAME frame_b;
  MOVIE_FRAME* current = nullptr;
  MOVIE_FRAME* reference = nullptr;
  MOVIE_MOTION motion;
  uint32_t frame_count = 0;
  uint32_t frames_decoded = 0;
  int32_t motion_stamp = -1;
  uint32_t clock_ms = 0;
  int32_t clock_paused = 0;
  int32_t decoded_any = 0;
  int32_t ended = 0;
  int32_t first_frame_shown = 0;
};

// The frame the clock asks for: trunc(clock x 0.001 x fps + 0.5) + 1,
// wrapped (looping) or held at the frame count.
uint32_t Movie_TargetFrame(uint32_t clock_ms, float frames_per_second, uint32_t frame_count, int loop);
