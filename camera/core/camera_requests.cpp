#include "camera/core/camera_requests.h"

#include "camera/core/camera_module.h"
#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "camera/gameplay/gameplay_selection.h"
#include "render/effects/effect_slots.h"

namespace camera_requests_local {

constexpr int32_t kOverridePreset = 25;
CAMERA_REQUEST_BLOCK block{};

int32_t Ask(int32_t (*query)()) { return query && query(); }

}  // namespace camera_requests_local

namespace CRL = camera_requests_local;

const CAMERA_REQUEST_BLOCK& Camera_GetRequestBlock() { return CRL::block; }

void Camera_ResetRequests(int32_t reset_cameras) {
  CRL::block = CAMERA_REQUEST_BLOCK{};
  if (reset_cameras) {
    CAMERA_SYSTEM_STATE& s = Camera_GetSystemState();
    const int32_t former = s.current_set;
    for (int32_t i = 0; i < s.set_count; ++i) {
      s.current_set = i;
      Camera_ResetToGameplay();
    }
    s.current_set = former;
  }
  Gfx_SetEffectSlot(2, 1, 0);
}

void Camera_ReleaseRequests() {
  Gfx_SetEffectSlot(3, 1, 0);
  Gfx_SetEffectSlot(2, 1, 0);
  CRL::block = CAMERA_REQUEST_BLOCK{};
}

void Camera_SetFocusHint(int32_t attack_direction) { CRL::block.focus_hint = attack_direction; }
int32_t Camera_GetFocusHint() { return CRL::block.focus_hint; }

int32_t Camera_IsShowingDirectorShot() {
  return CRL::block.director_shot_shown || CRL::Ask(Camera_GetServices().Main_IsMatchUpdating) ? 1 : 0;
}

void Camera_BeginPresetOverride() {
  if (CRL::block.override_active) return;
  CRL::block.saved_preset = Camera_GetSelectedPreset();
  CRL::block.override_active = 1;
  Camera_SetSelectedPreset(CRL::kOverridePreset, 1);
  if (Camera_IsGameplayCameraActive()) Camera_ResetToGameplay();
}

void Camera_EndPresetOverride() {
  if (!CRL::block.override_active) return;
  CRL::block.override_active = 0;
  Camera_SetSelectedPreset(CRL::block.saved_preset, 1);
  if (Camera_IsGameplayCameraActive()) Camera_ResetToGameplay();
}

void Camera_PrepareDirectorRequests() {
  if (CRL::block.override_active) Camera_SetSelectedPreset(CRL::block.saved_preset, 0);
  const CAMERA_SERVICES& s = Camera_GetServices();
  if (CRL::Ask(s.Overlay_IsPresentationBlocked) || CRL::Ask(s.FrontEndPage_IsOverlayPageShown))
    Gfx_SetEffectSlot(3, 2, 0);
}

void Camera_RestoreOverridePreset() {
  if (CRL::block.override_active) Camera_SetSelectedPreset(CRL::kOverridePreset, Camera_IsGameplayCameraActive());
}
