/*
 * Turns up to three targets into a look-at point and then steadies, drifts, reframes and blends
 * it. CAMERA_FOCUS updates its targets and drives the output point from the first one, by snap or
 * by chase. The stabilizer works on the spring inside the camera's CAMERA_FOCUS, whose target that
 * stage must have set first. The animator and the adjustment then shift the focus they are handed,
 * and the blend reruns copies of these stages to mix an old focus with the live one. The setters
 * at the end rebuild the targets, mark a cut and run one update, so the output point is current
 * when they return.
 */
#include "camera/stages/focus_stages.h"

#include <cmath>

#include "camera/core/camera_lens.h"
#include "camera/core/camera_object.h"
#include "camera/core/camera_requests.h"
#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "camera/core/context_objects.h"
#include "camera/core/subject_points.h"
#include "engine/math/angle.h"

namespace focus_local {

KZVECTOR4 Sub(const KZVECTOR4& a, const KZVECTOR4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }
// Keeps the w of the left operand, while Sub and Scale give w 0. A point must therefore stand on
// the left to remain a point.
KZVECTOR4 Add(const KZVECTOR4& a, const KZVECTOR4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w}; }
KZVECTOR4 Scale(const KZVECTOR4& a, float s) { return {a.x * s, a.y * s, a.z * s, 0.0f}; }
float Dot(const KZVECTOR4& a, const KZVECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(const KZVECTOR4& a) { return std::sqrt(Dot(a, a)); }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The camera is known only through the received state, so callers must be ready for null.
CAMERA_OBJECT* Owner(const CAMERA_PIPELINE_STAGE* s) { return s->received.camera; }

// One update at dt 0 on the state the stage last received.
void UpdateNow(CAMERA_FOCUS* focus) {
  CAMERA_STATE in = focus->received;
  CAMERA_STATE out = in;
  focus->Update(&in, &out, 0.0f);
  // Both ends are stored because a focus blend later starts its old chain from the received state.
  focus->received = in;
  focus->produced = out;
}

// The lookup runs without a camera. If it finds nothing, UpdateTarget tries again with the owning
// camera for kinds other than 0.
void Fill(CAMERA_FOCUS_TARGET* t, int32_t kind) {
  t->Clear();
  t->kind = kind;
  t->object = Camera_ResolveContextObject(nullptr, kind);
  const auto player = Camera_GetServices().Overlay_GetObjectPlayer;
  t->player = t->object && player ? player(t->object) : nullptr;
}

// Kind 0 keeps UpdateTarget from looking the object up again. A null object with this kind yields
// the zero point.
void FillObject(CAMERA_FOCUS_TARGET* t, const CAMERA_GAME_OBJECT* object) {
  t->Clear();
  t->kind = 0;
  t->object = object;
  const auto player = Camera_GetServices().Overlay_GetObjectPlayer;
  t->player = object && player ? player(object) : nullptr;
}

}  // namespace focus_local

void CAMERA_FOCUS_TARGET::Clear() {
  kind = 0;
  object = nullptr;
  player = nullptr;
  for (CAMERA_POINT_RECORD& p : points) p = {};
  // Full weight on the first record makes a fresh target follow a single point.
  points[0].weight = 1.0f;
  offset = {};
  lead = 0.0f;
  // UpdateTarget divides by the dead zone, so it must stay above zero.
  dead_zone = 15.24f;
  point = {0.0f, 0.0f, 0.0f, 1.0f};
  velocity = {};
  valid = 1;
}

CAMERA_FOCUS_TUNING& Camera_GetFocusTuning() {
  static CAMERA_FOCUS_TUNING tuning;
  return tuning;
}

// The caller must fill both outputs beforehand, since kind 1 and several failed lookups leave the
// point as it was passed in. Kind 2 also writes to the camera itself.
void Camera_GetFocusKindPoint(CAMERA_OBJECT* camera, int32_t kind, KZVECTOR4* point, KZVECTOR4* velocity) {
  const CAMERA_SERVICES& sv = Camera_GetServices();
  if (kind == 5) {
    // The director's kind, resolved by the same table; it never names 5.
    const int32_t named = sv.Camera_GetDirectorFocusKind ? sv.Camera_GetDirectorFocusKind() : 0;
    kind = named == 5 ? 0 : named;
  }
  switch (kind) {
    case 0:
      *point = {};
      *velocity = {};
      break;
    case 1:
      break;
    case 2:
      if (camera) {
        *point = camera->position.gameplay.look_at;
        *velocity = camera->position.gameplay.look_at_velocity;
        // Gameplay already supplies a finished look-at point, so the focus takes it directly, and
        // the stabilizer stays off until something enables it again, as its Reset does.
        if (camera->position.source == CAMERA_POSITION_GAMEPLAY) camera->focus.direct = 1;
        camera->focus_stabilizer.enabled = 0;
      }
      break;
    case 3:
      if (camera && camera->position.source == CAMERA_POSITION_OBJECT && camera->position.fixed_object &&
          sv.Overlay_GetObjectPoint)
        sv.Overlay_GetObjectPoint(camera->position.fixed_object, 0, point);
      *velocity = {};
      break;
    case 4:
      if (camera && camera->position.source == CAMERA_POSITION_ATTACHED) {
        const CAMERA_GAME_OBJECT* o = Camera_ResolveContextObject(camera, camera->position.attached);
        if (o && sv.Overlay_GetObjectPoint && sv.Overlay_TransformObjectVector) {
          // Looks 500 units ahead along the z axis of the object's point 2, turned by that point
          // before it is added to its position.
          const KZVECTOR4 ahead{0.0f, 0.0f, 500.0f, 0.0f};
          KZVECTOR4 turned{}, at{};
          sv.Overlay_TransformObjectVector(o, 2, &ahead, &turned);
          sv.Overlay_GetObjectPoint(o, 2, &at);
          *point = focus_local::Add(at, turned);
        }
      }
      *velocity = {};
      break;
    default:
      Camera_GetSubjectPoint(camera, kind, point);
      Camera_GetSubjectVelocity(kind, velocity);
      break;
  }
  point->w = 1.0f;
}

void CAMERA_FOCUS::SetDefaults() {
  target_count = 1;
  for (CAMERA_FOCUS_TARGET& t : targets) t.Clear();
  offset = {};
  lead = 0.0f;
  frozen = 0;
  direct = 0;
  occlusion_margin = 1.0f;
  // The focus stage only sets this spring's target or state; the stabilizer is what steps it.
  spring.Init(&output_point, 32.0f, 14.0f);
  output_velocity = {};
  for (float& v : chase_velocity) v = 0.0f;
  Cut();
}

void CAMERA_FOCUS::CopyFrom(CAMERA_OBJECT* other) { Camera_CopyStageKeepLinks(this, other->focus); }

// The hint scales only the z part. The w of 0 lets the result be added to a point without changing
// it.
KZVECTOR4 CAMERA_FOCUS::HintedOffset() const {
  return {offset.x, offset.y, offset.z * static_cast<float>(Camera_GetFocusHint()), 0.0f};
}

// Finds the target's object, averages its points, adds offset and lead, then limits how fast the
// height may change. Without an object the point comes from the kind, starting from the target's
// last point and velocity.
void CAMERA_FOCUS::UpdateTarget(CAMERA_FOCUS_TARGET* t, CAMERA_OBJECT* camera, float dt) {
  using namespace focus_local;
  const CAMERA_SERVICES& sv = Camera_GetServices();
  if (t->kind != 0 && !t->object) t->object = Camera_ResolveContextObject(camera, t->kind);
  // When the remembered player no longer owns this object, the target moves on to the player's
  // present object, so the focus stays with the player.
  if (t->object && sv.Overlay_GetObjectPlayer && sv.Overlay_GetObjectPlayer(t->object) != t->player && t->player &&
      sv.Overlay_GetPlayerObject)
    t->object = sv.Overlay_GetPlayerObject(t->player);
  const float previous_y = t->point.y;
  KZVECTOR4 point{0.0f, 0.0f, 0.0f, 1.0f}, velocity{};
  if (t->object) {
    float sum = t->points[0].weight + t->points[1].weight + t->points[2].weight;
    float w[3] = {t->points[0].weight, t->points[1].weight, t->points[2].weight};
    // With no weight at all the first point takes everything, which also avoids a division by
    // zero. Otherwise weights are shares: 1, 1 and 2 count as 0.25, 0.25 and 0.5.
    if (sum == 0.0f) {
      w[0] = 1.0f;
      sum = 1.0f;
    }
    const float s = sv.Overlay_GetObjectScale ? sv.Overlay_GetObjectScale(t->object) : 1.0f;
    KZVECTOR4 v{};
    if (sv.Overlay_GetObjectVelocity) sv.Overlay_GetObjectVelocity(t->object, &v);
    for (int i = 0; i < 3; ++i) {
      const float wi = w[i] / sum;
      if (wi == 0.0f) continue;
      const CAMERA_POINT_RECORD& r = t->points[i];
      KZVECTOR4 at{};
      if (sv.Overlay_GetObjectPoint) sv.Overlay_GetObjectPoint(t->object, r.point_id, &at);
      // Offsets grow with the object's scale, so they keep their place on a larger or smaller
      // body.
      const KZVECTOR4 local{r.offset_x * s, r.offset_y * s, r.offset_z * s, 0.0f};
      KZVECTOR4 turned = local;
      if (sv.Overlay_TransformObjectVector) sv.Overlay_TransformObjectVector(t->object, r.point_id, &local, &turned);
      point = Add(point, Scale(Add(at, turned), wi));
      velocity = Add(velocity, Scale(v, wi));
    }
    point.w = 1.0f;
  } else {
    point = t->point;
    velocity = t->velocity;
    Camera_GetFocusKindPoint(camera, t->kind, &point, &velocity);
    // This marks the stage being updated, which may be a blend's copy, whereas the call above
    // marks the camera's own focus.
    if (t->kind == 2 && camera && camera->position.source == CAMERA_POSITION_GAMEPLAY) direct = 1;
  }
  t->valid = 1;
  const KZVECTOR4 off = HintedOffset();
  point = Add(point, Add(off, Scale(velocity, t->lead)));
  point.w = 1.0f;
  // Only object targets have their height limited. A cut passes dt 0 and so takes the new height
  // at once.
  if (t->object && dt > 0.0f && camera) {
    // Fast zooms and running blends skip the limit, so the height follows the subject without lag
    // meanwhile.
    const bool skip = (camera->lens.source != 3 && camera->lens_animator.running && camera->lens_animator.rate >= 2.0f) ||
                      camera->lens_blend.active || camera->focus_blend.active;
    if (!skip) {
      const float speed = Length(velocity);
      // The top vertical rate falls as the subject speeds up: 304.8 at rest, down to 30.48 at
      // speed 121.92 and above.
      const float g = Clamp(304.8f - 274.32f * speed / 121.92f, 30.48f, 304.8f);
      const float e = std::fabs(previous_y - point.y);
      // Height changes within the dead zone give rate 0 and hold the old height; the full rate
      // comes at four dead zones. With a zone of 15.24, a subject at rest and a change of 30.48,
      // the rate is 15.24 * 304.8 / 45.72 = 101.6, so a dt of 0.1 allows 10.16 units.
      const float rate = Clamp((e - t->dead_zone) * g / (3.0f * t->dead_zone), 0.0f, g);
      point.y = Clamp(point.y, previous_y - rate * dt, previous_y + rate * dt);
    }
  }
  t->point = point;
  t->velocity = velocity;
}

// Moves each axis toward the goal at a fixed acceleration, braking so that it arrives with the
// goal's own velocity. Update must set output_velocity first, because it serves as the goal
// velocity here.
void CAMERA_FOCUS::Chase(float dt) {
  const KZVECTOR4 off = HintedOffset();
  const float goal[3] = {targets[0].point.x + off.x, targets[0].point.y + off.y, targets[0].point.z + off.z};
  const float goal_velocity[3] = {output_velocity.x, output_velocity.y, output_velocity.z};
  float* position[3] = {&output_point.x, &output_point.y, &output_point.z};
  for (int axis = 0; axis < 3; ++axis) {
    // Height over an object accelerates at an eighth of the other rate, which softens steps and
    // jumps.
    const float a = axis == 1 && targets[0].object ? 182.88f : 1463.04f;
    const float G = goal[axis], V = goal_velocity[axis];
    float P = *position[axis], C = chase_velocity[axis];
    float remaining = dt;
    while (remaining > 0.0f) {
      // Small steps place the switch from speeding up to braking closely. A dt of 1/60 takes about
      // 167 steps per axis unless the goal is reached sooner.
      const float h = remaining < 0.0001f ? remaining : 0.0001f;
      remaining -= h;
      const float l = P > G ? -1.0f : 1.0f;
      // Time needed to match the goal's velocity at full braking. It is negative while the axis
      // still closes more slowly than the goal moves.
      const float m = (V - C) / (-a * l);
      float u;
      bool snap = false;
      if (m >= 0.0f) {
        // Compares where braking would end with where the goal will be by then. With a = 182.88,
        // closing speed 182.88 and a still goal, m is 1 and braking covers 91.44 units, so it
        // begins once the goal is that near.
        const float S = -0.5f * a * l * m * m + C * m + P;
        const float T = V * m + G;
        const bool brake = l > 0.0f ? S >= T : S <= T;
        u = brake ? -1.0f : 1.0f;
        snap = brake && h > m;
      } else {
        // While still gaining speed, it checks whether one more step would pass the goal.
        const float N = 0.5f * a * l * h * h + C * h + P;
        const float T = V * h + G;
        snap = l > 0.0f ? N >= T : N <= T;
        u = 1.0f;
      }
      // Landing exactly on the goal stops the axis from jittering around it; the rest of dt is
      // dropped.
      if (snap) {
        P = G;
        C = V;
        break;
      }
      P += 0.5f * a * l * h * h + C * h;
      C += u * a * l * h;
    }
    *position[axis] = P;
    chase_velocity[axis] = C;
  }
  output_point.w = 1.0f;
}

// A cut or a direct source places the output at once, and otherwise Chase moves it. Only the first
// target drives the output, though the others are updated too.
void CAMERA_FOCUS::Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
  using namespace focus_local;
  (void)in;
  if (frozen) {
    out->focus = output_point;
    out->focus_velocity = output_velocity;
    return;
  }
  // Zero time turns off the height limit and the chase, so the new point is taken whole.
  if (cut) dt = 0.0f;
  // Must be cleared before the targets run, since they raise it again.
  direct = 0;
  CAMERA_OBJECT* camera = Owner(this);
  const int32_t n = target_count < 1 ? 1 : (target_count > 3 ? 3 : target_count);
  for (int32_t i = 0; i < n; ++i) UpdateTarget(&targets[i], camera, dt);
  const bool fast_zoom = camera && camera->lens_animator.rate > 180.0f;
  if (cut || direct || fast_zoom) output_point = targets[0].point;
  output_velocity = targets[0].velocity;
  if (cut || direct) output_point = Add(output_point, HintedOffset());
  if (cut) {
    spring.target = output_point;
    spring.position = output_point;
    spring.velocity = {};
    // Starting the chase at the subject's speed avoids a lurch after the cut.
    chase_velocity[0] = output_velocity.x;
    chase_velocity[1] = output_velocity.y;
    chase_velocity[2] = output_velocity.z;
    cut = 0;
    occlusion_margin = 1.0f;
  }
  if (direct) {
    output_point = Add(output_point, Scale(output_velocity, lead));
    spring.target = output_point;
    spring.position = output_point;
    spring.velocity = {};
  } else if (dt > 0.0f) {
    Chase(dt);
    // The stabilizer reads this target later to see how far its held point has drifted.
    spring.target = output_point;
  }
  output_point.w = 1.0f;
  out->focus = output_point;
  out->focus_velocity = output_velocity;
}

void CAMERA_FOCUS_STABILIZER::Reset() {
  enabled = 1;
  reset_next = 1;
  lock_horizontal = 0;
  lock_vertical = 0;
  stabilised = {};
  spring.Init(0.0f, 32.0f, 14.0f);
  // Each release limit is wider than its lock-in limit, so an axis near the edge doesn't flicker
  // between locked and free.
  lock_in_horizontal = 0.02f;
  lock_in_vertical = 0.02f;
  release_horizontal = 0.15f;
  release_vertical = 0.04f;
}

// Holds the focus still on screen while the subject strays little, and eases after it when it
// strays far. Sideways and vertical holds are separate.
void CAMERA_FOCUS_STABILIZER::Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
  using namespace focus_local;
  CAMERA_OBJECT* camera = in->camera;
  if (!enabled || !camera || camera->position.source == CAMERA_POSITION_GAMEPLAY || dt == 0.0f) return;
  // During a focus blend the held point keeps following the input, so holding resumes from the
  // current focus when the blend ends.
  if (reset_next || camera->focus_blend.active) {
    spring.Init(0.0f, 32.0f, 14.0f);
    stabilised = in->focus;
    reset_next = 0;
    return;
  }
  SPRING_VECTOR& vs = camera->focus.spring;
  const float distance = Length(Sub(stabilised, in->eye));
  const float f = in->focal_length < 2.0f ? 2.0f : in->focal_length;
  // Thresholds are shares of this width. At distance 500 and focal length 50 it is 360, so the
  // sideways lock takes hold within 7.2 and lets go beyond 54.
  const float W = 36.0f * distance / f;
  const KZVECTOR4 delta = Sub(stabilised, vs.target);
  KZVECTOR4 right, up, forward;
  Camera_GetStateBasis(camera, &stabilised, &in->eye, &right, &up, &forward);
  const float x = Dot(delta, right), y = Dot(delta, up), z = Dot(delta, forward);
  const float speed = Length(vs.velocity);
  if (!lock_horizontal && speed < 25.0f && std::fabs(x) < lock_in_horizontal * W) lock_horizontal = 1;
  if (!lock_vertical && speed < 25.0f && 1.5f * std::fabs(y) < lock_in_vertical * W) lock_vertical = 1;
  if (lock_horizontal && std::fabs(x) > release_horizontal * W) lock_horizontal = 0;
  // A moving lens also frees the vertical hold, even one taken just above.
  if (lock_vertical && (1.5f * std::fabs(y) > release_vertical * W || camera->lens_blend.active ||
                        camera->lens_animator.running))
    lock_vertical = 0;
  if (lock_horizontal || lock_vertical) {
    // Depth is always corrected, and so is any unlocked axis; a locked axis keeps its error, which
    // is what holds it still on screen.
    stabilised = Sub(stabilised, Scale(forward, z));
    if (!lock_horizontal) stabilised = Sub(stabilised, Scale(right, x));
    if (!lock_vertical) stabilised = Sub(stabilised, Scale(up, y));
    stabilised.w = 1.0f;
    // Seeding the spring here lets the motion resume from the held point at rest after release.
    vs.position = stabilised;
    vs.velocity = {};
    out->focus = stabilised;
    return;
  }
  const float r = W > 0.0f ? std::fmax(std::fabs(x) / W, 1.5f * std::fabs(y) / W) : 0.0f;
  // The scalar spring smooths the time step fed to the vector spring. Up to 0.6 of the frame the
  // step tends to 0; at 0.75 it tends to a quarter of dt, and from 0.9 to half of dt.
  spring.target = Clamp((r - 0.6f) * 0.5f * dt * 3.333334f, 0.0f, 0.5f * dt);
  spring.Update(dt);
  if (spring.position > 0.0f) vs.Update(spring.position);
  stabilised = vs.position;
  stabilised.w = 1.0f;
  out->focus = stabilised;
}

void CAMERA_FOCUS_ANIMATOR::Reset() {
  running = 0;
  accumulated = {};
  for (CAMERA_FOCUS_CHANNEL& c : channels) {
    c = {};
    // A channel given no duration runs on without end, which the shot drift relies on.
    c.duration = CAMERA_FLOAT_MAX;
  }
}

// Stops the channels but keeps the accumulated offset, which Update goes on applying.
void CAMERA_FOCUS_ANIMATOR::Cut() {
  for (CAMERA_FOCUS_CHANNEL& c : channels)
    if (c.active) c.active = 0;
}

void CAMERA_FOCUS_ANIMATOR::CopyFrom(CAMERA_OBJECT* other) {
  Camera_CopyStageKeepLinks(this, other->focus_animator);
  // Timed moves start over on the copying camera. StartBlend copies without this step, so there
  // they carry on.
  for (CAMERA_FOCUS_CHANNEL& c : channels) {
    c.elapsed = 0.0f;
    c.fade_elapsed = 0.0f;
  }
}

void CAMERA_FOCUS_ANIMATOR::Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
  using namespace focus_local;
  // The flag stays set after the channels end, so the focus keeps its offset instead of jumping
  // back; Reset clears both.
  for (const CAMERA_FOCUS_CHANNEL& c : channels)
    if (c.active) running = 1;
  if (!running) return;
  // Directions are taken from the shifted focus, so right and up fit the view with the offset
  // applied.
  const KZVECTOR4 from = Add(in->focus, accumulated);
  KZVECTOR4 right, up, forward;
  Camera_GetStateBasis(in->camera, &from, &in->eye, &right, &up, &forward);
  KZVECTOR4 steps{};
  for (int i = 0; i < 5; ++i) {
    CAMERA_FOCUS_CHANNEL& c = channels[i];
    if (!c.active || !(c.elapsed < c.duration)) continue;
    c.elapsed += dt;
    if (c.fading) c.fade_elapsed += dt;
    // With a duration of 4 and a fade of 1, fading starts once elapsed passes 3, and the fade
    // clock runs from the next update.
    if (c.fade_out > 0.0f && c.elapsed > c.duration - c.fade_out) c.fading = 1;
    float ramp = c.ramp_in > 0.0f ? std::fmin(c.elapsed / c.ramp_in, 1.0f) : 1.0f;
    // The fade replaces the ramp-in rather than multiplying it.
    if (c.fading && c.fade_out > 0.0f) ramp = std::fmax(1.0f - c.fade_elapsed / c.fade_out, 0.0f);
    switch (i) {
      case 0:
        // Channel 0 moves along world axes and ignores strength. The others use only vector.x,
        // along the view's right or up.
        steps = Add(steps, Scale(c.vector, ramp * dt));
        break;
      case 1:
        steps = Add(steps, Scale(right, -c.vector.x * dt * c.strength * ramp));
        break;
      case 2:
        steps = Add(steps, Scale(right, c.vector.x * dt * c.strength * ramp));
        break;
      case 3:
        steps = Add(steps, Scale(up, c.vector.x * dt * c.strength * ramp));
        break;
      default:
        steps = Add(steps, Scale(up, -c.vector.x * dt * c.strength * ramp));
        break;
    }
  }
  // Steps add up over time, so the channel vectors are speeds, not positions.
  accumulated = Add(accumulated, steps);
  accumulated.w = 0.0f;
  out->focus = Add(in->focus, accumulated);
}

void CAMERA_FOCUS_ADJUSTMENT::CopyFrom(CAMERA_OBJECT* other) {
  Camera_CopyStageKeepLinks(this, other->focus_adjustment);
  // Makes the next active update start from the live focus, not the other camera's adjusted point.
  first = 1;
}

// Eases a remembered focus toward the incoming one, gently for small screen errors and faster for
// large ones.
void CAMERA_FOCUS_ADJUSTMENT::Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
  using namespace focus_local;
  (void)dt;
  const CAMERA_FOCUS_TUNING& tune = Camera_GetFocusTuning();
  CAMERA_OBJECT* camera = in->camera;
  if (!tune.adjustment_enabled || !camera || !camera->frame_tracking.active) return;
  const CAMERA_FOCUS_TARGET& t0 = camera->focus.targets[0];
  // Once engaged it stays so, even if the target later loses its object.
  if (t0.kind == 6 || t0.object) engaged = 1;
  if (!engaged || locked) return;
  if (first) {
    adjusted = in->focus;
    first = 0;
  }
  const float want = Length(Sub(in->focus, in->eye));
  const float have = Length(Sub(adjusted, in->eye));
  // Puts the remembered point at the current focus distance, so moving nearer or farther doesn't
  // count as a screen error.
  if (have > 0.0f) adjusted = Add(in->eye, Scale(Sub(adjusted, in->eye), want / have));
  adjusted.w = 1.0f;
  KZVECTOR4 right, up, forward;
  Camera_GetStateBasis(camera, &in->focus, &in->eye, &right, &up, &forward);
  const float f = in->focal_length < 2.0f ? 2.0f : in->focal_length;
  const float W = 36.0f * want / f;
  if (!(W > 0.0f)) return;
  const float H = W * 24.0f / 36.0f;
  const KZVECTOR4 d = Sub(adjusted, in->focus);
  screen_x = Dot(d, right) * 0.5f / W;
  screen_y = Dot(d, up) * 0.5f / H;
  const bool kind6 = t0.kind == 6;
  // Tolerances are given as lengths and turned into shares of the view. They are divisors below,
  // so the lower bound must be above zero.
  tolerance_x = Clamp((kind6 ? tune.kind6_tolerance_x : tune.object_tolerance_x) / W, tune.tolerance_min,
                      tune.tolerance_max);
  tolerance_y = Clamp((kind6 ? tune.kind6_tolerance_y : tune.object_tolerance_y) / H, tune.tolerance_min,
                      tune.tolerance_max);
  float ax = screen_x / tolerance_x, ay = screen_y / tolerance_y;
  const float L = std::sqrt(ax * ax + ay * ay);
  if (L > 0.0f) {
    // At or beyond the tolerance half the error goes per update, and less inside it. With W 360,
    // an error of 36 to the right and tolerance 0.1, screen_x is 0.05 and L is 0.5, so 9 of the 36
    // units go.
    const float k = std::fmin(L * L, L) / L;
    ax *= k;
    ay *= k;
  }
  KZVECTOR4 result = Sub(Sub(adjusted, Scale(right, W * tolerance_x * ax)), Scale(up, H * tolerance_y * ay));
  result.w = 1.0f;
  out->focus = result;
  adjusted = result;
}

void CAMERA_FOCUS_BLEND::SetDefaults() {
  focus.SetDefaults();
  stabilizer.SetDefaults();
  animator.SetDefaults();
  Reset();
}

void CAMERA_FOCUS_BLEND::CopyFrom(CAMERA_OBJECT* other) { Camera_CopyStageKeepLinks(this, other->focus_blend); }

// Runs the copied old stages, then mixes their focus with the live one that arrives in the input
// state.
void CAMERA_FOCUS_BLEND::Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
  using namespace focus_local;
  if (!active || !in->camera) return;
  CAMERA_OBJECT* camera = in->camera;
  // Both chains start from the state the live focus received, so they differ only in their focus
  // settings.
  CAMERA_STATE a = camera->focus.received;
  a.camera = camera;
  CAMERA_PIPELINE_STAGE* const chain[5] = {&focus, &stabilizer, &animator, &adjustment, &frame_tracking};
  Camera_RunStageChain(chain, &a, dt);
  elapsed += dt;
  const float t = Camera_BlendProgress(elapsed, duration);
  const float c = Camera_Ease(curve, t);
  // A weight of 0 gives the old focus and 1 the live one: between 0 and 100, a weight of 0.25
  // gives 25.
  KZVECTOR4 blended = Add(a.focus, Scale(Sub(in->focus, a.focus), c));
  blended.w = 1.0f;
  out->focus = blended;
  out->focus_velocity = Sub(blended, previous_output);
  previous_output = blended;
  // Ends the blend only after the last mixed point has been written.
  if (t >= 1.0f) Reset();
}

// The defaults must come first because they clear the targets. The cut and the immediate update
// then put the output on the new source without a glide.
void Camera_SetFocusSource(CAMERA_FOCUS* focus, int32_t kind) {
  if (!focus) return;
  focus->SetDefaults();
  focus_local::Fill(&focus->targets[0], kind);
  focus->target_count = 1;
  focus->Cut();
  focus_local::UpdateNow(focus);
}

void Camera_SetFocusSources2(CAMERA_FOCUS* focus, int32_t a, int32_t b) {
  if (!focus) return;
  focus->SetDefaults();
  focus_local::Fill(&focus->targets[0], a);
  focus_local::Fill(&focus->targets[1], b);
  focus->target_count = 2;
  focus->Cut();
  focus_local::UpdateNow(focus);
}

void Camera_SetFocusSources3(CAMERA_FOCUS* focus, int32_t a, int32_t b, int32_t c) {
  if (!focus) return;
  focus->SetDefaults();
  focus_local::Fill(&focus->targets[0], a);
  focus_local::Fill(&focus->targets[1], b);
  focus_local::Fill(&focus->targets[2], c);
  focus->target_count = 3;
  focus->Cut();
  focus_local::UpdateNow(focus);
}

void Camera_SetFocusObject(CAMERA_FOCUS* focus, const CAMERA_GAME_OBJECT* object) {
  if (!focus) return;
  focus->SetDefaults();
  focus_local::FillObject(&focus->targets[0], object);
  focus->target_count = 1;
  focus->Cut();
  focus_local::UpdateNow(focus);
}

void Camera_SetFocusObjects2(CAMERA_FOCUS* focus, const CAMERA_GAME_OBJECT* a, const CAMERA_GAME_OBJECT* b) {
  if (!focus) return;
  focus->SetDefaults();
  focus_local::FillObject(&focus->targets[0], a);
  focus_local::FillObject(&focus->targets[1], b);
  focus->target_count = 2;
  focus->Cut();
  focus_local::UpdateNow(focus);
}

// The kind 1 source leaves its point alone, so the point can be stored only after the source is
// set. The second update is needed because the first ran on the cleared point.
void Camera_SetFocusPoint(CAMERA_FOCUS* focus, const KZVECTOR4* point) {
  if (!focus || !point) return;
  Camera_SetFocusSource(focus, 1);
  focus->targets[0].point = *point;
  focus->targets[0].point.w = 1.0f;
  focus->Cut();
  focus_local::UpdateNow(focus);
}

void Camera_SetFocusTarget(CAMERA_FOCUS* focus, int32_t index, int32_t kind) {
  // An index equal to the count appends a target, so no gaps arise: with one target, index 1 is
  // accepted and index 2 refused.
  if (!focus || index < 0 || index > 2 || index > focus->target_count) return;
  if (index == focus->target_count) ++focus->target_count;
  focus_local::Fill(&focus->targets[index], kind);
  focus->direct = 0;
  // Only the first target drives the output, so changing another needs no cut.
  if (index == 0) {
    focus->Cut();
    focus_local::UpdateNow(focus);
  }
}

// Replaces any mix of points with a single one. No cut is made, so the focus normally glides to
// it.
void Camera_SetFocusTargetPoint(CAMERA_FOCUS* focus, int32_t point_id, int32_t index) {
  if (!focus || index < 0 || index >= focus->target_count) return;
  CAMERA_FOCUS_TARGET& t = focus->targets[index];
  for (CAMERA_POINT_RECORD& p : t.points) p = {};
  t.points[0].point_id = point_id;
  t.points[0].weight = 1.0f;
}

// Sets a steady world-space drift in units per second. The offset already accumulated is kept, so
// a new drift continues from there.
void Camera_StartShotFocusDrift(float x, float y, float z) {
  CAMERA_OBJECT* camera = Camera_GetCurrentCamera();
  if (!camera) return;
  CAMERA_FOCUS_ANIMATOR& a = camera->focus_animator;
  a.configured = 0;
  a.channels[0].vector = {x, y, z, 0.0f};
  a.channels[0].active = 1;
  a.channels[0].elapsed = 0.0f;
}

// Gives the direction of the focus's motion as seen from the gameplay eye: 0 is straight away from
// the eye. A null camera also gives 0.
int32_t Camera_GetFocusMotionAngle(CAMERA_OBJECT* camera) {
  if (!camera) return 0;
  KZVECTOR4 right, up, forward;
  Camera_GetStateBasis(camera, &camera->focus.output_point, &camera->position.gameplay.eye, &right, &up, &forward);
  const KZVECTOR4& v = camera->focus.output_velocity;
  return static_cast<int32_t>(Util_Atan2Angle16(focus_local::Dot(v, right), focus_local::Dot(v, forward)));
}

namespace focus_local {
// Must run before the live stages change, because these copies are the old side of the blend.
void StartBlend(CAMERA_FOCUS_BLEND* blend, CAMERA_OBJECT* camera, int32_t curve, float seconds) {
  blend->active = 1;
  blend->elapsed = 0.0f;
  blend->curve = curve;
  blend->duration = seconds;
  Camera_CopyStageKeepLinks(&blend->focus, camera->focus);
  Camera_CopyStageKeepLinks(&blend->stabilizer, camera->focus_stabilizer);
  Camera_CopyStageKeepLinks(&blend->animator, camera->focus_animator);
  Camera_CopyStageKeepLinks(&blend->adjustment, camera->focus_adjustment);
}
}  // namespace focus_local

void Camera_StartFocusBlend(CAMERA_FOCUS_BLEND* blend, CAMERA_OBJECT* camera, const CAMERA_FOCUS* take,
                            int32_t curve, float seconds) {
  // A blend already running is left alone, and the requested focus change is dropped with it.
  if (!blend || !camera || blend->active) return;
  focus_local::StartBlend(blend, camera, curve, seconds);
  if (take) Camera_CopyStageKeepLinks(&camera->focus, *take);
  // The focus finds its camera through this link, so it is set again after the copy.
  camera->focus.received.camera = camera;
  // The live focus jumps to its new place at once; the blend supplies the smooth passage.
  camera->focus.Cut();
  camera->focus_stabilizer.Reset();
  camera->focus_animator.Reset();
  blend->previous_output = camera->focus.output_point;
}

void Camera_StartFocusBlendToSource(CAMERA_FOCUS_BLEND* blend, CAMERA_OBJECT* camera, int32_t kind, int32_t curve,
                                    float seconds) {
  if (!blend || !camera || blend->active) return;
  focus_local::StartBlend(blend, camera, curve, seconds);
  // This already cuts and updates the live focus, so the output point read below belongs to the
  // new source.
  Camera_SetFocusSource(&camera->focus, kind);
  camera->focus_stabilizer.Reset();
  camera->focus_animator.Reset();
  blend->previous_output = camera->focus.output_point;
}
