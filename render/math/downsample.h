// Mip-level kernels over 32-bit pixels (bytes blue, green, red, alpha; the
// colour bytes sRGB-encoded): a 2:1 reduction of one column and a 2x2 box,
// each averaging the stored bytes or, in the sRGB forms, linear light. The
// engine calls them through GFX_DOWNSAMPLE_KERNELS, filled once at start-up.
//
// Column (destination, count, destination step, source, source pitch):
// pixel i from the source pixels at 2i and 2i + 1 pitches. Box (destination,
// width, rows, destination pitch, source, source pitch): pixel (x, y) from
// columns 2x, 2x + 1 of rows 2y, 2y + 1. Steps and pitches are in bytes.
#pragma once
#include <cstdint>

using GFX_COLUMN_KERNEL = void (*)(void* destination, int32_t count, int32_t destination_step,
                                   const void* source, int32_t source_pitch);
using GFX_BOX_KERNEL = void (*)(void* destination, int32_t width, int32_t rows,
                                int32_t destination_pitch, const void* source,
                                int32_t source_pitch);

struct GFX_DOWNSAMPLE_KERNELS {
  GFX_COLUMN_KERNEL column;
  GFX_BOX_KERNEL box;
  GFX_COLUMN_KERNEL column_srgb;
  GFX_BOX_KERNEL box_srgb;
};

// Scalar forms: bytes (a + b + 1) >> 1 and (a + b + c + d + 2) >> 2; the sRGB
// forms decode the colour exactly and pack with Gfx_PackColorSrgb.
void Gfx_DownsampleColumnScalar(void*, int32_t, int32_t, const void*, int32_t);
void Gfx_DownsampleBoxScalar(void*, int32_t, int32_t, int32_t, const void*, int32_t);
void Gfx_DownsampleColumnSrgbScalar(void*, int32_t, int32_t, const void*, int32_t);
void Gfx_DownsampleBoxSrgbScalar(void*, int32_t, int32_t, int32_t, const void*, int32_t);
// SSE2 forms: the box is avg(avg(top pair), avg(bottom pair)) with rounding
// up, so it may differ from the scalar box by one; the sRGB forms take gamma
// 2 (square, average, square root by the reciprocal-root estimate).
void Gfx_DownsampleColumnSse2(void*, int32_t, int32_t, const void*, int32_t);
void Gfx_DownsampleBoxSse2(void*, int32_t, int32_t, int32_t, const void*, int32_t);
void Gfx_DownsampleColumnSrgbSse2(void*, int32_t, int32_t, const void*, int32_t);
void Gfx_DownsampleBoxSrgbSse2(void*, int32_t, int32_t, int32_t, const void*, int32_t);

// The SSE2 box eight pixels a step with AVX2, and the SSE2 sRGB box four
// pixels a step, each giving the same bytes as its SSE2 form.
void Gfx_DownsampleBoxAvx2(void*, int32_t, int32_t, int32_t, const void*, int32_t);
void Gfx_DownsampleBoxSrgbAvx2(void*, int32_t, int32_t, int32_t, const void*, int32_t);

// Fills the table for this processor (the SSE2 forms when it has SSE2, the
// AVX2 boxes when it has AVX2).
void Gfx_InitDownsampleKernels(GFX_DOWNSAMPLE_KERNELS* table);
const GFX_DOWNSAMPLE_KERNELS* Gfx_GetDownsampleKernels();

void Gfx_DownsampleColumn(void* destination, int32_t count, int32_t destination_step,
                          const void* source, int32_t source_pitch);
void Gfx_DownsampleBox(void* destination, int32_t width, int32_t rows, int32_t destination_pitch,
                       const void* source, int32_t source_pitch);
void Gfx_DownsampleColumnSrgb(void* destination, int32_t count, int32_t destination_step,
                              const void* source, int32_t source_pitch);
void Gfx_DownsampleBoxSrgb(void* destination, int32_t width, int32_t rows,
                           int32_t destination_pitch, const void* source, int32_t source_pitch);
