#include "camera/core/camera_lens.h"

#include "render/view/view.h"

float Camera_EvalBlendCurve(int32_t kind, float t) {
  switch (kind) {
    case 1:
      return t * t;
    case 2:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case 3:
      return 3.0f * t * t - 2.0f * t * t * t;
    case 4:
      return t <= 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case 5:
      return t < 1.0f ? 0.0f : 1.0f;
    default:
      return t;
  }
}

float Camera_GetFocalLength(const GFX_VIEW* view) { return view ? 18.0f * view->projection.m[0][0] : 0.0f; }
