// Render state recording: the writer's shadow of what it recorded this
// frame (render-state slots and the two shader-constant banks), lazy
// entries flushed before a clear, target change, pass block or draw,
// samplers, the geometry bindings of a draw and the skinning palette.
//
// Render states are addressed by a compact slot 0 to 104: slots 0 to 102
// are the device's render states in ascending order, slot 103 none, slot
// 104 a second colour-write mask ANDed with slot 65. Values that reach the
// device are recorded as callbacks whose argument blocks are carved from
// the writer; the device-state layer (render/device/device_state.h)
// applies them on the replaying thread.
//
// Main thread only, like the recording.
#pragma once
#include <array>
#include <cstdint>

#include "engine/memory/window.h"
#include "platform/gpu/gpu_device.h"
#include "render/command/command_list.h"
#include "render/resource/texture.h"

// One row a slot: the device render state it stands for (0 for none),
// its default, and the columns the scene's render-state parameters read:
// size word (8 in used rows), number, a word 1, value type (0 float,
// 2 integer, 5 colour) and the read and write operations.
struct GFX_RENDER_STATE_ROW {
  uint32_t size;
  uint32_t number;
  uint32_t one;
  uint32_t value_type;
  uint32_t (*read)(const uint32_t* word);
  int32_t (*write)(uint32_t* word, uint32_t value);
  uint32_t device_state;
  uint32_t default_value;
};
extern const std::array<GFX_RENDER_STATE_ROW, GFX_RENDER_STATE_SLOTS> GFX_RENDER_STATE_TABLE;
constexpr uint32_t GFX_RS_SLOT_ZENABLE = 0, GFX_RS_SLOT_FILLMODE = 1, GFX_RS_SLOT_CULLMODE = 8,
                   GFX_RS_SLOT_CLIPPING = 39, GFX_RS_SLOT_POINTSIZE_MAX = 63, GFX_RS_SLOT_COLORWRITE = 65,
                   GFX_RS_SLOT_SRGBWRITE = 89, GFX_RS_SLOT_NONE = 103, GFX_RS_SLOT_COLORWRITE2 = 104;
// Sampler states: non-zero for integer states, 0 for the float (8).
extern const uint32_t GFX_SAMPLER_STATE_TYPES[14];

// A skinning palette: header (bit 0 row-major, bit 1 final form, bits 2-4
// columns, bits 5-7 rows, bits 8 and 9 bone-mapped and dual-quaternion,
// bits 18-31 entry count), scale, stride in bytes and the matrices.
struct GFX_PALETTE_BLOCK {
  uint32_t header;
  float scale;
  uint32_t stride;
  KZPTR32<uint8_t> data;
};
static_assert(sizeof(GFX_PALETTE_BLOCK) == 16, "the palette block is 16 bytes");
constexpr uint32_t GFX_PALETTE_ROW_MAJOR = 0x1, GFX_PALETTE_FINAL = 0x2, GFX_PALETTE_BONE_MAPPED = 0x100;
constexpr uint32_t GFX_PALETTE_FINAL_FORM = 0x73;  // row-major, final, 4 columns, 3 rows
inline uint32_t Gfx_PaletteColumns(uint32_t header) { return (header >> 2) & 7; }
inline uint32_t Gfx_PaletteRows(uint32_t header) { return (header >> 5) & 7; }
inline uint32_t Gfx_PaletteEntries(uint32_t header) { return header >> 18; }
inline uint32_t Gfx_PaletteHeader(uint32_t row_major, uint32_t columns, uint32_t rows, uint32_t entries) {
  return (row_major ? 1u : 0u) | columns << 2 | rows << 5 | entries << 18;
}

// A bone map: bits 1-15 of the header the first register slot, the end
// slot and one palette-entry index a slot (negative: none). Model packages
// store it (the address fixed up at the model's bind), so it keeps the
// 8-byte form.
struct GFX_BONE_MAP {
  uint16_t header;
  uint16_t end;
  KZPTR32<const int32_t> entries;
};
static_assert(sizeof(GFX_BONE_MAP) == 8, "stored bone map");

// The argument block of a deferred state callback: the first register or
// slot, the count and the values (copied right behind, or the caller's).
struct GFX_STATE_ARGUMENTS {
  uint16_t first;
  uint16_t count;
  uint32_t reserved;
  const void* values;
};

// Lazy entries and the flush.
int32_t Gfx_QueueLazyState(GFX_COMMAND_WRITER* writer, GFX_WRITER_STATE_FUNCTION function, void* argument,
                           int32_t match_argument);
// Clears the dirty byte and the entries, calls every entry in order; then
// without full marks the writer dirty again when a wanted binding differs
// from the applied one, with full (before a draw) records each differing
// binding: vertex layout, buffer set, index buffer, palette.
void Gfx_FlushLazyState(GFX_COMMAND_WRITER* writer, int32_t full);

// Render states. With only_if_changed nothing happens while the slot holds
// the value this frame.
void Gfx_SetRenderState(GFX_COMMAND_WRITER* writer, uint32_t slot, uint32_t value, int32_t only_if_changed);
void Gfx_RecordRenderState(GFX_COMMAND_WRITER* writer, uint32_t slot, uint32_t value);
void Gfx_SetRenderStates(GFX_COMMAND_WRITER* writer, uint32_t first, const uint32_t* values, uint32_t count,
                         int32_t by_reference);
uint32_t Gfx_GetRenderStateValue(const GFX_COMMAND_WRITER* writer, uint32_t slot);
void Gfx_RecordDefaultRenderStates(GFX_COMMAND_WRITER* writer, void* unused = nullptr);

// Shader constants (a register is four floats).
void Gfx_SetVertexConstant(GFX_COMMAND_WRITER* writer, uint32_t reg, const float value[4], int32_t only_if_changed);
void Gfx_SetPixelConstant(GFX_COMMAND_WRITER* writer, uint32_t reg, const float value[4], int32_t only_if_changed);
void Gfx_SetVertexConstants(GFX_COMMAND_WRITER* writer, uint32_t first, const float* values, uint32_t count,
                            int32_t by_reference);
void Gfx_SetPixelConstants(GFX_COMMAND_WRITER* writer, uint32_t first, const float* values, uint32_t count,
                           int32_t by_reference);
// Records without touching the shadow (the replay applies them plainly).
void Gfx_RecordVertexConstants(GFX_COMMAND_WRITER* writer, uint32_t first, const float* values, uint32_t count,
                               int32_t by_reference);
// Column c of the row-vector matrix as register first + c, c < rows (3 or
// 4), into both banks, only if changed.
void Gfx_SetMatrixConstants(GFX_COMMAND_WRITER* writer, uint32_t first, const float matrix[4][4], uint32_t rows);
// The view's named forms: registers 0 (4), 4 (4), 8 (4), 12 (3), 15 (3).
void Gfx_SetViewProjectionConstants(GFX_COMMAND_WRITER* writer, const float matrix[4][4]);
void Gfx_SetProjectionConstants(GFX_COMMAND_WRITER* writer, const float matrix[4][4]);
void Gfx_SetInverseProjectionConstants(GFX_COMMAND_WRITER* writer, const float matrix[4][4]);
void Gfx_SetWorldToViewConstants(GFX_COMMAND_WRITER* writer, const float matrix[4][4]);
void Gfx_SetCameraToWorldConstants(GFX_COMMAND_WRITER* writer, const float matrix[4][4]);
void Gfx_SetSharedConstant(GFX_COMMAND_WRITER* writer, uint32_t reg, const float value[4]);
// Register 18 of both banks, its fourth component the current palette's
// scale when the writer has one.
void Gfx_SetConstant18(GFX_COMMAND_WRITER* writer, const float value[4]);
// 1 when every register copied had its bit set.
int32_t Gfx_GetVertexConstants(const GFX_COMMAND_WRITER* writer, uint32_t first, float* out, uint32_t count);
const float* Gfx_GetVertexConstantAddress(const GFX_COMMAND_WRITER* writer, uint32_t reg);

// Samplers (0-15 pixel, 256-260 vertex): stamps the texture's last use; a
// writer without memory applies the texture's sampler block at once,
// otherwise a masked state record of a sampler kind points at the block
// (by reference, when the texture keeps one) or holds a copy.
void Gfx_RecordSampler(GFX_COMMAND_WRITER* writer, uint32_t sampler, GFX_TEXTURE* texture, int32_t by_reference);

// Geometry bindings (the full flush applies them).
void Gfx_ApplyVertexLayout(GFX_COMMAND_WRITER* writer, const GFX_VERTEX_LAYOUT* layout);
void Gfx_ApplyBufferSet(GFX_COMMAND_WRITER* writer, const GFX_MODEL_BUFFER_SET* set);
void Gfx_ApplyIndexBuffer(GFX_COMMAND_WRITER* writer, const GFX_MODEL_INDEX_BUFFER* index);
void Gfx_ApplyPalette(GFX_COMMAND_WRITER* writer, const GFX_PALETTE_BLOCK* palette);
// SetStreamSource of a stream; the record's buffer word comes back
// through `cell` when the caller patches it (null when none).
void Gfx_RecordStreamSource(GFX_COMMAND_WRITER* writer, uint32_t index, const GFX_MODEL_STREAM* stream,
                            uint32_t extra_offset, uint32_t** cell);
// Records the rows (three registers) that differ from the last recorded
// rows, then remembers them.
void Gfx_RecordPaletteRows(GFX_COMMAND_WRITER* writer, const float rows[3][4], int32_t by_reference);
// The palette in its final form (row-major 3x4, stride 48) in writer
// memory, or the block itself when it already is; null stands for one 4x4
// identity. Null when the writer has no room.
const GFX_PALETTE_BLOCK* Gfx_MakePaletteBlock(GFX_COMMAND_WRITER* writer, const GFX_PALETTE_BLOCK* palette);
// count 4x4 column-major matrices become the wanted palette.
void Gfx_SetPaletteMatrices(GFX_COMMAND_WRITER* writer, const float* matrices, uint32_t count);
void Gfx_ClearWriterBindings(GFX_COMMAND_WRITER* writer);
// Forgets only the wanted layout, buffer set, index buffer and palette (the
// applied ones stay recorded); dirty when one was set.
void Gfx_ResetWriterGeometry(GFX_COMMAND_WRITER* writer);
// Sets the wanted geometry (the dirty byte when it changed).
void Gfx_SetWantedGeometry(GFX_COMMAND_WRITER* writer, const GFX_VERTEX_LAYOUT* layout,
                           const GFX_MODEL_BUFFER_SET* set, const GFX_MODEL_INDEX_BUFFER* index);
void Gfx_SetWantedPalette(GFX_COMMAND_WRITER* writer, const GFX_PALETTE_BLOCK* palette);

// Frame and pass operations.
void Gfx_ReemitShadowedState(GFX_COMMAND_WRITER* writer);
void Gfx_ClearWriterState(GFX_COMMAND_WRITER* writer);

// The frame's dynamic vertices: the owning buffer's stream of floats 0, 1,
// 2 ... (at least `count`), a device buffer made on the replaying thread.
// Writes its device buffer into the cell (a SetStreamSource record's
// buffer word) now when it exists for the frame, else when it is made.
void Gfx_AllocDynamicVertices(GFX_COMMAND_WRITER* writer, uint32_t count, uint32_t* cell);
// Releases every buffer's dynamic vertices (the pipeline stops).
void Gfx_ReleaseDynamicVertices();
