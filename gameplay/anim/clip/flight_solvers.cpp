/*
 * Solves ballistic flights in closed form or through Util_SolveBallisticTime, and writes the
 * outputs only after the time has passed its checks.
 */
#include "gameplay/anim/clip/flight_solvers.h"

#include <cmath>

#include "gameplay/anim/services/small_math.h"

int32_t Anim_SolveLaunchVelocity(const float start[4], const float target[4], float gravity, float velocity[4],
                                 float* duration) {
  // Written as a negated comparison so that a NaN gravity is refused too.
  if (!(gravity < 0.0f)) return 0;
  const float g = -gravity;
  const float dx = target[0] - start[0];
  const float dy = target[1] - start[1];
  const float dz = target[2] - start[2];
  // The speed needed over a flight of time T is least at T² = 2 |target - start| / g.
  const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
  // With g 980 and a level distance of 490 cm, t is 1 s and the launch is 490 cm/s both along and
  // up. Coinciding points give t 0, refused below before the divisions.
  const float t = std::sqrt(2.0f * length / g);
  if (!(t > 0.0f) || !std::isfinite(t)) return 0;
  velocity[0] = dx / t;
  velocity[1] = dy / t + g * t * 0.5f;
  velocity[2] = dz / t;
  velocity[3] = 0.0f;
  *duration = t;
  return 1;
}

int32_t Anim_SolveFlightTime(const float start[4], const float target[4], float vertical_speed, float gravity,
                             float* out) {
  float t = 0.0f;
  if (!(gravity < 0.0f)) return 0;
  // The height passed is start above target, so a higher target gives a negative one.
  if (!Util_SolveBallisticTime(&t, vertical_speed, start[1] - target[1], gravity) || !std::isfinite(t)) return 0;
  *out = t;
  return 1;
}

int32_t Anim_SolveBallisticTime(const GAME_ACTOR* owner, float v, float h, float g, float* out) {
  (void)owner;
  float t = 0.0f;
  if (!Util_SolveBallisticTime(&t, v, h, g) || !std::isfinite(t)) return 0;
  *out = t;
  return 1;
}
