// The dual-quaternion form of a skinned part's bone palette: per joint a
// rotation quaternion and a translation (dual) quaternion, both stored
// (x, y, z, w) as the skinning shader reads them. A joint's bind position is
// folded into the translation, so a model-space vertex is skinned as
// (vertex - pivot) turned by the joint plus the joint's position.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "render/model/model.h"

// Bytes of one palette entry; the last 16 of each are the caller's.
constexpr uint32_t GFX_DUAL_QUATERNION_ENTRY_BYTES = 48;

// Writes skeleton->joint_count entries to palette from one posed matrix per
// joint (row-vector form, rotation scale divided out) and answers that count.
// Allocates nothing. Four joints at a time in SSE2, the same bits as the
// one-joint form below (kept for tests).
uint32_t Gfx_BuildDualQuaternionPalette(void* palette, const GFX_MODEL* skeleton,
                                        const KZMATRIX* matrices);
uint32_t Gfx_BuildDualQuaternionPaletteScalar(void* palette, const GFX_MODEL* skeleton,
                                              const KZMATRIX* matrices);
