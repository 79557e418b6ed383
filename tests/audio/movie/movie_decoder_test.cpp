// The decoder's clock: which frame each tick shows, catching up at most
// four frames a tick, the end of a movie, looping and the paused clock.
#include <gtest/gtest.h>

#include <vector>

#include "audio/movie/movie_decoder.h"
#include "engine/memory/main_heap.h"
#include "tools/movie/movie_writer.h"

namespace movie_decoder_test {

const std::vector<uint8_t>& HundredFrames() {
  static const std::vector<uint8_t> file = [] {
    MOVIE_WRITER_OPTIONS o;
    o.width = 16;
    o.height = 16;
    o.frame_count = 100;
    o.frames_per_chunk = 8;
    o.sample_rate = 0;
    return MovieWriter_ShapesMovie(o);
  }();
  return file;
}

// A decoder on the 100-frame movie up to the tick that allocates frames.
struct PLAYING {
  MOVIE_DECODER d{Main_GetMainHeap()};
  std::vector<uint8_t> work, pixels = std::vector<uint8_t>(16 * 16 * 4);
  int32_t ready = 0;

  explicit PLAYING(int loop) {
    d.loop = loop;
    d.OpenMemory(HundredFrames().data(), uint32_t(HundredFrames().size()));
    EXPECT_EQ(d.Tick(0, nullptr, 0, &ready), 2);
    EXPECT_EQ(d.Tick(0, nullptr, 0, &ready), 3);
    EXPECT_EQ(d.Tick(0, nullptr, 0, &ready), 5);  // streaming, no work area yet: nothing decoded
    work.resize(d.GetWorkSize());
    d.SetWorkArea(work.data());
    EXPECT_EQ(d.Tick(0, pixels.data(), 64, &ready), 5);
    EXPECT_EQ(ready, 0) << "the first tick with a work area only allocates";
    EXPECT_EQ(d.frames_decoded, 0u);
  }
  int32_t Tick(uint32_t ms) { return d.Tick(ms, pixels.data(), 64, &ready); }
};

TEST(MOVIE_DECODER_TEST, TargetFrames) {
  EXPECT_EQ(Movie_TargetFrame(0, 30.0f, 100, 0), 1u);
  EXPECT_EQ(Movie_TargetFrame(50, 30.0f, 100, 0), 3u);
  EXPECT_EQ(Movie_TargetFrame(4000, 30.0f, 100, 0), 100u);
  EXPECT_EQ(Movie_TargetFrame(3467, 30.0f, 100, 1), 5u);  // 105 wraps
  EXPECT_EQ(Movie_TargetFrame(3300, 30.0f, 100, 1), 0u);
}

TEST(MOVIE_DECODER_TEST, ThirtyFramesASecondAndCatchingUp) {
  PLAYING p(0);
  EXPECT_EQ(p.Tick(500), 5);  // the clock starts with the first decoded frame
  EXPECT_EQ(p.ready, 1);
  EXPECT_EQ(p.d.frames_decoded, 1u);
  EXPECT_EQ(p.d.clock_ms, 0u);
  p.Tick(50);
  EXPECT_EQ(p.d.frames_decoded, 3u);
  // Ten frames behind (a clock of 384 ms asks for 13): four a tick.
  p.Tick(334);
  EXPECT_EQ(p.d.frames_decoded, 7u);
  p.Tick(0);
  EXPECT_EQ(p.d.frames_decoded, 11u);
  p.Tick(0);
  EXPECT_EQ(p.d.frames_decoded, 13u);
  p.Tick(0);
  EXPECT_EQ(p.d.frames_decoded, 13u);
  EXPECT_EQ(p.ready, 0);
  // Paused: the target (19 at 584 ms) stays, owed frames are still decoded.
  p.Tick(200);
  EXPECT_EQ(p.d.frames_decoded, 17u);
  p.d.clock_paused = 1;
  p.Tick(5000);
  p.Tick(5000);
  p.Tick(5000);
  EXPECT_EQ(p.d.frames_decoded, 19u);
  EXPECT_EQ(p.d.clock_ms, 584u);
  p.d.clock_paused = 0;

  int32_t state = 5, ends = 0;
  for (int i = 0; i < 100 && state != 0; ++i) {
    state = p.Tick(100);
    ends += state == 6;
    if (state == 5) EXPECT_LE(p.d.frames_decoded, 100u);
  }
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(p.d.work_area, nullptr) << "the frames are released at the end";
}

TEST(MOVIE_DECODER_TEST, LoopingWrapsThroughTheFrameCount) {
  PLAYING p(1);
  p.Tick(0);
  // Run to frame 98, then ask for 105: 98, 99, wrap, 0, 1; then 2..4.
  while (p.d.frames_decoded < 98) p.Tick(30);
  ASSERT_EQ(p.d.frames_decoded, 98u);
  p.d.clock_ms = 3467 - 1;
  p.Tick(1);
  EXPECT_EQ(p.d.frames_decoded, 2u);
  p.Tick(0);
  EXPECT_EQ(p.d.frames_decoded, 5u);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(p.Tick(40), 5);
}

TEST(MOVIE_DECODER_TEST, DamagedFrameEndsInError) {
  std::vector<uint8_t> file = HundredFrames();
  // Frame 0's block part header claims a luma section past the frame.
  const uint32_t offset = file[4096 + 16] | file[4096 + 17] << 8;
  file[4096 + offset + 8 + 4 + 3] = 0x7F;
  MOVIE_DECODER d(Main_GetMainHeap());
  d.OpenMemory(file.data(), uint32_t(file.size()));
  int32_t ready = 0;
  d.Tick(0, nullptr, 0, &ready);
  d.Tick(0, nullptr, 0, &ready);
  std::vector<uint8_t> work(d.GetWorkSize()), pixels(16 * 16 * 4);
  d.SetWorkArea(work.data());
  d.Tick(0, pixels.data(), 64, &ready);
  d.Tick(0, pixels.data(), 64, &ready);
  EXPECT_EQ(d.Tick(0, pixels.data(), 64, &ready), 8);
}

}  // namespace movie_decoder_test
