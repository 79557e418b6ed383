#include "camera/core/camera_system.h"

#include <cmath>
#include <cstring>

#include "camera/core/camera_module.h"
#include "camera/core/camera_requests.h"
#include "camera/core/camera_services.h"
#include "camera/core/startup_objects.h"
#include "camera/sites/site_choice.h"
#include "camera/gameplay/gameplay_selection.h"
#include "engine/math/angle.h"
#include "render/effects/effect_slots.h"
#include "render/effects/screen_transition.h"

// Gameplay presets 3, 5..9, 13, 16 and 17 cut at once (-500 ms); the
// others let the crowd keep its cut time at 0.
const int16_t CAMERA_PRESET_CUT_TIMES[28] = {0,    0, 0, -500, 0, -500, -500, -500, -500, -500, 0, 0, 0, -500,
                                             0,    0, -500, -500, 0, 0, 0,    0,    0,    0,    0, 0, 0, 0};

namespace camera_system_local {

CAMERA_SYSTEM_STATE state{};
GFX_VIEW current_view{};

CAMERA_SET* Sets() {
  // Built on first use: each camera's view starts from the renderer's
  // perspective view.
  static CAMERA_SET sets[2];
  return sets;
}

CAMERA_SET& CurrentSet() { return Sets()[state.current_set]; }

const CAMERA_SERVICES& Sv() { return Camera_GetServices(); }

int32_t UserPreset() { return Camera_GetSelectedPreset(); }

int32_t GameplayActive() { return Camera_IsGameplayCameraActive(); }

void StopTransition() { Gfx_StopScreenTransition(); }

void ResetToGameplay() {
  CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  if (!c) return;
  c->time = 0.0f;
  Camera_ResetStages(c);
  Camera_SetPositionGameplay(&c->position, UserPreset(), c);
  Camera_SetFocusSource(&c->focus, 2);
  Camera_SetPositionSource(&c->position, CAMERA_POSITION_GAMEPLAY, c);
  c->lens.source = 3;
  c->lens.multiplier = 1.0f;
  c->time = 0.0f;
  Camera_ResetStages(c);
  state.refresh_requested = 1;
  StopTransition();
}

void CaptureCamera() {
  if (!state.capture_linked || !Sv().Replay_FindCaptureEntry) return;
  if (Sv().Main_IsMatchUpdating && Sv().Main_IsMatchUpdating()) return;
  if (Sv().Replay_IsReelInPhase6 && Sv().Replay_IsReelInPhase6()) return;
  uint8_t* entry = Sv().Replay_FindCaptureEntry(static_cast<int32_t>(sizeof(CAMERA_CAPTURE_RECORD)));
  const CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  if (!entry || !c) return;
  const CAMERA_STATE& s = c->pipeline.running;
  CAMERA_CAPTURE_RECORD r{};
  r.focal_and_cut = Camera_EncodeCaptureFocal(s.focal_length, state.cut_this_frame);
  const float values[9] = {s.focus.x, s.focus.y, s.focus.z, s.eye.x, s.eye.y, s.eye.z,
                           c->rolled_up.x, c->rolled_up.y, c->rolled_up.z};
  std::memcpy(r.focus, values, sizeof(values));
  std::memcpy(entry, &r, sizeof(r));
}

}  // namespace camera_system_local

CAMERA_SYSTEM_STATE& Camera_GetSystemState() { return camera_system_local::state; }

CAMERA_SET* Camera_GetSet(int32_t index) {
  if (index < 0 || index > 1) return nullptr;
  return &camera_system_local::Sets()[index];
}

uint32_t Camera_EncodeCaptureFocal(float focal_length, int32_t cut) {
  const double v = std::trunc(static_cast<double>(focal_length - 2.0f) * 2147483648.0 * 1.00003e-5);
  const double clamped = v > 2147483648.0 ? 2147483648.0 : (v > 0.0 ? v : 0.0);
  const uint32_t encoded = static_cast<uint32_t>(clamped);
  return (encoded & ~1u) | (cut ? 1u : 0u);
}

void Camera_Init(int32_t set_count, int32_t kind) {
  using namespace camera_system_local;
  if (state.on) return;
  state.set_count = set_count < 1 ? 1 : (set_count > 2 ? 2 : set_count);
  state.kind = kind;
  state.current_set = 0;
  state.viewport = {};
  const float unit[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  std::memcpy(state.viewport.start, unit, sizeof(unit));
  std::memcpy(state.viewport.end, unit, sizeof(unit));
  state.viewport.start_scale = 1.0f;
  state.viewport.end_scale = 1.0f;
  for (int32_t i = 0; i < state.set_count; ++i) {
    CAMERA_SET& set = Sets()[i];
    for (CAMERA_OBJECT& c : set.cameras) Camera_ResetObject(&c);
    set.active = 0;
  }
  if (Sv().Overlay_ClearPointCache) Sv().Overlay_ClearPointCache();
  if (!state.capture_linked && Sv().Replay_LinkCameraClip) state.capture_linked = Sv().Replay_LinkCameraClip();
  Camera_SelectGameplayPresets();
  // The site settings start at the table's switches; the director's start
  // then sets its own choice defaults over them.
  Camera_ResetSiteSettings();
  if (Sv().Camera_InitDirector) Sv().Camera_InitDirector();
  state.refresh_requested = 0;
  state.cut_this_frame = 0;
  state.cut_delay = 0.0f;
  state.effect_delay = 0.0f;
  state.on = 1;
  state.saved_draw_mode = -1;
  state.in_reset = 0;
  Camera_InitSiteChoice();
  Camera_ResetRequests(kind);
  Camera_Update(0.0f, -1.0f);
}

void Camera_InitOneSet(int32_t kind) { Camera_Init(1, kind); }

void Camera_Shutdown() {
  using namespace camera_system_local;
  if (!state.on) return;
  if (Sv().Camera_ClearDirector) Sv().Camera_ClearDirector();
  Camera_ClearGameplayPresets();
  if (state.capture_linked && Sv().Replay_UnlinkCameraClip) Sv().Replay_UnlinkCameraClip();
  state.capture_linked = 0;
  if (Sv().Overlay_ClearPointCache) Sv().Overlay_ClearPointCache();
  Camera_ReleaseRequests();
  Gfx_SetEffectSlot(3, 1, 0);
  state.on = 0;
  state.kind = 0;
}

int32_t Camera_Update(float dt, float real_dt) {
  using namespace camera_system_local;
  if (!state.on) return 0;
  const int32_t previous = state.frame_counter++;
  if (real_dt < 0.0f) real_dt = dt;
  state.cut_this_frame = 0;
  Camera_ClearSiteEvaluations();
  if (Sv().Overlay_ClearPointCacheFlags) Sv().Overlay_ClearPointCacheFlags();
  Camera_UpdateGameplayHook(real_dt);
  if (Sv().Camera_UpdateDirector) Sv().Camera_UpdateDirector(dt);
  CAMERA_VIEWPORT_ANIMATION& v = state.viewport;
  if (v.enabled && v.animating) {
    v.elapsed += dt;
    if (v.elapsed >= v.duration) v.animating = 0;
  }
  if (state.effect_delay > 0.0f) {
    state.effect_delay -= dt;
    if (state.effect_delay < 0.0f) state.effect_delay = 0.0f;
    if (state.effect_delay <= 0.0f) Camera_ApplyCutEffect();
  }
  if (state.cut_delay > 0.0f) {
    state.cut_delay -= real_dt;
    if (state.cut_delay < 0.0f) state.cut_delay = 0.0f;
    if (state.cut_delay <= 0.0f) state.refresh_requested = 1;
  }
  if (state.refresh_requested) {
    Camera_UpdateCamera(Camera_GetCurrentCamera());
    state.refresh_requested = 0;
    Camera_OnCut();
  }
  const int32_t kept = state.current_set;
  for (int32_t i = 0; i < state.set_count; ++i) {
    state.current_set = i;
    CAMERA_OBJECT* c = &Sets()[i].cameras[Sets()[i].active];
    c->time += real_dt;
    Camera_RunPipeline(&c->pipeline, c, real_dt);
    Camera_UpdateObject(c);
    const CAMERA_STATE& s = c->pipeline.running;
    c->heading = static_cast<int32_t>(Util_Atan2Angle16(s.focus.x - s.eye.x, s.focus.z - s.eye.z));
  }
  state.current_set = kept < 0 ? 0 : (kept > state.set_count - 1 ? state.set_count - 1 : kept);
  Camera_PublishDepthOfField(&Camera_GetCurrentCamera()->depth_of_field);
  Camera_UpdateSceneCamera();
  Camera_UpdateRequests(real_dt);
  CaptureCamera();
  return previous;
}

void Camera_OnCut() {
  using namespace camera_system_local;
  state.cut_this_frame = 1;
  CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  // The mode is saved once, when the first attached camera takes over (a
  // cut between two attached cameras keeps the mode from before them), and
  // a saved mode of 0 is restored as well: -1 alone means none saved.
  if (c && c->position.source == CAMERA_POSITION_ATTACHED) {
    if (state.saved_draw_mode < 0)
      state.saved_draw_mode = Sv().PlayerModel_GetDrawMode ? Sv().PlayerModel_GetDrawMode() : 0;
    if (Sv().PlayerModel_SetDrawMode) Sv().PlayerModel_SetDrawMode(1);
  } else if (state.saved_draw_mode >= 0) {
    if (Sv().PlayerModel_SetDrawMode) Sv().PlayerModel_SetDrawMode(state.saved_draw_mode);
    state.saved_draw_mode = -1;
  }
  Camera_ApplyCutEffect();
  Camera_OnCutRequests();
}

void Camera_ApplyCutEffect() {
  using namespace camera_system_local;
  int32_t level = 2, time = 500;
  const int32_t updating = Sv().Main_IsMatchUpdating ? Sv().Main_IsMatchUpdating() : 0;
  if (GameplayActive() && !state.suppress_gameplay_effect && !updating) {
    level = 1;
    const int32_t preset = UserPreset();
    const int32_t t = preset >= 0 && preset < 28 ? CAMERA_PRESET_CUT_TIMES[preset] : 0;
    time = t < 500 ? t : 500;
  }
  if (Sv().Online_IsGameInProgress && Sv().Online_IsGameInProgress() && time > 0) time = 0;
  if (Sv().Arena_SetCrowdCameraCutTime) Sv().Arena_SetCrowdCameraCutTime(time);
  Gfx_SetEffectSlot(3, level, 0);
  state.suppress_gameplay_effect = 0;
}

GFX_VIEW* Camera_GetCurrentView() {
  using namespace camera_system_local;
  if (!state.on) return nullptr;
  current_view = Camera_GetCurrentCamera()->view;
  Camera_AdjustCurrentView(&current_view);
  const CAMERA_VIEWPORT_ANIMATION& v = state.viewport;
  if (!v.enabled) return &current_view;
  float rect[4];
  std::memcpy(rect, v.end, sizeof(rect));
  float scale = v.end_scale;
  if (v.animating) {
    float t = v.duration > 0.0f ? v.elapsed / v.duration : 1.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    for (int i = 0; i < 4; ++i) rect[i] = v.start[i] + (v.end[i] - v.start[i]) * t;
    scale = v.start_scale + (v.end_scale - v.start_scale) * t;
  }
  if (Sv().Overlay_SetViewViewport) Sv().Overlay_SetViewViewport(&current_view, rect, scale);
  return &current_view;
}

CAMERA_OBJECT* Camera_GetCurrentCamera() {
  using namespace camera_system_local;
  if (!state.on) return nullptr;
  CAMERA_SET& set = CurrentSet();
  return &set.cameras[set.active];
}

const KZVECTOR4* Camera_GetFocusPoint() {
  const CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  return c ? &c->pipeline.running.focus : nullptr;
}

const KZVECTOR4* Camera_GetEyePosition() {
  const CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  return c ? &c->pipeline.running.eye : nullptr;
}

int32_t Camera_GetHeading() {
  using namespace camera_system_local;
  if (!state.on || state.set_count == 2) return 0;
  return Camera_GetCurrentCamera()->heading;
}

int32_t Camera_GetKind() { return camera_system_local::state.on ? camera_system_local::state.kind : 0; }

bool Camera_IsPointNearView(float x, float y, float z, float squared_radius) {
  const CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  if (!c) return false;
  const KZMATRIX& m = c->view.camera_to_world;
  const float dx = m.m[3][0] - x, dy = m.m[3][1] - y, dz = m.m[3][2] - z;
  return std::sqrt(dx * dx + dy * dy + dz * dz) < std::sqrt(squared_radius);
}

void Camera_SetSharedFocusDistance(float a, float b) {
  if (const auto set = Camera_GetServices().Arena_SetSharedDistance) set(std::fabs(a - b));
}

void Camera_PushCamera() {
  using namespace camera_system_local;
  if (!state.on) return;
  CAMERA_SET& set = CurrentSet();
  if (set.active >= 3) return;
  CAMERA_OBJECT* previous = &set.cameras[set.active];
  ++set.active;
  CAMERA_OBJECT* now = &set.cameras[set.active];
  Camera_CopyStages(now, previous);
  now->time = 0.0f;
}

bool Camera_AreCamerasEquivalent(const CAMERA_OBJECT* a, const CAMERA_OBJECT* b) {
  if (!a || !b) return false;
  if (a->focus.targets[0].kind != b->focus.targets[0].kind) return false;
  if (a->position.source != b->position.source) return false;
  if (a->position.source == CAMERA_POSITION_GAMEPLAY) return a->position.gameplay.preset == b->position.gameplay.preset;
  if (a->position.source == CAMERA_POSITION_SITE) return a->position.site_record.site == b->position.site_record.site;
  return false;
}

void Camera_PopCamera() {
  using namespace camera_system_local;
  if (!state.on) return;
  CAMERA_SET& set = CurrentSet();
  if (set.active <= 0) return;
  const CAMERA_OBJECT* left = &set.cameras[set.active];
  --set.active;
  CAMERA_OBJECT* now = &set.cameras[set.active];
  if (Camera_AreCamerasEquivalent(left, now)) return;
  now->depth_of_field.Cut();
  now->color_effects.Cut();
  Camera_OnCut();
}

void Camera_RequestCut() {
  if (!camera_system_local::state.on) return;
  camera_system_local::state.refresh_requested = 1;
  Gfx_StopScreenTransition();
}

void Camera_SetCutDelay(float seconds) { camera_system_local::state.cut_delay = seconds; }
void Camera_SetEffectDelay(float seconds) { camera_system_local::state.effect_delay = seconds; }
void Camera_SetSuppressGameplayEffect(int32_t flag) { camera_system_local::state.suppress_gameplay_effect = flag; }

void Camera_StartViewportAnimation(const float* start, float start_scale, const float* end, float end_scale,
                                   float seconds) {
  CAMERA_VIEWPORT_ANIMATION& v = camera_system_local::state.viewport;
  std::memcpy(v.start, start, sizeof(v.start));
  std::memcpy(v.end, end, sizeof(v.end));
  v.start_scale = start_scale;
  v.end_scale = end_scale;
  v.elapsed = 0.0f;
  v.duration = seconds;
  v.enabled = 1;
  v.animating = 1;
}

void Camera_ResetToGameplay() {
  if (camera_system_local::state.on) camera_system_local::ResetToGameplay();
}

void Camera_ResetToGameplayInReset() {
  using namespace camera_system_local;
  if (!state.on) return;
  const int32_t was = state.in_reset;
  state.in_reset = 1;
  ResetToGameplay();
  state.in_reset = was;
}

void Camera_BlendToGameplay(int32_t curve, float seconds) {
  CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  if (!c) return;
  Camera_BlendCameraToGameplay(c, curve, seconds);
  Camera_SetPositionGameplay(&c->position, camera_system_local::UserPreset(), c);
}

void Camera_ResetCameraSystem() {
  using namespace camera_system_local;
  if (!state.on) return;
  state.in_reset = 1;
  if (Sv().Camera_RemoveDirectorShot) Sv().Camera_RemoveDirectorShot(4);
  Camera_PopCamera();
  Gfx_StopScreenTransition();
  const int32_t director = Sv().Camera_IsDirectorActive ? Sv().Camera_IsDirectorActive() : 0;
  if (GameplayActive() && !director) ResetToGameplay();
  Camera_ApplyCutEffect();
  Camera_GetCurrentCamera()->depth_of_field.Cut();
  Camera_Update(0.0f, -1.0f);
  Camera_RestoreOverridePreset();
  state.in_reset = 0;
}

namespace camera_system_local {
bool Available(int32_t preset) {
  return Camera_IsPresetAvailable(preset) != 0;
}
int32_t Step(int32_t n, int32_t direction) {
  int32_t p = ((n % 28) + 28) % 28;
  for (int32_t i = 0; i < 28; ++i) {
    p = (p + direction + 28) % 28;
    if (Available(p)) return p;
  }
  return n;
}
}  // namespace camera_system_local

int32_t Camera_NextGameplayPreset(int32_t n) { return camera_system_local::Step(n, 1); }
int32_t Camera_PreviousGameplayPreset(int32_t n) { return camera_system_local::Step(n, -1); }
int32_t Camera_CountGameplayPresets() {
  int32_t count = 0;
  for (int32_t p = 0; p < 28; ++p) count += camera_system_local::Available(p) ? 1 : 0;
  return count;
}

void Camera_StartDirectorMode() {
  using namespace camera_system_local;
  if (!state.on) return;
  if (Sv().Arena_SetCrowdCameraCutTime) Sv().Arena_SetCrowdCameraCutTime(500);
  Camera_PrepareDirectorRequests();
  Camera_PushCamera();
  CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  c->time = 0.0f;
  Camera_ResetStages(c);
  if (Sv().Camera_PushDirectorShot) Sv().Camera_PushDirectorShot(4);
}

void Camera_BuildCameraSets() { (void)camera_system_local::Sets(); }
