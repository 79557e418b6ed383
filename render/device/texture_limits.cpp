#include "render/device/texture_limits.h"

#include "render/command/module_data.h"
#include "render/resource/texture_device.h"

namespace texture_limits_local {

// The state's 65535 is its "no limit": a limit only once one is set.
int32_t Configured(int32_t value) { return value >= 65535 ? 0 : value; }

}  // namespace texture_limits_local

void Gfx_SetMaxTextureWidth(int32_t width) {
  if (GFX_DEVICE_STATE* s = Gfx_GetDeviceState()) s->max_texture_width = width > 0 ? width : 65535;
}

void Gfx_SetMaxTextureHeight(int32_t height) {
  if (GFX_DEVICE_STATE* s = Gfx_GetDeviceState()) s->max_texture_height = height > 0 ? height : 65535;
}

void Gfx_SetMaxTextureSize(int32_t size) {
  Gfx_SetMaxTextureWidth(size);
  Gfx_SetMaxTextureHeight(size);
}

int32_t Gfx_GetMaxTextureSize(int32_t which) {
  const GFX_DEVICE_STATE* s = Gfx_GetDeviceState();
  if (!s || (which != 0 && which != 1)) return 0;
  return texture_limits_local::Configured(which == 0 ? s->max_texture_width : s->max_texture_height);
}

int32_t Gfx_GetMaxTextureWidth() {
  const GFX_DEVICE_STATE* s = Gfx_GetDeviceState();
  const int32_t configured = s ? s->max_texture_width : 65535;
  const int32_t device = static_cast<int32_t>(Gfx_GetModuleData()->caps.max_texture_width);
  return device > 0 && device < configured ? device : configured;
}
