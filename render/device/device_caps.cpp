/*
 * Keeps what the device reported in file-level values that setters write and getters read, with no
 * locking of their own.
 */
#include "render/device/device_caps.h"

namespace device_caps_local {

int32_t has_information = 0;
uint32_t pixel_shader_version = 0;
int32_t max_texture_size[2] = {0, 0};

}  // namespace device_caps_local

void Gfx_SetDevicePixelShaderVersion(uint32_t version) {
  device_caps_local::has_information = 1;
  device_caps_local::pixel_shader_version = version;
}

// The texture-size limits are kept.
void Gfx_ClearDeviceInformation() {
  device_caps_local::has_information = 0;
  device_caps_local::pixel_shader_version = 0;
}

// Version 3.0 is 0x300, so a reported 2.0 (0x200) gives 0, while no report at all gives 1.
int Gfx_SupportsShaderModel3() {
  return !device_caps_local::has_information || device_caps_local::pixel_shader_version >= 0x300 ? 1 : 0;
}

void Gfx_SetMaxTextureSize(int32_t size) {
  device_caps_local::max_texture_size[0] = size;
  device_caps_local::max_texture_size[1] = size;
}

int32_t Gfx_GetMaxTextureSize(int32_t which) {
  return which == 0 || which == 1 ? device_caps_local::max_texture_size[which] : 0;
}
