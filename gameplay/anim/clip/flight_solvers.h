// The ballistic solvers that aim a body's flight: the launch that reaches a
// point and the time at which a launched body reaches a height. Points are
// (x, y, z, w) in centimetres, speeds in cm/s, gravity in cm/s² along y
// (negative: down). Pure functions; nothing is kept.
#pragma once
#include <cstdint>

// The launch of least speed from start that reaches target under gravity:
// 1 with the velocity (w 0) and the flight's duration; 0 with the outputs
// untouched when gravity does not pull down or the points coincide.
int32_t Anim_SolveLaunchVelocity(const float start[4], const float target[4], float gravity, float velocity[4],
                                 float* duration);
// The time at which a body leaving start with the vertical speed is at
// target's height on its way down: 1 with the time; 0 when the height is
// never reached or gravity does not pull down.
int32_t Anim_SolveFlightTime(const float start[4], const float target[4], float vertical_speed, float gravity,
                             float* out);
// The runtime's flight time of a body launched upwards at v whose height
// lies h above where it lands, under the acceleration g (negative: down):
// the later root of (g / 2) t² + v t + h = 0 in the cancellation-free form.
// 1 with the time; 0 when no such time exists. The owner is the body whose
// flight is asked; the time does not depend on it.
struct GAME_ACTOR;
int32_t Anim_SolveBallisticTime(const GAME_ACTOR* owner, float v, float h, float g, float* out);
