#include "gameplay/players/court/court_fitting.h"

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_event_ops.h"
#include "gameplay/ball/physics/ball_state_step.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/hooks/ball_events.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/passes/hand_off_events.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/events/event_commands.h"
#include "gameplay/teamai/passes/move_adjust.h"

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

// The clamp brings a point to the edge of the region that the test margin
// asks (the court lines moved out by m, so a negative m keeps feet inside;
// the arc grown by m); the test then allows one centimetre more, so a
// point just clamped passes.
int32_t ClampOfKind(int32_t kind, const float point[4], float out[4], float a, float margin) {
  return kind == FIT_REGION_THREE_POINT ? Player_ClampPointOutOfArc(point, out, a, margin)
                                        : Player_ClampPointToCourt(point, out, a, margin);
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
  return point && out ? TeamAI_PushOutsideThreeLine(out, point, a, b, b) : 0;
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
    if (!CFL::ClampOfKind(kind, placed, clamped, a, margin)) continue;
    *dx += clamped[0] - placed[0];
    *dz += clamped[2] - placed[2];
    shifted = true;
    for (int32_t j = 0; j < 4; ++j) {
      if (j == i) continue;
      CFL::Place(placed, points[j], position, sine, cosine, scale, *dx, *dz);
      if (!CFL::ClampOfKind(kind, placed, clamped, a, margin)) continue;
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
  const bool own = Anim_IsEventOperationState(actor) != 0;
  if (own) Anim_RunStateReleaseOperation(actor);
  const auto post = CFL::g_services.arena_post_reaction;
  if (post && actor->physics) post(4, actor->physics->position, Player_GetAttackDirection(actor), actor);
  if (CFL::OutsideOpeningStates()) GameType_OnBallReleaseEvent(actor);
  actor->anim_state->flag_word1 |= CFL::kHandBits;
  MultiAnim_ReleaseStep(actor);
  if (!own) Anim_ReleaseFollowUp(actor, event, event ? event->time : 0.0f);
}

void Player_OnEventBallCatch(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  (void)event;
  (void)clip;
  if (!actor || !actor->anim_state) return;
  if (Anim_IsEventOperationState(actor)) Anim_RunStateCatchOperation(actor);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const auto post = CFL::g_services.arena_post_reaction;
  if (post && ball) post(5, ball->position, Player_GetAttackDirection(actor), actor);
  if (CFL::OutsideOpeningStates()) GameType_OnBallCatchEvent(actor);
  actor->anim_state->flag_word1 &= ~CFL::kHandBits;
}

void Player_OnEventHandOff(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  (void)event;
  (void)clip;
  if (!actor || !actor->anim_state) return;
  const ANIM_STATE_DESC* d = actor->anim_state->desc;
  if (CFL::IsPlayer(actor) && d && (d->id >> 24) == 0x4Bu && MultiAnim_TestHandOffPair(actor)) return;
  actor->anim_state->state_flags |= 1u;
}

void Player_OnEventStateMark(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  (void)event;
  (void)clip;
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* state = actor->anim_state;
  state->flag_word2 |= 1u << 16;
  const ANIM_STATE_DESC* d = state->desc;
  const char category = d ? static_cast<char>(d->id >> 24) : '\0';
  if (category == '/') {
    Anim_SetStateMark(actor, ANIM_MARK_END, 1.0f);
  } else if (category == '#') {
    Ball_RunStateStep(actor, state->flag_word2);
  } else if (category == '-') {
    // The switch must not be refused by the lock; the recovery holds it.
    state->state_flags &= ~1u;
    if (const ANIM_STATE_DESC* recovery = Anim_GetRecoveryState()) Anim_SwitchState(actor, recovery);
    state->state_flags |= 1u;
  } else if (Anim_IsHoldMarkState(d)) {
    Anim_SetStateMark(actor, ANIM_MARK_HOLD, 1.0f);
  } else if (category == '%') {
    Anim_SetStateMark(actor, ANIM_MARK_OPTION, 1.0f);
  } else if (category == '*') {
    Anim_SetStateMark(actor, ANIM_MARK_TIMED, 1.0f);
  } else if (category == '5') {
    Anim_SetStateMark(actor, ANIM_MARK_TIMED, GameTimer_GetRoot()->timer.value);
  } else if (category == 'A') {
    TeamAI_RunStateStep(actor);
  } else if (category == 'M') {
    Anim_SetStateMark(actor, ANIM_MARK_MOVE, 1.0f);
  }
}

void Player_OnEventAiCommand(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  (void)clip;
  if (!actor) return;
  const int32_t command = static_cast<int32_t>(CFL::EventWord(event, 0));
  const uint32_t bits = CFL::EventWord(event, 1);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  if (command == 3 || command == 5) {
    TeamAI_RunEventCommand(actor, command, value);
  } else if (command == 8) {
    TeamAI_ReassignActor(actor);
  } else if (command > 8) {
    TeamAI_PromotePendingRequest(actor);
  } else {
    TeamAI_ReassignActor(actor);
    if (value > 0.0f) TeamAI_SetPendingRequestDeadline(actor, GameTimer_GetRoot()->timer.value + value);
  }
}

void Player_OnEventStateHook(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  (void)clip;
  if (actor && Anim_IsEventOperationState(actor)) Anim_RunStateEventOperation(actor, event);
}
