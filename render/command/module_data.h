// The graphics module's process-wide block: the writer table that sizes the
// command writers, the command buffers and their writers, the frame fence,
// the back buffer and the default depth surface.
//
// The block is shared through the boot block's module table (name hash
// 0x1DFE4DD9): the first accessor uses the block registered there, or
// registers this module's own. The command buffers are made on first use
// from the writer table as it stands then, so the table is set up before
// the first frame.
//
// The writers are recorded on the main thread; the frame cycle's words are
// shared with the GPU thread as render/frame/frame_cycle.h says.
#pragma once
#include <cstdint>

#include "engine/debug/timing_table.h"
#include "render/command/command_list.h"
#include "platform/gpu/gpu_device.h"
#include "render/frame/gpu_thread.h"
#include "render/device/headless_device.h"

constexpr uint32_t GFX_MODULE_DATA_HASH = 0x1DFE4DD9u;
constexpr uint32_t GFX_MAIN_WRITER_ID = 0xF873B100u;
constexpr uint32_t GFX_WRITER_TABLE_CAPACITY = 3;
constexpr uint32_t GFX_COMMAND_BUFFER_CAPACITY = 4;

struct GFX_WRITER_TABLE {
  uint32_t count;
  uint32_t sizes[GFX_WRITER_TABLE_CAPACITY];
  uint32_t ids[GFX_WRITER_TABLE_CAPACITY];
  uint32_t keys[GFX_WRITER_TABLE_CAPACITY];
};

using GFX_FRAME_HOOK_FUNCTION = void (*)();
constexpr uint32_t GFX_FRAME_HOOK_CAPACITY = 32;
struct GFX_FRAME_HOOK_LIST {
  uint32_t count;
  struct {
    int32_t running;
    GFX_FRAME_HOOK_FUNCTION function;
  } entries[GFX_FRAME_HOOK_CAPACITY];
};

// The display settings (96 bytes); the device set-up owns their meaning.
struct GFX_DISPLAY_MODE {
  int32_t kind;  // always 2
  int32_t reserved[2];
  int32_t window_width;
  int32_t window_height;
  int32_t width;  // back buffer
  int32_t height;
  int32_t colour_bits;
  int32_t alpha_bits;
  int32_t depth_bits;
  int32_t stencil_bits;
  int32_t refresh_rate;  // 0 the default
  int32_t back_buffer_count;
  int32_t wide;
  int32_t float_colour;
  int32_t float_depth;
  int32_t valid;
  int32_t windowed;
  int32_t multisample_quality;
  int32_t adapter;
  int32_t lockable_depth;
  int32_t desktop_mode;
  int32_t window_x;  // GFX_WINDOW_POSITION_UNSET when unset
  int32_t window_y;
};
static_assert(sizeof(GFX_DISPLAY_MODE) == 96, "display settings are 96 bytes");
constexpr int32_t GFX_WINDOW_POSITION_UNSET = static_cast<int32_t>(0x80000000);

class GPU_DEVICE;
class GPU_DIRECT3D;
struct GFX_VERTEX_LAYOUT;
struct GFX_GPU_THREAD;
struct GFX_GPU_RESOURCE;
using GFX_WAIT_HOOK = void (*)();
using GFX_RELEASE_HOOK = void (*)(const GFX_GPU_RESOURCE* resource);
using GFX_STATS_CALLBACK = void (*)();
constexpr uint32_t GFX_STATS_CALLBACK_CAPACITY = 32;

// Fields in the block's order; the frame cycle's words follow the ones the
// writers use.
struct GFX_MODULE_DATA {
  int32_t reference_count;
  uint8_t timing_overlay[64];
  GFX_WRITER_TABLE writer_table;  // default: one writer 0xF873B100 of 0x200000 bytes
  int32_t frame_values[3];        // copied into every writer at reset; -1 each
  GFX_COMMAND_BUFFER* current_buffer;
  GFX_COMMAND_BUFFER buffers[GFX_COMMAND_BUFFER_CAPACITY];
  GFX_COMMAND_WRITER writers[GFX_COMMAND_BUFFER_CAPACITY * GFX_WRITER_TABLE_CAPACITY];
  GFX_GPU_PACKET frame_packets[GFX_COMMAND_BUFFER_CAPACITY];  // each buffer's own, kind 8
  void* command_memory;
  uint32_t frame_fence;   // the frame being recorded; counts up, skipping 0
  uint32_t buffer_count;  // default 2
  uint32_t min_depth_width;
  uint32_t min_depth_height;
  float frame_time;       // 1/60 s
  GFX_DISPLAY_MODE display_settings;
  uint32_t frame_open;
  const char* default_names[3];
  int32_t device_lost;
  uint32_t gpu_thread_id;  // -1 when none
  GPU_CAPS caps;
  GFX_RELEASE_HOOK release_hook;  // the device code's two hooks
  GFX_WAIT_HOOK wait_hook;
  uint32_t owner_thread_id;  // the borrowing thread, -1 when none
  // The three device pairs: shared, the borrower's, the GPU thread's.
  GPU_DIRECT3D* shared_d3d;
  GPU_DEVICE* shared_device;
  GPU_DIRECT3D* borrow_d3d;
  GPU_DEVICE* borrow_device;
  GPU_DIRECT3D* gpu_d3d;
  GPU_DEVICE* gpu_device;
  GFX_TEXTURE back_buffer;
  GFX_TEXTURE default_depth_surface;
  uint32_t quad_capacity;       // 16384
  uint32_t index_stream_count;  // 10240
  GFX_WAIT_HOOK frame_hook;     // the wait for a frame still in flight
  uint32_t (*declaration_builder)(GFX_VERTEX_LAYOUT* layout);  // the layout's declaration (window offset)
  void* current_declaration;      // the declaration record last set on the device
  int32_t vertex_constant_marker;  // -1 whenever float vertex constants reach the device shadowed
  GFX_VIEW screen_view;            // the default screen view every writer starts a frame in
  uint32_t screen_view_stamp;      // the frame it was built for
  GFX_FRAME_HOOK_LIST start_hooks;
  GFX_FRAME_HOOK_LIST end_hooks;
  GFX_FRAME_HOOK_LIST display_reset_hooks;

  // The frame cycle.
  uint32_t buffers_created;
  GFX_COMMAND_BUFFER* next_to_record;
  GFX_COMMAND_BUFFER* next_to_replay;
  int32_t recording;
  uint32_t recording_thread;  // -1 when none
  uint32_t main_thread;       // -1 when none
  int32_t options[6];
  int32_t frame_interval;  // refreshes per present (frame pacing); the GPU thread reads it
  int32_t main_processor;  // what was last applied of options 4 and 5
  int32_t gpu_processor;
  int32_t ownership;  // 1 free, 0 a borrower, 2 the GPU thread; interlocked
  GFX_GPU_THREAD* gpu_thread;
  int32_t pipeline_running;
  uint64_t stamps[8];  // frame start, buffer wait, begin hooks, begin total, end start, end hooks, hand-over, stall
  uint64_t previous_frame_start;
  uint64_t previous_end_stamp;
  // Device set-up.
  int32_t palette_textures;
  int32_t countdown;  // display change: 0..3
  int32_t reset_wanted;
  int32_t pipeline_starts;
  int32_t device_creations;
  int32_t capture_targets;
  GPU_HANDLE capture_colour;
  GPU_HANDLE capture_depth;
  GPU_HANDLE shader_cache[3];  // the command runner's, vertex, pixel
  // The window.
  void* window_icon;
  const char* window_title;
  int32_t cursor_shown;
  int32_t cursor_requested;
  int32_t quit_seen;
  // The frame statistics display: its switch, the callbacks that fill the
  // timing table once a frame while it is on (render/frame/frame_stats.h),
  // and the table.
  int32_t stats_display;
  uint32_t stats_callback_count;
  GFX_STATS_CALLBACK stats_callbacks[GFX_STATS_CALLBACK_CAPACITY];
  UTIL_TIMING_TABLE timing_table;
};

GFX_MODULE_DATA* Gfx_GetModuleData();
// The display record: the back buffer's width and height in pixels.
const GFX_DISPLAY_MODE* Gfx_GetDisplayInfo();

// Sets the size of the writer with the id, or appends {size, id} while
// fewer than three writers exist; 0 (nothing changes) when the table is
// full.
int Gfx_SetWriterSize(uint32_t id, uint32_t size);
// Orders the table by sort key, ascending.
void Gfx_SortWriterTable();
// The bytes one buffer's writers need: every size rounded up to the
// alignment.
uint32_t Gfx_GetCommandMemorySize(const GFX_WRITER_TABLE* table, uint32_t alignment);
// Makes the buffers and their writers once (sorted table, main heap); 1
// when they exist afterwards.
int Gfx_CreateCommandBuffers(const GFX_WRITER_TABLE* table, uint32_t alignment);

// The buffer being recorded (made on first use) and the writer every
// drawing operation takes: its designated writer.
GFX_COMMAND_BUFFER* Gfx_GetCurrentCommandBuffer();
GFX_COMMAND_WRITER* Gfx_GetCommandWriter();
// A new frame number: the next fence, never 0.
uint32_t Gfx_NextFrameFence();
uint32_t Gfx_GetCurrentFrameFence();
int32_t Gfx_IsFrameOpen();
void Gfx_SetFrameOpen(int32_t open);

// The back buffer and the default depth surface, both of the display's
// size (1280 x 720 until the display sets its own).
GFX_TEXTURE* Gfx_GetBackBuffer();
GFX_TEXTURE* Gfx_GetDefaultDepthSurface();
void Gfx_SetBackBufferSize(int32_t width, int32_t height);

// The timing-overlay area, the frame time and the second per-frame value.
uint8_t* Gfx_GetTimingOverlay();
float Gfx_GetFrameTime();
int32_t Gfx_GetFrameValue();
void Gfx_SetFrameValue(int32_t value);
void Gfx_SetMinimumDepthSurfaceSize(uint32_t width, uint32_t height);
// The heap graphics code allocates from: the main heap.
class KZHEAPINTERFACE;
KZHEAPINTERFACE* Gfx_GetHeap();
int32_t Gfx_IsGpuThread();
int32_t Gfx_IsNotGpuThread();

// Frame-start and frame-end hooks: 0 for a full list, a function already
// in it or a position other than 0 (front) or 1 (end).
int Gfx_AddFrameStartHook(GFX_FRAME_HOOK_FUNCTION function, int32_t position);
int Gfx_AddFrameEndHook(GFX_FRAME_HOOK_FUNCTION function, int32_t position);
int Gfx_AddDisplayResetHook(GFX_FRAME_HOOK_FUNCTION function, int32_t position);
int Gfx_RemoveFrameStartHook(GFX_FRAME_HOOK_FUNCTION function);
int Gfx_RemoveFrameEndHook(GFX_FRAME_HOOK_FUNCTION function);
int Gfx_RemoveDisplayResetHook(GFX_FRAME_HOOK_FUNCTION function);
// Per-frame render callbacks with their argument (at most
// GFX_FRAME_CALLBACK_LIMIT): they run after the frame-start hooks, with the
// frame's command writer open, in the order they were registered. 0 for a
// full list or a pair already in it.
constexpr int32_t GFX_FRAME_CALLBACK_LIMIT = 32;
using GFX_RENDER_CALLBACK_FUNCTION = void (*)(void* argument);
int Gfx_RegisterFrameCallback(GFX_RENDER_CALLBACK_FUNCTION function, void* argument);
int Gfx_RemoveFrameCallback(GFX_RENDER_CALLBACK_FUNCTION function, void* argument);
void Gfx_RunFrameCallbacks();
// In list order; an entry already running (re-entry) is skipped. The frame
// callbacks follow.
void Gfx_RunFrameStartHooks();
void Gfx_RunFrameEndHooks();
void Gfx_RunDisplayResetHooks();
void Gfx_CallFrameHook();
// Fence 0 is never in flight; the open frame's fence is, seen from
// another thread than the GPU thread; else a fence is in flight while a
// buffer carries it.
int32_t Gfx_IsFrameInFlight(uint32_t fence);
// 1 while the graphics thread still holds the command buffer of that id
// (its frame number): a caller waits on it before reading what the frame
// wrote.
int32_t Gfx_IsCommandBufferPending(uint32_t id);
void Gfx_WaitForFrame(uint32_t fence);
