// A command writer's recording state: its render targets, clip state and
// current view, the lazy entries that record them when they are next
// needed (a clear, a draw, the end of the writer), and the cache of what it
// has recorded.
//
// Main thread only, like the recording.
#pragma once
#include <cstdint>

#include "render/command/command_list.h"
#include "render/command/render_state.h"
#include "render/command/render_targets.h"


// Stores the slot and marks it dirty unless the same surface and
// parameters are stored and no clip state is pending; a stored surface is
// stamped with the buffer's frame number. The first change queues the
// target flush, which records every dirty slot (then the clip state).
void Gfx_SetWriterTargetSlot(GFX_COMMAND_WRITER* writer, uint32_t slot, GFX_TEXTURE* surface, uint32_t p0,
                             uint32_t p1, uint32_t p2);
// Slot 0 := colour, slots 1 to 3 cleared where set, slot 4 := depth.
void Gfx_SetWriterTargets(GFX_COMMAND_WRITER* writer, GFX_TEXTURE* colour, GFX_TEXTURE* depth, uint32_t p0,
                          uint32_t p1, uint32_t p2);
// Slot 0 := the back buffer, slot 4 := the default depth surface, no clip
// state.
void Gfx_ResetWriterTargets(GFX_COMMAND_WRITER* writer);
// Sets (and queues the target flush) or, with null, clears the clip state.
void Gfx_SetClipState(GFX_COMMAND_WRITER* writer, const GFX_DEVICE_VIEWPORT* clip);
// Copies the view into the writer (brought up to date there), queues the
// upload of its constants and sets the clip state from its viewport (the
// whole target when it covers it); null leaves the writer without a
// current view.
void Gfx_SetWriterView(GFX_COMMAND_WRITER* writer, const GFX_VIEW* view);
// Clears the cache of recorded state, so the next records record it again.
void Gfx_ForgetWriterState(GFX_COMMAND_WRITER* writer);
// Records what is still pending and forgets the recorded state.
void Gfx_EndCommandWriter(GFX_COMMAND_WRITER* writer);
// At every rewind: frame stamp and frame values, pass mask -1, empty lazy
// queue, the writer's own targets bound to the back buffer and the default
// depth surface (a writer after the first keeps no pending target change),
// no current view, and the replaying thread's job list carved afresh.
void Gfx_ResetWriterState(GFX_COMMAND_WRITER* writer);

// Records the transform unless it is the one in force; the handle (the
// recorded matrix) or null when the writer had no room.
struct GFX_TRANSFORM_RECORD {
  uint32_t state_flags;  // 0x40090
  float scale;           // 1.0
  uint32_t size;         // 64
  const float (*matrix)[4];
};
const void* Gfx_RecordTransform(GFX_COMMAND_WRITER* writer, const GFX_TRANSFORM_RECORD* transform);

// Copies a region of the target in the slot (the back buffer for an empty
// slot 0) into a texture level, recorded as kind 48 {source, slot bytes,
// source rectangle, destination, selector, face, level, destination
// rectangle, filter}; nothing when the destination is the slot's own
// texture. Missing rectangles follow from the sizes. With a clear
// descriptor (word 0: the clear flags, then colour, depth, stencil) the
// clear is recorded right after the copy.
struct GFX_CLEAR_DESCRIPTOR {
  uint32_t flags;
  uint32_t colour;
  float depth;
  uint32_t stencil;
};
void Gfx_CopyTargetToTexture(GFX_COMMAND_WRITER* writer, uint32_t slot, GFX_TEXTURE* destination, uint32_t selector,
                             uint32_t face, uint32_t level, const GFX_TARGET_RECT* source_rect,
                             const GFX_TARGET_RECT* destination_rect, const GFX_CLEAR_DESCRIPTOR* clear);
