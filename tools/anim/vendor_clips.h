// The concourse vendors' 19 made-up clips on the 24-joint crowd skeleton:
// stop sets (walk in, serve on the spot, walk out), stairs down and up
// (each loop one flight step of 60 cm forward and 30 cm down or up), four
// turns on the spot and the walk-through set. Forward is +z; the root
// stands at 95 cm.
#pragma once
#include <cstdint>

#include "tools/anim/clip_writer.h"

constexpr int32_t VENDOR_CLIP_COUNT = 19;
constexpr float VENDOR_CLIP_ROOT_HEIGHT = 95.0f;

// Clip index 0..18 in the vendor animation order.
CLIP_DESCRIPTION VendorClips_Describe(int32_t index);
// Its root travel over the whole clip: forward (z) and up (y), cm.
float VendorClips_Forward(int32_t index);
float VendorClips_Rise(int32_t index);
