// Vertex element readers and writers, normal packers, and the vertex
// layout's element records.
//
// Vertex data is kept in the declaration types below. A reader turns a
// strided run of elements into four-float values (absent y and z read 0,
// absent w reads 1) and then applies value * scale + bias per component; a
// writer applies value * scale + bias and then converts (a zero bias keeps
// the sign of a zero), integer types
// rounding to nearest (ties to even, under the caller's SSE rounding mode:
// Gfx_WriteVertexElements forces round-to-nearest) and saturating. The
// four-float side has its own stride (16 for packed arrays); its values
// need not be aligned. Everything here is re-entrant.
//
// Half floats have no infinities, NaNs or denormals: exponent 0 reads as a
// signed zero and exponent 31 as an ordinary exponent; writing truncates the
// mantissa, flushes values below the half range to a signed zero and clamps
// values above it to 0x7FFF with the sign kept.
//
// The UDEC3 and DEC3N kernels put x in bits 22-31, y in 12-21 and z in
// 2-11; the 10:10:10 normal packers put x in bits 0-9, y in 10-19, z in
// 20-29.
#pragma once
#include <cstdint>

#include "render/resource/data_format.h"

enum GFX_DECLTYPE : int32_t {
  GFX_DECLTYPE_FLOAT1 = 0,
  GFX_DECLTYPE_FLOAT2 = 1,
  GFX_DECLTYPE_FLOAT3 = 2,
  GFX_DECLTYPE_FLOAT4 = 3,
  GFX_DECLTYPE_D3DCOLOR = 4,
  GFX_DECLTYPE_UBYTE4 = 5,
  GFX_DECLTYPE_SHORT2 = 6,
  GFX_DECLTYPE_SHORT4 = 7,
  GFX_DECLTYPE_UBYTE4N = 8,
  GFX_DECLTYPE_SHORT2N = 9,
  GFX_DECLTYPE_SHORT4N = 10,
  GFX_DECLTYPE_USHORT2N = 11,
  GFX_DECLTYPE_USHORT4N = 12,
  GFX_DECLTYPE_UDEC3 = 13,
  GFX_DECLTYPE_DEC3N = 14,
  GFX_DECLTYPE_FLOAT16_2 = 15,
  GFX_DECLTYPE_FLOAT16_4 = 16,
  GFX_DECLTYPE_UNUSED = 17,
  GFX_DECLTYPE_COUNT = 18,
};

// (count, source, destination, source stride, destination stride, scale,
// bias); scale and bias are four floats each. A count of 0 or less does
// nothing.
using GFX_VERTEX_KERNEL = void (*)(int32_t count, const void* source, void* destination,
                                   int32_t source_stride, int32_t destination_stride,
                                   const float* scale, const float* bias);
extern const GFX_VERTEX_KERNEL GFX_VERTEX_READERS[GFX_DECLTYPE_COUNT];
extern const GFX_VERTEX_KERNEL GFX_VERTEX_WRITERS[GFX_DECLTYPE_COUNT];

// Normal packers: each source vector's x, y, z (w ignored) normalised and
// stored. Contiguous forms walk both runs by their strides; indexed forms
// take the n-th source at source + source_indices[n] * source_stride and
// store it at destination + destination_indices[n] * destination_stride.
// 16-bit forms write the first three words of an 8-byte element (the fourth
// is kept); 10:10:10 forms write one word. A zero vector packs as zeros.
using GFX_NORMAL_PACKER = void (*)(int32_t count, const float* source, int32_t source_stride,
                                   const uint16_t* source_indices, void* destination,
                                   int32_t destination_stride, const uint16_t* destination_indices);
enum GFX_NORMAL_PACK : int32_t {
  GFX_NORMAL_PACK_SHORT = 0,
  GFX_NORMAL_PACK_DEC3 = 1,
  GFX_NORMAL_PACK_SHORT_INDEXED = 2,
  GFX_NORMAL_PACK_DEC3_INDEXED = 3,
};
extern const GFX_NORMAL_PACKER GFX_NORMAL_PACKERS[4];

// Bytes per element; 0 for UNUSED and for anything outside the types.
int32_t Gfx_DeclTypeSize(int32_t type);

// Plain reads and writes (scale 1, bias 0); unknown types do nothing.
void Gfx_ReadVertexElements(int32_t type, int32_t count, const void* source, float* destination,
                            int32_t source_stride, int32_t destination_stride);
void Gfx_WriteVertexElements(int32_t type, int32_t count, const float* source, void* destination,
                             int32_t source_stride, int32_t destination_stride);

// Reads the element's declaration type at its byte offset inside each
// vertex; with the transform flag each value becomes value * decode
// multiplier + offset. Elements of other classes read nothing.
void Gfx_ReadFormattedElements(const GFX_DATA_FORMAT* element, int32_t count, const void* vertices,
                               float* destination, int32_t source_stride, int32_t destination_stride);

// Element kinds that pick their own format.
constexpr int32_t GFX_ELEMENT_KIND_FLOAT = 1;
constexpr int32_t GFX_ELEMENT_KIND_HALF = 2;
constexpr int32_t GFX_ELEMENT_KIND_PACKED = 4;
constexpr int32_t GFX_ENGINE_FORMAT_LIMIT = 51;  // highest index a vertex element may use

// The engine format index for a kind, usage and requested component count
// (0: the default); *normalised is set where the choice fixes it and kept
// otherwise.
int32_t Gfx_ChooseElementFormat(int32_t kind, uint32_t usage_hash, int32_t component_count,
                                int32_t size_hint, int32_t* normalised);

// Fills one vertex layout element. Returns 1, or 0 for an engine format
// index outside 0..51 (the record is then left cleared, of the class that
// converts to nothing).
int32_t Gfx_BuildVertexElement(GFX_DATA_FORMAT* element, int32_t kind, uint32_t usage_hash,
                               int32_t usage_index, int32_t engine_format_index, int32_t normalised,
                               int32_t component_count, int32_t keep_engine_format);
