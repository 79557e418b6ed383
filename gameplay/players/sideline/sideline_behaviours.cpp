#include "gameplay/actors/team/restart_placement.h"
#include "gameplay/players/sideline/sideline_behaviours.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/actor_venue.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/collision_shape.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/anim/ball/called_pass.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/actions/group_animation.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/courtside/bench_reactions.h"
#include "gameplay/behavior/restarts/restart_behaviors.h"
#include "gameplay/behavior/courtside/sideline_rows.h"
#include "gameplay/behavior/stack/small_behaviors.h"
#include "gameplay/gametype/core/game_type_queries.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/services/sideline_moves.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/events/team_situation.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/sideline/side_records.h"
#include "gameplay/players/stoppage/injuries.h"
#include "gameplay/rules/court/called_plays.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/sideline/actor_modes.h"
#include "gameplay/teamai/states/candidate_placement.h"
#include "league/game_mode/settings/game_settings.h"

namespace sideline_behaviours_local {

void (*coach_hook)(GAME_ACTOR* coach) = nullptr;
int32_t coach_state[2] = {};
int32_t placing = 0;

constexpr float kNoPoint[4] = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kNoSeat[4] = {762.0f, 0.0f, 0.0f, 1.0f};
constexpr int32_t kStateThrowIn = 14;
constexpr int32_t kStateLive = 10;
constexpr int32_t kStateInjury = 16;
constexpr int32_t kStateSeventeen = 17;
constexpr uint16_t kTableShapeMask = 1u << 8;
constexpr float kTableMargin = 30.48f;
constexpr float kTableMinDistance = 304.8f;
constexpr int32_t kFacingClose = 1092;  // about 6 degrees
constexpr float kNoReaction = 360000.0f;
constexpr uint32_t kMoveLock = 1u << 0;
constexpr uint32_t kSettleDone = 1u << 15;
constexpr uint32_t kHeldBall = 1u << 17;

float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
float Now() { return GameTimer_GetRootSeconds(); }
float FrameTime() { return GameTimer_GetLastStep(); }
float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }  // zero counts as positive
// x moved by d toward the centre line (x = 0).
float TowardCentre(float x, float d) { return x > 0.0f ? x - d : (x < 0.0f ? x + d : x); }

void Copy4(float* to, const float* from) {
  for (int32_t k = 0; k < 4; ++k) to[k] = from[k];
}

const float* Position(const GAME_ACTOR* a) { return a && a->physics ? a->physics->position : kNoPoint; }

float PlanarDistance(const GAME_ACTOR* a, const float p[4]) {
  const float* q = Position(a);
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[2] - q[2]) * (p[2] - q[2]));
}

int32_t FacingError(int32_t a, int32_t b) {
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>((a - b) & 0xffff));
  return d < 0 ? -d : d;
}

int32_t AngleTo(const GAME_ACTOR* a, const float p[4]) {
  const float* q = Position(a);
  return static_cast<int32_t>(Util_Atan2Angle16(p[0] - q[0], p[2] - q[2]));
}

void RequestMove(GAME_ACTOR* a, int32_t move) {
  ACTOR_CONTROLLER* c = a ? a->controller : nullptr;
  if (!c) return;
  c->requested_move = move;
  if (c->on_move_changed) c->on_move_changed(c, move);
}

void SetStick(GAME_ACTOR* a, float magnitude) {
  if (a && a->controller) a->controller->stick_magnitude = magnitude;
}

int32_t SidelineState(const GAME_ACTOR* a) { return a && a->anim_state ? a->anim_state->sideline_state : 0; }

const float* Spot(const GAME_ACTOR* a) { return a && a->anim_state ? a->anim_state->sideline_spot : kNoPoint; }

// 0 home, 1 away; -1 for an actor of neither side.
int32_t SideOf(GAME_ACTOR* a) {
  if (!a) return -1;
  if (a->team) return a->team->side_index;
  if (const COACH_ACTOR* c = Actor_AsCoach(a)) return c->side;
  if (const SECOND_COACH_ACTOR* s = Actor_AsSecondCoach(a)) return s->side;
  return -1;
}

int32_t BenchColumn(const GAME_ACTOR* a) {
  return a->kind == ACTOR_KIND_BENCH && a->team ? a->team->bench_column : 1;
}

// The stand point, kept off the court-side obstacles unless raw, and the
// stand heading.
void StandPoint(GAME_ACTOR* a, int32_t raw, float out[4], int32_t* heading) {
  Player_GetStandTarget(a, raw ? 1 : 0, out);
  if (!heading) return;
  int32_t h = -16384;
  float kind_point[4];
  if (Player_GetKindStandPosition(a, kind_point, &h) == PLAYER_STAND_NONE) h = -16384;
  *heading = h;
}

// A court-side spot mirrored to the signs of the reference point.
void Mirrored(const float spot[4], const float reference[4], float out[4]) {
  out[0] = spot[0] * Sign(reference[0]);
  out[1] = spot[1];
  out[2] = spot[2] * Sign(reference[2]);
  out[3] = spot[3];
}

// 1 when a scorer's-table shape of the world spans the z (with a margin).
int32_t TableCovers(float z) {
  COLLISION_WORLD_ITERATOR it{};
  for (int more = Actor_FirstWorldItem(&it, kTableShapeMask); more; more = Actor_NextWorldItem(&it, kTableShapeMask)) {
    if (it.state != COLLISION_ITEM_SHAPE || !it.shape || it.shape->face_count == 0) continue;
    const KZVECTOR4& lo = it.shape->solid_min;
    const KZVECTOR4& hi = it.shape->solid_max;
    float z0 = lo.z;
    float z1 = hi.z;
    if (const KZMATRIX* m = it.owner) {
      z0 = lo.x * m->m[0][2] + lo.y * m->m[1][2] + lo.z * m->m[2][2] + m->m[3][2];
      z1 = hi.x * m->m[0][2] + hi.y * m->m[1][2] + hi.z * m->m[2][2] + m->m[3][2];
    }
    if (z0 > z1) std::swap(z0, z1);
    if (z >= z0 - kTableMargin && z <= z1 + kTableMargin) return 1;
  }
  return 0;
}

struct WALK_SPEEDS {
  float walk;
  float back;
  float free_throw;
};

WALK_SPEEDS Speeds(const GAME_ACTOR* a) {
  const float k = 1.0f / (a->scale != 0.0f ? a->scale : 1.0f);
  return {std::max(0.4f, 0.4f * k), std::max(0.4f, 0.5f * k), std::max(0.68f, 0.68f * k)};
}

void MarkWalk(BEHAVIOR_ENTRY* e) {
  if (BEHAVIOR_SIDELINE_WALK_PARAMS* p = Behavior_GetParams<BEHAVIOR_SIDELINE_WALK_PARAMS>(e)) p->once = 1;
}

int32_t TopIs(GAME_ACTOR* a, const BEHAVIOR_DESC* row) {
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(a);
  return top && top->row == row ? 1 : 0;
}

GAME_ACTOR* CurrentHolder() {
  if (GameMode_IsLocalVariant2()) return nullptr;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* h = ball ? ball->holder : nullptr;
  return h && h->kind == ACTOR_KIND_PLAYER ? h : nullptr;
}

int32_t BenchSeat(int32_t side, int32_t n, float out[4]) {
  const ACTOR_VENUE_SERVICES& venue = Actor_GetVenueServices();
  if (side < 0 || side > 1 || n < 0 || n >= venue.bench_marker_count(side)) return 0;
  venue.bench_marker(side, n, out);
  out[3] = 1.0f;
  return 1;
}

}  // namespace sideline_behaviours_local

namespace SBL = sideline_behaviours_local;

void Player_SetSidelineCoachHook(void (*hook)(GAME_ACTOR*)) { SBL::coach_hook = hook; }

int32_t Player_GetSidelineCoachState(int32_t side) { return side >= 0 && side < 2 ? SBL::coach_state[side] : 0; }

void Player_ResetSidelineState() {
  SBL::coach_state[0] = SBL::coach_state[1] = 0;
  SBL::placing = 0;
}

// ------------------------------------------------- substitution walks

int32_t Player_DispatchSubstitutionWalk(int32_t code, GAME_ACTOR* actor) {
  if (!actor) return -1;
  switch (code) {
    case SIDELINE_CODE_TO_TABLE:
      if (Actor_IsSideFlagged(actor)) {
        Player_DispatchEventHook(actor, SIDELINE_CODE_CANCELLED, 0);
        return 0;
      }
      if (!Actor_IsInSideLineupList(actor)) {
        Player_DispatchEventHook(actor, SIDELINE_CODE_FROM_TABLE, 0);
        return 0;
      }
      return -1;
    case SIDELINE_CODE_FROM_TABLE:
      if (actor->kind == ACTOR_KIND_BENCH && Actor_IsInSideLineupList(actor)) {
        Player_DispatchEventHook(actor, SIDELINE_CODE_TO_TABLE, 0);
        return 0;
      }
      return -1;
    case SIDELINE_CODE_CANCELLED:
      if (GameType_GetCurrentStateId() == SBL::kStateLive) {
        Player_DispatchEventHook(actor, SIDELINE_CODE_FROM_TABLE, 0);
        return 0;
      }
      return -1;
    default:
      return -1;
  }
}

void Player_RedispatchWalkToTable(GAME_ACTOR* actor) {
  BEHAVIOR_STACK* s = actor ? actor->behavior_stack : nullptr;
  if (!s) return;
  int32_t i = s->count - 1;
  while (i >= 0 && s->entries[i].row == &Behavior_Wait) --i;
  if (i < 0) return;
  BEHAVIOR_ENTRY* e = &s->entries[i];
  if (e->row != &Behavior_SidelineWalk && e->row != &Behavior_SidelineFace && e->row != &Behavior_ScorerTableMove)
    return;
  // The three rows keep their code in word 4.
  if (Behavior_GetParams<BEHAVIOR_SIDELINE_WALK_PARAMS>(e)->code == SIDELINE_CODE_TO_TABLE)
    Player_DispatchSubstitutionWalk(SIDELINE_CODE_TO_TABLE, actor);
}

void Player_WalkToScorersTable(GAME_ACTOR* actor, int32_t) {
  if (!actor) return;
  const int32_t side = SBL::SideOf(actor);
  if (actor->team)
    for (GAME_ACTOR* b = actor->team->first_bench; b; b = Actor_GetNextTeammate(b))
      if (b != actor) Player_RedispatchWalkToTable(b);

  const float* spot = SBL::Spot(actor);
  PLAYER_EVENT_HOOK_STATE* hooks = Player_GetEventHookState();
  float target[4];
  SBL::Copy4(target, SBL::kNoPoint);
  if (side == 0 || side == 1) {
    GAME_ACTOR** owners = hooks->courtside_spot_owner + side * PLAYER_COURTSIDE_SLOTS;
    for (int32_t i = 0; i < PLAYER_COURTSIDE_SLOTS; ++i) {
      if (owners[i]) continue;
      owners[i] = actor;
      SBL::Mirrored(hooks->courtside_spots[i + 1], spot, target);
      break;
    }
  }

  Behavior_ClearStack(actor);
  if (actor->body) actor->body->flags |= COLLISION_BODY_COURT_PUSH;

  const float r = SBL::Draw();
  const int32_t approach =
      r < 0.8f && SBL::PlanarDistance(actor, target) >= SBL::kTableMinDistance && SBL::TableCovers(target[2]);
  const SBL::WALK_SPEEDS speeds = SBL::Speeds(actor);
  const float walk = GameType_GetCurrentStateId() == SBL::kStateThrowIn ? speeds.free_throw : speeds.walk;

  if (approach) {
    const int32_t move = Util_RandomIntInRange(152, 154);
    const float d = move == 154 ? 10.0f : 12.7f;
    target[0] += target[0] < 0.0f ? d : -d;
    float approach_point[4];
    SBL::Copy4(approach_point, target);
    Behavior_PushTeamSpotPose(actor, SIDELINE_CODE_TO_TABLE, target, move, approach_point);
    SBL::MarkWalk(Behavior_PushGoToStandSpot(actor, approach_point, SIDELINE_CODE_TO_TABLE, walk));
  } else {
    Behavior_PushTeamSpotStep(actor, nullptr, SIDELINE_CODE_TO_TABLE, 0);
    target[0] = SBL::TowardCentre(target[0], 45.72f);
    SBL::MarkWalk(Behavior_PushGoToStandSpot(actor, target, SIDELINE_CODE_TO_TABLE, walk));
  }

  // Pushed last, these run first: along the front of the bench to the
  // corner, then to the table's end.
  float corner[4];
  SBL::Mirrored(hooks->courtside_spots[0], spot, corner);
  Behavior_PushGoToStandSpot(actor, corner, SIDELINE_CODE_TO_TABLE, speeds.back);
  const float front[4] = {corner[0], spot[1], spot[2] - SBL::Sign(spot[2]) * 45.72f, 1.0f};
  Behavior_PushGoToStandSpot(actor, front, SIDELINE_CODE_TO_TABLE, speeds.back);

  if (SBL::SidelineState(actor) == 1) Player_PushBenchWait(actor, SBL::Now() + 0.25f + SBL::Draw());

  for (GAME_ACTOR* c = Actor_GetKindHead(ACTOR_KIND_COACH); c; c = Actor_GetNextOfKind(c)) {
    const COACH_ACTOR* coach = Actor_AsCoach(c);
    if (!coach || coach->side != side) continue;
    if (SBL::coach_hook) SBL::coach_hook(c);
    if (side == 0 || side == 1) SBL::coach_state[side] = PLAYER_COACH_STATE_SUBSTITUTION;
    break;
  }
}

void Player_ReturnFromScorersTable(GAME_ACTOR* actor, int32_t) {
  if (!actor) return;
  float spot[4];
  SBL::Copy4(spot, SBL::Spot(actor));
  const float s = SBL::Sign(spot[2]);
  const float p1[4] = {SBL::TowardCentre(spot[0], 91.44f), spot[1], spot[2], spot[3]};
  float corner[4];
  SBL::Mirrored(Player_GetEventHookState()->courtside_spots[0], spot, corner);
  const float p3[4] = {corner[0], spot[1], spot[2] - s * 91.44f, 1.0f};

  Behavior_ClearStack(actor);
  Behavior_PushBenchIdle(actor);

  const int32_t state = GameType_GetCurrentStateId();
  const float last_speed = state == SBL::kStateSeventeen || GameType_GetPreviousStateId() == SBL::kStateSeventeen
                               ? 0.5f
                               : 0.68f;
  if (actor->kind != ACTOR_KIND_BENCH) {
    Behavior_PushGoToStandSpot(actor, p1, SIDELINE_CODE_FROM_TABLE, 0.5f);
    Behavior_PushGoToStandSpot(actor, p3, SIDELINE_CODE_FROM_TABLE, 0.5f);
    Behavior_PushGoToStandSpot(actor, corner, SIDELINE_CODE_FROM_TABLE, last_speed);
    Behavior_PushTeamSpotStep(actor, p1, SIDELINE_CODE_FROM_TABLE, 1);
    if (state == SBL::kStateLive) Player_PushBenchWait(actor, SBL::Now() + 0.25f + SBL::Draw());
    return;
  }
  float seat[4];
  SBL::Copy4(seat, SBL::kNoSeat);
  const int32_t index = actor->anim_state ? actor->anim_state->sideline_spot_index : 0;
  if (!SBL::BenchSeat(SBL::SideOf(actor), index, seat)) SBL::Copy4(seat, SBL::kNoSeat);
  if (SBL::Draw() < 0.5f) {
    Behavior_PushGoToStandSpot(actor, seat, SIDELINE_CODE_FROM_TABLE, 0.5f);
    const float aisle[4] = {609.6f * SBL::Sign(seat[0]), seat[1], seat[2], 1.0f};
    Behavior_PushGoToStandSpot(actor, aisle, SIDELINE_CODE_FROM_TABLE, last_speed);
  } else {
    Behavior_PushReturnToSpot(actor, p1[0]);
  }
}

// ------------------------------------------------- update routines

int32_t Player_UpdateSidelineFace(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_SIDELINE_FACE_PARAMS* b = static_cast<BEHAVIOR_SIDELINE_FACE_PARAMS*>(params);
  const int32_t state = SBL::SidelineState(actor);
  if (state != 0 && state != 7) {
    SBL::RequestMove(actor, 150);
    return 0;
  }
  const float* pos = SBL::Position(actor);
  if (std::fabs(pos[0]) <= 762.0f && std::fabs(pos[2]) <= 1432.56f) {
    if (b->code != SIDELINE_CODE_TO_TABLE && b->code != SIDELINE_CODE_CANCELLED) return 3;
    const float out[4] = {pos[0] > 0.0f ? 822.96f : -822.96f, pos[1], pos[2], 1.0f};
    Behavior_PushGoToStandSpot(actor, out, b->code, 0.5f);
    return 0;
  }
  if (GameType_GetCurrentStateId() == SBL::kStateThrowIn && Player_IsInsideCourt(pos, 30.48f)) {
    const float out[4] = {883.92f, pos[1], pos[2], 1.0f};
    Behavior_PushGoToStandSpot(actor, out, b->code, 0.5f);
    return 0;
  }
  const float face[4] = {SBL::TowardCentre(b->point[0], 182.88f), b->point[1], b->point[2], b->point[3]};
  const int32_t angle = SBL::AngleTo(actor, face);
  if (ACTOR_CONTROLLER* c = actor->controller) {
    c->stick_angle = angle;
    c->stick_magnitude = 1.0f;
    c->buttons |= 1u << 5;
  }
  const int32_t facing = SBL::FacingError(angle, Anim_GetActorFacing(actor)) < SBL::kFacingClose;
  if (facing && b->stop) return 3;
  b->fidget_timer -= SBL::FrameTime();
  if (facing && b->fidget_timer <= 0.0f) {
    b->fidget_timer = 3.0f + 4.0f * SBL::Draw();
    SBL::RequestMove(actor, 145);
  }
  Player_DispatchSubstitutionWalk(b->code, actor);
  return 0;
}

int32_t Player_UpdateScorerTableMove(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_SCORER_TABLE_PARAMS* b = static_cast<BEHAVIOR_SCORER_TABLE_PARAMS*>(params);
  if (Player_DispatchSubstitutionWalk(b->code, actor) == 0) return 0;
  if (!b->started) {
    b->started = 1;
    if (actor->body) actor->body->flags &= ~COLLISION_BODY_HOLD_ACTIVE;
    TeamAI_StartScriptedMove(actor, b->point, b->animation.get(), b->heading, 1.0f, 0.3f, 0.0f);
  }
  SBL::SetStick(actor, 0.0f);
  SBL::RequestMove(actor, b->move);
  return 0;
}

int32_t Player_UpdateReturnToSpot(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_RETURN_TO_SPOT_PARAMS* b = static_cast<BEHAVIOR_RETURN_TO_SPOT_PARAMS*>(params);
  ANIM_STATE* st = actor->anim_state;
  if (b->stage == 0) {
    if (!Rules_SteerActorTo(actor, b->target, b->speed, 15.24f)) return 0;
    b->stage = 1;
    if (st) st->state_flags &= ~SBL::kMoveLock;
    MULTIANIM_SETTLE_PARAMS settle;
    std::memset(&settle, MULTIANIM_SETTLE_FILL, sizeof(settle));
    settle.rate = 1.0f;
    settle.animation = b->animation;
    settle.blend = 0.2f;
    settle.start = 0;
    SBL::Copy4(settle.position, SBL::Position(actor));
    settle.state_word = SBL::SidelineState(actor);
    SBL::StandPoint(actor, 1, settle.stand_point, &settle.stand_heading);
    MultiAnim_SwitchAnimState(actor, MultiAnim_GetSettleState(), &settle);
    SBL::SetStick(actor, 0.0f);
    if (COLLISION_BODY* body = actor->body) {
      body->kind_mask = static_cast<uint16_t>(body->kind_mask & ~((1u << 2) | (1u << 3)));
      body->flags &= ~COLLISION_BODY_CONTACTS;
    }
    if (st) st->sideline_state = 8;
    SBL::RequestMove(actor, 149);
    return 0;
  }
  if (MultiAnim_IsInSettleState(actor) && st && !(st->flag_word1 & SBL::kSettleDone)) return 0;
  if (st) st->sideline_state = 1;
  return 1;
}

int32_t Player_UpdateBenchReaction(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_TIMED_REACTION_PARAMS* b = static_cast<BEHAVIOR_TIMED_REACTION_PARAMS*>(params);
  if (actor->kind != ACTOR_KIND_SECOND_COACH && Actor_IsInSideLineupList(actor)) {
    Player_DispatchEventHook(actor, SIDELINE_CODE_TO_TABLE, 0);
    return 0;
  }
  const int32_t category = Anim_GetStateCategory(actor);
  const int32_t state = SBL::SidelineState(actor);
  if (category == 0x3e || category == 0x43 || state == 7 || state == 8) return 0;
  if (b->start_time != -1.0f) {
    if (SBL::Now() > b->start_time) {
      b->start_time = -1.0f;
      MultiAnim_StartReactionMove(actor, b->move, 0);
      return 0;
    }
  } else {
    SBL::RequestMove(actor, b->move);
  }
  const int32_t column = SBL::BenchColumn(actor);
  if (column != b->column && column == 3) return 3;
  if (b->start_time == -1.0f && category != 0x3a) return 3;  // the reaction ended
  return 0;
}

int32_t Player_UpdateSidelineStand(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_SIDELINE_STAND_PARAMS* b = static_cast<BEHAVIOR_SIDELINE_STAND_PARAMS*>(params);
  SBL::SetStick(actor, 0.0f);
  float p[4];
  float q[4];
  SBL::StandPoint(actor, 0, p, nullptr);
  SBL::StandPoint(actor, 1, q, nullptr);
  const float d = SBL::PlanarDistance(actor, p);
  const int32_t s = SBL::SidelineState(actor);
  const float* pos = SBL::Position(actor);

  if (std::fabs(pos[0]) <= 777.24f && std::fabs(pos[2]) <= 1447.8f) {
    Behavior_PushGoToStandSpot(actor, p, SIDELINE_CODE_AT_SPOT, d >= 152.4f ? 0.68f : 0.4f);
    return 0;
  }
  if (actor->kind == ACTOR_KIND_BENCH && Actor_IsInSideLineupList(actor)) {
    Player_DispatchEventHook(actor, SIDELINE_CODE_TO_TABLE, 0);
    return 0;
  }
  if (Behavior_IsOffStandSpot(actor, params)) {
    Player_PushSeatSettle(actor);
    return 0;
  }
  if (s == 0 && std::fabs(pos[0]) > std::fabs(q[0]) - 7.62f) {
    Behavior_PushGoToStandSpotHurried(actor, p, SIDELINE_CODE_AT_SPOT, 0.4f);
    return 0;
  }

  // The injury row's own flag is not recorded with the injury: the bench of
  // the injured player's team reacts.
  const GAME_ACTOR* injured = Player_GetInjuredActor();
  const int32_t f = GameType_GetCurrentStateId() == SBL::kStateInjury && injured && injured->team &&
                    injured->team == actor->team;
  const int32_t c = SBL::BenchColumn(actor);

  if (f || c == 3) {
    if (!b->prepared) {
      b->prepared = 1;
      b->reaction_start = SBL::Now();
      b->reaction_delay = (c == 3 ? 0.1f : 0.5f) * SBL::Draw();
      b->reacting = 1;
      b->fidget_timer = 0.0f;
      if (!Util_RandomChance(f ? 1.0f : 0.3f)) b->reaction_delay = SBL::kNoReaction;
      TeamAI_SetActorMode(actor, TEAMAI_MODE_BENCH_REACTION);
    } else if (f && b->reaction_delay >= SBL::kNoReaction) {
      b->reaction_delay = SBL::Draw();
    }
    if (b->reaction_delay != SBL::kNoReaction) {
      if (s != 0) {
        if (SBL::Now() > b->reaction_start + b->reaction_delay) SBL::RequestMove(actor, 151);
        return 0;
      }
      if (!(actor->anim_state && (actor->anim_state->state_flags & SBL::kMoveLock))) {
        const float court[4] = {0.0f, p[1], p[2], 1.0f};
        if (SBL::FacingError(SBL::AngleTo(actor, court), Anim_GetActorFacing(actor)) > 2731) {
          Behavior_PushTeamSpotStep(actor, court, SIDELINE_CODE_AT_SPOT, 1);
          if (d > 91.44f) Behavior_PushGoToStandSpotHurried(actor, p, SIDELINE_CODE_AT_SPOT, 0.4f);
          return 0;
        }
      }
    }
    if (f && !Anim_IsKindValueActive(actor) && !SBL::TopIs(actor, &Behavior_TimedReaction))
      Behavior_PushTimedReaction(actor, SBL::Now(), 147);
    return 0;
  }

  if (!SBL::TopIs(actor, &Behavior_TimedReaction)) {
    b->column = c;
    TeamAI_RelaxActorMode(actor);
    const int32_t side = SBL::SideOf(actor);
    Rules_MarkSideStarted(side);
    if (Rules_IsSideStarted(side)) {
      b->prepared = 0;
      if (s != 1 && s != 8) {
        if (Behavior_IsAtStandSpot(actor, 1))
          SBL::RequestMove(actor, 149);
        else
          Player_PushSeatSettle(actor);
        return 0;
      }
    }
  }

  b->fidget_timer -= SBL::FrameTime();
  if (b->fidget_timer <= 0.0f) {
    static constexpr int32_t kFidgets[4] = {144, 145, 145, 146};
    b->fidget_timer = 3.0f + 4.0f * SBL::Draw();
    Behavior_PushTimedReaction(actor, SBL::Now(), kFidgets[std::clamp(c, 0, 3)]);
  }
  return 0;
}

int32_t Player_UpdateGroupWalk(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_GROUP_PARAMS* b = static_cast<BEHAVIOR_GROUP_PARAMS*>(params);
  BEHAVIOR_GROUP* g = b->group;
  if (GameType_GetCurrentStateId() == SBL::kStateLive && !GameMode_IsLocalVariant2() &&
      !GameType_KeepsGroupAlive(actor))
    return 1;
  if (!g) return 1;
  uint32_t member_flags = 0;
  if (g->definition && b->member >= 0 && b->member < BEHAVIOR_GROUP_MEMBERS)
    member_flags = g->definition->members[b->member].flags;
  if (SBL::SidelineState(actor) != 0 && (member_flags & BEHAVIOR_GROUP_MEMBER_STAYS)) {
    SBL::RequestMove(actor, 150);
    return 0;
  }
  int32_t category = Anim_GetStateCategory(actor);
  if (category == 0x52) return 0;
  if (actor->controller) actor->controller->buttons &= ~1u;
  if (actor->anim_state) actor->anim_state->flag_word1 |= (1u << 12) | (1u << 30);
  category = Anim_GetStateCategory(actor);
  if (category == 0x3e) return 0;
  if (SBL::Now() > b->end_time || category == 0x41) return 1;
  for (int32_t i = 0; i < std::clamp(g->member_count, 0, BEHAVIOR_GROUP_MEMBERS); ++i)
    if (!Player_HasGroupBehavior(g->members[i])) return 1;

  Rules_SteerActorTo(actor, b->point, Behavior_GetGroupWalkSpeed(actor), 30.48f);
  const float d = SBL::PlanarDistance(actor, b->point);
  if (actor->kind == ACTOR_KIND_PLAYER && d < 20.32f) SBL::SetStick(actor, 0.0f);
  if ((actor->kind == ACTOR_KIND_COACH || actor->kind == ACTOR_KIND_CHEERLEADER) && d >= 60.96f && d <= 182.88f) {
    Ball_TryTurnToward(actor, b->point, b->heading, 0);
    return 0;
  }
  if (b->member == g->closing_member) {
    MULTI_ANIM_MATCH match{};
    const int32_t n = std::clamp(g->member_count, 0, BEHAVIOR_GROUP_MEMBERS);
    for (int32_t i = 0; i < n && i < MULTI_ANIM_PARTICIPANTS; ++i) match.list.actors[i] = g->members[i];
    match.list.count = n;
    const float cost = MultiAnim_GetPlacementCost(&match, 1.0f, 1.0f);
    if (cost <= (n <= 2 ? 40.0f : 60.0f)) {
      // The behaviour group's definition names no multi-actor resource, so
      // the start finds no animation and leaves the members as they are.
      Ball_StartGroupAnimation(&match, nullptr);
      return 1;
    }
  }
  return 0;
}

// ------------------------------------------------- bench pushes

BEHAVIOR_ENTRY* Player_PushBenchWait(GAME_ACTOR* actor, float end_time) {
  if (!actor) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_Wait);
  BEHAVIOR_WAIT_PARAMS* p = Behavior_GetParams<BEHAVIOR_WAIT_PARAMS>(e);
  if (!p) return nullptr;
  p->end_time = end_time;
  p->player = Behavior_GetSidelinePlayerWord(actor);
  return e;
}

void Player_PushSeatSettle(GAME_ACTOR* actor) {
  if (!actor) return;
  if (actor->kind != ACTOR_KIND_BENCH && actor->kind != ACTOR_KIND_COACH && actor->kind != ACTOR_KIND_SECOND_COACH)
    return;
  if (Behavior_FindEntry(actor, &Behavior_SettleAtStandSpot)) return;
  Behavior_PushSeatSettle(actor);
  Behavior_PushSeatSettle2(actor);
  Player_PushBenchWait(actor, SBL::Now() + 0.2f * SBL::Draw());
}

void Player_WarpToStandSpot(GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return;
  SBL::placing = 1;
  float p[4];
  int32_t heading = -16384;
  SBL::StandPoint(actor, 0, p, &heading);
  Actor_WarpBy(actor, p[0] - actor->physics->position[0], p[2] - actor->physics->position[2]);
  Anim_SetFootLockMode(actor, 0);
  Anim_TurnActorTo(actor, heading);
  if (actor->anim_state) actor->anim_state->sideline_state = 0;
  // No stand choice table exists before the default clip set: the stand state
  // is entered directly.
  Anim_SwitchState(actor, &Anim_StandState);
  if (Anim_IsInStandState(actor)) Anim_ResetStateScratch(actor);
  SBL::placing = 0;
}

int32_t Player_IsWarpingToStandSpot() { return SBL::placing; }

void Player_PushBallWatch(GAME_ACTOR* actor, const float spot[4]) {
  if (!actor || Behavior_FindEntry(actor, &Behavior_BallWatch)) return;
  Behavior_PushBallWatch(actor);
  if (!spot) {
    Behavior_PushHoldPosition(actor);
    Behavior_PushReadyStance(actor, 1);
    return;
  }
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  const float to[4] = {spot[0], SBL::Position(actor)[1], d * spot[2], 1.0f};
  Behavior_PushWalkTo(actor, to);
}

// ------------------------------------------------- per-frame upkeep and calls

void Player_UpdateHandlerCandidate(float) {
  Player_SetHandlerCandidate(nullptr);
  GAME_ACTOR* holder = SBL::CurrentHolder();
  if (!holder) return;
  if (holder->anim_state && (holder->anim_state->flag_word1 & SBL::kHeldBall)) return;
  // The multi-actor animations have no hand-off state yet, so no holder is in
  // it.
  if (GameType_GetCurrentStateId() != SBL::kStateLive) return;
  if (!holder->controller || holder->controller->user_slot == -1) return;
  Player_SetHandlerCandidate(MultiAnim_PickTargetByMode(holder, 1, 0, 0));
}

void Player_UpdateOffBallCalls() {
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  for (int32_t side = 0; side < 2; ++side) {
    OFF_BALL_CALL_RECORD* r = Player_GetOffBallCallRecord(Player_GetTeamGameRecord(side));
    if (!r || r->state == OFF_BALL_CALL_NONE) continue;
    if (r->team != offence || GameType_GetCurrentStateId() != r->game_state_id || r->caller != SBL::CurrentHolder())
      Player_ClearOffBallCall(r);
  }
  if (Player_GetRecentPlayerMark()->is_set && !Player_IsMarkedPlayerCurrent()) Player_ClearRecentMark();
}

void Player_RunOffBallCall(TEAM_GAME_RECORD* team) {
  OFF_BALL_CALL_RECORD* r = Player_GetOffBallCallRecord(team);
  if (!r || r->state != OFF_BALL_CALL_SHOWN) return;
  if (r->caller == r->target)
    Rules_StartCalledPlay(team, r->side_value, Actor_GetCourtSlot(r->target));
  else
    Anim_StartCalledPass(r->caller, r->target, 1);
  Player_ClearOffBallCall(r);
}

void Player_RunSilentOffBallCall(TEAM_GAME_RECORD* team, int32_t level) {
  OFF_BALL_CALL_RECORD* r = Player_GetOffBallCallRecord(team);
  if (!r || r->state != OFF_BALL_CALL_SILENT) return;
  static constexpr int32_t kCodes[4] = {47, 102, 103, 104};
  TeamAI_StartCallReaction(r->caller, kCodes[std::clamp(level - 1, 0, 3)], r->slot);
  Player_ClearOffBallCall(r);
}

void Player_StartMarkedPlayerReaction(int32_t code) {
  RECENT_PLAYER_MARK* mark = Player_GetRecentPlayerMark();
  if (!mark->is_set || !mark->actor) {
    GAME_ACTOR* a = Behavior_FindMarkCandidate();
    if (!a) return;
    mark->actor = a;
    mark->mark_time = SBL::Now();
    mark->is_set = 1;
  }
  // The reaction state keeps no variant word, so none is set first.
  int32_t variant = -1;
  switch (code) {
    case 47: variant = 0; break;
    case 102: variant = 1; break;
    case 104: variant = 2; break;
    case 103: variant = 3; break;
    default: return;
  }
  Behavior_StartReaction(mark->actor, variant);
}
