// Vertex counts of primitive runs, sampler filter quality and the
// state-word setters that report changes.
#pragma once
#include <cstdint>

// Sampler states of a texture binding: entry i is device sampler state i
// for 1..13 (1 address u ... 13) and the engine's own state 0.
constexpr uint32_t GFX_SAMPLER_STATE_COUNT = 14;
constexpr uint32_t GFX_SAMPLER_ADDRESS_U = 1, GFX_SAMPLER_ADDRESS_V = 2, GFX_SAMPLER_MAG_FILTER = 5,
                   GFX_SAMPLER_MIN_FILTER = 6, GFX_SAMPLER_MIP_FILTER = 7;
constexpr uint32_t GFX_ADDRESS_CLAMP = 3, GFX_FILTER_NONE = 0, GFX_FILTER_POINT = 1, GFX_FILTER_LINEAR = 2;

// Vertices of `count` primitives of a type (0 none, 1 point list, 2 line
// list, 3 line strip, 4 triangle list, 5 triangle strip, 6 triangle fan,
// 7 quad list); 0 for other types and for no primitives.
int32_t Gfx_VertexCount(int32_t primitive_type, int32_t count);

// Quality 0: point filtering throughout; 1: linear magnification and
// minification with point mips; else linear throughout. 1 when any of
// the three changed.
int32_t Gfx_SetFilterQuality(uint32_t* states, int32_t quality);

uint32_t Gfx_GetStateWord(const uint32_t* states, int32_t index);
// 1 when the value changed.
int32_t Gfx_SetStateWord(uint32_t* states, int32_t index, uint32_t value);
int32_t Gfx_SetWordIfChanged(uint32_t* word, uint32_t value);
