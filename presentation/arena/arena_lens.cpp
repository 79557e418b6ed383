/*
 * Supplies the lens numbers for the depth of field from two values held here and the shared focus
 * distance. Initialisation sets all the start values, while the replay reset restores the focus
 * distance alone.
 */
#include "presentation/arena/arena_lens.h"

#include "camera/core/camera_lens.h"
#include "presentation/arena/arena_shared_word.h"
#include "render/command/module_data.h"
#include "render/resource/texture.h"
#include "render/view/view.h"

namespace arena_lens_local {
float f_number = 2.8f;
float focal_value = 75.0f;
constexpr float kStartFocusDistance = 1500.0f;
}  // namespace arena_lens_local

void Arena_InitCameraLens() {
  namespace L = arena_lens_local;
  L::f_number = 2.8f;
  L::focal_value = 75.0f;
  Arena_SetDofFocusDistance(arena_lens_local::kStartFocusDistance);
  Arena_SetDofEnabled(0);
}

void Arena_ResetReplayRender() { Arena_SetDofFocusDistance(arena_lens_local::kStartFocusDistance); }

float Arena_GetFNumber() { return arena_lens_local::f_number; }
float Arena_GetDofFocalValue() { return arena_lens_local::focal_value; }

void Arena_ComputeLensFocus(float point[3]) {
  namespace L = arena_lens_local;
  const float f = Camera_GetViewFocalLength(Gfx_GetCurrentView());
  const GFX_TEXTURE* back = Gfx_GetBackBuffer();
  // Without a back buffer the height is 0, and so is the blur scale.
  const float H = back ? static_cast<float>(back->height) : 0.0f;
  const float D = Arena_GetDofFocusDistance();
  const float denominator = L::f_number * (D * 10.0f - f);
  point[0] = D;
  point[1] = L::focal_value;
  // The test avoids dividing by zero when D * 10 equals f. With f 50, f-number 2.8, D 1500 and H
  // 1080 this is 2500 / 41860 * 30, about 1.79.
  point[2] = denominator != 0.0f ? f * f / denominator * H / 36.0f : 0.0f;
}

int32_t Arena_IsAOAlternateLighting() { return 0; }
float Arena_GetAOLightFactor() { return 1.0f; }
void Arena_DrawIntoAOTarget() {}
