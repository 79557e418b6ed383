// The portrait capture service of the front end: started with the number
// of portraits it may keep, ended with the mode that says what to keep.
// Nothing is captured before player models exist; what the callers set is
// kept.
#pragma once
#include <cstdint>

void Overlay_StartPortraitCapture(int32_t count);
void Overlay_EndPortraitCapture(int32_t mode);
struct OVERLAY_PORTRAIT_CAPTURE {
  int32_t running;
  int32_t count;
  int32_t last_end_mode;
};
const OVERLAY_PORTRAIT_CAPTURE& Overlay_GetPortraitCapture();
