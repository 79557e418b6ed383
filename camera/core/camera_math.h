// Camera math: the three-value curve and the value modifier through which
// camera values follow positions on the court, the constrained spline
// behind the curve, the convex hull of the director's cover test, the
// clamp box, headings and facing differences, and small readers.
//
// Angles are 16-bit units (65536 a turn).
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct CAMERA_GAME_OBJECT;

// Values at t = 0, 0.5 and 1.
struct CAMERA_CURVE3 {
  float c0, c1, c2;
};

struct CameraValueModifier {
  int32_t enabled;
  int32_t operation;  // 0 set, 1 input + g, 2 output + g, 3 output x g, 4 min, 5 max
  int32_t input1;     // selectors 0..6
  float range1_start, range1_end;
  int32_t input2;
  float range2_start, range2_end;
  int32_t component;  // 0 none; 1, 2, 5, 6 x; 3 y; 4 z
  CAMERA_CURVE3 curve;
};
static_assert(sizeof(CameraValueModifier) == 48, "twelve 32-bit words");

struct CAMERA_CLAMP_BOX {
  int32_t enabled;
  float x_min, x_max, y_min, y_max, z_min, z_max;
};

// A constrained cubic through four knots (x0, y0) .. (x3, y3), given as
// eight floats in that order.
float Camera_EvalSpline4(float x, const float* knots);
float Camera_EvalCurve3(const CAMERA_CURVE3* curve, float t);
// 0..1; selector 0 gives 1 whatever the range; an equal range is widened
// by 1 at its end.
float Camera_NormaliseInput(int32_t selector, const KZVECTOR4* input, float from, float to);
// Input and output may be the same vector.
void Camera_ApplyValueModifier(const CameraValueModifier* modifier, const KZVECTOR4* input, KZVECTOR4* output);
void Camera_ApplyValueModifierScalar(const CameraValueModifier* modifier, const KZVECTOR4* input, float* scalar);

// Reorders the first points (count x, y pairs) into the hull from the
// smallest-x point; answers the hull's point count.
int32_t Camera_ConvexHull2D(int32_t count, float* points);
// Nothing without a box or while it is disabled.
void Camera_ClampPointToBox(KZVECTOR4* point, const CAMERA_CLAMP_BOX* box);

int32_t Camera_HeadingTo(const KZVECTOR4* from, const KZVECTOR4* to);
// 0..32768: how far the object's heading is from the direction to the
// point; 0 without an object.
int32_t Camera_GetFacingDifference(const CAMERA_GAME_OBJECT* object, const KZVECTOR4* point);
int32_t Camera_GetPredictedFacingDifference(const CAMERA_GAME_OBJECT* object, const KZVECTOR4* point,
                                            float seconds);

// An event history of replays: its events' times and its length.
struct CAMERA_EVENT_HISTORY {
  float (*event_time)(const CAMERA_EVENT_HISTORY* history, int32_t event);  // seconds
  float length;                                                             // seconds
};
// -1 without a history, 0 without an event (negative id); a negative time
// as it is; else max(0, time + offset) limited to the history's length.
float Camera_GetEventHistoryTime(const CAMERA_EVENT_HISTORY* history, int32_t event, float offset);

// The z mirror factor of the kind-3 gameplay solve: -1 with the mirror
// switch on and side mode 4, else 1; negated with the flip switch on while
// the offence attacks toward negative z and the camera's attack direction
// is 0 or less.
float Camera_GetSideFactor(int32_t mirror_switch, int32_t side_mode, int32_t flip_switch,
                           int32_t camera_attack_direction);

// The override focus target of the gameplay cameras (null: none).
using CAMERA_FOCUS_OVERRIDE = void (*)(KZVECTOR4* point);
void Camera_SetFocusTargetOverride(CAMERA_FOCUS_OVERRIDE override_target);
CAMERA_FOCUS_OVERRIDE Camera_GetFocusTargetOverride();
