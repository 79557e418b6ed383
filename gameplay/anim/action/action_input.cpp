#include "gameplay/anim/action/action_input.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/locomotion/locomotion_values.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/choice/candidate_pickers.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/body/reach_channels.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/action_state_tables.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

namespace action_input_local {

constexpr int32_t kHorseKind = 2;
constexpr uint32_t kStyleSet = (1u << 2) | (1u << 3);
constexpr uint32_t kStyleClear = (1u << 5) | (1u << 6);
constexpr uint32_t kTestedBit29 = 1u << 29;
constexpr float kNoBallDistance = 30480.0f;

ANIM_ACTION_INPUT_SERVICES services = {};
ANIM_RELEASE_CLIP_ROW* release_rows = nullptr;

int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }
int32_t Abs(int32_t v) { return v < 0 ? -v : v; }
int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

const float* Position(const GAME_ACTOR* a) {
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}
int32_t Facing(const GAME_ACTOR* a) { return a && a->physics ? a->physics->facing : 0; }
int32_t Direction(float x, float z) { return static_cast<int32_t>(Util_Atan2Angle16(x, z)); }
int32_t DirectionTo(const GAME_ACTOR* a, const float point[4]) {
  const float* p = Position(a);
  return Direction(point[0] - p[0], point[2] - p[2]);
}
int32_t DirectionToOffenceBasket(const GAME_ACTOR* a) {
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  return DirectionTo(a, basket);
}

LOCOMOTION_BLOCK* Block(const GAME_ACTOR* a) { return MultiAnim_GetActionBlock(a); }
void MarkFacingStyle(GAME_ACTOR* a) {
  LOCOMOTION_BLOCK* w = Block(a);
  if (w) w->active.flags = (w->active.flags | kStyleSet) & ~kStyleClear;
}

GAME_BALL* BallOf(const GAME_ACTOR* a) {
  if (!a) return nullptr;
  for (const ACTOR_ATTACHMENT* n = a->attachments; n; n = n->next)
    if (n->kind == ACTOR_ATTACHMENT_BALL && n->object) return static_cast<GAME_BALL*>(n->object);
  return nullptr;
}
// The ball record of the ball handler, or else the actor's own.
GAME_BALL* PlayBall(const GAME_ACTOR* a) {
  GAME_BALL* b = BallOf(Actor_GetBallHandler());
  return b ? b : BallOf(a);
}

int32_t IsUserMode0(const GAME_ACTOR* a) {
  const ACTOR_CONTROLLER* c = a ? a->controller : nullptr;
  return c && c->user_slot != -1 && c->mode == 0 ? 1 : 0;
}
int32_t IsOnOffence(const GAME_ACTOR* a) { return a && a->team && a->team == Rules_GetState()->offence ? 1 : 0; }
GAME_ACTOR* SituationPlayer(int32_t i) {
  return services.Rules_GetSituationPlayer ? services.Rules_GetSituationPlayer(i) : nullptr;
}
int32_t EntryActive(int32_t slot, int32_t column) {
  return services.Presentation_IsSlotEntryActive ? services.Presentation_IsSlotEntryActive(slot, column) : 0;
}
int32_t EntryPressed(int32_t slot, int32_t column) {
  return services.Presentation_IsSlotEntryPressed ? services.Presentation_IsSlotEntryPressed(slot, column) : 0;
}
float Now() { return GameTimer_GetRootSeconds(); }

// Whether a released input still counts as held: an open screen-like
// action in the state, or an unspent screen outside it.
int32_t KeepsHeldAction(const GAME_ACTOR* a) {
  const LOCOMOTION_BLOCK* w = Block(a);
  if (w) {
    const LOCOMOTION_SET* s = w->active.set;
    if (!s || (s->mask_low & 0x80001001u) != 0x80000001u) return 0;
    if (Anim_ActionRecordHasTimingBits(w->active.entry)) return 0;
    const int32_t k = w->active.kind;
    return k == 0 || k == 3 || k == 6 || k == 8 ? 1 : 0;
  }
  if (Anim_GetStateCategory(a) != 0x23) return 0;
  return services.Anim_IsScreenSpent && services.Anim_IsScreenSpent(a) ? 0 : 1;
}

void RunRows(GAME_ACTOR* a, STICK_GESTURE_PATTERN* rows, int32_t count) {
  Actor_MatchStickGestures(a->controller, 0, rows, count, 1);
}

// Input rows: progress, blend value, threshold 1.0, input word, callback,
// the sequence. The first 31 rows' sequences are not given.
STICK_GESTURE_PATTERN RowOf(float blend, uint32_t input, STICK_GESTURE_CALLBACK cb, uint16_t first) {
  STICK_GESTURE_PATTERN p = {};
  p.window = blend;
  p.threshold = 1.0f;
  p.reserved = input;
  p.callback = cb;
  p.stages[0] = first;
  return p;
}
struct INPUT_TABLES {
  STICK_GESTURE_PATTERN rows[ANIM_ACTION_INPUT_ROWS];
  STICK_GESTURE_PATTERN idle;
  INPUT_TABLES() {
    for (STICK_GESTURE_PATTERN& r : rows) r = RowOf(0.0f, 0, MultiAnim_SetPendingMove, 0);
    rows[31] = RowOf(0.5f, 1, Anim_ReleaseHeldAction, 0xa001);
    rows[32] = RowOf(0.5f, 1, Anim_ReleaseHeldTurn, 0xa002);
    rows[33] = RowOf(0.5f, 1, Anim_ReleaseHeldTurn, 0xa008);
    rows[34] = RowOf(0.5f, 1, Anim_ReleaseHeldTurn, 0xa020);
    rows[35] = RowOf(0.5f, 1, Anim_ReleaseHeldTurn, 0xa080);
    idle = RowOf(0.3f, 32, MultiAnim_SetPendingMove, 0);
  }
};
INPUT_TABLES& Tables() {
  static INPUT_TABLES tables;
  return tables;
}

}  // namespace action_input_local
namespace AIN = action_input_local;

void Anim_SetActionInputServices(const ANIM_ACTION_INPUT_SERVICES* services) {
  AIN::services = services ? *services : ANIM_ACTION_INPUT_SERVICES{};
}
ANIM_ACTION_INPUT_SERVICES Anim_GetActionInputServices() { return AIN::services; }

// ------------------------------------------------- facing modes

int32_t Anim_FaceOffenceBasket(GAME_ACTOR* actor) {
  AIN::MarkFacingStyle(actor);
  return AIN::DirectionToOffenceBasket(actor);
}

int32_t Anim_FaceRestartPoint(GAME_ACTOR* actor) {
  AIN::MarkFacingStyle(actor);
  float point[4];
  if (!AIN::services.Rules_GetRestartPoint || !AIN::services.Rules_GetRestartPoint(point)) return AIN::Facing(actor);
  return AIN::DirectionTo(actor, point);
}

int32_t Anim_FaceOwnBasket(GAME_ACTOR* actor) {
  AIN::MarkFacingStyle(actor);
  if (!actor || actor->kind != ACTOR_KIND_PLAYER) return AIN::DirectionToOffenceBasket(actor);
  float basket[4];
  Player_GetTeamAttackBasket(basket, actor);
  return AIN::DirectionTo(actor, basket);
}

int32_t Anim_FaceHeldFacing(GAME_ACTOR* actor) {
  AIN::MarkFacingStyle(actor);
  return AIN::services.Actor_GetHeldFacing ? AIN::services.Actor_GetHeldFacing(actor) : AIN::Facing(actor);
}

int32_t Anim_FaceTowardBasketHalfTurn(GAME_ACTOR* actor) {
  AIN::MarkFacingStyle(actor);
  const float* p = AIN::Position(actor);
  int32_t wanted;
  if (Behavior_HasAssignmentPositioning(const_cast<GAME_ACTOR*>(actor)) &&
      std::fabs(p[0]) > 91.44f)
    wanted = p[0] > 0.0f ? -0x4000 : 0x4000;
  else
    wanted = AIN::DirectionToOffenceBasket(actor);
  const int32_t facing = AIN::Facing(actor);
  int32_t d = AIN::Short(wanted - facing);
  const LOCOMOTION_BLOCK* w = AIN::Block(actor);
  if (w && AIN::Abs(d) > 30948) {
    // Near a half turn either way is as good: keep the stored direction.
    const int32_t stored = AIN::Short(w->measure[0].facing - w->measure[2].facing);
    if ((stored >= 0) != (d >= 0)) d = -d;
  }
  d = AIN::Clamp(d, -0x4000, 0x4000);
  return AIN::Short(facing + d);
}

int32_t Anim_FaceLineUpSpot(GAME_ACTOR* actor) {
  int32_t facing = 0;
  if (AIN::services.Behavior_GetLineUpFacing && AIN::services.Behavior_GetLineUpFacing(actor, &facing)) return facing;
  const float* p = AIN::Position(actor);
  const float x = p[0], z = p[2];
  if (std::fabs(z) < 1447.8f && std::fabs(x) < 777.24f) {
    const LOCOMOTION_BLOCK* w = AIN::Block(actor);
    return w ? w->measure[0].facing : AIN::Facing(actor);
  }
  if (std::fabs(z) > 1432.56f) return z > 0.0f ? 0x8000 : 0;
  return x > 0.0f ? -0x4000 : 0x4000;
}

// ------------------------------------------------- queries

int32_t Anim_IsStickAwayFromBasket(const GAME_ACTOR* actor) {
  if (!actor || !actor->controller) return 0;
  const int32_t off = AIN::Abs(AIN::Short(actor->controller->stick_angle - AIN::DirectionToOffenceBasket(actor)));
  const int32_t mode = actor->anim_state ? actor->anim_state->facing_mode : 0;
  return off > (mode == 3 ? 17294 : 15474) ? 1 : 0;
}

int32_t Anim_IsBallInShotOrLoose(const GAME_ACTOR* actor) {
  const GAME_BALL* b = AIN::PlayBall(actor);
  return b && (b->state == 3 || b->state == 4 || b->state == 9) ? 1 : 0;
}

GAME_ACTOR* Anim_GetPlayHolder(const GAME_BALL* ball, const GAME_ACTOR* actor) {
  if (!ball) ball = AIN::PlayBall(actor);
  if (ball && ball == Ball_GetCurrentBall()) return Actor_GetBallHandler();
  const GAME_BALL* r = AIN::PlayBall(actor);
  if (!r) return nullptr;
  GAME_ACTOR* h = r->holder ? r->holder : r->last_holder;
  return h && h->kind == ACTOR_KIND_PLAYER ? h : nullptr;
}

int32_t Anim_IsSituationSpotPlayer(const GAME_ACTOR* actor) {
  if (!actor || GameType_GetCurrentStateId() != 8) return 0;
  if (!Behavior_HasSituationSpotFor(const_cast<GAME_ACTOR*>(actor), 1)) return 0;
  return actor == AIN::SituationPlayer(1) || actor == AIN::SituationPlayer(2) ? 1 : 0;
}

float Anim_GetDistanceToPlay(const GAME_ACTOR* holder, const GAME_ACTOR* actor) {
  const GAME_BALL* b = holder ? AIN::BallOf(holder) : nullptr;
  if (!b) b = AIN::PlayBall(actor);
  if (!b) return AIN::kNoBallDistance;
  if (b->state == 3) return Player_GetDistanceToAttackBasket(actor);
  float d2 = Util_PlanarDistanceSq(AIN::Position(actor), b->position);
  if (holder && AIN::BallOf(holder)) {
    float v[4];
    Ball_GetActorPhysicsTarget(v, holder);
    const float* h = AIN::Position(holder);
    const float ahead[4] = {h[0] + v[0] * 0.3f, h[1], h[2] + v[2] * 0.3f, 1.0f};
    const float a2 = Util_PlanarDistanceSq(AIN::Position(actor), ahead);
    if (a2 < d2) d2 = a2;
  }
  return std::sqrt(d2);
}

int32_t Anim_IsPressureDefender(const GAME_ACTOR* actor) {
  if (!actor || AIN::IsUserMode0(actor) || actor->kind != ACTOR_KIND_PLAYER) return 0;
  if (GameType_GetCurrentKind() == AIN::kHorseKind || AIN::IsOnOffence(actor)) return 0;
  const GAME_ACTOR* opponent = Actor_GetOpponent(actor);
  if (!opponent) return 0;
  const int32_t setting = AIN::services.Team_GetSlotDefenceSetting
                              ? AIN::services.Team_GetSlotDefenceSetting(actor->team, Actor_GetCourtSlot(actor))
                              : 0;
  if (setting == 1) return 1;
  if (setting != 2) return 0;
  const int32_t* extra = nullptr;
  if (AIN::services.Main_GetGamePlayerExtra && AIN::services.Main_GetGamePlayerSlot && opponent->team)
    extra = AIN::services.Main_GetGamePlayerExtra(opponent->team->side_index,
                                                  AIN::services.Main_GetGamePlayerSlot(opponent));
  return extra && extra[4] == 2 ? 0 : 1;
}

int32_t Anim_GetOffBallFacingCase(const GAME_ACTOR* actor) {
  if (!actor || Anim_ActorHoldsBall(actor)) return 0;
  const GAME_BALL* ball = AIN::PlayBall(actor);
  if (!ball) return 0;
  if (actor->kind != ACTOR_KIND_PLAYER) return 1;
  if (!AIN::IsOnOffence(actor)) {
    if (CourtEval_IsDrillFlagSet(DRILL_FLAG_SPOT_2) ||
        (AIN::services.CourtEval_IsSpecialDefender && AIN::services.CourtEval_IsSpecialDefender(actor)))
      return 1;
    const GAME_ACTOR* h = ball->holder;
    return h && h->anim_state && (h->anim_state->flag_word1 & 0x6000u) &&
                   Player_GetDistanceToAttackBasket(actor) < 182.88f
               ? 1
               : 0;
  }
  const LOCOMOTION_BLOCK* w = AIN::Block(actor);
  if ((w && (w->active.kind == 0 || w->active.kind == 3)) || GameType_GetCurrentStateId() == 8) return 1;
  const ACTOR_CONTROLLER* c = actor->controller;
  if (!c || c->user_slot == -1)
    return static_cast<float>(Actor_GetAttackDirection(actor->team)) * AIN::Position(actor)[2] > 457.2f ? 1 : 0;
  if ((c->buttons & 8u) || AIN::EntryActive(c->user_slot, 0) || AIN::EntryPressed(c->user_slot, 0)) return 2;
  return 0;
}

// ------------------------------------------------- action input

STICK_GESTURE_PATTERN* Anim_GetActionInputRows() { return AIN::Tables().rows; }
STICK_GESTURE_PATTERN* Anim_GetIdleInputRow() { return &AIN::Tables().idle; }

void Anim_UpdateActionInput(GAME_ACTOR* actor) {
  if (!actor || !actor->controller) return;
  LOCOMOTION_BLOCK* w = AIN::Block(actor);
  if (w) {
    const int32_t k = w->active.kind;
    if (w->active.entry && (w->active.entry->flags_b & (1u << 18)) && actor->anim_player &&
        (actor->anim_player->player_flags & 1u) && k != 0 && k != 8)
      Actor_ClearStickHistory(actor->controller);
    w->active.flags &= ~ANIM_ACTION_INPUT_HELD;
  }
  if (!AIN::IsUserMode0(actor) || actor->kind != ACTOR_KIND_PLAYER) return;
  const int32_t game_state = GameType_GetCurrentStateId();
  if (game_state != 10 && !(game_state == 8 && actor != AIN::SituationPlayer(0))) return;
  const int32_t held = AIN::EntryActive(actor->controller->user_slot, 0);
  if (!held) {
    const int32_t keep = w && (w->active.flags & AIN::kTestedBit29) && AIN::KeepsHeldAction(actor);
    if (!keep) {
      if (!w) return;
      w->hold_release_time = -1.0f;
      if (w->active.kind == 0) AIN::RunRows(actor, Anim_GetIdleInputRow(), 1);
      return;
    }
  }
  if (w) {
    if (w->hold_release_time < 0.0f && (held || w->measure[0].speed > 0.0f)) w->hold_release_time = AIN::Now() + 0.5f;
    w->active.flags |= ANIM_ACTION_INPUT_HELD;
  }
  AIN::RunRows(actor, Anim_GetActionInputRows(), ANIM_ACTION_INPUT_ROWS);
}

void Anim_ReleaseHeldAction(GAME_ACTOR* actor, STICK_GESTURE_PATTERN*) {
  LOCOMOTION_BLOCK* w = AIN::Block(actor);
  const int32_t k = AIN::KeepsHeldAction(actor);
  if (!w) return;
  w->pending_move &= ~0xffffu;
  if (w->hold_release_time < AIN::Now()) {
    if (!Anim_IsActionCommitted(actor) || k) w->active.flags &= ~ANIM_ACTION_INPUT_HELD;
    if (k) w->hold_release_time = -1.0f;
  }
}

void Anim_ReleaseHeldTurn(GAME_ACTOR* actor, STICK_GESTURE_PATTERN*) {
  LOCOMOTION_BLOCK* w = AIN::Block(actor);
  if (!w) return;
  w->pending_move &= ~0xffffu;
  if (w->hold_release_time >= AIN::Now()) return;
  const int32_t turning_back = AIN::Abs(AIN::Short(w->measure[0].direction - w->measure[2].direction)) <= 10923;
  if (!(!Anim_IsActionCommitted(actor) && turning_back)) w->active.flags &= ~ANIM_ACTION_INPUT_HELD;
}

void Anim_ReachPushOff(GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* w = AIN::Block(actor);
  if (!w || !Anim_ActionIsContactVariant(actor) || !AIN::IsUserMode0(actor)) return;
  const int32_t slot = actor->controller->user_slot;
  const float s = AIN::services.Presentation_GetSlotEntryFloat ? AIN::services.Presentation_GetSlotEntryFloat(slot, 6)
                                                               : 0.0f;
  if (!(s > 0.05f) || !(w->active.time > 0.4f)) return;
  const int32_t u = AIN::services.Presentation_GetSlotEntryInt ? AIN::services.Presentation_GetSlotEntryInt(slot, 6) : 0;
  float su, cu;
  Util_AngleSinCos(u, &su, &cu);
  const int32_t facing = AIN::Facing(actor);
  for (int32_t channel = 0; channel < 2; ++channel) {
    float sn, cn;
    Util_AngleSinCos(facing + (channel == 0 ? 0x4000 : -0x4000), &sn, &cn);
    const float m = sn * su + cn * cu;
    const float t = 10.16f + 5.08f * m;
    const KZVECTOR4 offset = {su * t, -0.3f * t, cu * t, 0.0f};
    Anim_SetReachTarget(actor, channel, &offset, s, 1, 0);
  }
}

// ------------------------------------------------- set-play and pair services

int32_t Anim_PlanStepCorrection(LOCOMOTION_BLOCK* block, GAME_ACTOR* actor) {
  if (!block || !actor) return 0;
  int32_t turn = 0;
  if (block->active.flags & ANIM_ACTION_TARGET_FROZEN) {
    const float* p = AIN::Position(actor);
    const float dx = block->glide[0] - p[0], dz = block->glide[2] - p[2];
    const LOCOMOTION_ENTRY* r = block->active.entry;
    float s = 0.0f;
    const ANIM_CLIP* clip =
        r && AIN::services.MultiAnim_GetRecordClip ? AIN::services.MultiAnim_GetRecordClip(r, &s) : nullptr;
    if (MultiAnim_IsBlankEntry(r) && actor->anim_player) {
      const ANIM_PLAYER* ap = actor->anim_player;
      clip = ap->layer_b && ap->layer_b->clip ? ap->layer_b->clip : (ap->layer_a ? ap->layer_a->clip : nullptr);
    }
    const float e = AIN::services.MultiAnim_GetStepEndTime ? AIN::services.MultiAnim_GetStepEndTime(actor, block, 0)
                                                           : 3.4028235e38f;
    float t = e - s - 0.3f;
    t = t < 0.2f ? 0.2f : (t > 1.0f ? 1.0f : t);
    float rx = 0.0f, rz = 0.0f;
    if (clip) {
      ANIM_ROOT_DELTA delta;
      Anim_SampleRootDelta(clip, s, e < clip->duration ? e : clip->duration, &delta);
      rx = delta.dx;
      rz = delta.dz;
    }
    turn = AIN::Short(AIN::Direction(dx, dz) - AIN::Facing(actor) - AIN::Direction(rx, rz));
    const float length = std::sqrt(dx * dx + dz * dz);
    const float c = (length - actor->scale * std::sqrt(rx * rx + rz * rz)) / t;
    // On the target there is no direction to correct along.
    const float vx = length > 0.0f ? c * dx / length : 0.0f;
    const float vz = length > 0.0f ? c * dz / length : 0.0f;
    if (std::sqrt(vx * vx + vz * vz) * t < 304.8f) {
      block->glide[0] = vx;
      block->glide[1] = t;
      block->glide[2] = vz;
      block->glide[3] = 0.0f;
    } else {
      block->glide[0] = block->glide[1] = block->glide[2] = block->glide[3] = 0.0f;
      block->active.flags &= ~(ANIM_ACTION_TARGET_WRITTEN | ANIM_ACTION_TARGET_FROZEN);
    }
  }
  return block->active.flags & (ANIM_ACTION_TARGET_WRITTEN | ANIM_ACTION_TARGET_FROZEN) ? turn : 0;
}

const ANIM_VALUE_BAND_ENTRY* Anim_PickEntryByValueBand(GAME_ACTOR* actor, int32_t mode, float value,
                                                       const ANIM_VALUE_BAND_ENTRY* const* list,
                                                       const ANIM_VALUE_BAND_ENTRY* preferred) {
  int32_t level = 0;
  if (value > 0.4f && actor && (actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_CHEERLEADER) &&
      AIN::services.MultiAnim_GetBoostLevel)
    level = AIN::Clamp(AIN::services.MultiAnim_GetBoostLevel(actor), 0, 2);
  float v = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
  if (AIN::services.MultiAnim_IsDoubleInputHeld && AIN::services.MultiAnim_IsDoubleInputHeld(actor))
    level = 0;
  else if (level != 0 && v < 0.9f)
    v = 0.9f;
  int32_t refuse_turning = 0;
  if (!preferred && mode == 2) {
    const int32_t target = actor && actor->anim_state ? actor->anim_state->facing_target : 0;
    refuse_turning = Anim_IsActionCommitted(actor) ||
                     AIN::Abs(AIN::Short(target - Anim_GetRootMotionFacing(actor))) >= 6372;
  }
  const uint32_t bit = 1u << (level + 8);
  if (preferred && (preferred->flags & bit)) {
    const float margin = (preferred->flags & ANIM_BAND_NO_MARGIN) ? 0.0f : 0.025f;
    if (preferred->low - margin <= v && v <= preferred->high + margin) return preferred;
  }
  if (list) {
    for (const ANIM_VALUE_BAND_ENTRY* const* e = list; *e && (*e)->animation; ++e) {
      if (!((*e)->flags & bit) || v < (*e)->low || v > (*e)->high) continue;
      if (refuse_turning && ((*e)->flags & ANIM_BAND_NOT_TURNING)) return preferred;
      return *e;
    }
  }
  return preferred ? preferred : (list ? list[0] : nullptr);
}

void Anim_TurnPairWithStick(GAME_ACTOR* actor, float rate) {
  if (!actor || !actor->anim_state || !actor->physics || !actor->controller || rate == 0.0f) return;
  if (!Anim_ActorHoldsBall(actor)) return;
  GAME_ACTOR* partner = Anim_StateParams<ANIM_PAIR_HOLD_WORDS>(actor->anim_state)->partner;
  const int32_t category = Anim_GetStateCategory(partner);
  if (!partner || !partner->physics || category < 2 || category > 4) return;
  const int32_t m = static_cast<int32_t>(rate * 8192.0f * GameTimer_GetLastStep());
  const float* v = actor->physics->velocity;
  int32_t f = AIN::Short(actor->controller->stick_angle - AIN::Direction(v[0], v[2]));
  f = AIN::Clamp(f, -AIN::Abs(m), AIN::Abs(m));
  Anim_TurnActorTo(partner, Anim_GetActorFacing(partner) + f);
  Anim_TurnActorTo(actor, Anim_GetActorFacing(actor) + f);
  const float* c = partner->physics->position;
  float* p = actor->physics->position;
  const KZVECTOR4 offset = {p[0] - c[0], 0.0f, p[2] - c[2], 0.0f};
  KZVECTOR4 turned;
  Util_RotateVecByAngle16(&turned, &offset, f);
  p[0] = c[0] + turned.x;
  p[2] = c[2] + turned.z;
}

void Anim_SetReleaseClipRows(ANIM_RELEASE_CLIP_ROW* rows) { AIN::release_rows = rows; }

ANIM_CLIP* Anim_PickPartnerReleaseClip(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return nullptr;
  const ANIM_PARTNER_RELEASE_WORDS* w = Anim_StateParams<ANIM_PARTNER_RELEASE_WORDS>(actor->anim_state);
  GAME_ACTOR* partner = w->partner;
  if (!partner || !w->record || (w->record->flags & 0x40u)) return nullptr;
  const GAME_ACTOR* marked = AIN::services.Behavior_GetMarkedActor ? AIN::services.Behavior_GetMarkedActor(partner)
                                                                   : nullptr;
  if (!marked || !Anim_ActorHoldsBall(marked) || !partner->controller) return nullptr;
  const int32_t to_actor = AIN::DirectionTo(partner, AIN::Position(actor));
  if (AIN::Abs(AIN::Short(partner->controller->stick_angle - to_actor)) <= 18203) return nullptr;
  if (!AIN::release_rows) return nullptr;
  const uint32_t wanted = w->record->flags & 0x30u;
  ANIM_RELEASE_CLIP_ROW* chosen = nullptr;
  ANIM_UNIFORM_RESERVOIR reservoir;
  for (int32_t i = 0; i < ANIM_RELEASE_CLIP_ROWS; ++i)
    if ((AIN::release_rows[i].flags & wanted) && reservoir.Offer()) chosen = &AIN::release_rows[i];
  if (!chosen) return nullptr;
  return Anim_GetRefAnimation(w->use_reference_a == 0 ? &chosen->reference_b : &chosen->reference_a);
}
