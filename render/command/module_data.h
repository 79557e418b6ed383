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
// Main thread only.
#pragma once
#include <cstdint>

#include "render/command/command_list.h"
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

struct GFX_MODULE_DATA {
  int32_t reference_count;
  GFX_WRITER_TABLE writer_table;  // default: one writer 0xF873B100 of 0x200000 bytes
  int32_t frame_values[3];        // copied into every writer at reset; -1 each
  GFX_COMMAND_BUFFER* current_buffer;
  GFX_COMMAND_BUFFER buffers[GFX_COMMAND_BUFFER_CAPACITY];
  GFX_COMMAND_WRITER writers[GFX_COMMAND_BUFFER_CAPACITY * GFX_WRITER_TABLE_CAPACITY];
  void* command_memory;
  uint32_t frame_fence;   // the frame being recorded; counts up, skipping 0
  uint32_t buffer_count;  // default 2
  uint32_t buffers_created;
  float frame_time;       // 1/60 s
  uint32_t frame_open;
  GFX_TEXTURE back_buffer;
  GFX_TEXTURE default_depth_surface;
};

GFX_MODULE_DATA* Gfx_GetModuleData();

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
// Makes the next buffer of the ring current; the frame code calls it once
// a frame has been presented.
void Gfx_AdvanceCommandBuffer();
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
