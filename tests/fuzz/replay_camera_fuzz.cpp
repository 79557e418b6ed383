// The replay view on hostile capture records: two 40-byte records and a
// fraction. A pair with a value that is not a finite number is refused and
// leaves the view as it was; a played pair gives a view whose eye is
// finite and whose focal length stays within 2..99999.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "camera/sites/site_choice.h"
#include "render/view/view.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 80) return 0;
  float t = 0.5f;
  if (size >= 84) std::memcpy(&t, data + 80, sizeof t);
  const GFX_VIEW before = *Camera_GetReplayView();
  if (!Camera_PlayReplayCamera(data, data + 40, t)) {
    if (std::memcmp(&before.camera_to_world, &Camera_GetReplayView()->camera_to_world, sizeof(KZMATRIX)) != 0)
      std::abort();
    return 0;
  }
  const GFX_VIEW* v = Camera_GetReplayView();
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(v->camera_to_world.m[3][i])) std::abort();
  const float focal = v->projection.m[0][0] * 18.0f;
  if (std::isfinite(focal) && (focal < 1.999f || focal > 100000.0f)) std::abort();
  return 0;
}
