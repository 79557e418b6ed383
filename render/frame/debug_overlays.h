// Debug overlays: callbacks the graphics module calls once a frame, at the
// frame's end, so each draws on top of everything else. Main thread only.
#pragma once
#include <cstdint>

using GFX_DEBUG_OVERLAY = void (*)();

constexpr int32_t GFX_DEBUG_OVERLAY_CAPACITY = 16;

// 1 when kept (also when already kept); 0 when the list is full or the
// callback is null. The flag is kept beside it.
int Gfx_RegisterDebugOverlay(GFX_DEBUG_OVERLAY callback, int32_t flag);
void Gfx_UnregisterDebugOverlay(GFX_DEBUG_OVERLAY callback);
// Calls every kept callback in registration order; from Gfx_EndFrame.
void Gfx_DrawDebugOverlays();
