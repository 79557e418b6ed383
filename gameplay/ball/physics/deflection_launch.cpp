/*
 * Chooses the velocity and spin of a deflected ball and, for a ball in state 3, tests them by
 * simulating the flight ahead. Ball_ChooseDeflectionLaunch builds the launch, and
 * Ball_LaunchAndPredict writes it into the ball's kinematic state and steps the one shared flight
 * recorder until the ball falls low enough, ends or runs out of time. Since there is a single
 * recorder, each prediction restarts it and leaves it stopped, and fall times can be read only
 * while a recording of that ball is running.
 */
#include "gameplay/ball/physics/deflection_launch.h"

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/locomotion/locomotion_search.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/post_up/post_contact.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace deflection_launch_local {
constexpr float kBasketZ = 1274.445f;
constexpr float kAngleToRadians = 9.58738e-5f;
constexpr float kStep = 0.033333335f;
constexpr float kHorizon = 3.0f;
constexpr uint32_t kDirectedAnimation = 0x80000u;
constexpr uint32_t kKindMask = 0x186000u;

BALL_FLIGHT_RECORDER recorder = {};
BALL_DEFLECTION_SETTINGS settings = {-304.8f, 259.08f};


// Turns a vector about the vertical axis. A direction (sin a, cos a) becomes that of a + u, so a
// positive u raises the bearing.
void Turn(float v[4], int32_t u) {
  const float a = static_cast<float>(u) * kAngleToRadians;
  const float c = std::cos(a), s = std::sin(a);
  const float x = v[0] * c + v[2] * s, z = v[2] * c - v[0] * s;
  v[0] = x, v[2] = z;
}
}  // namespace deflection_launch_local
namespace DLL = deflection_launch_local;

BALL_FLIGHT_RECORDER* Ball_GetFlightRecorder() { return &DLL::recorder; }
void Ball_StopFlightRecording() {
  DLL::recorder.recording = 0;
  DLL::recorder.ball = nullptr;
}
BALL_DEFLECTION_SETTINGS* Ball_GetDeflectionSettings() { return &DLL::settings; }

float Ball_GetDeflectionSpin(float h) {
  // The exact comparisons work because callers here pass the same literals; a speed even slightly
  // off falls through to -270.
  if (h == 304.8f) return -720.0f;
  if (h == 487.68f) return -360.0f;
  if (h == 762.0f) return -180.0f;
  return -270.0f;
}

int32_t Ball_ChooseDeflectionLaunch(GAME_ACTOR* actor, GAME_BALL* ball, uint32_t flags, float default_speed,
                                    float out_velocity[4], float out_spin[4], int32_t directed) {
  if (!actor || !ball || !out_velocity || !out_spin) return 0;
  const RULES_STATE* rs = Rules_GetState();
  const float attack = static_cast<float>(Actor_GetAttackDirection(rs ? rs->offence : nullptr));
  // The bearing from the ball to the attacked basket, which lies at x = 0 and z = 1274.445 on the
  // attacking side. Like the launch direction below, it is measured from +z towards +x.
  const int32_t h = static_cast<int32_t>(Util_Atan2Angle16(-ball->position[0], attack * DLL::kBasketZ - ball->position[2]));
  int32_t v = Anim_GetActorFacing(actor);
  const GAME_BALL* current = Ball_GetCurrentBall();
  const int32_t held = current && current->holder && Actor_GetCourtSlot(current->holder) != 0;
  if (!held || GameMode_IsLocalVariant2()) {
    RANDOM_GENERATOR& g = Util_GetGameRandomGenerator();
    const int32_t side = static_cast<int32_t>(g.Next() & 1u);
    const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(g.Next()));
    // A random value of 0.5 gives 20 degrees, to the side picked by the bit above. While a player
    // with a court slot holds the current ball, the facing is used as it is, except in the local
    // variant.
    const int32_t deviation = MultiAnim_DegreesToAngle(r * 20.0f + 10.0f);
    v = side ? v - deviation : v + deviation;
  }
  // Retries turn away from the basket's bearing: with the basket at 0 and the launch at 2000 the
  // step is +910, at -2000 it is -910. The 16-bit difference keeps this right across the wrap.
  const int32_t u = MultiAnim_Signed16(v - h) < 0 ? -BALL_DEFLECTION_STEP : BALL_DEFLECTION_STEP;
  const float a = static_cast<float>(v) * DLL::kAngleToRadians;
  const float dx = std::sin(a), dz = std::cos(a);
  float speed = default_speed;
  int32_t upward = 1;
  if (directed && actor->anim_state && (actor->anim_state->flag_word1 & DLL::kDirectedAnimation)) {
    const int32_t k = std::abs(static_cast<int32_t>(Util_Atan2Angle16(dx, dz)));
    // 10923 to 20026 is 60 to 110 degrees off the z axis on either side, so mostly sideways across
    // the court.
    if (k >= 10923 && k < 20026) speed = 762.0f, upward = 0;
  }
  const uint32_t kind = flags & DLL::kKindMask;
  float y;
  // Matches the whole masked value, not single bits: 0x102000 is none of the three and keeps the
  // downward launch. The other branch also overwrites a speed of 762 set above.
  if (directed && kind != 0x104000u && kind != 0x100000u && kind != 0x4000u) {
    y = DLL::settings.downward_speed;
  } else {
    speed = 304.8f;
    y = DLL::settings.upward_pop_speed;
  }
  // The downward setting is negative, so negating it sends the ball up, at 304.8 with the default
  // settings.
  if (!upward) y = -DLL::settings.downward_speed;
  out_velocity[0] = dx * speed, out_velocity[1] = y, out_velocity[2] = dz * speed, out_velocity[3] = 0.0f;
  const float spin = static_cast<float>(MultiAnim_DegreesToAngle(Ball_GetDeflectionSpin(speed)));
  // The spin axis is horizontal and at right angles to the travel; turning both vectors by the
  // same angle in the retries keeps it so.
  out_spin[0] = dz * spin, out_spin[1] = 0.0f, out_spin[2] = -dx * spin, out_spin[3] = 0.0f;
  // In other states the launch is returned untested and the ball is not written to.
  if (ball->state != 3) return 1;
  for (int32_t i = 0; i < BALL_DEFLECTION_TRIES; ++i) {
    // The tries test the launch at 0, 5, 10 and 15 degrees of turn. Each one overwrites the ball's
    // kinematic state, so the last launch tried stays in it.
    if (const int32_t r = Ball_LaunchAndPredict(out_velocity, out_spin, ball)) return r;
    DLL::Turn(out_velocity, u);
    DLL::Turn(out_spin, u);
  }
  return 0;
}

int32_t Ball_LaunchAndPredict(const float velocity[4], const float spin[4], GAME_BALL* ball) {
  if (!ball || !velocity || !spin) return 0;
  // Velocity, momentum and both spin forms are set together so they agree: 304.8 cm/s is stored as
  // 3.048 m/s as well, and the spin, in 65536ths of a turn, also as radians.
  if (BALL_KINEMATIC_STATE* k = Ball_GetKinematicState(ball)) {
    for (int32_t i = 0; i < 4; ++i) {
      k->velocity[i] = velocity[i];
      k->spin[i] = spin[i];
      k->velocity_m[i] = velocity[i] * 0.01f;
      k->momentum[i] = k->mass * k->velocity_m[i];
      k->angular_velocity[i] = spin[i] * DLL::kAngleToRadians;
      k->angular_momentum[i] = k->inertia * k->angular_velocity[i];
    }
  }
  const int32_t kept_state = ball->state;
  if (DLL::recorder.recording && DLL::recorder.ball == ball) Ball_StopFlightRecording();
  Ball_StartFlightRecording(ball);
  int32_t fell = 0;
  for (float t = 0.0f;;) {
    MultiAnim_AdvanceRecorder(ball, DLL::kStep);
    t += DLL::kStep;
    BALL_KINEMATIC_STATE s{};
    int32_t state = 0;
    if (MultiAnim_GetRecordedState(ball, t, &s, &state)) {
      if (state == 9) break;
      // The falling test matters for low launches: a ball popped up from 200 cm is under the
      // height at once but counts only after it turns down. State 9 is checked first, so reaching
      // it is a failure, as is passing the three-second horizon.
      if (s.position[1] < BALL_CATCH_HEIGHT && s.velocity[1] < 0.0f) {
        fell = 1;
        break;
      }
    }
    if (t >= DLL::kHorizon) break;
  }
  Ball_StopFlightRecording();
  ball->state = kept_state;
  return fell;
}

void Ball_StartFlightRecording(GAME_BALL* ball) {
  if (!ball) return;
  BALL_FLIGHT_RECORDER& r = DLL::recorder;
  if (!r.recording) {
    r.ball = ball;
    r.recording = 1;
  }
  if (const BALL_KINEMATIC_STATE* k = Ball_GetKinematicState(ball)) r.shadow_state = *k;
  r.shadow_ball = *ball;
  // Must follow the copy of the ball, which brings along the live kinematic pointer; without this,
  // stepping the shadow would move the real ball.
  r.shadow_ball.kinematic = &r.shadow_state;
  r.cleared = 0;
  // The kinematic state stands where the ball's sub-steps ended, its
  // carried time short of the present.
  r.start_time = GameTimer_GetRootSeconds() - ball->unstepped_time;
  r.time_offset = r.simulated_time = 0.0f;
  r.samples[0].state = r.shadow_state;
  r.samples[0].time = 0.0f;
  // Sample 0 already holds the starting state, so the next one written is index 1.
  r.sample_count = 1;
  r.next_sample = 1;
  std::memset(r.cleared_words, 0, sizeof r.cleared_words);
  for (BALL_RECORDER_SAMPLE& s : r.samples) s.flags = 0;
  r.samples[0].ball_state = ball->state;
  r.samples[0].rim_contacts = r.samples[0].backboard_contacts = r.samples[0].floor_bounces = 0;
  r.sub_steps = 0;
  r.advance_time = 0.0f;
  r.ended = 0;
  r.rim_contacts = r.backboard_contacts = 0;
  r.last_rim_time = 0.0f;
}

int32_t Ball_GetRecordedFallTime(float* out_time, const GAME_BALL* ball, float height) {
  const BALL_FLIGHT_RECORDER& r = DLL::recorder;
  if (!out_time || !r.recording || r.ball != ball) return 0;
  // A full ring starts at its oldest sample, the next to be written.
  const int32_t full = r.sample_count >= BALL_RECORDER_SAMPLES;
  const int32_t n = full ? BALL_RECORDER_SAMPLES : r.sample_count;
  const int32_t first = full ? r.next_sample % BALL_RECORDER_SAMPLES : 0;
  // The ring in order is two runs: from the oldest sample to the end, then
  // from the start up to it.
  const int32_t runs[2][2] = {{first, first + n < BALL_RECORDER_SAMPLES ? first + n : BALL_RECORDER_SAMPLES},
                              {0, first + n - BALL_RECORDER_SAMPLES}};
  // With 96 samples and the oldest at 10 the runs are 10 to 95, then 0 to 9. A ring that is not
  // full starts at 0, and its second run is empty.
  for (const auto& run : runs)
    for (int32_t i = run[0]; i < run[1]; ++i) {
      const BALL_RECORDER_SAMPLE& s = r.samples[i];
      // The first matching sample in time order wins and its own time is returned without
      // interpolation, so the answer is as coarse as the sampling.
      if (s.state.velocity[1] <= 0.0f && s.state.position[1] <= height) {
        *out_time = s.time - r.time_offset;
        return 1;
      }
    }
  return 0;
}
