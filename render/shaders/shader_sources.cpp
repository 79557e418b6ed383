#include "render/shaders/shader_sources.h"

#include <cstring>

const GFX_SHADER_SOURCE* Gfx_FindShaderSource(const char* name) {
  for (uint32_t i = 0; name && i < GFX_SHADER_SOURCE_COUNT; ++i)
    if (std::strcmp(GFX_SHADER_SOURCES[i].name, name) == 0) return &GFX_SHADER_SOURCES[i];
  return nullptr;
}
