/*
 * Keeps one pointer to the render area's table and forwards the event-slot calls through it.
 */
#include "engine/input/input_services.h"

namespace input_services_local {
const KZINPUT_RENDER_SERVICES* services = nullptr;
}

// Only the pointer is stored, so the table must outlive its use here.
void Controller_SetRenderServices(const KZINPUT_RENDER_SERVICES* services) {
  input_services_local::services = services;
}

const KZINPUT_RENDER_SERVICES* Controller_GetRenderServices() { return input_services_local::services; }

void Controller_SetAppEventCallback(int32_t slot, CONTROLLER_APP_EVENT_CALLBACK callback) {
  const KZINPUT_RENDER_SERVICES* s = input_services_local::services;
  // A missing table or null entry drops the registration silently.
  if (s && s->set_app_event_callback) s->set_app_event_callback(slot, callback);
}

void Controller_ClearAppEventCallback(int32_t slot) {
  const KZINPUT_RENDER_SERVICES* s = input_services_local::services;
  if (s && s->clear_app_event_callback) s->clear_app_event_callback(slot);
}
