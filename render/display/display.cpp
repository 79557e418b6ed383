#include "render/display/display.h"

#include <cstdio>
#include <cstring>

#include "engine/core/boot.h"
#include "engine/startup/engine_start.h"
#include "platform/gpu/gl_device.h"
#include "platform/window.h"

namespace display_local {

int32_t module_value0 = 0;
int32_t module_value1 = 0;
uint32_t render_flags = 0;
uint32_t dispatched_generation = 1;  // the generation a process starts with
// The list's sentinel: handlers run from its previous link backwards.
class SENTINEL final : public DISPLAYEVENT_HANDLER {
 public:
  void OnDisplayChanged(int32_t) override {}
};
DISPLAYEVENT_HANDLER& Sentinel() {
  static SENTINEL sentinel;
  return sentinel;
}
int32_t main_view_ready = 0;
GFX_VIEW main_view;

const KZENGINE_RENDER_SERVICES kEngineServices = {&Gfx_StartDisplayThreads};

GPU_DIRECT3D* MakeGl() { return PlatformGl_CreateDirect3D(1); }

}  // namespace display_local

void DISPLAYEVENT_HANDLER::Register(DISPLAYEVENT_HANDLER* handler) {
  // A second registration would link it twice and break the ring.
  if (!handler || handler->IsRegistered()) return;
  DISPLAYEVENT_HANDLER& s = display_local::Sentinel();
  handler->next = s.next;
  handler->previous = &s;
  s.next->previous = handler;
  s.next = handler;
}

void DISPLAYEVENT_HANDLER::Unregister(DISPLAYEVENT_HANDLER* handler) {
  if (!handler) return;
  handler->previous->next = handler->next;
  handler->next->previous = handler->previous;
  handler->next = handler->previous = handler;
}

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
  if (Gfx_IsPipelineRunning()) return;
  // A real display draws through OpenGL; the dummy and off-screen drivers
  // (tests, servers) keep the headless device.
  if (PlatformWindow_InitVideo()) {
    const char* driver = PlatformWindow_GetVideoDriver();
    if (std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0) {
      PlatformWindow_SetOpenGl(1);
      Gfx_SetDirect3DMaker(&display_local::MakeGl);
    }
  }
  Gfx_InitPipeline();
  if (!Gfx_IsPipelineRunning()) {
    std::fprintf(stderr, "%s: the display could not start: %s\n", Gfx_GetWindowTitle(), PlatformWindow_GetError());
    // A program without its display has failed, whatever the quit says.
    Util_GetBootModuleData()->exit_code = 1;
    Util_GetBootModuleData()->quit_flag.store(1);
    return;
  }
  // The replay still draws into the headless recorder.
  Gfx_CreateHeadlessDevice();
}

int32_t Gfx_IsDisplayStarted() { return Gfx_IsPipelineRunning(); }

void Gfx_InstallEngineServices() { Util_SetEngineRenderServices(&display_local::kEngineServices); }

int32_t Gfx_GetOutputCount() { return PlatformWindow_GetMonitorCount(); }

const GFX_VIEW* Gfx_GetMainView() {
  if (!display_local::main_view_ready) {
    display_local::main_view_ready = 1;
    Gfx_InitPerspectiveView(&display_local::main_view, nullptr);
  }
  return &display_local::main_view;
}

void Gfx_DispatchDisplayEvents() {
  const uint32_t generation = Gfx_GetDisplayGeneration();
  if (generation == display_local::dispatched_generation) return;
  display_local::dispatched_generation = generation;
  DISPLAYEVENT_HANDLER* sentinel = &display_local::Sentinel();
  for (DISPLAYEVENT_HANDLER* handler = sentinel->previous; handler != sentinel;) {
    DISPLAYEVENT_HANDLER* earlier = handler->previous;  // the handler may unregister itself
    handler->OnDisplayChanged(0);
    handler = earlier;
  }
}
