#include "frontend/pages/portrait_capture_switch.h"

#include "engine/loading/loading_thread.h"
#include "frontend/packages/frontend_packages.h"

namespace portrait_capture_switch_local {
int32_t allowed = 1;
}  // namespace portrait_capture_switch_local

void FrontEnd_SetPortraitCaptureAllowed(int32_t allowed) { portrait_capture_switch_local::allowed = allowed ? 1 : 0; }

int32_t FrontEnd_IsPortraitCaptureAllowed() {
  return portrait_capture_switch_local::allowed && Main_IsInFrontEnd() && Loading_GetService().IsIdle() ? 1 : 0;
}
