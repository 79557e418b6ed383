// The display module: the game window and its message pump, the display
// settings and modes, the frame pacer, frame begin and end, and the
// display-event handlers.
//
// Until the renderer proper exists it draws nothing: a frame is begun,
// cleared and ended as a record of state, so that the main loop and its
// tests see what was asked. The window, its messages and the display
// modes are real (platform/window.h).
//
// Main thread only.
#pragma once
#include <cstdint>

#include "render/command/command_frame.h"
#include "render/device/headless_device.h"
#include "render/view/view.h"

struct GFX_DISPLAY_MODE {
  int32_t width;
  int32_t height;
  int32_t window_width;
  int32_t window_height;
  int32_t colour_bits;
  int32_t alpha_bits;
  int32_t depth_bits;
  int32_t stencil_bits;
  int32_t refresh_rate;
  int32_t wide;
  int32_t windowed;
  int32_t adapter;
  int32_t desktop_mode;
  int32_t window_x;  // GFX_WINDOW_POSITION_UNSET when unset
  int32_t window_y;
};

constexpr int32_t GFX_WINDOW_POSITION_UNSET = static_cast<int32_t>(0x80000000);

class DISPLAYEVENT_HANDLER {
 public:
  virtual ~DISPLAYEVENT_HANDLER() = default;
  // 0 when the display changed.
  virtual void OnDisplayChanged(int32_t reason) = 0;
  static void Register(DISPLAYEVENT_HANDLER* handler);
  static void Unregister(DISPLAYEVENT_HANDLER* handler);

  DISPLAYEVENT_HANDLER* next = nullptr;
  int32_t registered = 0;
};

// Window parameters, taken before the display starts.
void Gfx_SetWindowIcon(void* icon);
void Gfx_SetWindowTitle(const char* title);
const char* Gfx_GetWindowTitle();
// Each stores max(256, 2 * size).
void Gfx_SetBufferSize0(int32_t size);
void Gfx_SetBufferSize1(int32_t size);
int32_t Gfx_GetBufferSize0();
int32_t Gfx_GetBufferSize1();
void Gfx_SetModuleValues(int32_t first, int32_t second);
void Gfx_GetModuleValues(int32_t* first, int32_t* second);
// Renderer flags handed over by the front end.
void Gfx_SetRenderFlags(uint32_t flags);
uint32_t Gfx_GetRenderFlags();

// Opens the window and adds the message pump to the call-all table. When
// the display cannot start it says why on stderr, sets the boot block's
// exit code to 1 and its quit flag.
void Gfx_StartDisplayThreads();
int32_t Gfx_IsDisplayStarted();
// Hands the display start down to the engine's start (start-up, once).
void Gfx_InstallEngineServices();
// While set, a quit message ends the process with its code; while clear the
// code goes to the boot block's exit code and its quit flag is set.
void Gfx_SetTerminateOnQuit(int32_t flag);
int32_t Gfx_GetTerminateOnQuit();
// While set (the start value), presenting a frame waits for the display's
// refresh. A headless run that steps its frames as fast as they compute
// (the match tool and its benchmark) clears it.
void Gfx_SetRefreshWait(int32_t on);
// The message pump (the call-all callback); public for the shutdown loop.
void Gfx_PumpMessages();

// Display settings and modes.
const GFX_DISPLAY_MODE* Gfx_GetDisplaySettings();
int Gfx_ApplyDisplayMode(const GFX_DISPLAY_MODE* mode);
int32_t Gfx_GetModeCount(int32_t adapter);
int Gfx_GetMode(int32_t adapter, int32_t index, GFX_DISPLAY_MODE* mode);
int32_t Gfx_GetOutputCount();
// 1 before any device information exists.
int Gfx_SupportsShaderModel3();

// Frame pacer.
void Gfx_InitFramePacer();
void Gfx_SetFramePacingMode(int32_t mode);
int32_t Gfx_GetFramePacingMode();
int Gfx_IsFrameLimited();
// step 0 turns the fixed step off.
void Gfx_SetFixedStep(float step, float multiplier);
int Gfx_IsFixedStep();
float Gfx_GetFixedStep();
// The frame target: refreshes per frame (0 with pacing mode 1, else 1, no
// system asking for more) and seconds per refresh (the display's).
int32_t Gfx_GetFrameInterval();
float Gfx_GetFramePeriod();

// Frames. The main view is the one every frame starts in. Gfx_BeginFrame
// resets the current command buffer with a new frame number; Gfx_EndFrame
// broadcasts the back buffer as every writer's target, queues the frame's
// jobs, closes the writers and presents the buffer (every callback, then
// the commands), then moves on to the next buffer.
const GFX_VIEW* Gfx_GetMainView();
void Gfx_BeginFrame();
void Gfx_ClearFrame(uint32_t colour, uint32_t flags, float depth);
void Gfx_EndFrame();
uint32_t Gfx_GetFrameCount();        // frames ended so far
uint32_t Gfx_GetLastClearColour();

// Full-screen effects: nothing to resolve before the renderer exists.
void Gfx_BeginFullScreenEffects(int32_t flag);
void Gfx_ApplyFullScreenEffects();
void Gfx_UpdateFullScreenEffects(float seconds);

// Calls every handler with 0 when the display changed since the last call.
void Gfx_DispatchDisplayEvents();

// The graphics frame number: Gfx_BeginFrame raises it once per frame and
// skips 0 when it wraps, so it is 0 only before the first frame.
uint32_t Gfx_GetFrameNumber();

// Application events of the window module, heard through two callback
// slots (0 and 1), called in slot order for each event:
// 0 once the window is set up; 1 each time the display mode is set (at
// set-up and on every applied mode) with a GFX_APP_EVENT_MODE; 2 at
// shutdown, when the window goes away; 3 after each message-pump pass.
enum GFX_APP_EVENT : int32_t {
  GFX_APP_EVENT_READY = 0,
  GFX_APP_EVENT_DISPLAY_MODE = 1,
  GFX_APP_EVENT_SHUTDOWN = 2,
  GFX_APP_EVENT_PUMPED = 3,
};
constexpr int32_t GFX_APP_EVENT_SLOTS = 2;
using GFX_APP_EVENT_CALLBACK = void (*)(int32_t event, void* argument);

struct GFX_APP_EVENT_MODE {
  int32_t width;
  int32_t height;
  int32_t windowed;  // nonzero when the game runs in a window
};

// A slot outside 0..1 is ignored.
void Gfx_SetAppEventCallback(int32_t slot, GFX_APP_EVENT_CALLBACK callback);
void Gfx_ClearAppEventCallback(int32_t slot);
// Calls every non-empty slot in order.
void Gfx_SendAppEvent(int32_t event, void* argument);
// Hands the event slots down to the input layer (start-up, once); the
// shell hands the frame number to the controllers.
void Gfx_InstallInputServices();
