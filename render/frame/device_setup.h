// Device and display set-up: the graphics pipeline's start, the display
// modes of each adapter, the display settings turned into present
// parameters and back, device creation, the display-change countdown and
// the lost-device reset cycle, capture targets, the shared quad index
// buffer and float index stream, and the caching shader setters.
//
// Device and window work runs as packets on the GPU side; the main thread
// writes settings and flags and waits.
#pragma once
#include <cstdint>

#include "platform/gpu/gpu_device.h"
#include "render/command/module_data.h"

struct GFX_GPU_THREAD;

// One adapter's display modes, each a settings record.
struct GFX_MODE_NODE {
  GFX_MODE_NODE* next;
  GFX_DISPLAY_MODE settings;
};
struct GFX_ADAPTER_RECORD {
  int32_t enumerated;
  int32_t mode_count;
  int32_t adapter;
  int32_t identifier_valid;
  int32_t desktop_valid;
  GPU_DISPLAY_MODE desktop;
  GPU_ADAPTER_IDENTIFIER identifier;
  GFX_MODE_NODE* modes;
};
constexpr int32_t GFX_ADAPTER_COUNT = 8;

// The default settings record.
GFX_DISPLAY_MODE Gfx_DefaultDisplaySettings();
const GFX_DISPLAY_MODE* Gfx_GetDisplaySettings();

// The format tables.
uint32_t Gfx_BackBufferFormat(const GFX_DISPLAY_MODE* settings);
uint32_t Gfx_DepthStencilFormat(const GFX_DISPLAY_MODE* settings);
uint32_t Gfx_PresentInterval(int32_t option, int32_t windowed);
// 1 when the aspect is nearer to 16:9 than to 4:3.
int32_t Gfx_IsWidescreen(int32_t width, int32_t height);
void Gfx_BuildPresentParameters(void* window, GPU_PRESENT_PARAMETERS* out, const GFX_DISPLAY_MODE* settings);
void Gfx_DisplaySettingsFromMode(const GPU_PRESENT_PARAMETERS* parameters, GFX_DISPLAY_MODE* out);

// Adapters and modes.
int Gfx_EnumAdapterModes(GFX_ADAPTER_RECORD* record, int32_t adapter);
int32_t Gfx_CountAdapters();
int32_t Gfx_GetAdapterModeCount(int32_t adapter);
int Gfx_GetAdapterMode(int32_t adapter, int32_t index, GFX_DISPLAY_MODE* out);
GFX_ADAPTER_RECORD* Gfx_GetAdapterRecord(int32_t adapter);

// Whether the pipeline opens a window (1 at start; tests and servers run
// without one by setting 0 before the pipeline starts).
void Gfx_SetPipelineWindow(int32_t flag);
void Gfx_InitPipeline();
// Sends the release-device, destroy-window and quit packets, joins
// "pusher" and frees what the start made; the pipeline may start again.
void Gfx_ShutdownPipeline();
int32_t Gfx_IsPipelineRunning();
GFX_GPU_THREAD* Gfx_GetGpuThread();
// The two hooks the pipeline's start puts in the module data for the GPU
// resources: a record in state 4 onto the GPU thread's release list, and a
// wait that lets the GPU thread drain its lists.
void Gfx_DeferredReleaseHook(const GFX_GPU_RESOURCE* resource);
void Gfx_WaitHook();

// 1, or 0 when the pipeline runs and the settings name another adapter.
int Gfx_ApplyDisplaySettings(const GFX_DISPLAY_MODE* settings);
void Gfx_CheckDeviceAtFrameStart(int32_t allow_reset);
// A display change that wants a device reset is still counting down.
int32_t Gfx_IsDisplayChangePending();
void Gfx_ResetDevice();
void Gfx_CreateDevice();
int Gfx_CheckDisplayCapable();
void Gfx_CreateDevicePacket(GFX_GPU_THREAD* record);
void Gfx_ResetDevicePacket(GFX_GPU_THREAD* record);
void Gfx_ReleaseDevicePacket(GFX_GPU_THREAD* record);

void Gfx_CreateCaptureTargets();
void Gfx_ReleaseCaptureTargets();

int Gfx_SupportsShaderModel3();
int Gfx_SupportsVertexShader2();
void Gfx_SetVertexShaderCached(GPU_HANDLE shader);
void Gfx_SetPixelShaderCached(GPU_HANDLE shader);

// The shared quad index buffer: 6 32-bit indices a quad (4q, 4q+1, 4q+2,
// 4q, 4q+2, 4q+3). The getters answer the buffer once it exists, else
// record its creation into the writer, answer null and hand back the cell
// the replay writes it into.
void Gfx_SetQuadCapacity(uint32_t quads);
uint32_t Gfx_GetQuadIndexCount();
GPU_HANDLE Gfx_GetQuadIndexBuffer(GFX_COMMAND_WRITER* writer, GPU_HANDLE** cell);
const uint32_t* Gfx_GetQuadIndexArray(GFX_COMMAND_WRITER* writer, const uint32_t*** cell);
// Replaying thread: (re)makes the CPU copy and the device buffer.
void Gfx_CreateQuadIndices(uint32_t quads);
// The device that held the buffer and the float index stream is gone: both
// are made again when next asked for.
void Gfx_ForgetQuadIndices();
// The shared float index stream: element i holds i.
void Gfx_SetIndexStreamCapacity(uint32_t count);
GPU_HANDLE Gfx_GetIndexStream(GFX_COMMAND_WRITER* writer, uint32_t count, GPU_HANDLE** cell);
void Gfx_CreateIndexStream(uint32_t count);
