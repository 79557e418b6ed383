#include "camera/core/camera_object.h"

#include <cmath>
#include <initializer_list>

#include "camera/core/camera_lens.h"
#include "camera/core/camera_module.h"
#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "engine/math/angle.h"
#include "league/game_mode/settings/game_settings.h"

namespace camera_object_local {

float Length3(const KZVECTOR4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

KZVECTOR4 Unit(const KZVECTOR4& v) {
  const float l = Length3(v);
  if (!(l > 0.0f)) return {0.0f, 0.0f, 0.0f, 0.0f};
  return {v.x / l, v.y / l, v.z / l, 0.0f};
}

KZVECTOR4 Cross(const KZVECTOR4& a, const KZVECTOR4& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}

// The linked stages in run order.
CAMERA_PIPELINE_STAGE* const* RunOrder(CAMERA_OBJECT* c, CAMERA_PIPELINE_STAGE** out) {
  CAMERA_PIPELINE_STAGE* order[21] = {
      &c->focus,          &c->focus_stabilizer, &c->focus_animator,     &c->focus_blend,  &c->position,
      &c->position_animator, &c->position_blend, &c->lens,             &c->lens_stabilizer, &c->lens_animator,
      &c->lens_blend,     &c->frame_tracking,   &c->focus_adjustment,   &c->frame_offset, &c->dual_focus_monitor,
      &c->user_control,   &c->depth_of_field,   &c->color_effects,      &c->handheld_effect, &c->shake,
      &c->clamper};
  for (int i = 0; i < 21; ++i) out[i] = order[i];
  return out;
}

void StoreHeading(CAMERA_OBJECT* c) {
  const CAMERA_STATE& s = c->pipeline.running;
  c->heading = static_cast<int32_t>(Util_Atan2Angle16(s.focus.x - s.eye.x, s.focus.z - s.eye.z));
}

int32_t RunOnce(CAMERA_OBJECT* c, float dt) {
  Camera_RunPipeline(&c->pipeline, c, dt);
  Camera_UpdateObject(c);
  StoreHeading(c);
  return c->heading;
}

constexpr float kMinimumFocal = 2.0f;

}  // namespace camera_object_local

CAMERA_OBJECT::CAMERA_OBJECT() {
  CAMERA_PIPELINE_STAGE* order[21];
  camera_object_local::RunOrder(this, order);
  for (CAMERA_PIPELINE_STAGE* s : order) s->received.camera = this;
  for (CAMERA_PIPELINE_STAGE* s : {static_cast<CAMERA_PIPELINE_STAGE*>(&focus_blend.focus),
                                   static_cast<CAMERA_PIPELINE_STAGE*>(&focus_blend.stabilizer),
                                   static_cast<CAMERA_PIPELINE_STAGE*>(&focus_blend.animator),
                                   static_cast<CAMERA_PIPELINE_STAGE*>(&focus_blend.adjustment),
                                   static_cast<CAMERA_PIPELINE_STAGE*>(&focus_blend.frame_tracking),
                                   static_cast<CAMERA_PIPELINE_STAGE*>(&position_blend.position),
                                   static_cast<CAMERA_PIPELINE_STAGE*>(&position_blend.animator),
                                   static_cast<CAMERA_PIPELINE_STAGE*>(&lens_blend.lens),
                                   static_cast<CAMERA_PIPELINE_STAGE*>(&lens_blend.stabilizer),
                                   static_cast<CAMERA_PIPELINE_STAGE*>(&lens_blend.animator)})
    s->received.camera = this;
  for (CAMERA_FOCUS_TARGET& t : focus.targets) t.Clear();
  Camera_InitPipeline(&pipeline);
  Gfx_InitPerspectiveView(&view, nullptr);
}

void Camera_InitPipeline(CAMERA_PIPELINE* p) {
  p->first = CAMERA_STATE{};
  p->running = CAMERA_STATE{};
  p->first.focal_length = 40.0f;
  p->running.focal_length = 40.0f;
  p->head = nullptr;
  p->tail = nullptr;
}

void Camera_AppendStage(CAMERA_PIPELINE* p, CAMERA_PIPELINE_STAGE* stage) {
  if (!p || !stage) return;
  CAMERA_PIPELINE_STAGE* const last = p->tail;
  stage->previous = last;
  stage->next = last ? last->next : nullptr;
  if (last) {
    if (last->next) last->next->previous = stage;
    last->next = stage;
  }
  if (!stage->previous) p->head = stage;
  if (!stage->next) p->tail = stage;
}

void Camera_RunPipeline(CAMERA_PIPELINE* p, CAMERA_OBJECT* camera, float dt) {
  if (!p || !camera) return;
  p->first.camera = camera;
  p->running.camera = camera;
  CAMERA_STATE in = p->running;
  CAMERA_STATE out = p->running;
  for (CAMERA_PIPELINE_STAGE* s = p->head; s; s = s->next) {
    s->Update(&in, &out, dt);
    s->received = in;
    s->produced = out;
    in = out;
  }
  p->running = out;
}

void Camera_ComputeBasis(const KZVECTOR4* focus, const KZVECTOR4* eye, const KZVECTOR4* up, KZVECTOR4* right,
                         KZVECTOR4* out_up, KZVECTOR4* forward) {
  using namespace camera_object_local;
  const KZVECTOR4 f = Unit({focus->x - eye->x, focus->y - eye->y, focus->z - eye->z, 0.0f});
  const KZVECTOR4 r = Unit(Cross(f, *up));
  const KZVECTOR4 u = Cross(r, f);
  if (right) *right = r;
  if (out_up) *out_up = u;
  if (forward) *forward = f;
}

void Camera_GetStateBasis(const CAMERA_OBJECT* camera, const KZVECTOR4* focus, const KZVECTOR4* eye,
                          KZVECTOR4* right, KZVECTOR4* up, KZVECTOR4* forward) {
  const KZVECTOR4 world_up{0.0f, 1.0f, 0.0f, 0.0f};
  Camera_ComputeBasis(focus, eye, camera ? &camera->position.up : &world_up, right, up, forward);
}

int32_t Camera_ResetObject(CAMERA_OBJECT* c) {
  if (!c) return 0;
  c->time = 0.0f;
  CAMERA_PIPELINE_STAGE* const member_order[21] = {
      &c->focus,         &c->focus_stabilizer,  &c->focus_animator,  &c->focus_adjustment, &c->focus_blend,
      &c->position,      &c->position_animator, &c->position_blend,  &c->lens,             &c->lens_stabilizer,
      &c->lens_animator, &c->lens_blend,        &c->frame_tracking,  &c->frame_offset,     &c->dual_focus_monitor,
      &c->user_control,  &c->depth_of_field,    &c->color_effects,   &c->handheld_effect,  &c->shake,
      &c->clamper};
  for (CAMERA_PIPELINE_STAGE* s : member_order) s->SetDefaults();
  Camera_InitPipeline(&c->pipeline);
  CAMERA_PIPELINE_STAGE* order[21];
  camera_object_local::RunOrder(c, order);
  for (CAMERA_PIPELINE_STAGE* s : order) {
    s->previous = nullptr;
    s->next = nullptr;
  }
  for (CAMERA_PIPELINE_STAGE* s : order) Camera_AppendStage(&c->pipeline, s);
  if (const auto aspect = Camera_GetServices().VelkoMenu_ApplyViewAspect) aspect(&c->view);
  return camera_object_local::RunOnce(c, 0.0f);
}

void Camera_ResetStages(CAMERA_OBJECT* c) {
  for (CAMERA_PIPELINE_STAGE* s = c ? c->pipeline.head : nullptr; s; s = s->next) s->Reset();
}
void Camera_CutStages(CAMERA_OBJECT* c) {
  for (CAMERA_PIPELINE_STAGE* s = c ? c->pipeline.head : nullptr; s; s = s->next) s->Cut();
}
void Camera_CopyStages(CAMERA_OBJECT* c, CAMERA_OBJECT* other) {
  if (!other) return;
  for (CAMERA_PIPELINE_STAGE* s = c ? c->pipeline.head : nullptr; s; s = s->next) s->CopyFrom(other);
}

void Camera_SetViewLook(GFX_VIEW* view, const KZVECTOR4* focus, const KZVECTOR4* eye, const KZVECTOR4* up,
                        float focal_length) {
  KZVECTOR4 right, u, forward;
  Camera_ComputeBasis(focus, eye, up, &right, &u, &forward);
  view->SetOrientation(eye, &forward, &u, &right);
  const float zoom = Camera_ZoomForFocalLength(focal_length);
  if (const auto set = Camera_GetServices().VelkoMenu_SetViewZoom) set(view, zoom);
  else view->SetXScale(1, zoom);
}

void Camera_UpdateObject(CAMERA_OBJECT* c) {
  using namespace camera_object_local;
  if (!c) return;
  const CAMERA_STATE& s = c->pipeline.running;
  const float d = Length3({s.focus.x - s.eye.x, s.focus.y - s.eye.y, s.focus.z - s.eye.z, 0.0f});
  // Without a direction from the eye to the focus (or with a value that is
  // not a number) the view keeps its previous look.
  if (!(d > 0.0f) || !std::isfinite(d) || !std::isfinite(s.focal_length)) return;
  const float f = s.focal_length < kMinimumFocal ? kMinimumFocal : s.focal_length;
  KZVECTOR4 right, up, forward;
  Camera_ComputeBasis(&s.focus, &s.eye, &c->position.up, &right, &up, &forward);
  const int16_t r = static_cast<int16_t>(static_cast<int32_t>(static_cast<float>(s.roll) * 0.5f));
  const float theta = static_cast<float>(r) * KZANGLE_TO_RADIANS;
  const float cs = std::cos(theta), sn = std::sin(theta);
  c->rolled_up = {cs * up.x + sn * right.x, cs * up.y + sn * right.y, cs * up.z + sn * right.z, 0.0f};
  Camera_SetViewLook(&c->view, &s.focus, &s.eye, &c->rolled_up, f);
  GFX_VIEW_BOX box = c->view.clip_box;
  const float by_distance = std::fmin(std::fmax(15.24f + (d - 200.0f) * 984.76f / 19800.0f, 15.24f), 1000.0f);
  const float by_focal = std::fmin(std::fmax(91.44f + (f - 50.0f) * 908.56f / 450.0f, 91.44f), 1000.0f);
  box.first[2] = -std::fmin(by_distance, by_focal);
  const float near_override = Camera_GetNearPlaneOverride(c);
  if (near_override > 0.0f) box.first[2] = -near_override;
  if (GameMode_GetPlayType() == 6 && box.second[2] >= -120000.0f) box.second[2] = -120000.0f;
  c->view.SetClipRect(&box);
}

void Camera_AdvanceCamera(CAMERA_OBJECT* c, float dt) {
  if (!c) return;
  c->time += dt;
  camera_object_local::RunOnce(c, dt);
}

int32_t Camera_UpdateCamera(CAMERA_OBJECT* c) {
  if (!c) return 0;
  camera_object_local::RunOnce(c, 0.0f);
  Camera_CutStages(c);
  const int32_t heading = camera_object_local::RunOnce(c, 0.0f);
  c->time = 0.0f;
  return heading;
}

void Camera_SetShotFocalLength(float focal_length) {
  CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  if (!c) return;
  c->lens.source = 0;
  c->lens.focal_length = focal_length;
  c->lens.multiplier = 1.0f;
  camera_object_local::RunOnce(c, 0.0f);
}

void Camera_SetShotFrameWidth(float frame_width) {
  CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  if (!c) return;
  c->lens.source = 1;
  c->lens.frame_width = frame_width;
  c->lens.multiplier = 1.0f;
  camera_object_local::RunOnce(c, 0.0f);
}

void Camera_SetShotFramingPreset(int32_t preset) {
  CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  if (!c) return;
  c->lens.source = 2;
  c->lens.preset = preset;
  c->lens.multiplier = 1.0f;
  Camera_SetFramingPreset(&c->focus, preset);
  Camera_UpdateCamera(c);
}

float Camera_GetFocusToPositionDistance(const CAMERA_OBJECT* c) {
  if (!c) return 0.0f;
  const KZVECTOR4& a = c->focus.output_point;
  const KZVECTOR4& b = c->position.position;
  return camera_object_local::Length3({a.x - b.x, a.y - b.y, a.z - b.z, 0.0f});
}

float Camera_GetFrameWidth(const CAMERA_OBJECT* c) {
  if (!c) return 0.0f;
  const CAMERA_STATE& s = c->pipeline.running;
  const float d = camera_object_local::Length3({s.focus.x - s.eye.x, s.focus.y - s.eye.y, s.focus.z - s.eye.z, 0.0f});
  const float f = s.focal_length < camera_object_local::kMinimumFocal ? camera_object_local::kMinimumFocal
                                                                      : s.focal_length;
  return d * 36.0f / f;
}

void Camera_BlendCameraToGameplay(CAMERA_OBJECT* c, int32_t curve, float seconds) {
  if (!c) return;
  Camera_StartFocusBlendToSource(&c->focus_blend, c, c->focus.targets[0].kind, curve, seconds);
  Camera_StartPositionBlendInPlace(&c->position_blend, c, curve, seconds);
  Camera_StartLensBlendToWidth(&c->lens_blend, c, c->lens.frame_width, curve, seconds);
  Camera_SetFocusSource(&c->focus, 2);
  Camera_SetPositionSource(&c->position, CAMERA_POSITION_GAMEPLAY, c);
  c->lens.source = 3;
  c->lens.multiplier = 1.0f;
  c->focus.Cut();
  c->position.Cut();
  c->lens.Cut();
}
