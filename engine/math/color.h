// Packed colours and near-equality of float values.
#pragma once
#include <cstdint>

// (alpha, red, green, blue), nominally 0..1, to an A8R8G8B8 word (alpha in
// the top byte): each channel is x * 255 + 0.5 truncated, clamped to
// 0..255 (NaN packs as 0).
uint32_t Util_PackColorARGB(float alpha, float red, float green, float blue);

// Within 1.1920929e-7 of each other (each of the four pairs).
int32_t Util_FloatNearlyEqual(float a, float b);
int32_t Util_Vec4NearlyEqual(const float* a, const float* b);
