/*
 * Fills the action block's measurements, each a direction and a facing with a speed as a fraction
 * of full speed, and turns the body toward them. MultiAnim_MeasureMove takes the desired move
 * first, then the body's motion, then the assisted move, which reads the first and starts from its
 * own facing of the evaluation before. Angles are 16-bit, 65536 to a turn, and differences are
 * wrapped before they are compared. The turn-side bits pass from MultiAnim_StoreFacing to the next
 * MultiAnim_LimitTurnBySide. On entering, MultiAnim_PrepareFirstTargets measures before it fills a
 * selection, because the choice rests on the measured speed.
 */
#include "gameplay/multianim/locomotion/locomotion_measure.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/locomotion/action_state_tables.h"
#include "gameplay/multianim/locomotion/locomotion_defence.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/locomotion/locomotion_facing.h"
#include "gameplay/multianim/locomotion/locomotion_search.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"

namespace locomotion_measure_local {

constexpr uint32_t kTurnNegative = 0x200000u, kTurnPositive = 0x400000u;
// A fraction of full speed, about 4.6 cm/s; a stick pushed less than this gives no usable angle.
constexpr float kStillSpeed = 0.01f;

LOCOMOTION_BLOCK* Block(const GAME_ACTOR* a) { return MultiAnim_GetActionBlock(a); }
// Wraps to -32768..32767, which makes the difference of two angles the shorter signed turn: 30000
// - (-30000) = 60000 comes out as -5536.
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }
int32_t Facing(const GAME_ACTOR* a) { return a && a->physics ? a->physics->facing : 0; }
int32_t Abs(int32_t v) { return v < 0 ? -v : v; }
int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
int32_t Human(const GAME_ACTOR* a) { return a && Actor_IsUnassistedHuman(a->controller) ? 1 : 0; }
int32_t TurnLocked(const LOCOMOTION_BLOCK* b) { return b->active.flags & 0x1000u ? 1 : 0; }

}  // namespace locomotion_measure_local
namespace LML = locomotion_measure_local;

// The facing is stored before the turn-lock test, so a locked actor without a pending move gets a
// fresh facing but keeps the speed and direction of an earlier evaluation.
void MultiAnim_MeasureRawMove(GAME_ACTOR* actor, LOCOMOTION_MEASUREMENT* m, uint32_t flags) {
  LOCOMOTION_BLOCK* b = LML::Block(actor);
  if (!b || !m) return;
  ANIM_STATE* s = actor->anim_state;
  int32_t f = MultiAnim_ChooseFacingMode(actor);
  // Actors other than players approach the chosen facing at 16384 units (90 degrees) a second, at
  // most 273 units in a 1/60 s step. Kinds 0 and 2 take it at once.
  if (actor->kind != ACTOR_KIND_PLAYER && b->active.kind != 0 && b->active.kind != 2) {
    const int32_t limit = static_cast<int32_t>(16384.0f * GameTimer_GetLastStep());
    f = b->assisted_facing + LML::Clamp(LML::Short(f - b->assisted_facing), -limit, limit);
  }
  m->facing = LML::Short(f);
  if (LML::TurnLocked(b) && !(b->pending_move & 0xffffu)) return;
  const ACTOR_CONTROLLER* c = actor->controller;
  float speed = c ? c->stick_magnitude : 0.0f;
  int32_t angle = c ? c->stick_angle : 0;
  // With bit 0 of flags, an actor without a user slot is measured from its animation state instead
  // of the stick. The stop button is tested after this so that it overrides both sources.
  if (c && c->user_slot < 0 && (flags & 1u)) speed = s->speed, angle = s->move_angle;
  // The stop button holds him where he stands; a computer player's facing
  // then follows the stick (the facing mode's stopped case).
  if (c && (c->buttons & ANIM_BUTTON_STOP)) speed = 0.0f;
  // Without a usable stick angle the direction stays on the state's travel while that still moves,
  // and otherwise falls back to the body's facing, so a stop does not swing the direction to 0.
  if (speed < LML::kStillSpeed) angle = s->speed >= LML::kStillSpeed ? s->move_angle : LML::Facing(actor);
  m->speed = speed;
  m->direction = LML::Short(angle);
  // The measurement must be complete before this call, which is handed it. Its speed is read again
  // afterwards, so a value changed by the assist counts here; the state gets the new direction but
  // keeps its own speed.
  if (MultiAnim_AssistDefenderSpeed(actor, m) && m->speed >= LML::kStillSpeed)
    Anim_SetLocomotion(s, m->direction, s->speed);
}

void MultiAnim_MeasureMoveSpeed(GAME_ACTOR* actor, uint32_t) {
  LOCOMOTION_BLOCK* b = LML::Block(actor);
  if (!b) return;
  KZVECTOR4 v = {};
  Anim_GetPhysicsVelocity(actor, &v);
  const float vx = v.x, vz = v.z;  // cm/s
  // Height is left out and the result is capped at 1: 228.6 cm/s gives 0.5, and 600 cm/s gives 1.
  const float speed = std::fmin(1.0f, std::sqrt(vx * vx + vz * vz) / LOCOMOTION_FULL_SPEED);
  LOCOMOTION_MEASUREMENT& m = b->measure[2];
  m.speed = speed;
  m.facing = LML::Short(LML::Facing(actor));
  // At or below a fifth of full speed (91.44 cm/s) the body counts as moving the way it faces, so
  // small drifts do not set a direction.
  m.direction = speed > 0.2f ? LML::Short(static_cast<int32_t>(Util_Atan2Angle16(vx, vz))) : m.facing;
}

// Moves from b_angle toward a. Without a side bit the step is held to 0x0aab, 15 degrees; with
// one, a turn to the same side goes the whole way and a turn to the other side is refused for this
// call. From 0 toward 5000 the first call gives 2731; once that is stored as a positive turn, the
// next call gives 5000.
int32_t MultiAnim_LimitTurnBySide(int32_t a, int32_t b_angle, GAME_ACTOR* actor, int32_t pass_flag) {
  const LOCOMOTION_BLOCK* b = LML::Block(actor);
  if (pass_flag || !b) return a;
  const int32_t d = LML::Short(a - b_angle);
  const uint32_t side = b->pending_move & (LML::kTurnNegative | LML::kTurnPositive);
  if (!side) return LML::Short(b_angle + LML::Clamp(d, -0x0aab, 0x0aab));
  // A difference of exactly 0 belongs to the positive side.
  if ((side & LML::kTurnPositive) && d >= 0) return a;
  if ((side & LML::kTurnNegative) && d < 0) return a;
  return b_angle;
}

void MultiAnim_StoreFacing(GAME_ACTOR* actor, int32_t facing) {
  LOCOMOTION_BLOCK* b = LML::Block(actor);
  if (!b) return;
  // Taken before assisted_facing is overwritten below, since the side bits describe the change
  // from the old value. A refused turn stores an unchanged facing, which clears the bits and frees
  // the other side for the next call.
  const int32_t d = LML::Short(facing - b->assisted_facing);
  b->pending_move &= ~(LML::kTurnNegative | LML::kTurnPositive);
  if (LML::Abs(d) >= 0x222) b->pending_move |= d < 0 ? LML::kTurnNegative : LML::kTurnPositive;
  b->assisted_facing = LML::Short(facing);
}

void MultiAnim_MeasureAssistedMove(GAME_ACTOR* actor, LOCOMOTION_MEASUREMENT* m) {
  LOCOMOTION_BLOCK* b = LML::Block(actor);
  if (!b || !m || LML::TurnLocked(b)) return;
  ANIM_STATE* s = actor->anim_state;
  const float desired = actor->controller && (actor->controller->buttons & ANIM_BUTTON_STOP) ? 0.0f : s->speed;
  const LOCOMOTION_MEASUREMENT& m0 = b->measure[0];
  // Still the facing of the evaluation before, and so the start of the limited turn.
  int32_t facing = m->facing;
  switch (b->active.kind) {
    case 0:
      // At low speed the state's travel is pointed at the desired direction; above 0.4 it keeps
      // its own.
      if (desired <= 0.4f) Anim_SetLocomotion(s, m0.direction, s->speed);
      facing = MultiAnim_LimitTurnBySide(m0.facing, m->facing, actor, 0);
      break;
    case 1: case 2: case 3: case 4: case 8:
      facing = MultiAnim_LimitTurnBySide(m0.facing, m->facing, actor, 0);
      break;
    default:
      // The remaining kinds follow the desired move without a turn limit.
      Anim_SetLocomotion(s, m0.direction, m0.speed);
      facing = m0.facing;
      break;
  }
  MultiAnim_StoreFacing(actor, facing);
  m->facing = LML::Short(facing);
  if (LML::Human(actor)) {
    m->speed = m0.speed;
    m->direction = m0.direction;
  } else {
    m->speed = desired;
    // Read after the switch, so a direction just given to Anim_SetLocomotion is the one that
    // counts, while the speed was taken before it.
    m->direction = LML::Short(s->move_angle);
  }
}

void MultiAnim_MeasureMove(GAME_ACTOR* actor, uint32_t flags) {
  LOCOMOTION_BLOCK* b = LML::Block(actor);
  if (!b) return;
  MultiAnim_MeasureRawMove(actor, &b->measure[0], flags);
  MultiAnim_MeasureMoveSpeed(actor, flags);
  MultiAnim_MeasureAssistedMove(actor, &b->measure[1]);
  if (!(b->pending_move & LOCOMOTION_MOVE_DEFENSIVE_START)) return;
  // The defensive start: for the first half second the defender eases in,
  // his speed by the time in state, his direction halfway to his man.
  const float t = actor->anim_state->time_in_state;
  const GAME_ACTOR* man = MultiAnim_GetMatchup(actor, 0);
  // Clearing the bit ends the easing for good unless the bit is set again; a time of exactly 0.5 s
  // still eases.
  if (2.0f * t > 1.0f || !man || !man->physics || !MultiAnim_IsDefensiveStart(actor)) {
    b->pending_move &= ~LOCOMOTION_MOVE_DEFENSIVE_START;
    return;
  }
  // A man whose own state has not advanced yet is judged by his facing instead of his position.
  const int32_t toward = man->anim_state && man->anim_state->time_in_state > 0.0f
                             ? static_cast<int32_t>(Util_Atan2Angle16(man->physics->position[0] - actor->physics->position[0],
                                                                      man->physics->position[2] - actor->physics->position[2]))
                             : man->physics->facing;
  // The body's measurement 2 stays as measured. At t = 0.25 a speed of 0.8 becomes 0.2, and a
  // direction of 0 with the man at 8000 becomes 4000.
  for (int32_t k = 0; k < 2; ++k) {
    LOCOMOTION_MEASUREMENT& m = b->measure[k];
    m.speed *= t;
    m.direction = LML::Short(m.direction + LML::Short(toward - m.direction) / 2);
  }
}

// Turns the glide and aim vectors, which are relative to the body, into world angles by adding the
// body's facing and the offset. Measurements 0 and 2 must be current, as both are read here.
void MultiAnim_SetTargetFacing(GAME_ACTOR* actor, int32_t offset) {
  LOCOMOTION_BLOCK* b = LML::Block(actor);
  if (!b) return;
  LOCOMOTION_MEASUREMENT& m3 = b->measure[3];
  const LOCOMOTION_MEASUREMENT& m2 = b->measure[2];
  m3.speed = b->measure[0].speed;
  m3.direction = LML::Short(static_cast<int32_t>(Util_Atan2Angle16(b->glide[0], b->glide[2])) + offset + m2.facing);
  m3.facing = LML::Short(static_cast<int32_t>(Util_Atan2Angle16(b->aim[0], b->aim[1])) + offset + m2.facing);
}

// An answer of 1 means the correction ran; the turn may still be 0, as for kinds 0 to 2 or when k
// is 3.
int32_t MultiAnim_CorrectFacing(GAME_ACTOR* actor, int32_t k, int32_t rate) {
  LOCOMOTION_BLOCK* b = LML::Block(actor);
  if (!b || k < 0 || k > 3) return 0;
  if (GameTimer_GetRootSeconds() < b->correction_stamp || MultiAnim_IsServedEntry(b->active.entry)) return 0;
  float step = static_cast<float>(rate) * GameTimer_GetLastStep();
  // Served entries have already left above, so the quarter rate falls to entries with a start bit:
  // 16384 a second at 1/60 s allows 273 units, or 68 for a start.
  if (MultiAnim_IsStartOrServedEntry(b->active.entry)) step *= 0.25f;
  const LOCOMOTION_MEASUREMENT& m = b->measure[k];
  LOCOMOTION_MEASUREMENT& m3 = b->measure[3];
  // Kinds 5 and 6 turn only while the two speeds are within 0.75 of each other.
  const int32_t near = std::fabs(m.speed - m3.speed) <= 0.75f ? 1 : 0;
  int32_t turn = 0;
  switch (b->active.kind) {
    case 3: case 8: turn = LML::Short(m.facing - m3.facing); break;
    case 4: case 7: case 9: turn = LML::Short(m.direction - m3.direction); break;
    case 5: turn = near ? LML::Short(m.direction - m3.direction) : 0; break;
    case 6: turn = near ? LML::Short(m.facing - m3.facing) : 0; break;
    default: turn = 0; break;
  }
  const int32_t limit = static_cast<int32_t>(step);
  turn = LML::Clamp(turn, -limit, limit);
  // Both target angles and the body get the same turn, which keeps the angle between travel and
  // facing.
  m3.direction = LML::Short(m3.direction + turn);
  m3.facing = LML::Short(m3.facing + turn);
  Anim_TurnActorTo(actor, LML::Short(LML::Facing(actor) + turn));
  // Read back after the turn, so the state's own facing follows the body. Kind 1 keeps the value
  // it was given on entering.
  if (b->active.kind != 1) actor->anim_state->own_facing = LML::Facing(actor);
  return 1;
}

void MultiAnim_PrepareFirstTargets(GAME_ACTOR* actor, uint32_t enter_flags) {
  LOCOMOTION_BLOCK* b = LML::Block(actor);
  if (!b) return;
  ANIM_STATE* s = actor->anim_state;
  MultiAnim_MeasureMove(actor, 0);
  LOCOMOTION_MEASUREMENT& r = b->measure[2];
  const int32_t k = b->active.kind;
  // The reference is edited in place because the selection below is filled from it. A standing
  // start is capped at 0.2 and made to travel where the body faces.
  if ((!b->active.entry && r.speed <= 0.2f) || k == 0 || k == 3 || k == 8) {
    r.speed = std::min(r.speed, 0.2f);
    r.direction = r.facing;
  } else if (r.speed >= 0.2f) {
    // 0.5 becomes 0.7 and 0.9 becomes 1.0; the floor of 0.401 lifts a reference of 0.2 just past
    // 0.4.
    r.speed = std::clamp(r.speed + 0.2f, 0.401f, 1.0f);
  } else {
    r.direction = r.facing;
  }
  if (!(b->pending_move & LOCOMOTION_MOVE_KEEP_KIND)) {
    // A wide turn between travel and facing fills without the sprint
    // buttons held.
    ACTOR_CONTROLLER* c = actor->controller;
    // 0x18e4 is 35 degrees. Just the sprint bits found set are remembered, so restoring them
    // cannot press a button that was up.
    const uint32_t held =
        c && LML::Abs(LML::Short(r.direction - r.facing)) >= 0x18e4 ? c->buttons & ANIM_BUTTON_ANY_SPRINT : 0u;
    if (held) c->buttons &= ~held;
    MultiAnim_FillSelection(actor, nullptr, enter_flags & MULTIANIM_RESET_HISTORY ? 0 : 2, &b->pending);
    if (held) c->buttons |= held;
    // Makes MultiAnim_GetSpeedClass answer run whatever the entry says. It must be set before the
    // copies below, so that the active and assisted selections carry it too.
    if (r.speed > 0.9f) b->pending.flags |= 0x8000000u;
    b->active = b->pending;
    b->active.time = 0.4f;
    b->assisted = b->active;
  } else {
    b->pending = MultiAnim_LocomotionSnapshot(s)->active;
    b->active = b->pending;
  }
  if (b->active.kind == 0) {
    b->active.flags |= LOCOMOTION_SEL_HOLD;
  } else if (b->active.kind == 1 && !(s->state_flags & ANIM_STATE_OWN_FACING)) {
    // A facing the state already owned is kept; otherwise it starts from the body, so kind 1
    // begins without a jump.
    s->state_flags |= ANIM_STATE_OWN_FACING;
    s->own_facing = LML::Facing(actor);
  }
}

void MultiAnim_MeasureRootDelta(GAME_ACTOR* actor, const LOCOMOTION_SELECTION* sel, LOCOMOTION_ROOT_MEASURE* out) {
  if (!out) return;
  *out = {};
  const LOCOMOTION_ENTRY* e = sel ? sel->entry : nullptr;
  if (!e) return;
  // Sign-extends the low 17 bits: 0x1ff9c reads as -100, the mark for the group's own rate scale.
  const int32_t scale = static_cast<int32_t>(e->turn_word << 15) >> 15;
  out->rate_scale = scale == 0 ? 1.0f : (scale == -100 && sel->group ? sel->group->rate_scale : scale * 0.01f);
  const ANIM_CLIP* clip = MultiAnim_GetEntryClip(actor, e);
  if (!clip) return;
  // The low half is the start and the high half the exit, in 1/60 s; 30 and 90 give a window from
  // 0.5 s to 1.5 s. An exit of 0 means none.
  const float lead_in = static_cast<float>(e->times & 0xffffu) / 60.0f;
  const uint32_t exit = e->times >> 16;
  // The active selection whose animation is not the one playing runs open.
  const LOCOMOTION_BLOCK* b = LML::Block(actor);
  const ANIM_LAYER* base = actor && actor->anim_player ? actor->anim_player->layer_a : nullptr;
  const int32_t open = b && sel == &b->active && (!base || base->clip != clip);
  float end = exit ? static_cast<float>(exit) / 60.0f : clip->duration;
  if (open) end = clip->duration;
  float window_end = end;
  // A playing entry without an exit time averages its velocity up to 0.2 s before the end, but
  // over at least 1/30 s, so the clip's last moments do not weigh in.
  if (!exit && !open) window_end = std::max(lead_in + 1.0f / 30.0f, end - 0.2f);
  window_end = std::min(window_end, clip->duration);
  ANIM_ROOT_DELTA d = {};
  Anim_SampleRootDelta(clip, lead_in, end, &d);
  out->displacement[0] = d.dx, out->displacement[1] = d.y, out->displacement[2] = d.dz;
  // The floor of one frame keeps the divisions below from a zero or negative span.
  const float span = std::max(window_end - lead_in, 1.0f / 60.0f);
  ANIM_ROOT_DELTA w = {};
  Anim_SampleRootDelta(clip, lead_in, lead_in + span, &w);
  out->average_velocity[0] = w.dx / span, out->average_velocity[1] = w.y / span, out->average_velocity[2] = w.dz / span;
  const float tail = 1.0f / 30.0f;
  ANIM_ROOT_DELTA f = {};
  Anim_SampleRootDelta(clip, std::max(0.0f, end - tail), end, &f);
  out->final_velocity[0] = f.dx / tail, out->final_velocity[1] = f.y / tail, out->final_velocity[2] = f.dz / tail;
}
