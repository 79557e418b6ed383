/*
 * Describes a ball's flight as a start point, a velocity and a constant vertical acceleration,
 * solved so that it reaches a target in a chosen time. The two launch functions fill the
 * BALL_FLIGHT that the point and height queries then read, so a launch must come first. The path
 * tests go to replaceable entries, and the lane strip is plain floor geometry that uses no flight.
 */
#include "gameplay/ball/physics/pass_flight.h"

#include <algorithm>
#include <cmath>

#include "engine/math/hypot.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/physics/ball_gravity.h"

namespace pass_flight_local {
BALL_PATH_SEAMS g_seams{};
constexpr float kShortest = 1.0f / 120.0f;

float Launch(BALL_FLIGHT* f, const float r[4], const float c[4], float time, float gravity) {
  // Zero or negative times are raised to 1/120 s to keep the divisions finite, so use the returned
  // time, not the one passed in.
  const float t = std::max(time, kShortest);
  f->gravity = gravity;
  for (int32_t i = 0; i < 4; ++i) f->start[i] = r[i];
  f->start[3] = 1.0f;
  f->velocity[0] = (c[0] - r[0]) / t;
  // The gravity term makes up for the drop on the way: with gravity -900, a level one-second
  // flight starts at +450.
  f->velocity[1] = (c[1] - r[1]) / t - 0.5f * gravity * t;
  f->velocity[2] = (c[2] - r[2]) / t;
  f->velocity[3] = 0.0f;
  f->time = t;
  return t;
}
}  // namespace pass_flight_local
namespace PFL = pass_flight_local;

// Without gravity the path is a straight line at constant speed; with it, the same arc as
// Ball_LaunchKind1. The unnamed parameter has no effect.
float Ball_LaunchStraight(BALL_FLIGHT* f, const float r[4], const float c[4], float time, float, int32_t gravity) {
  if (!f || !r || !c) return 0.0f;
  f->kind = 0;
  f->flag = 0;
  return PFL::Launch(f, r, c, time, gravity ? Ball_GetGravity() : 0.0f);
}

float Ball_LaunchKind1(BALL_FLIGHT* f, const float r[4], const float c[4], float time, int32_t flag) {
  if (!f || !r || !c) return 0.0f;
  f->kind = 1;
  f->flag = flag;
  return PFL::Launch(f, r, c, time, Ball_GetGravity());
}

// The time is not limited to the flight, so values past f->time continue the same curve beyond the
// target.
void Ball_GetFlightPoint(const BALL_FLIGHT* f, float t, float out[4]) {
  if (!f || !out) return;
  out[0] = f->start[0] + f->velocity[0] * t;
  out[1] = f->start[1] + f->velocity[1] * t + 0.5f * f->gravity * t * t;
  out[2] = f->start[2] + f->velocity[2] * t;
  out[3] = 1.0f;
}

// The entries are copied, so the caller's struct need not outlive the call; null clears them and
// both tests then answer 0.
void Ball_SetPathSeams(const BALL_PATH_SEAMS* seams) { PFL::g_seams = seams ? *seams : BALL_PATH_SEAMS{}; }
const BALL_PATH_SEAMS& Ball_GetPathSeams() { return PFL::g_seams; }
int32_t Ball_TestReleasePath(const float r[4], const float c[4], float time) {
  return PFL::g_seams.Ball_TestReleasePath ? PFL::g_seams.Ball_TestReleasePath(r, c, time) : 0;
}
int32_t Ball_TestCatchPath(const float r[4], const float c[4], float time) {
  return PFL::g_seams.Ball_TestCatchPath ? PFL::g_seams.Ball_TestCatchPath(r, c, time) : 0;
}

void Ball_BuildLaneStrip(const float p[4], const float b[4], float along, float w, float out[4][4]) {
  if (!p || !b || !out) return;
  float dx = b[0] - p[0], dz = b[2] - p[2];
  const float len = Util_Hypot(dx, dz);
  if (len > 0.0f) {
    dx /= len;
    dz /= len;
  } else {
    dx = 0.0f;
    dz = 1.0f;
  }
  // w is the half width, laid off to each side of the line.
  const float nx = dz * w, nz = -dx * w;
  const float ex = p[0] + dx * along, ez = p[2] + dz * along;
  // The corners go round the rectangle. From (0, 0) towards (0, 300) with along 200 and w 60 they
  // are (60, 0), (-60, 0), (-60, 200) and (60, 200), so b gives only the direction.
  const float pts[4][2] = {{p[0] + nx, p[2] + nz}, {p[0] - nx, p[2] - nz}, {ex - nx, ez - nz}, {ex + nx, ez + nz}};
  for (int32_t i = 0; i < 4; ++i) {
    out[i][0] = pts[i][0];
    out[i][1] = 0.0f;
    out[i][2] = pts[i][1];
    out[i][3] = 1.0f;
  }
}

int32_t Ball_FindFlightTimeAtHeight(const BALL_FLIGHT* f, float height, float from, float* out_time) {
  if (!f || !out_time) return 0;
  // y(t) = y0 + vy t + g t^2 / 2 = height; the falling crossing is the
  // later root under gravity, the only one of a falling line.
  float roots[2] = {};
  const int32_t n = Util_SolveQuadratic(roots, 0.5f * f->gravity, f->velocity[1], f->start[1] - height);
  int32_t found = 0;
  for (int32_t i = 0; i < n; ++i) {
    const float t = roots[i];
    // Drops crossings on the way up. From height 200 at +450 with gravity -900, the roots for
    // height 200 are 0 and 1; at 0 the ball still rises, so 1 is kept. The result may lie after
    // f->time.
    if (!std::isfinite(t) || t < from || f->velocity[1] + f->gravity * t > 0.0f) continue;
    if (!found || t < *out_time) *out_time = t;
    found = 1;
  }
  return found;
}
