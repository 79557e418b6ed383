#include "render/command/module_data.h"

#include <initializer_list>

#include <cstring>
#include <utility>

#include "engine/core/boot.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"

namespace module_data_local {

constexpr uint32_t kFileHash = "module_data.cpp"_kzhash;
constexpr uint32_t kDefaultWriterBytes = 0x200000;
constexpr uint32_t kWriterAlignment = 16;

GFX_MODULE_DATA* Construct() {
  static GFX_MODULE_DATA own;
  own.reference_count = 0;
  own.writer_table = GFX_WRITER_TABLE{1, {kDefaultWriterBytes, 0, 0}, {GFX_MAIN_WRITER_ID, 0, 0}, {100, 200, 300}};
  for (int32_t& v : own.frame_values) v = -1;
  own.buffer_count = 2;
  own.frame_time = 1.0f / 60.0f;
  own.back_buffer.kind = 6;
  own.back_buffer.width = own.default_depth_surface.width = 1280;
  own.back_buffer.height = own.default_depth_surface.height = 720;
  own.back_buffer.depth = own.default_depth_surface.depth = 1;
  own.default_depth_surface.kind = 7;
  return &own;
}

GFX_MODULE_DATA* published = nullptr;

}  // namespace module_data_local

GFX_MODULE_DATA* Gfx_GetModuleData() {
  namespace L = module_data_local;
  if (L::published) return L::published;
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  void* found = boot ? Util_FindBootEntry(boot, GFX_MODULE_DATA_HASH) : nullptr;
  if (found) {
    L::published = static_cast<GFX_MODULE_DATA*>(found);
  } else {
    L::published = L::Construct();
    if (boot) Util_SetBootEntry(boot, GFX_MODULE_DATA_HASH, L::published);
  }
  return L::published;
}

int Gfx_SetWriterSize(uint32_t id, uint32_t size) {
  GFX_WRITER_TABLE& t = Gfx_GetModuleData()->writer_table;
  for (uint32_t i = 0; i < t.count; ++i) {
    if (t.ids[i] == id) {
      t.sizes[i] = size;
      return 1;
    }
  }
  if (t.count >= GFX_WRITER_TABLE_CAPACITY) return 0;
  t.sizes[t.count] = size;
  t.ids[t.count] = id;
  ++t.count;
  return 1;
}

void Gfx_SortWriterTable() {
  GFX_WRITER_TABLE& t = Gfx_GetModuleData()->writer_table;
  for (uint32_t pass = 0; pass + 1 < t.count; ++pass) {
    for (uint32_t i = 0; i + 1 < t.count - pass; ++i) {
      if (t.keys[i] <= t.keys[i + 1]) continue;
      std::swap(t.keys[i], t.keys[i + 1]);
      std::swap(t.sizes[i], t.sizes[i + 1]);
      std::swap(t.ids[i], t.ids[i + 1]);
    }
  }
}

uint32_t Gfx_GetCommandMemorySize(const GFX_WRITER_TABLE* table, uint32_t alignment) {
  const uint64_t a = alignment ? alignment : 1;
  uint64_t total = 0;
  for (uint32_t i = 0; i < table->count && i < GFX_WRITER_TABLE_CAPACITY; ++i)
    total += (table->sizes[i] + a - 1) / a * a;
  return total > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(total);
}

int Gfx_CreateCommandBuffers(const GFX_WRITER_TABLE* table, uint32_t alignment) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (m->buffers_created) return 1;
  const uint32_t a = alignment > 8 ? alignment : 8;
  const uint32_t per_buffer = Gfx_GetCommandMemorySize(table, a);
  const uint32_t buffers = m->buffer_count < 1 ? 1 : (m->buffer_count > 4 ? 4 : m->buffer_count);
  const uint64_t total = uint64_t{per_buffer} * buffers;
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (total > 0xFFFFFFFFu || !heap) return 0;
  uint8_t* memory = nullptr;
  if (total) {
    memory = static_cast<uint8_t*>(heap->Alloc(static_cast<uint32_t>(total), a, KZHEAP_PLACEMENT_DEFAULT,
                                               module_data_local::kFileHash, __LINE__));
    if (!memory) return 0;
  }
  m->command_memory = memory;
  m->buffer_count = buffers;
  for (uint32_t b = 0; b < buffers; ++b) {
    GFX_COMMAND_BUFFER* buffer = &m->buffers[b];
    *buffer = GFX_COMMAND_BUFFER{};
    for (uint32_t w = 0; w < table->count && w < GFX_WRITER_TABLE_CAPACITY; ++w) {
      GFX_COMMAND_WRITER* writer = &m->writers[b * GFX_WRITER_TABLE_CAPACITY + w];
      const uint32_t size = table->sizes[w];
      Gfx_InitCommandWriter(writer, table->ids[w], size ? memory : nullptr, size);
      Gfx_LinkCommandWriter(buffer, writer);
      memory += (uint64_t{size} + a - 1) / a * a;
    }
    buffer->designated = buffer->writers;
    for (GFX_COMMAND_WRITER* w = buffer->writers; w; w = w->next) {
      if (w->id == GFX_MAIN_WRITER_ID) {
        buffer->designated = w;
        break;
      }
    }
    buffer->next = &m->buffers[(b + 1) % buffers];
  }
  m->current_buffer = &m->buffers[0];
  m->buffers_created = 1;
  return 1;
}

GFX_COMMAND_BUFFER* Gfx_GetCurrentCommandBuffer() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (!m->buffers_created) {
    Gfx_SortWriterTable();
    if (!Gfx_CreateCommandBuffers(&m->writer_table, module_data_local::kWriterAlignment)) return nullptr;
  }
  return m->current_buffer;
}

GFX_COMMAND_WRITER* Gfx_GetCommandWriter() {
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  return buffer ? buffer->designated : nullptr;
}

void Gfx_AdvanceCommandBuffer() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (m->current_buffer && m->current_buffer->next) m->current_buffer = m->current_buffer->next;
}

uint32_t Gfx_NextFrameFence() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (++m->frame_fence == 0) m->frame_fence = 1;
  return m->frame_fence;
}

uint32_t Gfx_GetCurrentFrameFence() { return Gfx_GetModuleData()->frame_fence; }
int32_t Gfx_IsFrameOpen() { return static_cast<int32_t>(Gfx_GetModuleData()->frame_open); }
void Gfx_SetFrameOpen(int32_t open) { Gfx_GetModuleData()->frame_open = open ? 1 : 0; }

GFX_TEXTURE* Gfx_GetBackBuffer() { return &Gfx_GetModuleData()->back_buffer; }

GFX_TEXTURE* Gfx_GetDefaultDepthSurface() { return &Gfx_GetModuleData()->default_depth_surface; }

void Gfx_SetBackBufferSize(int32_t width, int32_t height) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  for (GFX_TEXTURE* t : {&m->back_buffer, &m->default_depth_surface}) {
    t->width = static_cast<uint16_t>(width > 0 && width <= 0xFFFF ? width : 1);
    t->height = static_cast<uint16_t>(height > 0 && height <= 0xFFFF ? height : 1);
  }
}
