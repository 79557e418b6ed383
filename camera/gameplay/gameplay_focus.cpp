#include "camera/gameplay/gameplay_focus.h"

#include <cmath>
#include <initializer_list>

namespace gameplay_focus_local {

bool Within(float v, float low, float high) { return std::isfinite(v) && v >= low && v <= high; }

}  // namespace gameplay_focus_local

int32_t Camera_ValidateFocusTarget(KZVECTOR4* position, KZVECTOR4* velocity) {
  using gameplay_focus_local::Within;
  if (position) {
    const KZVECTOR4& p = *position;
    if (!Within(p.x, -76200.0f, 76200.0f) || !Within(p.y, -100.0f, 1000.0f) || !Within(p.z, -143256.0f, 143256.0f) ||
        !std::isfinite(p.w))
      *position = {0.0f, 0.0f, 0.0f, 1.0f};
  }
  if (!velocity) return 0;
  const KZVECTOR4& v = *velocity;
  for (float c : {v.x, v.y, v.z, v.w}) {
    if (!Within(c, -3000.0f, 3000.0f)) {
      *velocity = {};
      return 0;
    }
  }
  return 1;
}
