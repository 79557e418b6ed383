// The display module's start and what the main loop asks of it besides
// the frame cycle (render/frame/): the main view, the
// display-event handlers (the full-screen effects are render/effects/).
//
// Main thread only.
#pragma once
#include <cstdint>

#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/device/headless_device.h"
#include "render/frame/app_window.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "render/frame/window_glue.h"
#include "render/display/frame_pacing.h"
#include "render/view/view.h"

// A module that rebuilds size-dependent resources when the display changes.
// Handlers are in one circular list through a sentinel, the newest right
// after it; a handler that is in no list links to itself.
class DISPLAYEVENT_HANDLER {
 public:
  DISPLAYEVENT_HANDLER() : next(this), previous(this) {}
  DISPLAYEVENT_HANDLER(const DISPLAYEVENT_HANDLER&) = delete;
  DISPLAYEVENT_HANDLER& operator=(const DISPLAYEVENT_HANDLER&) = delete;
  virtual ~DISPLAYEVENT_HANDLER() = default;
  // Called with 0 when the display generation moved.
  virtual void OnDisplayChanged(int32_t argument) = 0;
  // At the front of the list; a handler already in it stays where it is.
  static void Register(DISPLAYEVENT_HANDLER* handler);
  // Unlinks the handler and makes it link to itself (again harmless).
  static void Unregister(DISPLAYEVENT_HANDLER* handler);
  int32_t IsRegistered() const { return next != this; }

  DISPLAYEVENT_HANDLER* next;
  DISPLAYEVENT_HANDLER* previous;
  uint32_t word = 0;  // the derived class's
};

void Gfx_SetModuleValues(int32_t first, int32_t second);
void Gfx_GetModuleValues(int32_t* first, int32_t* second);
// Renderer flags handed over by the front end.
void Gfx_SetRenderFlags(uint32_t flags);
uint32_t Gfx_GetRenderFlags();

// Starts the graphics pipeline (render/frame/device_setup.h) and the
// headless recorder the replay draws into. When the display cannot start it
// says why on stderr and sets the boot block's exit code to 1 and its quit
// flag.
void Gfx_StartDisplayThreads();
int32_t Gfx_IsDisplayStarted();
// Hands the display start down to the engine's start (start-up, once).
void Gfx_InstallEngineServices();
// The monitors the desktop has.
int32_t Gfx_GetOutputCount();

// The view every frame starts in.
const GFX_VIEW* Gfx_GetMainView();

// Calls every handler with 0, in the order they were registered, when the
// display generation moved since the last dispatch.
void Gfx_DispatchDisplayEvents();
