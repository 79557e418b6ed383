// Normals and tangent frames rebuilt after morphing, for pieces morphed this
// frame (piece bit 0x2) and not kept (0x8): from per-piece triangle lists
// with separate normal slots, from the model's own draw entries over its
// 16-bit indices, or from per-vertex neighbour stencils. Face normals are
// accumulated unnormalised (larger triangles weigh more), then normalised
// and packed into the normal element.
#pragma once
#include <cstdint>

#include "render/model/model.h"

// 1 when normals were rebuilt, 0 when the model does not qualify.
int Gfx_RebuildModelNormals(GFX_MODEL* model, uint32_t buffer_set, void* scratch);
int Gfx_RebuildPieceNormals(GFX_MODEL* model, uint32_t buffer_set, void* scratch);
// 1, or 0 without a position element or without both a normal and a
// tangent element.
int Gfx_RebuildModelTangents(GFX_MODEL* model, uint32_t buffer_set);

// Face normals (P1 - P0) x (P2 - P0) added to the corners' slots (four
// floats each). 16-bit positions are four signed values read unscaled.
void Gfx_AccumulateFaceNormals16(uint32_t triangle_count, const uint8_t* positions, uint32_t stride,
                                 const GFX_MODEL_CORNER* triangles, float* accumulators);
void Gfx_AccumulateFaceNormalsFloat(uint32_t triangle_count, const uint8_t* positions, uint32_t stride,
                                    const GFX_MODEL_CORNER* triangles, float* accumulators);
// The primitives of the entries (lists, strips and fans with 0xffff
// restarts), each triangle's normal signed as the walk gives it; slots are
// the stream position over the stride, below slot_count.
void Gfx_AccumulateDrawNormals16(const GFX_MODEL_BUFFER_SET* set, uint32_t entry_count, const GFX_MODEL_DRAW* first,
                                 const uint16_t* indices, uint32_t position_offset, float* accumulators,
                                 uint32_t slot_count);
void Gfx_AccumulateDrawNormalsFloat(const GFX_MODEL_BUFFER_SET* set, uint32_t entry_count, const GFX_MODEL_DRAW* first,
                                    const uint16_t* indices, uint32_t position_offset, float* accumulators,
                                    uint32_t slot_count);

// The stencil kernels over a piece's vertices: 16-bit positions, packed
// 16-bit outputs.
void Gfx_StencilNormal(uint8_t* vertices, uint32_t position_offset, uint32_t normal_offset, uint32_t stride,
                       uint32_t vertex_count, const uint8_t* stencils);
void Gfx_StencilTangentFrame(uint8_t* vertices, uint32_t position_offset, uint32_t normal_offset,
                             uint32_t tangent_offset, uint32_t binormal_offset, uint32_t stride, uint32_t vertex_count,
                             const uint8_t* stencils);
