// What rendering asks of the layers above it, handed down by the shell (tests
// set their own). An entry left null answers as a world without that layer:
// no input on any slot and no venue limits.
#pragma once
#include <cstdint>

struct ORBIT_CAMERA;

struct GFX_RENDER_SERVICES {
  // The slot's current button word (frame 0).
  uint32_t (*Online_GetInputWord7)(int32_t slot, int32_t frame);
  // The slot's word that enables the second stick when it is 3.
  int32_t (*Online_GetInputHeld)(int32_t slot, int32_t frame);
  // An analogue value of the slot: 14 and 15 the second stick, 16 the zoom trigger.
  float (*Online_GetInputAxis)(int32_t slot, int32_t frame, int32_t axis);
  // Lower the camera's target and eye heights in venues that cap them.
  void (*Venue_CapTargetHeight)(ORBIT_CAMERA* camera);
  void (*Venue_CapEyeHeight)(ORBIT_CAMERA* camera);
};

// Null clears the table. The table is copied.
void Gfx_SetRenderServices(const GFX_RENDER_SERVICES* services);
const GFX_RENDER_SERVICES& Gfx_GetRenderServices();
