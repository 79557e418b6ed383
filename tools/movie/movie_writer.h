// kzmovie's encoder: writes ".mov" files in the program's own movie format
// from pictures and sound made up here (moving coloured shapes over a
// gradient, with a tone). Intra and predicted frames, motion searched on
// 16 x 16 blocks at half-pixel precision, vector kinds 0, 1 and 4 in turn,
// block coefficients from a forward DCT and the frame's quantisers, tokens
// in prefix and range modes in turn. Every pass is integer or fixed-order
// double arithmetic, so the bytes are the same on every build.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

struct MOVIE_PICTURE {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> y;  // width x height
  std::vector<uint8_t> u;  // width/2 x height/2
  std::vector<uint8_t> v;
};

struct MOVIE_WRITER_OPTIONS {
  int32_t width = 320;
  int32_t height = 240;
  int32_t frame_count = 60;
  int32_t rate_numerator = 30;
  int32_t rate_denominator = 1;
  int32_t quality = 80;
  int32_t intra_interval = 30;  // an intra frame every so many frames
  int32_t frames_per_chunk = 10;
  int32_t sample_rate = 22050;  // 0: silent
  int32_t tone_hz = 440;
  int32_t vertical_range = 0;
};

// Frame i of the made-up shapes movie.
MOVIE_PICTURE MovieWriter_ShapesPicture(int32_t width, int32_t height, int32_t index);
// 16-bit mono samples of the tone for frame i (rate / fps samples).
std::vector<int16_t> MovieWriter_ToneSamples(const MOVIE_WRITER_OPTIONS& options, int32_t index);

// The whole file. `reconstruction`, when given, receives each frame's
// decoded picture as the player's decoder will see it.
std::vector<uint8_t> MovieWriter_Build(
    const MOVIE_WRITER_OPTIONS& options,
    const std::function<MOVIE_PICTURE(int32_t)>& source,
    std::vector<MOVIE_PICTURE>* reconstruction = nullptr);

// The made-up movie the data set ships (shapes and tone).
std::vector<uint8_t> MovieWriter_ShapesMovie(const MOVIE_WRITER_OPTIONS& options);

// Peak signal-to-noise ratio of two pictures over all three planes, in dB.
double MovieWriter_Psnr(const MOVIE_PICTURE& a, const MOVIE_PICTURE& b);

// Lower-level coders, shared with the tests.
struct MOVIE_BIT_WRITER {
  std::vector<uint8_t> bytes;
  uint32_t accumulator = 0;
  int32_t count = 0;
  void Put(uint32_t value, int32_t n);
  void Flush();
};

struct MOVIE_RANGE_WRITER {
  std::vector<uint8_t> digits{0};  // the coder's low value, base 256
  uint32_t range = 256;
  // set: the lower part [0, bound) of probability p / 256.
  void Encode(bool set, uint32_t p);
};

// A Huffman byte plane as the decoder reads it.
std::vector<uint8_t> MovieWriter_EncodePlane(const std::vector<uint8_t>& plane);
// A range-coded bitmap (cells 0 or non-zero) of columns x rows.
std::vector<uint8_t> MovieWriter_EncodeBitmap(const std::vector<uint8_t>& cells, int32_t columns, int32_t rows);
// A coefficient section: scan-order blocks in rows of `row_blocks`, token mode 0 or 1.
std::vector<uint8_t> MovieWriter_EncodeSection(const std::vector<int16_t>& blocks, int32_t row_blocks, int mode);

// The movie fuzz target's seeds: small movies whole (silent and with
// sound, one chunk and several), and damaged forms (cut short, a chunk
// larger than the header's largest, an index entry past its chunk).
std::vector<std::pair<const char*, std::vector<uint8_t>>> MovieWriter_FuzzSeeds();
