// The game's GLSL 330 sources (render/shaders/*.glsl), embedded at build
// time after glslangValidator compiled each behind the device's vertex
// prologue or version line.
//
// They share one convention with the graphics device: vertex constants are
// `uniform vec4 kz_vs_constants[256]`, pixel constants `uniform vec4
// kz_ps_constants[256]`, in register order; the sampler of stage i is
// `kz_sampler<i>`; attributes sit at fixed locations by usage (0 position,
// 1 blend weights, 2 blend indices, 3 normal, 4 colour 1, 5 tangent, 6
// binormal, 7 colour 0, 8-15 texture coordinates 0-7). The built-in shaders read the view's columns from
// vertex registers 0-3 and the world matrix's three rows from 32-34; pixel
// register 0 is colour 0, 1 colour 1, 2.x 1 when stage 0 has a texture.
// They repeat nothing of the prologue: y flip, depth range and the
// half-pixel offset are the device's alone.
#pragma once
#include <cstdint>

struct GFX_SHADER_SOURCE {
  const char* name;  // file name without ".glsl", e.g. "screen.vs"
  uint32_t kind;     // 0 vertex, 1 pixel
  const char* text;
};

extern const GFX_SHADER_SOURCE GFX_SHADER_SOURCES[];
extern const uint32_t GFX_SHADER_SOURCE_COUNT;

// The source of that name; null when there is none.
const GFX_SHADER_SOURCE* Gfx_FindShaderSource(const char* name);
