// Whether this machine makes an OpenGL 3.3 core device without a window
// (Mesa through EGL surfaceless), and the maker the program's pipeline
// takes for it.
#pragma once
#include <string>

#include "platform/gpu/gl_device.h"

namespace gl_context {

inline GPU_DIRECT3D* MakeGl() { return PlatformGl_CreateDirect3D(0); }

inline bool HaveGl(std::string* why) {
  GPU_DIRECT3D* d3d = PlatformGl_CreateDirect3D(0);
  if (!d3d) {
    *why = PlatformGl_GetError();
    return false;
  }
  GPU_PRESENT_PARAMETERS p{};
  p.back_buffer_width = p.back_buffer_height = 16;
  p.back_buffer_format = GPU_FMT_A8R8G8B8;
  p.back_buffer_count = 1;
  p.windowed = 1;
  p.enable_auto_depth_stencil = 1;
  p.auto_depth_stencil_format = GPU_FMT_D24S8;
  GPU_DEVICE* device = nullptr;
  const bool ok = d3d->CreateDevice(0, GPU_DEVTYPE_HAL, 0, GPU_CREATE_HARDWARE_VERTEXPROCESSING, &p, &device) == GPU_OK;
  if (!ok) *why = PlatformGl_GetError();
  if (device) device->ReleaseDevice();
  d3d->ReleaseObject();
  return ok;
}

}  // namespace gl_context
