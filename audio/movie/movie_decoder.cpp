#include "audio/movie/movie_decoder.h"

#include <cstring>

#include "audio/movie/movie_transform.h"

namespace movie_decoder_local {
constexpr int32_t kBorder = 16;
inline uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
}  // namespace movie_decoder_local

namespace D = movie_decoder_local;

uint32_t Movie_TargetFrame(uint32_t clock_ms, float fps, uint32_t frame_count, int loop) {
  uint32_t target = uint32_t(double(clock_ms) * 0.001 * double(fps) + 0.5) + 1;
  if (target >= frame_count) target = loop ? target % frame_count : frame_count;
  return target;
}

MOVIE_DECODER::MOVIE_DECODER(KZHEAPINTERFACE* h) : heap(h) {
  motion.heap = h;
  blocks.heap = h;
  Movie_GetColourTables();
}

MOVIE_DECODER::~MOVIE_DECODER() {
  ReleaseFrames();
  reader.Reset();
}

int MOVIE_DECODER::OpenFile(const char16_t* path) {
  work_area = nullptr;
  work_size = 0;
  clock_paused = 0;
  first_frame_shown = 0;
  return reader.OpenFile(path, heap);
}

void MOVIE_DECODER::OpenMemory(const uint8_t* data, uint32_t size) {
  work_area = nullptr;
  work_size = 0;
  clock_paused = 0;
  first_frame_shown = 0;
  reader.OpenMemory(data, size);
}

void MOVIE_DECODER::ApplyHeader(const MOVIE_HEADER& h) {
  vertical_range = h.vertical_range;
  width = int32_t(h.width);
  height = int32_t(h.height);
  frame_count = h.frame_count;
  frames_per_second = float(h.rate_numerator) / float(h.rate_denominator);
  if (on_video_format) on_video_format(width, height, output_format, this);
  if (h.channels && on_audio_format)
    on_audio_format(int32_t(h.channels), int32_t(h.sample_rate), int32_t(h.bytes_per_sample),
                    int32_t(h.format_tag), int32_t(h.block_alignment), this);
  work_size = 2 * MOVIE_FRAME::Size(width, height, D::kBorder);
  frames_decoded = 0;
  clock_ms = 0;
  motion_stamp = -1;
  frames_allocated = clock_paused = decoded_any = ended = first_frame_shown = 0;
}

int MOVIE_DECODER::AllocateFrames() {
  const uint32_t size = MOVIE_FRAME::Size(width, height, D::kBorder);
  std::memset(work_area, 0, size_t(2) * size);
  frame_a.Layout(width, height, D::kBorder, work_area);
  frame_b.Layout(width, height, D::kBorder, work_area + size);
  if (!motion.Allocate(width, height, D::kBorder) ||
      !blocks.Allocate(width, height, D::kBorder, heap))
    return 0;
  current = &frame_b;
  reference = &frame_a;
  return 1;
}

void MOVIE_DECODER::ReleaseFrames() {
  reader.Reset();
  work_area = nullptr;
  work_size = 0;
  motion.Release();
  blocks.Release();
  frames_allocated = 0;
  current = reference = nullptr;
}

void MOVIE_DECODER::Stop() {
  const int32_t s = reader.GetState();
  if (s >= MOVIE_READER_OPENED && s <= MOVIE_READER_STREAMING) {
    ended = 1;
    ReleaseFrames();
  }
}

int MOVIE_DECODER::DecodeFrame(const MOVIE_FRAME_DESC& f) {
  if (f.audio && on_audio_data) on_audio_data(f.audio, f.audio_bytes, this);
  if (frames_decoded == 0 && on_first_frame) on_first_frame(this);
  // A frame without picture bytes keeps the picture on screen.
  if (f.video) {
    MOVIE_FRAME* t = current;
    current = reference;
    reference = t;
    const uint8_t* v = f.video;
    if (f.video_bytes < 8) return 0;
    const uint32_t motion_bytes = D::Read16(v + 2);
    if (uint64_t(8) + motion_bytes > f.video_bytes) return 0;
    const uint8_t* block_part = v + 8 + motion_bytes;
    if (!blocks.ReadHeader(block_part, f.video_bytes - 8 - motion_bytes, current)) return 0;
    if (v[1] != 0) {
      motion.Clear();
    } else {
      reference->ExtendEdges();
      if (motion_stamp != int32_t(frames_decoded)) {
        motion.SaveVectors();
        motion_stamp = int32_t(frames_decoded);
      }
      if (!motion.Decode(v + 8, motion_bytes, current, reference, vertical_range)) return 0;
      motion.Compensate();
    }
    if (!blocks.DecodePlanes(current)) return 0;
  }
  if (++frames_decoded == frame_count && loop) frames_decoded = 0;
  return 1;
}

void MOVIE_DECODER::OutputFrame(uint8_t* pixels, int32_t pitch) {
  uint8_t* first = pixels + intptr_t(height - 1) * pitch;
  switch (output_format) {
    case MOVIE_OUTPUT_UYVY: Movie_OutputUYVY(current, first, -pitch); break;
    case MOVIE_OUTPUT_YUY2: Movie_OutputYUY2(current, first, -pitch); break;
    case MOVIE_OUTPUT_RGB: Movie_OutputRGB(current, first, -pitch); break;
    default: Movie_OutputAUYV(current, first, -pitch); break;
  }
}

int32_t MOVIE_DECODER::Tick(uint32_t elapsed_ms, uint8_t* pixels, int32_t pitch, int32_t* frame_ready) {
  const int32_t r = reader.Step();
  if (frame_ready) *frame_ready = 0;
  if (r == MOVIE_READER_HEADER_READ) {
    if (!work_area) {
      ApplyHeader(*reader.GetHeader());
      reader.StartStreaming(loop);
    }
    return r;
  }
  if (r == MOVIE_READER_STREAMING) {
    if (!work_area) return r;
    if (!frames_allocated) {
      if (!AllocateFrames()) {
        reader.Fail();
        return MOVIE_READER_ERROR;
      }
      frames_allocated = 1;
      return r;
    }
    if (decoded_any && !clock_paused) clock_ms += elapsed_ms;
    const uint32_t target = Movie_TargetFrame(clock_ms, frames_per_second, frame_count, loop);
    int32_t decoded = 0;
    for (int i = 0; i < 4 && frames_decoded != target; ++i) {
      const MOVIE_FRAME_DESC* f = reader.NextFrame();
      if (!f) break;
      if (!DecodeFrame(*f)) {
        reader.Fail();
        return MOVIE_READER_ERROR;
      }
      decoded_any = 1;
      ++decoded;
    }
    if (decoded && pixels && current) {
      OutputFrame(pixels, pitch);
      first_frame_shown = 1;
      if (frame_ready) *frame_ready = 1;
    }
    return r;
  }
  if (r == MOVIE_READER_END && !ended) {
    ended = 1;
    ReleaseFrames();
  }
  return r;
}
