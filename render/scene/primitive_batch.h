// Primitive batches: a caller picks a node (usually a default shader's),
// opens a batch of one primitive type and vertex layout, writes vertices
// straight into the command buffer and ends it. A node with one passing
// part is applied once at the begin and its vertices drawn in place; a
// node with several replays the same vertices once per part. Also the
// draw of a node with the caller's geometry or prepared geometry, a small
// retained batch, and the per-frame statistics.
//
// Main thread only: the batch state and the statistics are process-wide.
#pragma once
#include <cstdint>

#include "render/command/render_state.h"
#include "render/scene/scene_node.h"

struct GFX_COMMAND_WRITER;
struct GFX_MESH_DRAW;
struct GFX_VERTEX_LAYOUT;

// The transforms a batch is drawn with: the palette block of the command
// writer (layout word, carried word, stride, matrices); null stands for
// one identity matrix.
using GFX_MATRIX_BLOCK = GFX_PALETTE_BLOCK;
// A caller with one 4 x 4 world matrix passes this layout word, 1.0, 64.
constexpr uint32_t GFX_MATRIX_BLOCK_ONE_4X4 = 0x40090;

// What the per-part draw of a batch or a geometry draw draws.
struct GFX_DRAW_RECORD {
  uint32_t type;
  const void* vertices;
  const void* indices;
  uint32_t index_size;  // 16 or 32
  uint32_t index_count;
  uint32_t vertex_count;
  uint32_t stride;
  uint32_t unused;
  uint32_t pass_through2;  // indexed draws: indices by reference
  uint32_t pass_through;   // every draw: vertices by reference
  const GFX_MESH_DRAW* prepared;
};

struct GFX_BATCH_STATISTICS {
  uint64_t vertex_bytes;
  uint64_t batch_ticks;     // begin to end
  uint64_t open_ticks;      // inside open batches
  uint64_t apply_ticks;     // applying nodes
  uint64_t geometry_ticks;  // drawing with caller geometry
  uint64_t begin_time;
  uint64_t open_time;
};
const GFX_BATCH_STATISTICS* Gfx_GetBatchStatistics();
void Gfx_ResetBatchStatistics();

// View registers 0-3 the built-in shaders read: a screen of width x
// height pixels (row 0 the top), with the half-pixel offset the device
// cancels; or the view's world-to-clip matrix.
void Gfx_SetScreenConstants(GFX_COMMAND_WRITER* writer, float width, float height);
struct GFX_VIEW;
void Gfx_SetViewConstants(GFX_COMMAND_WRITER* writer, GFX_VIEW* view);

// Once per process: the built-in layouts and default shaders, the
// statistics reset at every frame begin.
void Gfx_InitSceneDrawing();

uint8_t* Gfx_BeginPrimitives(uint32_t type, const GFX_VERTEX_LAYOUT* layout, GFX_SCENE_NODE* node,
                             const GFX_MATRIX_BLOCK* block);
void Gfx_EndPrimitives(uint32_t vertex_count);
uint8_t* Gfx_ContinuePrimitives(uint32_t vertex_count, uint32_t type);
// 1 while a batch is open; the primitive type it draws (0 when no part
// passes) and its node.
int Gfx_IsBatchOpen();
uint32_t Gfx_GetBatchType();
int32_t Gfx_GetBatchPassingParts();

void Gfx_DrawNodeGeometry(const GFX_VERTEX_LAYOUT* layout, uint32_t type, GFX_SCENE_NODE* node,
                          const GFX_MATRIX_BLOCK* block, const void* vertices, uint32_t vertex_count,
                          uint32_t pass_through, const void* indices, uint32_t index_count, uint32_t pass_through2,
                          uint32_t index_size);
void Gfx_DrawNodePrepared(const GFX_MESH_DRAW* prepared, GFX_SCENE_NODE* node);
// The per-part draw of a batch (draw kind 8): the record's geometry.
void Gfx_DrawBatchRecord(GFX_COMMAND_WRITER* writer, GFX_PARAMETER_HANDLE part, void* record);

// A retained batch (the timing display's). It lives in the window: its
// default block points at its own matrix.
constexpr uint32_t GFX_BATCH_OPEN = 0x8, GFX_BATCH_CLOSED = 0x5;
struct GFX_RETAINED_BATCH {
  GFX_SCENE_NODE* node;
  const GFX_VERTEX_LAYOUT* layout;   // null: the node definition's
  const GFX_MATRIX_BLOCK* block;     // null: the own matrix
  uint32_t unused;
  alignas(16) float matrix[4][4];
  uint32_t flags;
  uint32_t pending;
  uint32_t unused2[2];
  uint8_t* write;
  GFX_PALETTE_BLOCK own_block;  // over `matrix`
};
// Inits the record (identity matrix, closed) in the window; 0 outside it.
int Gfx_InitRetainedBatch(GFX_RETAINED_BATCH* batch, GFX_SCENE_NODE* node);
uint8_t* Gfx_BatchBegin(GFX_RETAINED_BATCH* batch, uint32_t type, uint32_t vertex_count);
void Gfx_BatchEnd(GFX_RETAINED_BATCH* batch);
void Gfx_BatchClose(GFX_RETAINED_BATCH* batch);
// Converts `count` four-float values (source_step bytes apart) into the
// element of that name of vertices index, index + 1, ... of the open
// batch; 0 when the layout has no such element or nothing is open.
int Gfx_WriteVertexAttribute(GFX_RETAINED_BATCH* batch, uint32_t index, uint32_t element_hash, const float* source,
                             uint32_t count, uint32_t source_step);
