// What the keyboard module calls of the render area, which stands above
// it: the window module's application-event slots. The render area hands
// its table down at start-up (tests hand down their own); without a table
// the slots take nothing. (The graphics frame number reaches the
// controllers through KZCONTROLLER_SERVICES, engine/input/controller.h.)
#pragma once
#include <cstdint>

// Events of the window module: 0 the window and device are set up, 1 the
// display mode was set (the argument's third word is nonzero in a window),
// 2 the window goes away at shutdown, 3 a message-pump pass ended.
using CONTROLLER_APP_EVENT_CALLBACK = void (*)(int32_t event, void* argument);

struct KZINPUT_RENDER_SERVICES {
  void (*set_app_event_callback)(int32_t slot, CONTROLLER_APP_EVENT_CALLBACK callback);
  void (*clear_app_event_callback)(int32_t slot);
};

// The table stays the caller's; null hands the services back to nothing.
void Controller_SetRenderServices(const KZINPUT_RENDER_SERVICES* services);
const KZINPUT_RENDER_SERVICES* Controller_GetRenderServices();

// Through the table.
void Controller_SetAppEventCallback(int32_t slot, CONTROLLER_APP_EVENT_CALLBACK callback);
void Controller_ClearAppEventCallback(int32_t slot);
