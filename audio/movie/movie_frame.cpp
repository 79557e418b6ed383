/*
 * Rebuilds a picture in two stages: motion compensation copies 16x16 predictions from a reference
 * frame, then the block decoder overwrites or corrects them in 8x8 blocks. MOVIE_MOTION::Decode
 * must therefore come before Compensate, and Compensate before DecodePlanes whenever a frame has
 * inter blocks. The reference needs ExtendEdges first, because vectors may point into its border.
 * SaveVectors has to run before a Decode that predicts from the previous field, and ReadHeader
 * before DecodePlanes.
 */
#include "audio/movie/movie_frame.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "audio/movie/movie_transform.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"

namespace movie_frame_local {

KZHEAPINTERFACE* HeapOr(KZHEAPINTERFACE* heap) { return heap ? heap : Main_GetMainHeap(); }

inline uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t Read32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The middle value: 2, 9, 5 gives max(2, min(9, 5)) = 5.
inline int16_t Median(int16_t a, int16_t b, int16_t c) {
  return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

// Copies or averages a size x size block (size 16 or 8) from two reference
// positions; equal positions copy.
inline void Predict(uint8_t* dst, const uint8_t* a, const uint8_t* b, int32_t stride, int size) {
  if (a == b) {
    for (int r = 0; r < size; ++r) std::memcpy(dst + r * stride, a + r * stride, size_t(size));
    return;
  }
  for (int r = 0; r < size; ++r) {
    // _mm_avg_epu8 rounds up, so 3 and 4 average to 4. The 8-wide case loads and stores just 8
    // bytes, leaving the neighbouring block alone.
    if (size == 16) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + r * stride));
      const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + r * stride));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + r * stride), _mm_avg_epu8(x, y));
    } else {
      const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + r * stride));
      const __m128i y = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + r * stride));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + r * stride), _mm_avg_epu8(x, y));
    }
  }
}

// Scan positions that can be predicted, indexed by the 2-bit field in modes. Movie_RaiseClass
// tests the same positions apart from 0, so the two lists must change together.
constexpr int kPredicted[8] = {0, 1, 2, 3, 5, 6, 9, 10};

}  // namespace movie_frame_local

namespace F = movie_frame_local;

// Bordered luma area plus half as much for chroma, with 32 bytes of slack for the roundings in
// Layout. A 16x16 picture with border 16 takes 48 * 48 * 3 / 2 + 32 = 3488 bytes.
uint32_t MOVIE_FRAME::Size(int32_t w, int32_t h, int32_t b) {
  return uint32_t((w + 2 * b) * (h + 2 * b) * 3 / 2 + 32);
}

void MOVIE_FRAME::Layout(int32_t w, int32_t h, int32_t b, uint8_t* memory) {
  width = w;
  height = h;
  border = b;
  stride = w + 2 * b;
  base = memory;
  const auto down16 = [](uintptr_t p) { return p & ~uintptr_t(15); };
  // y is the first visible pixel: b rows and b columns into the memory, rounded up to 16.
  y = reinterpret_cast<uint8_t*>(down16(reinterpret_cast<uintptr_t>(memory) + uintptr_t(b) * (stride + 1) + 15));
  u = reinterpret_cast<uint8_t*>(
      down16(reinterpret_cast<uintptr_t>(y) + uintptr_t(h + b + b / 2) * stride + 15));
  // U and V lie side by side in the same rows. Each is w / 2 wide with b / 2 of border on both
  // sides, which together make exactly one stride.
  v = u + w / 2 + b;
}

void MOVIE_FRAME::ExtendEdges() {
  const int32_t cb = border / 2, cw = width / 2, ch = height / 2;
  for (int32_t r = 0; r < height; ++r) {
    uint8_t* row = y + intptr_t(r) * stride;
    std::memset(row - border, row[0], size_t(border));
    std::memset(row + width, row[width - 1], size_t(border));
  }
  for (int32_t r = 0; r < ch; ++r) {
    for (uint8_t* row : {u + intptr_t(r) * stride, v + intptr_t(r) * stride}) {
      std::memset(row - cb, row[0], size_t(cb));
      std::memset(row + cw, row[cw - 1], size_t(cb));
    }
  }
  // Whole rows are copied, side borders included, so the sides must be filled first; this is what
  // fills the corners.
  for (int32_t k = 1; k <= border; ++k) {
    std::memcpy(y - border - intptr_t(k) * stride, y - border, size_t(stride));
    std::memcpy(y - border + intptr_t(height - 1 + k) * stride, y - border + intptr_t(height - 1) * stride,
                size_t(stride));
  }
  for (int32_t k = 1; k <= cb; ++k) {
    // One stride from u - cb spans U, V and their borders, so V needs no copy of its own.
    std::memcpy(u - cb - intptr_t(k) * stride, u - cb, size_t(stride));
    std::memcpy(u - cb + intptr_t(ch - 1 + k) * stride, u - cb + intptr_t(ch - 1) * stride, size_t(stride));
  }
}

int MOVIE_MOTION::Allocate(int32_t w, int32_t h, int32_t b) {
  // An unchanged size keeps the vectors; only a new size starts from cleared fields.
  if (current && w == width && h == height && b == border) return 1;
  Release();
  width = w;
  height = h;
  border = b;
  columns = w / 16;
  rows = h / 16;
  const uint32_t bytes = uint32_t(columns * rows) * sizeof(MOVIE_VECTOR) * 2;
  auto* block = static_cast<MOVIE_VECTOR*>(F::HeapOr(heap)->Alloc(bytes ? bytes : 4, 8, 4, 0, __LINE__));
  if (!block) return 0;
  current = block;
  // Both fields share one block, so current is the pointer to free and the two may not be swapped.
  previous = block + columns * rows;
  Clear();
  return 1;
}

void MOVIE_MOTION::Release() {
  if (current) F::HeapOr(heap)->Free(current, 0, __LINE__);
  current = previous = nullptr;
  width = height = border = columns = rows = 0;
}

void MOVIE_MOTION::SaveVectors() {
  std::memcpy(previous, current, size_t(columns * rows) * sizeof(MOVIE_VECTOR));
}

void MOVIE_MOTION::Clear() {
  std::memset(current, 0, size_t(columns * rows) * sizeof(MOVIE_VECTOR) * 2);
}

int MOVIE_MOTION::Decode(const uint8_t* part, uint32_t size, MOVIE_FRAME* current_frame,
                         MOVIE_FRAME* reference_frame, int32_t vertical_range) {
  // Stored even when decoding fails, since Compensate works from these pointers.
  frame = current_frame;
  reference = reference_frame;
  if (size < 3) return 0;
  const uint32_t kind = part[0];
  if (kind != 0 && kind != 1 && kind != 4) return 0;
  const uint32_t lx = F::Read16(part + 1);
  uint32_t start = 3, ly = 0;
  if (kind != 0) {
    if (size < 5) return 0;
    ly = F::Read16(part + 3);
    start = 5;
  }
  if (uint64_t(start) + lx + ly > size) return 0;
  // Kind 0 has no second length and no map; its y plane takes the rest of the part.
  if (kind == 0) ly = size - start - lx;
  const uint32_t cells = uint32_t(columns * rows);
  KZHEAPINTERFACE* h = F::HeapOr(heap);
  auto* planes = static_cast<uint8_t*>(h->Alloc(cells * 3 + 1, 8, 4, 0, __LINE__));
  if (!planes) return 0;
  uint8_t *px = planes, *py = planes + cells, *map = planes + 2 * cells;
  MOVIE_HUFFMAN huffman;
  huffman.heap = heap;
  // Each plane must give exactly one byte per macroblock; a shorter one would leave vectors unset.
  int ok = huffman.DecodePlane(px, cells, part + start, lx) == int32_t(cells) &&
           huffman.DecodePlane(py, cells, part + start + lx, ly) == int32_t(cells);
  huffman.Release();
  if (ok && kind != 0) {
    const uint32_t at = start + lx + ly;
    ok = Movie_DecodeRangeBitmap(part + at, size - at, columns, rows, map);
  }
  if (ok) {
    // Bytes carry a bias: x byte 70 is +6 half pixels, or 3 pixels. The y bias is 32 or 64,
    // depending on the range.
    const int32_t ry = vertical_range ? 64 : 32;
    for (int32_t r = 0; r < rows; ++r) {
      for (int32_t c = 0; c < columns; ++c) {
        const int32_t i = r * columns + c;
        MOVIE_VECTOR v = {int16_t(px[i] - 64), int16_t(py[i] - ry)};
        // The map is filled only when kind is not 0, so kind is tested first.
        if (kind != 0 && map[i]) {
          MOVIE_VECTOR p = {0, 0};
          if (kind == 1) {
            p = previous[i];
          } else if (r == 0) {
            if (c) p = current[i - 1];
          } else if (c == 0) {
            p = current[i - columns];
          } else {
            const MOVIE_VECTOR a = current[i - 1], b = current[i - columns - 1], u = current[i - columns];
            // Neighbours are already final because vectors are stored in raster order. Left 4,
            // above 10 and corner 6 give the candidates 4, 10 and 8, so 8 is added.
            p.x = F::Median(a.x, u.x, int16_t(a.x + u.x - b.x));
            p.y = F::Median(a.y, u.y, int16_t(a.y + u.y - b.y));
          }
          v.x = int16_t(v.x + p.x);
          v.y = int16_t(v.y + p.y);
        }
        current[i] = v;
      }
    }
  }
  h->Free(planes, 0, __LINE__);
  return ok;
}

void MOVIE_MOTION::Compensate() {
  // This stride also steps through the reference, so both frames must share one layout.
  const int32_t stride = frame->stride;
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      const MOVIE_VECTOR v = current[r * columns + c];
      // The half-pixel corner, kept where both samples of every read stay
      // inside the reference's borders.
      const int32_t px = std::clamp(32 * c + v.x, -32, 2 * width);
      // The limits let a block lie just outside the picture, 16 pixels off, so the luma border
      // must be at least 16.
      const int32_t py = std::clamp(32 * r + v.y, -32, 2 * height);
      const uint8_t* a = reference->y + intptr_t(py / 2) * stride + px / 2;
      // px = 5 pairs columns 2 and 3, while px = 4 gives column 2 twice and a plain copy. If both
      // coordinates are odd, two diagonal samples are averaged, not four.
      const uint8_t* b = reference->y + intptr_t((py + 1) / 2) * stride + (px + 1) / 2;
      F::Predict(frame->y + intptr_t(16 * r) * stride + 16 * c, a, b, stride, 16);
      // Chroma has half the resolution, so px counts quarter pixels here. Only a remainder of 3
      // averages: px = 7 pairs columns 1 and 2, px = 6 copies column 1.
      const intptr_t ca = intptr_t(py / 4) * stride + px / 4;
      const intptr_t cb = intptr_t((py + 1) / 4) * stride + (px + 1) / 4;
      const intptr_t out = intptr_t(8 * r) * stride + 8 * c;
      F::Predict(frame->u + out, reference->u + ca, reference->u + cb, stride, 8);
      F::Predict(frame->v + out, reference->v + ca, reference->v + cb, stride, 8);
    }
  }
}

// Works in place from left to right, so each block adds to its already restored neighbour, and
// above must be restored too. Mode 1 is the median, 2 left, 3 above: modes 0x0009 uses the median
// for position 0 and left for position 1.
void Movie_PredictRow(int16_t* row, const int16_t* above, int32_t n, uint16_t modes) {
  for (int k = 0; k < 8; ++k) {
    const int mode = (modes >> (2 * k)) & 3;
    if (!mode) continue;
    const int p = F::kPredicted[k];
    // Without a row above, every nonzero mode becomes left prediction, and the first block stays
    // as coded.
    if (!above) {
      for (int32_t i = 1; i < n; ++i) row[i * 64 + p] = int16_t(row[i * 64 + p] + row[(i - 1) * 64 + p]);
      continue;
    }
    // The first block has no left neighbour, so every nonzero mode takes the one above.
    row[p] = int16_t(row[p] + above[p]);
    for (int32_t i = 1; i < n; ++i) {
      const int16_t a = row[(i - 1) * 64 + p], c = above[i * 64 + p], b = above[(i - 1) * 64 + p];
      int16_t add = a;
      if (mode == 1) add = F::Median(a, c, int16_t(a + c - b));
      else if (mode == 3) add = c;
      row[i * 64 + p] = int16_t(row[i * 64 + p] + add);
    }
  }
}

// DecodeRow sets the class from coded values only. Prediction can add values further on, which a
// smaller transform would drop.
uint8_t Movie_RaiseClass(const int16_t* block, uint8_t cls) {
  for (int p : {1, 2, 3, 5, 6, 9, 10})
    if (block[p] && cls < p) cls = uint8_t(p);
  return cls;
}

void Movie_ReconstructBlock(const int16_t* block, uint8_t cls, const int16_t* table, int intra,
                            uint8_t* dst, int32_t stride) {
  if (cls == 0) {
    if (intra) {
      // 1028 is 4 for rounding plus 128 * 8 for mid-grey: a product of 80 gives 1108 >> 3 = 138.
      const uint8_t v = uint8_t(std::clamp((block[0] * table[0] + 1028) >> 3, 0, 255));
      for (int r = 0; r < 8; ++r) std::memset(dst + r * stride, v, 8);
      return;
    }
    const int32_t add = (block[0] * table[0] + 4) >> 3;
    if (!add) return;
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        uint8_t& s = dst[r * stride + c];
        s = uint8_t(std::clamp(s + add, 0, 255));
      }
    return;
  }
  alignas(16) int16_t d[64];
  // A class of 3 or 4 may hold a value at position 3, which needs the 4x4 path; otherwise only
  // positions 0, 1, 2 and 4 can be set.
  if (cls < 5 && block[3] == 0) {
    Movie_Dequantise2x2(block, d, table);
    (intra ? Movie_IdctPut2x2 : Movie_IdctAdd2x2)(d, dst, stride);
  } else if (cls < 10) {
    Movie_Dequantise4x4(block, d, table);
    (intra ? Movie_IdctPut4x4 : Movie_IdctAdd4x4)(d, dst, stride);
  } else {
    Movie_Dequantise(block, d, table);
    (intra ? Movie_IdctPut : Movie_IdctAdd)(d, dst, stride);
  }
}

int MOVIE_BLOCKS::Allocate(int32_t w, int32_t h, int32_t b, KZHEAPINTERFACE* h_) {
  // Must precede the new heap, since the old block goes back to the old one.
  Release();
  heap = h_;
  width = w;
  height = h;
  border = b;
  stride = w + 2 * b;
  block_columns = w / 8;
  block_rows = h / 8;
  mb_columns = w / 16;
  mb_rows = h / 16;
  // Per block column: 256 bytes for two coefficient rows, 2 for two class rows and one map byte
  // per block row. 64x64 takes 266 * 8 + 128 = 2256 bytes.
  const uint32_t bytes = uint32_t((block_rows + 258) * block_columns + 128);
  memory = F::HeapOr(heap)->Alloc(bytes, 128, 4, 0, __LINE__);
  if (!memory) return 0;
  auto* p = static_cast<uint8_t*>(memory);
  const uint32_t row_bytes = uint32_t(block_columns) * 128;  // 64 coefficients of 2 bytes
  coefficients[0] = reinterpret_cast<int16_t*>(p);
  coefficients[1] = reinterpret_cast<int16_t*>(p + row_bytes);
  classes[0] = p + 2 * row_bytes;
  classes[1] = classes[0] + block_columns;
  intra_map = classes[1] + block_columns;
  return 1;
}

void MOVIE_BLOCKS::Release() {
  if (memory) F::HeapOr(heap)->Free(memory, 0, __LINE__);
  memory = nullptr;
  coefficients[0] = coefficients[1] = nullptr;
  classes[0] = classes[1] = intra_map = nullptr;
}

int MOVIE_BLOCKS::ReadHeader(const uint8_t* part, uint32_t size, MOVIE_FRAME*) {
  if (size < 24) return 0;
  const uint32_t a = F::Read32(part), b = F::Read32(part + 4);
  for (int i = 0; i < 3; ++i) modes[i] = F::Read16(part + 16 + 2 * i);
  quality = part[22];
  intra = part[23] != 0;
  // An intra frame ignores the map length, and its luma section starts right after the 24-byte
  // header.
  has_map = !intra && a != 0;
  const uint32_t map_bytes = has_map ? a : 0;
  if (uint64_t(24) + map_bytes + b > size) return 0;
  if (has_map &&
      !Movie_DecodeRangeBitmap(part + 24, map_bytes, block_columns, block_rows, intra_map))
    return 0;
  if (!luma.Start(part + 24 + map_bytes, b)) return 0;
  const uint32_t chroma_at = 24 + map_bytes + b;
  if (!chroma.Start(part + chroma_at, size - chroma_at)) return 0;
  // Comes last, so a refused part does not change the quantisers.
  Movie_SetQuantisers(quality);
  return 1;
}

int MOVIE_BLOCKS::DecodePlanes(MOVIE_FRAME* f) {
  const int32_t n = block_columns;
  for (int32_t br = 0; br < block_rows; ++br) {
    int16_t* row = coefficients[br & 1];
    // Two buffers take turns; the other one still holds the finished row above.
    const int16_t* above = br ? coefficients[(br & 1) ^ 1] : nullptr;
    uint8_t* cls = classes[br & 1];
    if (!luma.DecodeRow(row, n, cls)) return 0;
    Movie_PredictRow(row, above, n, modes[0]);
    uint8_t* dst = f->y + intptr_t(br) * 8 * f->stride;
    for (int32_t i = 0; i < n; ++i) {
      const int16_t* block = row + i * 64;
      cls[i] = Movie_RaiseClass(block, cls[i]);
      const int block_intra = intra || (has_map && intra_map[br * n + i]);
      Movie_ReconstructBlock(block, cls[i], g_movie_quantisers[block_intra ? 0 : 1], block_intra,
                             dst + i * 8, f->stride);
    }
  }
  const int32_t half = n / 2;
  // One decoded chroma row holds U blocks and then V blocks: at width 64, blocks 0..3 are U and
  // 4..7 are V.
  for (int32_t br = 0; br < block_rows / 2; ++br) {
    int16_t* row = coefficients[br & 1];
    const int16_t* above = br ? coefficients[(br & 1) ^ 1] : nullptr;
    uint8_t* cls = classes[br & 1];
    if (!chroma.DecodeRow(row, n, cls)) return 0;
    Movie_PredictRow(row, above, half, modes[1]);
    // Predicted separately, so the first V block does not take the last U block as its left
    // neighbour.
    Movie_PredictRow(row + half * 64, above ? above + half * 64 : nullptr, half, modes[2]);
    const intptr_t at = intptr_t(br) * 8 * f->stride;
    for (int32_t i = 0; i < n; ++i) {
      const int16_t* block = row + i * 64;
      cls[i] = Movie_RaiseClass(block, cls[i]);
      uint8_t* dst = (i < half ? f->u + i * 8 : f->v + (i - half) * 8) + at;
      // Chroma follows the frame's intra flag alone; the map covers luma blocks.
      Movie_ReconstructBlock(block, cls[i], g_movie_quantisers[intra ? 2 : 3], intra, dst, f->stride);
    }
  }
  return 1;
}
