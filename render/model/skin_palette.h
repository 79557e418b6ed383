// A skinned model's palette: one 48-byte entry per joint, then one per
// extra joint, built each frame from the joints' world matrices, either as
// the transposed upper 3x4 of each skinning matrix or (model flag 0x10) as
// dual quaternions, and carved with its 16-byte descriptor from the
// command writer's per-frame memory.
#pragma once
#include <cstdint>

#include "render/command/render_state.h"
#include "render/model/model.h"

constexpr uint32_t GFX_SKIN_ENTRY_BYTES = 48;
constexpr uint32_t GFX_PALETTE_SIDE_RECORDS = 0x100;
constexpr uint32_t GFX_PALETTE_DUAL_QUATERNIONS = 0x200;

// Matrix entries multiplied by *scale (dual quaternions take no scale).
void Gfx_BuildSkinPalette(void* palette, const GFX_MODEL* model, const KZMATRIX* matrices, const float* scale);
void Gfx_BuildSkinPaletteUnscaled(void* palette, const GFX_MODEL* model, const KZMATRIX* matrices);
// The extra joints' entries, after the joint entries are complete.
void Gfx_BlendExtraJointMatrices(void* palette, const GFX_MODEL* model);
void Gfx_BlendExtraJointQuaternions(void* palette, const GFX_MODEL* model);
// Null when the writer has no room.
GFX_PALETTE_BLOCK* Gfx_AllocSkinPalette(const GFX_MODEL* model, GFX_COMMAND_WRITER* writer, uint32_t minimum_bytes);
// The palette built as Gfx_PrepareSkinPalette builds it, untimed, for a
// caller that times a batch of them as palette building itself.
GFX_PALETTE_BLOCK* Gfx_RecordSkinPalette(const GFX_MODEL* model, const KZMATRIX* matrices,
                                         GFX_COMMAND_WRITER* writer);
GFX_PALETTE_BLOCK* Gfx_PrepareSkinPalette(const GFX_MODEL* model, const KZMATRIX* matrices,
                                          GFX_COMMAND_WRITER* writer);
// The skeleton posed rigidly at the transform: every joint where its bind
// position lies under the transform, so every entry skins by it. Null
// without skeleton, transform or room in the writer.
GFX_PALETTE_BLOCK* Gfx_BuildPoseBones(const GFX_MODEL* skeleton, const KZMATRIX* transform,
                                      GFX_COMMAND_WRITER* writer);
