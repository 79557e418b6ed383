// Render targets, clears and the current view of a command writer, and
// their replay.
//
// A pass draws into up to four colour targets (slots 0 to 3) and one
// depth-stencil target (slot 4) through a viewport. The writer keeps them
// as a target set and changes them lazily: a change queues the set's flush
// entry, which records a binding (command kind 47) for every changed slot
// and the viewport at the next clear, copy or draw. Copies of a target
// region into a texture are kind 48; the replaying side binds and copies
// on the device.
//
// Recording on the writer's thread; Gfx_BindTargetSlot and
// Gfx_CopyTargetRegion on the replaying thread (the thread that holds the
// device).
#pragma once
#include <cstdint>

#include "platform/gpu/gpu_device.h"
#include "render/view/view.h"

struct GFX_TEXTURE;
struct GFX_COMMAND_WRITER;
struct GFX_MATERIAL_DESC;

// A rectangle of a target or texture level: left, top, right, bottom.
struct GFX_TARGET_RECT {
  int32_t left, top, right, bottom;
};

// One slot: the selector (kept, passed to the device layer), the cube face
// and the mip level of the texture (null: none).
constexpr uint32_t GFX_TARGET_SLOT_COUNT = 5;
constexpr uint32_t GFX_TARGET_DEPTH_SLOT = 4;
constexpr uint8_t GFX_TARGET_ALL_SLOTS = 0x1F;
struct GFX_TARGET_SLOT {
  uint8_t selector;
  uint8_t face;
  uint8_t level;
  uint8_t spare;
  GFX_TEXTURE* texture;
};
// The target set: 72 bytes with the system's 32-bit addresses; native
// addresses here (the set lives in ordinary memory).
struct GFX_RENDER_TARGET_SET {
  uint8_t queued;             // the flush entry is queued
  uint8_t viewport_override;  // the viewport was set; else the target's size at every flush
  uint8_t change_mask;        // bits 0-4: the slots to bind at the next flush
  uint8_t kept;
  uint16_t width;  // the target size, recomputed at every flush
  uint16_t height;
  GFX_DEVICE_VIEWPORT viewport;
  GFX_TARGET_SLOT slots[GFX_TARGET_SLOT_COUNT];
};

// The size of a slot's level: max(width >> level, 1) by max(height >>
// level, 1); the set's, that of the first bound colour slot, else of the
// depth slot, else 0 by 0.
void Gfx_GetTargetSlotSize(const GFX_TARGET_SLOT* slot, uint32_t* width, uint32_t* height);
void Gfx_GetTargetSetSize(const GFX_RENDER_TARGET_SET* set, uint32_t* width, uint32_t* height);

// Stamps the texture with the buffer's frame; unless the slot holds
// exactly these values with no viewport override, queues the flush,
// clears the override and marks the slot changed.
void Gfx_SetTargetSlot(GFX_COMMAND_WRITER* writer, uint32_t slot, GFX_TEXTURE* texture, uint32_t selector,
                       uint32_t face, uint32_t level);
// The slot's texture (outputs optional).
GFX_TEXTURE* Gfx_GetTargetSlot(GFX_COMMAND_WRITER* writer, uint32_t slot, uint32_t* selector, uint32_t* face,
                               uint32_t* level);
// A command buffer's texture stages are its designated writer's five
// target slots (0-3 colour, 4 depth); the modes are a slot's selector, face
// and level.
struct GFX_COMMAND_BUFFER;
struct GFX_TEXTURE_STAGE_MODES {
  uint32_t selector;
  uint32_t face;
  uint32_t level;
};
// Binds the texture with its modes (null modes: all 0) to the stage; a null
// texture clears it. A repeated bind is skipped, as the slot's own is.
void Gfx_SetTextureStage(GFX_COMMAND_BUFFER* buffer, uint32_t stage, GFX_TEXTURE* texture,
                         const GFX_TEXTURE_STAGE_MODES* modes);
// The stage's texture and modes (the modes optional); null for a stage out
// of range or a buffer without a writer.
GFX_TEXTURE* Gfx_GetTextureStage(GFX_COMMAND_BUFFER* buffer, uint32_t stage, GFX_TEXTURE_STAGE_MODES* modes);
// Slot 0 := colour, slots 1 to 3 emptied, slot 4 := depth (same selector,
// face and level).
void Gfx_SetColorAndDepthTargets(GFX_COMMAND_WRITER* writer, GFX_TEXTURE* colour, GFX_TEXTURE* depth,
                                 uint32_t selector, uint32_t face, uint32_t level);
// The back buffer and the default depth surface at level 0, no override.
void Gfx_SetBackBufferTargets(GFX_COMMAND_WRITER* writer);
// The writer takes the caller's set (in place: it points at it; else a
// copy into its own), queued with every slot to bind again.
void Gfx_SetTargetSet(GFX_COMMAND_WRITER* writer, GFX_RENDER_TARGET_SET* set, int32_t in_place);
// A viewport (six words) overrides the target's size; null clears the
// override.
void Gfx_SetClipState(GFX_COMMAND_WRITER* writer, const GFX_DEVICE_VIEWPORT* viewport);
// Brings the view up to date, copies it into the writer (unless it is the
// writer's copy), queues the upload of its constants and sets the clip
// state from its viewport (none when it covers the whole target); null
// leaves the writer without a current view.
void Gfx_SetCurrentView(GFX_COMMAND_WRITER* writer, const GFX_VIEW* view);
// The current writer's view copied out; 0 when it has none.
int32_t Gfx_CopyCurrentView(GFX_VIEW* out);

// Clear descriptor: word 0 bits 4-8 the number of colours (non-zero clears
// the colour targets), bit 9 depth, bit 10 stencil, bits 11-18 the stencil
// value; word 1 the depth; then up to four colours (red, green, blue,
// alpha), the first used.
constexpr uint32_t GFX_CLEAR_COLOURS_SHIFT = 4, GFX_CLEAR_COLOURS_MASK = 0x1F0;
constexpr uint32_t GFX_CLEAR_DEPTH_BIT = 0x200, GFX_CLEAR_STENCIL_BIT = 0x400;
constexpr uint32_t GFX_CLEAR_STENCIL_SHIFT = 11;
struct GFX_CLEAR_DESCRIPTOR {
  uint32_t flags;
  float depth;
  uint32_t spare[2];
  float colours[4][4];
};
// A null descriptor clears colour to 0, depth to 1.0 and stencil to 0.
// Depth and stencil clear only with a depth target; nothing is recorded
// when nothing is left to clear.
void Gfx_RecordClear(GFX_COMMAND_WRITER* writer, const GFX_CLEAR_DESCRIPTOR* descriptor);
void Gfx_Clear(GFX_COMMAND_WRITER* writer, int32_t clear_depth, float depth, uint32_t stencil, int32_t clear_stencil,
               const float (*colours)[4], uint32_t spare_bits, uint32_t colour_count);
// The packed colour's red, green and blue through the sRGB-to-linear table
// on an sRGB colour target (else byte / 255), alpha byte / 255.
void Gfx_ClearColor(GFX_COMMAND_WRITER* writer, int32_t clear_depth, float depth, uint32_t stencil,
                    int32_t clear_stencil, uint32_t argb, int32_t clear_colour);

// Copies a region of the slot's target (the back buffer for an empty slot
// 0) into a texture level (kind 48; a volume has no faces and takes the
// face as the slice); nothing when the destination is the slot's own
// texture. Missing rectangles follow from the sizes; filter 0
// for equal sizes, 2 otherwise. A descriptor's clear follows the copy.
void Gfx_CopyTargetToTexture(GFX_COMMAND_WRITER* writer, uint32_t slot, GFX_TEXTURE* destination, uint32_t selector,
                             uint32_t face, uint32_t level, const GFX_TARGET_RECT* source_rect,
                             const GFX_TARGET_RECT* destination_rect, const GFX_CLEAR_DESCRIPTOR* clear);

// The texture's levels first..last (level 0 never) of faces first..last,
// each drawn from the one before with the built-in shader the downsample
// description selects into the slot-0 target (the caller's, used as
// scratch) in tiles of its size, and copied into the level. Plain, cube
// (faces 0-5, each drawn flat) and volume textures (each slice of a level
// the average of two slices above, drawn with the volume record at their
// boundary). The writer is the current one (the draws go there).
void Gfx_RenderMipLevels(GFX_COMMAND_WRITER* writer, GFX_TEXTURE* texture, const GFX_MATERIAL_DESC* material,
                         uint32_t first_face, uint32_t last_face, uint32_t first_level, uint32_t last_level,
                         int32_t keep_view, int32_t keep_targets);

// The slot bytes a target copy carries: how the source was bound.
struct GFX_TARGET_SLOT_BYTES {
  uint8_t selector;
  uint8_t face;
  uint8_t level;
  uint8_t spare;
};

// A texture's surface at (face, level) on the thread's device, with a
// reference the caller releases: kinds 2 and 3 give their level's, kinds 6
// and 7 are their own (the module's back buffer and default depth surface
// are the device's swap chain's); volumes and the rest give none.
GPU_HANDLE Gfx_GetTargetSurface(GFX_TEXTURE* texture, uint32_t face, uint32_t level);

// Kind 47: slot 4 sets the depth-stencil surface (none too), slots 0 to 3
// the colour targets (an empty slot 0 is not sent); the texture becomes
// the slot's current target and the sRGB-write (slot 0) or depth-test
// (slot 4) rule is applied again.
void Gfx_BindTargetSlot(uint32_t slot, GFX_TEXTURE* texture, uint32_t selector, uint32_t face, uint32_t level);

// Kind 48: a destination that can be a target (kind 2 or 3 made as a
// target, or a surface) takes the region by StretchRect; any other goes
// through memory (a volume's slice named by the face word): the source
// read back, converted into the destination's format and uploaded again.
void Gfx_CopyTargetRegion(GFX_TEXTURE* source, const GFX_TARGET_SLOT_BYTES* source_slot,
                          const GFX_TARGET_RECT* source_rect, GFX_TEXTURE* destination, uint32_t selector,
                          uint32_t face, uint32_t level, const GFX_TARGET_RECT* destination_rect, uint32_t filter);
