/*
 * Turns draw calls into records in a writer's command stream. The draws first flush pending state
 * through Begin, copy caller data passed by value into the writer's memory, then append their
 * records. Quads become triangles over shared quad indices; when those are not made yet, the
 * address of the word in the record is handed over so it can be filled in later. A vertex block
 * takes two calls, which pass its start, type and stride through fields of the writer.
 */
#include "render/command/draw_recording.h"

#include <new>

#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/device/device_state.h"
#include "render/frame/device_setup.h"
#include "render/model/model.h"
#include "render/resource/mesh_state.h"

namespace draw_recording_local {

// Must run before the draw's own records, so that the flushed state stands ahead of the draw in
// the stream.
void Begin(GFX_COMMAND_WRITER* writer) {
  writer->issued = 1;
  if (writer->dirty) Gfx_FlushLazyState(writer, 1);
}

// Each word goes straight into the record: a list built first is stored
// on the stack and read back.
template <typename... WORDS>
uint8_t* Record(GFX_COMMAND_WRITER* writer, int32_t kind, WORDS... words) {
  // The size must match what the fold writes, four bytes a word, in argument order. The returned
  // address of the first word lets callers patch words later; null means nothing was recorded.
  uint8_t* p = Gfx_AppendCommand(writer, kind, static_cast<uint32_t>(4 * sizeof...(words)));
  if (!p) return nullptr;
  uint8_t* w = p;
  ((w = Gfx_PutCommandWord(w, static_cast<uint32_t>(words))), ...);
  return p;
}

// {stream 0, none or the dynamic vertices' word, offset, stride}.
void RecordUserPointerDraw(GFX_COMMAND_WRITER* writer, uint32_t type, uint32_t primitives, const uint8_t* data,
                           uint32_t stride) {
  uint8_t* p = Gfx_AppendCommand(writer, GFX_CMD_DRAW_PRIMITIVE_UP, 12 + GFX_CMD_POINTER_BYTES);
  if (!p) return;
  p = Gfx_PutCommandWord(Gfx_PutCommandWord(p, type), primitives);
  Gfx_PutCommandWord(Gfx_PutCommandPointer(p, data), stride);
}

// The body is type, 0, vertex count, primitives, index pointer, format, vertex pointer, stride:
// six words (24 bytes) and two pointers. index_word receives the address of the index pointer, or
// null when the append fails.
void RecordIndexedUserDraw(GFX_COMMAND_WRITER* writer, uint32_t type, uint32_t vertex_count, uint32_t primitives,
                           const void* indices, uint32_t format, const void* vertices, uint32_t stride,
                           uint8_t** index_word) {
  uint8_t* p = Gfx_AppendCommand(writer, GFX_CMD_DRAW_INDEXED_UP, 24 + 2 * GFX_CMD_POINTER_BYTES);
  if (index_word) *index_word = nullptr;
  if (!p) return;
  p = Gfx_PutCommandWord(Gfx_PutCommandWord(Gfx_PutCommandWord(Gfx_PutCommandWord(p, type), 0), vertex_count),
                         primitives);
  if (index_word) *index_word = p;
  p = Gfx_PutCommandWord(Gfx_PutCommandPointer(p, indices), format);
  Gfx_PutCommandWord(Gfx_PutCommandPointer(p, vertices), stride);
}

// SetIndices with the shared quad index buffer; a buffer not made yet is
// written into the record by the command that makes it.
void RecordQuadIndices(GFX_COMMAND_WRITER* writer) {
  GPU_HANDLE* cell = nullptr;
  const GPU_HANDLE buffer = Gfx_GetQuadIndexBuffer(writer, &cell);
  uint8_t* p = Record(writer, GFX_CMD_SET_INDICES, buffer);
  if (p && cell) Gfx_PutCommandPointer(reinterpret_cast<uint8_t*>(cell), p);
}

const uint32_t* QuadIndexArray(GFX_COMMAND_WRITER* writer, const uint32_t*** cell) {
  return Gfx_GetQuadIndexArray(writer, cell);
}

// Whole quads covered by the shared indices, six each: 98304 indices give 16384 quads. Below six,
// the module's configured capacity is used instead.
uint32_t QuadCapacity() {
  const uint32_t indices = Gfx_GetQuadIndexCount();
  return indices >= 6 ? indices / 6 : Gfx_GetModuleData()->quad_capacity;
}

// The module's fixed layout: one FLOAT1 position in stream 0.
GFX_VERTEX_LAYOUT* FixedLayout() {
  // Built on the first call only; a null result is kept too, so a failed allocation is not tried
  // again.
  static GFX_VERTEX_LAYOUT* layout = [] {
    KZHEAPINTERFACE* heap = Gfx_GetHeap();
    void* memory =
        heap ? heap->Alloc(sizeof(GFX_VERTEX_LAYOUT) + sizeof(GFX_DATA_FORMAT), 16, KZHEAP_PLACEMENT_DEFAULT, 0, __LINE__)
             : nullptr;
    if (!memory || !Window_Contains(memory)) return static_cast<GFX_VERTEX_LAYOUT*>(nullptr);
    auto* element = new (static_cast<uint8_t*>(memory) + sizeof(GFX_VERTEX_LAYOUT)) GFX_DATA_FORMAT{};
    element->name_hash = "POSITION0"_kzhash;
    element->usage_hash = "POSITION"_kzhash;
    element->flags = GFX_FORMAT_CLASS_DECL;
    element->code = 0;  // FLOAT1
    auto* l = new (memory) GFX_VERTEX_LAYOUT{0, 4, 1, 1, {}};
    l->elements = element;
    return l;
  }();
  return layout;
}

// Equal start and end mean no memory; then only the direct successor is tried. Both vertex block
// calls choose their writer here, so they must be given the same one.
GFX_COMMAND_WRITER* WithMemory(GFX_COMMAND_WRITER* writer) {
  if (writer && writer->start == writer->end) writer = writer->next;
  return writer && writer->start != writer->end ? writer : nullptr;
}

}  // namespace draw_recording_local

uint32_t Gfx_PrimitivesFromVertices(uint32_t type, uint32_t vertices) {
  // Rows are {base, vertices per primitive}; the type test keeps row 0 from dividing by zero. A
  // strip (type 5) of 10 vertices gives (10 - 2) / 1 = 8 triangles; 11 quad vertices give 11 / 4 =
  // 2 quads, the other three being ignored.
  static constexpr uint32_t kRule[8][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {0, 3}, {2, 1}, {2, 1}, {0, 4}};
  if (type < 1 || type > 7 || vertices <= kRule[type][0]) return 0;
  return (vertices - kRule[type][0]) / kRule[type][1];
}

void Gfx_DrawMeshRun(GFX_COMMAND_WRITER* writer, const GFX_MESH_DRAW* draw) {
  namespace L = draw_recording_local;
  if (!writer || !draw) return;
  L::Begin(writer);
  if (draw->bone_map != writer->last_bone_map) {
    writer->last_bone_map = draw->bone_map;
    Gfx_RecordCallback(writer, &Gfx_ApplyBoneMap, const_cast<GFX_BONE_MAP*>(draw->bone_map));
  }
  // Unsigned addition wraps, so a negative base still sums correctly with the start index: -4 and
  // 10 give 6.
  const uint32_t base = static_cast<uint32_t>(draw->base_vertex);
  if (writer->applied.index_buffer) {
    L::Record(writer, GFX_CMD_DRAW_INDEXED, draw->type, base, draw->min_index, draw->vertex_count, draw->start_index,
              draw->primitive_count);
    return;
  }
  if (draw->type == GFX_PRIMITIVE_QUADS) {
    L::RecordQuadIndices(writer);
    const uint32_t capacity = L::QuadCapacity();
    // Each pass draws what the shared indices cover, then moves the base on by four vertices a
    // quad. For 20000 quads and a capacity of 16384, the second pass starts 65536 vertices further
    // and draws 3616 quads as 7232 triangles. A capacity of 0 ends the loop at once instead of
    // spinning.
    for (uint32_t done = 0; capacity && done < draw->primitive_count;) {
      const uint32_t left = draw->primitive_count - done;
      const uint32_t n = left < capacity ? left : capacity;
      L::Record(writer, GFX_CMD_DRAW_INDEXED, GFX_PRIMITIVE_TRIANGLES, base + draw->start_index + 4 * done, 0, 4 * n, 0,
                2 * n);
      done += n;
    }
    // applied.index_buffer is null on this path, so the shared buffer is unbound again to keep the
    // device in step with it.
    L::Record(writer, GFX_CMD_SET_INDICES, 0);
    return;
  }
  L::Record(writer, GFX_CMD_DRAW_PRIMITIVE, draw->type, base + draw->start_index, draw->primitive_count);
}

void Gfx_DrawPrimitives(GFX_COMMAND_WRITER* writer, uint32_t type, uint32_t vertex_count, const void* vertices,
                        uint32_t stride, int32_t by_reference) {
  namespace L = draw_recording_local;
  if (!writer) return;
  // Caller vertices use neither the buffer set nor the index buffer.
  writer->wanted.buffer_set = nullptr;
  writer->wanted.index_buffer = nullptr;
  L::Begin(writer);
  if (!vertex_count || type < 1 || type > 7) return;
  const uint8_t* data = static_cast<const uint8_t*>(vertices);
  // Without a copy the record holds the caller's own address, so by-reference vertices must stay
  // valid and unchanged until the record is replayed.
  if (data && !by_reference && writer->start != writer->end) {
    // Multiplied in 64 bits: 70000 vertices of 65536 bytes exceed 0xFFFFFFFF, and a wrapped size
    // would carve too little for the copy.
    const uint64_t bytes = uint64_t{vertex_count} * stride;
    void* copy = bytes <= 0xFFFFFFFFu ? Gfx_CarveCommandMemory(writer, static_cast<uint32_t>(bytes), 8) : nullptr;
    if (!copy) return;
    std::memcpy(copy, data, bytes);
    data = static_cast<const uint8_t*>(copy);
  }
  if (!data) {
    // The stride of 4 fits the single FLOAT1 position of the fixed layout. p + 4 is the record's
    // second word, passed on so that the dynamic vertices can be written into it.
    uint8_t* p = L::Record(writer, GFX_CMD_SET_STREAM_SOURCE, 0, 0, 0, 4);
    if (p) Gfx_AllocDynamicVertices(writer, vertex_count, reinterpret_cast<uint32_t*>(p + 4));
    Gfx_RecordCallback(writer, &Gfx_SetVertexDeclarationRecord, Gfx_GetLayoutDeclaration(L::FixedLayout()));
    // The declaration was set past the layout tracking, so the applied layout is forgotten, and a
    // wanted one marks the writer dirty for the next draw's flush.
    writer->applied.layout = nullptr;
    if (writer->wanted.layout) writer->dirty = 1;
  }
  uint32_t limit = Gfx_GetModuleData()->caps.max_primitive_count;
  if (!limit) limit = 0xFFFFF;
  // Each quad counts as two triangles against the device's limit.
  if (type == GFX_PRIMITIVE_QUADS) limit /= 2;
  if (!limit) return;
  int first_quad_chunk = 1;
  // e is the first vertex not drawn yet. Ten triangle list vertices with a limit of 2 give a chunk
  // of 6 vertices, then one of 3; the last vertex makes no primitive and ends the loop.
  for (uint32_t e = 0; e < vertex_count;) {
    uint32_t primitives = Gfx_PrimitivesFromVertices(type, vertex_count - e);
    if (!primitives) break;
    if (primitives > limit) primitives = limit;
    const uint32_t chunk = static_cast<uint32_t>(Gfx_VertexCount(static_cast<int32_t>(type), static_cast<int32_t>(primitives)));
    const uint8_t* at = data ? data + size_t{stride} * e : nullptr;
    if (type == GFX_PRIMITIVE_QUADS && chunk == 4) {
      // One quad is a fan of two triangles.
      if (at) L::RecordUserPointerDraw(writer, GFX_PRIMITIVE_TRIANGLE_FAN, 2, at, stride);
      else L::Record(writer, GFX_CMD_DRAW_PRIMITIVE, GFX_PRIMITIVE_TRIANGLE_FAN, e, 2);
    } else if (type == GFX_PRIMITIVE_QUADS) {
      const uint32_t n = chunk / 4;
      if (!at) {
        if (first_quad_chunk) L::RecordQuadIndices(writer);
        first_quad_chunk = 0;
        L::Record(writer, GFX_CMD_DRAW_INDEXED, GFX_PRIMITIVE_TRIANGLES, e, 0, 4 * n, 0, 2 * n);
      } else {
        const uint32_t** cell = nullptr;
        const uint32_t* indices = L::QuadIndexArray(writer, &cell);
        if (uint64_t{Gfx_GetQuadIndexCount()} >= uint64_t{6} * n) {
          uint8_t* word = nullptr;
          L::RecordIndexedUserDraw(writer, GFX_PRIMITIVE_TRIANGLES, 4 * n, 2 * n, indices, GPU_FMT_INDEX32, at, stride,
                                   &word);
          // A cell means the array's address is still to come, so it is given the place of the
          // record's index pointer.
          if (word && cell) Gfx_PutCommandPointer(reinterpret_cast<uint8_t*>(cell), word);
        }
      }
    } else if (at) {
      L::RecordUserPointerDraw(writer, type, primitives, at, stride);
    } else {
      L::Record(writer, GFX_CMD_DRAW_PRIMITIVE, type, e, primitives);
    }
    e += chunk;
  }
}

namespace draw_recording_local {

// INDEX sets the bytes copied per index and format tells the device how to read them, so callers
// must pass a matching pair.
template <typename INDEX>
void DrawIndexed(GFX_COMMAND_WRITER* writer, uint32_t type, uint32_t vertex_count, const void* vertices,
                 uint32_t stride, int32_t vertices_by_reference, const INDEX* indices, uint32_t index_count,
                 int32_t indices_by_reference, uint32_t format) {
  if (!writer) return;
  Begin(writer);
  const uint32_t primitives = Gfx_PrimitivesFromVertices(type, index_count);
  if (!primitives || !vertex_count || !vertices || !indices) return;
  const int memory = writer->start != writer->end;
  if (!vertices_by_reference && memory) {
    const uint64_t bytes = uint64_t{vertex_count} * stride;
    void* copy = bytes <= 0xFFFFFFFFu ? Gfx_CarveCommandMemory(writer, static_cast<uint32_t>(bytes), 8) : nullptr;
    if (!copy) return;
    std::memcpy(copy, vertices, bytes);
    vertices = copy;
  }
  if (!indices_by_reference && memory) {
    const uint64_t bytes = uint64_t{index_count} * sizeof(INDEX);
    void* copy = bytes <= 0xFFFFFFFFu ? Gfx_CarveCommandMemory(writer, static_cast<uint32_t>(bytes), 8) : nullptr;
    if (!copy) return;
    std::memcpy(copy, indices, bytes);
    indices = static_cast<const INDEX*>(copy);
  }
  RecordIndexedUserDraw(writer, type, vertex_count, primitives, indices, format, vertices, stride, nullptr);
}

}  // namespace draw_recording_local

void Gfx_DrawIndexedUP32(GFX_COMMAND_WRITER* writer, uint32_t type, uint32_t vertex_count, const void* vertices,
                         uint32_t stride, int32_t vertices_by_reference, const uint32_t* indices,
                         uint32_t index_count, int32_t indices_by_reference) {
  draw_recording_local::DrawIndexed(writer, type, vertex_count, vertices, stride, vertices_by_reference, indices,
                                    index_count, indices_by_reference, GPU_FMT_INDEX32);
}

void Gfx_DrawIndexedUP16(GFX_COMMAND_WRITER* writer, uint32_t type, uint32_t vertex_count, const void* vertices,
                         uint32_t stride, int32_t vertices_by_reference, const uint16_t* indices,
                         uint32_t index_count, int32_t indices_by_reference) {
  draw_recording_local::DrawIndexed(writer, type, vertex_count, vertices, stride, vertices_by_reference, indices,
                                    index_count, indices_by_reference, GPU_FMT_INDEX16);
}

uint8_t* Gfx_BeginVertexBlock(GFX_COMMAND_WRITER* writer, uint32_t type, uint32_t stride, uint32_t value) {
  GFX_COMMAND_WRITER* w = draw_recording_local::WithMemory(writer);
  if (!w) return nullptr;
  // A failed reservation leaves block_start null, which makes the matching end return without
  // drawing.
  w->block_start = Gfx_ReserveAlignedBlock(w, 4);
  w->block_type = type;
  w->block_stride = stride;
  w->block_value = value;
  return w->block_start;
}

void Gfx_EndVertexBlock(GFX_COMMAND_WRITER* writer, uint32_t vertex_count) {
  GFX_COMMAND_WRITER* w = draw_recording_local::WithMemory(writer);
  if (!w || !w->block_start) return;
  if (!w->block_type) vertex_count = 0;
  uint8_t* start = w->block_start;
  const uint32_t stride = w->block_stride;
  const uint64_t bytes = uint64_t{vertex_count} * stride;
  // Stored before the room check, so these fields describe the block even if its draw is dropped.
  // Clearing block_start turns a second end into a no-op.
  w->last_block_start = start;
  w->last_block_bytes = static_cast<uint32_t>(bytes);
  w->last_block_count = vertex_count;
  w->block_start = nullptr;
  w->block_stride = 0;
  // Vertices that would reach the carve pointer are dropped with the draw.
  if (bytes > static_cast<uint64_t>(w->top - start) || !Gfx_SkipToAddress(w, start + bytes)) return;
  // By reference, as the vertices already lie in the writer's memory. The skip must come first, or
  // the draw's records would be written over them.
  if (vertex_count) Gfx_DrawPrimitives(w, w->block_type, vertex_count, start, stride, 1);
}
