/*
 * Combines the slots' interval requests into one frame interval and derives from it the simulation
 * step, the presentation interval and the end-of-frame wait. Code that changes a request, the mode
 * or the fixed rate must then call Gfx_UpdateFrameInterval, or the combined values go stale. The
 * presentation interval is passed on through an atomic; the rest is plain shared state.
 */
#include "render/display/frame_pacing.h"

#include <atomic>

#include "engine/time/timer.h"
#include "render/command/module_data.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/render_services.h"

namespace frame_pacing_local {

struct PACING {
  int32_t requests[GFX_FRAME_INTERVAL_SLOTS] = {1, 1, 1, 1, 1};
  int32_t flags[GFX_FRAME_INTERVAL_SLOTS] = {};
  int32_t fixed_rate = 0;
  int32_t mode = 0;
  float period = 1.0f / 60.0f;
  int32_t any_flag = 0;
  int32_t interval = 1;
  uint64_t last_frame = 0;
};
PACING pacing;
uint64_t (*timer)() = nullptr;

float DisplayPeriod() {
  const int32_t refresh = Gfx_GetDisplaySettings()->refresh_rate;
  return 1.0f / static_cast<float>(refresh > 0 ? refresh : 60);
}

uint64_t Now() { return timer ? timer() : Util_ReadTimer(); }

}  // namespace frame_pacing_local

void Gfx_InitFramePacing() {
  namespace L = frame_pacing_local;
  Gfx_AddFrameEndHook(&Gfx_WaitFramePacing, 1);
  // The replacement timer lives outside PACING, so it survives this reset.
  L::pacing = L::PACING{};
  L::pacing.period = L::DisplayPeriod();
  Gfx_UpdateFrameInterval();
}

void Gfx_SetFrameIntervalRequest(int32_t slot, int32_t interval, int32_t flag) {
  if (slot < 0 || slot >= GFX_FRAME_INTERVAL_SLOTS) return;
  frame_pacing_local::pacing.requests[slot] = interval;
  frame_pacing_local::pacing.flags[slot] = flag;
  Gfx_UpdateFrameInterval();
}

void Gfx_SetFramePacingMode(int32_t mode) {
  if (mode == frame_pacing_local::pacing.mode) return;
  frame_pacing_local::pacing.mode = mode;
  Gfx_UpdateFrameInterval();
}

int32_t Gfx_GetFramePacingMode() { return frame_pacing_local::pacing.mode; }
int32_t Gfx_IsFramePacingMode2() { return frame_pacing_local::pacing.mode == 2 ? 1 : 0; }

void Gfx_BeginFixedFrameRate(float rate) {
  namespace L = frame_pacing_local;
  // A rate of 0 or below has no period: the fixed-rate mode is not entered.
  if (L::pacing.fixed_rate || !(rate > 0.0f)) return;
  L::pacing.fixed_rate = 1;
  L::pacing.period = 1.0f / rate;
  // With no previous frame recorded, the first wait in this mode returns at once instead of
  // measuring from a frame paced at the old rate.
  L::pacing.last_frame = 0;
  Gfx_UpdateFrameInterval();
}

void Gfx_EndFixedFrameRate() {
  namespace L = frame_pacing_local;
  if (!L::pacing.fixed_rate) return;
  L::pacing.fixed_rate = 0;
  L::pacing.period = L::DisplayPeriod();
  Gfx_UpdateFrameInterval();
}

int32_t Gfx_IsFixedStep() { return frame_pacing_local::pacing.fixed_rate; }
int32_t Gfx_AnyFrameIntervalFlag() { return frame_pacing_local::pacing.any_flag; }
float Gfx_GetFramePeriod() { return frame_pacing_local::pacing.period; }
int32_t Gfx_GetFrameInterval() { return frame_pacing_local::pacing.interval; }

// With a 1/60 s period, a largest request of 3 gives a step of 0.05 s; a request of 5 would give
// 0.083 s and is cut to 1/15 s.
float Gfx_GetFrameDeltaTime() {
  const float step = static_cast<float>(frame_pacing_local::pacing.interval) * frame_pacing_local::pacing.period;
  return step < GFX_FRAME_MAX_SECONDS ? step : GFX_FRAME_MAX_SECONDS;
}

int32_t Gfx_GetPresentationInterval() {
  return std::atomic_ref<int32_t>(Gfx_GetModuleData()->frame_interval).load();
}

void Gfx_UpdateFrameInterval() {
  namespace L = frame_pacing_local;
  int32_t interval = 1;
  int32_t any = 0;
  for (int32_t i = 0; i < GFX_FRAME_INTERVAL_SLOTS; ++i) {
    if (L::pacing.requests[i] > interval) interval = L::pacing.requests[i];
    if (L::pacing.flags[i]) any = 1;
  }
  L::pacing.interval = interval;
  L::pacing.any_flag = any;
  // At a fixed rate the timer paces the frames, so presents must not wait for refreshes as well.
  const int32_t in_force = L::pacing.fixed_rate || L::pacing.mode == 1 ? 0 : interval;
  const GFX_RENDER_SERVICES& s = Gfx_GetRenderServices();
  // The option only gets 0 or 1: an interval of 0 gives 0, while 1 and 3 both give 1.
  if (s.Main_GetConfigValue && s.Main_GetConfigValue(4)) Gfx_SetOption(GFX_OPTION_VSYNC, in_force < 1 ? in_force : 1);
  std::atomic_ref<int32_t>(Gfx_GetModuleData()->frame_interval).store(in_force);
}

void Gfx_WaitFramePacing() {
  namespace L = frame_pacing_local;
  float seconds = GFX_FRAME_MIN_SECONDS;
  if (L::pacing.fixed_rate) {
    const float frame = static_cast<float>(L::pacing.interval) * L::pacing.period;
    seconds = frame < GFX_FRAME_MAX_SECONDS ? frame : GFX_FRAME_MAX_SECONDS;
  }
  const uint64_t target = Util_SecondsToTicks(seconds);
  uint64_t now = L::Now();
  // Other modes skip the wait but still record the time below, so a return to mode 0 measures from
  // the latest frame. The unsigned difference stays right even if the counter wraps.
  if (L::pacing.last_frame && L::pacing.mode == 0) {
    while (now - L::pacing.last_frame < target) now = L::Now();
  }
  L::pacing.last_frame = now;
}

void Gfx_SetFramePacingTimer(uint64_t (*timer)()) { frame_pacing_local::timer = timer; }
