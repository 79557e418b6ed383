// Pixels on the CPU side: the sRGB encoding of linear colour.
#pragma once
#include <cstdint>

// A8R8G8B8 (alpha in the top byte) from linear floats 0..1: red, green and
// blue sRGB-encoded through two tables, alpha rounded and clamped to 0..255.
uint32_t Gfx_PackColorSrgb(float alpha, float red, float green, float blue);

// The sRGB transfer function's 256 decoded values, linear 0..1.
const float* Gfx_SrgbToLinearTable();
