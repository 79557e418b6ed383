// The ball flight of a pass as the pass code plans it: a flight record (the
// launch point, the launch velocity and the flight time under the ball's
// gravity), its straight launch (from a release point to meet a catch point
// after a given time) and the kind-1 launch, the ball's point at a time of
// the flight, the two ball-path tests of a kind-1 pass and the strip of a
// lane toward a basket. The ball-path tests are named entries the ball
// physics installs; empty, no path test holds. Main thread only.
#pragma once
#include <cstdint>

struct BALL_FLIGHT {
  float start[4];
  float velocity[4];  // cm/s
  float gravity;      // cm/s², negative
  float time;         // s, the planned flight time
  int32_t kind;       // 0 straight, 1 the kind-1 launch
  int32_t flag;
};

// The ball reaches the catch point exactly after the time (at least
// 1/120 s); the last two words are the launch's arc limit (degrees) and
// its gravity switch (1: under gravity, 0: a line). Returns the time.
float Ball_LaunchStraight(BALL_FLIGHT* flight, const float release[4], const float catch_point[4], float time,
                          float arc_limit, int32_t gravity);
// The kind-1 launch: under gravity, with the flag kept (a fast-break lane
// launch); the same meeting rule. Returns the time.
float Ball_LaunchKind1(BALL_FLIGHT* flight, const float release[4], const float catch_point[4], float time,
                       int32_t flag);
// The ball's point t seconds after the launch.
void Ball_GetFlightPoint(const BALL_FLIGHT* flight, float t, float out[4]);
// The first time from `from` on at which the flight comes down through the
// height (its falling crossing); 0 when it never does.
int32_t Ball_FindFlightTimeAtHeight(const BALL_FLIGHT* flight, float height, float from, float* out_time);

struct BALL_PATH_SEAMS {
  // Non-zero when a kind-1 pass between the heights fits the path.
  int32_t (*Ball_TestReleasePath)(const float release[4], const float catch_point[4], float time);
  int32_t (*Ball_TestCatchPath)(const float release[4], const float catch_point[4], float time);
};
void Ball_SetPathSeams(const BALL_PATH_SEAMS* seams);  // copied; null: none holds
const BALL_PATH_SEAMS& Ball_GetPathSeams();
int32_t Ball_TestReleasePath(const float release[4], const float catch_point[4], float time);
int32_t Ball_TestCatchPath(const float release[4], const float catch_point[4], float time);

// The four corners of the strip from the point toward the basket for the
// distance along, the given half-width either side (planar, w 1): the two
// at the point, then the two at the far end.
void Ball_BuildLaneStrip(const float point[4], const float basket[4], float along, float half_width,
                         float out[4][4]);
