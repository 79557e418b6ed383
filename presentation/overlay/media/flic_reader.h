// The frame-animation reader: opens an FLI or FLC animation held in memory,
// reports its size, decodes the first frame into a caller's 8-bit buffer and
// advances the animation by elapsed time, applying each frame's delta chunks
// to the same buffer. Palettes are skipped: the bytes are values (a mask, an
// index), never colours.
//
// The data is read in place; the size word given with it bounds every read.
// A frame or chunk whose size is below its header or runs past the data, or
// a row or run outside the buffer, stops the decode with 0 and leaves the
// buffer as far as it was written; the reader then plays no further frame.
//
// The buffer has the animation's height rows of pitch bytes (pitch at least
// the width). Main thread.
#pragma once
#include <cstdint>

constexpr uint16_t OVERLAY_FLIC_TYPE_FLI = 0xAF11;
constexpr uint16_t OVERLAY_FLIC_TYPE_FLC = 0xAF12;
constexpr uint32_t OVERLAY_FLIC_HEADER_SIZE = 128;
constexpr uint32_t OVERLAY_FLIC_FRAME_HEADER_SIZE = 16;
constexpr uint32_t OVERLAY_FLIC_CHUNK_HEADER_SIZE = 6;

// Chunk types the reader applies; every other one is skipped.
constexpr uint16_t OVERLAY_FLIC_CHUNK_WORD_DELTA = 7;
constexpr uint16_t OVERLAY_FLIC_CHUNK_LINE_DELTA = 12;
constexpr uint16_t OVERLAY_FLIC_CHUNK_BLACK = 13;
constexpr uint16_t OVERLAY_FLIC_CHUNK_BYTE_RUN = 15;
constexpr uint16_t OVERLAY_FLIC_CHUNK_LITERAL = 16;

struct OVERLAY_FLIC {
  const uint8_t* header;  // the animation's file header; null when nothing is open
  uint32_t size_word;     // bytes of data from the header on
  float frame_time;       // seconds
  const uint8_t* frame;   // the current frame
  const uint8_t* decode_frame;  // the frame being decoded; null once a decode failed
  float total;
  float accumulated;
  int32_t frame_index;
  int32_t first_frame;  // 1 until the first frame is decoded
};

// Every field cleared, the first-frame flag set.
void Overlay_InitFlic(OVERLAY_FLIC* reader);
void Overlay_ResetFlic(OVERLAY_FLIC* reader);
// 1 when the data is an FLI (frame time speed / 70 s) or an FLC (speed /
// 1000 s) whose header fits the size word; the reader is cleared otherwise.
int32_t Overlay_OpenFlic(OVERLAY_FLIC* reader, const void* data, uint32_t size_word);
int32_t Overlay_GetFlicWidth(const OVERLAY_FLIC* reader);
int32_t Overlay_GetFlicHeight(const OVERLAY_FLIC* reader);
// Applies every chunk of the current frame to the buffer: 1 when the frame
// decoded whole, 0 without an open animation or buffer or on damaged data.
int32_t Overlay_DecodeFlicFrame(OVERLAY_FLIC* reader, uint8_t* buffer, int32_t pitch);
// The first call decodes the first frame; later ones decode one frame per
// whole frame time gathered, in order. 0 once the last frame is reached (or
// nothing is open, or a decode failed), else 1.
int32_t Overlay_PlayFlic(OVERLAY_FLIC* reader, uint8_t* buffer, float dt, int32_t pitch);
