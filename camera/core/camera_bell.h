// A bell-shaped random draw for camera and rule timing: centre + spread x z,
// z drawn from the game's generator by a rejection sampler over 8 strips of
// the normal curve, so values near 0 are most likely and |z| stays below
// 2.34. Deterministic: the same generator state gives the same value.
#pragma once

constexpr float CAMERA_BELL_LIMIT = 2.34f;

float Camera_RandomBell(float centre, float spread);
// The z of one draw.
float Camera_RandomBellZ();
// The same draw from another generator (the rules draw from the engine's,
// which leaves the game's sequence alone).
struct RANDOM_GENERATOR;
float Camera_RandomBellFrom(RANDOM_GENERATOR& generator, float centre, float spread);
