// The frame cycle: frames recorded on the main thread into a ring of
// command buffers and handed to the GPU side as packets; the device
// ownership word and the per-thread device views; the six rendering
// options.
//
// Buffer states: 0 free, 1 recording, 2 closing (main thread, plain
// stores), 3 submitted, 4 replaying, 5 finishing, back to 0 (GPU side,
// under its queue lock). Begin blocks while its buffer is 3 to 5, so the
// main thread is at most one frame ahead of the replay with two buffers.
#pragma once
#include <cstdint>

#include "platform/gpu/gpu_device.h"
#include "render/command/command_list.h"

struct GFX_MODULE_DATA;

enum GFX_OPTION : int32_t {
  GFX_OPTION_STALL_CPU = 0,
  GFX_OPTION_FLIP_QUEUE_LENGTH = 1,
  GFX_OPTION_FLIP_QUEUE_SLEEP = 2,
  GFX_OPTION_VSYNC = 3,
  GFX_OPTION_MAIN_THREAD = 4,
  GFX_OPTION_GPU_THREAD = 5,
  GFX_OPTION_COUNT = 6,
};

void Gfx_BeginFrame();
void Gfx_EndFrame();
// Records a clear of the current frame's target (nothing outside a frame).
void Gfx_ClearFrame(uint32_t colour, uint32_t stencil, float depth);
// The first command of every frame on the replaying thread.
void Gfx_StartFrameCommand(void* unused);

enum GFX_ACQUIRE_MODE : int32_t { GFX_ACQUIRE_BORROW = 0, GFX_ACQUIRE_RELEASE = 1, GFX_ACQUIRE_GPU = 2 };
// Takes (0, 2) or releases (1) the device. A take waits (1 ms polls)
// while another side holds it; a release by a thread that does not hold
// it returns 0 at once; every other call returns 1.
int32_t Gfx_AcquireDevice(GFX_MODULE_DATA* data, int32_t mode);
int32_t Gfx_BeginDeviceAccess();
int32_t Gfx_EndDeviceAccess();
// 1 when the calling thread holds the device already: the GPU thread, or
// the thread that borrowed it.
int32_t Gfx_HoldsDevice();
GPU_DEVICE* Gfx_GetThreadDevice();
GPU_DIRECT3D* Gfx_GetThreadDirect3D();

// Index 0..5; others are ignored (Get answers 0).
void Gfx_SetOption(int32_t index, int32_t value);
int32_t Gfx_GetOption(int32_t index);

// Waits until the next buffer to replay is neither submitted nor being
// replayed, again until neither it nor its state moved meanwhile.
void Gfx_WaitGpuIdle();
// Returns once the rendering engine is done with the buffer (its commands
// replayed, its jobs and callbacks run): at once for null, for a buffer
// that is free or being recorded (the caller, who records it, has not
// handed it over) and for one that nothing will replay any more.
void Gfx_WaitForCommandBuffer(GFX_COMMAND_BUFFER* buffer);

// The cursor request (the GPU thread applies it); returns the previous one.
int32_t Gfx_SetCursorVisible(int32_t flag);
int32_t Gfx_IsDeviceLost();
uint32_t Gfx_GetDisplayGeneration();
void Gfx_BumpDisplayGeneration();
// The graphics frame number: 0 only before the first frame.
uint32_t Gfx_GetFrameNumber();
// Frames closed so far.
uint32_t Gfx_GetFrameCount();
// Sets the number the last frame had (the next is one more, never 0): a
// restarted counter, and how the wrap is reached.
void Gfx_SetFrameNumber(uint32_t number);
// Hears every buffer state change as it is stored (null turns it off).
void Gfx_SetBufferStateTrace(void (*trace)(const GFX_COMMAND_BUFFER* buffer, int32_t state));
// Stores a buffer state, telling the trace.
void Gfx_SetBufferState(GFX_COMMAND_BUFFER* buffer, int32_t state);
// Sets the processor a thread prefers (ideal processor): affinity to that
// processor when it exists, else nothing.
void Gfx_SetThreadProcessor(uint32_t thread_id, int32_t processor);
