#include "gameplay/multianim/passes/guard_stance.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/core/ball_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/ball/ball_path.h"
#include "gameplay/multianim/passes/hand_off_events.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/passes/pass_family.h"
#include "gameplay/multianim/passes/pass_plan.h"
#include "gameplay/multianim/passes/planned_release.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/rules/state/last_passer.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

const ANIM_STATE_DESC GUARD_STANCE_STATE = {0x4C000000u, MultiAnim_EnterGuardStance, MultiAnim_UpdateGuardStance,
                                            Anim_DefaultFinish, nullptr};
const ANIM_STATE_DESC LOOK_STATE = {0x2B000000u, MultiAnim_EnterLookState, nullptr, MultiAnim_FinishLookState,
                                    MultiAnim_ExitLookState};

namespace guard_stance_local {
constexpr float kFeet = 30.48f;
constexpr float kStickDead = 0.1f;
constexpr int32_t kStraight = 8193, kBack = 24577;
constexpr int32_t kTurnLimit = 18205, kAimLimit = 5462, kStickTurn = 18204;
constexpr float kMovingWeight = 0.33f, kMovingSpeed = 304.8f;
constexpr int32_t kMovingHeading = 9102;
constexpr uint32_t kHeldBallStateId = 0x11000004u;

// The rows: the ball's angle off the basket line in eight sectors, the
// distance to the basket in bands, and the stick's side (moving) or its
// front and back classes (standing); the shuffles play them, mirrored for
// the other side.
GUARD_STANCE_ROW Row(uint32_t clip, uint32_t mirrored_clip, uint32_t flags, float angle2, float lo, float hi) {
  GUARD_STANCE_ROW r{};
  r.animation.name_hash = clip;
  r.mirrored.name_hash = mirrored_clip;
  r.flags = flags;
  r.angle2 = angle2;
  r.min_feet = lo;
  r.max_feet = hi;
  r.start_time = 0.0f;
  r.turn_check_time = 0.25f;
  r.end_time = -1.0f;
  return r;
}

struct TABLES {
  GUARD_STANCE_ROW moving[GUARD_MOVING_ROWS + 1];
  GUARD_STANCE_ROW standing[GUARD_STANDING_ROWS + 1];
};

TABLES Build() {
  TABLES t{};
  const float moving_bands[5] = {0.0f, 12.0f, 22.0f, 30.0f, 94.0f};
  const float standing_bands[4] = {0.0f, 15.0f, 28.0f, 94.0f};
  int32_t n = 0;
  for (int32_t sector = 0; sector < 8; ++sector)
    for (int32_t band = 0; band < 4; ++band)
      for (int32_t side = 0; side < 2; ++side) {
        const float angle = -157.5f + 45.0f * static_cast<float>(sector);
        const uint32_t flags = (side ? GUARD_ROW_SIDE_B : GUARD_ROW_SIDE_A) | GUARD_ROW_STICK_CHECK;
        t.moving[n++] = side ? Row(ANIM_CLIP_SHUFFLE_R, ANIM_CLIP_SHUFFLE_L, flags, angle, moving_bands[band],
                                   moving_bands[band + 1])
                             : Row(ANIM_CLIP_SHUFFLE_L, ANIM_CLIP_SHUFFLE_R, flags, angle, moving_bands[band],
                                   moving_bands[band + 1]);
      }
  t.moving[n] = Row(ANIM_CLIP_SHUFFLE_BACK, ANIM_CLIP_SHUFFLE_BACK, GUARD_ROW_CLASSES, 0.0f, 0.0f, 94.0f);
  n = 0;
  for (int32_t sector = 0; sector < 8; ++sector)
    for (int32_t band = 0; band < 3; ++band)
      for (int32_t cls = 0; cls < 2; ++cls) {
        const float angle = -157.5f + 45.0f * static_cast<float>(sector);
        t.standing[n++] = cls ? Row(ANIM_CLIP_SHUFFLE_BACK, ANIM_CLIP_SHUFFLE_BACK, 4u, angle, standing_bands[band],
                                    standing_bands[band + 1])
                              : Row(ANIM_CLIP_SHUFFLE_L, ANIM_CLIP_SHUFFLE_R, 2u | GUARD_ROW_SIDE_A, angle,
                                    standing_bands[band], standing_bands[band + 1]);
      }
  t.standing[n] = Row(ANIM_CLIP_SHUFFLE_L, ANIM_CLIP_SHUFFLE_R, GUARD_ROW_CLASSES, 0.0f, 0.0f, 94.0f);
  return t;
}
TABLES tables = Build();
BALL_RIM_CONSTANTS rim{};
PASS_SCRATCH_RECORD scratch[BALL_PATH_STATIC] = {};

int32_t Diff(int32_t a, int32_t b) { return static_cast<int16_t>(a - b); }

int32_t HeadingTo(const float from[4], float x, float z) {
  return static_cast<int32_t>(Util_Atan2Angle16(x - from[0], z - from[2]));
}

float BasketZ(const GAME_ACTOR* a) {
  return static_cast<float>(Actor_GetAttackDirection(a ? a->team : nullptr)) * ACTOR_BASKET_Z;
}

bool UserControlled(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }

// Planar speed, cm/s.
float Speed(const GAME_ACTOR* a) {
  return a->physics ? Util_Hypot(a->physics->velocity[0], a->physics->velocity[2]) : 0.0f;
}

int32_t VelocityHeading(const GAME_ACTOR* a) {
  return a->physics ? static_cast<int32_t>(Util_Atan2Angle16(a->physics->velocity[0], a->physics->velocity[2])) : 0;
}

GUARD_STANCE_BLOCK* Block(GAME_ACTOR* a) { return reinterpret_cast<GUARD_STANCE_BLOCK*>(a->anim_state->params); }

void ToFree(GAME_ACTOR* a) { MultiAnim_SwitchToFreeState(a); }

// The class table of moves 94..114: 1 steps into the move, 0 asks for the
// stick check, 2 does nothing.
constexpr int32_t kMoveClasses[21] = {0, 1, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};

const float* BallPosition(const GAME_ACTOR* a) {
  const GAME_BALL* b = a && a->tracked_ball ? a->tracked_ball : Ball_GetCurrentBall();
  return b ? b->position : nullptr;
}
}  // namespace guard_stance_local

namespace GSL = guard_stance_local;

GUARD_STANCE_ROW* MultiAnim_GetGuardRows(int32_t moving, int32_t* count) {
  if (count) *count = moving ? GUARD_MOVING_ROWS : GUARD_STANDING_ROWS;
  return moving ? GSL::tables.moving : GSL::tables.standing;
}
GUARD_STANCE_ROW* MultiAnim_GetGuardDefaultRow(int32_t moving) {
  return moving ? &GSL::tables.moving[GUARD_MOVING_ROWS] : &GSL::tables.standing[GUARD_STANDING_ROWS];
}

int32_t MultiAnim_GetStickDirectionClass(int32_t* out_angle, const GAME_ACTOR* actor, int32_t reference) {
  const ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  const float magnitude = c ? c->stick_magnitude : 0.0f;
  const int32_t angle = c ? c->stick_angle : 0;
  if (out_angle) *out_angle = angle;
  if (magnitude <= GSL::kStickDead) return 2;
  const int32_t d = GSL::Diff(angle, reference);
  const int32_t m = d < 0 ? -d : d;
  if (m < GSL::kStraight) return 2;
  if (m >= GSL::kBack) return 4;
  return d < 0 ? 16 : 8;
}

uint32_t MultiAnim_MirrorGuardFlags(uint32_t flags) {
  const uint32_t sides = flags & (GUARD_ROW_SIDE_A | GUARD_ROW_SIDE_B);
  if (sides == 0 || sides == (GUARD_ROW_SIDE_A | GUARD_ROW_SIDE_B)) return flags;
  return (flags & ~sides) | (sides ^ (GUARD_ROW_SIDE_A | GUARD_ROW_SIDE_B));
}

int32_t MultiAnim_FindGuardRow(const GAME_ACTOR* actor, int32_t moving, int32_t stick_angle,
                               const GUARD_STANCE_ROW* rows, int32_t count, GUARD_ROW_CHOICE* out) {
  if (!actor || !actor->physics || !rows) return 0;
  const float* p = actor->physics->position;
  const float bz = GSL::BasketZ(actor);
  const int32_t b = GSL::HeadingTo(p, 0.0f, bz);
  const float* ball = GSL::BallPosition(actor);
  const int32_t t = ball ? GSL::HeadingTo(p, ball[0], ball[2]) : b;
  const float dist = Util_Hypot(p[0], p[2] - bz);
  const int32_t f = Anim_GetRootMotionFacing(actor);
  int32_t stick = 0;
  const uint32_t c = static_cast<uint32_t>(MultiAnim_GetStickDirectionClass(&stick, actor, b));
  for (int32_t i = 0; i < count; ++i) {
    const GUARD_STANCE_ROW& row = rows[i];
    for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
      const uint32_t flags = mirrored ? MultiAnim_MirrorGuardFlags(row.flags) : row.flags;
      if (!(flags & GUARD_ROW_CLASSES & c) || row.disabled) continue;
      const float scale = actor->scale * GSL::kFeet;
      if (dist < row.min_feet * scale || dist > row.max_feet * scale) continue;
      const float a1 = mirrored ? -row.angle1 : row.angle1, a2 = mirrored ? -row.angle2 : row.angle2;
      const int32_t r = Util_DegreesToAngle16(a2);
      int32_t w = t - r;
      if (!(flags & GUARD_ROW_TARGET_RELATIVE)) w = b - Util_DegreesToAngle16(a1);
      const int32_t s = GSL::Diff(w, f);
      const int32_t aim = GSL::Diff(t - r, w);
      if (std::abs(s) >= GSL::kTurnLimit || std::abs(aim) >= GSL::kAimLimit) continue;
      if ((flags & GUARD_ROW_STICK_CHECK) && moving && std::abs(GSL::Diff(stick, stick_angle)) < GSL::kStickTurn)
        continue;
      if (out) *out = {&row, mirrored, w & 0xffff, s, f};
      return 1;
    }
  }
  return 0;
}

void MultiAnim_EnterGuardStance(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics) return;
  ANIM_STATE* s = actor->anim_state;
  const int32_t root = Anim_GetRootMotionFacing(actor);
  const bool moving = s->speed > GSL::kMovingWeight && GSL::Speed(actor) > GSL::kMovingSpeed &&
                      std::abs(GSL::Diff(GSL::VelocityHeading(actor), root)) < GSL::kMovingHeading;
  const int32_t look = moving ? GSL::VelocityHeading(actor) : root;
  int32_t count = 0;
  const GUARD_STANCE_ROW* rows = MultiAnim_GetGuardRows(moving, &count);
  GUARD_ROW_CHOICE choice{};
  if (!MultiAnim_FindGuardRow(actor, moving, look, rows, count, &choice))
    choice = {MultiAnim_GetGuardDefaultRow(moving), 0, root, 0, root};
  const GUARD_STANCE_ROW* row = choice.row;
  ANIM_REF ref = choice.mirrored ? row->mirrored : row->animation;
  const ANIM_CLIP* clip = Anim_GetRefAnimation(&ref);
  if (clip && row->indirect) {
    // An indirect reference names a record whose first word pair is the animation.
    ANIM_REF inner = *reinterpret_cast<const ANIM_REF*>(clip);
    clip = Anim_GetRefAnimation(&inner);
  }
  Anim_PlayOnActorSimple(actor, clip, row->start_time, 0.2f, 1.0f, 0, 0, 0, nullptr);
  const ANIM_EVENT* e52 = clip ? Anim_FindEvent(clip, 52) : nullptr;
  const ANIM_EVENT* e51 = clip ? Anim_FindEvent(clip, 51) : nullptr;
  if (e52 && (!e51 || e52->time > e51->time))
    s->flag_word2 &= ~(1u << 16);
  else
    s->flag_word2 |= 1u << 16;
  s->flag_word2 |= 1u << 1 | 1u << 0;
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  GUARD_STANCE_BLOCK* b = GSL::Block(actor);
  const float now = GameTimer_GetRootSeconds();
  *b = GUARD_STANCE_BLOCK{};
  b->flags = choice.mirrored ? MultiAnim_MirrorGuardFlags(row->flags) : row->flags;
  b->turn_rate = static_cast<float>(choice.turn);
  b->remaining_turn = static_cast<float>(choice.turn);
  b->turn_end = now + 1.0f;
  b->turn_check = row->turn_check_time < 0.0f ? -1.0f : now + (row->turn_check_time - row->start_time);
  b->end_time = row->end_time > 0.0f ? now + (row->end_time - row->start_time) : -1.0f;
}

int32_t MultiAnim_UpdateGuardStance(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  GUARD_STANCE_BLOCK* b = GSL::Block(actor);
  const int32_t m = actor->controller ? actor->controller->requested_move : 0;
  bool stick_check = false;
  if (m >= 94 && m <= 114) {
    const int32_t cls = GSL::kMoveClasses[m - 94];
    if (cls == 1) {
      MultiAnim_RequestMoveAndStep(actor, m, actor->controller->move_arg);
      return 1;
    }
    stick_check = cls == 0;
  }
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t held = GameMode_IsLocalVariant2() ? 8 : 1;
  const int32_t game = GameType_GetCurrentStateId();
  const float now = GameTimer_GetRootSeconds();
  const bool go_on = ball && (ball->state == held || ball->state == 5) && (game == 8 || game == 10) &&
                     !(b->end_time >= 0.0f && now > b->end_time);
  if (go_on) {
    const ACTOR_CONTROLLER* c = actor->controller;
    if (GSL::UserControlled(actor) && c->assist_flags == 0 && b->turn_check >= 0.0f && now >= b->turn_check) {
      if (c->stick_magnitude > 0.5f &&
          std::abs(GSL::Diff(c->stick_angle, MultiAnim_GetVelocityHeading(actor))) >= GSL::kStickTurn) {
        GSL::ToFree(actor);
        return 1;
      }
      if (stick_check && actor->physics) {
        const int32_t basket = GSL::HeadingTo(actor->physics->position, 0.0f, GSL::BasketZ(actor));
        const uint32_t cls = static_cast<uint32_t>(MultiAnim_GetStickDirectionClass(nullptr, actor, basket));
        if (!(cls & b->flags)) {
          GSL::ToFree(actor);
          return 1;
        }
      }
    }
    if (b->remaining_turn != 0.0f && now <= b->turn_end) {
      const float rate = std::fabs(b->turn_rate);
      Ball_TurnActorBy(actor, static_cast<int32_t>(b->remaining_turn), static_cast<int32_t>(rate));
      const float step = rate * GameTimer_GetLastStep();
      b->remaining_turn = b->remaining_turn > 0.0f ? std::max(0.0f, b->remaining_turn - step)
                                                   : std::min(0.0f, b->remaining_turn + step);
    }
    return 0;
  }
  GSL::ToFree(actor);
  return 1;
}

void MultiAnim_EnterLookState(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  if (COLLISION_BODY* b = actor->body) b->flags &= ~0x8u;
  actor->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  actor->anim_state->flag_word1 |= 1u << 14;
  actor->anim_state->move_index = 0;
}

void MultiAnim_FinishLookState(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!actor || !actor->anim_state) return;
  if (COLLISION_BODY* b = actor->body) b->flags |= 0x8u;
  if (actor->kind == ACTOR_KIND_PLAYER) actor->anim_state->pending_move = actor->anim_state->pending_move_argument = 0;
  Anim_SwitchToRequestedMove(actor);
}

void MultiAnim_ExitLookState(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  s->move_index = 0;
  if (s->busy_mark) {
    s->busy_mark = 0;
    s->busy_since = INFINITY;
  }
  s->flag_word1 &= ~(1u << 14);
  if (COLLISION_BODY* b = actor->body) b->flags |= 0x8u;
  Actor_ExitAnimState(actor);
}

void MultiAnim_SwitchToFreeState(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  MultiAnim_SwitchAnimState(actor, &ANIM_STATE_MOVE, nullptr);
}

int32_t MultiAnim_IsInInboundPassState(const GAME_ACTOR* actor) {
  return actor && actor->anim_state && actor->anim_state->desc == MultiAnim_GetInboundPassState() ? 1 : 0;
}

int32_t MultiAnim_IsStateBusy(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->anim_state->desc) return 0;
  switch (Anim_GetStateCategory(actor)) {
    case 0x1d:
      return MultiAnim_GetPassThrowBlock(actor)->flags & PASS_THROW_QUEUE_BIT ? 1 : 0;
    case 0x11:
      return actor->anim_state->desc->id == GSL::kHeldBallStateId && actor->anim_state->catch_word ? 1 : 0;
    // The back-down states' row table by sub-index is not built: no row
    // marks one busy.
    default:
      return 0;
  }
}

int32_t MultiAnim_IsFacingMotion(const GAME_ACTOR* actor, int32_t limit, int32_t* difference) {
  if (!actor || !actor->physics) return 0;
  const int32_t d = GSL::Diff(GSL::VelocityHeading(actor), Anim_GetRootMotionFacing(actor));
  if (difference) *difference = d;
  return std::abs(d) < limit ? 1 : 0;
}

void MultiAnim_RequestMoveAndStep(GAME_ACTOR* actor, int32_t move, int32_t argument) {
  Anim_IssueMoveAndStep(actor, move, argument);
}

int32_t MultiAnim_HeadingToBallHandler(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0;
  const GAME_BALL* b = Ball_GetCurrentBall();
  const float* to = b && b->holder && b->holder->physics ? b->holder->physics->position : (b ? b->position : nullptr);
  return to ? GSL::HeadingTo(actor->physics->position, to[0], to[2]) & 0xffff : 0;
}

int32_t MultiAnim_RequestMoveState(GAME_ACTOR* actor, int32_t move, int32_t argument) {
  if (!actor || !actor->anim_state || !actor->controller) return 0;
  ACTOR_CONTROLLER* c = actor->controller;
  c->requested_move = move;
  if (c->on_move_changed) c->on_move_changed(c, move);
  c->move_arg = argument;
  if (actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) return 0;
  return MultiAnim_SwitchAnimState(actor, Anim_GetMoveState(move), nullptr);
}

int32_t MultiAnim_GetHeldBallHand(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  const ANIM_STATE* s = actor->anim_state;
  if (!(s->flag_word1 & (1u << 8))) return s->flag_word1 & 1u ? 1 : 0;
  const ANIM_LAYER* l = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  int32_t hand = 0;
  for (const ANIM_EVENT* e = l && l->clip ? Anim_GetEventList(l->clip) : nullptr; e && e->id != ANIM_EVENT_END_ID;
       e = Anim_NextEvent(e))
    if (e->time <= l->time && (e->id == 23 || e->id == 24)) hand = e->id == 23 ? 1 : 0;
  return hand;
}

int32_t MultiAnim_GetTimedValue(const MULTIANIM_TIMED_VALUE* record) {
  return record && GameTimer_GetRootSeconds() <= record->expiry ? record->value : 0;
}

namespace guard_stance_local {
void PointAt(const GAME_ACTOR* a, int32_t heading, float distance, float out[4]) {
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(heading, &s, &c);
  const float* p = a->physics->position;
  out[0] = p[0] + s * distance;
  out[1] = p[1];
  out[2] = p[2] + c * distance;
  out[3] = 1.0f;
}
int32_t HeadingToOwnBall(const GAME_ACTOR* a) {
  const float* b = BallPosition(a);
  return b ? HeadingTo(a->physics->position, b[0], b[2]) : 0;
}
int32_t SideTurn(int32_t side) { return side == 1 ? 0x4000 : side == 2 ? -0x4000 : 0; }
}  // namespace guard_stance_local

void MultiAnim_PointAroundActor(const GAME_ACTOR* actor, int32_t side, float out[4]) {
  if (!actor || !actor->physics || !out) return;
  const float* p = actor->physics->position;
  if (side == 0) return GSL::PointAt(actor, GSL::HeadingTo(p, 0.0f, GSL::BasketZ(actor)), 91.44f, out);
  const GAME_BALL* b = Ball_GetCurrentBall();
  const GAME_ACTOR* h = b ? b->holder : nullptr;
  const int32_t to = h && h->kind == ACTOR_KIND_PLAYER && h->physics && !GameMode_IsLocalVariant2()
                         ? GSL::HeadingTo(p, h->physics->position[0], h->physics->position[2])
                         : GSL::HeadingToOwnBall(actor);
  GSL::PointAt(actor, to + GSL::SideTurn(side), 91.44f, out);
}

void MultiAnim_PointBesideActor(const GAME_ACTOR* actor, int32_t side, float out[4]) {
  if (!actor || !actor->physics || !out) return;
  const int32_t to = side == 3 ? GSL::HeadingTo(actor->physics->position, 0.0f, GSL::BasketZ(actor))
                               : GSL::HeadingToOwnBall(actor) + GSL::SideTurn(side);
  GSL::PointAt(actor, to, 60.96f, out);
}

int32_t MultiAnim_CanDeflectBall(GAME_ACTOR* defender, GAME_BALL* ball, GAME_ACTOR** out_handler,
                                 const float base[4]) {
  if (out_handler) *out_handler = nullptr;
  if (!defender || !defender->physics) return 0;
  GAME_BALL* current = Ball_GetCurrentBall();
  GAME_BALL* b = ball;
  if (!b) b = current && current->holder ? current : defender->tracked_ball ? defender->tracked_ball : current;
  if (!b) return 0;
  GAME_ACTOR* h = b == current ? b->holder : (b->holder ? b->holder : b->receiver);
  if (b == current && !h) h = b->receiver;
  if (!h || h->kind != ACTOR_KIND_PLAYER || !h->physics) return 0;
  if (out_handler) *out_handler = h;
  float target[4];
  GAME_ACTOR* passer = Rules_GetLastPasser();
  const int32_t pc = passer ? Anim_GetStateCategory(passer) : -1;
  if (passer && (pc == 0x1f || pc == 0x0c || pc == 0x1e)) {
    std::memcpy(target, MultiAnim_GetPassBlock(passer)->catch_point, sizeof target);
  } else {
    std::memcpy(target, h->physics->position, sizeof target);
    MultiAnim_PredictActorPosition(h, 0.3f, target);
  }
  const float* d = defender->physics->position;
  const float bx = b->position[0] - d[0], bz = b->position[2] - d[2];
  const float tx = target[0] - d[0], tz = target[2] - d[2];
  const float vx = b->velocity[0], vz = b->velocity[2];
  const float vl = Util_Hypot(vx, vz), bl = Util_Hypot(bx, bz);
  if (vl <= 0.0f || bl <= 0.0f) return 0;
  const float along = (vx * bx + vz * bz) / vl;    // dot(unit v, b)
  const float closing = (bx * vx + bz * vz) / bl;  // dot(unit b, v)
  if (along > 0.0f || closing >= 0.0f || tx * vx + tz * vz < 0.0f) return 0;
  const float s = along / closing;
  if (s > 0.2f) return 0;
  const float q[4] = {base ? base[0] : b->position[0], base ? base[1] : b->position[1],
                      base ? base[2] : b->position[2], 1.0f};
  const float p[4] = {q[0] + b->velocity[0] * s, q[1] + b->velocity[1] * s, q[2] + b->velocity[2] * s, 1.0f};
  // The player records keep no reach of their own: the height stands in.
  if (p[1] > defender->scale * 91.44f + Player_GetHeight(defender)) return 0;
  if (Util_Hypot(p[0] - d[0], p[2] - d[2]) > 213.36f) return 0;
  const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(vx, vz));
  return std::abs(GSL::Diff(heading, Anim_GetActorFacing(defender))) > 0x2000 ? 1 : 0;
}

int32_t MultiAnim_GetUserAimPoint(float out[4], int32_t, const GAME_ACTOR* actor) {
  if (!out || !GSL::UserControlled(actor) || !actor->physics) return 0;
  // The cursor is at the screen's zero point; with no camera to unproject
  // through, the floor point under it is the court's origin.
  const float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const float* p = actor->physics->position;
  const float dx = point[0] - p[0], dz = point[2] - p[2], d = Util_Hypot(dx, dz);
  if (d >= 243.84f) {
    out[0] = p[0] + dx / d * 243.84f;
    out[1] = 0.0f;
    out[2] = p[2] + dz / d * 243.84f;
    out[3] = 1.0f;
    return 0;
  }
  std::memcpy(out, point, sizeof point);
  return 1;
}

void MultiAnim_SetBallRimConstants(float ball_scale) {
  const float x = ball_scale * 11.811f;
  BALL_RIM_CONSTANTS& r = GSL::rim;
  r = BALL_RIM_CONSTANTS{};
  const float words[26] = {x + 0.60324955f, 22.320251f, 1274.445f, 288.95673f, 7.239f, -7.239f,
                           -0.034899496f, 0.034899496f, 0.99939084f, 0.99939084f, 0.99939084f,
                           1303.7026f - 0.034899496f * x, 289.80225f + 0.99939084f * x, 1303.7026f, 1303.7026f,
                           289.80225f, 289.80225f, 6.9416676f, 6.9416676f, 6.9416676f, x, x, 0.0f, 0.0f, 0.0f, 0.0f};
  std::memcpy(r.words, words, sizeof words);
  for (int32_t& f : r.flags) f = 1;
  r.count = 10;
}
const BALL_RIM_CONSTANTS* MultiAnim_GetBallRimConstants() { return &GSL::rim; }

void MultiAnim_ClearScratchRecord(PASS_SCRATCH_RECORD* record) {
  if (record) *record = PASS_SCRATCH_RECORD{};
}
void MultiAnim_LinkScratchRecords() {
  for (auto& r : GSL::scratch) MultiAnim_ClearScratchRecord(&r);
}
PASS_SCRATCH_RECORD* MultiAnim_GetScratchRecord(const GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER) return nullptr;
  const int32_t i = static_cast<const PLAYER_ACTOR*>(actor)->pool_index;
  return i >= 0 && i < BALL_PATH_STATIC ? &GSL::scratch[i] : nullptr;
}

namespace guard_stance_local {
ANIM_CLIP* Resolve(ANIM_REF* ref) {
  if (!Anim_IsNamedHash(ref->name_hash)) {
    ref->animation = nullptr;
    return nullptr;
  }
  return Anim_ResolveNameHash(ref);
}
}  // namespace guard_stance_local

void MultiAnim_ResolveReferenceTable(ANIM_REF* table, int32_t count) {
  for (int32_t i = 0; table && i < count; ++i) GSL::Resolve(&table[i]);
}

// The animations the module names outside its guard tables: none known.
ANIM_REF* MultiAnim_GetReferenceTable(int32_t* count) {
  if (count) *count = 0;
  return nullptr;
}

void MultiAnim_ResolveGuardRows() {
  for (int32_t moving = 0; moving < 2; ++moving) {
    int32_t n = 0;
    GUARD_STANCE_ROW* rows = MultiAnim_GetGuardRows(moving, &n);
    for (int32_t i = 0; i <= n; ++i) {
      GSL::Resolve(&rows[i].animation);
      GSL::Resolve(&rows[i].mirrored);
    }
  }
}

void MultiAnim_ResolveTimedRecords(MULTIANIM_TIMED_RECORD* records, int32_t count) {
  for (int32_t i = 0; records && i < count; ++i) {
    MULTIANIM_TIMED_RECORD& r = records[i];
    const ANIM_CLIP* clip = GSL::Resolve(&r.first);
    GSL::Resolve(&r.second);
    if (clip && r.end_time <= 0.0f) r.end_time = clip->duration;
    ANIM_ROOT_DELTA d{};
    if (clip) Anim_SampleRootDelta(clip, r.start_time, r.end_time, &d);
    r.root_delta[0] = d.dx;
    r.root_delta[1] = d.dz;
  }
}

void MultiAnim_ResolveReferenceLists(MULTIANIM_REFERENCE_LIST* lists, int32_t count) {
  for (int32_t i = 0; lists && i < count; ++i) {
    MULTIANIM_REFERENCE_LIST& l = lists[i];
    l.count = 0;
    while (l.references && l.count < MULTIANIM_REFERENCE_LIST_MAX && GSL::Resolve(&l.references[l.count])) ++l.count;
    l.linked_count = 0;
    while (l.linked && l.linked[l.linked_count]) ++l.linked_count;
  }
}

void MultiAnim_SetUpPassHelpers() {
  int32_t references = 0;
  ANIM_REF* table = MultiAnim_GetReferenceTable(&references);
  MultiAnim_ResolveReferenceTable(table, references);
  MultiAnim_ResolveGuardRows();
  MultiAnim_InstallPassPlanOps();
  MultiAnim_SetReleaseStep(&MultiAnim_ReleasePass);
  MultiAnim_ResetBallPaths();
  MultiAnim_LinkScratchRecords();
  MultiAnim_SetBallRimConstants(Ball_GetScale());
}
