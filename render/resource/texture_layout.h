// Where texels lie: directions through cube-map faces.
#pragma once
#include <cstdint>

// in: u and v in 0..1 and the face index (truncated; outside 0..5 counts
// as face 0). out: the unit direction of that texture position on the
// face, in the device's cube-map face convention, fourth component 0.
void Gfx_GetCubeFaceDirection(const float in[3], float out[4]);
