// Easing curves of every blend and timed transition, and the lens
// conversions (focal lengths in millimetres on a 36 mm wide frame; a
// view's zoom value is the focal length / 18).
#pragma once
#include <cstdint>

struct GFX_VIEW;

// 0 x, 1 x², 2 1-(1-x)², 3 3x²-2x³, 4 2x² to x = 0.5 and 1-0.5(2x-2)²
// above, 5 0 below x = 1 and 1 from there; another kind gives x.
float Camera_Ease(int32_t kind, float x);
float Camera_EaseOut(float x);
float Camera_SmoothStep(float x);
float Camera_EaseInOut(float x);

// 36 x distance / width; given a focal length for the width it answers
// the frame width at that distance.
float Camera_FocalForWidth(float width, float distance);
float Camera_ZoomForFocalLength(float focal_length);
// 18 x the view's zoom as the user interface reads it back.
float Camera_GetViewFocalLength(const GFX_VIEW* view);
