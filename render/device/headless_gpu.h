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
};

class GPU_HEADLESS_DEVICE;

// 0 working, 1 lost, 2 lost and ready to be reset.
void GpuHeadless_SetLost(GPU_DEVICE* device, int32_t state);
// How many GetData calls after each Issue answer S_FALSE (0 at start).
void GpuHeadless_SetQueryLatency(GPU_DEVICE* device, uint32_t polls);
GPU_HEADLESS_COUNTS GpuHeadless_GetCounts(GPU_DEVICE* device);
// What an object was made with; zeros for a handle the device does not hold.
struct GPU_HEADLESS_OBJECT {
  uint32_t width, height, format, levels;
};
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
