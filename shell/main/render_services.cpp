#include "shell/main/render_services.h"

#include "online/input/controller_slots.h"
#include "render/render_services.h"

void Main_InstallRenderServices() {
  static const GFX_RENDER_SERVICES services = {
      .Online_GetInputWord7 = Online_GetInputWord7,
      // The word compared with 3 is the slot's device kind: 3 is the
      // keyboard and mouse, whose mouse is the second stick.
      .Online_GetInputHeld = Online_GetInputDeviceKind,
      .Online_GetInputAxis = Online_GetInputAxis,
      // No venue caps a camera's heights yet.
      .Venue_CapTargetHeight = nullptr,
      .Venue_CapEyeHeight = nullptr,
  };
  Gfx_SetRenderServices(&services);
}
