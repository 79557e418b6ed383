#include "render/display/display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/boot.h"
#include "engine/input/input_services.h"
#include "engine/startup/engine_start.h"
#include "engine/core/hooks.h"
#include "platform/thread.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/command/writer_group.h"
#include "render/device/headless_device.h"
#include "platform/time.h"
#include "platform/window.h"

namespace display_local {

void* icon = nullptr;
char title[256] = "";
int32_t buffer_size0 = 16384;
int32_t buffer_size1 = 10240;
int32_t module_value0 = 0;
int32_t module_value1 = 0;
uint32_t render_flags = 0;
int32_t started = 0;
int32_t terminate_on_quit = 0;
int32_t refresh_wait = 1;
int32_t pacing_mode = 0;
float fixed_step = 0.0f;
float fixed_multiplier = 1.0f;
int32_t display_changed = 0;
int32_t in_frame = 0;
uint32_t frame_count = 0;
uint32_t frame_number = 0;
GFX_APP_EVENT_CALLBACK app_events[GFX_APP_EVENT_SLOTS] = {};
uint32_t last_clear = 0;
DISPLAYEVENT_HANDLER* handlers = nullptr;
int32_t settings_ready = 0;
GFX_DISPLAY_MODE settings;
int32_t main_view_ready = 0;
GFX_VIEW main_view;

constexpr float kMaxStep = 1.0f / 15.0f;
const KZENGINE_RENDER_SERVICES kEngineServices = {&Gfx_StartDisplayThreads};
const KZINPUT_RENDER_SERVICES kInputServices = {&Gfx_SetAppEventCallback, &Gfx_ClearAppEventCallback};

void SendModeEvent(const GFX_DISPLAY_MODE& mode) {
  GFX_APP_EVENT_MODE argument = {mode.width, mode.height, mode.windowed};
  Gfx_SendAppEvent(GFX_APP_EVENT_DISPLAY_MODE, &argument);
}

void FillFormat(int32_t bits_per_pixel, GFX_DISPLAY_MODE* mode) {
  // Back-buffer formats as colour/alpha bits; 32-bit desktops take
  // A8R8G8B8, 16-bit ones R5G6B5. The depth-stencil format is D24S8.
  if (bits_per_pixel >= 24) {
    mode->colour_bits = 24;
    mode->alpha_bits = 8;
  } else if (bits_per_pixel == 15) {
    mode->colour_bits = 15;
    mode->alpha_bits = 1;
  } else {
    mode->colour_bits = 16;
    mode->alpha_bits = 0;
  }
  mode->depth_bits = 24;
  mode->stencil_bits = 8;
}

int32_t IsWide(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return 0;
  float aspect = static_cast<float>(width) / static_cast<float>(height);
  float to_wide = aspect - 16.0f / 9.0f;
  float to_narrow = aspect - 4.0f / 3.0f;
  return (to_wide < 0 ? -to_wide : to_wide) < (to_narrow < 0 ? -to_narrow : to_narrow) ? 1 : 0;
}

void FromPlatform(const PLATFORM_DISPLAY_MODE& from, int32_t adapter, GFX_DISPLAY_MODE* mode) {
  std::memset(mode, 0, sizeof(*mode));
  mode->width = mode->window_width = from.width;
  mode->height = mode->window_height = from.height;
  FillFormat(from.bits_per_pixel, mode);
  mode->refresh_rate = from.refresh_rate;
  mode->wide = IsWide(from.width, from.height);
  mode->adapter = adapter;
  mode->window_x = mode->window_y = GFX_WINDOW_POSITION_UNSET;
  PLATFORM_DISPLAY_MODE desktop;
  if (PlatformWindow_GetDesktopMode(adapter, &desktop))
    mode->desktop_mode = desktop.width == from.width && desktop.height == from.height &&
                         desktop.bits_per_pixel == from.bits_per_pixel &&
                         desktop.refresh_rate == from.refresh_rate;
}

GFX_DISPLAY_MODE& Settings() {
  if (!settings_ready) {
    settings_ready = 1;
    std::memset(&settings, 0, sizeof(settings));
    settings.width = settings.window_width = 1280;
    settings.height = settings.window_height = 720;
    FillFormat(32, &settings);
    settings.refresh_rate = 60;
    settings.wide = 1;
    settings.windowed = 1;
    settings.window_x = settings.window_y = GFX_WINDOW_POSITION_UNSET;
  }
  return settings;
}

uint64_t next_blank = 0;

// Presenting waits for the display's refresh as a flip with vertical sync
// does, so a window with nothing to draw does not spin a processor.
void WaitForVerticalBlank() {
  uint64_t frequency = Platform_QueryPerformanceFrequency();
  int32_t refresh = Settings().refresh_rate > 0 ? Settings().refresh_rate : 60;
  uint64_t interval = frequency / static_cast<uint64_t>(refresh);
  uint64_t now = Platform_QueryPerformanceCounter();
  if (next_blank > now && next_blank - now <= interval) {
    Platform_SleepMicroseconds((next_blank - now) * 1000000 / frequency);
    next_blank += interval;
  } else {
    next_blank = now + interval;  // late, or the first frame: start again from now
  }
}

void Quit(int32_t code) {
  if (terminate_on_quit) {
    Gfx_SendAppEvent(GFX_APP_EVENT_SHUTDOWN, nullptr);
    PlatformWindow_Destroy();
    std::fflush(nullptr);
    std::exit(code);
  }
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  boot->exit_code = code;
  boot->quit_flag.store(1);
}

}  // namespace display_local

void DISPLAYEVENT_HANDLER::Register(DISPLAYEVENT_HANDLER* handler) {
  if (!handler || handler->registered) return;
  handler->next = display_local::handlers;
  handler->registered = 1;
  display_local::handlers = handler;
}

void DISPLAYEVENT_HANDLER::Unregister(DISPLAYEVENT_HANDLER* handler) {
  for (DISPLAYEVENT_HANDLER** link = &display_local::handlers; *link; link = &(*link)->next) {
    if (*link == handler) {
      *link = handler->next;
      handler->next = nullptr;
      handler->registered = 0;
      return;
    }
  }
}

void Gfx_SetWindowIcon(void* icon) { display_local::icon = icon; }

void Gfx_SetWindowTitle(const char* title) {
  std::snprintf(display_local::title, sizeof(display_local::title), "%s", title ? title : "");
  PlatformWindow_SetTitle(display_local::title);
}

const char* Gfx_GetWindowTitle() { return display_local::title; }

void Gfx_SetBufferSize0(int32_t size) { display_local::buffer_size0 = size > 128 ? 2 * size : 256; }
void Gfx_SetBufferSize1(int32_t size) { display_local::buffer_size1 = size > 128 ? 2 * size : 256; }
int32_t Gfx_GetBufferSize0() { return display_local::buffer_size0; }
int32_t Gfx_GetBufferSize1() { return display_local::buffer_size1; }

void Gfx_SetModuleValues(int32_t first, int32_t second) {
  display_local::module_value0 = first;
  display_local::module_value1 = second;
}

void Gfx_GetModuleValues(int32_t* first, int32_t* second) {
  if (first) *first = display_local::module_value0;
  if (second) *second = display_local::module_value1;
}

void Gfx_SetRenderFlags(uint32_t flags) { display_local::render_flags = flags; }
uint32_t Gfx_GetRenderFlags() { return display_local::render_flags; }

void Gfx_StartDisplayThreads() {
  namespace L = display_local;
  if (L::started) return;
  const GFX_DISPLAY_MODE& mode = L::Settings();
  if (!PlatformWindow_Create(L::title, mode.window_x, mode.window_y, mode.window_width, mode.window_height,
                             mode.windowed)) {
    std::fprintf(stderr, "%s: the display could not start: %s\n", L::title, PlatformWindow_GetError());
    // A program without its display has failed, whatever the quit says.
    Util_GetBootModuleData()->exit_code = 1;
    Util_GetBootModuleData()->quit_flag.store(1);
    return;
  }
  L::started = 1;
  // The graphics device starts headless.
  Gfx_CreateHeadlessDevice();
  Util_GetBootModuleData()->game_window = PlatformWindow_GetHandle();
  Util_StartCallAll();
  Util_AddCallAllFunction(&Gfx_PumpMessages, 1);
  Gfx_SendAppEvent(GFX_APP_EVENT_READY, nullptr);
  L::SendModeEvent(mode);
}

int32_t Gfx_IsDisplayStarted() { return display_local::started; }

void Gfx_InstallEngineServices() { Util_SetEngineRenderServices(&display_local::kEngineServices); }
void Gfx_InstallInputServices() { Controller_SetRenderServices(&display_local::kInputServices); }

void Gfx_SetTerminateOnQuit(int32_t flag) { display_local::terminate_on_quit = flag ? 1 : 0; }
int32_t Gfx_GetTerminateOnQuit() { return display_local::terminate_on_quit; }

void Gfx_PumpMessages() {
  PLATFORM_MESSAGE message;
  while (PlatformWindow_PeekMessage(&message)) {
    switch (message.kind) {
      case PLATFORM_MESSAGE_CLOSE:
        // The window procedure's answer to a close.
        PlatformWindow_PostQuit(0);
        break;
      case PLATFORM_MESSAGE_QUIT:
        display_local::Quit(message.code);
        break;
      case PLATFORM_MESSAGE_RAISE:
        PlatformWindow_Raise();
        break;
      case PLATFORM_MESSAGE_QUIT_REQUEST:
        Util_GetBootModuleData()->quit_flag.store(1);
        break;
      default:
        break;
    }
  }
  Gfx_SendAppEvent(GFX_APP_EVENT_PUMPED, nullptr);
}

const GFX_DISPLAY_MODE* Gfx_GetDisplaySettings() { return &display_local::Settings(); }

int Gfx_ApplyDisplayMode(const GFX_DISPLAY_MODE* mode) {
  if (!mode || mode->width <= 0 || mode->height <= 0) return 0;
  display_local::Settings() = *mode;
  Gfx_SetBackBufferSize(mode->width, mode->height);
  display_local::display_changed = 1;
  display_local::SendModeEvent(*mode);
  return 1;
}

int32_t Gfx_GetModeCount(int32_t adapter) { return PlatformWindow_GetModeCount(adapter); }

int Gfx_GetMode(int32_t adapter, int32_t index, GFX_DISPLAY_MODE* mode) {
  PLATFORM_DISPLAY_MODE platform_mode;
  if (!mode || !PlatformWindow_GetMode(adapter, index, &platform_mode)) return 0;
  display_local::FromPlatform(platform_mode, adapter, mode);
  return 1;
}

int32_t Gfx_GetOutputCount() { return PlatformWindow_GetMonitorCount(); }

int Gfx_SupportsShaderModel3() { return 1; }

void Gfx_InitFramePacer() {
  display_local::pacing_mode = 0;
  display_local::fixed_step = 0.0f;
  display_local::fixed_multiplier = 1.0f;
}

void Gfx_SetFramePacingMode(int32_t mode) {
  if (mode != display_local::pacing_mode) display_local::pacing_mode = mode;
}

int32_t Gfx_GetFramePacingMode() { return display_local::pacing_mode; }
int Gfx_IsFrameLimited() { return display_local::pacing_mode == 2 ? 1 : 0; }

void Gfx_SetFixedStep(float step, float multiplier) {
  display_local::fixed_step = step > 0.0f ? step : 0.0f;
  display_local::fixed_multiplier = multiplier;
}

int Gfx_IsFixedStep() { return display_local::fixed_step > 0.0f ? 1 : 0; }

float Gfx_GetFixedStep() {
  float step = display_local::fixed_step * display_local::fixed_multiplier;
  return step < display_local::kMaxStep ? step : display_local::kMaxStep;
}

int32_t Gfx_GetFrameInterval() { return display_local::pacing_mode == 1 ? 0 : 1; }

float Gfx_GetFramePeriod() {
  const int32_t refresh = display_local::Settings().refresh_rate > 0 ? display_local::Settings().refresh_rate : 60;
  return 1.0f / static_cast<float>(refresh);
}

const GFX_VIEW* Gfx_GetMainView() {
  if (!display_local::main_view_ready) {
    display_local::main_view_ready = 1;
    Gfx_InitPerspectiveView(&display_local::main_view, nullptr);
  }
  return &display_local::main_view;
}

void Gfx_BeginFrame() {
  namespace L = display_local;
  if (L::in_frame) return;
  L::in_frame = 1;
  if (++L::frame_number == 0) L::frame_number = 1;
  Gfx_SetFrameOpen(1);
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  Gfx_TraceFrameStep("Gfx_ResetCommandBuffer");
  Gfx_ResetCommandBuffer(buffer, Gfx_NextFrameFence());
  if (buffer) buffer->open = 1;
}

void Gfx_ClearFrame(uint32_t colour, uint32_t flags, float depth) {
  if (!display_local::in_frame) return;
  display_local::last_clear = colour;
  Gfx_RecordClear(colour, flags, depth);
}

void Gfx_EndFrame() {
  namespace L = display_local;
  if (!L::in_frame) return;
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  Gfx_TraceFrameStep("Gfx_BroadcastTargets");
  Gfx_BroadcastTargets(buffer, Gfx_GetBackBuffer(), nullptr, 0, 0, 0);
  Gfx_TraceFrameStep("Gfx_FinishJobGraph");
  Gfx_FinishJobGraph(buffer);
  Gfx_TraceFrameStep("Gfx_CloseCommandWriters");
  Gfx_CloseCommandWriters(buffer);
  if (buffer) buffer->open = 0;
  Gfx_SetFrameOpen(0);
  L::in_frame = 0;
  // No GPU thread: the frame is presented here, then the next buffer of
  // the ring is recorded.
  Gfx_PresentCommandBuffer(buffer);
  Gfx_AdvanceCommandBuffer();
  ++L::frame_count;
  if (L::started && L::refresh_wait) L::WaitForVerticalBlank();
}

void Gfx_SetRefreshWait(int32_t on) { display_local::refresh_wait = on ? 1 : 0; }

uint32_t Gfx_GetFrameCount() { return display_local::frame_count; }
uint32_t Gfx_GetLastClearColour() { return display_local::last_clear; }

void Gfx_BeginFullScreenEffects(int32_t) {}
void Gfx_ApplyFullScreenEffects() {}
void Gfx_UpdateFullScreenEffects(float) {}

uint32_t Gfx_GetFrameNumber() { return display_local::frame_number; }

void Gfx_SetAppEventCallback(int32_t slot, GFX_APP_EVENT_CALLBACK callback) {
  if (slot >= 0 && slot < GFX_APP_EVENT_SLOTS) display_local::app_events[slot] = callback;
}

void Gfx_ClearAppEventCallback(int32_t slot) { Gfx_SetAppEventCallback(slot, nullptr); }

void Gfx_SendAppEvent(int32_t event, void* argument) {
  for (GFX_APP_EVENT_CALLBACK callback : display_local::app_events)
    if (callback) callback(event, argument);
}

void Gfx_DispatchDisplayEvents() {
  if (!display_local::display_changed) return;
  display_local::display_changed = 0;
  for (DISPLAYEVENT_HANDLER* handler = display_local::handlers; handler; handler = handler->next)
    handler->OnDisplayChanged(0);
}
