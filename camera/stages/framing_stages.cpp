#include "camera/stages/framing_stages.h"

#include <cmath>

#include "camera/core/camera_lens.h"
#include "camera/core/camera_object.h"
#include "camera/core/camera_system.h"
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

// --- frame offset -----------------------------------------------------------

namespace framing_local {
constexpr KZVECTOR4 kZero{0.0f, 0.0f, 0.0f, 0.0f};
float Length(const KZVECTOR4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
KZVECTOR4 Sub(const KZVECTOR4& a, const KZVECTOR4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }
float Dot(const KZVECTOR4& a, const KZVECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
void Jump(SPRING_VECTOR& s) {
  s.position = s.target;
  s.velocity = kZero;
}
}  // namespace framing_local

void CAMERA_FRAME_OFFSET::Reset() {
  enabled = 1;
  manual = 0;
  snap = 1;
  offset[0] = offset[1] = 0.0f;
  automatic_spring.Init(&FRL::kZero, 4.0f, 4.0f);
  manual_spring.Init(&FRL::kZero, 64.0f, 16.0f);
  move_curve = 0;
  move_duration = move_remaining = 0.0f;
  move_offset[0] = move_offset[1] = 0.0f;
}

void CAMERA_FRAME_OFFSET::CopyFrom(CAMERA_OBJECT* other) { Camera_CopyStageKeepLinks(this, other->frame_offset); }

void CAMERA_FRAME_OFFSET::Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
  CAMERA_OBJECT* camera = in->camera;
  if (!enabled || !camera || camera->position.source == CAMERA_POSITION_GAMEPLAY) return;
  if (!(in->focal_length > 0.0f)) return;
  const CAMERA_SERVICES& sv = Camera_GetServices();
  const float W = 36.0f * FRL::Length(FRL::Sub(in->focus, in->eye)) / in->focal_length;
  const float H = W * 2.0f / 3.0f;
  KZVECTOR4 right, up, forward;
  Camera_GetStateBasis(camera, &in->focus, &in->eye, &right, &up, &forward);
  if (!manual) {
    offset[0] = offset[1] = 0.0f;
    if (sv.Overlay_GetPlayingReel && sv.Overlay_GetPlayingReel()) {
      const float h = FRL::Clamp(std::fabs(in->focus.x * 0.001312336f), 0.0f, 1.0f);
      const float x = std::fabs(right.x) * 0.4f * h;
      offset[0] = (in->focus.x > 0.0f) != (in->focus.z - in->eye.z > 0.0f) ? x : -x;
    }
    if (camera->focus.targets[0].kind == 6)
      offset[1] = (FRL::Clamp(in->focus.y, 0.0f, 487.68f) - 182.88f) / (487.68f - 182.88f) * 0.3f * up.y;
  }
  float lifted[2] = {offset[0], offset[1]};
  if (sv.Overlay_ScorebugWantsRoom && sv.Overlay_ScorebugWantsRoom()) lifted[1] -= 0.1f;
  else if (sv.Overlay_IsClipboardPanelOpen && sv.Overlay_IsClipboardPanelOpen()) lifted[1] -= 0.3f;
  const float progress = move_duration != 0.0f ? FRL::Clamp(1.0f - move_remaining / move_duration, 0.0f, 1.0f) : 1.0f;
  const float f = Camera_Ease(move_curve, progress);
  move_remaining -= dt;
  const KZVECTOR4 target{offset[0] + f * (move_offset[0] - offset[0]) + lifted[0],
                         offset[1] + f * (move_offset[1] - offset[1]) + lifted[1], 0.0f, 0.0f};
  SPRING_VECTOR& spring = manual ? manual_spring : automatic_spring;
  spring.target = target;
  spring.Update(dt);
  KZVECTOR4 b = spring.position;
  if (snap) {
    manual_spring.target = automatic_spring.target = target;
    FRL::Jump(manual_spring);
    FRL::Jump(automatic_spring);
    b = manual_spring.position;
    snap = 0;
  }
  out->focus = {in->focus.x - W * b.x * right.x - H * b.y * up.x, in->focus.y - W * b.x * right.y - H * b.y * up.y,
                in->focus.z - W * b.x * right.z - H * b.y * up.z, in->focus.w};
}

void Camera_StartFrameOffsetMove(CAMERA_FRAME_OFFSET* stage, int32_t curve, float seconds, float x, float y) {
  if (!stage) return;
  stage->move_curve = curve;
  stage->move_duration = stage->move_remaining = seconds;
  stage->move_offset[0] = x;
  stage->move_offset[1] = y;
  stage->enabled = 1;
  stage->manual = 1;
}

void Camera_SetShotFrameOffset(float x, float y) {
  CAMERA_OBJECT* camera = Camera_GetCurrentCamera();
  if (!camera) return;
  camera->frame_offset.manual = 1;
  camera->frame_offset.offset[0] = x;
  camera->frame_offset.offset[1] = y;
}

// --- dual focus monitor -----------------------------------------------------

void CAMERA_DUAL_FOCUS_MONITOR::Reset() {
  enabled = 1;
  running_time = 0.0f;
  shift_spring.Init(&FRL::kZero, 4.0f, 4.0f);
  shift = FRL::kZero;
  zoom_factor = 1.0f;
  in_frame[0] = in_frame[1] = in_frame[2] = 1;
  hold_timer = 3.4028235e38f;
  drop_time = 1.5f;
  rejoin_time = 0.5f;
  zoom_rate = 1.0f;
  minimum_zoom = 0.9f;
  horizontal_margin = vertical_margin = 0.2f;
  frame_fraction = 0.7f;
  maximum_distance = 2000.0f;
}

void CAMERA_DUAL_FOCUS_MONITOR::Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
  CAMERA_OBJECT* camera = in->camera;
  if (!enabled || dt == 0.0f || !camera) return;
  const CAMERA_FOCUS& focus = camera->focus;
  const float f = in->focal_length * zoom_factor;
  if (!(f > 0.0f)) return;
  const KZVECTOR4& E = in->eye;
  const KZVECTOR4& F = focus.output_point;
  const float d = FRL::Length(FRL::Sub(F, E));
  const float W = 36.0f * d / f;
  float h = 0.0f, v = 0.0f;
  shift = FRL::kZero;
  const float r = zoom_rate * 0.04f;
  const float grow = std::pow(1.0f + r, dt);
  float z = grow;
  float allowed = frame_fraction * 2.0f / 3.0f;
  const CAMERA_FOCUS_TARGET& first = focus.targets[0];
  const float M = first.object && !(first.dead_zone > 60.96f) ? first.dead_zone : 60.96f;
  const int32_t count = focus.target_count < 3 ? focus.target_count : 3;
  for (int32_t n = 1; n < count; ++n) {
    const KZVECTOR4& P = focus.targets[n].point;
    if (P.x == 0.0f && P.y == 0.0f && P.z == 0.0f) continue;
    const KZVECTOR4 V = FRL::Sub(P, F);
    const float k = 1.0f / static_cast<float>(n + 1);
    const KZVECTOR4 between{in->focus.x + (P.x - in->focus.x) * k, in->focus.y + (P.y - in->focus.y) * k,
                            in->focus.z + (P.z - in->focus.z) * k, 1.0f};
    KZVECTOR4 right, up, forward;
    Camera_ComputeBasis(&between, &E, &camera->position.up, &right, &up, &forward);
    const float x = FRL::Dot(V, right), y = FRL::Dot(V, up);
    const float d2 = std::fmin(FRL::Length(FRL::Sub(P, E)), d);
    const float W2 = 36.0f * d2 / f;
    const float K = 36.0f * d2 / (f * std::fmax(minimum_zoom, 1.0f / (1.0f + r)));
    if (K > 0.0f) allowed = std::fmin(allowed, M / K);
    const bool fits = FRL::Length(V) <= maximum_distance && K > 0.0f && std::fabs(x) / K <= frame_fraction &&
                      std::fabs(y) / K <= allowed;
    if (!fits) {
      if (!in_frame[n]) continue;
      if (hold_timer >= drop_time) {
        hold_timer = 0.0f;
        in_frame[n] = 0;
        continue;
      }
    } else if (!in_frame[n]) {
      if (!(hold_timer >= rejoin_time)) continue;
      hold_timer = 0.0f;
    }
    in_frame[n] = 1;
    z = W2 > 0.0f && (std::fabs(x) / W2 > frame_fraction || std::fabs(y) / W2 > frame_fraction * 0.5f)
            ? std::pow(1.0f - r, dt)
            : 1.0f;
    if (W2 > 0.0f) {
      const float a = x * 0.5f / W2;
      h = x < 0.0f ? std::fmin(h, a) : std::fmax(h, a);
      h = FRL::Clamp(h, -(0.5f - horizontal_margin), 0.5f - horizontal_margin);
      const float b = y * 0.5f / W2;
      v = y < 0.0f ? std::fmin(v, b) : std::fmax(v, b);
      v = FRL::Clamp(v, -(0.5f - vertical_margin), 0.5f - vertical_margin);
    }
    shift = {shift.x + h * W * right.x + v * W * up.x, shift.y + h * W * right.y + v * W * up.y,
             shift.z + h * W * right.z + v * W * up.z, 0.0f};
  }
  shift_spring.target = shift;
  shift_spring.Update(dt);
  if (running_time == 0.0f) FRL::Jump(shift_spring);
  running_time += dt;
  hold_timer += dt;
  out->focus = {in->focus.x + shift_spring.position.x, in->focus.y + shift_spring.position.y,
                in->focus.z + shift_spring.position.z, in->focus.w};
  zoom_factor = std::fmin(zoom_factor * z, 1.0f);
  out->focal_length = in->focal_length * zoom_factor;
}
