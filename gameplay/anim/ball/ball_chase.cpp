#include "gameplay/anim/ball/ball_chase.h"

#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/module_tables.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

// The dive's update reads the reach words through the coast view.
static_assert(offsetof(ANIM_COAST_WORDS, slide_x) == offsetof(ANIM_REACH_WORDS, slide_x) &&
                  offsetof(ANIM_COAST_WORDS, paused) == offsetof(ANIM_REACH_WORDS, word14) &&
                  offsetof(ANIM_COAST_WORDS, start_time) == offsetof(ANIM_REACH_WORDS, start_again) &&
                  offsetof(ANIM_COAST_WORDS, catch_time) == offsetof(ANIM_REACH_WORDS, catch_again),
              "the dive's words");

namespace ball_chase_local {

BALL_CHASE_SERVICES services = {};
ANIM_SAVE_DIVE_ROW save_rows[ANIM_BALL_SAVE_ROWS] = {};
ANIM_SAVE_DIVE_ROW dive_rows[ANIM_DIVE_ROWS] = {};

constexpr float kHalfWidth = 762.0f;
constexpr float kHalfLength = 1432.56f;
constexpr float kSaveReach = 426.72f;
constexpr int32_t kHysteresis = 1820;  // 10 degrees
constexpr float kRetryWindow = 0.25f;
constexpr uint32_t kButtonsCleared = (1u << 3) | (1u << 5) | (1u << 9);
constexpr uint32_t kBodyReleased = 1u << 3;
constexpr uint32_t kStackPinned = 1u << 5;

int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }
float Now() { return GameTimer_GetRoot()->timer.value; }

const float* Position(const GAME_ACTOR* a) {
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}

float Planar(const float a[4], const float b[4]) {
  const float dx = b[0] - a[0], dz = b[2] - a[2];
  return std::sqrt(dx * dx + dz * dz);
}

int32_t AngleTo(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}

void Predict(const GAME_BALL* ball, float dt, float out[4]) {
  if (services.predict_ball) {
    services.predict_ball(ball, dt, out);
    return;
  }
  std::memcpy(out, ball->position, 4 * sizeof(float));
}

int32_t IsHuman(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot != -1 ? 1 : 0; }

int32_t Category(const ANIM_STATE_DESC* d) { return d ? static_cast<int32_t>(d->id >> 24) : -1; }

// Bits of low moved up one place, bits of high moved down one (a swap of
// the left and right flag pairs); other bits kept.
uint32_t SideMask(uint32_t flags, uint32_t low, uint32_t high) {
  return (flags & ~(low | high)) | ((flags & low) << 1) | ((flags & high) >> 1);
}

// The reach box of a candidate: the slide offset from the actor to the
// placement, clamped into the box or refused (0) outside it.
int32_t FitSlide(const GAME_ACTOR* actor, const ANIM_CLIP* clip, const ANIM_REACH_CANDIDATE& c, float factor,
                 float speed, int32_t clamp, float* ox, float* oz) {
  ANIM_ROOT_DELTA d{};
  Anim_SampleRootDelta(clip, c.start_time, c.row->key_time, &d);
  const float s = actor->scale;
  const float lim_x = std::fmax(std::fabs(factor * s * d.dx), speed * d.dt);
  const float lim_z = std::fmax(std::fabs(factor * s * d.dz), speed * d.dt);
  *ox = c.placement[0] - Position(actor)[0];
  *oz = c.placement[2] - Position(actor)[2];
  if (clamp) {
    *ox = std::fmin(std::fmax(*ox, -lim_x), lim_x);
    *oz = std::fmin(std::fmax(*oz, -lim_z), lim_z);
    return 1;
  }
  return std::fabs(*ox) > lim_x || std::fabs(*oz) > lim_z ? 0 : 1;
}

const ANIM_CLIP* RowClip(const ANIM_REACH_CANDIDATE& c) {
  return c.row ? Anim_GetRefAnimation(&c.row->refs[c.mirrored ? 1 : 0]) : nullptr;
}

// Fills the reach words, plays the row and holds the actor.
void StartReach(GAME_ACTOR* actor, GAME_BALL* ball, const ANIM_REACH_CANDIDATE& c, const ANIM_CLIP* clip, float ox,
                float oz, int32_t dive) {
  ANIM_STATE* s = actor->anim_state;
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  ANIM_REACH_WORDS* w = Anim_StateParams<ANIM_REACH_WORDS>(s);
  *w = ANIM_REACH_WORDS{};
  w->animation = const_cast<ANIM_CLIP*>(clip);
  w->flags = c.mirrored ? SideMask(c.row->flags, 0xa080u, 0x14100u) : c.row->flags;
  w->facing = c.facing;
  w->start_time = c.start_time;
  w->catch_time = c.row->key_time;
  std::memcpy(w->catch_point, c.catch_point, sizeof w->catch_point);
  w->catch_height = c.catch_height;
  if (dive) w->dive_facing = c.facing + static_cast<int32_t>(static_cast<float>(c.row->window_angle) * (c.mirrored ? -1.0f : 1.0f));
  w->rate = 1.0f;
  w->slide_x = ox;
  w->slide_z = oz;
  w->start_again = c.start_time;
  w->catch_again = c.row->key_time;
  if (!dive) w->violation = services.test_catch_violation ? (services.test_catch_violation(actor) ? 1 : 0) : 0;
  Anim_SetStateHoldPointer(actor, ball);
  Player_StopNamedScript(actor);
  const int32_t facing = actor->physics ? actor->physics->facing : 0;
  Anim_PlayOnActorSimple(actor, clip, w->start_time, 0.2f, w->rate, Short(w->facing - facing), 1, 0, nullptr);
  if (COLLISION_BODY* b = actor->body) {
    b->flags = (b->flags & ~kBodyReleased) | ANIM_HOLD_BODY_FLAG;
    b->priority = dive ? 800 : 750;
    b->radius *= 2.0f;
    b->capped_radius = b->radius;
  }
}

void TakeRetrySlot(GAME_ACTOR* actor) {
  ANIM_PAIR_RETRY_SLOT* slots = Anim_GetPairRetrySlots();
  const float deadline = Now() + kRetryWindow;
  for (int32_t i = 0; i < ANIM_PAIR_RETRY_SLOTS; ++i)
    if (slots[i].actor == actor) {
      slots[i].deadline = deadline;
      return;
    }
  for (int32_t i = 0; i < ANIM_PAIR_RETRY_SLOTS; ++i)
    if (!slots[i].actor) {
      slots[i] = {actor, deadline};
      return;
    }
  ANIM_PAIR_RETRY_SLOT* earliest = &slots[0];
  for (int32_t i = 1; i < ANIM_PAIR_RETRY_SLOTS; ++i)
    if (slots[i].deadline < earliest->deadline) earliest = &slots[i];
  *earliest = {actor, deadline};
}

int32_t UpdateBallSave(GAME_ACTOR* actor) {
  return services.update_ball_save ? services.update_ball_save(actor) : 0;
}

}  // namespace ball_chase_local

namespace BCL = ball_chase_local;

const ANIM_STATE_DESC ANIM_STATE_PASS_CHASE = {0x11000001u, nullptr, Anim_UpdatePassChase, Anim_DefaultFinish,
                                               Anim_ExitAfterTimedStep};
// The save's update (its path and pair follow) is the team AI's.
const ANIM_STATE_DESC ANIM_STATE_BALL_SAVE = {0x13000000u, Anim_EnterPostCue7, BCL::UpdateBallSave,
                                              Anim_DefaultFinish, Anim_ExitCategory13};

void Anim_SetBallChaseServices(const BALL_CHASE_SERVICES* services) {
  BCL::services = services ? *services : BALL_CHASE_SERVICES{};
}
const BALL_CHASE_SERVICES& Anim_GetBallChaseServices() { return BCL::services; }

ANIM_SAVE_DIVE_ROW* Anim_GetBallSaveRows() { return BCL::save_rows; }
ANIM_SAVE_DIVE_ROW* Anim_GetDiveRows() { return BCL::dive_rows; }

int32_t Anim_SteerToPassSpot(GAME_ACTOR* actor, float out_spot[4], int32_t hysteresis) {
  float spot[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (out_spot) std::memcpy(out_spot, spot, sizeof spot);
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!actor || !actor->anim_state || !ball) return 0;
  if (GAME_ACTOR* holder = ball->holder) {
    ANIM_STATE* hs = holder->anim_state;
    if (!hs || BCL::Category(hs->desc) != 0x1f) return 0;
    // The pass start keeps its target in words 8..11 of the pass record.
    const int32_t base = (hs->desc->id & 0xFFFFFFu) == 4 ? 32 : 0;
    std::memcpy(spot, hs->params + (base + 8) * 4, sizeof spot);
  } else if (ball->state != 5) {
    return 0;
  }
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return 0;
  ACTOR_CONTROLLER* c = actor->controller;
  if (c) c->buttons &= ~(1u << 5);
  if (!ball->holder) BCL::Predict(ball, BCL::services.time_to_height ? BCL::services.time_to_height(ball) : 0.0f, spot);
  const float* p = BCL::Position(actor);
  spot[0] += p[0] > ball->position[0] ? 91.44f : -91.44f;
  spot[2] += 60.96f * static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  const bool arrived = BCL::Planar(p, spot) < 30.48f;
  int32_t angle = BCL::AngleTo(p, spot);
  ANIM_PASS_CHASE_WORDS* w = Anim_StateParams<ANIM_PASS_CHASE_WORDS>(actor->anim_state);
  if (hysteresis) {
    const int32_t gap = BCL::Short(w->last_angle - angle);
    if (gap <= BCL::kHysteresis && gap >= -BCL::kHysteresis) w->last_angle = angle;
    else angle = w->last_angle;
  }
  if (c) {
    c->buttons &= ~BCL::kButtonsCleared;
    c->stick_angle = angle;
    c->stick_magnitude = 1.0f;
  }
  actor->anim_state->facing_target = angle;
  if (c) {
    // The saved control keeps the steer through the next frame's restore.
    Behavior_SaveControl(actor);
    c->buttons &= ~1u;
  }
  if (BCL::services.set_desired_move) BCL::services.set_desired_move(actor->anim_state, angle, 1.0f);
  if (out_spot) std::memcpy(out_spot, spot, sizeof spot);
  return arrived ? 0 : 1;
}

void Anim_StartPassChase(GAME_ACTOR* actor, const ANIM_PASS_CHASE_PLAN* plan, float release_time,
                         const float release_point[4], float ball_speed) {
  if (!actor || !actor->anim_state || !plan || !release_point) return;
  Anim_SwitchState(actor, &ANIM_STATE_PASS_CHASE, 0);
  ANIM_STATE* s = actor->anim_state;
  ANIM_PASS_CHASE_WORDS* w = Anim_StateParams<ANIM_PASS_CHASE_WORDS>(s);
  *w = ANIM_PASS_CHASE_WORDS{};
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  Player_StopNamedScript(actor);
  Anim_ClearRootMotionAdjust(actor);
  float spot[4];
  Anim_SteerToPassSpot(actor, spot, 0);
  const float f = plan->run_factor;
  w->rate = f;
  std::memcpy(w->spot, spot, sizeof spot);
  const float* p = BCL::Position(actor);
  const int32_t relative = BCL::Short(BCL::AngleTo(p, spot) - plan->heading);
  const float v = BCL::services.animation_speed ? BCL::services.animation_speed(0, relative, 1.0f) : 0.0f;
  // A run or a ball of no speed has no time to match: the factor stands.
  const float run_speed = actor->scale * v * f;
  const float ball_time = ball_speed > 0.0f ? BCL::Planar(spot, release_point) / ball_speed + release_time : 0.0f;
  float rate = f;
  if (run_speed > 0.0f && ball_time > 0.0f) rate = f * (BCL::Planar(p, spot) / run_speed) / ball_time;
  w->rate = std::fmin(std::fmax(rate, 0.5f), 1.5f);
  if (BCL::services.select_run) BCL::services.select_run(actor);
  Anim_PlaySelectedChoice(actor);
  if (COLLISION_BODY* b = actor->body) {
    b->flags |= ANIM_HOLD_BODY_FLAG;
    b->priority = 750;
  }
  w->last_angle = actor->controller ? actor->controller->stick_angle : 0;
}

int32_t Anim_UpdatePassChase(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  ANIM_STATE* s = actor->anim_state;
  float spot[4];
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (Anim_SteerToPassSpot(actor, spot, 1)) {
    std::memcpy(Anim_StateParams<ANIM_PASS_CHASE_WORDS>(s)->spot, spot, sizeof spot);
    if (BCL::services.try_claim_ball && BCL::services.try_claim_ball(actor, ball, 0, 1.0f)) {
      if (actor->behavior_stack) actor->behavior_stack->flags &= ~BCL::kStackPinned;
      if (BCL::services.push_steer_near_basket) BCL::services.push_steer_near_basket(actor, 2);
    }
    return 0;
  }
  if (ball && ball->state == 5) Ball_ReleaseFromHolder(ball, 7);
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  s->move_index = -1;
  Anim_StepActor(actor);
  return 0;
}

int32_t Anim_IsBallSaveSituation(GAME_BALL* ball, GAME_ACTOR* actor) {
  if (!ball || !actor) return 0;
  const float* a = BCL::Position(actor);
  if (!(BCL::Planar(ball->position, a) <= BCL::kSaveReach)) return 0;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || !GameType_TestRuleBit(0, 1) ||
      !(BCL::services.arena_is_loaded && BCL::services.arena_is_loaded()))
    return 0;
  float p[4];
  BCL::Predict(ball, 3.0f, p);
  if (!(std::fmin(BCL::kHalfWidth - std::fabs(p[0]), BCL::kHalfLength - std::fabs(p[2])) < 0.0f)) return 0;
  if (BCL::services.tracked_path_valid && BCL::services.tracked_path_valid(ball)) {
    if (!BCL::services.tracked_path_state || !BCL::services.tracked_path_state(ball, 0.3f, p)) return 0;
    int32_t stop = 0;
    if (BCL::services.tracked_path_sample && BCL::services.tracked_path_sample(ball, 0.3f, &stop) && stop) return 0;
    if (!Player_IsInsideCourt(p, 91.44f)) return 0;
    BCL::services.tracked_path_state(ball, 0.6f, p);
  } else {
    BCL::Predict(ball, 0.6f, p);
    if (!Player_IsInsideCourt(p, 91.44f)) return 0;
  }
  float dx = p[0] - a[0], dz = p[2] - a[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  dx = len > 0.0f ? dx / len : 0.0f;
  dz = len > 0.0f ? dz / len : 0.0f;
  const float tx = dx > 0.0f ? (BCL::kHalfWidth - a[0]) / dx : (a[0] + BCL::kHalfWidth) / dx;
  const float tz = dz > 0.0f ? (BCL::kHalfLength - a[2]) / dz : (a[2] + BCL::kHalfLength) / dz;
  if (std::fabs(tx) > BCL::kSaveReach && std::fabs(tz) > BCL::kSaveReach) return 0;
  if (BCL::services.spot_clear_of)
    for (GAME_ACTOR* q = Actor_GetFirstPlayer(); q; q = Actor_GetNextOfKind(q))
      if (q != actor && BCL::services.spot_clear_of(q, actor, p, 5461)) return 0;
  return 1;
}

int32_t Anim_TryBallSave(GAME_ACTOR* actor, GAME_BALL* ball, int32_t clamp) {
  if (!actor || !actor->anim_state || !ball) return 0;
  const GAME_ACTOR* last = BCL::services.last_touch_player ? BCL::services.last_touch_player() : nullptr;
  if (last && last->team != actor->team) return 0;
  ANIM_STATE* s = actor->anim_state;
  if (BCL::Category(s->desc) == 0x13 || (s->state_flags & ANIM_STATE_MOVE_LOCK)) return 0;
  if (!(BCL::services.can_reach_ball_for_save && BCL::services.can_reach_ball_for_save(ball))) return 0;
  if (!Anim_IsBallSaveSituation(ball, actor)) return 0;

  // Team-mates on one side of the line from the actor to the ball.
  const float* A = BCL::Position(actor);
  const float* B = ball->position;
  int32_t side = 0;
  for (GAME_ACTOR* q = actor->team ? actor->team->first_player : nullptr; q; q = Actor_GetNextTeammate(q)) {
    if (q == actor) continue;
    const float* Q = BCL::Position(q);
    if ((B[0] - A[0]) * (Q[2] - A[2]) - (B[2] - A[2]) * (Q[0] - A[0]) > 0.0f) ++side;
  }
  const int32_t allowance = side < 2 ? 16384 : side == 2 ? 0 : 8192;

  const ANIM_REACH_SEARCH search = {BCL::save_rows, ANIM_BALL_SAVE_ROWS, 2, 1.0f, BCL::IsHuman(actor), allowance, 0};
  ANIM_REACH_CANDIDATE c{};
  if (!BCL::services.find_reach_candidate || !BCL::services.find_reach_candidate(actor, ball, &search, &c, 1.0f) ||
      !c.row)
    return 0;
  const float* V = ball->velocity;
  const float sx = V[0] > 0.0f ? 1.0f : V[0] < 0.0f ? -1.0f : 0.0f;
  const float sz = V[2] > 0.0f ? 1.0f : V[2] < 0.0f ? -1.0f : 0.0f;
  const float tx = (BCL::kHalfWidth - B[0] * sx) / std::fabs(V[0]);
  const float tz = (BCL::kHalfLength - B[2] * sz) / std::fabs(V[2]);
  if (std::fmin(tx, tz) - (c.row->key_time - c.start_time) / 1.0f > 0.5f) return 0;

  const ANIM_CLIP* clip = BCL::RowClip(c);
  if (!clip) return 0;  // a row without its animation is not used
  float ox = 0.0f, oz = 0.0f;
  if (!BCL::FitSlide(actor, clip, c, 0.8f, 152.4f, clamp, &ox, &oz)) return 0;
  if ((c.catch_point[0] - A[0]) * V[0] + (c.catch_point[2] - A[2]) * V[2] < 0.0f) return 0;
  if (c.row->flags & ANIM_PAIR_ROW_NEAR_LINE) {
    if (V[0] == 0.0f && V[2] == 0.0f) return 0;
    const float inf = 3.4028235e38f;
    const float tx2 = V[0] != 0.0f ? ((V[0] > 0.0f ? BCL::kHalfWidth : -BCL::kHalfWidth) - B[0]) / V[0] : inf;
    const float tz2 = V[2] != 0.0f ? ((V[2] > 0.0f ? BCL::kHalfLength : -BCL::kHalfLength) - B[2]) / V[2] : inf;
    const float edge = tz2 > tx2 ? BCL::kHalfWidth - std::fabs(c.catch_point[0])
                                 : BCL::kHalfLength - std::fabs(c.catch_point[2]);
    if (edge > 121.92f) return 0;
  }
  if (!MultiAnim_SwitchAnimState(actor, &ANIM_STATE_BALL_SAVE, nullptr)) return 0;
  BCL::StartReach(actor, ball, c, clip, ox, oz, 0);
  if (BCL::services.on_ball_save_attempt) BCL::services.on_ball_save_attempt(actor);
  return 1;
}

int32_t Anim_TryDiveForBall(GAME_ACTOR* actor, GAME_BALL* ball, int32_t clamp) {
  if (!actor || !actor->anim_state || !ball) return 0;
  if (actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) return 0;
  if (Anim_TryBallSave(actor, ball, clamp)) return 1;
  if (!(BCL::services.can_reach_ball && BCL::services.can_reach_ball(ball)) ||
      !(BCL::services.may_claim_ball && BCL::services.may_claim_ball(ball, actor)))
    return 0;
  const ANIM_REACH_SEARCH search = {BCL::dive_rows, ANIM_DIVE_ROWS, 1, 1.0f, BCL::IsHuman(actor), 0, 0};
  ANIM_REACH_CANDIDATE c{};
  if (BCL::services.find_reach_candidate && BCL::services.find_reach_candidate(actor, ball, &search, &c, 1.0f) &&
      c.row) {
    const ANIM_CLIP* clip = BCL::RowClip(c);
    float ox = 0.0f, oz = 0.0f;
    if (clip && BCL::FitSlide(actor, clip, c, 1.0f, 121.92f, clamp, &ox, &oz)) {
      if (!MultiAnim_SwitchAnimState(actor, &ANIM_STATE_DIVE_FOR_BALL, nullptr)) return 0;
      BCL::StartReach(actor, ball, c, clip, ox, oz, 1);
      if (BCL::services.on_dive_for_ball) BCL::services.on_dive_for_ball(actor);
      return 1;
    }
  }
  if (BCL::IsHuman(actor)) BCL::TakeRetrySlot(actor);
  return 0;
}
