/*
 * Fits jumping clips to the places and heights the game needs. Anim_StartJumpFlight has
 * Anim_PlanJumpFlight solve the launch into the state's plan words, then turns the miss still left
 * at event 33 into constant correction speeds. The landing functions write vertical speed, stride
 * scale and landing velocity into the same actor's physics record and state. The rest is point
 * geometry; the basket part reads a shared services table whose null entries have fall-backs.
 * State parameter words are viewed through one struct per kind of state, so the actor must be in a
 * state that uses the layout being read.
 */
#include "gameplay/anim/body/jump_flight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/clip/flight_solvers.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/rules/state/rules_state.h"

namespace jump_flight_local {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kCourtHalfWidth = 762.0f;
constexpr float kCourtHalfLength = 1432.56f;
constexpr float kBasketZ = 1274.445f;
constexpr float kRimHeight = 304.8f;
// The basket object's frame without a venue object (side flag set: +z).
constexpr float kBasketHeight = 288.95673f;
constexpr float kRimEdgeRing = 22.320251f;
constexpr uint32_t kFlagWord1Launch = 1u << 19;
// Below these a plan's divisions have no direction to divide by.
constexpr float kTiny = 1e-6f;

ANIM_FLIGHT_SERVICES services{};

// Points are transformed as row vectors, so the translation sits in row 3. The fall-back is
// unturned, and its two sides differ only in the sign of z.
void BasketMatrix(int32_t side, KZMATRIX* out) {
  if (services.Arena_GetBasketMatrix) return services.Arena_GetBasketMatrix(side, out);
  *out = {};
  for (int32_t i = 0; i < 4; ++i) out->m[i][i] = 1.0f;
  out->m[3][1] = kBasketHeight;
  out->m[3][2] = side ? kBasketZ : -kBasketZ;
}

float RimSetting() { return services.rim_setting ? services.rim_setting() : kRimHeight; }
float HandSpan() { return services.hand_span_setting ? services.hand_span_setting() : 0.0f; }

// The later real root of a t² + b t + c = 0; the fall-back when there is
// none.
float LaterRoot(float a, float b, float c, float fallback) {
  float roots[2];
  const int32_t n = Util_SolveQuadratic(roots, a, b, c);
  // The order of the solver's roots is not relied on. The callers here pass a negative a, so the
  // larger root is the moment the body passes the height on its way down.
  if (n == 2) return std::fmax(roots[0], roots[1]);
  if (n == 1) return roots[0];
  return fallback;
}

// Scales the planar part of v to the length; the null vector stays null.
void ScalePlanar(float v[4], float length) {
  const float l = std::sqrt(v[0] * v[0] + v[2] * v[2]);
  // The negated test also catches a NaN length. A point exactly on the axis has no direction, so
  // it stays on the axis instead of being divided by zero.
  if (!(l > 0.0f)) return;
  v[0] *= length / l;
  v[2] *= length / l;
}

// The mark alone: the held bit of the flag word is Anim_MarkHeld's.
void SetHoldMark(ANIM_STATE* s) {
  s->hold_mark_flag = 1;
  s->hold_mark_time = GameTimer_GetRootSeconds();
}


}  // namespace jump_flight_local

namespace JFL = jump_flight_local;

void Anim_SetFlightServices(const ANIM_FLIGHT_SERVICES* services) {
  JFL::services = services ? *services : ANIM_FLIGHT_SERVICES{};
}
const ANIM_FLIGHT_SERVICES& Anim_GetFlightServices() { return JFL::services; }

// The forward part is the offset projected on (sin a, cos a). The height is dropped, so the result
// serves planar tests only.
void Anim_ToLocalFrame(int32_t a, const float point[4], float origin_x, float origin_z, float out[4]) {
  const float dx = point[0] - origin_x;
  const float dz = point[2] - origin_z;
  float s, c, ss, sc;
  Util_AngleSinCos(a, &s, &c);
  // A quarter turn back makes ss = -cos a and sc = sin a. At heading 0 a point 100 cm towards +x
  // gets side -100, the opposite sign to the x that Anim_ToWorldFrame takes, so the two functions
  // do not undo each other.
  Util_AngleSinCos(a - 0x4000, &ss, &sc);
  out[0] = dx * ss + dz * sc;
  out[1] = 0.0f;
  out[2] = dx * s + dz * c;
  out[3] = 1.0f;
}

void Anim_ToWorldFrame(const float point[4], const GAME_ACTOR* actor, float out[4]) {
  KZVECTOR4 v = {point[0], point[1], point[2], point[3]};
  Util_RotateVecByAngle16(&v, &v, actor->anim_player ? actor->anim_player->heading : 0);
  const float* at = actor->physics->position;
  out[0] = v.x + at[0];
  // Only x and z count as relative to the actor. The actor's own height is not added, so y must
  // already be the height wanted in the result.
  out[1] = v.y;
  out[2] = v.z + at[2];
  out[3] = point[3];
}

// The margin must not exceed 716.28, half the half-court length: beyond that the lower z bound
// passes the upper one, which std::clamp does not allow. A margin of 30 gives x in [-732, 732] and
// z in [30, 1402.56] or its negative.
void Anim_ClampToCourt(float point[4], float margin) {
  point[0] = std::clamp(point[0], margin - JFL::kCourtHalfWidth, JFL::kCourtHalfWidth - margin);
  if (Actor_GetAttackDirection(Rules_GetState()->offence) > 0)
    point[2] = std::clamp(point[2], margin, JFL::kCourtHalfLength - margin);
  else
    point[2] = std::clamp(point[2], margin - JFL::kCourtHalfLength, -margin);
}

void Anim_PredictRootOffset(const ANIM_CLIP* clip, const float base[4], float scale, float t0, float t1,
                            int32_t heading, float out[4]) {
  ANIM_ROOT_DELTA d;
  Anim_SampleRootDelta(clip, t0, t1, &d);
  KZVECTOR4 v = {d.dx, 0.0f, d.dz, 0.0f};
  Util_RotateVecByAngle16(&v, &v, heading);
  const float rise = Anim_SampleRootHeight(clip, t1) - Anim_SampleRootHeight(clip, t0);
  out[0] = base[0] + v.x * scale;
  out[1] = base[1] + rise * scale;
  out[2] = base[2] + v.z * scale;
  out[3] = base[3];
}

int32_t Anim_GetRootHeadingNow(const GAME_ACTOR* actor) {
  const ANIM_LAYER* layer = actor->anim_player->layer_a;
  const ANIM_CLIP* clip = layer->clip;
  if (!clip) return 0;
  // Near the ends of the clip the window shrinks rather than leaving it: at 0.02 s it is [0,
  // 0.07]. Only the direction of the displacement is used, so a shorter window needs no rescaling.
  const float a = std::fmax(layer->time - 0.05f, 0.0f);
  const float b = std::fmin(layer->time + 0.05f, clip->duration);
  ANIM_ROOT_DELTA d;
  Anim_SampleRootDelta(clip, a, b, &d);
  KZVECTOR4 v = {d.dx, 0.0f, d.dz, 0.0f};
  Util_RotateVecByAngle16(&v, &v, actor->anim_player->heading);
  return static_cast<int32_t>(Util_Atan2Angle16(v.x, v.z));
}

void Anim_SolveStartPoint(const ANIM_CLIP* clip, const float target[4], int32_t facing, float scale, float out[4],
                          int32_t* out_angle, float* out_rate) {
  ANIM_ROOT_DELTA d;
  Anim_SampleRootDelta(clip, 0.0f, clip->duration, &d);
  KZVECTOR4 v = {d.dx * scale, 0.0f, d.dz * scale, 0.0f};
  // The displacement is turned by the clip's own root turn on top of the facing. The same angle is
  // handed back, because the start point is right only for an actor that starts with it.
  const int32_t angle = facing + d.heading;
  Util_RotateVecByAngle16(&v, &v, angle);
  out[0] = target[0] - v.x;
  out[1] = target[1];
  out[2] = target[2] - v.z;
  out[3] = target[3];
  *out_angle = angle;
  *out_rate = 1.0f;
}

// The rim and lead points, start_facing and the planar speeds are not turned; a caller that needs
// them in the new direction has to deal with them itself.
void Anim_RotateFlightPlan(ANIM_FLIGHT_PLAN* plan, int32_t angle) {
  float* points[] = {plan->start, plan->start_copy, plan->target,
                     plan->contact_point, plan->hand_point, plan->landing_point};
  for (float* p : points) {
    KZVECTOR4 v = {p[0] - plan->pivot[0], 0.0f, p[2] - plan->pivot[2], 0.0f};
    Util_RotateVecByAngle16(&v, &v, angle);
    p[0] = plan->pivot[0] + v.x;
    p[2] = plan->pivot[2] + v.z;
  }
}

float Anim_PlanJumpFlight(ANIM_FLIGHT_PLAN* plan, const ANIM_CLIP* clip, const GAME_ACTOR* actor) {
  const float t40 = Anim_GetEventTime(clip, ANIM_EVENT_LEAVE_FLOOR);
  const float t33 = Anim_FindEvent(clip, ANIM_EVENT_PLACEMENT) ? Anim_GetEventTime(clip, ANIM_EVENT_PLACEMENT)
                                                               : Anim_GetEventTime(clip, ANIM_EVENT_APEX);
  const float t41 = Anim_GetEventTime(clip, ANIM_EVENT_LAND);
  const float h40 = Anim_SampleRootHeight(clip, t40) * actor->scale;
  const float h41 = Anim_SampleRootHeight(clip, t41) * actor->scale;

  plan->reset_word = 0;
  plan->speed_x = plan->speed_z = plan->speed = 0.0f;
  for (int32_t i = 0; i < 4; ++i) plan->start[i] = plan->start_copy[i] = actor->physics->position[i];

  // The launch angle points straight at the raised target, so u is the rise and distance the run
  // of one right triangle.
  const float u = plan->target[1] - plan->start[1] + plan->height_offset;
  const float dx = plan->target[0] - plan->start[0];
  const float dz = plan->target[2] - plan->start[2];
  const float distance = std::sqrt(dx * dx + dz * dz);
  plan->angle = static_cast<int32_t>(Util_Atan2Angle16(u, distance));
  float s, c;
  Util_AngleSinCos(plan->angle, &s, &c);

  // A level target has no rise to launch along, and one straight above no
  // run to cover: such a plan flies with the clip's own motion.
  const float apex = t33 - t40;
  // This return leaves flight_time and extra_air_time as they were; only the speed terms have been
  // reset.
  if (std::fabs(s * apex) < JFL::kTiny || !(distance > JFL::kTiny)) return 1.0f;
  const float g2 = ANIM_JUMP_HALF_GRAVITY;
  // Solves v s t - g2 t² = u for v with t = apex, the speed that reaches the raised target exactly
  // at the apex event.
  float v = (u + g2 * apex * apex) / (s * apex);
  // Finds when that launch passes the target's own height, without the offset, for the last time.
  // With u = 100, no offset and apex = 0.25, v s is 515.824 and the roots are 0.25 and about
  // 0.863: the target is met on the way down, and the rate becomes about 0.29. Without a real root
  // the top of the arc, v s / g, is used.
  const float t = JFL::LaterRoot(-g2, v * s, -(u - plan->height_offset), v * s / ANIM_JUMP_GRAVITY);
  plan->flight_time = t;
  if (!std::isfinite(t) || std::fabs(c * t) < JFL::kTiny || std::fabs(s * t) < JFL::kTiny) return 1.0f;
  // The speed is solved again for the time found, so that the rise at t is u. This changes v only
  // when there is an offset or the fall-back time was taken.
  v = (u + g2 * t * t) / (s * t);
  // The planar terms are divided by the cosine as well as the time: multiplied by the cosine of
  // the launch angle they cover dx and dz in t seconds.
  plan->speed_x = dx / (c * t);
  plan->speed_z = dz / (c * t);
  plan->speed = v;
  plan->extra_air_time = JFL::LaterRoot(-g2, v * s, -(h41 - h40), v * s / ANIM_JUMP_GRAVITY) - t;
  const float rate = apex / t;
  // Only the returned rate falls back to 1 here; the speeds and times stay filled in. The negated
  // form also rejects NaN.
  if (!(rate >= 0.25f && rate <= 3.0f)) return 1.0f;
  return rate;
}

void Anim_StartJumpFlight(GAME_ACTOR* actor, float t) {
  ANIM_STATE* s = actor->anim_state;
  ACTOR_PHYSICS* physics = actor->physics;
  JFL::SetHoldMark(s);
  if (s->speed > 0.0f) Anim_ResetBlendChannel(&physics->blend_channel);
  ANIM_APPROACH_JUMP_WORDS* w = Anim_StateParams<ANIM_APPROACH_JUMP_WORDS>(s);
  ANIM_FLIGHT_PLAN* plan = &w->plan;
  const ANIM_CLIP* clip = w->clip;
  // The returned rate is dropped: the jump runs at rate 1 and the path speeds make up the
  // difference. The plan's target must be filled in before this call, since the plan only reads
  // it.
  Anim_PlanJumpFlight(plan, clip, actor);
  const float t33 = Anim_GetEventTime(clip, ANIM_EVENT_APEX);
  float p[4];
  // p is where the clip's own root motion would bring the actor by event 33, so the path has to
  // supply only the gap between p and the target.
  Anim_PredictRootOffset(clip, physics->position, actor->scale, t, t33, actor->anim_player->heading, p);
  // A take-off past the apex still gets a path to fly.
  const float d = std::fmax(t33 - t - 1.0f / 60.0f, 0.05f);
  // With t = 0.1 and event 33 at 0.6, d is 0.4833 s, and a gap of 29 cm gives 60 cm/s.
  w->path[0] = (plan->target[0] - p[0]) / d;
  w->path[1] = (plan->target[2] - p[2]) / d;
  w->path[2] = 0.0f;
  w->path[3] = 0.0f;
  w->path[4] = d;
  physics->height_offset = 0.0f;
  physics->vertical_speed = (plan->target[1] - p[1]) / d;
  physics->landing_time = JFL::kInf;
  // The path's duration was measured in clip seconds, so at another rate it would no longer end
  // near the apex.
  actor->anim_player->layer_a->rate = 1.0f;
}

float Anim_SolveTakeoffVelocity(float out_velocity[4], const GAME_ACTOR* owner, const ANIM_CLIP* clip,
                                float* time_to_land) {
  const float t35 = Anim_GetEventTime(clip, ANIM_EVENT_TAKE_OFF);
  const float t41 = Anim_GetEventTime(clip, ANIM_EVENT_LAND);
  const float h35 = Anim_SampleRootHeight(clip, t35);
  // The launch speed is the clip's mean climb over the first 1/15 s after take-off: a rise of 3 cm
  // gives 45 cm/s.
  const float v = (Anim_SampleRootHeight(clip, t35 + 1.0f / 15.0f) - h35) * 15.0f;
  float t = 0.0f;
  if (!Anim_SolveBallisticTime(owner, v, h35 - Anim_SampleRootHeight(clip, t41), -ANIM_JUMP_GRAVITY, &t))
    t = t41 - t35;
  ANIM_ROOT_DELTA d;
  Anim_SampleRootDelta(clip, t35, t41, &d);
  KZVECTOR4 planar = {d.dx, 0.0f, d.dz, 0.0f};
  Util_RotateVecByAngle16(&planar, &planar, owner->anim_player ? owner->anim_player->heading : 0);
  // The clip's whole planar displacement between the two events is spread over the solved flight
  // time, so the distance is kept even when the time differs from the clip's. A zero time gives
  // zero velocity.
  const float inv = t > 0.0f ? 1.0f / t : 0.0f;
  out_velocity[0] = planar.x * inv;
  out_velocity[1] = 0.0f;
  out_velocity[2] = planar.z * inv;
  out_velocity[3] = 0.0f;
  if (time_to_land) *time_to_land = t;
  return t;
}

void Anim_SetVerticalLaunch(GAME_ACTOR* actor, float t) {
  ACTOR_PHYSICS* physics = actor->physics;
  const float left = Anim_GetEventTime(actor->anim_player->layer_a->clip, ANIM_EVENT_LAND) - t;
  // At or past the landing there is no time left to fly the offset down.
  physics->vertical_speed = left > 0.0f ? -physics->height_offset / left : 0.0f;
  // The speed must stay constant to bring the offset to 0 on time: an offset of 30 cm with 0.5 s
  // left needs -60 cm/s throughout.
  physics->vertical_accel[0] = physics->vertical_accel[1] = 0.0f;
  actor->anim_player->layer_a->rate = 1.0f;
  actor->anim_state->flag_word1 &= ~JFL::kFlagWord1Launch;
}

namespace jump_flight_local {

void ScaleStride(GAME_ACTOR* actor, const ANIM_LAYER* layer, float t41) {
  ANIM_STATE* s = actor->anim_state;
  SetHoldMark(s);
  const ANIM_LANDING_STRIDE_WORDS* w = Anim_StateParams<ANIM_LANDING_STRIDE_WORDS>(s);
  // Scales only while the stored landing time is still ahead and before the landing event.
  // Otherwise the factor and offset keep their earlier values, though the hold mark is already
  // set.
  if (!(w->landing_time > layer->time && w->landing_time < t41)) return;
  const float h = actor->physics->position[1];
  // Ratio of the wanted to the authored height change from here. With h = 100, base 80 and target
  // 84 it is -16 / -20 = 0.8. It is not finite when base equals h, and then no scaling is applied.
  float c = (w->target_height - h) / (w->base_height - h);
  if (!std::isfinite(c)) c = 1.0f;
  c = std::clamp(c, 0.8f, 1.2f);
  actor->physics->stride_factor = c;
  // The offset keeps the present height fixed under factor x y + offset, so the body does not jump
  // when scaling begins. In the example it is 20, and 80 x 0.8 + 20 = 84.
  actor->physics->stride_offset = (1.0f - c) * h;
}

}  // namespace jump_flight_local

void Anim_ScaleLandingStride(GAME_ACTOR* actor, const ANIM_LAYER* layer, const ANIM_CLIP* clip) {
  if (!Anim_FindEvent(clip, ANIM_EVENT_LAND)) {
    JFL::SetHoldMark(actor->anim_state);
    return;
  }
  JFL::ScaleStride(actor, layer, Anim_GetEventTime(clip, ANIM_EVENT_LAND));
}

void Anim_ScaleLandingStrideRules(GAME_ACTOR* actor, const ANIM_LAYER* layer, const ANIM_CLIP* clip) {
  Anim_StateParams<ANIM_LANDING_STRIDE_WORDS>(actor->anim_state)->landing_value =
      JFL::services.Rules_GetLandingValue ? JFL::services.Rules_GetLandingValue() : 0.0f;
  // Minus infinity fails the window test in ScaleStride, so a clip without a landing event gets
  // the hold mark and no scaling, as in the plain form.
  const float t41 = Anim_FindEvent(clip, ANIM_EVENT_LAND) ? Anim_GetEventTime(clip, ANIM_EVENT_LAND) : -JFL::kInf;
  JFL::ScaleStride(actor, layer, t41);
}

void Anim_SetLandingVelocity(GAME_ACTOR* owner, const ANIM_CLIP* clip, float target_x, float target_z, float t,
                             int32_t mirror, float distance_feet, float weight, int32_t angle) {
  ANIM_ROOT_DELTA d;
  Anim_SampleRootDelta(clip, 0.0f, t, &d);
  const float x = mirror ? -d.dx : d.dx;
  const float mx = x - target_x;
  const float mz = d.dz - target_z;
  // The speed turns negative, against the angle, once the miss exceeds the distance. With 4 feet
  // (121.92 cm), a miss of 61.92 and weight 0.5 it is 30 cm/s.
  const float speed = weight * (distance_feet * 30.48f - std::sqrt(mx * mx + mz * mz));
  float s, c;
  Util_AngleSinCos(angle, &s, &c);
  ANIM_STATE* state = owner->anim_state;
  state->landing_velocity[0] = speed * s;
  state->landing_velocity[1] = speed * c;
  state->landing_velocity_start = t;
  // The window lasts at least 0.1 s even when the leave-floor event is already past at t.
  state->landing_velocity_end = Anim_FindEvent(clip, ANIM_EVENT_LEAVE_FLOOR)
                                    ? std::fmax(t + 0.1f, Anim_GetEventTime(clip, ANIM_EVENT_LEAVE_FLOOR))
                                    : t + 0.3f;
}

void Anim_GetHandTargetPoint(int32_t side, const float point[4], int32_t upper, float out[4]) {
  KZMATRIX m, inv;
  JFL::BasketMatrix(side, &m);
  // The rigid inverse holds only for a matrix without scale, so a basket service must return a
  // pure turn and shift.
  Util_InvertRigidMatrix(&inv, &m);
  const KZVECTOR4 p = {point[0], point[1], point[2], 1.0f};
  KZVECTOR4 local;
  Util_TransformPoint(&inv, &p, &local);
  float l[4] = {local.x, local.y, local.z, 1.0f};
  JFL::ScalePlanar(l, 2.54f * JFL::HandSpan() + 22.9235f);
  // The height is replaced, so the input's own height has no effect. It is measured along the
  // basket frame's y axis from its origin.
  l[1] = upper ? 2.54f * 3.0f : 2.54f * -3.5f;
  const KZVECTOR4 back = {l[0], l[1], l[2], 1.0f};
  KZVECTOR4 world;
  Util_TransformPoint(&m, &back, &world);
  out[0] = world.x, out[1] = world.y, out[2] = world.z, out[3] = 1.0f;
}

void Anim_GetRimSidePoint(float out[4], const float point[4], int32_t side) {
  // The direction comes from the point's raw x and z, with no basket centre taken off: (3, 4)
  // gives (13.39, 17.86) on the ring. A point at x = z = 0 yields the ring's centre.
  float d[4] = {point[0], 0.0f, point[2], 0.0f};
  JFL::ScalePlanar(d, JFL::kRimEdgeRing);
  out[0] = d[0];
  out[1] = JFL::RimSetting() - 2.0f;
  out[2] = (side ? JFL::kBasketZ : -JFL::kBasketZ) + d[2];
  out[3] = 1.0f;
}
