#include "camera/core/camera_lens.h"

#include "camera/core/camera_services.h"
#include "render/view/view.h"

float Camera_Ease(int32_t kind, float x) {
  switch (kind) {
    case 1:
      return x * x;
    case 2:
      return Camera_EaseOut(x);
    case 3:
      return Camera_SmoothStep(x);
    case 4:
      return Camera_EaseInOut(x);
    case 5:
      return x < 1.0f ? 0.0f : 1.0f;
    default:
      return x;
  }
}

float Camera_EaseOut(float x) { return 1.0f - (1.0f - x) * (1.0f - x); }
float Camera_SmoothStep(float x) { return 3.0f * x * x - 2.0f * x * x * x; }
float Camera_EaseInOut(float x) {
  if (x <= 0.5f) return 2.0f * x * x;
  const float u = 2.0f * x - 2.0f;
  return 1.0f - 0.5f * u * u;
}

float Camera_FocalForWidth(float width, float distance) { return 36.0f * distance / width; }
float Camera_ZoomForFocalLength(float focal_length) { return focal_length * 0.055555556f; }

float Camera_GetViewFocalLength(const GFX_VIEW* view) {
  if (!view) return 0.0f;
  // Without the user interface's reader the zoom is the view's horizontal
  // scale as the camera set it.
  const auto get = Camera_GetServices().VelkoMenu_GetViewZoom;
  return 18.0f * (get ? get(view) : view->projection.m[0][0]);
}
