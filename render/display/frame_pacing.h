// Frame pacing: how many display refreshes one game frame lasts and how long
// the main loop waits at the end of a frame. Five systems ask for longer
// intervals through request slots; the largest request wins. The fixed-rate
// mode makes the frame period 1 / rate instead of the display's refresh
// period, and the end-of-frame hook then waits each frame out on the timer.
// The module also gives the simulation its time step.
//
// Main thread only; the GPU thread reads the stored presentation interval.
#pragma once
#include <cstdint>

constexpr int32_t GFX_FRAME_INTERVAL_SLOTS = 5;
constexpr float GFX_FRAME_MIN_SECONDS = 0.008333334f;  // 1/120 s, normal mode
constexpr float GFX_FRAME_MAX_SECONDS = 0.06666667f;   // 1/15 s, the longest frame and step

// Registers the end-of-frame wait, sets every request to 1 and every flag
// to 0, leaves the fixed-rate mode, pacing mode 0, the display's period.
void Gfx_InitFramePacing();
// Slot 0..4 (others ignored); stores both and recomputes.
void Gfx_SetFrameIntervalRequest(int32_t slot, int32_t interval, int32_t flag);
// 0 normal, 1 no interval (present at once, no wait), 2 reported to callers.
void Gfx_SetFramePacingMode(int32_t mode);
int32_t Gfx_GetFramePacingMode();
int32_t Gfx_IsFramePacingMode2();
void Gfx_BeginFixedFrameRate(float rate);
void Gfx_EndFixedFrameRate();
int32_t Gfx_IsFixedStep();
int32_t Gfx_AnyFrameIntervalFlag();
// Seconds per refresh: the display's, or 1 / rate in the fixed-rate mode.
float Gfx_GetFramePeriod();
// The combined interval: the largest request, at least 1.
int32_t Gfx_GetFrameInterval();
// Combined interval x frame period, at most 1/15 s.
float Gfx_GetFrameDeltaTime();
// The interval in force, stored for the GPU thread's presents: 0 in the
// fixed-rate mode and in pacing mode 1.
int32_t Gfx_GetPresentationInterval();
void Gfx_UpdateFrameInterval();
// The end-of-frame hook: busy-waits until the frame's target time has
// passed since the previous frame's end (pacing mode 0 only).
void Gfx_WaitFramePacing();
// The timer the wait reads (null restores the engine timer).
void Gfx_SetFramePacingTimer(uint64_t (*timer)());
