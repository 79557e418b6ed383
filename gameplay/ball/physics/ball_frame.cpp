#include "gameplay/ball/physics/ball_frame.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "gameplay/actors/collision/collision_shape.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/flow/ball_flow.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/physics/ball_handlers.h"
#include "gameplay/ball/contact/contact_arming.h"
#include "gameplay/ball/physics/deflection_launch.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/presentation/shot_meter.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/game_mode/settings/game_settings.h"

namespace ball_frame_local {
constexpr float kMinStep = 1e-5f;
constexpr float kDefaultHalfWidth = 871.728f;
constexpr float kDefaultHalfLength = 1645.92f;
constexpr float kNudgeUp = 1.0f;    // m/s, tuning as loaded
constexpr float kNudgeSide = 1.0f;  // m/s
constexpr float kSideWall = 609.6f;
constexpr int32_t kStuckRim = 128;
constexpr int32_t kStuckBoard = 32;
constexpr int32_t kCooldownContacts = 64;
constexpr float kCooldown = 5.0f;
constexpr float kForecastTolerance = 1.0f;  // cm

BALL_FRAME_SEAMS seams = {};
int32_t arena_clamp = 1;
float frame_time = 0.0f;


float Length3(const float v[4]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The derived fields after the centimetre position and velocity were set.
void RefreshFromCentimetres(BALL_KINEMATIC_STATE* s) {
  Ball_SyncPositionFromCentimetres(s);
  Ball_SyncFromCentimetres(s);
}

bool HolderBlocksCooldown(const GAME_BALL* b) {
  const GAME_ACTOR* h = b->holder;
  if (!h) return false;
  // The holder's control and AI records have no contact hold of their own
  // yet; only the local-variant rule stands.
  return GameMode_IsLocalVariant2() != 0;
}

void Nudge(BALL_KINEMATIC_STATE* next, int32_t nudges) {
  const float up = nudges < 2 ? kNudgeUp * BALL_MASS : 0.0f;
  const float x = next->position[0];
  // Toward the long axis near the side walls, away from it elsewhere.
  const float away = x > 0.0f ? 1.0f : -1.0f;
  const float dir = std::fabs(x) > kSideWall ? -away : away;
  next->momentum[0] += dir * kNudgeSide * BALL_MASS;
  next->momentum[1] += up;
  Ball_Integrate(next, next, 0.0f, 0, 1);
}

void StoreBlend(BALL_CONTACT_BLEND* slot, const BALL_KINEMATIC_STATE* s, float weight) {
  std::memcpy(slot->position, s->position, sizeof slot->position);
  std::memcpy(slot->orientation, s->orientation, sizeof slot->orientation);
  slot->weight = weight < 0.0f ? 0.0f : weight > 1.0f ? 1.0f : weight;
}
}  // namespace ball_frame_local

namespace BFRL = ball_frame_local;

void Ball_SetFrameSeams(const BALL_FRAME_SEAMS* seams) { BFRL::seams = seams ? *seams : BALL_FRAME_SEAMS{}; }
const BALL_FRAME_SEAMS* Ball_GetFrameSeams() { return &BFRL::seams; }

int32_t Ball_GetArenaClamp() { return BFRL::arena_clamp; }
void Ball_SetArenaClamp(int32_t on) { BFRL::arena_clamp = on ? 1 : 0; }
float Ball_GetFrameTime() { return BFRL::frame_time; }

void Ball_GetArenaBounds(float* x_min, float* x_max, float* z_min, float* z_max) {
  float w = 0.0f, l = 0.0f;
  CourtEval_GetCourtExtents(&w, &l);
  if (!(w > 0.0f)) w = BFRL::kDefaultHalfWidth;
  if (!(l > 0.0f)) l = BFRL::kDefaultHalfLength;
  float lo = -l, hi = l;
  if (GameType_TestRuleBit(2, 5)) {
    hi = 0.0f;
    if (Rules_GetOffenceDirection() > 0) lo = 0.0f, hi = l;
  }
  if (x_min) *x_min = -w;
  if (x_max) *x_max = w;
  if (z_min) *z_min = lo;
  if (z_max) *z_max = hi;
}

int32_t Ball_IsStuckAtRim(const GAME_BALL* ball) {
  return ball && ball->rim_contacts > BFRL::kStuckRim && ball->backboard_contacts > BFRL::kStuckBoard ? 1 : 0;
}

void Ball_AdvanceOrientation(const GAME_BALL* ball, float tau, float out[4]) {
  if (!out) return;
  if (!ball || !ball->kinematic) {
    out[0] = 1.0f, out[1] = out[2] = out[3] = 0.0f;
    return;
  }
  const BALL_KINEMATIC_STATE* s = ball->kinematic;
  std::memcpy(out, s->orientation, 4 * sizeof(float));
  if (ball->state == 1) return;
  const float* q = s->orientation;
  const float* w = s->angular_velocity;
  const float d[4] = {-(w[0] * q[1] + w[1] * q[2] + w[2] * q[3]), w[0] * q[0] + w[1] * q[3] - w[2] * q[2],
                      w[1] * q[0] + w[2] * q[1] - w[0] * q[3], w[2] * q[0] + w[0] * q[2] - w[1] * q[1]};
  for (int32_t i = 0; i < 4; ++i) out[i] = q[i] + 0.5f * tau * d[i];
  const float len = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2] + out[3] * out[3]);
  if (len > 0.0f)
    for (int32_t i = 0; i < 4; ++i) out[i] /= len;
}

void Ball_TakeRecordWrites(GAME_BALL* ball) {
  if (!ball || !ball->kinematic) return;
  BALL_KINEMATIC_STATE* k = ball->kinematic;
  bool changed = false;
  for (int32_t i = 0; i < 3; ++i) {
    if (ball->position[i] != ball->frame_start_position[i]) k->position[i] = ball->position[i], changed = true;
    if (ball->velocity[i] != ball->frame_start_velocity[i]) k->velocity[i] = ball->velocity[i], changed = true;
  }
  if (changed) BFRL::RefreshFromCentimetres(k);
}

void Ball_MirrorIntoRecord(GAME_BALL* ball) {
  if (!ball || !ball->kinematic) return;
  const BALL_KINEMATIC_STATE* s = ball->kinematic;
  for (int32_t i = 0; i < 3; ++i) {
    ball->position[i] = ball->frame_start_position[i] = s->position[i];
    ball->velocity[i] = ball->frame_start_velocity[i] = s->velocity[i];
    ball->model_position[i] = s->position[i] * 0.01f;
  }
  ball->position[3] = ball->model_position[3] = ball->frame_start_position[3] = 1.0f;
  ball->velocity[3] = ball->frame_start_velocity[3] = 0.0f;
}

void Ball_Step(GAME_BALL* ball, int32_t count, float time, int32_t what_if) {
  if (!ball || !ball->kinematic || count < 1) return;
  Ball_TakeRecordWrites(ball);
  float x_min, x_max, z_min, z_max;
  Ball_GetArenaBounds(&x_min, &x_max, &z_min, &z_max);
  ball->flags &= ~BALL_FLAG_RIM_THIS_STEP;
  int32_t nudges = 0, idle = 0, step_nudges = 0;
  bool stall = false;
  float stepped = 0.0f;
  const float carry = ball->unstepped_time;
  const float frame = BFRL::frame_time;
  BALL_KINEMATIC_STATE next;
  for (int32_t n = 0; n < count; ++n) {
    float remaining = count == 1 ? time : BALL_SUB_STEP;
    step_nudges = 0;
    while (remaining > BFRL::kMinStep) {
      std::memcpy(&next, ball->kinematic, sizeof next);
      float dt = remaining;
      const BALL_STATE_HANDLER handler = Ball_GetStateHandler(ball->state);
      const int32_t contact = handler ? handler(ball, &next, &dt, what_if) : 0;
      if (!handler) dt = 0.0f;
      if (dt > 0.0f) {
        idle = 0;
      } else if (++idle >= BALL_IDLE_CALLS) {
        stall = true;
        idle = 0;
      }
      if (dt < 0.0f) dt = 0.0f;
      remaining -= dt;
      if (stall || (!ball->nudged && nudges == 0 && Ball_IsStuckAtRim(ball))) {
        BFRL::Nudge(&next, nudges);
        ++nudges;
        ++step_nudges;
        stall = false;
        ball->nudged = 1;
        // A handler that keeps using no time would hold the frame: after a
        // few nudges the sub-step's time is spent and the ball rests.
        if (step_nudges >= BALL_STEP_NUDGE_LIMIT) {
          dt += remaining;
          remaining = 0.0f;
          if (!ball->holder) {
            for (int32_t i = 0; i < 3; ++i) next.velocity[i] = next.spin[i] = 0.0f;
            BFRL::RefreshFromCentimetres(&next);
            ball->state = next.position[1] <= Ball_GetRadius() + 0.5f ? 0 : ball->state;
          }
        }
      }
      // Contact cool-down of a ball players keep touching.
      if (ball->player_contacts > BFRL::kCooldownContacts && !(ball->flags & BALL_FLAG_NO_COOLDOWN) &&
          GameTimer_GetRootSeconds() >= ball->step_stamp && ball->state != 5 && ball->state != 6 &&
          !BFRL::HolderBlocksCooldown(ball) && ball->last_contact_shape &&
          (ball->last_contact_shape->kind_word & 0x1Fu) == 1) {
        ball->step_stamp = GameTimer_GetRootSeconds() + BFRL::kCooldown;
        ball->player_contacts = 0;
      }
      // The pose shown this frame: the moment the frame's carry reaches.
      if (!what_if && !ball->display_pose_taken && stepped + dt >= carry) {
        const float tau = carry - stepped;
        const BALL_KINEMATIC_STATE* s = ball->kinematic;
        for (int32_t i = 0; i < 3; ++i)
          ball->display_position[i] = ball->state == 1 ? s->position[i] : s->position[i] + s->velocity[i] * tau;
        if (ball->state != 1) ball->display_position[1] -= 0.5f * 926.592f * tau * tau;
        ball->display_position[3] = 1.0f;
        Ball_AdvanceOrientation(ball, tau, ball->display_orientation);
        ball->display_pose_taken = 1;
      }
      stepped += dt;
      std::memcpy(ball->kinematic, &next, BALL_STEPPED_BYTES);
      if (!what_if && contact && frame > 0.0f) {
        if (carry > stepped && !(ball->early_contact.weight > 0.0f)) {
          BFRL::StoreBlend(&ball->early_contact, &next, (frame - (carry - stepped)) / frame);
        } else if (!(ball->late_contact.weight > 0.0f)) {
          BFRL::StoreBlend(&ball->late_contact, &next, (stepped - carry) / frame);
        }
      }
      BALL_KINEMATIC_STATE* k = ball->kinematic;
      if (k->position[1] <= 1.5f * Ball_GetRadius() && !Player_IsInsideCourt(k->position, 0.0f)) {
        ball->flags |= BALL_FLAG_OUT_OF_BOUNDS;
        if (!what_if && BFRL::seams.Rules_OnBallOutOfBounds) BFRL::seams.Rules_OnBallOutOfBounds(ball, 0, 0);
      }
      if (!ball->holder) {
        const float x = k->position[0], z = k->position[2];
        const float cx = x < x_min ? x_min : x > x_max ? x_max : x;
        const float cz = z < z_min ? z_min : z > z_max ? z_max : z;
        const bool hit_x = cx != x && k->velocity[0] * cx >= 0.0f;
        const bool hit_z = cz != z && k->velocity[2] * cz >= 0.0f;
        if (hit_x || hit_z) {
          ball->flags |= BALL_FLAG_OUT_OF_BOUNDS;
          if (BFRL::arena_clamp) {
            k->position[0] = cx;
            k->position[2] = cz;
            if (hit_x) k->velocity[0] = 0.0f;
            if (hit_z) k->velocity[2] = 0.0f;
          } else {
            ball->flags |= BALL_FLAG_SETTLE_PENDING | BALL_FLAG_OUT_OF_PLAY;
          }
          if (!what_if) {
            if (BFRL::seams.Rules_OnBallOutOfBounds) BFRL::seams.Rules_OnBallOutOfBounds(ball, 0, 0);
            if (BFRL::arena_clamp) BFRL::RefreshFromCentimetres(k);
          }
        }
      }
      Ball_MirrorIntoRecord(ball);
    }
  }
}

void Ball_UpdateAll(float dt) {
  BFRL::frame_time = dt;
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) {
    if (!b->kinematic) continue;
    Ball_TakeRecordWrites(b);
    const bool frozen = (b->flags & BALL_FLAG_FROZEN) != 0;
    if (!(b->unstepped_time > 0.0f) || frozen) {
      std::memcpy(b->display_position, b->kinematic->position, sizeof b->display_position);
      std::memcpy(b->display_orientation, b->kinematic->orientation, sizeof b->display_orientation);
      b->display_pose_taken = 1;
      if (frozen) continue;
    } else {
      b->display_pose_taken = 0;
    }
    const float acc = b->unstepped_time + dt;
    b->contact_test_done = 0;
    float stepped;
    if (b->state == 1) {
      stepped = acc;
      Ball_Step(b, 1, acc, 0);
    } else {
      const int32_t n = static_cast<int32_t>(std::floor(acc * 128.0f));
      stepped = static_cast<float>(n) / 128.0f;
      if (n > 0) Ball_Step(b, n, stepped, 0);
    }
    Ball_MirrorIntoRecord(b);
    b->unstepped_time = b->holder ? 0.0f : acc - stepped;
    if (b->rim_pass_timer > 0.0f) {
      b->rim_pass_timer = std::fmax(0.0f, b->rim_pass_timer - dt);
      const GAME_BALL* current = Ball_GetCurrentBall();
      const GAME_ACTOR* h = current ? current->holder : nullptr;
      if (!GameMode_IsLocalVariant2() && h && h->kind == ACTOR_KIND_PLAYER && h != Actor_GetLastMatchupOpponent())
        b->rim_pass_timer = 0.0f;
    }
  }
  // The contact pass of the next frame meets the players with the callbacks
  // of the ball's situation as this step left it.
  Ball_ArmContactCallbacks();
  if (GameMode_IsLocalVariant2()) return;
  GAME_BALL* current = Ball_GetCurrentBall();
  if (!current || !current->kinematic) return;
  Ball_AdvanceForecast(current, dt);
  const BALL_FLIGHT_RECORDER* r = Ball_GetFlightRecorder();
  if (!Ball_IsOnRecordedPath(current)) Ball_StopFlightRecording();
  const bool flight = current->state == 3 || current->state == 4 || current->state == 7;
  if (flight && !(r->recording && r->ball == current)) Ball_StartForecast(current);
  if (flight && current->rebound_kind != 1) Ball_PredictRebound(current);
}

void Ball_PredictRebound(GAME_BALL* ball) {
  if (!ball || !ball->kinematic) return;
  const float now = GameTimer_GetRootSeconds();
  float t = 0.0f;
  const int32_t recorded = Ball_GetRecordedFallTime(&t, ball, BALL_REBOUND_CATCH_HEIGHT) && t >= 0.0f;
  if (!recorded) {
    // Solved from the ball's height and vertical speed, in metres.
    float roots[2] = {0.0f, 0.0f};
    const int32_t n = Util_SolveQuadratic(roots, -4.63296f, ball->velocity[1] * 0.01f,
                                          ball->position[1] * 0.01f - BALL_REBOUND_CATCH_HEIGHT * 0.01f);
    t = n >= 2 ? std::fmax(roots[0], roots[1]) : (n == 1 ? roots[0] : 0.0f);
    if (t < 0.0f) t = 0.0f;
  }
  ball->catch_height_time = (ball->flags & 0x800u) ? now : now + t;
  const int32_t late = ball->rebound_gate == 0 && (ball->state == 9 || (ball->state == 3 && ball->shot_word));
  BALL_KINEMATIC_STATE at;
  if (recorded && !late && Ball_GetRecordedState(&at, nullptr, ball, t)) {
    ball->landing_point[0] = at.position[0];
    ball->landing_point[1] = 0.0f;
    ball->landing_point[2] = at.position[2];
    ball->landing_point[3] = 1.0f;
    ball->landing_time = now + t;
    ball->rebound_kind = 1;
    return;
  }
  if (late) {
    Ball_PickReboundSpot(0, ball);
    ball->landing_time = FLT_MAX;
    ball->rebound_kind = 1;
    return;
  }
  // No fall to catch height ahead in the recorded flight (a ball already
  // low, or no recording yet): nothing is kept, the landing query follows
  // the ball, and the next step asks again.
  ball->landing_time = now;
  ball->rebound_kind = 2;
}

uint32_t Ball_PeekBallAhead(float out_position[4], const GAME_BALL* ball, float t) {
  if (!ball || !ball->kinematic) return 0;
  GAME_BALL copy = *ball;
  BALL_KINEMATIC_STATE state;
  std::memcpy(&state, ball->kinematic, sizeof state);
  copy.kinematic = &state;
  const int32_t n = static_cast<int32_t>(std::floor(std::fmax(t, 0.0f) * 128.0f));
  if (n > 0) Ball_Step(&copy, n, static_cast<float>(n) / 128.0f, 1);
  if (out_position) std::memcpy(out_position, state.position, 4 * sizeof(float));
  return copy.flags;
}

uint32_t Ball_PeekCurrentBallAhead(float out_position[4], float t) {
  return Ball_PeekBallAhead(out_position, Ball_GetCurrentBall(), t);
}

// ------------------------------------------------------------ the forecast

namespace ball_frame_local {
// Four what-if sub-steps of the shadow and one record of it.
void StepRecord(BALL_FLIGHT_RECORDER& r) {
  GAME_BALL& copy = r.shadow_ball;
  for (int32_t k = 0; k < 4; ++k) {
    copy.flight_clock = r.start_time + r.simulated_time;
    Ball_Step(&copy, 1, BALL_SUB_STEP, 1);
    r.simulated_time += BALL_SUB_STEP;
    ++r.sub_steps;
  }
  BALL_RECORDER_SAMPLE& s = r.samples[r.next_sample];
  s.time = r.simulated_time;
  std::memcpy(&s.state, copy.kinematic, sizeof s.state);
  s.flags = copy.flags & BALL_FLAG_OUT_OF_BOUNDS;
  s.ball_state = copy.state;
  s.rim_contacts = copy.rim_contacts;
  s.backboard_contacts = copy.backboard_contacts;
  s.floor_bounces = copy.floor_bounces;
  r.next_sample = (r.next_sample + 1) % BALL_RECORDER_SAMPLES;
  if (r.sample_count < BALL_RECORDER_SAMPLES) ++r.sample_count;
  if (copy.state == 9) r.ended = 1;
  r.rim_contacts = copy.rim_contacts;
  r.backboard_contacts = copy.backboard_contacts;
  r.last_rim_time = copy.last_rim_time;
}

// The records oldest first: a full ring starts at the next to be written.
const BALL_RECORDER_SAMPLE& Sample(const BALL_FLIGHT_RECORDER& r, int32_t i) {
  const int32_t first = r.sample_count >= BALL_RECORDER_SAMPLES ? r.next_sample : 0;
  return r.samples[(first + i) % BALL_RECORDER_SAMPLES];
}
}  // namespace ball_frame_local

void Ball_ResetForecast() { Ball_StopFlightRecording(); }

void Ball_StartForecast(GAME_BALL* ball) {
  if (!ball || !ball->kinematic) return;
  Ball_StartFlightRecording(ball);
  BALL_FLIGHT_RECORDER* r = Ball_GetFlightRecorder();
  r->ball = ball;
  r->shadow_ball.holder = nullptr;
}

void Actor_RefreshBallForecast(GAME_BALL* ball) {
  if (!ball || !ball->kinematic) return;
  if (ball->state != 3 && ball->state != 4 && ball->state != 7) return;
  const BALL_FLIGHT_RECORDER* r = Ball_GetFlightRecorder();
  if (r->recording && r->ball == ball) return;
  Ball_StartForecast(ball);
}

void Ball_AdvanceRecorder(GAME_BALL* ball, float dt) {
  BALL_FLIGHT_RECORDER* r = Ball_GetFlightRecorder();
  if (!ball || !r->recording || r->ball != ball || !(dt > 0.0f)) return;
  r->advance_time += dt;
  while (r->simulated_time < r->advance_time - 1e-6f) BFRL::StepRecord(*r);
}

namespace ball_frame_local {
// The recording's time of the ball's present.
float Present(const BALL_FLIGHT_RECORDER& r, const GAME_BALL* ball) {
  return GameTimer_GetRootSeconds() - ball->unstepped_time - r.start_time;
}
}  // namespace ball_frame_local

int32_t Ball_GetRecordedState(BALL_KINEMATIC_STATE* out, float* out_time, const GAME_BALL* ball, float t,
                              int32_t* out_ball_state) {
  const BALL_FLIGHT_RECORDER* r = Ball_GetFlightRecorder();
  if (out) *out = BALL_KINEMATIC_STATE{};
  if (!ball || !r->recording || r->ball != ball || t < 0.0f || r->sample_count < 1) return 0;
  // On the sub-step grid of the recording: the ball's present is a whole
  // number of sub-steps after its start.
  const float at = (std::round(BFRL::Present(*r, ball) * 128.0f) + std::floor(t * 128.0f + 1e-4f)) / 128.0f;
  const BALL_RECORDER_SAMPLE& last = BFRL::Sample(*r, r->sample_count - 1);
  const BALL_RECORDER_SAMPLE* a = &last;
  const BALL_RECORDER_SAMPLE* b = &last;
  if (at < last.time - 0.00001f) {
    a = &BFRL::Sample(*r, 0);
    for (int32_t i = 1; i < r->sample_count; ++i) {
      const BALL_RECORDER_SAMPLE& s = BFRL::Sample(*r, i);
      b = &s;
      if (s.time > at) break;
      a = &s;
    }
  }
  const float span = b->time - a->time;
  const float u = span > 0.0f ? std::fmin(std::fmax((at - a->time) / span, 0.0f), 1.0f) : 0.0f;
  if (out) {
    *out = a->state;
    for (int32_t i = 0; i < 3; ++i) {
      out->position[i] = a->state.position[i] + (b->state.position[i] - a->state.position[i]) * u;
      out->velocity[i] = a->state.velocity[i] + (b->state.velocity[i] - a->state.velocity[i]) * u;
    }
  }
  if (out_time) *out_time = a == &last ? last.time - BFRL::Present(*r, ball) : t;
  if (out_ball_state) *out_ball_state = (u < 1.0f ? a : b)->ball_state;
  return 1;
}

int32_t Ball_FindRecordedHeight(BALL_KINEMATIC_STATE* out, float* out_offset, const GAME_BALL* ball, float height,
                                float from, float to) {
  const BALL_FLIGHT_RECORDER* r = Ball_GetFlightRecorder();
  if (out_offset) *out_offset = 0.0f;
  if (!ball || !r->recording || r->ball != ball || r->sample_count < 1) return 0;
  const float present = BFRL::Present(*r, ball);
  int32_t first = 0;
  while (first < r->sample_count - 1 && BFRL::Sample(*r, first).time < present + from) ++first;
  const int32_t wanted = static_cast<int32_t>(std::ceil((to - from) * 32.0f));
  const int32_t left = r->sample_count - first;
  const int32_t count = std::max(1, std::min(wanted, left));
  const BALL_RECORDER_SAMPLE* best = nullptr;
  float gap = 0.0f;
  for (int32_t i = first; i < first + count; ++i) {
    const BALL_RECORDER_SAMPLE& s = BFRL::Sample(*r, i);
    const float g = std::fabs(s.state.position[1] - height);
    if (!best || g < gap) best = &s, gap = g;
  }
  if (out) *out = best->state;
  if (out_offset) *out_offset = best->time - present;
  return 1;
}

void Ball_GetRecordedPositionVelocity(float out_position[4], float out_velocity[4], const GAME_BALL* ball, float t) {
  BALL_KINEMATIC_STATE s;
  if (!Ball_GetRecordedState(&s, nullptr, ball, t)) {
    if (!ball) return;
    if (out_position) std::memcpy(out_position, ball->position, 4 * sizeof(float));
    if (out_velocity) std::memcpy(out_velocity, ball->velocity, 4 * sizeof(float));
    return;
  }
  if (out_position) std::memcpy(out_position, s.position, 4 * sizeof(float));
  if (out_velocity) std::memcpy(out_velocity, s.velocity, 4 * sizeof(float));
}

void Ball_AdvanceForecast(GAME_BALL* ball, float dt) {
  BALL_FLIGHT_RECORDER* r = Ball_GetFlightRecorder();
  if (!ball || !r->recording || r->ball != ball) return;
  r->time_offset += dt;
  const float frame_clock = r->start_time + r->time_offset;
  const float forecast_clock = r->start_time + r->simulated_time;
  const int32_t ahead =
      static_cast<int32_t>((std::floor(frame_clock * 128.0f) / 128.0f + 3.0f - 0.03125f - forecast_clock) * 32.0f);
  const int32_t budget = static_cast<int32_t>(dt * 32.0f + 0.5f) + 16;
  int32_t n = ahead < budget ? ahead : budget;
  if (n > BALL_RECORDER_SAMPLES) n = BALL_RECORDER_SAMPLES;
  for (int32_t i = 0; i < n; ++i) BFRL::StepRecord(*r);
}

int32_t Ball_IsOnRecordedPath(const GAME_BALL* ball) {
  const BALL_FLIGHT_RECORDER* r = Ball_GetFlightRecorder();
  if (!ball || !ball->kinematic || !r->recording || r->ball != ball) return 0;
  if (ball->state == 1 || ball->state == 2 || ball->state == 8 || ball->state == 9) return 0;
  BALL_KINEMATIC_STATE s;
  if (!Ball_GetRecordedState(&s, nullptr, ball, 0.0f)) return 0;
  const float* b = ball->kinematic->position;
  const float d[4] = {s.position[0] - b[0], s.position[1] - b[1], s.position[2] - b[2], 0.0f};
  return BFRL::Length3(d) < BFRL::kForecastTolerance ? 1 : 0;
}
