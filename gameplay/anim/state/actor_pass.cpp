/*
 * Runs a fixed table of steps for the actors outside the on-court pass, and derives foot flags,
 * contact flags and boundary stick time from pose, physics and controller. The foot steps come
 * before Anim_StepActor and so read the pose as it stood before that step, while the stick timers
 * follow it. Results go into the actor's ANIM_STATE, where the foot flags and contacts also serve
 * as input, because both depend on their previous values.
 */
#include "gameplay/anim/state/actor_pass.h"

#include <cmath>

#include <xmmintrin.h>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"

// Row order matters: Anim_UpdateFootFlags takes rows 2 * foot and 2 * foot + 1 as the toe and heel
// of that foot.
const ANIM_FOOT_SAMPLE ANIM_FOOT_SAMPLE_TABLE[ANIM_FOOT_SAMPLES] = {
    {ANIM_FOOT_A_JOINT, {3.0f, -8.0f, 24.0f}},
    {ANIM_FOOT_A_JOINT, {-1.0f, -8.0f, -7.0f}},
    {ANIM_FOOT_B_JOINT, {-3.0f, -8.0f, 24.0f}},
    {ANIM_FOOT_B_JOINT, {1.0f, -8.0f, -7.0f}},
};

namespace actor_pass_local {

// Half the court's extent in centimetres, measured from its centre: x runs to 762 either way and z
// to 1432.56.
constexpr float kHalfWidth = 762.0f;
constexpr float kHalfLength = 1432.56f;

struct FOOT_BITS {
  uint32_t airborne, out, backcourt;
};
// Index 0 must stay foot A, to match the first pair of sample rows.
constexpr FOOT_BITS kFeet[2] = {
    {ANIM_FOOT_A_AIRBORNE, ANIM_FOOT_A_OUT, ANIM_FOOT_A_BACKCOURT},
    {ANIM_FOOT_B_AIRBORNE, ANIM_FOOT_B_OUT, ANIM_FOOT_B_BACKCOURT},
};

// x, y, z of the point p of a joint's frame in lanes 0..2: p.x row0 + p.y
// row1 + p.z row2 + row3, each lane summed left to right as one coordinate
// at a time would be.
inline __m128 Place(const ACTOR_MATRIX& m, __m128 p) {
  const __m128 x = _mm_shuffle_ps(p, p, 0x00), y = _mm_shuffle_ps(p, p, 0x55), z = _mm_shuffle_ps(p, p, 0xAA);
  return _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(x, _mm_loadu_ps(m.m[0])), _mm_mul_ps(y, _mm_loadu_ps(m.m[1]))),
                               _mm_mul_ps(z, _mm_loadu_ps(m.m[2]))),
                    _mm_loadu_ps(m.m[3]));
}

// A point on a boundary line is inside. A NaN coordinate is never past its
// line (as a minimum that skips NaNs has it).
inline bool Outside(float x, float z) {
  return kHalfWidth - x < 0.0f || x + kHalfWidth < 0.0f || kHalfLength - z < 0.0f || z + kHalfLength < 0.0f;
}

int32_t Contact(int32_t was, float height) {
  // Heights of 16, 13, 12, 14 and 15 in turn give 0, 0, 1, 1, 0: between the two limits the
  // earlier answer holds, so a foot hovering there does not flicker.
  return was ? (height < ANIM_CONTACT_LEAVE_HEIGHT ? 1 : 0) : (height <= ANIM_CONTACT_ENTER_HEIGHT ? 1 : 0);
}

}  // namespace actor_pass_local

void Anim_UpdateFootFlags(ANIM_STATE* state, GAME_ACTOR* actor) {
  using namespace actor_pass_local;
  if (!state || !actor || !actor->pose) return;
  const int32_t direction = actor->team ? Actor_GetAttackDirection(actor->team) : 0;
  // The four points (toe, heel of each foot) at once: their lanes cost no
  // more than the heights alone, and the rest is read only when down.
  float points[ANIM_FOOT_SAMPLES][4];
  const __m128 scale = _mm_set1_ps(actor->scale);
  for (int32_t i = 0; i < ANIM_FOOT_SAMPLES; ++i) {
    const ANIM_FOOT_SAMPLE& row = ANIM_FOOT_SAMPLE_TABLE[i];
    // The offset is scaled with the model before it is placed; the joint's translation in row 3 is
    // used as it is.
    const __m128 p = _mm_mul_ps(_mm_setr_ps(row.offset[0], row.offset[1], row.offset[2], 0.0f), scale);
    _mm_storeu_ps(points[i], Place(actor->pose[row.joint], p));
  }
  // The bits are worked out on a copy and stored once after both feet, which leaves unrelated bits
  // as they were.
  uint32_t flags = state->flag_word2;
  for (int32_t foot = 0; foot < 2; ++foot) {
    const float* toe = points[2 * foot];
    const float* heel = points[2 * foot + 1];
    const bool toe_down = toe[1] <= ANIM_FOOT_GROUNDED_HEIGHT;
    const bool heel_down = heel[1] <= ANIM_FOOT_GROUNDED_HEIGHT;
    const FOOT_BITS& bits = kFeet[foot];
    if (!toe_down && !heel_down) {
      flags |= bits.airborne;  // the other two bits keep the last floor contact's
      continue;
    }
    flags &= ~bits.airborne;
    if (actor->team) {
      // The sign of z against the attack direction decides: z = -100 with direction 1 is
      // backcourt, with -1 it is not, and z = 0 never is. Only points on the floor are asked. An
      // actor without a team keeps his old bit.
      const bool back = (toe_down && toe[2] * static_cast<float>(direction) < 0.0f) ||
                        (heel_down && heel[2] * static_cast<float>(direction) < 0.0f);
      flags = back ? flags | bits.backcourt : flags & ~bits.backcourt;
    }
    const bool out = (toe_down && Outside(toe[0], toe[2])) || (heel_down && Outside(heel[0], heel[2]));
    flags = out ? flags | bits.out : flags & ~bits.out;
  }
  state->flag_word2 = flags;
}

void Anim_UpdateFootContacts(ANIM_STATE* state, const GAME_ACTOR* actor) {
  if (!state || !actor || !actor->pose) return;
  // The height is that of the joint's own origin, the y of its translation row, not of the toe and
  // heel samples.
  state->foot_contact[0] = actor_pass_local::Contact(state->foot_contact[0], actor->pose[ANIM_FOOT_A_JOINT].m[3][1]);
  state->foot_contact[1] = actor_pass_local::Contact(state->foot_contact[1], actor->pose[ANIM_FOOT_B_JOINT].m[3][1]);
}

void Anim_UpdateOutOfBoundsStickTimer(GAME_ACTOR* actor) {
  using namespace actor_pass_local;
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  const ACTOR_CONTROLLER* c = actor->controller;
  const float m = c ? c->stick_magnitude : 0.0f;
  // A magnitude above 0 implies a controller, so c can be read freely past this test. A NaN
  // magnitude also resets the timer.
  if (!(m > 0.0f) || !actor->physics) {
    s->out_of_bounds_stick_time = 0.0f;
    return;
  }
  float sn = 0.0f, cs = 1.0f;
  Util_AngleSinCos(c->stick_angle, &sn, &cs);
  // The probe's reach grows with deflection: half deflection gives 60.96 cm, so from x = 720
  // straight towards +x it lands at 780.96, past 762, and the time grows.
  const float x = actor->physics->position[0] + sn * ANIM_STICK_PROBE_LENGTH * m;
  const float z = actor->physics->position[2] + cs * ANIM_STICK_PROBE_LENGTH * m;
  // The comparison is strict, so a probe exactly on the line counts as off the court, whereas a
  // foot point on it counts as inside.
  if (std::fabs(x) < kHalfWidth && std::fabs(z) < kHalfLength) {
    s->out_of_bounds_stick_time = 0.0f;
  } else {
    s->out_of_bounds_stick_time += GameTimer_GetLastStep();
  }
}

namespace actor_pass_local {

ANIM_PASS_TRACE g_trace = nullptr;

struct ACTOR_STEP {
  const char* name;
  void (*run)(GAME_ACTOR* actor, ANIM_STATE* state, float dt);
};

// The steps run from top to bottom for one actor before the next actor begins. The one-frame flag
// is cleared last so that the steps before it can still see it.
constexpr ACTOR_STEP kSteps[] = {
    {"button latches", [](GAME_ACTOR*, ANIM_STATE* s, float) { s->button_latch[0] = s->button_latch[1] = 0.0f; }},
    {"pre-update hook",
     [](GAME_ACTOR* a, ANIM_STATE* s, float) {
       if (s->pre_update_hook) s->pre_update_hook(a);
     }},
    {"Anim_UpdateFootFlags", [](GAME_ACTOR* a, ANIM_STATE* s, float) { Anim_UpdateFootFlags(s, a); }},
    {"foot contacts", [](GAME_ACTOR* a, ANIM_STATE* s, float) { Anim_UpdateFootContacts(s, a); }},
    {"Anim_StepActor", [](GAME_ACTOR* a, ANIM_STATE*, float) { Anim_StepActor(a); }},
    // Read after the step, which may have changed the stick.
    {"stick timers",
     [](GAME_ACTOR* a, ANIM_STATE* s, float dt) {
       // Holding the stick clears both idle times at once. Losing the ball while idle clears only
       // the time with the ball, and the general idle time runs on.
       const float m = a->controller ? a->controller->stick_magnitude : 0.0f;
       if (m > 0.0f) {
         s->moving_time += dt;
         s->idle_time = 0.0f;
         s->idle_with_ball_time = 0.0f;
       } else {
         s->moving_time = 0.0f;
         s->idle_time += dt;
         s->idle_with_ball_time = Anim_ActorHoldsBall(a) ? s->idle_with_ball_time + dt : 0.0f;
       }
     }},
    {"one-frame flag", [](GAME_ACTOR*, ANIM_STATE* s, float) { s->one_frame_flag = 0; }},
};

}  // namespace actor_pass_local

void Anim_SetPassTrace(ANIM_PASS_TRACE trace) { actor_pass_local::g_trace = trace; }
ANIM_PASS_TRACE Anim_GetPassTrace() { return actor_pass_local::g_trace; }

void Anim_StepAllActors() {
  using namespace actor_pass_local;
  // Read once, so the stick timers of all actors in the pass advance by the same amount.
  const float dt = GameTimer_GetLastStep();
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->kind == ACTOR_KIND_PLAYER && a->team) continue;  // the on-court pass stepped it
    ANIM_STATE* s = a->anim_state;
    if (!s) continue;
    for (const ACTOR_STEP& step : kSteps) {
      // The trace is called before the step, so the last name reported is the step that was
      // entered last.
      if (g_trace) g_trace(step.name, a);
      step.run(a, s, dt);
    }
  }
}
