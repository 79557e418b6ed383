#include "camera/stages/lens_stages.h"

#include <cmath>

#include "camera/core/camera_lens.h"
#include "camera/core/camera_module.h"
#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"

// Dead zone, stiffness, damping, lead, the two further words, then up to
// three subjects {point id, weight, offset, width x height}.
const FRAMING_PRESET FRAMING_PRESETS[10] = {
    {},
    {1.52f, 144.0f, 30.0f, 0.1f, {0.0f, 0.0f}, {{2, 1.0f, {0.0f, 1.0f, 5.0f, 0.0f}, 30.48f, 18.29f}}},
    {1.52f, 60.0f, 16.0f, 0.24f, {0.0f, 0.0f}, {{2, 1.0f, {0.0f, -2.0f, 5.0f, 0.0f}, 42.67f, 42.67f}}},
    {2.44f,
     32.0f,
     12.0f,
     0.29f,
     {0.0f, 0.0f},
     {{2, 0.85f, {0.0f, 0.0f, 5.0f, 0.0f}, 42.67f, 42.67f}, {1, 0.15f, {0.0f, 5.0f, 10.0f, 0.0f}, 76.2f, 6.1f}}},
    {3.05f,
     32.0f,
     12.0f,
     0.3f,
     {0.0f, 0.0f},
     {{2, 0.6f, {0.0f, 0.0f, 5.0f, 0.0f}, 82.3f, 82.3f}, {1, 0.4f, {0.0f, 0.0f, 10.0f, 0.0f}, 70.1f, 15.24f}}},
    {4.88f, 32.0f, 12.0f, 0.3f, {0.0f, 0.0f}, {{1, 1.0f, {0.0f, 5.0f, 10.0f, 0.0f}, 167.64f, 137.16f}}},
    {18.29f, 32.0f, 12.0f, 0.3f, {1.0f, 0.8f}, {{0, 1.0f, {0.0f, -5.0f, 5.0f, 0.0f}, 249.94f, 198.12f}}},
    {24.38f, 32.0f, 12.0f, 0.3f, {1.0f, 1.0f}, {{0, 1.0f, {0.0f, 0.0f, 10.0f, 0.0f}, 487.68f, 396.24f}}},
    {3.05f,
     32.0f,
     12.0f,
     0.15f,
     {0.5f, 0.0f},
     {{2, 0.2f, {0.0f, -5.0f, 5.0f, 0.0f}, 51.82f, 51.82f}, {1, 0.8f, {0.0f, 0.0f, 10.0f, 0.0f}, 70.1f, 15.24f}}},
    {3.05f,
     32.0f,
     12.0f,
     0.15f,
     {0.5f, 0.0f},
     {{2, 0.3f, {0.0f, -5.0f, 5.0f, 0.0f}, 51.82f, 51.82f}, {1, 0.7f, {0.0f, 0.0f, 10.0f, 0.0f}, 70.1f, 15.24f}}},
};

namespace lens_local {

float Distance(const KZVECTOR4& a, const KZVECTOR4& b) {
  const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
  return std::sqrt(x * x + y * y + z * z);
}
float Dot(const KZVECTOR4& a, const KZVECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int32_t PresetIndex(int32_t preset) { return preset >= 1 && preset <= 9 ? preset : 7; }

void StartBlend(CAMERA_LENS_BLEND* blend, CAMERA_OBJECT* camera, int32_t curve, float seconds) {
  blend->active = 1;
  blend->elapsed = 0.0f;
  blend->curve = curve;
  blend->duration = seconds;
  Camera_CopyStageKeepLinks(&blend->lens, camera->lens);
  Camera_CopyStageKeepLinks(&blend->stabilizer, camera->lens_stabilizer);
  Camera_CopyStageKeepLinks(&blend->animator, camera->lens_animator);
}

void ResetFollowers(CAMERA_OBJECT* camera) {
  camera->lens_stabilizer.Reset();
  camera->lens_animator.Reset();
}

}  // namespace lens_local

float Camera_FocalForPreset(CAMERA_OBJECT* camera, int32_t preset, const KZVECTOR4* eye) {
  using namespace lens_local;
  if (!camera || !eye) return 50.0f;
  const FRAMING_PRESET& p = FRAMING_PRESETS[PresetIndex(preset)];
  const KZVECTOR4& F = camera->focus.output_point;
  const float d = Distance(F, *eye);
  const KZVECTOR4 world_up{0.0f, 1.0f, 0.0f, 0.0f};
  KZVECTOR4 right, up, forward;
  Camera_ComputeBasis(eye, &F, &world_up, &right, &up, &forward);
  const CAMERA_FOCUS_TARGET& t = camera->focus.targets[0];
  const auto point_of = Camera_GetServices().Overlay_GetObjectPoint;
  float h_min = 0.0f, h_max = 0.0f, v_min = 0.0f, v_max = 0.0f;
  bool any = false;
  for (const FRAMING_SUBJECT& s : p.subjects) {
    if (s.weight == 0.0f) continue;
    KZVECTOR4 P = t.point;
    if (t.object && point_of) point_of(t.object, s.point_id, &P);
    const float x = Dot(P, right), y = Dot(P, up);
    const float x0 = x - s.width * 0.5f, x1 = x + s.width * 0.5f;
    const float y0 = y - s.height * 0.5f, y1 = y + s.height * 0.5f;
    if (!any) {
      h_min = x0, h_max = x1, v_min = y0, v_max = y1;
      any = true;
    } else {
      h_min = std::fmin(h_min, x0), h_max = std::fmax(h_max, x1);
      v_min = std::fmin(v_min, y0), v_max = std::fmax(v_max, y1);
    }
  }
  const float horizontal = h_max - h_min, vertical = (v_max - v_min) * 36.0f / 24.0f;
  const float extent = std::fmax(horizontal, vertical);
  return extent > 0.0f ? 36.0f * d / extent : camera->lens.focal_length;
}

void CAMERA_LENS::SetDefaults() {
  source = 0;
  focal_length = 50.0f;
  frame_width = 0.0f;
  preset = 0;
  multiplier = 1.0f;
  minimum_focal = 20.0f;
  maximum_focal = 20000.0f;
}

void CAMERA_LENS::CopyFrom(CAMERA_OBJECT* other) { Camera_CopyStageKeepLinks(this, other->lens); }

void CAMERA_LENS::Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
  (void)dt;
  const float d = lens_local::Distance(in->focus, in->eye);
  CAMERA_OBJECT* camera = in->camera;
  float focal = focal_length;
  switch (source) {
    case 1:
      if (frame_width > 0.0f) focal = 36.0f * d / frame_width;
      break;
    case 2:
      focal = Camera_FocalForPreset(camera, preset, &in->eye);
      break;
    case 3:
      if (camera) {
        focal = camera->position.gameplay.focal_length;
        camera->lens_stabilizer.enabled = 0;
      }
      minimum_focal = 10.0f;
      break;
    default:
      break;
  }
  focal = lens_local::Clamp(focal, minimum_focal, maximum_focal);
  frame_width = 36.0f * d / focal;
  out->focal_length = multiplier * focal;
}

void CAMERA_LENS_STABILIZER::Reset() {
  enabled = 1;
  reset_next = 1;
  held = 50.0f;
  zoom_in_limit = 1.03f;
  zoom_out_limit = 0.97f;
  lower_band = 0.85f;
  lower_hard_band = 0.7f;
  upper_band = 1.2f;
  upper_hard_band = 1.6f;
  since_above = CAMERA_FLOAT_MAX;
  since_below = CAMERA_FLOAT_MAX;
}

void CAMERA_LENS_STABILIZER::Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
  if (!enabled || dt == 0.0f) return;
  if (Camera_IsGameplayCameraActive()) return;
  const float p = in->focal_length;
  if (reset_next) {
    held = p;
    since_above = CAMERA_FLOAT_MAX;
    since_below = CAMERA_FLOAT_MAX;
    reset_next = 0;
    return;
  }
  since_above += dt;
  since_below += dt;
  if (p == held) return;
  float h = held;
  if (p > upper_band * h) {
    since_above = 0.0f;
    if (since_below >= 3.0f || p > upper_hard_band * h) {
      const float s = std::fmin((p - upper_band * h) * (zoom_in_limit - 1.0f) / (upper_hard_band * h - upper_band * h) + 1.0f,
                                zoom_in_limit);
      h = std::fmin(p, h * std::fmax(s, 1.0f));
      since_below = 3.0f;
    }
  }
  if (p < lower_band * h) {
    since_below = 0.0f;
    if (since_above >= 1.0f || p < lower_hard_band * h) {
      const float s = std::fmin((p - lower_band * h) * (zoom_out_limit - 1.0f) / (lower_hard_band * h - lower_band * h) + 1.0f,
                                1.0f);
      h = std::fmax(p, h * std::fmax(zoom_out_limit, s));
      since_above = 3.0f;
    }
  }
  held = h;
  out->focal_length = h;
}

void CAMERA_LENS_ANIMATOR::Reset() {
  running = 0;
  elapsed = 0.0f;
  multiplier = 1.0f;
  ending = 0;
  ending_elapsed = 0.0f;
  direction = 0;
  rate = 0.0f;
  ramp_in = 0.0f;
  ramp_out = 0.0f;
  minimum_width = 50.0f;
  maximum_width = CAMERA_FLOAT_MAX;
  minimum_focal = 15.0f;
  maximum_focal = CAMERA_FLOAT_MAX;
  duration = CAMERA_FLOAT_MAX;
}

void CAMERA_LENS_ANIMATOR::Cut() {
  if (elapsed > 0.0f) {
    Reset();
    return;
  }
  elapsed = 0.0f;
  ending_elapsed = 0.0f;
  ending = 0;
  multiplier = 1.0f;
}

void CAMERA_LENS_ANIMATOR::CopyFrom(CAMERA_OBJECT* other) {
  Camera_CopyStageKeepLinks(this, other->lens_animator);
  elapsed = 0.0f;
  ending_elapsed = 0.0f;
}

float Camera_LensZoomStep(CAMERA_LENS_ANIMATOR* a, float focal, float d, float dt) {
  const bool with_ramp_out = a->ramp_out > 0.0f;
  float g = a->ramp_in > 0.0f && a->elapsed < a->ramp_in ? a->rate * a->elapsed / a->ramp_in : a->rate;
  if (a->ending && with_ramp_out) g = std::fmax(a->rate - a->rate * a->ending_elapsed / a->ramp_out, 0.0f);
  g *= 0.04f;
  const float F = focal;
  if (!a->ending && with_ramp_out) {
    const float grow = Util_Pow(g + 1.0f, a->ramp_out);
    if (a->direction == 1) {
      const float Fp = F / grow;
      if (36.0f * d / Fp >= a->maximum_width || Fp <= a->minimum_focal) a->ending = 1;
    } else {
      const float Fp = F * grow;
      if (36.0f * d / Fp <= a->minimum_width || Fp >= a->maximum_focal) a->ending = 1;
    }
    if (a->ending) g = a->rate * 0.04f;
  }
  const float step = Util_Pow(g + 1.0f, dt);
  const float factor = a->direction == 1 ? 1.0f / step : step;
  const float width = 36.0f * d / (factor * F);
  const bool at_limit = width >= a->maximum_width || width <= a->minimum_width || F <= a->minimum_focal ||
                        F >= a->maximum_focal;
  const bool ramp_done = a->ending && with_ramp_out && a->ending_elapsed >= a->ramp_out;
  if (at_limit || ramp_done) {
    const bool was_ending = a->ending != 0;
    a->duration = a->elapsed;
    a->ending = 0;
    a->ending_elapsed = 0.0f;
    return was_ending ? factor : 1.0f;
  }
  return factor;
}

void CAMERA_LENS_ANIMATOR::Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
  if (!running) return;
  elapsed += dt;
  if (elapsed > duration) {
    out->focal_length = multiplier * in->focal_length;
    ending = 0;
    return;
  }
  if (ending) ending_elapsed += dt;
  if (ramp_out > 0.0f && elapsed >= duration - ramp_out) ending = 1;
  const float d = lens_local::Distance(in->focus, in->eye);
  multiplier *= Camera_LensZoomStep(this, in->focal_length * multiplier, d, dt);
  out->focal_length = multiplier * in->focal_length;
}

void CAMERA_LENS_BLEND::SetDefaults() {
  lens.SetDefaults();
  stabilizer.SetDefaults();
  animator.SetDefaults();
  Reset();
}

void CAMERA_LENS_BLEND::CopyFrom(CAMERA_OBJECT* other) { Camera_CopyStageKeepLinks(this, other->lens_blend); }

void CAMERA_LENS_BLEND::Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
  using namespace lens_local;
  if (!active || !in->camera) return;
  CAMERA_OBJECT* camera = in->camera;
  CAMERA_STATE a = camera->lens.received;
  a.camera = camera;
  CAMERA_PIPELINE_STAGE* const chain[3] = {&lens, &stabilizer, &animator};
  Camera_RunStageChain(chain, &a, dt);
  elapsed += dt;
  const auto blocked = Camera_GetServices().Overlay_IsPresentationBlocked;
  if (!(blocked && blocked())) {
    const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
    drift = Clamp(drift + (r * 2.0f - 1.0f) * 0.0002f, 0.999f, 1.001f);
  }
  const float t = Camera_BlendProgress(elapsed, duration);
  const float H = a.focal_length;
  out->focal_length = Clamp(H + Camera_Ease(curve, t) * (in->focal_length - H), std::fmin(H, in->focal_length),
                            std::fmax(H, in->focal_length));
  if (t >= 1.0f) Reset();
}

void Camera_SetFramingPreset(CAMERA_FOCUS* focus, int32_t preset) {
  if (!focus || preset <= 0 || preset > 9) return;
  const FRAMING_PRESET& p = FRAMING_PRESETS[preset];
  focus->spring.stiffness = p.stiffness;
  focus->spring.damping = p.damping;
  focus->lead = p.lead;
  for (CAMERA_FOCUS_TARGET& t : focus->targets) {
    for (CAMERA_POINT_RECORD& r : t.points) r = {};
    t.points[0].weight = 1.0f;
    for (int i = 0; i < 3; ++i) {
      const FRAMING_SUBJECT& s = p.subjects[i];
      if (s.weight == 0.0f) continue;
      t.points[i] = {s.point_id, s.offset[0], s.offset[1], s.offset[2], s.weight};
      t.dead_zone = p.dead_zone;
    }
  }
}

void Camera_SelectFramingPreset(CAMERA_LENS* lens, int32_t preset, CAMERA_OBJECT* camera) {
  if (!lens) return;
  lens->source = 2;
  lens->preset = preset;
  lens->multiplier = 1.0f;
  if (!camera) return;
  Camera_SetFramingPreset(&camera->focus, preset);
  Camera_UpdateCamera(camera);
}

void Camera_StartLensZoomIn(CAMERA_LENS_ANIMATOR* a, float rate) {
  if (!a) return;
  a->rate = rate;
  a->direction = 0;
  a->running = 1;
  a->elapsed = 0.0f;
}

void Camera_StartLensZoomOut(CAMERA_LENS_ANIMATOR* a, float rate) {
  if (!a) return;
  a->rate = rate;
  a->direction = 1;
  a->running = 1;
  a->elapsed = 0.0f;
}

void Camera_StartLensBlend(CAMERA_LENS_BLEND* blend, CAMERA_OBJECT* camera, const CAMERA_LENS* take, int32_t curve,
                           float seconds) {
  if (!blend || !camera || blend->active) return;
  lens_local::StartBlend(blend, camera, curve, seconds);
  if (take) Camera_CopyStageKeepLinks(&camera->lens, *take);
  lens_local::ResetFollowers(camera);
}

void Camera_StartLensBlendToWidth(CAMERA_LENS_BLEND* blend, CAMERA_OBJECT* camera, float width, int32_t curve,
                                  float seconds) {
  if (!blend || !camera || blend->active) return;
  lens_local::StartBlend(blend, camera, curve, seconds);
  camera->lens.source = 1;
  camera->lens.frame_width = width;
  camera->lens.multiplier = 1.0f;
  camera->lens.Cut();
  lens_local::ResetFollowers(camera);
}

void Camera_StartLensBlendToFocal(CAMERA_LENS_BLEND* blend, CAMERA_OBJECT* camera, float focal, int32_t curve,
                                  float seconds) {
  if (!blend || !camera || blend->active) return;
  lens_local::StartBlend(blend, camera, curve, seconds);
  camera->lens.source = 0;
  camera->lens.focal_length = focal;
  camera->lens.multiplier = 1.0f;
  camera->lens.Cut();
  lens_local::ResetFollowers(camera);
}

void Camera_StartLensBlendToPreset(CAMERA_LENS_BLEND* blend, CAMERA_OBJECT* camera, int32_t preset, int32_t curve,
                                   float seconds) {
  if (!blend || !camera || blend->active) return;
  lens_local::StartBlend(blend, camera, curve, seconds);
  camera->lens.source = 2;
  camera->lens.preset = preset;
  camera->lens.multiplier = 1.0f;
  Camera_SetFramingPreset(&camera->focus, preset);
  Camera_UpdateCamera(camera);
  camera->lens.Cut();
  lens_local::ResetFollowers(camera);
}
