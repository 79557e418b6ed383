#include "camera/stages/position_stages.h"

#include <cmath>

#include "camera/core/camera_lens.h"
#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "camera/core/context_objects.h"
#include "camera/sites/site_table.h"
#include "engine/math/angle.h"

namespace position_local {

KZVECTOR4 Sub(const KZVECTOR4& a, const KZVECTOR4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }
KZVECTOR4 Add(const KZVECTOR4& a, const KZVECTOR4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w}; }
KZVECTOR4 Scale(const KZVECTOR4& a, float s) { return {a.x * s, a.y * s, a.z * s, 0.0f}; }
float Length(const KZVECTOR4& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr KZVECTOR4 kWorldUp{0.0f, 1.0f, 0.0f, 0.0f};

// The heading of the focus's first subject (by its context id).
int32_t SubjectHeading(CAMERA_OBJECT* camera) {
  if (!camera) return 0;
  const CAMERA_SERVICES& sv = Camera_GetServices();
  const CAMERA_FOCUS_TARGET& t = camera->focus.targets[0];
  if (t.object) return sv.Overlay_GetObjectHeading ? sv.Overlay_GetObjectHeading(t.object) : 0;
  int32_t heading = 0;
  Camera_GetContextObjectHeading(camera, t.kind, &heading);
  return heading;
}

KZVECTOR4 Turn(const KZVECTOR4& v, int32_t heading) {
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(heading, &s, &c);
  return {c * v.x + s * v.z, v.y, c * v.z - s * v.x, v.w};
}

}  // namespace position_local

void CAMERA_POSITION::Reset() {
  offset = {};
  roll = 0;
  for (CameraValueModifier& m : modifiers) m.enabled = 0;
}

void CAMERA_POSITION::SetDefaults() {
  source = CAMERA_POSITION_SITE;
  fixed_object = nullptr;
  offset_record = {};
  site_record = {};
  site_record.site = 0;
  site_record.entry = Camera_GetSiteEntry(0);
  site_record.point = site_record.entry->initial_point;
  site_record.box_min = site_record.entry->box_min;
  site_record.box_max = site_record.entry->box_max;
  site_record.up = position_local::kWorldUp;
  gameplay.Reset();
  orbit = {};
  orbit.reference = {0.0f, 0.0f, 0.0f, 1.0f};
  attached = -1;
  up = position_local::kWorldUp;
  Reset();
}

void CAMERA_POSITION::CopyFrom(CAMERA_OBJECT* other) { Camera_CopyStageKeepLinks(this, other->position); }

void Camera_StepSite(CAMERA_POSITION_SITE_RECORD* r, CAMERA_OBJECT* camera, float dt) {
  using namespace position_local;
  (void)dt;
  if (r->entry) {
    r->point.x = std::fmin(std::fmax(r->point.x, r->box_min.x), r->box_max.x);
    r->point.y = std::fmin(std::fmax(r->point.y, r->box_min.y), r->box_max.y);
    r->point.z = std::fmin(std::fmax(r->point.z, r->box_min.z), r->box_max.z);
  }
  r->point.w = 1.0f;
  r->up = kWorldUp;
  if (!camera) return;
  const KZVECTOR4 d = Sub(r->point, camera->focus.output_point);
  const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
  const float e = static_cast<float>(static_cast<int32_t>(Util_Atan2Angle16(d.y, horizontal))) * 0.005493164f;
  if (!(e > 85.0f)) return;
  const float u = Clamp((e - 85.0f) * 0.25f, 0.0f, 1.0f);
  const float x = r->point.x, z = r->point.z;
  KZVECTOR4 h;
  if (std::fabs(x) > std::fabs(z)) h = x < 0.0f ? KZVECTOR4{1.0f, 0.0f, 0.0f, 0.0f} : KZVECTOR4{-1.0f, 0.0f, 0.0f, 0.0f};
  else h = z < 0.0f ? KZVECTOR4{0.0f, 0.0f, 1.0f, 0.0f} : KZVECTOR4{0.0f, 0.0f, -1.0f, 0.0f};
  r->up = {kWorldUp.x + u * (h.x - kWorldUp.x), kWorldUp.y + u * (h.y - kWorldUp.y),
           kWorldUp.z + u * (h.z - kWorldUp.z), 0.0f};
}

void CAMERA_POSITION::Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
  using namespace position_local;
  const CAMERA_SERVICES& sv = Camera_GetServices();
  CAMERA_OBJECT* camera = in->camera;
  switch (source) {
    case CAMERA_POSITION_OBJECT:
      if (fixed_object && sv.Overlay_GetObjectPoint) sv.Overlay_GetObjectPoint(fixed_object, 0, &position);
      break;
    case CAMERA_POSITION_OFFSET: {
      KZVECTOR4 o = offset_record.offset;
      if (offset_record.rotate) o = Turn(o, SubjectHeading(camera));
      KZVECTOR4 result = Add(in->focus, Add({o.x, o.y, o.z, 0.0f}, Scale(in->focus_velocity, offset_record.lead)));
      result.y = std::fmax(result.y, offset_record.minimum_height);
      result.w = 1.0f;
      offset_record.result = result;
      position = result;
      break;
    }
    case CAMERA_POSITION_GAMEPLAY:
      gameplay.Solve(in, out, dt);
      position = gameplay.eye;
      up = gameplay.up;
      break;
    case CAMERA_POSITION_SITE:
      Camera_StepSite(&site_record, camera, dt);
      position = site_record.point;
      up = site_record.up;
      break;
    case CAMERA_POSITION_ORBIT: {
      const float theta = static_cast<float>(orbit.angle) * KZANGLE_TO_RADIANS;
      const float h = orbit.distance * std::cos(theta);
      KZVECTOR4 d = Sub(orbit.reference, in->focus);
      d.y = 0.0f;
      if (d.x == 0.0f && d.z == 0.0f) d = {1.0f, 0.0f, 1.0f, 0.0f};
      const float l = Length(d);
      KZVECTOR4 result = Sub(in->focus, Scale(d, h / l));
      result.y += orbit.distance * std::sin(theta) + orbit.height;
      result.w = 1.0f;
      orbit.result = result;
      position = result;
      break;
    }
    case CAMERA_POSITION_ATTACHED:
      if (sv.Overlay_GetObjectPoint)
        if (const CAMERA_GAME_OBJECT* o = Camera_ResolveContextObject(camera, attached))
          sv.Overlay_GetObjectPoint(o, 2, &position);
      break;
    default:
      break;
  }
  position.w = 1.0f;
  KZVECTOR4 eye = position;
  for (const CameraValueModifier& m : modifiers) Camera_ApplyValueModifier(&m, &eye, &eye);
  out->eye = Add(eye, {offset.x, offset.y, offset.z, 0.0f});
  out->eye.w = 1.0f;
  out->roll = roll;
}

void CAMERA_POSITION_ANIMATOR::Reset() {
  running = 0;
  accumulated = {};
  for (CAMERA_POSITION_CHANNEL& c : channels) {
    c = {};
    c.duration = CAMERA_FLOAT_MAX;
  }
  minimum_distance = 100.0f;
}

void CAMERA_POSITION_ANIMATOR::Cut() {
  for (CAMERA_POSITION_CHANNEL& c : channels) c.active = 0;
}

void CAMERA_POSITION_ANIMATOR::CopyFrom(CAMERA_OBJECT* other) {
  Camera_CopyStageKeepLinks(this, other->position_animator);
  for (CAMERA_POSITION_CHANNEL& c : channels) c.elapsed = 0.0f;
}

void CAMERA_POSITION_ANIMATOR::Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
  using namespace position_local;
  for (const CAMERA_POSITION_CHANNEL& c : channels)
    if (c.active) running = 1;
  if (!running) return;
  KZVECTOR4 P = Add(in->eye, accumulated);
  P.w = 1.0f;
  const float d0 = Length(Sub(in->focus, P));
  KZVECTOR4 right, up, forward;
  Camera_GetStateBasis(in->camera, &in->focus, &P, &right, &up, &forward);
  KZVECTOR4 steps{};
  for (int i = 0; i < 8; ++i) {
    CAMERA_POSITION_CHANNEL& c = channels[i];
    if (c.elapsed >= c.duration) c.active = 0;
    if (!c.active) continue;
    c.elapsed += dt;
    const float in_ramp = c.ramp_in > 0.0f ? std::fmin(c.elapsed / c.ramp_in, 1.0f) : 1.0f;
    const float out_ramp =
        c.ramp_out > 0.0f ? Clamp(1.0f - (c.elapsed - (c.duration - c.ramp_out)) / c.ramp_out, 0.0f, 1.0f) : 1.0f;
    const float s = dt * in_ramp * out_ramp;
    switch (i) {
      case 0:
        steps = Add(steps, Scale(c.vector, s));
        break;
      case 1: {
        const float dx = P.x - in->focus.x, dz = P.z - in->focus.z;
        const int32_t a = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
        const float r = std::sqrt(dx * dx + dz * dz);
        const int32_t a2 = a + static_cast<int32_t>(std::lround(c.vector.x * s * 65536.0f / 360.0f));
        const float r2 = r + c.vector.y * s;
        float sn = 0.0f, cs = 1.0f;
        Util_AngleSinCos(a2, &sn, &cs);
        const KZVECTOR4 moved{in->focus.x + sn * r2, P.y + c.vector.z * s, in->focus.z + cs * r2, 1.0f};
        steps = Add(steps, Sub(moved, P));
        break;
      }
      case 2:
        steps = Add(steps, Scale(forward, c.vector.x * s));
        break;
      case 3:
        steps = Add(steps, Scale(forward, -c.vector.x * s));
        break;
      case 4:
        steps = Add(steps, Scale(right, -c.vector.x * s));
        break;
      case 5:
        steps = Add(steps, Scale(right, c.vector.x * s));
        break;
      case 6:
        steps = Add(steps, Scale(up, c.vector.x * s));
        break;
      default:
        steps = Add(steps, Scale(up, -c.vector.x * s));
        break;
    }
  }
  KZVECTOR4 Q = Add(P, steps);
  Q.w = 1.0f;
  const float d = Length(Sub(in->focus, Q));
  if (d < d0 && d < minimum_distance) {
    running = 0;
    out->eye = P;
    return;
  }
  accumulated = Add(accumulated, steps);
  accumulated.w = 0.0f;
  out->eye = Q;
}

void CAMERA_POSITION_BLEND::SetDefaults() {
  position.SetDefaults();
  animator.SetDefaults();
  Reset();
}

void CAMERA_POSITION_BLEND::Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
  using namespace position_local;
  if (!active || !in->camera) return;
  CAMERA_OBJECT* camera = in->camera;
  CAMERA_STATE a = camera->position.received;
  a.camera = camera;
  CAMERA_PIPELINE_STAGE* const chain[2] = {&position, &animator};
  Camera_RunStageChain(chain, &a, dt);
  elapsed += dt;
  const float t = Camera_BlendProgress(elapsed, duration);
  const float c = Camera_Ease(curve, t);
  out->focus = Add(a.focus, Scale(Sub(in->focus, a.focus), c));
  out->focus.w = 1.0f;
  out->eye = Add(a.eye, Scale(Sub(in->eye, a.eye), c));
  out->eye.w = 1.0f;
  const int32_t lo_roll = a.roll < in->roll ? a.roll : in->roll, hi_roll = a.roll < in->roll ? in->roll : a.roll;
  int32_t roll = a.roll + static_cast<int32_t>(static_cast<float>(in->roll - a.roll) * c);
  out->roll = roll < lo_roll ? lo_roll : (roll > hi_roll ? hi_roll : roll);
  const float lo_f = std::fmin(a.focal_length, in->focal_length), hi_f = std::fmax(a.focal_length, in->focal_length);
  out->focal_length = Clamp(a.focal_length + c * (in->focal_length - a.focal_length), lo_f, hi_f);
  previous_output = out->eye;
  if (t >= 1.0f) Reset();
}

void Camera_SetPositionSource(CAMERA_POSITION* p, int32_t source, CAMERA_OBJECT* camera) {
  if (!p) return;
  p->source = source;
  for (CameraValueModifier& m : p->modifiers) m.enabled = 0;
  if (source == CAMERA_POSITION_OFFSET) {
    p->offset_record.result = p->position;
    const KZVECTOR4 focus = camera ? camera->focus.output_point : KZVECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    p->offset_record.offset = position_local::Sub(p->position, focus);
    p->offset_record.lead = 0.0f;
    p->offset_record.rotate = 0;
  }
  if (!camera) return;
  camera->depth_of_field.enabled = source == CAMERA_POSITION_GAMEPLAY ? 0 : 1;
  int32_t handheld = source == CAMERA_POSITION_GAMEPLAY ? 0 : 1;
  if (source == CAMERA_POSITION_SITE && p->site_record.entry) handheld = p->site_record.entry->handheld_preset;
  Camera_SetHandheldPreset(&camera->handheld_effect, handheld);
}

void Camera_SetPositionPoint(CAMERA_POSITION* p, const KZVECTOR4* point, CAMERA_OBJECT* camera) {
  if (!p || !point) return;
  Camera_SetPositionSource(p, CAMERA_POSITION_POINT, camera);
  p->position = *point;
  p->position.w = 1.0f;
  p->up = position_local::kWorldUp;
}

void Camera_SetPositionOffset(CAMERA_POSITION* p, const KZVECTOR4* offset, CAMERA_OBJECT* camera) {
  if (!p || !offset) return;
  Camera_SetPositionSource(p, CAMERA_POSITION_OFFSET, camera);
  p->offset_record.offset = *offset;
  p->offset_record.rotate = 0;
  p->up = position_local::kWorldUp;
}

void Camera_SetPositionGameplay(CAMERA_POSITION* p, int32_t preset, CAMERA_OBJECT* camera) {
  if (!p) return;
  Camera_SetPositionSource(p, CAMERA_POSITION_GAMEPLAY, camera);
  p->gameplay.SetPreset(preset);
  if (camera) Camera_AdvanceCamera(camera, 0.0f);
  p->position = p->gameplay.eye;
  p->up = p->gameplay.up;
}

void Camera_SetPositionSite(CAMERA_POSITION* p, int32_t site, CAMERA_OBJECT* camera, int32_t argument) {
  if (!p || site < 0 || site >= CAMERA_SITE_COUNT) return;
  CAMERA_POSITION_SITE_RECORD& r = p->site_record;
  r.site = site;
  r.entry = Camera_GetSiteEntry(site);
  r.argument = argument;
  r.point = r.entry->initial_point;
  r.box_min = r.entry->box_min;
  r.box_max = r.entry->box_max;
  Camera_SetPositionSource(p, CAMERA_POSITION_SITE, camera);
  if (r.entry->update) r.entry->update(&r, r.entry, camera, argument);
  Camera_StepSite(&p->site_record, camera, 0.0f);
  p->position = p->site_record.point;
  p->up = p->site_record.up;
}

void Camera_SetPositionOrbit(CAMERA_POSITION* p, const KZVECTOR4* reference, int32_t angle, float distance,
                             float height, CAMERA_OBJECT* camera) {
  if (!p) return;
  Camera_SetPositionSource(p, CAMERA_POSITION_ORBIT, camera);
  if (reference) p->orbit.reference = *reference;
  p->orbit.angle = angle;
  p->orbit.distance = distance;
  p->orbit.height = height;
  p->up = position_local::kWorldUp;
}

void Camera_SetPositionAttached(CAMERA_POSITION* p, int32_t context_object, CAMERA_OBJECT* camera) {
  if (!p) return;
  Camera_SetPositionSource(p, CAMERA_POSITION_ATTACHED, camera);
  p->attached = context_object;
}

void Camera_SetPositionTo(CAMERA_POSITION* p, const KZVECTOR4* point) {
  if (!p || !point) return;
  switch (p->source) {
    case CAMERA_POSITION_POINT:
      p->position = *point;
      p->position.w = 1.0f;
      break;
    case CAMERA_POSITION_OFFSET:
      p->offset_record.offset = *point;
      p->offset_record.lead = 0.0f;
      break;
    case CAMERA_POSITION_SITE:
      p->site_record.point = *point;
      if (p->site_record.entry) {
        const CAMERA_POSITION_SITE_RECORD& r = p->site_record;
        p->site_record.point.x = std::fmin(std::fmax(point->x, r.box_min.x), r.box_max.x);
        p->site_record.point.y = std::fmin(std::fmax(point->y, r.box_min.y), r.box_max.y);
        p->site_record.point.z = std::fmin(std::fmax(point->z, r.box_min.z), r.box_max.z);
      }
      p->site_record.point.w = 1.0f;
      break;
    default:
      break;
  }
}

void Camera_SetPositionToRotated(CAMERA_POSITION* p, const KZVECTOR4* vector, CAMERA_OBJECT* camera) {
  if (!p || !vector) return;
  const KZVECTOR4 turned = position_local::Turn(*vector, position_local::SubjectHeading(camera));
  Camera_SetPositionTo(p, &turned);
}

void Camera_CopyPositionStage(CAMERA_POSITION* p, const CAMERA_POSITION* source) {
  if (p && source) Camera_CopyStageKeepLinks(p, *source);
}

void Camera_AddPositionModifier(CAMERA_POSITION* p, int32_t input, float range_start, float range_end,
                                int32_t component, float start_value, float end_value) {
  if (!p) return;
  for (CameraValueModifier& m : p->modifiers) {
    if (m.enabled) continue;
    m = {};
    m.enabled = 1;
    m.operation = 0;
    m.input1 = input;
    m.range1_start = range_start;
    m.range1_end = range_end;
    m.input2 = 0;
    m.component = component;
    m.curve = {start_value, (end_value - start_value) * 0.5f, end_value};
    return;
  }
}

namespace position_local {
CAMERA_POSITION_ANIMATOR* ShotAnimator() {
  CAMERA_OBJECT* camera = Camera_GetCurrentCamera();
  return camera ? &camera->position_animator : nullptr;
}
}  // namespace position_local

void Camera_StartShotMove(float x, float y, float z) {
  CAMERA_POSITION_ANIMATOR* a = position_local::ShotAnimator();
  if (!a) return;
  a->configured = 0;
  a->channels[0].vector = {x, y, z, 0.0f};
  a->channels[0].active = 1;
  a->channels[0].elapsed = 0.0f;
}

void Camera_StartShotOrbit(float degrees_per_second, float radial_speed, float vertical_speed) {
  CAMERA_POSITION_ANIMATOR* a = position_local::ShotAnimator();
  if (!a) return;
  a->configured = 1;
  a->channels[1].vector = {degrees_per_second, radial_speed, vertical_speed, 0.0f};
  a->channels[1].active = 1;
  a->channels[1].elapsed = 0.0f;
}

void Camera_SetShotMoveRampIn(float seconds) {
  CAMERA_POSITION_ANIMATOR* a = position_local::ShotAnimator();
  if (!a) return;
  a->channels[a->configured].ramp_in = seconds;
  for (CAMERA_POSITION_CHANNEL& c : a->channels)
    if (c.active) c.duration = c.elapsed + seconds;
}

void Camera_SetShotMoveRampOut(float seconds) {
  CAMERA_POSITION_ANIMATOR* a = position_local::ShotAnimator();
  if (!a) return;
  a->channels[a->configured].ramp_out = seconds;
  for (CAMERA_POSITION_CHANNEL& c : a->channels)
    if (c.active) c.duration = c.elapsed + seconds;
}

namespace position_local {
void StartBlend(CAMERA_POSITION_BLEND* blend, CAMERA_OBJECT* camera, int32_t curve, float seconds) {
  blend->active = 1;
  blend->elapsed = 0.0f;
  blend->curve = curve;
  blend->duration = seconds;
  Camera_CopyStageKeepLinks(&blend->position, camera->position);
  Camera_CopyStageKeepLinks(&blend->animator, camera->position_animator);
  blend->previous_output = camera->position.position;
}
}  // namespace position_local

void Camera_StartPositionBlend(CAMERA_POSITION_BLEND* blend, CAMERA_OBJECT* camera, CAMERA_OBJECT* source,
                               int32_t curve, float seconds) {
  if (!blend || !camera || blend->active) return;
  position_local::StartBlend(blend, camera, curve, seconds);
  if (source) Camera_CopyStageKeepLinks(&camera->position, source->position);
  camera->position_animator.Reset();
}

void Camera_StartPositionBlendInPlace(CAMERA_POSITION_BLEND* blend, CAMERA_OBJECT* camera, int32_t curve,
                                      float seconds) {
  if (!blend || !camera || blend->active) return;
  position_local::StartBlend(blend, camera, curve, seconds);
  camera->position_animator.Reset();
}
