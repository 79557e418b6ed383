// The movie codec's numeric back end: the four quantiser tables and their
// scaling by a frame's quality byte, dequantisation from scan order into
// natural order, the 8 x 8 fixed-point inverse transform in its put (intra)
// and add (inter) forms with their 4 x 4 and 2 x 2 reductions, and the
// conversion of a decoded YUV 4:2:0 frame into a pixel area.
#pragma once
#include <cstdint>

struct MOVIE_FRAME;

// Output format codes; the movie player always selects 4.
enum : int32_t {
  MOVIE_OUTPUT_UYVY = 0,
  MOVIE_OUTPUT_YUY2 = 1,
  MOVIE_OUTPUT_RGB = 2,
  MOVIE_OUTPUT_AUYV = 4,
};

// Scan position -> natural (row-major) position.
extern const uint8_t kMovieZigZag[64];
// Base tables in natural order: intra luma, inter ramp, intra chroma.
extern const int16_t kMovieLumaBase[64];
extern const int16_t kMovieChromaBase[64];
extern const int16_t kMovieRampBase[64];

// The four tables the frame's blocks use (0 luma intra, 1 luma inter,
// 2 chroma intra, 3 chroma inter), natural order.
extern int16_t g_movie_quantisers[4][64];

// Rebuilds the four tables from a frame's quality byte.
void Movie_SetQuantisers(int32_t quality);
// The same into caller-owned tables (the encoder uses it too).
void Movie_BuildQuantisers(int32_t quality, int16_t out[4][64]);

// out[natural] = coefficient at its scan position x table[natural], 16-bit.
void Movie_Dequantise(const int16_t* coefficients, int16_t* out, const int16_t* table);
// Only scan positions 0..9; every other output 0.
void Movie_Dequantise4x4(const int16_t* coefficients, int16_t* out, const int16_t* table);
// Only scan positions 0, 1, 2 and 4; every other output 0.
void Movie_Dequantise2x2(const int16_t* coefficients, int16_t* out, const int16_t* table);

// The inverse transform of 64 natural-order values into an 8 x 8 block of
// bytes. Put: +128 and clamped; add: added to the destination and clamped.
// The 4 x 4 forms read only the first four rows of input, the 2 x 2 forms
// the first two; the input block is left untouched.
void Movie_IdctPut(const int16_t* coefficients, uint8_t* destination, int32_t stride);
void Movie_IdctAdd(const int16_t* coefficients, uint8_t* destination, int32_t stride);
void Movie_IdctPut4x4(const int16_t* coefficients, uint8_t* destination, int32_t stride);
void Movie_IdctAdd4x4(const int16_t* coefficients, uint8_t* destination, int32_t stride);
void Movie_IdctPut2x2(const int16_t* coefficients, uint8_t* destination, int32_t stride);
void Movie_IdctAdd2x2(const int16_t* coefficients, uint8_t* destination, int32_t stride);

// The row constants W1..W7 for row r (index 0 is W1).
const int16_t* Movie_IdctRowConstants(int32_t row);

// The colour tables of the RGB output, built once.
struct MOVIE_COLOUR_TABLES {
  int32_t y[256];
  int32_t rv[256];
  int32_t gv[256];
  int32_t gu[256];
  int32_t bu[256];
};
const MOVIE_COLOUR_TABLES& Movie_GetColourTables();
// One pixel through the tables: 0xFFRRGGBB.
uint32_t Movie_ConvertToRGB(uint8_t y, uint8_t u, uint8_t v);

// Frame conversion: row y of the picture goes to first_row + y x pitch
// (pitch in bytes, negative for a bottom-up picture).
void Movie_OutputUYVY(const MOVIE_FRAME* frame, uint8_t* first_row, int32_t pitch);
void Movie_OutputYUY2(const MOVIE_FRAME* frame, uint8_t* first_row, int32_t pitch);
void Movie_OutputRGB(const MOVIE_FRAME* frame, uint8_t* first_row, int32_t pitch);
void Movie_OutputAUYV(const MOVIE_FRAME* frame, uint8_t* first_row, int32_t pitch);
