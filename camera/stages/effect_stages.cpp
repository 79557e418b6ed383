/*
 * Adds lens and motion effects to a camera state: a focus distance with timed pulls, handheld
 * noise, shake, and a user's orbit or look-around. The motion stages write just the parts of the
 * outgoing state they change and return early when there is nothing to do, so that state must
 * already hold the incoming values. Depth of field writes nothing there; it keeps its distances in
 * the stage until Camera_PublishDepthOfField hands them to the arena services. The noise table and
 * the shake draw on the shared engine generator.
 */
#include "camera/stages/effect_stages.h"

#include <cmath>

#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "engine/math/random.h"

namespace effect_local {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Distance(const KZVECTOR4& a, const KZVECTOR4& b) {
  const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
  return std::sqrt(x * x + y * y + z * z);
}
// The frame width at the focus distance.
float FrameWidth(const CAMERA_STATE* s) {
  // A focal length of 0 gives width 0, which stills the shake and the focus noise instead of
  // dividing by zero. A distance of 1000 at focal length 50 gives 720.
  return s->focal_length > 0.0f ? 36.0f * Distance(s->focus, s->eye) / s->focal_length : 0.0f;
}
// Linear from a to b as u goes 0..1, kept between the two.
float Lerp(float a, float b, float u) { return a + (b - a) * Clamp(u, 0.0f, 1.0f); }

// Row 1 is all zero: with no octaves to sum, it gives neither focus noise nor roll, and it also
// serves as the fallback for a preset out of range.
constexpr HANDHELD_PRESET kHandheld[CAMERA_HANDHELD_PRESET_COUNT] = {
    {2, 0.04f, 0.3f, 2.0f, 0, 0.0f, 0.0f, 0.0f},   {0, 0.0f, 0.0f, 0.0f, 0, 0.0f, 0.0f, 0.0f},
    {1, 0.2f, 0.8f, 0.5f, 0, 0.0f, 0.0f, 0.0f},    {2, 0.04f, 0.3f, 2.0f, 0, 0.0f, 0.0f, 0.0f},
    {2, 0.2f, 0.5f, 2.0f, 0, 0.0f, 0.0f, 0.0f},    {1, 0.02f, 0.25f, 1.5f, 1, 0.1f, 0.1f, 2.0f},
    {5, 0.08f, 2.0f, 3.0f, 0, 0.0f, 0.0f, 0.0f},   {10, 0.44f, 2.0f, 1.0f, 2, 1.0f, 2.0f, 2.0f},
    {2, 0.1f, 1.5f, 2.0f, 1, 0.7f, 2.0f, 2.0f},    {2, 0.7f, 1.0f, 3.0f, 0, 0.0f, 0.0f, 0.0f},
};

float Draw01(RANDOM_GENERATOR& g) { return Util_RandomBitsToFloat(static_cast<uint32_t>(g.Next())); }

}  // namespace effect_local

namespace EFL = effect_local;

// --- depth of field -------------------------------------------------------

void CAMERA_DEPTH_OF_FIELD::Reset() {
  // Makes Update zero the offset and the next publish send the enabled word. The publish clears
  // the flag, so it belongs after Update.
  reset = 1;
  pull_kind = 0;
  pull_elapsed = 0.0f;
  pull_strength = 0.0f;
  pull_duration = 0.0f;
}

void CAMERA_DEPTH_OF_FIELD::CopyFrom(CAMERA_OBJECT* other) {
  enabled = other->depth_of_field.enabled;
  reset = 1;
}

void CAMERA_DEPTH_OF_FIELD::Update(CAMERA_STATE* in, CAMERA_STATE*, float dt) {
  CAMERA_OBJECT* camera = in->camera;
  if (!enabled || !camera) return;
  const KZVECTOR4& F = camera->focus_blend.active ? camera->focus_blend.produced.focus : camera->focus.targets[0].point;
  const float distance = EFL::Distance(F, in->eye);
  focus_distance = distance;
  if (reset) focus_offset = 0.0f;
  if (!(pull_strength > 0.0f) || !(pull_duration > 0.0f)) return;
  pull_elapsed += dt;
  if (pull_elapsed < pull_duration) {
    const float g = EFL::Clamp(pull_strength, 0.0f, 1.0f);
    // The full swing h uses the strength held to 0..1, the small swing m the strength as given.
    // Distance 1000 and strength 0.5 give h 375 and m 25.
    const float h = 0.75f * distance * g, m = 0.05f * distance * pull_strength;
    const float u = pull_elapsed / pull_duration, half = pull_duration * 0.5f;
    const float first = pull_elapsed / half, second = (pull_elapsed - half) / half;
    float value = 0.0f;
    bool known = true;
    // Kind 1 falls from h to 0, 3 rises from 0 to h, 4 swells to m and back, and 2 runs from -h
    // past zero to m and then settles. With the numbers above, a 2 s pull of kind 2 stands at -375
    // + 400 * 0.5 = -175 after 0.5 s.
    switch (pull_kind) {
      case 1: value = EFL::Lerp(h, 0.0f, u); break;
      case 2: value = pull_elapsed < half ? EFL::Lerp(-h, m, first) : EFL::Lerp(m, 0.0f, second); break;
      case 3: value = EFL::Lerp(0.0f, h, u); break;
      case 4: value = pull_elapsed < half ? EFL::Lerp(0.0f, m, first) : EFL::Lerp(m, 0.0f, second); break;
      default: known = false; break;
    }
    const auto base = Camera_GetServices().Arena_GetDepthOfFieldBase;
    // The base counts while a known pull runs: -175 with the default 75 gives an offset of -100.
    focus_offset = known ? (base ? base() : 75.0f) + value : 0.0f;
    return;
  }
  pull_strength = pull_elapsed = pull_duration = 0.0f;
  pull_kind = 0;
  focus_offset = 0.0f;
}

namespace effect_local {
void StartPull(CAMERA_DEPTH_OF_FIELD* dof, int32_t kind, float duration, float strength) {
  if (!dof) return;
  dof->pull_kind = kind;
  dof->pull_duration = duration;
  dof->pull_strength = strength;
  dof->pull_elapsed = 0.0f;
}
}  // namespace effect_local

void Camera_StartFocusPull(CAMERA_DEPTH_OF_FIELD* dof, float duration, float strength, int32_t overshoot) {
  EFL::StartPull(dof, overshoot ? 2 : 1, duration, strength);
}
void Camera_StartFocusPullIn(CAMERA_DEPTH_OF_FIELD* dof, float duration, float strength) {
  EFL::StartPull(dof, 4, duration, strength);
}
void Camera_StartFocusPullOut(CAMERA_DEPTH_OF_FIELD* dof, float duration, float strength) {
  EFL::StartPull(dof, 3, duration, strength);
}

void Camera_PublishDepthOfField(CAMERA_DEPTH_OF_FIELD* dof) {
  if (!dof) return;
  const CAMERA_SERVICES& s = Camera_GetServices();
  if (dof->reset) {
    // Sent once after a reset, so a change of enabled needs reset set again to reach the arena.
    if (s.Arena_SetSharedWord) s.Arena_SetSharedWord(dof->enabled);
    dof->reset = 0;
  }
  // A negative offset pushes the focus away: distance 1000 with offset -100 publishes 1100.
  if (dof->enabled && s.Arena_SetSharedDistance) s.Arena_SetSharedDistance(dof->focus_distance - dof->focus_offset);
}

// --- handheld ------------------------------------------------------------

const HANDHELD_PRESET& Camera_GetHandheldPresetValues(int32_t preset) {
  return EFL::kHandheld[preset >= 0 && preset < CAMERA_HANDHELD_PRESET_COUNT ? preset : 1];
}

void CAMERA_HANDHELD_EFFECT::CopyFrom(CAMERA_OBJECT* other) {
  Camera_CopyStageKeepLinks(this, other->handheld_effect);
  Cut();
}

// The random table comes from the engine's generator, never the match's.
void CAMERA_HANDHELD_EFFECT::SetDefaults() {
  enabled = 1;
  frequency_spring.Init(0.0f, 36.0f, 12.0f);
  amplitude_spring.Init(0.0f, 36.0f, 12.0f);
  Reset();
  RANDOM_GENERATOR& g = Util_GetRandomGenerator();
  for (KZVECTOR4& v : table) {
    // Each 0..1 draw is spread over -1..1, so 0.25 becomes -0.5. The noise reads these stored
    // values and draws nothing itself, so the same time gives the same result.
    v.x = EFL::Draw01(g) * 2.0f - 1.0f;
    v.y = EFL::Draw01(g) * 2.0f - 1.0f;
    v.z = EFL::Draw01(g) * 2.0f - 1.0f;
    v.w = 0.0f;
  }
}

void Camera_SetHandheldPreset(CAMERA_HANDHELD_EFFECT* effect, int32_t preset) {
  if (!effect || preset < 0 || preset >= CAMERA_HANDHELD_PRESET_COUNT) return;
  effect->enabled = 1;
  effect->preset = preset;
  effect->values = EFL::kHandheld[preset];
  effect->transition_remaining = 1.0f;
}

KZVECTOR4 Camera_HandheldNoise(const CAMERA_HANDHELD_EFFECT* effect, float t, float a) {
  if (!effect || !std::isfinite(t) || t < 0.0f) return {};
  float u = std::fmod(t, 256.0f);
  const int32_t k = static_cast<int32_t>(u);
  // A cosine ease from one table entry to the next, flat at both ends. At t 5.25, k is 5 and w is
  // 0.146, so entry 5 still carries about 85 percent. The masks join entry 255 to entry 0, so the
  // noise repeats every 256 units of t without a step.
  const float w = (1.0f - std::cos(3.14159265f * (u - static_cast<float>(k)))) * 0.5f;
  const KZVECTOR4& p = effect->table[k & 255];
  const KZVECTOR4& q = effect->table[(k + 1) & 255];
  float scale = a;
  // Grows the noise from zero over the first unit of t, since the table's first entry need not be
  // zero.
  if (t < 1.0f) scale *= t;
  return {(p.x + (q.x - p.x) * w) * scale, (p.y + (q.y - p.y) * w) * scale, (p.z + (q.z - p.z) * w) * scale, 0.0f};
}

void CAMERA_HANDHELD_EFFECT::Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
  if (!enabled || dt == 0.0f) return;
  const float W = EFL::FrameWidth(in);
  frequency_spring.Update(dt);
  amplitude_spring.Update(dt);
  KZVECTOR4 e{};
  for (int32_t i = 0; i < values.focus_octaves; ++i) {
    const float q = values.base_frequency * std::pow(values.frequency_factor, static_cast<float>(i));
    // The first octave has amplitude 1, as the exponent starts at 0; the roll below starts at 1,
    // so its first octave is already scaled by roll_amplitude.
    const KZVECTOR4 n = Camera_HandheldNoise(this, time * q, std::pow(values.amplitude_factor, static_cast<float>(i)));
    e = {e.x + n.x, e.y + n.y, e.z + n.z, 0.0f};
  }
  const KZVECTOR4 eye_noise = Camera_HandheldNoise(this, time * frequency_spring.position, amplitude_spring.position);
  float r = 0.0f;
  for (int32_t j = 0; j < values.roll_octaves; ++j) {
    const float q = values.roll_base_frequency * std::pow(values.roll_frequency_factor, static_cast<float>(j));
    r += Camera_HandheldNoise(this, time * q, std::pow(values.roll_amplitude, static_cast<float>(j + 1))).x;
  }
  if (transition_remaining > 0.0f) {
    // Taken before the countdown, so the first update after a preset change has m 0 and shows the
    // held noise exactly. The held values stay frozen until the fade ends.
    const float m = 1.0f - transition_remaining;
    transition_remaining = std::fmax(transition_remaining - dt, 0.0f);
    e = {held_noise.x + (e.x - held_noise.x) * m, held_noise.y + (e.y - held_noise.y) * m,
         held_noise.z + (e.z - held_noise.z) * m, 0.0f};
    r = held_roll + (r - held_roll) * m;
  } else {
    held_noise = e;
    held_roll = r;
  }
  // Rises from 0.01 at focal length 40 to 0.015 at 500; 270 gives 0.0125. Multiplied by the frame
  // width, the sway covers the same share of the picture at any distance.
  const float s = EFL::Clamp((in->focal_length - 40.0f) * 0.005f * 0.002173913f + 0.01f, 0.01f, 0.015f);
  out->focus = {in->focus.x + s * W * e.x, in->focus.y + s * W * e.y, in->focus.z + s * W * e.z, in->focus.w};
  out->eye = {in->eye.x + eye_noise.x, in->eye.y + eye_noise.y, in->eye.z + eye_noise.z, in->eye.w};
  out->roll += static_cast<int32_t>(std::lround(r * 65536.0f / 360.0f));
  time += dt;
}

// --- shake ---------------------------------------------------------------

void Camera_StartShake(CAMERA_SHAKE* shake, int32_t value, float amplitude, float seconds) {
  if (!shake) return;
  shake->enabled = 1;
  shake->value = value;
  shake->amplitude = amplitude;
  shake->remaining = seconds;
}

void CAMERA_SHAKE::Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
  if (!enabled || dt == 0.0f || !(remaining > 0.0f)) return;
  remaining -= dt;
  const float d = EFL::FrameWidth(in) * amplitude * 0.005f;
  RANDOM_GENERATOR& g = Util_GetRandomGenerator();
  float jolt[3];
  for (float& j : jolt) {
    // Half of d is the least jolt, so no axis stays near rest. With width 720 and amplitude 2, d
    // is 7.2 and the jolt 3.6 to 7.2, its sign drawn separately.
    const float u = d * 0.5f + EFL::Draw01(g) * d * 0.5f;
    j = (g.Next() & 1u) ? u : -u;
  }
  out->focus = {in->focus.x + jolt[0], in->focus.y + jolt[1], in->focus.z + jolt[2], in->focus.w};
}

// --- user control ---------------------------------------------------------

namespace effect_local {

KZVECTOR4 Sub(const KZVECTOR4& a, const KZVECTOR4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }
// v turned by `radians` about the unit axis.
KZVECTOR4 Turn(const KZVECTOR4& v, const KZVECTOR4& axis, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  const float d = v.x * axis.x + v.y * axis.y + v.z * axis.z;
  const KZVECTOR4 x{axis.y * v.z - axis.z * v.y, axis.z * v.x - axis.x * v.z, axis.x * v.y - axis.y * v.x, 0.0f};
  return {v.x * c + x.x * s + axis.x * d * (1.0f - c), v.y * c + x.y * s + axis.y * d * (1.0f - c),
          v.z * c + x.z * s + axis.z * d * (1.0f - c), 0.0f};
}
// A 16-bit angle of degrees × stick, limited to ± the limit.
int32_t LimitedAngle16(float limit_degrees, float stick) {
  // The limit is rounded like the angle, so full deflection lands exactly on it: 90 degrees is
  // 16384, and a stick of 1.2 is held there.
  const float limit = std::round(limit_degrees * 65536.0f / 360.0f);
  return static_cast<int32_t>(Clamp(std::round(limit_degrees * stick * 65536.0f / 360.0f), -limit, limit));
}
// The same in radians.
float LimitedAngle(float limit_degrees, float stick) {
  return static_cast<float>(LimitedAngle16(limit_degrees, stick)) * 6.28318531f / 65536.0f;
}
// v turned by the rotation (row vector times the matrix).
KZVECTOR4 Transform(const KZVECTOR4& v, const KZMATRIX& m) {
  return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0], v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
          v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2], 0.0f};
}

}  // namespace effect_local

float Camera_StickWithDeadZone(float v) {
  // Within ±0.2 the result is 0, and the rest is stretched so that the ends stay at ±1: 0.6 gives
  // 0.5 and -0.6 gives -0.5.
  return v >= 0.0f ? EFL::Clamp((v - 0.2f) * 1.25f, 0.0f, 1.0f) : EFL::Clamp((v + 1.0f) * 1.25f - 1.0f, -1.0f, 0.0f);
}

void CAMERA_USER_CONTROL::Reset() {
  active = 0;
  user_slot = -1;
  const KZVECTOR4 rest{0.0f, 0.0f, 0.0f, 1.0f};
  look_spring.Init(&rest, 4.0f, 4.0f);
  stick_x.Init(0.0f, 4.0f, 4.0f);
  stick_y.Init(0.0f, 4.0f, 4.0f);
  manual_x = manual_y = 0.0f;
  orbit_limit = 90.0f;
  look_yaw_limit = 45.0f;
  look_pitch_limit = 30.0f;
  box = {};
  mode = 0;
  base_direction = {};
}

void CAMERA_USER_CONTROL::Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
  CAMERA_OBJECT* camera = in->camera;
  if (!camera) return;
  float x = manual_x, y = manual_y;
  const auto axis = Camera_GetServices().Online_GetInputAxis;
  if (user_slot >= 0 && active && axis) {
    x = Camera_StickWithDeadZone(axis(user_slot, 0, 2));
    y = Camera_StickWithDeadZone(axis(user_slot, 0, 3));
  }
  if (!active) {
    // An orbit switched off goes on until both springs are back at exactly 0, so the eye can glide
    // home instead of jumping.
    if (mode == 0 && stick_x.position == 0.0f && stick_y.position == 0.0f) return;
    const KZVECTOR4& t = look_spring.target;
    if (mode == 1 && t.x == 0.0f && t.y == 0.0f && t.z == 0.0f) return;
  }
  KZVECTOR4 right, up, forward;
  Camera_GetStateBasis(camera, &in->focus, &in->eye, &right, &up, &forward);
  // The state's roll turns the up vector about the line of sight.
  up = EFL::Turn(up, forward, static_cast<float>(in->roll) * 6.28318531f / 131072.0f);
  if (mode == 0) {
    stick_x.target = x;
    stick_y.target = y;
    stick_x.Update(dt);
    stick_y.Update(dt);
    const KZVECTOR4 arm = EFL::Sub(in->eye, in->focus);
    KZMATRIX turn;
    Util_AxisAngleMatrix(&turn, &up, EFL::LimitedAngle16(orbit_limit, stick_x.position));
    const KZVECTOR4 turned = EFL::Transform(arm, turn);
    // A centred stick keeps the distance, 1 halves it and -1 makes it one and a half times as
    // long.
    const float scale = EFL::Clamp(1.5f - (stick_y.position + 1.0f) * 0.5f, 0.5f, 1.5f);
    KZVECTOR4 eye{in->focus.x + turned.x * scale, in->focus.y + turned.y * scale, in->focus.z + turned.z * scale,
                  in->eye.w};
    Camera_ClampPointToBox(&eye, &box);
    out->eye = eye;
    return;
  }
  KZVECTOR4 target = in->focus;
  if (std::fabs(x) > 0.0005f || std::fabs(y) > 0.0005f) {
    const KZVECTOR4& b = base_direction;
    const KZVECTOR4 base = b.x != 0.0f || b.y != 0.0f || b.z != 0.0f ? b : forward;
    KZVECTOR4 dir = EFL::Turn(base, up, -EFL::LimitedAngle(look_yaw_limit, x));
    dir = EFL::Turn(dir, right, EFL::LimitedAngle(look_pitch_limit, y));
    target = {in->eye.x + dir.x * 500.0f, in->eye.y + dir.y * 500.0f, in->eye.z + dir.z * 500.0f, 1.0f};
  }
  look_spring.target = target;
  look_spring.Update(dt);
  KZVECTOR4 focus = look_spring.position;
  focus.w = in->focus.w;
  // Applied to the copy, so the spring itself still moves unclamped toward its target.
  Camera_ClampPointToBox(&focus, &box);
  out->focus = focus;
}
