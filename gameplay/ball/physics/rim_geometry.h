// The backboard and the hoop (rim ring and bracket) as collision shapes,
// modelled for the basket at +z: a ball at -z is mirrored in by the caller,
// who passes the side sign, and the results are mirrored back. Every shape
// is widened by the ball radius so that the ball centre sweeps as a point
// P(t) = S + t D, t in [0, 1]. Centimetres unless said otherwise.
#pragma once
#include <cstdint>

struct BALL_KINEMATIC_STATE;

struct BALL_RECTANGLE {
  float centre[4];
  float u[4];
  float v[4];
  float normal[4];
  float half_u;
  float half_v;
  uint32_t flags;
};
struct BALL_EDGE {
  float point[4];  // the middle of the axis
  float axis[4];   // unit
  float radius;
  float half_length;
  uint32_t flags;
};
struct BALL_CORNER {
  float centre[4];
  float radius;
  uint32_t flags;
};
struct BALL_TORUS {
  float centre[4];
  float ring_radius;
  float tube_radius;
};

// Contact flags of the backboard.
constexpr uint32_t BOARD_HIT = 0x01;
constexpr uint32_t BOARD_TOP = 0x02;
constexpr uint32_t BOARD_SIDE = 0x04;
constexpr uint32_t BOARD_BACK_FACE = 0x10;
constexpr uint32_t BOARD_BOTTOM = 0x20;
constexpr uint32_t BOARD_BEHIND = 0x40;

constexpr float RIM_CENTRE_Y = 288.95673f;
constexpr float RIM_CENTRE_Z = 1274.445f;
constexpr float RIM_RING_RADIUS = 22.32025f;
constexpr float RIM_TUBE_RADIUS = 0.6032495f;
constexpr float RIM_HEIGHT = 289.56f;
constexpr float RIM_OUTER_RADIUS = 22.9235f;

// Each gives 1 with the contact point, normal and fraction t, or 0.
int32_t Ball_SweepRectangle(const BALL_RECTANGLE* r, const float s[4], const float d[4], float point[4],
                            float normal[4], float* t);
int32_t Ball_SweepEdge(const BALL_EDGE* e, const float s[4], const float d[4], float point[4], float normal[4],
                       float* t);
int32_t Ball_SweepSphere(const BALL_CORNER* c, const float s[4], const float d[4], float point[4], float normal[4],
                         float* t);
// The normal vector is not normalised. The Newton solve stops on the
// current t when the slope is too flat to divide by.
int32_t Ball_SweepTorus(const BALL_TORUS* torus, const float s[4], const float d[4], float point[4], float normal[4],
                        float* t);

// The earliest contact of the sweep from p0 to p1 with the board's 26
// shapes (faces before edges before corners at equal t); the shape's flags
// are ORed into flags. A negative side sign negates z of point and normal.
int32_t Ball_SweepBackboard(const float p0[4], const float p1[4], uint32_t* flags, float normal[4], float point[4],
                            float* time, float* fraction, float duration, float side);
// The same over the rim torus, the bracket and its two side edges.
int32_t Ball_SweepRim(const float p0[4], const float p1[4], float point[4], float normal[4], float* fraction,
                      float* time, float duration, float side);

int32_t Ball_IsInsideRimTube(const float point[4]);
void Ball_PushOutOfRim(BALL_KINEMATIC_STATE* state);
void Ball_PushOutOfBackboard(BALL_KINEMATIC_STATE* state);
void Ball_KeepOutOfHoopColumn(float position_m[4]);

int32_t Ball_MayHitBackboard(const float p0[4], const float p1[4], int32_t skip_height);
int32_t Ball_IsNearRim(const float point[4]);
int32_t Ball_IsNearBackboard(const float point[4]);
int32_t Ball_IsNearRimOrBracket(const float hoop[4], const float ball[4]);

// Metre positions now and a step before.
int32_t Ball_PassedDownThroughHoop(const float now[4], const float before[4]);
int32_t Ball_PassedUpThroughHoop(const float now[4], const float before[4]);
// Keeps a ball rolling on the rim of the side's basket inside the ring.
void Ball_HoldOnRim(BALL_KINEMATIC_STATE* state, float side);
