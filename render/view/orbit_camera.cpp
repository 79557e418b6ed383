#include "render/view/orbit_camera.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "render/math/math_kernels.h"
#include "render/render_services.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"

const ORBIT_CAMERA_TUNING ORBIT_CAMERA_DEFAULT_TUNING = {
    .smoothing_rate = 8.0f,
    .distance_min = 50.0f,
    .distance_max = 10000.0f,
    .zoom_rate = 1.0f,
    .pitch_min = -16020,
    .pitch_max = 16020,
    .pitch_speed = 16384,
    .yaw_speed = 16384,
    .move_speed_factor = 0.7344f,
    .move_speed_min = 367.0f,
    .move_speed_max = 1591.0f,
    .pan_speed = 60.0f,
    .snap_radius = 100.0f,
    .target_x_max = FLT_MAX,
    .target_x_min = -FLT_MAX,
    .target_y_max = FLT_MAX,
    .leave_height = 0.0f,
    .target_y_min = -FLT_MAX,
    .target_z_max = FLT_MAX,
    .target_z_min = -FLT_MAX,
    .eye_x_max = FLT_MAX,
    .eye_x_min = -FLT_MAX,
    .eye_y_max = FLT_MAX,
    .eye_y_min = -FLT_MAX,
    .eye_z_max = FLT_MAX,
    .eye_z_min = -FLT_MAX,
    .widening_height = FLT_MAX,
    .x_widening = 0.0f,
    .z_widening = 0.0f,
    .rotation_scale_factor = 8.5f,
};

const ORBIT_CAMERA_CONTROLS ORBIT_CAMERA_DEFAULT_CONTROLS = {
    .dead_zone = 0.35f,
    .zoom_in = 0x10,
    .zoom_out = 0x8,
    .stick_x_axis = 0,
    .stick_y_axis = 1,
    .move_pos_x = 0x2000,
    .move_neg_x = 0x1000,
    .move_pos_z = 0x400,
    .move_neg_z = 0x800,
    .move_pos_y = 0x40,
    .move_neg_y = 0x80,
    .pan_modifier = 0,
};

namespace orbit_camera_local {

constexpr float kRadiansPerUnit = 6.28318530717958647692f / 65536.0f;
// A tuning record may allow distance 0 (or the zoom may shrink it there):
// the eye must stay off the target, or the pitch correction divides by 0.
constexpr float kLeastDistance = 1.0e-3f;

GFX_SCENE_PART* marker = nullptr;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int32_t ClampInt(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

void SetPoint(float v[4], float x, float y, float z) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
  v[3] = 1.0f;
}

uint32_t Buttons(int32_t slot) {
  const GFX_RENDER_SERVICES& s = Gfx_GetRenderServices();
  return s.Online_GetInputWord7 ? s.Online_GetInputWord7(slot, 0) : 0u;
}
float Axis(int32_t slot, int32_t axis) {
  const GFX_RENDER_SERVICES& s = Gfx_GetRenderServices();
  return s.Online_GetInputAxis ? s.Online_GetInputAxis(slot, 0, axis) : 0.0f;
}
int32_t SecondStickWord(int32_t slot) {
  const GFX_RENDER_SERVICES& s = Gfx_GetRenderServices();
  return s.Online_GetInputHeld ? s.Online_GetInputHeld(slot, 0) : 0;
}

// Adds v turned by the yaw angle about the vertical axis to the target.
void AddTurned(ORBIT_CAMERA* c, const float v[4], float cos_a, float sin_a) {
  c->target[0] += v[0] * cos_a + v[2] * sin_a;
  c->target[1] += v[1];
  c->target[2] += v[2] * cos_a - v[0] * sin_a;
}

int32_t ToAngle(float radians) { return static_cast<int32_t>(radians / 6.28318530717958647692f * 65536.0f); }

// The pitch that puts the eye at height y, with the eye there.
void PitchToHeight(ORBIT_CAMERA* c, float y) {
  const float s = Clamp((y - c->target[1]) / c->distance, -1.0f, 1.0f);
  c->pitch = ToAngle(std::asin(s));
  c->eye[1] = y;
}

}  // namespace orbit_camera_local

void Gfx_InitOrbitCamera(ORBIT_CAMERA* camera, int32_t preset_index, float distance, int32_t yaw, int32_t pitch,
                         const ORBIT_CAMERA_TUNING* tuning, const ORBIT_CAMERA_CONTROLS* controls) {
  namespace L = orbit_camera_local;
  const GFX_SCENE_INSTANCE* scene = static_cast<const GFX_SCENE_INSTANCE*>(Util_FindResource(
      KZRESOURCE_DATA_KIND, 0, ORBIT_CAMERA_MARKER_SCENE, ORBIT_CAMERA_MARKER_SCENE_TYPE, 0, nullptr, 0));
  L::marker = Gfx_FindScenePart(scene, ORBIT_CAMERA_MARKER_PART);
  for (float* v : {camera->target, camera->eye, camera->smoothed_target, camera->smoothed_eye,
                   camera->previous_target, camera->previous_eye, camera->preset})
    L::SetPoint(v, 0.0f, 0.0f, 0.0f);
  const uint32_t state = preset_index >= 0 ? ORBIT_CAMERA_SNAP_LOCKED : ORBIT_CAMERA_SNAP_SEEKING;
  camera->flags = state | ORBIT_CAMERA_SNAP_SMOOTHED | ORBIT_CAMERA_STICK_WAIT;
  camera->distance = distance;
  camera->yaw = yaw;
  camera->pitch = pitch;
  camera->preset_index = preset_index >= 0 ? preset_index : 0;
  camera->released_mask = 0;
  camera->tuning = tuning ? tuning : &ORBIT_CAMERA_DEFAULT_TUNING;
  camera->controls = controls ? controls : &ORBIT_CAMERA_DEFAULT_CONTROLS;
  Gfx_ResolveOrbitCamera(camera, 0.0f, 1);
}

void Gfx_UpdateOrbitCamera(ORBIT_CAMERA* camera, int32_t slot, float dt, const float (*presets)[4],
                           int32_t preset_count) {
  const int32_t snap = (camera->flags & ORBIT_CAMERA_SNAP_SMOOTHED) != 0;
  camera->flags &= ~ORBIT_CAMERA_SNAP_SMOOTHED;
  Gfx_OrbitCameraInput(camera, slot, dt, presets, preset_count);
  Gfx_ResolveOrbitCamera(camera, dt, snap);
}

void Gfx_SettleOrbitCamera(ORBIT_CAMERA* camera) { Gfx_ResolveOrbitCamera(camera, 0.0f, 1); }

void Gfx_SetOrbitCameraControls(ORBIT_CAMERA* camera, const ORBIT_CAMERA_CONTROLS* controls) {
  camera->controls = controls ? controls : &ORBIT_CAMERA_DEFAULT_CONTROLS;
}

void Gfx_OrbitCameraInput(ORBIT_CAMERA* camera, int32_t slot, float dt, const float (*presets)[4],
                          int32_t preset_count) {
  namespace L = orbit_camera_local;
  const ORBIT_CAMERA_TUNING& t = *camera->tuning;
  const ORBIT_CAMERA_CONTROLS& m = *camera->controls;
  const bool input_on = (camera->flags & ORBIT_CAMERA_INPUT_OFF) == 0;

  // 1. A button held when the camera started counts once released.
  std::memcpy(camera->previous_target, camera->target, sizeof camera->target);
  std::memcpy(camera->previous_eye, camera->eye, sizeof camera->eye);
  uint32_t buttons = input_on ? L::Buttons(slot) : 0u;
  camera->released_mask |= ~buttons;
  buttons &= camera->released_mask;

  // 2. Zoom.
  float& d = camera->distance;
  if (buttons & m.zoom_in) d -= d * dt * t.zoom_rate;
  if (buttons & m.zoom_out) d += d * dt * t.zoom_rate;
  if (input_on) d += d * dt * (L::Axis(slot, ORBIT_CAMERA_ZOOM_TRIGGER) * -4.0f) * t.zoom_rate;

  // 3. Speeds grow with the distance.
  const float move_speed = L::Clamp(d * t.move_speed_factor, t.move_speed_min, t.move_speed_max);
  const float scale =
      t.rotation_scale_factor == 0.0f ? 1.0f : L::Clamp(t.rotation_scale_factor * d * 0.0001f, 0.8f, 1.3f);

  // 4. The stick turns the camera, or pans with the modifier.
  float move[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float pan[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  const float x = input_on ? L::Axis(slot, m.stick_x_axis) : 0.0f;
  const float y = input_on ? L::Axis(slot, m.stick_y_axis) : 0.0f;
  if (x * x + y * y <= m.dead_zone * m.dead_zone) {
    camera->flags &= ~ORBIT_CAMERA_STICK_WAIT;
  } else if (!(camera->flags & ORBIT_CAMERA_STICK_WAIT)) {
    if (buttons & m.pan_modifier) {
      pan[0] += -dt * x * t.pan_speed;
      pan[2] += dt * y * t.pan_speed;
    } else {
      camera->yaw += static_cast<int32_t>(scale * dt * x * static_cast<float>(t.yaw_speed));
      camera->pitch += static_cast<int32_t>(scale * dt * y * static_cast<float>(t.pitch_speed));
    }
  }

  // 5. The second stick, on a slot whose word says it has one.
  if (L::SecondStickWord(slot) == ORBIT_CAMERA_SECOND_STICK_WORD) {
    const float a14 = L::Axis(slot, ORBIT_CAMERA_SECOND_STICK_X);
    const float a15 = L::Axis(slot, ORBIT_CAMERA_SECOND_STICK_Y);
    if (buttons & ORBIT_CAMERA_SECOND_STICK_PAN) {
      pan[0] += -move_speed * a14 * dt * t.pan_speed;
      pan[2] += -move_speed * a15 * dt * t.pan_speed;
    }
    if (buttons & ORBIT_CAMERA_SECOND_STICK_TURN) {
      camera->yaw -= static_cast<int32_t>(a14 * dt * 100.0f * static_cast<float>(t.yaw_speed));
      camera->pitch += static_cast<int32_t>(a15 * dt * 100.0f * static_cast<float>(t.pitch_speed));
    }
  }

  // 6. Digital moves.
  if (buttons & m.move_pos_x) move[0] += 1.0f;
  if (buttons & m.move_neg_x) move[0] -= 1.0f;
  if (buttons & m.move_pos_z) move[2] += 1.0f;
  if (buttons & m.move_neg_z) move[2] -= 1.0f;
  if (buttons & m.move_pos_y) move[1] += 1.0f;
  if (buttons & m.move_neg_y) move[1] -= 1.0f;

  const uint32_t state = camera->flags & ORBIT_CAMERA_SNAP_MASK;
  const bool moved = move[0] != 0.0f || move[1] != 0.0f || move[2] != 0.0f;
  const bool panned = pan[0] != 0.0f || pan[1] != 0.0f || pan[2] != 0.0f;
  if (!moved && !panned) {
    // 7. At rest a seeking target locks onto a preset near it, or goes free.
    if (state == ORBIT_CAMERA_SNAP_SEEKING) {
      int32_t index = -1;
      uint32_t next = ORBIT_CAMERA_SNAP_FREE;
      if (Gfx_FindNearestPreset(preset_count, camera, presets, &index)) {
        next = ORBIT_CAMERA_SNAP_LOCKED;
        camera->preset_index = index;
        std::memcpy(camera->preset, presets[index], sizeof camera->preset);
        L::SetPoint(camera->target, presets[index][0], presets[index][1], presets[index][2]);
      }
      camera->flags = (camera->flags & ~ORBIT_CAMERA_SNAP_MASK) | next;
    }
  } else {
    // 8. A moving target leaves its preset and seeks again.
    if (state == ORBIT_CAMERA_SNAP_LOCKED) camera->target[1] = t.leave_height;
    if (state != ORBIT_CAMERA_SNAP_NONE) camera->flags = (camera->flags & ~ORBIT_CAMERA_SNAP_MASK) | ORBIT_CAMERA_SNAP_SEEKING;
    Util_ScaleToLength(move, move, move_speed * dt);
    const float a = static_cast<float>(camera->yaw) * L::kRadiansPerUnit;
    const float cos_a = std::cos(a), sin_a = std::sin(a);
    L::AddTurned(camera, move, cos_a, sin_a);
    L::AddTurned(camera, pan, cos_a, sin_a);
  }

  // 9. A locked target follows its preset.
  const int32_t i = camera->preset_index;
  if ((camera->flags & ORBIT_CAMERA_SNAP_MASK) == ORBIT_CAMERA_SNAP_LOCKED && presets && i >= 0 &&
      i < preset_count) {
    camera->target[0] = presets[i][0];
    camera->target[2] = presets[i][2];
    if (presets[i][1] != camera->preset[1]) camera->target[1] = presets[i][1];
    std::memcpy(camera->preset, presets[i], sizeof camera->preset);
  }
}

void Gfx_ResolveOrbitCamera(ORBIT_CAMERA* camera, float dt, int32_t snap) {
  namespace L = orbit_camera_local;
  const ORBIT_CAMERA_TUNING& t = *camera->tuning;
  const GFX_RENDER_SERVICES& s = Gfx_GetRenderServices();

  // 1. Limits; the distance stays above 0 whatever the record allows.
  camera->distance = L::Clamp(camera->distance, t.distance_min, t.distance_max);
  if (!(camera->distance >= L::kLeastDistance)) camera->distance = L::kLeastDistance;
  camera->pitch = L::ClampInt(camera->pitch, t.pitch_min, t.pitch_max);
  camera->target[0] = L::Clamp(camera->target[0], t.target_x_min, t.target_x_max);
  camera->target[1] = L::Clamp(camera->target[1], t.target_y_min, t.target_y_max);
  camera->target[2] = L::Clamp(camera->target[2], t.target_z_min, t.target_z_max);
  if (s.Venue_CapTargetHeight) s.Venue_CapTargetHeight(camera);

  // 2. Eye height, held inside its range by changing the pitch.
  const float d = camera->distance;
  camera->eye[1] = camera->target[1] + std::sin(static_cast<float>(camera->pitch) * L::kRadiansPerUnit) * d;
  if (s.Venue_CapEyeHeight) s.Venue_CapEyeHeight(camera);
  if (camera->eye[1] < t.eye_y_min) L::PitchToHeight(camera, t.eye_y_min);
  if (camera->eye[1] > t.eye_y_max) L::PitchToHeight(camera, t.eye_y_max);

  // 3. Around the target at the yaw.
  const float h = std::cos(static_cast<float>(camera->pitch) * L::kRadiansPerUnit) * d;
  const float yaw = static_cast<float>(camera->yaw) * L::kRadiansPerUnit;
  camera->eye[0] = camera->target[0] - std::sin(yaw) * h;
  camera->eye[2] = camera->target[2] - std::cos(yaw) * h;
  camera->eye[3] = 1.0f;

  // 4. The eye box widens above its widening height.
  float x_min = t.eye_x_min, x_max = t.eye_x_max, z_min = t.eye_z_min, z_max = t.eye_z_max;
  if (camera->eye[1] > t.widening_height) {
    const float above = camera->eye[1] - t.widening_height;
    x_min -= above * t.x_widening;
    x_max += above * t.x_widening;
    z_min -= above * t.z_widening;
    z_max += above * t.z_widening;
  }
  camera->eye[0] = L::Clamp(camera->eye[0], x_min, x_max);
  camera->eye[2] = L::Clamp(camera->eye[2], z_min, z_max);

  // 5. The smoothed vectors follow.
  for (int32_t k = 0; k < 3; ++k) {
    if (snap) {
      camera->smoothed_target[k] = camera->target[k];
      camera->smoothed_eye[k] = camera->eye[k];
    } else {
      camera->smoothed_target[k] += (camera->target[k] - camera->smoothed_target[k]) * t.smoothing_rate * dt;
      camera->smoothed_eye[k] += (camera->eye[k] - camera->smoothed_eye[k]) * t.smoothing_rate * dt;
    }
  }
}

void Gfx_PlaceOrbitCameraMarker(const ORBIT_CAMERA* camera) {
  GFX_SCENE_PART* part = orbit_camera_local::marker;
  if (!part) return;
  if (KZMATRIX* first = part->world_matrices.get()) {
    for (int32_t r = 0; r < 4; ++r)
      for (int32_t c = 0; c < 4; ++c) first->m[r][c] = r == c ? 1.0f : 0.0f;
    first->m[3][0] = camera->target[0];
    first->m[3][2] = camera->target[2];
  }
  Gfx_DrawScenePart(part);
}

int32_t Gfx_FindNearestPreset(int32_t preset_count, const ORBIT_CAMERA* camera, const float (*presets)[4],
                              int32_t* out_index) {
  int32_t best = -1;
  float best_d2 = 0.0f;
  for (int32_t i = 0; presets && i < preset_count; ++i) {
    const float dx = presets[i][0] - camera->target[0], dz = presets[i][2] - camera->target[2];
    const float d2 = dx * dx + dz * dz;
    if (best < 0 || d2 < best_d2) best = i, best_d2 = d2;
  }
  if (out_index) *out_index = best;
  const float r = camera->tuning->snap_radius;
  return best >= 0 && best_d2 <= r * r ? 1 : 0;
}

GFX_SCENE_PART* Gfx_FindScenePart(const GFX_SCENE_INSTANCE* scene, uint32_t key) {
  if (!scene || !scene->parts) return nullptr;
  GFX_SCENE_PART* parts = reinterpret_cast<GFX_SCENE_PART*>(scene->Parts());
  for (int32_t i = 0; i < scene->part_count; ++i)
    if (parts[i].name_hash == key) return &parts[i];
  return nullptr;
}

void Gfx_ClearOrbitCameraPairs(uint32_t pairs[36]) { std::memset(pairs, 0, 36 * sizeof(uint32_t)); }

void Gfx_SnapOrbitCamera(ORBIT_CAMERA* camera) {
  if (camera && camera->tuning) Gfx_ResolveOrbitCamera(camera, 0.0f, 1);
}

void Gfx_ClearOrbitCamera(ORBIT_CAMERA* camera) {
  if (!camera) return;
  std::memset(camera, 0, sizeof *camera);
  for (float* v : {camera->target, camera->eye, camera->smoothed_target, camera->smoothed_eye, camera->previous_target,
                   camera->previous_eye, camera->preset})
    v[3] = 1.0f;
  camera->preset_index = -1;
}
