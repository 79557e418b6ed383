// Draw recording: every draw first flushes the writer's pending state
// (lazy entries, then the geometry bindings), then records one device
// draw a chunk, each chunk within the device's MaxPrimitiveCount. Quads
// (type 7, four vertices each) are drawn as indexed triangle lists over
// the shared quad indices.
//
// Main thread only, like the recording.
#pragma once
#include <cstdint>

#include "render/command/command_list.h"

// Primitive types: 1 point list, 2 line list, 3 line strip, 4 triangle
// list, 5 triangle strip, 6 triangle fan, 7 quad list.
constexpr uint32_t GFX_PRIMITIVE_QUADS = 7;
constexpr uint32_t GFX_PRIMITIVE_TRIANGLE_FAN = 6;
constexpr uint32_t GFX_PRIMITIVE_TRIANGLES = 4;

// vertices = base + per x primitives: 1 (0, 1), 2 (0, 2), 3 (1, 1), 4 (0, 3),
// 5 (2, 1), 6 (2, 1), 7 (0, 4); 0 for another type or too few vertices.
uint32_t Gfx_PrimitivesFromVertices(uint32_t type, uint32_t vertices);

// A mesh run: what Gfx_DrawMeshRun reads of a model's draw record.
struct GFX_MESH_DRAW {
  uint32_t type;
  uint32_t start_index;
  uint32_t reserved;
  uint32_t primitive_count;  // quads for type 7
  int32_t base_vertex;
  uint32_t min_index;
  uint32_t vertex_count;
  const GFX_BONE_MAP* bone_map;
};

// Draws with the bound geometry.
void Gfx_DrawMeshRun(GFX_COMMAND_WRITER* writer, const GFX_MESH_DRAW* draw);
// Vertices from the caller (copied into the frame unless by reference),
// or with none from the frame's dynamic vertices.
void Gfx_DrawPrimitives(GFX_COMMAND_WRITER* writer, uint32_t type, uint32_t vertex_count, const void* vertices,
                        uint32_t stride, int32_t by_reference);
// One DrawIndexedPrimitiveUP each (32- or 16-bit indices).
void Gfx_DrawIndexedUP32(GFX_COMMAND_WRITER* writer, uint32_t type, uint32_t vertex_count, const void* vertices,
                         uint32_t stride, int32_t vertices_by_reference, const uint32_t* indices,
                         uint32_t index_count, int32_t indices_by_reference);
void Gfx_DrawIndexedUP16(GFX_COMMAND_WRITER* writer, uint32_t type, uint32_t vertex_count, const void* vertices,
                         uint32_t stride, int32_t vertices_by_reference, const uint16_t* indices,
                         uint32_t index_count, int32_t indices_by_reference);
// A vertex block: the caller writes vertices from the returned address
// straight into the command stream (null when the writers have no memory);
// the end skips them with a jump and draws them by reference. A block
// begun with type 0 draws nothing.
uint8_t* Gfx_BeginVertexBlock(GFX_COMMAND_WRITER* writer, uint32_t type, uint32_t stride, uint32_t value);
void Gfx_EndVertexBlock(GFX_COMMAND_WRITER* writer, uint32_t vertex_count);
