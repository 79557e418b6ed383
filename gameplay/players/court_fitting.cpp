#include "gameplay/players/court_fitting.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_clip.h"
#include "gameplay/anim/anim_placement.h"
#include "gameplay/anim/anim_state.h"
#include "gameplay/anim/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/player_queries.h"
#include "gameplay/players/team_game_record.h"
#include "gameplay/rules/rules_court.h"
#include "gameplay/rules/rules_state.h"

namespace court_fitting_local {
constexpr float kBasketZ = 1274.445f;
constexpr float kArcRadius = 723.9f;
constexpr float kCornerDepth = 1005.84f;
constexpr float kCornerX = 670.56f;
constexpr float kHalfWidth = 762.0f;
constexpr float kHalfLength = 1432.56f;

FITTING_EVENT_SERVICES g_services{};

float OffenceDirection() {
  const TEAM_GAME_RECORD* o = Rules_GetState()->offence;
  return o && o->court_side && o->court_side->attack_direction < 0 ? -1.0f : 1.0f;
}

float Clamp(float v, float limit) { return v > limit ? limit : (v < -limit ? -limit : v); }

int32_t ClampOfKind(int32_t kind, const float point[4], float out[4], float a) {
  // The clamp argument is how far outside a point may still be brought back; it comes back to the edge itself.
  return kind == FIT_REGION_THREE_POINT ? Player_ClampPointOutOfArc(point, out, a, 0.0f)
                                        : Player_ClampPointToCourt(point, out, a, 0.0f);
}

int32_t TestOfKind(int32_t kind, const float point[4], float margin) {
  return kind == FIT_REGION_THREE_POINT ? Player_IsBeyondThreePointLine(point, margin)
                                        : Rules_IsPointInBounds(point, margin);
}

void Place(float out[4], const float local[4], const float position[4], float sine, float cosine, float scale,
           float dx, float dz) {
  const float x = local[0] * cosine + local[2] * sine;
  const float z = local[2] * cosine - local[0] * sine;
  out[0] = position[0] + x * scale + dx;
  out[1] = position[1] + local[1] * scale;
  out[2] = position[2] + z * scale + dz;
  out[3] = 1.0f;
}

bool IsPlayer(const GAME_ACTOR* actor) { return actor && actor->kind == ACTOR_KIND_PLAYER && actor->anim_state; }

bool InOperationState(const GAME_ACTOR* actor) {
  const auto& s = g_services;
  const ANIM_STATE_DESC* d = s.operation_state ? s.operation_state() : nullptr;
  return d && actor->anim_state && actor->anim_state->desc == d;
}

bool OutsideOpeningStates() {
  const int32_t state = GameType_GetCurrentStateId();
  return state < 1 || state > 4;
}

uint32_t EventWord(const ANIM_EVENT* event, int32_t i) {
  const uint32_t* words = event && event->payload ? event->payload.get() : nullptr;
  return words ? words[i] : 0u;
}

constexpr uint32_t kHandBits = (1u << 19) | (1u << 20);
}  // namespace court_fitting_local

namespace CFL = court_fitting_local;

void Player_SetFittingEventServices(const FITTING_EVENT_SERVICES* services) {
  CFL::g_services = services ? *services : FITTING_EVENT_SERVICES{};
}
const FITTING_EVENT_SERVICES* Player_GetFittingEventServices() { return &CFL::g_services; }

int32_t Player_IsBeyondThreePointLine(const float point[4], float margin) {
  if (!point) return 0;
  const float x = point[0];
  const float depth = point[2] * CFL::OffenceDirection();
  if (depth > CFL::kCornerDepth) return x - margin > CFL::kCornerX || x + margin < -CFL::kCornerX ? 1 : 0;
  const float dz = depth - CFL::kBasketZ;
  return std::sqrt(x * x + dz * dz) > margin + CFL::kArcRadius ? 1 : 0;
}

int32_t Player_ClampPointToCourt(const float point[4], float out[4], float a, float b) {
  if (!point || !out) return 0;
  if (std::fabs(point[2]) >= a + CFL::kHalfLength || std::fabs(point[0]) >= a + CFL::kHalfWidth) return 0;
  out[0] = CFL::Clamp(point[0], b + CFL::kHalfWidth);
  out[1] = point[1];
  out[2] = CFL::Clamp(point[2], b + CFL::kHalfLength);
  out[3] = 1.0f;
  return 1;
}

int32_t Player_ClampPointOutOfArc(const float point[4], float out[4], float a, float b) {
  // Without team AI nothing moves a point out of the arc.
  const auto clamp = CFL::g_services.three_point_clamp;
  return clamp && point && out ? clamp(out, point, a, b, b) : 0;
}

int32_t Player_FitPointsToRegion(float* dx, float* dz, int32_t kind, const float points[4][4],
                                 const float position[4], int32_t heading, float a, float margin, float scale) {
  if (!dx || !dz || !points || !position) return 0;
  *dx = 0.0f;
  *dz = 0.0f;
  float sine = 0.0f, cosine = 1.0f;
  Util_AngleSinCos(heading, &sine, &cosine);
  bool shifted = false;
  float placed[4], clamped[4];
  for (int32_t i = 0; i < 4; ++i) {
    CFL::Place(placed, points[i], position, sine, cosine, scale, *dx, *dz);
    if (!CFL::ClampOfKind(kind, placed, clamped, a)) continue;
    *dx += clamped[0] - placed[0];
    *dz += clamped[2] - placed[2];
    shifted = true;
    for (int32_t j = 0; j < 4; ++j) {
      if (j == i) continue;
      CFL::Place(placed, points[j], position, sine, cosine, scale, *dx, *dz);
      if (!CFL::ClampOfKind(kind, placed, clamped, a)) continue;
      *dx += clamped[0] - placed[0];
      *dz += clamped[2] - placed[2];
    }
  }
  if (!shifted) return 0;
  const float test_margin = margin - static_cast<float>(Player_Sign(margin));
  for (int32_t i = 0; i < 4; ++i) {
    CFL::Place(placed, points[i], position, sine, cosine, scale, *dx, *dz);
    if (!CFL::TestOfKind(kind, placed, test_margin)) return 0;
  }
  return 1;
}

// ------------------------------------------------------------------ events

void Player_OnEventBallRelease(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  (void)clip;
  if (!actor || !actor->anim_state) return;
  const auto& s = CFL::g_services;
  const bool own = CFL::InOperationState(actor);
  if (own && s.state_release_operation) s.state_release_operation(actor);
  if (s.arena_post_reaction && actor->physics)
    s.arena_post_reaction(4, actor->physics->position, Player_GetAttackDirection(actor), actor);
  if (CFL::OutsideOpeningStates() && s.game_type_release_event) s.game_type_release_event(actor);
  actor->anim_state->flag_word1 |= CFL::kHandBits;
  if (s.multi_release_step) s.multi_release_step();
  if (!own && s.release_follow_up) s.release_follow_up(actor, event, event ? event->time : 0.0f);
}

void Player_OnEventBallCatch(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  (void)event;
  (void)clip;
  if (!actor || !actor->anim_state) return;
  const auto& s = CFL::g_services;
  if (CFL::InOperationState(actor) && s.state_catch_operation) s.state_catch_operation(actor);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (s.arena_post_reaction && ball)
    s.arena_post_reaction(5, ball->position, Player_GetAttackDirection(actor), actor);
  if (CFL::OutsideOpeningStates() && s.game_type_catch_event) s.game_type_catch_event(actor);
  actor->anim_state->flag_word1 &= ~CFL::kHandBits;
}

void Player_OnEventHandOff(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  (void)event;
  (void)clip;
  if (!actor || !actor->anim_state) return;
  const auto& s = CFL::g_services;
  const ANIM_STATE_DESC* d = actor->anim_state->desc;
  if (CFL::IsPlayer(actor) && d && (d->id >> 24) == 0x4Bu && s.hand_off_pair_ready && s.hand_off_pair_ready(actor))
    return;
  actor->anim_state->state_flags |= 1u;
}

void Player_OnEventStateMark(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  (void)event;
  (void)clip;
  if (!actor || !actor->anim_state) return;
  const auto& s = CFL::g_services;
  ANIM_STATE* state = actor->anim_state;
  state->flag_word2 |= 1u << 16;
  const ANIM_STATE_DESC* d = state->desc;
  const char category = d ? static_cast<char>(d->id >> 24) : '\0';
  auto mark = [&](int32_t which, float value) {
    if (s.state_mark) s.state_mark(actor, which, value);
  };
  if (category == '/') {
    mark(FIT_MARK_END, 1.0f);
  } else if (category == '#') {
    if (s.ball_state_step) s.ball_state_step(actor, state->flag_word2);
  } else if (category == '-') {
    state->state_flags &= ~1u;
    if (s.recovery_state) Anim_SwitchState(actor, s.recovery_state());
    state->state_flags |= 1u;
  } else if (d && s.hold_mark_state && d == s.hold_mark_state()) {
    mark(FIT_MARK_HOLD, 1.0f);
  } else if (category == '%') {
    mark(FIT_MARK_OPTION, 1.0f);
  } else if (category == '*') {
    mark(FIT_MARK_TIMED, 1.0f);
  } else if (category == '5') {
    mark(FIT_MARK_TIMED, GameTimer_GetRoot()->timer.value);
  } else if (category == 'A') {
    if (s.team_ai_state_step) s.team_ai_state_step(actor);
  } else if (category == 'M') {
    mark(FIT_MARK_MOVE, 1.0f);
  }
}

void Player_OnEventAiCommand(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  (void)clip;
  if (!actor) return;
  const auto& s = CFL::g_services;
  const int32_t command = static_cast<int32_t>(CFL::EventWord(event, 0));
  const uint32_t bits = CFL::EventWord(event, 1);
  float value;
  __builtin_memcpy(&value, &bits, sizeof value);
  if (command == 3 || command == 5) {
    if (s.team_ai_event_command) s.team_ai_event_command(actor, command, value);
  } else if (command == 8) {
    if (s.team_ai_reassign) s.team_ai_reassign(actor);
  } else if (command > 8) {
    if (s.ai_request_promote) s.ai_request_promote(actor);
  } else {
    if (s.team_ai_reassign) s.team_ai_reassign(actor);
    if (value > 0.0f && s.ai_request_deadline) s.ai_request_deadline(actor, GameTimer_GetRoot()->timer.value + value);
  }
}

void Player_OnEventStateHook(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  (void)clip;
  if (!actor || !actor->anim_state) return;
  const auto& s = CFL::g_services;
  if (CFL::InOperationState(actor) && s.state_event_operation) s.state_event_operation(actor, event);
}
