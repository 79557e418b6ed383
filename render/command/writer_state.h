// A command writer's recording state: its reset (targets and view of
// render/command/render_targets.h included), the end of the writer, and
// the cache of what it has recorded.
//
// Main thread only, like the recording.
#pragma once
#include <cstdint>

#include "render/command/command_list.h"
#include "render/command/render_state.h"
#include "render/command/render_targets.h"


// Clears the cache of recorded state, so the next records record it again.
void Gfx_ForgetWriterState(GFX_COMMAND_WRITER* writer);
// Records what is still pending and forgets the recorded state.
void Gfx_EndCommandWriter(GFX_COMMAND_WRITER* writer);
// At every rewind: frame stamp and frame values, pass mask -1, empty lazy
// queue, the writer's own targets bound to the back buffer and the default
// depth surface (a writer after the first keeps no pending target change),
// the module's screen view current, and the replaying thread's job list
// carved afresh.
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
