/*
 * Gives mesh streams and index records their device buffers in two stages. The init functions
 * attach a GPU resource to a record and, while the pipeline runs, swap its data for a private heap
 * copy; the create and fill functions registered for types 4 and 5 then make the device buffer and
 * upload that data. The private flag ties the stages together: it marks data this code must free,
 * either after an upload into a managed buffer or when the record is released. Vertex layouts are
 * a separate path that places elements and hands the result to an installed builder.
 */
#include "render/resource/mesh_buffers.h"

#include <atomic>
#include <cstring>

#include "engine/memory/heap.h"
#include "engine/memory/system_heap.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/format_convert.h"

namespace mesh_buffers_local {

constexpr uint32_t kFileHash = 0x908638f8u;
std::atomic<uint32_t> vertex_buffers{0}, index_buffers{0};
// Balance of Gfx_InitDeviceBuffers and Gfx_ReleaseDeviceBuffers calls. It is a plain integer,
// unlike the atomic counters above, so those two calls must not run at the same time.
int32_t users = 0;

// Returns null when there is no system heap or the allocation fails. Callers then keep the
// original pointer and leave the private flag clear, so memory that was not allocated here is not
// freed here.
uint8_t* CopyOut(const uint8_t* data, uint32_t bytes, uint32_t line) {
  KZSYSTEMHEAP* heap = Util_GetSystemHeap();
  uint8_t* copy = heap ? static_cast<uint8_t*>(heap->Alloc(bytes, 4, KZHEAP_PLACEMENT_DEFAULT, kFileHash, line)) : nullptr;
  if (copy) std::memcpy(copy, data, bytes);
  return copy;
}
void FreeCopy(uint8_t* data, uint32_t line) {
  if (KZSYSTEMHEAP* heap = Util_GetSystemHeap()) heap->Free(data, kFileHash, line);
}

int Repeats(const GFX_MODEL_STREAM* s) {
  // A repeat count of 0x40000000 or more counts as no repetition, even with the block flag set.
  return ((s->flags & GFX_STREAM_REPEAT_BLOCK) || s->repeat_count > 1) && s->repeat_count < 0x40000000u;
}
// Sizes the buffer in 64 bits so that the callers can reject results over 32 bits instead of
// wrapping. With stride 16, 32 source bytes and a repeat count of 3 it gives 96 bytes; with the
// block flag it is stride times count, 48. The shift held in the top bits of the flags is added as
// extra bytes at the end.
uint64_t VertexBufferBytes(const GFX_MODEL_STREAM* s) {
  uint64_t bytes = s->byte_size;
  if (Repeats(s))
    bytes = (s->flags & GFX_STREAM_REPEAT_BLOCK) ? uint64_t{s->stride} * s->repeat_count
                                                  : uint64_t{s->byte_size} * s->repeat_count;
  return bytes + (s->flags >> GFX_STREAM_SHIFT_SHIFT);
}
// Either flag is enough. Creation and filling both ask this, so the pool, the usage and the lock
// mode of a buffer agree.
int StaticStream(const GFX_MODEL_STREAM* s) { return (s->flags & (GFX_STREAM_STATIC | GFX_STREAM_HAS_DATA)) != 0; }

}  // namespace mesh_buffers_local

void Gfx_InitStreamResources(GFX_MODEL_BUFFER_SET* mesh) {
  namespace L = mesh_buffers_local;
  GFX_MODEL_STREAM* streams = mesh ? mesh->streams.get() : nullptr;
  if (!streams) return;
  // Only the low 16 bits hold the number of streams.
  const uint32_t count = mesh->stream_count & 0xFFFFu;
  for (uint32_t i = 0; i < count; ++i) {
    GFX_MODEL_STREAM& s = streams[i];
    // The private flag keeps a second call from copying the copy. Without a running pipeline the
    // stream goes on using the caller's memory.
    if ((s.flags & GFX_STREAM_HAS_DATA) && !(s.flags & GFX_STREAM_PRIVATE) && s.data && s.byte_size > 0 &&
        Gfx_IsPipelineRunning()) {
      if (uint8_t* copy = L::CopyOut(s.data.get(), s.byte_size, 354)) {
        s.data = copy;
        s.flags |= GFX_STREAM_PRIVATE;
      }
    }
    // A resource that is already set up is left alone, so calling this again for the same set does
    // not initialise it twice.
    if (s.resource.state == GFX_GPU_EMPTY) Gfx_InitGpuResourceType4(&s.resource, &s);
  }
}

void Gfx_ReleaseStreamResources(GFX_MODEL_BUFFER_SET* mesh) {
  namespace L = mesh_buffers_local;
  GFX_MODEL_STREAM* streams = mesh ? mesh->streams.get() : nullptr;
  if (!streams) return;
  const uint32_t count = mesh->stream_count & 0xFFFFu;
  for (uint32_t i = 0; i < count; ++i) {
    GFX_MODEL_STREAM& s = streams[i];
    // The GPU resource goes first, while the data its owner record points to still exists.
    Gfx_DestroyGpuResource(&s.resource);
    // Data without the private flag belongs to someone else and stays. Clearing both flag and
    // pointer afterwards keeps a second release from freeing the copy again.
    if ((s.flags & GFX_STREAM_PRIVATE) && s.data) {
      L::FreeCopy(s.data.get(), 374);
      s.flags &= ~GFX_STREAM_PRIVATE;
      s.data = nullptr;
    }
  }
}

uint32_t Gfx_IndexBits(const GFX_MODEL_INDEX_BUFFER* index) {
  return (index->flags & GFX_INDEX_BITS_MASK) >> GFX_INDEX_BITS_SHIFT;
}

// Nothing is freed or destroyed here: the private flag is dropped and the resource record is
// zeroed. Call it for a record that owns neither a private copy nor a live resource.
void Gfx_AliasStreamResource(GFX_GPU_RESOURCE* r, GFX_MODEL_STREAM* s, GFX_GPU_RESOURCE* aliased) {
  if (!r || !s || !aliased) return;
  if (!(s->flags & GFX_STREAM_KEEP_DATA)) s->data = nullptr;
  s->flags = (s->flags & ~GFX_STREAM_PRIVATE) | GFX_STREAM_ALIAS;
  std::memset(r, 0, sizeof(*r));
  if (aliased->state != GFX_GPU_EMPTY) Gfx_InitAliasResource(r, s, aliased);
}

void Gfx_AliasIndexResource(GFX_GPU_RESOURCE* r, GFX_MODEL_INDEX_BUFFER* index, GFX_GPU_RESOURCE* aliased) {
  if (!r || !index || !aliased) return;
  index->flags = (index->flags & ~GFX_INDEX_PRIVATE) | GFX_INDEX_ALIAS;
  index->data = nullptr;
  std::memset(r, 0, sizeof(*r));
  if (aliased->state != GFX_GPU_EMPTY) Gfx_InitAliasResource(r, index, aliased);
}

void Gfx_InitIndexResource(GFX_MODEL_INDEX_BUFFER* index) {
  namespace L = mesh_buffers_local;
  // The signed test treats counts from 0x80000000 up as empty, like zero. Gfx_ReleaseIndexResource
  // uses the same guard, so a record skipped here is skipped there too.
  if (!index || static_cast<int32_t>(index->index_count) <= 0 || Gfx_IndexBits(index) == 0) return;
  if ((index->flags & GFX_INDEX_HAS_DATA) && !(index->flags & GFX_INDEX_PRIVATE) && index->data &&
      Gfx_IsPipelineRunning()) {
    // 36 indices of 16 bits give 72 bytes. The product is 64 bits wide because a large count of
    // 32-bit indices exceeds 4 GB; in that case no copy is made, but the resource is still
    // initialised.
    const uint64_t bytes = uint64_t{index->index_count} * Gfx_IndexBits(index) / 8;
    if (bytes <= 0xFFFFFFFFu)
      if (uint8_t* copy = L::CopyOut(index->data.get(), static_cast<uint32_t>(bytes), 389)) {
        index->data = copy;
        index->flags |= GFX_INDEX_PRIVATE;
      }
  }
  Gfx_InitGpuResourceType5(&index->resource, index);
}

void Gfx_ReleaseIndexResource(GFX_MODEL_INDEX_BUFFER* index) {
  namespace L = mesh_buffers_local;
  if (!index || static_cast<int32_t>(index->index_count) <= 0 || Gfx_IndexBits(index) == 0) return;
  Gfx_DestroyGpuResource(&index->resource);
  if ((index->flags & GFX_INDEX_PRIVATE) && index->data) {
    L::FreeCopy(index->data.get(), 406);
    index->flags &= ~GFX_INDEX_PRIVATE;
    index->data = nullptr;
  }
}

void Gfx_BuildVertexLayout(GFX_VERTEX_LAYOUT* layout, GFX_DATA_FORMAT* elements, uint32_t count,
                           int32_t compute_offsets) {
  if (!layout) return;
  *layout = GFX_VERTEX_LAYOUT{};
  layout->element_count = count;
  layout->elements = elements;
  if (!elements) return;
  uint32_t running[32] = {};
  uint32_t highest = 0, used = 0, size = 0;
  for (uint32_t i = 0; i < count; ++i) {
    GFX_DATA_FORMAT& e = elements[i];
    const uint32_t stream = (e.flags >> GFX_FORMAT_STREAM_SHIFT) & 0xFFu;
    // Stream 0xFF marks an element without a place: it gets no offset and does not count towards
    // streams or size.
    if (stream == 0xFFu) continue;
    const uint32_t bytes = static_cast<uint32_t>(Gfx_GetFormatElementBits(&e)) / 8;
    // Each stream has its own running offset. In stream 0 a 12-byte element followed by an 8-byte
    // one gets offsets 0 and 12, for a vertex size of 20. Streams from 32 up have no running slot
    // and keep the offsets they came with.
    if (compute_offsets && stream < 32) {
      e.flags = (e.flags & ~GFX_FORMAT_OFFSET_MASK) | ((running[stream] << GFX_FORMAT_OFFSET_SHIFT) & GFX_FORMAT_OFFSET_MASK);
      running[stream] += bytes;
    }
    used = 1;
    if (stream > highest) highest = stream;
    // Only stream 0 decides the vertex size, as the furthest end of its elements rather than their
    // sum, so elements may overlap or come out of order.
    if (stream == 0 && Gfx_FormatByteOffset(&e) + bytes > size) size = Gfx_FormatByteOffset(&e) + bytes;
  }
  // Counts up to the highest stream used: elements in streams 0 and 2 give 3.
  layout->stream_count = used ? highest + 1 : 0;
  layout->vertex_size = size;
  Gfx_CreateVertexLayoutObject(layout);
}

void Gfx_SetVertexDeclarationBuilder(uint32_t (*builder)(GFX_VERTEX_LAYOUT*)) {
  Gfx_GetModuleData()->declaration_builder = builder;
}

void Gfx_CreateVertexLayoutObject(GFX_VERTEX_LAYOUT* layout) {
  uint32_t (*builder)(GFX_VERTEX_LAYOUT*) = Gfx_GetModuleData()->declaration_builder;
  // If the builder returns 0 the layout still has no object, and a later call tries again.
  if (layout && !layout->device_object && builder) layout->device_object = builder(layout);
}

GPU_HANDLE Gfx_CreateVertexBuffer(void* owner, int32_t* needs_fill) {
  namespace L = mesh_buffers_local;
  GFX_MODEL_STREAM* s = static_cast<GFX_MODEL_STREAM*>(owner);
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  // These early exits leave needs_fill as it was; a failed size check or device call below sets it
  // to 0.
  if (!s || !device || s->stride == 0 || s->byte_size == 0 || (s->flags & GFX_STREAM_NO_BUFFER)) return 0;
  const uint64_t bytes = L::VertexBufferBytes(s);
  GPU_HANDLE buffer = 0;
  const int managed = L::StaticStream(s);
  if (bytes == 0 || bytes > 0xFFFFFFFFu ||
      device->CreateVertexBuffer(static_cast<uint32_t>(bytes), managed ? GPU_USAGE_WRITEONLY : GPU_USAGE_DYNAMIC | GPU_USAGE_WRITEONLY,
                                 0, managed ? GPU_POOL_MANAGED : GPU_POOL_DEFAULT, &buffer) != GPU_OK) {
    if (needs_fill) *needs_fill = 0;
    return 0;
  }
  ++L::vertex_buffers;
  return buffer;
}

int32_t Gfx_FillVertexBuffer(void* owner, int32_t direction, int32_t* device_lost) {
  namespace L = mesh_buffers_local;
  GFX_MODEL_STREAM* s = static_cast<GFX_MODEL_STREAM*>(owner);
  if (device_lost) *device_lost = 0;
  if (!s || direction != GFX_TRANSFER_UPLOAD) return 0;  // buffers are never read back
  // Nothing to upload counts as success, while a missing device, buffer or data below counts as
  // failure.
  if ((s->flags & GFX_STREAM_NO_BUFFER) || s->byte_size == 0) return 1;
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  const GPU_HANDLE buffer = Gfx_PeekGpuObject(&s->resource);
  const uint8_t* data = s->data.get();
  if (!device || !buffer || !data || s->stride == 0) return 0;
  const uint64_t bytes = L::VertexBufferBytes(s);
  void* target = nullptr;
  const int managed = L::StaticStream(s);
  // Discarding the old contents goes with the dynamic usage chosen at creation; managed buffers
  // were made without it and are locked plainly.
  const int32_t locked = device->Lock(buffer, 0, 0, &target, managed ? 0 : GPU_LOCK_DISCARD);
  if (locked != GPU_OK || !target) {
    if (device_lost && locked == GPU_DEVICELOST) *device_lost = 1;
    return 0;
  }
  uint8_t* out = static_cast<uint8_t*>(target);
  if (L::Repeats(s)) {
    const uint32_t source_vertices = s->byte_size / s->stride;
    // The extra shift bytes come off again before dividing, so the loop covers whole vertices and
    // leaves those bytes unwritten.
    const uint64_t vertices = (bytes - (s->flags >> GFX_STREAM_SHIFT_SHIFT)) / s->stride;
    for (uint64_t i = 0; i < vertices; ++i) {
      // Without the block flag each source vertex is written repeat_count times in a row: two
      // vertices with a count of 3 are read as 0, 0, 0, 1, 1, 1.
      const uint64_t from = (s->flags & GFX_STREAM_REPEAT_BLOCK) ? i % s->repeat_count : i / s->repeat_count;
      // The count may ask for more vertices than the source holds; those slots are skipped rather
      // than read past the data.
      if (from < source_vertices) std::memcpy(out + i * s->stride, data + from * s->stride, s->stride);
    }
  } else {
    std::memcpy(out, data, s->byte_size);
  }
  // The private copy is freed only past this check, so after a failed unlock the data is still
  // there for another attempt.
  const int32_t unlocked = device->Unlock(buffer);
  if (unlocked != GPU_OK) {
    if (device_lost && unlocked == GPU_DEVICELOST) *device_lost = 1;
    return 0;
  }
  // A buffer in the managed pool keeps its contents: the CPU copy is done.
  if (managed && (s->flags & GFX_STREAM_PRIVATE)) {
    L::FreeCopy(s->data.get(), 374);
    s->flags &= ~GFX_STREAM_PRIVATE;
    s->data = nullptr;
  }
  return 1;
}

GPU_HANDLE Gfx_CreateIndexBuffer(void* owner, int32_t* needs_fill) {
  namespace L = mesh_buffers_local;
  GFX_MODEL_INDEX_BUFFER* x = static_cast<GFX_MODEL_INDEX_BUFFER*>(owner);
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  if (!x || !device) return 0;
  const uint32_t bits = Gfx_IndexBits(x);
  const uint64_t bytes = uint64_t{bits} * x->index_count / 8;
  // Index widths other than 16 and 32 bits have no device format here and get no buffer.
  if (bytes < 1 || bytes > 0xFFFFFFFFu || (bits != 16 && bits != 32)) return 0;
  // Unlike streams, index buffers have no separate static flag: having data alone makes them
  // managed. Gfx_FillIndexBuffer repeats this test to choose the matching lock mode.
  const int dynamic = !(x->flags & GFX_INDEX_HAS_DATA);
  GPU_HANDLE buffer = 0;
  if (device->CreateIndexBuffer(static_cast<uint32_t>(bytes), dynamic ? GPU_USAGE_DYNAMIC | GPU_USAGE_WRITEONLY : GPU_USAGE_WRITEONLY,
                                bits == 16 ? GPU_FMT_INDEX16 : GPU_FMT_INDEX32, dynamic ? GPU_POOL_DEFAULT : GPU_POOL_MANAGED,
                                &buffer) != GPU_OK) {
    if (needs_fill) *needs_fill = 0;
    return 0;
  }
  ++L::index_buffers;
  return buffer;
}

int32_t Gfx_FillIndexBuffer(void* owner, int32_t direction, int32_t* device_lost) {
  namespace L = mesh_buffers_local;
  GFX_MODEL_INDEX_BUFFER* x = static_cast<GFX_MODEL_INDEX_BUFFER*>(owner);
  if (device_lost) *device_lost = 0;
  if (!x || direction != GFX_TRANSFER_UPLOAD) return 0;
  const uint64_t bytes = uint64_t{Gfx_IndexBits(x)} * x->index_count / 8;
  if (bytes == 0) return 1;
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  const GPU_HANDLE buffer = Gfx_PeekGpuObject(&x->resource);
  if (!device || !buffer || !x->data) return 0;
  const int dynamic = !(x->flags & GFX_INDEX_HAS_DATA);
  void* target = nullptr;
  const int32_t locked = device->Lock(buffer, 0, 0, &target, dynamic ? GPU_LOCK_DISCARD : 0);
  if (locked != GPU_OK || !target) {
    if (device_lost && locked == GPU_DEVICELOST) *device_lost = 1;
    return 0;
  }
  std::memcpy(target, x->data.get(), static_cast<size_t>(bytes));
  const int32_t unlocked = device->Unlock(buffer);
  if (unlocked != GPU_OK) {
    if (device_lost && unlocked == GPU_DEVICELOST) *device_lost = 1;
    return 0;
  }
  // A dynamic buffer keeps its CPU copy, since it may have to be filled again.
  if (!dynamic && (x->flags & GFX_INDEX_PRIVATE)) {
    L::FreeCopy(x->data.get(), 406);
    x->flags &= ~GFX_INDEX_PRIVATE;
    x->data = nullptr;
  }
  return 1;
}

void Gfx_ReleaseDeviceBuffer(GFX_GPU_RESOURCE*, GPU_HANDLE buffer) {
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  if (device && buffer) device->Release(buffer);
}

void Gfx_InitDeviceBuffers() {
  // The count goes up even when the types are registered already, so each call needs its own
  // release.
  if (mesh_buffers_local::users++ > 0) return;
  Gfx_RegisterGpuResourceType(4, GFX_GPU_RESOURCE_TYPE{Gfx_CreateVertexBuffer, Gfx_FillVertexBuffer, Gfx_ReleaseDeviceBuffer});
  Gfx_RegisterGpuResourceType(5, GFX_GPU_RESOURCE_TYPE{Gfx_CreateIndexBuffer, Gfx_FillIndexBuffer, Gfx_ReleaseDeviceBuffer});
}

void Gfx_ReleaseDeviceBuffers() {
  // Surplus releases are ignored and cannot push the count below zero.
  if (mesh_buffers_local::users <= 0 || --mesh_buffers_local::users > 0) return;
  Gfx_UnregisterGpuResourceType(4);
  Gfx_UnregisterGpuResourceType(5);
}

// Releasing a buffer does not lower these counts; they are totals of successful creations.
uint32_t Gfx_GetVertexBufferCount() { return mesh_buffers_local::vertex_buffers.load(); }
uint32_t Gfx_GetIndexBufferCount() { return mesh_buffers_local::index_buffers.load(); }
