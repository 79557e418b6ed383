// Picture decoding of one movie frame: the frame layout with its borders,
// the motion field (vector planes, prediction by the previous field or by
// neighbours, half-pixel compensation) and the block decoder (coefficient
// rows, low-frequency prediction, intra and inter reconstruction).
//
// Coded frames are outside bytes: sections are checked against the frame,
// and a vector that would read beyond the reference's borders is clamped
// to them.
#pragma once
#include <cstdint>

#include "audio/movie/movie_entropy.h"

class KZHEAPINTERFACE;

struct MOVIE_FRAME {
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;
  int32_t border = 0;
  uint8_t* base = nullptr;
  uint8_t* y = nullptr;
  uint8_t* u = nullptr;
  uint8_t* v = nullptr;

  // Bytes one frame of this size needs.
  static uint32_t Size(int32_t w, int32_t h, int32_t border);
  void Layout(int32_t w, int32_t h, int32_t border, uint8_t* memory);
  void ExtendEdges();
};

struct MOVIE_VECTOR {
  int16_t x;
  int16_t y;
};

struct MOVIE_MOTION {
  KZHEAPINTERFACE* heap = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t border = 0;
  int32_t columns = 0;  // macroblocks
  int32_t rows = 0;
  MOVIE_VECTOR* current = nullptr;
  MOVIE_VECTOR* previous = nullptr;
  MOVIE_FRAME* frame = nullptr;
  MOVIE_FRAME* reference = nullptr;

  int Allocate(int32_t w, int32_t h, int32_t border);
  void Release();
  void SaveVectors();
  void Clear();
  // 0 for a damaged motion part (unknown kind, planes of the wrong size).
  int Decode(const uint8_t* part, uint32_t size, MOVIE_FRAME* current_frame,
             MOVIE_FRAME* reference_frame, int32_t vertical_range);
  void Compensate();
};

struct MOVIE_BLOCKS {
  KZHEAPINTERFACE* heap = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;
  int32_t border = 0;
  int32_t block_columns = 0;  // w / 8
  int32_t block_rows = 0;     // h / 8
  int32_t mb_columns = 0;
  int32_t mb_rows = 0;
  void* memory = nullptr;
  uint8_t* classes[2] = {};
  uint8_t* intra_map = nullptr;
  int16_t* coefficients[2] = {};
  MOVIE_COEFFS luma;
  MOVIE_COEFFS chroma;
  // From the block part header.
  uint16_t modes[3] = {};
  int32_t quality = 0;
  int32_t intra = 0;
  int32_t has_map = 0;

  int Allocate(int32_t w, int32_t h, int32_t border, KZHEAPINTERFACE* heap);
  void Release();
  // 0 when the header or its sections do not fit the block part.
  int ReadHeader(const uint8_t* part, uint32_t size, MOVIE_FRAME* current);
  // 0 when a coefficient section breaks off or breaks the row limits.
  int DecodePlanes(MOVIE_FRAME* current);
};

// Adds the predicted scan positions of one row of n blocks (above: the
// row above, null in the first row); modes: 2 bits per position.
void Movie_PredictRow(int16_t* row, const int16_t* above, int32_t n, uint16_t modes);
// The class of a block after prediction: raised to the highest predicted
// position that holds a value.
uint8_t Movie_RaiseClass(const int16_t* block, uint8_t cls);
// Reconstructs one block with its class and quantiser table.
void Movie_ReconstructBlock(const int16_t* block, uint8_t cls, const int16_t* table, int intra,
                            uint8_t* destination, int32_t stride);
