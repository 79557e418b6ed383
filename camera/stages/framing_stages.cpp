#include "camera/stages/framing_stages.h"

#include <cmath>

#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/history/arena_records.h"

namespace framing_local {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Arena 729's row without a preset list follows its preset-5 row, so it
// serves every preset there.
constexpr CAMERA_ARENA_CLAMP kArenaClamp[] = {
    {602, -1200.0f, 1050.0f, 0.0f, 0.0f, -1850.0f, 1950.0f, 2, {5, 7}},
    {729, -1000.0f, 1000.0f, 0.0f, 0.0f, -2000.0f, 1850.0f, 1, {5, 0}},
    {729, 0.0f, 0.0f, 0.0f, 790.0f, -2300.0f, 2000.0f, 0, {0, 0}},
    {735, -3000.0f, 2600.0f, 0.0f, 0.0f, -2130.0f, 2130.0f, 1, {5, 0}},
    {734, 0.0f, 0.0f, 0.0f, 970.0f, 0.0f, 0.0f, 0, {0, 0}},
    {612, -1300.0f, 1150.0f, 0.0f, 0.0f, -1800.0f, 1900.0f, 0, {0, 0}},
    {604, -1150.0f, 1150.0f, 0.0f, 0.0f, -1770.0f, 1770.0f, 1, {6, 0}},
    {604, 0.0f, 0.0f, 0.0f, 0.0f, -1750.0f, 1750.0f, 1, {8, 0}},
    {604, 0.0f, 0.0f, 0.0f, 0.0f, -1670.0f, 1670.0f, 1, {9, 0}},
    {611, -1150.0f, 1150.0f, 0.0f, 0.0f, -1770.0f, 1770.0f, 1, {6, 0}},
    {611, 0.0f, 0.0f, 0.0f, 0.0f, -1750.0f, 1750.0f, 1, {8, 0}},
    {611, 0.0f, 0.0f, 0.0f, 0.0f, -1670.0f, 1670.0f, 1, {9, 0}},
};

int32_t VenueCode() {
  const STADIUMDATA* venue = GameMode_GetVenue();
  return venue ? static_cast<int32_t>(venue->word48 & 0x7FFu) : 0;
}

float ClampAxis(float v, float lo, float hi) { return lo == 0.0f && hi == 0.0f ? v : Clamp(v, lo, hi); }

}  // namespace framing_local

namespace FRL = framing_local;

void CAMERA_FRAME_TRACKING::CopyFrom(CAMERA_OBJECT* other) { Camera_CopyStageKeepLinks(this, other->frame_tracking); }

void CAMERA_FRAME_TRACKING::Update(CAMERA_STATE* in, CAMERA_STATE*, float) {
  CAMERA_OBJECT* camera = in->camera;
  if (!active || !camera || !camera->focus.targets[0].object) return;
  const float f = in->focal_length;
  float F[9]{};
  for (int32_t n = 7; n >= 1; --n) {
    F[n] = Camera_FocalForPreset(camera, n, &in->eye);
    if (!(F[n] > f)) continue;
    if (n == 7) return;
    const float span = F[n] - F[n + 1];
    const float t = span != 0.0f ? FRL::Clamp((f - F[n + 1]) / span, 0.0f, 1.0f) : 1.0f;
    Camera_BlendFramingPresets(&camera->focus, n + 1, n, t);
    return;
  }
}

void Camera_BlendFramingPresets(CAMERA_FOCUS* focus, int32_t a, int32_t b, float t) {
  if (!focus || a <= 0 || a > 9 || b <= 0 || b > 9) return;
  const FRAMING_PRESET& A = FRAMING_PRESETS[a];
  const FRAMING_PRESET& B = FRAMING_PRESETS[b];
  const float s = std::fmax(A.stiffness, B.stiffness);
  if (s > focus->spring.stiffness) {
    focus->spring.stiffness = s;
    focus->spring.damping = std::fmax(A.damping, B.damping);
  }
  focus->lead = B.lead * t + A.lead * (1.0f - t);
  const float dead = B.dead_zone * t + A.dead_zone * (1.0f - t);
  const auto point_of = Camera_GetServices().Overlay_GetObjectPoint;
  for (CAMERA_FOCUS_TARGET& target : focus->targets) {
    for (CAMERA_POINT_RECORD& r : target.points) r = {};
    target.points[0].weight = 1.0f;
    int32_t used = 0;
    for (const FRAMING_SUBJECT& s : A.subjects) {
      if (s.weight == 0.0f || used >= 3) continue;
      target.points[used++] = {s.point_id, s.offset[0], s.offset[1], s.offset[2], s.weight * (1.0f - t)};
    }
    for (const FRAMING_SUBJECT& s : B.subjects) {
      if (s.weight == 0.0f) continue;
      CAMERA_POINT_RECORD* same = nullptr;
      for (int32_t i = 0; i < used; ++i)
        if (target.points[i].point_id == s.point_id) same = &target.points[i];
      if (same) {
        same->weight += s.weight * t;
        same->offset_x += (s.offset[0] - same->offset_x) * t;
        same->offset_y += (s.offset[1] - same->offset_y) * t;
        same->offset_z += (s.offset[2] - same->offset_z) * t;
      } else if (used < 3) {
        target.points[used++] = {s.point_id, s.offset[0], s.offset[1], s.offset[2], s.weight * t};
      }
    }
    target.dead_zone = dead;
    if (target.object && point_of) {
      KZVECTOR4 p[7]{};
      for (int32_t i = 0; i < 7; ++i) point_of(target.object, i, &p[i]);
      const float H = std::fmax(p[3].y, p[4].y) - p[2].y;
      const float K = std::fmin(p[6].y, p[5].y) - (p[0].y - 76.2f);
      const float mix1 = B.extra[0] * t + A.extra[0] * (1.0f - t);
      const float mix2 = B.extra[1] * t + A.extra[1] * (1.0f - t);
      target.offset = {0.0f, std::fmax(H, 0.0f) * mix1 + std::fmax(K, 0.0f) * mix2, 0.0f, 0.0f};
    }
  }
}

const CAMERA_ARENA_CLAMP* Camera_GetArenaClampRows(int32_t* count) {
  if (count) *count = static_cast<int32_t>(sizeof(FRL::kArenaClamp) / sizeof(FRL::kArenaClamp[0]));
  return FRL::kArenaClamp;
}

const CAMERA_ARENA_CLAMP* Camera_FindArenaClamp(int32_t arena, int32_t preset) {
  const CAMERA_ARENA_CLAMP* chosen = nullptr;
  for (const CAMERA_ARENA_CLAMP& row : FRL::kArenaClamp) {
    if (row.arena != arena) continue;
    if (row.preset_count == 0) return &row;
    for (int32_t i = 0; i < row.preset_count; ++i)
      if (row.presets[i] == preset) chosen = &row;
  }
  return chosen;
}

void CAMERA_CLAMPER::Update(CAMERA_STATE*, CAMERA_STATE* out, float) {
  CAMERA_OBJECT* camera = out->camera;
  if (!camera) return;
  const CAMERA_POSITION& position = camera->position;
  if (position.source == CAMERA_POSITION_SITE && (position.site_record.site == 12 || position.site_record.site == 13)) {
    if (out->eye.z < 0.0f) out->focus.z = std::fmax(out->focus.z, out->eye.z + 30.0f);
    else out->focus.z = std::fmin(out->focus.z, out->eye.z - 30.0f);
  }
  const int32_t preset = position.gameplay.preset;
  if (position.source == CAMERA_POSITION_GAMEPLAY && preset == 5) {
    out->eye.y = std::fmax(out->eye.y, 350.0f);
    out->focal_length = std::fmax(out->focal_length, 30.0f);
  } else if (preset != 26) {
    out->focal_length = std::fmax(out->focal_length, 30.0f);
  }
  if (const CAMERA_ARENA_CLAMP* row = Camera_FindArenaClamp(FRL::VenueCode(), preset)) {
    out->eye.x = FRL::ClampAxis(out->eye.x, row->x_min, row->x_max);
    out->eye.y = FRL::ClampAxis(out->eye.y, row->y_min, row->y_max);
    out->eye.z = FRL::ClampAxis(out->eye.z, row->z_min, row->z_max);
  }
}
