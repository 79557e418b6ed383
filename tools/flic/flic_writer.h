// Writer of FLI and FLC frame animations: a header, frames of chunks, and
// encoders for the chunk kinds the overlay reader applies (black, literal,
// byte run, line delta, word delta) and for a palette it skips. Pictures are
// width x height bytes, row after row. Also the made-up autograph strokes
// that the default data set carries as signature animations.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct FLIC_WRITER_CHUNK {
  uint16_t type = 0;
  std::vector<uint8_t> data;
};

struct FLIC_WRITER_FRAME {
  std::vector<FLIC_WRITER_CHUNK> chunks;
};

struct FLIC_WRITER_ANIMATION {
  uint16_t type = 0xAF12;  // 0xAF11 FLI (speed in 1/70 s), 0xAF12 FLC (milliseconds)
  uint16_t width = 0;
  uint16_t height = 0;
  uint32_t speed = 0;
  std::vector<FLIC_WRITER_FRAME> frames;
};

// The file: the 128-byte header, then each frame (chunks padded to even sizes).
std::vector<uint8_t> FlicWriter_Build(const FLIC_WRITER_ANIMATION& animation);

FLIC_WRITER_CHUNK FlicWriter_Black();
FLIC_WRITER_CHUNK FlicWriter_Literal(const std::vector<uint8_t>& picture, int32_t width, int32_t height);
FLIC_WRITER_CHUNK FlicWriter_ByteRun(const std::vector<uint8_t>& picture, int32_t width, int32_t height);
// The changed rows from the first to the last changed one.
FLIC_WRITER_CHUNK FlicWriter_LineDelta(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                                       int32_t width, int32_t height);
// Changed rows only, unchanged ones skipped; an odd width's last byte by its own word.
FLIC_WRITER_CHUNK FlicWriter_WordDelta(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                                       int32_t width, int32_t height);
// A 256-colour palette of greys (type 4).
FLIC_WRITER_CHUNK FlicWriter_Palette();

// An FLC of the pictures: a palette and a byte run first, then word deltas.
std::vector<uint8_t> FlicWriter_Animate(const std::vector<std::vector<uint8_t>>& pictures, int32_t width,
                                        int32_t height, uint32_t speed_ms);

// A made-up autograph for a resource name: a stroke of a few loops that
// grows over the frames, drawn in 255 on 0, 256 x 96, 40 ms a frame.
std::vector<uint8_t> FlicWriter_Signature(const std::string& name, int32_t frames);
