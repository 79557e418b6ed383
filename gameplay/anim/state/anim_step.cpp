/*
 * Turns the stick into a smoothed speed and heading, switches states on request and adds lean and
 * bob when the speed changes. Anim_StepActor runs locomotion first, then a requested move, then
 * the update of the state that results. Locomotion only starts stride transitions;
 * Anim_StepStride, which Anim_StepActor does not call itself, advances their springs and writes
 * the pose, root height and foot targets. The two sides share the stride flags and time in
 * ANIM_STATE. Angles count 65536 to the circle with 0 along +z, and speeds run from 0 to 1.
 */
#include "gameplay/anim/state/anim_step.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/quaternion.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/body/foot_lock.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/multianim/core/multi_anim_frame.h"

// x is the elapsed share of a transition, y the share of full lean and bob. y is 0 again from 0.8,
// so the body is asked upright before the time ends.
const float ANIM_STRIDE_CURVE[ANIM_STRIDE_CURVE_POINTS][2] = {
    {0.0f, 0.0f}, {0.2f, 0.8f}, {0.35f, 1.0f}, {0.45f, 1.0f}, {0.6f, 0.45f}, {0.8f, 0.0f}, {1.0f, 0.0f},
};

namespace anim_step_local {
constexpr float kMoveSpringMaxStep = 0.0333333f;
constexpr float kStrideSpringMaxStep = 0.0166667f;
// Transition lengths in seconds. Their inverses stand as literals in the start functions,
// 1.6666666 and 0.8333333, and must change with them.
constexpr float kSpeedUpTime = 0.6f;
constexpr float kSlowDownTime = 1.2f;
constexpr int32_t kFiveDegrees = 910;
constexpr int32_t kQuarterTurnPerSecond = 0x4000;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int32_t Wrap(int32_t a) { return static_cast<int32_t>(static_cast<uint32_t>(a) & 0xFFFFu); }
// Narrowing to signed 16 bits takes the short way round: 256 against 65280 differs by -65024,
// whose low 16 bits are 512, so the gap is 512.
int32_t AngleGap(int32_t a, int32_t b) {
  return std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a - b)))));
}
float Curve(float x) { return Util_EvalPointTable(&ANIM_STRIDE_CURVE[0][0], ANIM_STRIDE_CURVE_POINTS, x); }

// The spring's current vector along the angle at the speed, at rest.
void PointSpring(ANIM_STATE* s, int32_t angle, float speed) {
  float sn = 0.0f, cs = 1.0f;
  Util_AngleSinCos(angle, &sn, &cs);
  s->move_spring.position = {sn * speed, 0.0f, cs * speed, 0.0f};
  s->move_spring.velocity = {0.0f, 0.0f, 0.0f, 0.0f};
}
}  // namespace anim_step_local

int32_t Anim_StepActor(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  ANIM_STATE* s = actor->anim_state;
  Anim_StepLocomotion(actor);
  if (const ACTOR_CONTROLLER* c = actor->controller) {
    // A move outside the table has no state: the actor keeps its own.
    const ANIM_STATE_DESC* next = Anim_GetMoveState(c->requested_move);
    // move_index changes only on a real switch, so a request refused by the move lock is tried
    // again each step until the lock opens or the switch is forced.
    if (next && s->move_index != c->requested_move &&
        (!(s->state_flags & ANIM_STATE_MOVE_LOCK) || c->force_switch != 0)) {
      // Recorded after the switch: the free-movement enter resets it.
      Anim_SwitchState(actor, next, 0);
      s->move_index = c->requested_move;
    }
  }
  s->time_in_state += GameTimer_GetLastStep();
  const ANIM_STATE_DESC* d = s->desc;
  const int32_t result = d && d->update ? d->update(actor) : 0;
  // The update may have switched: the step plays the choice of the state now current.
  if (s->desc == &ANIM_STATE_LOCOMOTION) Anim_ChooseLocomotionTable(actor);
  if (s->desc && (s->desc->id & 3u)) return Anim_PlaySelectedChoice(actor);
  return result;
}

void Anim_StepLocomotion(GAME_ACTOR* actor) {
  using namespace anim_step_local;
  if (!actor || !actor->anim_state || !actor->controller) return;
  ANIM_STATE* s = actor->anim_state;
  const ACTOR_CONTROLLER* c = actor->controller;
  const float dt = GameTimer_GetLastStep();
  const float stick = c->stick_magnitude;
  float m = stick;
  const int32_t a = c->stick_angle;
  const float s0 = s->speed;
  const int32_t d0 = s->move_angle;

  // g rises from 0 at 0.2 s of hard turning to 1 at 0.5 s and lowers the stick's cap from 1 to
  // 0.625. At 0.35 s g is 0.5 and the cap 0.8125.
  const float g = Clamp((s->hard_turn_time - 0.2f) * 3.3333333f, 0.0f, 1.0f);
  m = std::fmin(m, (1.0f - g) + 0.625f * g);
  const float k = Anim_GetMoveSpringStiffness(actor, g);
  if (std::fabs(s->move_spring.stiffness - k) > 0.01f) s->move_spring.SetConstants(k, 2.0f * std::sqrt(k));
  float sn = 0.0f, cs = 1.0f;
  Util_AngleSinCos(a, &sn, &cs);
  s->move_spring.target = {sn * m, 0.0f, cs * m, 0.0f};
  s->move_spring.Update(std::fmin(dt, kMoveSpringMaxStep));

  const KZVECTOR4& v = s->move_spring.position;
  const float speed = Clamp(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 0.0f, 1.0f);
  if (speed > 0.01f) s->move_angle = Wrap(static_cast<int32_t>(Util_Atan2Angle16(v.x, v.z)));

  if (c->buttons & ANIM_BUTTON_STOP) {
    s->speed = 0.0f;
    s->move_angle = a;
    s->move_spring.position = {0.0f, 0.0f, 0.0f, 0.0f};
    s->move_spring.velocity = {0.0f, 0.0f, 0.0f, 0.0f};
  } else {
    // Both calls must come before s->speed is overwritten: a settled stride derives its remaining
    // time from the old speed.
    if (speed - s0 > 0.01f) Anim_StartSpeedUp(actor, s->move_angle);
    if (speed - s0 < -0.01f) Anim_StartSlowDown(actor, s->move_angle);
    s->speed = speed;
    // A reversal pulls the vector through zero. If speed falls from 0.30 to 0.25 while m is 0.8,
    // the spring restarts at 0.05 straight along the stick instead of swinging round.
    if (speed < s0 && speed < 0.399f && m > speed) {
      Anim_SetLocomotion(s, a, 0.05f);  // kick start: pushed, yet falling below a walk
    } else if (speed != m && AngleGap(s->move_angle, a) < kFiveDegrees && std::fabs(speed - s0) < 0.2f) {
      // Within five degrees of the stick the speed bypasses the spring and closes on m by at most
      // 0.2 a step, whatever dt is: from 0.5 with m at 1.0 it becomes 0.7.
      Anim_SetLocomotion(s, a, s0 + Clamp(m - s0, -0.2f, 0.2f));
    }
  }
  s->flag_word1 &= ~ANIM_FLAG_WORD1_LOCOMOTION;

  // The raw stick decides, or the capped stick would end the hard turn
  // before the cap is reached.
  if (stick > 0.9f && dt > 0.0f) {
    const float r = static_cast<float>(AngleGap(s->move_angle, d0)) / dt;
    if (static_cast<int64_t>(r) > kQuarterTurnPerSecond) {
      s->hard_turn_time += dt;
      return;
    }
  }
  // Time beyond 0.5 s is cut before it decays, so however long the turn was, the stick's cap is
  // fully lifted 0.3 s later.
  s->hard_turn_time = std::fmax(0.0f, std::fmin(s->hard_turn_time, 0.5f) - dt);
}

void Anim_ResetMoveSpring(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const KZVECTOR4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
  actor->anim_state->move_spring.Init(&zero, ANIM_MOVE_SPRING_STIFFNESS, ANIM_MOVE_SPRING_DAMPING);
}

void Anim_ClearPlaybackBits(GAME_ACTOR* actor) {
  if (actor && actor->anim_state) actor->anim_state->playback_flags &= ~3u;
}

void Anim_SetLocomotion(ANIM_STATE* state, int32_t angle, float speed) {
  if (!state) return;
  state->speed = anim_step_local::Clamp(speed, 0.0f, 1.0f);
  state->move_angle = angle;
  anim_step_local::PointSpring(state, angle, state->speed);
}

int32_t Anim_SetSpeedKeepAngle(ANIM_STATE* state, float speed) {
  if (!state) return 0;
  state->speed = anim_step_local::Clamp(speed, 0.0f, 1.0f);
  anim_step_local::PointSpring(state, state->move_angle, state->speed);
  return state->move_angle;
}

// Without a state, a controller or a pushed stick the result is speed 0 along the actor's facing.
// Either output pointer may be null.
void Anim_ComputeExitLocomotion(GAME_ACTOR* actor, float* out_speed, int32_t* out_angle) {
  using namespace anim_step_local;
  float s = 0.0f;
  int32_t a = actor ? Anim_GetActorFacing(actor) : 0;
  const ANIM_STATE* st = actor ? actor->anim_state : nullptr;
  const ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  const float m = c ? c->stick_magnitude : 0.0f;
  if (st && c && m != 0.0f) {
    const int32_t ca = c->stick_angle;
    const float r = st->speed;
    const int32_t free_player = actor->kind == ACTOR_KIND_PLAYER && MultiAnim_CanMoveFreely(actor);
    float vx = 0.0f, vz = 0.0f;
    if (actor->physics) vx = 0.004f * actor->physics->velocity[0], vz = 0.004f * actor->physics->velocity[2];
    float ux = 0.0f, uz = 1.0f;
    Util_AngleSinCos(ca, &ux, &uz);
    // Takes the velocity's part along the stick, but at least half its length, capped by the
    // stick. A scaled velocity of 0.8 gives 0.8 under a full stick ahead and 0.4 under one
    // straight back.
    s = std::fmin(m, std::fmax(0.0f, std::fmax(ux * vx + uz * vz, 0.5f * std::sqrt(vx * vx + vz * vz))));
    a = ca;
    if (free_player) {
      const uint32_t clip_word = actor->anim_player ? actor->anim_player->clip_word : 0u;
      if (!(clip_word & (1u << 4))) a = Wrap(static_cast<int32_t>(Util_Atan2Angle16(vx, vz)));
      if (!(st->flag_word1 & (1u << 28))) {
        // The speed band of the playing clip, moved with the current speed.
        float lo = 0.0f, hi = 1.0f;
        if (clip_word & (1u << 4)) lo = 0.0f, hi = 0.399f;
        else if (clip_word & (3u << 5)) lo = 0.4f, hi = 0.899f;
        else if (clip_word & (7u << 7)) lo = 0.9f, hi = 1.0f;
        if (r > m) {
          // The current speed is above the stick, so the drop is held to 0.01. With r 0.7, m 0.3
          // and the 0.4 to 0.899 band, lo becomes 0.69 and overrides the stick.
          lo = std::fmin(Clamp(r - 0.01f, 0.0f, hi), r);
        } else if (r < m) {
          lo = std::fmax(lo, r);
          // The current speed is below the stick: the result cannot fall under r, and r 0.899 in
          // the middle band lifts hi to 0.909.
          hi = std::fmax(hi, std::fmin(r + 0.01f, 1.0f));
        }
        s = std::fmin(hi, std::fmax(lo, s));
      }
    }
  }
  if (out_speed) *out_speed = s;
  if (out_angle) *out_angle = a;
}

void Anim_SettleLocomotion(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  float s = 0.0f;
  int32_t a = 0;
  Anim_ComputeExitLocomotion(actor, &s, &a);
  Anim_SetLocomotion(actor->anim_state, a, s);
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}

// stride_time counts down the seconds left; while it runs, a repeated call only refreshes the
// targets. A settled stride at speed 0.2 gets 0.48 s, reads the curve at 0.2 for 0.8 and aims the
// bob at 1.016.
void Anim_StartSpeedUp(GAME_ACTOR* actor, int32_t angle) {
  using namespace anim_step_local;
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  if (!(s->stride_flags & ANIM_STRIDE_ON)) return;
  if (!(s->stride_flags & ANIM_STRIDE_SPEEDING_UP) || s->stride_time <= 0.0f) {
    const uint32_t was = s->stride_flags;
    s->stride_flags |= ANIM_STRIDE_SPEEDING_UP;
    // Progress is mirrored: a slow-down with 0.3 s left is 75 percent done, so the speed-up begins
    // 25 percent done with 0.45 s left.
    if (was & ANIM_STRIDE_SLOWING_DOWN) {
      // What is left of the slow-down becomes the matching point of a speed-up.
      s->stride_time = (kSlowDownTime - s->stride_time) * 0.8333333f * kSpeedUpTime;
      s->stride_flags &= ~ANIM_STRIDE_SLOWING_DOWN;
    } else if (was & ANIM_STRIDE_SETTLED) {
      s->stride_time = (1.0f - s->speed) * kSpeedUpTime;
    }
  }
  const float c = Curve((kSpeedUpTime - s->stride_time) * 1.6666666f);
  s->bob_spring.target = 1.27f * c;
  s->lean_spring.target = static_cast<int32_t>(1274.0f * c);
  // Keeps the transition alive. Anim_StepStride sets this bit at its end and cancels a transition
  // that still has it on the next pass, so a start call is needed between passes.
  s->stride_flags &= ~ANIM_STRIDE_SETTLED;
  s->stride_angle = angle;
}

void Anim_StartSlowDown(GAME_ACTOR* actor, int32_t angle) {
  using namespace anim_step_local;
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  if (!(s->stride_flags & ANIM_STRIDE_ON)) return;
  if (!(s->stride_flags & ANIM_STRIDE_SLOWING_DOWN) || s->stride_time <= 0.0f) {
    const uint32_t was = s->stride_flags;
    s->stride_flags |= ANIM_STRIDE_SLOWING_DOWN;
    if (was & ANIM_STRIDE_SPEEDING_UP) {
      // A speed-up with 0.15 s left becomes a slow-down with 0.9 s left, 25 percent done.
      s->stride_time = (kSpeedUpTime - s->stride_time) * 1.6666666f * kSlowDownTime;
      s->stride_flags &= ~ANIM_STRIDE_SPEEDING_UP;
    } else if (was & ANIM_STRIDE_SETTLED) {
      s->stride_time = s->speed * kSlowDownTime;
    }
  }
  const float c = Curve((kSlowDownTime - s->stride_time) * 0.8333333f);
  s->bob_spring.target = -5.08f * c;
  s->lean_spring.target = static_cast<int32_t>(-2185.0f * c);
  s->stride_flags &= ~ANIM_STRIDE_SETTLED;
  s->stride_angle = angle;
}

int32_t Anim_StepStride(GAME_ACTOR* actor) {
  using namespace anim_step_local;
  if (!actor || !actor->anim_state) return 0;
  ANIM_STATE* s = actor->anim_state;
  const float dt = GameTimer_GetLastStep();
  // No start call came since the last pass: the targets drop to 0 and the springs ease the body
  // back.
  if ((s->stride_flags & ANIM_STRIDE_SETTLED) && (s->stride_flags & (ANIM_STRIDE_SPEEDING_UP | ANIM_STRIDE_SLOWING_DOWN))) {
    s->stride_time = 0.0f;
    s->stride_flags &= ~(ANIM_STRIDE_SPEEDING_UP | ANIM_STRIDE_SLOWING_DOWN);
    s->bob_spring.target = 0.0f;
    s->lean_spring.target = 0;
  }
  if (s->stride_time > 0.0f) s->stride_time -= dt;
  const float h = std::fmin(dt, kStrideSpringMaxStep);
  s->bob_spring.Update(h);
  s->lean_spring.Update(h);
  const int32_t lean = s->lean_spring.position;
  const float bob = s->bob_spring.position;
  if (!(s->stride_flags & ANIM_STRIDE_LEAN)) {
    s->stride_flags |= ANIM_STRIDE_SETTLED;
    return 0;
  }
  int32_t acted = 0;
  ANIM_JOINT* pose = actor->anim_player ? actor->anim_player->pose : nullptr;
  if (lean != 0 && pose) {
    // The lean axis is level and a quarter turn from the stride direction in the actor's frame. A
    // stride straight ahead gives 0x4000, which makes the axis +x.
    const int32_t alpha = s->stride_angle - Anim_GetActorFacing(actor) + 0x4000;
    float sn = 0.0f, cs = 1.0f;
    Util_AngleSinCos(alpha, &sn, &cs);
    const KZVECTOR4 axis = {sn, 0.0f, cs, 0.0f};
    KZQUATERNION forward, back;
    Util_QuaternionFromAxisAngle(&forward, &axis, lean);
    Util_QuaternionFromAxisAngle(&back, &axis, -lean);
    for (const int32_t j : {0, 2, 6}) {
      const KZQUATERNION q = pose[j].rotation;
      Util_MultiplyQuaternions(&pose[j].rotation, &q, j == 0 ? &forward : &back);
    }
    acted = 1;
  }
  if (std::fabs(bob) > 0.01f && actor->physics) {
    // The feet keep their height through offset targets of the limb pass.
    actor->physics->position[1] += bob;
    const float keep[4] = {0.0f, -bob, 0.0f, 0.0f};
    Anim_SetLimbTarget(actor->physics, LIMB_SLOT_FOOT_A, keep, 1.0f, 1);
    Anim_SetLimbTarget(actor->physics, LIMB_SLOT_FOOT_B, keep, 1.0f, 1);
    acted = 1;
  }
  s->stride_flags |= ANIM_STRIDE_SETTLED;
  return acted;
}

void Anim_ResetStride(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  // Clears by address range, so foot_lock_points must stand before bob_spring in ANIM_STATE, and a
  // member placed between them is wiped too. Non-zero values are set afterwards.
  uint8_t* from = reinterpret_cast<uint8_t*>(&s->foot_lock_points);
  uint8_t* to = reinterpret_cast<uint8_t*>(&s->bob_spring) + sizeof(s->bob_spring);
  std::memset(from, 0, static_cast<size_t>(to - from));
  for (float* foot : s->foot_lock_points) foot[3] = 1.0f;
  // Only the settled bit is left, so the start functions do nothing until the on bit is set again.
  s->stride_flags = ANIM_STRIDE_SETTLED;
  s->stride_time = 0.0f;
  s->foot_lock_mode = 0;
  s->lean_spring.Init(0, ANIM_STRIDE_SPRING_STIFFNESS, ANIM_STRIDE_SPRING_DAMPING);
  s->bob_spring.Init(0.0f, ANIM_STRIDE_SPRING_STIFFNESS, ANIM_STRIDE_SPRING_DAMPING);
}
