// The timing overlay: the last eight frames' stages as bars beside their
// names, drawn into the frame being closed through the primitive batches
// (switched off by default; nothing in the program turns it on). Also the
// boxes of the engine's thread timeline graph, through the same batches.
#pragma once
#include <cstdint>

struct GFX_FRAME_TIMING;

constexpr uint32_t GFX_OVERLAY_FRAME_COLOURS[8] = {0xFFFFFFFFu, 0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u,
                                                   0xFF00FFFFu, 0xFFFF00FFu, 0xFFFFFF00u, 0xFF000000u};
// The panel's geometry: one 1/60 s frame is this many pixels wide.
constexpr float GFX_OVERLAY_FRAME_WIDTH = 256.0f;

// Draws the record's last `frames` frames (at most 8); 0 when no stage of
// the current slot has started (nothing drawn), else the bars drawn.
int32_t Gfx_DrawTimingOverlay(GFX_FRAME_TIMING* timing, uint32_t frames);
// Gfx_EndFrame's call: the overlay when its switch is on.
void Gfx_DrawFrameTiming();

// The renderer's half of the timeline graph's drawing (engine/debug/
// timeline.h): flat boxes in the back buffer's pixels, one batch of the
// vertex-colour default shader, alpha blended.
struct UTIL_TIMELINE_DRAW_SERVICES;
const UTIL_TIMELINE_DRAW_SERVICES* Gfx_GetTimelineDrawServices();
