// What the renderer asks of the camera system: the easing curves of look
// blends and the focal length of a view for the lens model.
#pragma once
#include <cstdint>

struct GFX_VIEW;

// 0 t, 1 t*t, 2 1-(1-t)^2, 3 3t^2-2t^3, 4 2t^2 to t = 0.5 and 1-2(1-t)^2
// above, 5 0 below t = 1 and 1 from there; another kind gives t.
float Camera_EvalBlendCurve(int32_t kind, float t);
// Millimetres on a 36 mm frame: 18 mm times the view's horizontal scale.
float Camera_GetFocalLength(const GFX_VIEW* view);
