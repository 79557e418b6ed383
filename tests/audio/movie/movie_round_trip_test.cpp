// The round trip: every frame kzmovie's encoder writes decodes, through the
// memory reader and the decoder's clock, to the encoder's reconstruction,
// and that reconstruction is within the quantisation error of the source.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/movie/movie_decoder.h"
#include "engine/memory/main_heap.h"
#include "tools/movie/movie_writer.h"

namespace movie_round_trip_test {

MOVIE_WRITER_OPTIONS SmallOptions() {
  MOVIE_WRITER_OPTIONS o;
  o.width = 96;
  o.height = 64;
  o.frame_count = 40;
  o.intra_interval = 20;
  o.frames_per_chunk = 6;
  o.sample_rate = 0;
  return o;
}

TEST(MOVIE_ROUND_TRIP_TEST, EveryFrameMatchesItsSourceAndTheEncodersPicture) {
  const MOVIE_WRITER_OPTIONS o = SmallOptions();
  std::vector<MOVIE_PICTURE> pictures;
  const std::vector<uint8_t> file = MovieWriter_Build(
      o, [&](int32_t i) { return MovieWriter_ShapesPicture(o.width, o.height, i); }, &pictures);
  ASSERT_EQ(pictures.size(), size_t(o.frame_count));
  for (int32_t i = 0; i < o.frame_count; ++i)
    EXPECT_GE(MovieWriter_Psnr(pictures[size_t(i)], MovieWriter_ShapesPicture(o.width, o.height, i)), 30.0)
        << "frame " << i;

  MOVIE_DECODER decoder(Main_GetMainHeap());
  decoder.OpenMemory(file.data(), uint32_t(file.size()));
  std::vector<uint8_t> pixels(size_t(o.width * o.height * 4));
  int32_t ready = 0;
  ASSERT_EQ(decoder.Tick(0, nullptr, 0, &ready), 2);
  ASSERT_EQ(decoder.Tick(0, nullptr, 0, &ready), 3);
  std::vector<uint8_t> work(decoder.GetWorkSize());
  decoder.SetWorkArea(work.data());
  ASSERT_EQ(decoder.Tick(0, pixels.data(), o.width * 4, &ready), 5);
  int32_t shown = 0;
  for (int step = 0; step < 400 && shown < o.frame_count; ++step) {
    const int32_t r = decoder.Tick(34, pixels.data(), o.width * 4, &ready);
    ASSERT_EQ(r, 5);
    if (!ready) continue;
    const uint32_t n = decoder.frames_decoded - 1;
    const MOVIE_PICTURE& p = pictures[n];
    // Row 0 of the picture is the last row of the pixel area.
    for (int32_t y = 0; y < o.height; y += 7)
      for (int32_t x = 0; x < o.width; x += 5) {
        uint32_t word;
        std::memcpy(&word, &pixels[size_t(((o.height - 1 - y) * o.width + x) * 4)], 4);
        const uint32_t want = 0xFF000000u | uint32_t(p.u[size_t(y / 2 * o.width / 2 + x / 2)]) << 16 |
                              uint32_t(p.y[size_t(y * o.width + x)]) << 8 | p.v[size_t(y / 2 * o.width / 2 + x / 2)];
        ASSERT_EQ(word, want) << "frame " << n << " at " << x << "," << y;
      }
    shown = int32_t(n) + 1;
  }
  EXPECT_EQ(shown, o.frame_count);
}

uint64_t Fnv(uint64_t h, const std::vector<uint8_t>& bytes) {
  for (uint8_t b : bytes) h = (h ^ b) * 0x100000001B3ull;
  return h;
}

// The writer and the decoder are integer and fixed-order arithmetic: the
// file and every decoded picture hash to the values recorded here on every
// build (a change that means to move them records them again).
TEST(MOVIE_ROUND_TRIP_TEST, FileAndPicturesAreTheSameOnEveryBuild) {
  const MOVIE_WRITER_OPTIONS o = SmallOptions();
  std::vector<MOVIE_PICTURE> pictures;
  const std::vector<uint8_t> file = MovieWriter_Build(
      o, [&](int32_t i) { return MovieWriter_ShapesPicture(o.width, o.height, i); }, &pictures);
  uint64_t h = 0xCBF29CE484222325ull;
  for (const MOVIE_PICTURE& p : pictures) h = Fnv(Fnv(Fnv(h, p.y), p.u), p.v);
  EXPECT_EQ(Fnv(0xCBF29CE484222325ull, file), 0xa6307929615a1002ull);
  EXPECT_EQ(h, 0x2b415e4d93d5b206ull);
}

}  // namespace movie_round_trip_test
