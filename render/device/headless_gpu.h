// The headless graphics device: every object kept in memory, every call
// checked. Clears fill the bound target's pixels, so a read-back answers
// as a real device would; draws are counted, not rasterised. Tests and
// servers run the frame cycle on it.
//
// It can be told to report the device lost (or lost and ready for a reset)
// and how many polls an event query stays unfinished, so the lost-device
// cycle and the flip-queue wait can be shown without hardware.
#pragma once
#include <cstdint>

#include "platform/gpu/gpu_device.h"

struct GPU_HEADLESS_COUNTS {
  uint32_t presents;
  uint32_t scenes;
  uint32_t clears;
  uint32_t draws;
  uint32_t resets;
  uint32_t query_polls;    // GetData calls that answered S_FALSE
  uint32_t invalid_calls;  // calls refused with GPU_INVALIDCALL
  uint32_t live_objects;
  uint32_t fills;  // ColorFill calls that filled
  uint32_t discard_locks;  // buffer locks that discarded the old bytes
};

class GPU_HEADLESS_DEVICE;

// The state calls of a replay as the headless device holds them, and a
// log of every state, constant, sampler, stream and draw call with its
// arguments (method = the command kind that makes it: 13 to 41, and 100
// for CreateVertexDeclaration). `repeats` counts sets that sent a value
// the device already held.
constexpr uint32_t GPU_HEADLESS_SAMPLERS = 21;  // 0-15, then 256-260
constexpr uint32_t GPU_HEADLESS_CALL_LOG = 16384;
struct GPU_HEADLESS_CALL {
  uint32_t method;
  uint32_t args[8];
};
struct GPU_HEADLESS_STATE {
  uint32_t render_states[256];
  uint8_t render_state_known[256];
  uint32_t sampler_states[GPU_HEADLESS_SAMPLERS][14];
  uint8_t sampler_state_known[GPU_HEADLESS_SAMPLERS][14];
  GPU_HANDLE textures[GPU_HEADLESS_SAMPLERS];
  float vertex_constants[256][4];
  float pixel_constants[256][4];
  uint8_t vertex_constant_known[256];
  uint8_t pixel_constant_known[256];
  int32_t vertex_int_constants[16][4];
  int32_t pixel_int_constants[16][4];
  int32_t vertex_bool_constants[128];
  int32_t pixel_bool_constants[128];
  GPU_HANDLE declaration;
  GPU_HANDLE vertex_shader;
  GPU_HANDLE pixel_shader;
  GPU_HANDLE indices;
  struct {
    GPU_HANDLE buffer;
    uint32_t offset, stride, divider;
  } streams[16];
  GPU_VIEWPORT viewport;
  uint32_t palette;
  uint32_t repeats;
  uint64_t calls;  // every logged call so far; the log keeps the last GPU_HEADLESS_CALL_LOG
};
const GPU_HEADLESS_STATE* GpuHeadless_GetState(GPU_DEVICE* device);
// The logged calls, oldest first, and how many (at most the log's size).
const GPU_HEADLESS_CALL* GpuHeadless_GetCall(GPU_DEVICE* device, uint32_t index);
uint32_t GpuHeadless_GetCallCount(GPU_DEVICE* device);
// Empties the log and the repeat count; the state is kept.
void GpuHeadless_ClearCalls(GPU_DEVICE* device);
// The elements of a declaration the device made (null for another handle).
const GPU_VERTEX_ELEMENT* GpuHeadless_GetDeclaration(GPU_DEVICE* device, GPU_HANDLE declaration);
// The MaxAnisotropy the device reports (16 at creation).
void GpuHeadless_SetMaxAnisotropy(GPU_DEVICE* device, uint32_t value);

// 0 working, 1 lost, 2 lost and ready to be reset.
void GpuHeadless_SetLost(GPU_DEVICE* device, int32_t state);
// How many GetData calls after each Issue answer S_FALSE (0 at start).
void GpuHeadless_SetQueryLatency(GPU_DEVICE* device, uint32_t polls);
GPU_HEADLESS_COUNTS GpuHeadless_GetCounts(GPU_DEVICE* device);
// What an object was made with; zeros for a handle the device does not hold.
struct GPU_HEADLESS_OBJECT {
  uint32_t width, height, format, levels;
  uint32_t depth, faces, multisample, quality, pool, usage;
  uint32_t kind;  // gpu_object::Kind
};
// The largest multisample type and quality render targets and depth
// surfaces are made with (16 and 0 at creation); beyond them creation
// answers GPU_NOTAVAILABLE.
void GpuHeadless_SetMultisampleLimit(GPU_DEVICE* device, uint32_t type, uint32_t quality);
GPU_HEADLESS_OBJECT GpuHeadless_DescribeObject(GPU_DEVICE* device, GPU_HANDLE object);
// The last present parameters the device was created or reset with.
GPU_PRESENT_PARAMETERS GpuHeadless_GetParameters(GPU_DEVICE* device);
// The calls in order, one letter each (S scene, E end scene, P present,
// C clear, Q issue, W query poll, R reset), the last 255 kept.
const char* GpuHeadless_GetTrace(GPU_DEVICE* device);
void GpuHeadless_ClearTrace(GPU_DEVICE* device);

// The headless Direct3D object. Its adapters and modes come from the
// table given, or one adapter with a 1280 x 720 desktop and modes 1024 x
// 768, 1280 x 720 and 1920 x 1080 at 60 Hz when none is.
struct GPU_HEADLESS_MODE_TABLE {
  uint32_t adapter_count;
  const GPU_DISPLAY_MODE* modes;  // every adapter offers these
  uint32_t mode_count;
  GPU_DISPLAY_MODE desktop;
};
GPU_DIRECT3D* GpuHeadless_CreateDirect3D(const GPU_HEADLESS_MODE_TABLE* table);
// The device made by the last CreateDevice of any headless Direct3D
// object, while it lives.
GPU_DEVICE* GpuHeadless_GetLastDevice();
