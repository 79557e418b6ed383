#include "render/scene/primitive_batch.h"

#include <cstring>

#include "engine/debug/timeline.h"
#include "engine/time/timer.h"
#include "render/command/draw_recording.h"
#include "render/command/module_data.h"
#include "render/model/model.h"
#include "render/resource/format_convert.h"
#include "render/scene/materials/default_shader.h"
#include "render/resource/texture.h"
#include "render/scene/materials/material.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/timing_overlay.h"
#include "render/view/view.h"

namespace primitive_batch_local {

// The built-in shaders read the world matrix's rows from register 32.
constexpr uint32_t kWorldRegister = 32;

struct BATCH {
  GFX_SCENE_NODE* node = nullptr;
  const GFX_VERTEX_LAYOUT* layout = nullptr;
  uint32_t type = 0;
  uint8_t* write = nullptr;  // null when no batch is open
  uint32_t last_count = 0;
  uint32_t vertex_size = 0;
  int32_t passing = 0;
  GFX_DRAW_RECORD record{};
};
BATCH batch;
GFX_BATCH_STATISTICS statistics{};
int initialised = 0;

void NoDraw(GFX_COMMAND_WRITER*, GFX_PARAMETER_HANDLE, void*) {}

void EveryFrame() {}

// Passing parts: those of materials that pass the writer's material mask
// whose records pass its part mask; none when the node fails its mask.
int32_t PassingParts(const GFX_SCENE_NODE* node, const GFX_COMMAND_WRITER* w) {
  if (!node || !(node->pass_mask & w->node_mask)) return 0;
  const GFX_SCENE_DEFINITION* d = node->definition.get();
  uint8_t* data = node->data.get();
  const GFX_MATERIAL* ms = d ? d->materials.get() : nullptr;
  int32_t n = 0;
  for (uint32_t m = 0; ms && data && m < d->material_count; ++m) {
    uint32_t enable;
    std::memcpy(&enable, data + ms[m].enable_offset, 4);
    if (!(enable & w->material_mask)) continue;
    for (uint32_t p = 0; ms[m].parts && p < ms[m].PartCount(); ++p) {
      const auto* r = reinterpret_cast<const GFX_PART_RECORD*>(data + ms[m].parts.get()[p].record_offset);
      if (r->words[GFX_PART_RECORD_MASK] & w->part_mask) ++n;
    }
  }
  return n;
}

// The block and layout become the writer's wanted palette and layout (its
// buffer set and index buffer cleared): each marks the state dirty when it
// changed.
void Register(GFX_COMMAND_WRITER* w, const GFX_VERTEX_LAYOUT* layout, const GFX_MATRIX_BLOCK* block) {
  Gfx_SetWantedPalette(w, Gfx_MakePaletteBlock(w, block));
  w->palette_first_register = kWorldRegister;
  w->palette_registers_per_entry = 3;
  Gfx_SetWantedGeometry(w, layout, nullptr, nullptr);
}

// Opens the vertices of a batch whose node is applied (3.6, 3.7).
uint8_t* Open(GFX_COMMAND_WRITER* w) {
  if (batch.passing <= 1) return Gfx_BeginVertexBlock(w, batch.type, batch.vertex_size, 0);
  return Gfx_ReserveAlignedBlock(w, 16);
}

uint32_t VertexSize(const GFX_VERTEX_LAYOUT* layout) {
  return layout ? reinterpret_cast<const GFX_VERTEX_LAYOUT*>(layout)->vertex_size : 0;
}

}  // namespace primitive_batch_local

const GFX_BATCH_STATISTICS* Gfx_GetBatchStatistics() { return &primitive_batch_local::statistics; }
void Gfx_ResetBatchStatistics() { primitive_batch_local::statistics = GFX_BATCH_STATISTICS{}; }

// Both run the writer's pending entries first: a view made current queues
// its own upload of these registers, which must not land over them.
void Gfx_SetScreenConstants(GFX_COMMAND_WRITER* w, float width, float height) {
  Gfx_FlushLazyState(w, 0);
  const float sx = 2.0f / (width > 0 ? width : 1.0f), sy = 2.0f / (height > 0 ? height : 1.0f);
  const float m[4][4] = {{sx, 0, 0, 0}, {0, -sy, 0, 0}, {0, 0, 1, 0}, {-1 - 0.5f * sx, 1 + 0.5f * sy, 0, 1}};
  Gfx_SetViewProjectionConstants(w, m);
}

void Gfx_SetViewConstants(GFX_COMMAND_WRITER* w, GFX_VIEW* view) {
  if (!view) return;
  Gfx_FlushLazyState(w, 0);
  view->Update();
  Gfx_SetViewProjectionConstants(w, view->view_projection.m);
}

void Gfx_InitSceneDrawing() {
  using namespace primitive_batch_local;
  if (initialised++) return;
  Gfx_MakeDefaultShaders();
  Util_SetTimelineDrawServices(Gfx_GetTimelineDrawServices());
  Gfx_AddFrameStartHook(&Gfx_ResetBatchStatistics, 1);
  Gfx_AddFrameStartHook(&EveryFrame, 1);
}

int Gfx_IsBatchOpen() { return primitive_batch_local::batch.write != nullptr; }
uint32_t Gfx_GetBatchType() { return primitive_batch_local::batch.type; }
int32_t Gfx_GetBatchPassingParts() { return primitive_batch_local::batch.passing; }

uint8_t* Gfx_BeginPrimitives(uint32_t type, const GFX_VERTEX_LAYOUT* layout, GFX_SCENE_NODE* node,
                             const GFX_MATRIX_BLOCK* block) {
  using namespace primitive_batch_local;
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  if (!w) return nullptr;
  const uint64_t begin = Util_ReadTimer();
  if (batch.write) Gfx_EndPrimitives(0);
  statistics.begin_time = begin;
  batch.node = node;
  batch.layout = layout;
  batch.passing = PassingParts(node, w);
  Register(w, layout, block);
  batch.type = batch.passing ? type : 0;
  batch.vertex_size = VertexSize(layout);
  if (batch.passing <= 1) {
    const uint64_t apply = Util_ReadTimer();
    if (batch.passing) Gfx_DrawSceneNode(node, &NoDraw, nullptr);
    statistics.apply_ticks += Util_ReadTimer() - apply;
  }
  batch.write = Open(w);
  statistics.open_time = Util_ReadTimer();
  return batch.write;
}

void Gfx_EndPrimitives(uint32_t n) {
  using namespace primitive_batch_local;
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  if (!batch.write || !w) return;
  statistics.vertex_bytes += uint64_t{n} * batch.vertex_size;
  const uint64_t closing = Util_ReadTimer();
  if (batch.passing <= 1) {
    Gfx_EndVertexBlock(w, n);
  } else {
    uint8_t* start = batch.write;
    if (Gfx_SkipToAddress(w, start + size_t{n} * batch.vertex_size) && n > 0) {
      batch.record = GFX_DRAW_RECORD{};
      batch.record.type = batch.type;
      batch.record.vertices = start;
      batch.record.vertex_count = n;
      batch.record.stride = batch.vertex_size;
      batch.record.pass_through = 1;  // the vertices stay in the command stream
      Gfx_DrawSceneNode(batch.node, &Gfx_DrawBatchRecord, &batch.record);
    }
  }
  const uint64_t end = Util_ReadTimer();
  statistics.open_ticks += closing - statistics.open_time;
  statistics.batch_ticks += end - statistics.begin_time;
  batch.last_count = n;
  batch.write = nullptr;
}

uint8_t* Gfx_ContinuePrimitives(uint32_t n, uint32_t type) {
  using namespace primitive_batch_local;
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  if (!w) return nullptr;
  if (batch.write && n == 0) return batch.write;
  if (batch.write) {
    GFX_SCENE_NODE* node = batch.node;
    const int32_t passing = batch.passing;
    Gfx_EndPrimitives(n);
    batch.node = node;
    batch.passing = passing;
  }
  // The same node and layout, not applied again.
  batch.type = batch.passing ? type : 0;
  statistics.begin_time = Util_ReadTimer();
  batch.write = Open(w);
  statistics.open_time = Util_ReadTimer();
  return batch.write;
}

void Gfx_DrawBatchRecord(GFX_COMMAND_WRITER* w, GFX_PARAMETER_HANDLE, void* argument) {
  const auto* r = static_cast<const GFX_DRAW_RECORD*>(argument);
  if (!r) return;
  if (r->prepared) {
    Gfx_DrawMeshRun(w, r->prepared);
  } else if (r->vertices || r->stride == 0) {
    if (!r->index_count)
      Gfx_DrawPrimitives(w, r->type, r->vertex_count, r->vertices, r->stride, static_cast<int32_t>(r->pass_through));
    else if (r->index_size == 16)
      Gfx_DrawIndexedUP16(w, r->type, r->vertex_count, r->vertices, r->stride, static_cast<int32_t>(r->pass_through),
                          static_cast<const uint16_t*>(r->indices), r->index_count,
                          static_cast<int32_t>(r->pass_through2));
    else if (r->index_size == 32)
      Gfx_DrawIndexedUP32(w, r->type, r->vertex_count, r->vertices, r->stride, static_cast<int32_t>(r->pass_through),
                          static_cast<const uint32_t*>(r->indices), r->index_count,
                          static_cast<int32_t>(r->pass_through2));
  } else {
    Gfx_DrawPrimitives(w, r->type, r->vertex_count, nullptr, r->stride, 0);
  }
}

void Gfx_DrawNodeGeometry(const GFX_VERTEX_LAYOUT* layout, uint32_t type, GFX_SCENE_NODE* node,
                          const GFX_MATRIX_BLOCK* block, const void* vertices, uint32_t vertex_count,
                          uint32_t pass_through, const void* indices, uint32_t index_count, uint32_t pass_through2,
                          uint32_t index_size) {
  using namespace primitive_batch_local;
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  if (!w) return;
  const uint64_t start = Util_ReadTimer();
  Register(w, layout, block);
  GFX_DRAW_RECORD r{};
  r.type = type;
  r.vertices = vertices;
  r.indices = indices;
  r.index_size = index_size;
  r.index_count = index_count;
  r.vertex_count = vertex_count;
  r.stride = VertexSize(layout);
  r.pass_through2 = pass_through2;
  r.pass_through = pass_through;
  Gfx_DrawSceneNode(node, &Gfx_DrawBatchRecord, &r);
  statistics.geometry_ticks += Util_ReadTimer() - start;
}

void Gfx_DrawNodePrepared(const GFX_MESH_DRAW* prepared, GFX_SCENE_NODE* node) {
  using namespace primitive_batch_local;
  const uint64_t start = Util_ReadTimer();
  GFX_DRAW_RECORD r{};
  r.prepared = prepared;
  Gfx_DrawSceneNode(node, &Gfx_DrawBatchRecord, &r);
  statistics.geometry_ticks += Util_ReadTimer() - start;
}

int Gfx_InitRetainedBatch(GFX_RETAINED_BATCH* b, GFX_SCENE_NODE* node) {
  if (!b || !Window_Contains(b, sizeof(*b))) return 0;
  std::memset(static_cast<void*>(b), 0, sizeof(*b));
  b->node = node;
  for (int i = 0; i < 4; ++i) b->matrix[i][i] = 1.0f;
  b->flags = GFX_BATCH_CLOSED;
  b->own_block.header = GFX_MATRIX_BLOCK_ONE_4X4;
  b->own_block.scale = 1.0f;
  b->own_block.stride = 64;
  b->own_block.data = reinterpret_cast<uint8_t*>(b->matrix);
  return 1;
}

uint8_t* Gfx_BatchBegin(GFX_RETAINED_BATCH* b, uint32_t type, uint32_t count) {
  if (!b) return nullptr;
  if (b->flags & GFX_BATCH_OPEN) {
    if (b->flags & GFX_BATCH_CLOSED) {
      Gfx_EndPrimitives(b->pending);
      b->write = nullptr;
    } else {
      b->write = Gfx_ContinuePrimitives(b->pending, type);
    }
  }
  b->pending = count;
  if (!b->write) {
    const GFX_VERTEX_LAYOUT* layout = b->layout;
    if (!layout && b->node && b->node->definition)
      layout = reinterpret_cast<const GFX_VERTEX_LAYOUT*>(b->node->definition->layout.get());
    b->write = Gfx_BeginPrimitives(type, layout, b->node, b->block ? b->block : &b->own_block);
  }
  b->flags = (b->flags | GFX_BATCH_OPEN) & ~GFX_BATCH_CLOSED;
  return b->write;
}

void Gfx_BatchEnd(GFX_RETAINED_BATCH* b) {
  if (!b) return;
  if (b->flags & GFX_BATCH_OPEN) Gfx_EndPrimitives(b->pending);
  b->flags = (b->flags & ~GFX_BATCH_OPEN) | GFX_BATCH_CLOSED;
  b->write = nullptr;
  b->pending = 0;
}

void Gfx_BatchClose(GFX_RETAINED_BATCH* b) { Gfx_BatchEnd(b); }

int Gfx_WriteVertexAttribute(GFX_RETAINED_BATCH* b, uint32_t index, uint32_t element_hash, const float* source,
                             uint32_t count, uint32_t source_step) {
  if (!b || !b->write || !source) return 0;
  const GFX_VERTEX_LAYOUT* layout = b->layout;
  if (!layout && b->node && b->node->definition)
    layout = reinterpret_cast<const GFX_VERTEX_LAYOUT*>(b->node->definition->layout.get());
  const GFX_DATA_FORMAT* elements = layout ? layout->elements.get() : nullptr;
  for (uint32_t i = 0; elements && i < layout->element_count; ++i) {
    if (elements[i].name_hash != element_hash) continue;
    // The converter places the element by its own byte offset.
    uint8_t* at = b->write + size_t{index} * layout->vertex_size;
    return Gfx_ConvertElements(&GFX_FORMAT_FLOAT4, &elements[i], static_cast<int32_t>(count), source, 0,
                               int64_t{source_step} * 8, at, 0, int64_t{layout->vertex_size} * 8);
  }
  return 0;
}
