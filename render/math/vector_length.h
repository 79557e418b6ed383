// The rendering engine's vector helpers that gameplay borrows through its
// service tables.
#pragma once

// 1 / the length of the four-float vector (all four components); 0 for
// the zero vector.
float Util_ReciprocalLength(const float v[4]);
