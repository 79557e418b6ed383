#include "presentation/overlay/portrait_capture.h"

namespace portrait_capture_local {
OVERLAY_PORTRAIT_CAPTURE capture;
}  // namespace portrait_capture_local

void Overlay_StartPortraitCapture(int32_t count) {
  portrait_capture_local::capture.running = 1;
  portrait_capture_local::capture.count = count;
}

void Overlay_EndPortraitCapture(int32_t mode) {
  portrait_capture_local::capture.running = 0;
  portrait_capture_local::capture.last_end_mode = mode;
}

const OVERLAY_PORTRAIT_CAPTURE& Overlay_GetPortraitCapture() { return portrait_capture_local::capture; }
