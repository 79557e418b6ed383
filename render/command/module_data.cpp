/*
 * Owns the renderer's shared state block and the services built on it. The block is found in the
 * boot table or constructed on first use, and the other functions reach it through
 * Gfx_GetModuleData. The writer table is filled first; the first request for the current command
 * buffer sorts it and cuts one allocation into a ring of buffers, each with its own set of
 * writers, after which table changes no longer reach them. Frame fences link recording to the
 * device thread: a fence counts as in flight while its frame is open or a buffer carries its
 * number. Hook lists live in the block, while frame callbacks live in statics here.
 */
#include "render/command/module_data.h"

#include <atomic>
#include <initializer_list>
#include <new>

#include <cstring>
#include <utility>

#include "engine/core/boot.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "engine/thread/thread.h"

namespace module_data_local {

constexpr uint32_t kFileHash = "module_data.cpp"_kzhash;
constexpr uint32_t kDefaultWriterBytes = 0x200000;
constexpr uint32_t kWriterAlignment = 16;

// The block lives in the main heap, inside the address window, so that
// 32-bit references can name its back buffer.
GFX_MODULE_DATA* Construct() {
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  void* memory = heap ? heap->Alloc(sizeof(GFX_MODULE_DATA), 16, KZHEAP_PLACEMENT_DEFAULT, kFileHash, __LINE__) : nullptr;
  // Stands in when the heap or the allocation is missing, so callers get a usable block and never
  // null.
  static GFX_MODULE_DATA fallback;
  GFX_MODULE_DATA* own = memory ? new (memory) GFX_MODULE_DATA() : &fallback;
  own->reference_count = 0;
  // One writer is in use, but all three slots already have sort keys: Gfx_SetWriterSize stores
  // only a size and an id, so a second writer takes key 200 and a third 300.
  own->writer_table = GFX_WRITER_TABLE{1, {kDefaultWriterBytes, 0, 0}, {GFX_MAIN_WRITER_ID, 0, 0}, {100, 200, 300}};
  for (int32_t& v : own->frame_values) v = -1;
  own->buffer_count = 2;
  own->frame_time = 1.0f / 60.0f;
  own->display_settings = GFX_DISPLAY_MODE{2, {0, 0}, 1280, 720, 1280, 720, 24, 8, 24, 8, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0,
                                           GFX_WINDOW_POSITION_UNSET, GFX_WINDOW_POSITION_UNSET};
  own->default_names[0] = "Test Application";
  own->default_names[1] = "Test Menu";
  own->default_names[2] = "Test Window";
  // Gfx_IsGpuThread compares the caller with gpu_thread_id, so ordinary threads are answered 0
  // until a real id is stored there.
  own->gpu_thread_id = own->owner_thread_id = own->recording_thread = own->main_thread = 0xFFFFFFFFu;
  own->back_buffer.flags = GFX_TEXTURE_KIND_COLOUR_SURFACE | 1u << GFX_TEXTURE_LEVELS_SHIFT;
  own->back_buffer.width = own->default_depth_surface.width = 1280;
  own->back_buffer.height = own->default_depth_surface.height = 720;
  own->back_buffer.depth = own->default_depth_surface.depth = 1;
  own->default_depth_surface.flags = GFX_TEXTURE_KIND_DEPTH_SURFACE | 1u << GFX_TEXTURE_LEVELS_SHIFT;
  own->quad_capacity = 16384;
  own->index_stream_count = 10240;
  // Options: stall 0, flip queue 2, its sleep 0, interval 1, processors 0 and 1.
  const int32_t options[6] = {0, 2, 0, 1, 0, 1};
  for (int i = 0; i < 6; ++i) own->options[i] = options[i];
  // Interval and processors are held twice, in options[3] to options[5] and in these fields, so a
  // changed default has to be changed in both.
  own->frame_interval = 1;
  own->main_processor = 0;
  own->gpu_processor = 1;
  own->ownership = 1;
  own->cursor_shown = own->cursor_requested = 1;
  return own;
}

GFX_MODULE_DATA* published = nullptr;

}  // namespace module_data_local

const GFX_DISPLAY_MODE* Gfx_GetDisplayInfo() { return &Gfx_GetModuleData()->display_settings; }

GFX_MODULE_DATA* Gfx_GetModuleData() {
  namespace L = module_data_local;
  if (L::published) return L::published;
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  void* found = boot ? Util_FindBootEntry(boot, GFX_MODULE_DATA_HASH) : nullptr;
  // A block already registered under the hash is adopted as it stands, without resetting its
  // contents.
  if (found) {
    L::published = static_cast<GFX_MODULE_DATA*>(found);
  } else {
    // published is still null while Construct runs, so nothing called from there may use
    // Gfx_GetModuleData: it would start a second construction.
    L::published = L::Construct();
    L::published->reference_count = 0;
    if (boot) Util_SetBootEntry(boot, GFX_MODULE_DATA_HASH, L::published);
  }
  return L::published;
}

// Overwrites the size of a known id or appends a new one, and returns 0 when the table is full. It
// takes effect only before the command buffers are created, because creation runs once.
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

// A bubble sort by ascending key. The three arrays are parallel, so each swap moves key, size and
// id together; equal keys keep their order. Writing pass + 1 < count keeps an empty table from
// wrapping below zero.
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

// Rounds each writer's size up on its own, so that every slice starts aligned: sizes 100 and 20 at
// alignment 16 need 112 + 32 = 144 bytes. The sum is kept in 64 bits and capped at the 32-bit
// maximum.
uint32_t Gfx_GetCommandMemorySize(const GFX_WRITER_TABLE* table, uint32_t alignment) {
  const uint64_t a = alignment ? alignment : 1;
  uint64_t total = 0;
  for (uint32_t i = 0; i < table->count && i < GFX_WRITER_TABLE_CAPACITY; ++i)
    total += (table->sizes[i] + a - 1) / a * a;
  return total > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(total);
}

int Gfx_CreateCommandBuffers(const GFX_WRITER_TABLE* table, uint32_t alignment) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  // A repeated call reports success and ignores its arguments.
  if (m->buffers_created) return 1;
  const uint32_t a = alignment > 8 ? alignment : 8;
  const uint32_t per_buffer = Gfx_GetCommandMemorySize(table, a);
  const uint32_t buffers = m->buffer_count < 1 ? 1 : (m->buffer_count > 4 ? 4 : m->buffer_count);
  const uint64_t total = uint64_t{per_buffer} * buffers;
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (total > 0xFFFFFFFFu || !heap) return 0;
  uint8_t* memory = nullptr;
  // When all sizes are 0 nothing is allocated, and the writers are still set up and linked, with
  // null memory.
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
      // The writers form a grid with one row of GFX_WRITER_TABLE_CAPACITY per buffer, so buffer 1
      // starts at that index however few writers are in use.
      GFX_COMMAND_WRITER* writer = &m->writers[b * GFX_WRITER_TABLE_CAPACITY + w];
      const uint32_t size = table->sizes[w];
      Gfx_InitCommandWriter(writer, table->ids[w], size ? memory : nullptr, size);
      Gfx_LinkCommandWriter(buffer, writer);
      // Must round exactly as Gfx_GetCommandMemorySize does, or the slices would run past the
      // allocation.
      memory += (uint64_t{size} + a - 1) / a * a;
    }
    // The first writer in sorted order is the default; the main writer replaces it if the table
    // has one.
    buffer->designated = buffer->writers;
    for (GFX_COMMAND_WRITER* w = buffer->writers; w; w = w->next) {
      if (w->id == GFX_MAIN_WRITER_ID) {
        buffer->designated = w;
        break;
      }
    }
    // Closes the ring: the last buffer leads back to the first, and a lone buffer to itself.
    buffer->next = &m->buffers[(b + 1) % buffers];
    GFX_GPU_PACKET* packet = &m->frame_packets[b];
    *packet = GFX_GPU_PACKET{packet, packet, GFX_PACKET_IDLE, GFX_PACKET_FRAME, 0, 0, 0};
    buffer->packet = packet;
  }
  m->current_buffer = nullptr;
  m->next_to_record = m->next_to_replay = &m->buffers[0];
  m->buffers_created = 1;
  return 1;
}

// Outside a frame the buffer the next frame records into stands in, so
// that code recording without a frame (and its tests) can replay it in
// place.
GFX_COMMAND_BUFFER* Gfx_GetCurrentCommandBuffer() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (!m->buffers_created) {
    Gfx_SortWriterTable();
    // A failed creation leaves buffers_created at 0, so the next call tries again.
    if (!Gfx_CreateCommandBuffers(&m->writer_table, module_data_local::kWriterAlignment)) return nullptr;
  }
  if (m->current_buffer) return m->current_buffer;
  // Between frames the next buffer of the ring may still be the device
  // thread's (submitted, replaying or finishing): nothing records into it
  // until Gfx_BeginFrame has it back.
  GFX_COMMAND_BUFFER* next = m->next_to_record;
  if (next && std::atomic_ref<int32_t>(next->state).load(std::memory_order_acquire) >= GFX_BUFFER_SUBMITTED) return nullptr;
  return next;
}

// Null when no buffer may be recorded into; the draw functions accept a null writer and do
// nothing.
GFX_COMMAND_WRITER* Gfx_GetCommandWriter() {
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  return buffer ? buffer->designated : nullptr;
}

uint32_t Gfx_NextFrameFence() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  // 0 means no frame to Gfx_IsFrameInFlight and Gfx_WaitForFrame, so the counter goes from
  // 0xFFFFFFFF to 1.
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
    // The fields hold 16 bits. A size outside 1 to 65535 becomes 1 and is not clamped to the
    // nearest end: 70000 gives 1.
    t->width = static_cast<uint16_t>(width > 0 && width <= 0xFFFF ? width : 1);
    t->height = static_cast<uint16_t>(height > 0 && height <= 0xFFFF ? height : 1);
  }
}

uint8_t* Gfx_GetTimingOverlay() { return Gfx_GetModuleData()->timing_overlay; }
float Gfx_GetFrameTime() { return Gfx_GetModuleData()->frame_time; }
int32_t Gfx_GetFrameValue() { return Gfx_GetModuleData()->frame_values[1]; }
void Gfx_SetFrameValue(int32_t value) { Gfx_GetModuleData()->frame_values[1] = value; }

void Gfx_SetMinimumDepthSurfaceSize(uint32_t width, uint32_t height) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  m->min_depth_width = width;
  m->min_depth_height = height;
}

KZHEAPINTERFACE* Gfx_GetHeap() { return Main_GetMainHeap(); }

int32_t Gfx_IsGpuThread() {
  return std::atomic_ref<uint32_t>(Gfx_GetModuleData()->gpu_thread_id).load() == KZTHREAD_PLATFORM::GetCurrentThreadId()
             ? 1
             : 0;
}
int32_t Gfx_IsNotGpuThread() { return Gfx_IsGpuThread() ? 0 : 1; }

namespace module_data_local {

// Position 0 puts the hook first, 1 puts it last; other positions, null, a full list and a
// function already listed are refused with 0. Entries move whole, so a running mark stays with its
// hook.
int AddHook(GFX_FRAME_HOOK_LIST& list, GFX_FRAME_HOOK_FUNCTION function, int32_t position) {
  if (!function || list.count >= GFX_FRAME_HOOK_CAPACITY || (position != 0 && position != 1)) return 0;
  for (uint32_t i = 0; i < list.count; ++i)
    if (list.entries[i].function == function) return 0;
  if (position == 0) {
    for (uint32_t i = list.count; i > 0; --i) list.entries[i] = list.entries[i - 1];
    list.entries[0] = {0, function};
  } else {
    list.entries[list.count] = {0, function};
  }
  ++list.count;
  return 1;
}

// Closes the gap by shifting later entries down, which keeps the calling order of the rest.
int RemoveHook(GFX_FRAME_HOOK_LIST& list, GFX_FRAME_HOOK_FUNCTION function) {
  for (uint32_t i = 0; i < list.count; ++i) {
    if (list.entries[i].function != function) continue;
    for (uint32_t j = i + 1; j < list.count; ++j) list.entries[j - 1] = list.entries[j];
    --list.count;
    return 1;
  }
  return 0;
}

struct FRAME_CALLBACK {
  GFX_RENDER_CALLBACK_FUNCTION function;
  void* argument;
};
FRAME_CALLBACK frame_callbacks[GFX_FRAME_CALLBACK_LIMIT];
int32_t frame_callback_count = 0;
int32_t frame_callbacks_running = 0;

void RunHooks(GFX_FRAME_HOOK_LIST& list) {
  for (uint32_t i = 0; i < list.count; ++i) {
    if (list.entries[i].running) continue;  // re-entered: skipped this time
    // Held in a local because the entry may move or vanish during the call.
    GFX_FRAME_HOOK_FUNCTION function = list.entries[i].function;
    list.entries[i].running = 1;
    function();
    // A hook may remove itself or others: find it again before clearing.
    for (uint32_t j = 0; j < list.count; ++j)
      if (list.entries[j].function == function) list.entries[j].running = 0;
  }
}

}  // namespace module_data_local

int Gfx_AddFrameStartHook(GFX_FRAME_HOOK_FUNCTION f, int32_t position) {
  return module_data_local::AddHook(Gfx_GetModuleData()->start_hooks, f, position);
}
int Gfx_AddFrameEndHook(GFX_FRAME_HOOK_FUNCTION f, int32_t position) {
  return module_data_local::AddHook(Gfx_GetModuleData()->end_hooks, f, position);
}
int Gfx_AddDisplayResetHook(GFX_FRAME_HOOK_FUNCTION f, int32_t position) {
  return module_data_local::AddHook(Gfx_GetModuleData()->display_reset_hooks, f, position);
}
int Gfx_RemoveFrameStartHook(GFX_FRAME_HOOK_FUNCTION f) {
  return module_data_local::RemoveHook(Gfx_GetModuleData()->start_hooks, f);
}
int Gfx_RemoveFrameEndHook(GFX_FRAME_HOOK_FUNCTION f) {
  return module_data_local::RemoveHook(Gfx_GetModuleData()->end_hooks, f);
}
int Gfx_RemoveDisplayResetHook(GFX_FRAME_HOOK_FUNCTION f) {
  return module_data_local::RemoveHook(Gfx_GetModuleData()->display_reset_hooks, f);
}
// Hooks run before the frame callbacks, so a callback can rely on what the start hooks set up.
void Gfx_RunFrameStartHooks() {
  module_data_local::RunHooks(Gfx_GetModuleData()->start_hooks);
  Gfx_RunFrameCallbacks();
}

// An entry is identified by function and argument together: the same function may be registered
// again with another argument, and removal needs the exact pair.
int Gfx_RegisterFrameCallback(GFX_RENDER_CALLBACK_FUNCTION function, void* argument) {
  namespace L = module_data_local;
  if (!function || L::frame_callback_count >= GFX_FRAME_CALLBACK_LIMIT) return 0;
  for (int32_t i = 0; i < L::frame_callback_count; ++i)
    if (L::frame_callbacks[i].function == function && L::frame_callbacks[i].argument == argument) return 0;
  L::frame_callbacks[L::frame_callback_count++] = {function, argument};
  return 1;
}

int Gfx_RemoveFrameCallback(GFX_RENDER_CALLBACK_FUNCTION function, void* argument) {
  namespace L = module_data_local;
  for (int32_t i = 0; i < L::frame_callback_count; ++i) {
    if (L::frame_callbacks[i].function != function || L::frame_callbacks[i].argument != argument) continue;
    for (int32_t j = i + 1; j < L::frame_callback_count; ++j) L::frame_callbacks[j - 1] = L::frame_callbacks[j];
    --L::frame_callback_count;
    return 1;
  }
  return 0;
}

void Gfx_RunFrameCallbacks() {
  namespace L = module_data_local;
  if (L::frame_callbacks_running) return;  // a callback that begins a frame does not run them again
  L::frame_callbacks_running = 1;
  // A callback may remove itself: walk a copy.
  L::FRAME_CALLBACK list[GFX_FRAME_CALLBACK_LIMIT];
  // The copy fixes who is called in this run. A callback added meanwhile waits for the next run,
  // and one removed by an earlier callback is still called, so its argument must stay valid until
  // the run ends.
  const int32_t n = L::frame_callback_count;
  for (int32_t i = 0; i < n; ++i) list[i] = L::frame_callbacks[i];
  for (int32_t i = 0; i < n; ++i) list[i].function(list[i].argument);
  L::frame_callbacks_running = 0;
}
void Gfx_RunFrameEndHooks() { module_data_local::RunHooks(Gfx_GetModuleData()->end_hooks); }
void Gfx_RunDisplayResetHooks() { module_data_local::RunHooks(Gfx_GetModuleData()->display_reset_hooks); }

void Gfx_CallFrameHook() {
  if (GFX_WAIT_HOOK hook = Gfx_GetModuleData()->frame_hook) hook();
}

// The frame being recorded counts as in flight for every thread but the device thread, which goes
// only by the numbers in the buffers. Those are read atomically because another thread may change
// them.
int32_t Gfx_IsFrameInFlight(uint32_t fence) {
  if (fence == 0) return 0;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (fence == m->frame_fence && m->frame_open && !Gfx_IsGpuThread()) return 1;
  for (const GFX_COMMAND_BUFFER& b : m->buffers)
    if (std::atomic_ref<const uint32_t>(b.frame_number).load() == fence) return 1;
  return 0;
}

int32_t Gfx_IsCommandBufferPending(uint32_t id) { return Gfx_IsFrameInFlight(id); }

// The open frame counts as in flight, so the recording thread has to close its frame before
// waiting on that frame's fence.
void Gfx_WaitForFrame(uint32_t fence) {
  if (fence == 0) return;
  if (Gfx_IsGpuThread()) return;  // a frame never waits for itself
  if (!Gfx_IsFrameInFlight(fence)) return;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (m->frame_hook) {
    m->frame_hook();
    return;
  }
  while (Gfx_IsFrameInFlight(fence)) KZTHREAD_PLATFORM::Sleep(16000);
}
