#include "render/device/texture_limits.h"

namespace texture_limits_local {

int32_t max_texture_size[2] = {0, 0};

}  // namespace texture_limits_local

void Gfx_SetMaxTextureSize(int32_t size) {
  texture_limits_local::max_texture_size[0] = size;
  texture_limits_local::max_texture_size[1] = size;
}

int32_t Gfx_GetMaxTextureSize(int32_t which) {
  return which == 0 || which == 1 ? texture_limits_local::max_texture_size[which] : 0;
}
