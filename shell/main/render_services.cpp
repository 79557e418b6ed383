#include "shell/main/render_services.h"

#include "camera/core/camera_lens.h"
#include "online/input/controller_slots.h"
#include "presentation/arena/arena_lens.h"
#include "presentation/arena/arena_shared_word.h"
#include "render/render_services.h"
#include "shell/match/match_frame.h"

void Main_InstallRenderServices() {
  static const GFX_RENDER_SERVICES services = {
      .Online_GetInputWord7 = Online_GetInputWord7,
      // The word compared with 3 is the slot's device kind: 3 is the
      // keyboard and mouse, whose mouse is the second stick.
      .Online_GetInputHeld = Online_GetInputDeviceKind,
      .Online_GetInputAxis = Online_GetInputAxis,
      // No venue caps a camera's heights yet.
      .Venue_CapTargetHeight = nullptr,
      .Venue_CapEyeHeight = nullptr,
      // Full-screen effect frame; no replay or match capture exists yet, so
      // their entries stay null (0).
      .Camera_EvalBlendCurve = Camera_EvalBlendCurve,
      .Camera_GetFocalLength = Camera_GetFocalLength,
      .Main_IsMatchUpdating = Main_IsMatchUpdating,
      .Arena_InitCameraLens = Arena_InitCameraLens,
      .Arena_ComputeLensFocus = Arena_ComputeLensFocus,
      .Arena_GetSharedWord = Arena_GetSharedWord,
      .Arena_IsAOAlternateLighting = Arena_IsAOAlternateLighting,
      .Arena_GetAOLightFactor = Arena_GetAOLightFactor,
      .Arena_DrawIntoAOTarget = Arena_DrawIntoAOTarget,
  };
  Gfx_SetRenderServices(&services);
}
