// Render targets on the replaying side: the target binding (command kind
// 47) and the copy of a target region into a texture level (kind 48).
//
// Replaying thread only (the thread that holds the device).
#pragma once
#include <cstdint>

#include "platform/gpu/gpu_device.h"

struct GFX_TEXTURE;

// A rectangle of a target or texture level: left, top, right, bottom.
struct GFX_TARGET_RECT {
  int32_t left, top, right, bottom;
};

// The slot bytes a target copy carries: how the source was bound.
struct GFX_TARGET_SLOT_BYTES {
  uint8_t selector;
  uint8_t face;
  uint8_t level;
  uint8_t spare;
};

// A texture's surface at (face, level) on the thread's device, with a
// reference the caller releases: kinds 2 and 3 give their level's, kinds 6
// and 7 are their own (the module's back buffer and default depth surface
// are the device's swap chain's); volumes and the rest give none.
GPU_HANDLE Gfx_GetTargetSurface(GFX_TEXTURE* texture, uint32_t face, uint32_t level);

// Kind 47: slot 4 sets the depth-stencil surface (none too), slots 0 to 3
// the colour targets (an empty slot 0 is not sent); the texture becomes
// the slot's current target and the sRGB-write (slot 0) or depth-test
// (slot 4) rule is applied again.
void Gfx_BindTargetSlot(uint32_t slot, GFX_TEXTURE* texture, uint32_t selector, uint32_t face, uint32_t level);

// Kind 48: a destination that can be a target (kind 2 or 3 made as a
// target, or a surface) takes the region by StretchRect; any other goes
// through memory: the source read back, converted into the destination's
// format and uploaded again.
void Gfx_CopyTargetRegion(GFX_TEXTURE* source, const GFX_TARGET_SLOT_BYTES* source_slot,
                          const GFX_TARGET_RECT* source_rect, GFX_TEXTURE* destination, uint32_t selector,
                          uint32_t face, uint32_t level, const GFX_TARGET_RECT* destination_rect, uint32_t filter);
