#include "gameplay/behavior/staging_rows.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/collision_body.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/services/idle_actions.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/behavior_exits.h"
#include "gameplay/behavior/behavior_rows.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/restart_record.h"
#include "gameplay/behavior/restart_support.h"
#include "gameplay/behavior/sideline_rows.h"
#include "gameplay/gametype/game_state_steps.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/rules_court.h"
#include "gameplay/rules/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace staging_rows_local {

namespace RS = restart_support;

constexpr int32_t kStoppage = 16;
constexpr int32_t kInbound = 8;
constexpr int32_t kLive = 10;
constexpr int32_t kAfterChange = 14;
constexpr int32_t kStandMove = 150;
constexpr int32_t kCentreStandMove = 157;
constexpr int32_t kIdleWalkMove = 151;
constexpr float kIdleInterval = 5.0f;
constexpr float kDefaultTolerance = 30.48f;
constexpr float kCentreTolerance = 450.0f;
constexpr float kPointTolerance = 15.24f;
constexpr float kLineTolerance = 100.0f;
constexpr float kIdleWalkTolerance = 304.8f;
constexpr uint32_t kSprint = 1u << 0;
constexpr uint32_t kButton20 = 0x20u;
constexpr int32_t kPoseCategory = 0x3e;
constexpr int32_t kSyncCategory = 0x41;
constexpr float kLeaderNear = 304.8f;
constexpr float kFollowSpeed = 0.6f;
constexpr float kGatherFar = 762.0f;
constexpr float kGatherNear = 457.2f;
constexpr float kGatherWatch = 152.4f;
constexpr float kGatherSpeed = 0.5f;
constexpr float kGatherInside = 60.96f;
constexpr int32_t kGatherFacing = 3640;
constexpr float kLineSlowSpeed = 0.625f;
constexpr float kLineSpeed = 0.9f;
constexpr float kLineSlowTime = 5.0f;
constexpr float kLineSlowTimeLive = 2.0f;
constexpr float kSidelineX = 762.0f;
constexpr float kSidelineZ = 914.4f;
constexpr float kBesideSetBack = 152.4f;
constexpr float kCentreBodyWidth = 160.0f;
constexpr float kStandCentreRadius = 60.96f;
constexpr float kStandInboundCap = 0.68f;
constexpr float kStandInboundFar = 304.8f;
constexpr int32_t kStandDefaultHeading = 0xC000;

struct WALK_WORDS {
  float point[4];  // 0-3
  int32_t heading;  // 4
  float near;       // 5
  float far;        // 6
  float speed;      // 7 (the pose flag for the walk into a pose)
};

// Words of the walk to a stand position past the sideline walk's view.
constexpr int32_t kStandIdledWord = 9;
constexpr int32_t kStandArrivedWord = 17;

struct GATHER_WORDS {
  int32_t watching;   // 0
  float next_idle;    // 1
  int32_t pad[4];     // 2-5
  float end_time;     // 6
};

float LastIdle(const GAME_ACTOR* a) { return a && a->behavior_stack ? a->behavior_stack->idle_time : 0.0f; }

// The focus the stoppage rows gather around; null ends them.
GAME_ACTOR* Focus() { return RS::State() == kStoppage ? GameType_GetStoppageFocus() : nullptr; }

void ReleaseBall(GAME_ACTOR* a) {
  GAME_BALL* b = Ball_GetCurrentBall();
  if (b && b->holder == a) Ball_ReleaseFromHolder(b, 8);
}

void SetStance(GAME_ACTOR* a, int32_t stance) {
  if (a && a->anim_state) {
    a->anim_state->stance_request = stance;
    a->anim_state->stance_request_argument = 0;
  }
}

// The point d cm from the focus along the line from it to the actor, held
// inside the court.
void AwayFromFocus(const GAME_ACTOR* a, const GAME_ACTOR* focus, float distance, float out[4]) {
  float pa[4], pf[4];
  RS::Position(a, pa);
  RS::Position(focus, pf);
  float dx = pa[0] - pf[0], dz = pa[2] - pf[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  if (len > 0.0f) {
    dx /= len;
    dz /= len;
  } else {
    dx = 0.0f;
    dz = 1.0f;
  }
  RS::Point(out, std::clamp(pf[0] + dx * distance, -kSidelineX + kGatherInside, kSidelineX - kGatherInside),
        std::clamp(pf[2] + dz * distance, -1432.56f + kGatherInside, 1432.56f - kGatherInside));
}

int32_t Gather(GAME_ACTOR* actor, void* params, bool approach) {
  GAME_ACTOR* focus = Focus();
  if (!focus) return BEHAVIOR_POP;
  GATHER_WORDS* w = static_cast<GATHER_WORDS*>(params);
  SetStance(actor, 7);
  RS::SetButtons(actor, kSprint, 0);
  ReleaseBall(actor);
  Behavior_SetStackFlag0(actor, 0);
  float pf[4];
  RS::Position(focus, pf);
  const float d = RS::Distance(actor, pf);
  if (w->watching) {
    RS::SetStick(actor, 0.0f);
    w->watching = d > kGatherWatch ? 1 : 0;
    if (RS::Now() > w->next_idle && RS::AngleGap(RS::Facing(actor), RS::HeadingTo(actor, pf)) <= kGatherFacing) {
      Behavior_TryIdleLook(actor, pf);
      w->next_idle = RS::Now() + 1.0f + 4.0f * RS::Random();
    }
    return BEHAVIOR_STAY;
  }
  if (approach && d > kGatherFar) {
    Rules_SteerActorTo(actor, pf, kGatherSpeed, kDefaultTolerance);
  } else if (d < kGatherNear) {
    float away[4];
    AwayFromFocus(actor, focus, kGatherNear, away);
    Rules_SteerActorTo(actor, away, kGatherSpeed, kDefaultTolerance);
  } else {
    RS::SetStick(actor, 0.0f);
    w->watching = 1;
  }
  return BEHAVIOR_STAY;
}

}  // namespace staging_rows_local

namespace SRL = staging_rows_local;

const BEHAVIOR_DESC BEHAVIOR_WALK_AND_IDLE = {Behavior_UpdateWalkAndIdle, nullptr, 0, &BEHAVIOR_WALK_AND_IDLE};
const BEHAVIOR_DESC BEHAVIOR_WALK_INTO_POSE = {Behavior_UpdateWalkIntoPose, nullptr, 0, &BEHAVIOR_WALK_INTO_POSE};
const BEHAVIOR_DESC BEHAVIOR_FOLLOW_LEADER = {Behavior_UpdateFollowLeader, nullptr, 0, &BEHAVIOR_FOLLOW_LEADER};
const BEHAVIOR_DESC BEHAVIOR_WALK_TO_LINE_SPOT = {Behavior_UpdateWalkToLineSpot, nullptr, 0, &BEHAVIOR_WALK_TO_LINE_SPOT};
const BEHAVIOR_DESC BEHAVIOR_WALK_TO_SIDELINE = {Behavior_UpdateWalkToSideline, nullptr, 0, &BEHAVIOR_WALK_TO_SIDELINE};
const BEHAVIOR_DESC BEHAVIOR_STAND_BESIDE_HANDLER = {Behavior_UpdateStandBesideHandler, nullptr, 0,
                                                     &BEHAVIOR_STAND_BESIDE_HANDLER};
const BEHAVIOR_DESC BEHAVIOR_SHADOW_LOOSE_BALL = {Behavior_UpdateShadowLooseBall, nullptr, 0, &BEHAVIOR_SHADOW_LOOSE_BALL};
const BEHAVIOR_DESC BEHAVIOR_STOPPAGE_GATHER = {Behavior_UpdateStoppageGather, nullptr, 0, &BEHAVIOR_STOPPAGE_GATHER};
const BEHAVIOR_DESC BEHAVIOR_STOPPAGE_KEEP_AWAY = {Behavior_UpdateStoppageKeepAway, nullptr, 0,
                                                   &BEHAVIOR_STOPPAGE_KEEP_AWAY};
const BEHAVIOR_DESC BEHAVIOR_STOPPAGE_POSE = {Behavior_UpdateStoppagePose, nullptr, 0, &BEHAVIOR_STOPPAGE_POSE};
const BEHAVIOR_DESC BEHAVIOR_STOPPAGE_RING = {Behavior_UpdateStoppageRing, nullptr, 0, &BEHAVIOR_STOPPAGE_RING};

int32_t Behavior_ApplyStanceCheck(GAME_ACTOR* actor, int32_t move) {
  const int32_t stance = actor && actor->anim_state ? actor->anim_state->stance_in_force : 0;
  if (stance == 0 || stance == 7) return 0;
  SRL::RS::RequestMove(actor, move);
  return 1;
}

int32_t Behavior_TryIdleLook(GAME_ACTOR* actor, const float point[4]) {
  if (!actor || !actor->behavior_stack) return 0;
  const float now = SRL::RS::Now();
  if (SRL::LastIdle(actor) > 0.0f && now - SRL::LastIdle(actor) < SRL::kIdleInterval) return 0;
  if (!Anim_TryIdleAction(actor, point, 0, 0)) return 0;
  actor->behavior_stack->idle_time = now;
  return 1;
}

int32_t Behavior_UpdateWalkToCentre(GAME_ACTOR* actor, void*) {
  const int32_t s = SRL::RS::State();
  if ((s >= 7 && s <= 10) || s == SRL::kAfterChange) return BEHAVIOR_POP;
  if (Behavior_ApplyStanceCheck(actor, SRL::kCentreStandMove)) return BEHAVIOR_STAY;
  (void)SRL::kCentreBodyWidth;  // the AI record keeps no body widths yet
  const float centre[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  Rules_SteerActorTo(actor, centre, 1.0f, SRL::kCentreTolerance);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateWalkToPoint(GAME_ACTOR* actor, void* params) {
  if (Behavior_ApplyStanceCheck(actor, SRL::kStandMove)) return BEHAVIOR_STAY;
  const SRL::WALK_WORDS* w = static_cast<const SRL::WALK_WORDS*>(params);
  SRL::RS::SetButtons(actor, SRL::kButton20, 0);
  if (Rules_SteerActorTo(actor, w->point, 1.0f, SRL::kPointTolerance)) return BEHAVIOR_POP_AND_RUN;
  SRL::RS::SetStick(actor, 0.6f);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateGoToStandPosition(GAME_ACTOR* actor, void* params) {
  if (!actor) return BEHAVIOR_POP;
  BEHAVIOR_SIDELINE_WALK_PARAMS* w = static_cast<BEHAVIOR_SIDELINE_WALK_PARAMS*>(params);
  if (Behavior_GetWord(params, SRL::kStandArrivedWord))
    return Anim_GetStateCategory(actor) == SRL::kPoseCategory ? BEHAVIOR_STAY : BEHAVIOR_POP_AND_RUN;
  const int32_t code = w->code;
  const bool player = actor->kind == ACTOR_KIND_PLAYER;
  if ((code == SIDELINE_CODE_FROM_TABLE || code == SIDELINE_CODE_AT_SPOT) && !player) {
    // No bench event marks a bench player yet, so every such walker takes
    // his kind's stand position, or his own stored spot.
    int32_t heading = SRL::kStandDefaultHeading;
    if (!Player_GetKindStandPosition(actor, w->point, &heading)) {
      const ANIM_STATE* s = actor->anim_state;
      if (s && s->sideline_spot[3] != 0.0f)
        SRL::RS::Point(w->point, s->sideline_spot[0], s->sideline_spot[2]);
      if (std::fabs(w->point[0]) < SRL::kStandCentreRadius && std::fabs(w->point[2]) < SRL::kStandCentreRadius)
        SRL::RS::Point(w->point, BEHAVIOR_STAND_POSITION_FALLBACK_X, 0.0f);
    }
    w->heading = heading;
  }
  float speed = w->speed > 0.0f ? w->speed : 1.0f;
  if (code == SIDELINE_CODE_TO_TABLE && SRL::RS::State() == SRL::kInbound) {
    const float* spot = Rules_GetState()->inbound_spot;
    const bool own_side = actor->physics && spot[0] * actor->physics->position[0] > 0.0f;
    if (std::fabs(spot[0]) > SRL::kSidelineX && own_side && SRL::RS::Distance(actor, spot) > SRL::kStandInboundFar) {
      SRL::RS::SetStick(actor, 0.0f);
      return BEHAVIOR_STAY;
    }
    speed = std::min(speed, SRL::kStandInboundCap);
  }
  if (!(code == SIDELINE_CODE_CANCELLED && !player) && Behavior_ApplyStanceCheck(actor, SRL::kStandMove))
    return BEHAVIOR_STAY;
  if (code == SIDELINE_CODE_FROM_TABLE && !Behavior_GetWord(params, SRL::kStandIdledWord) &&
      SRL::RS::Distance(actor, w->point) <= SRL::kGatherWatch) {
    Behavior_SetWord(params, SRL::kStandIdledWord, 1);
    if (Anim_TryIdleAction(actor, w->point, 0, 0)) return BEHAVIOR_STAY;
  }
  const bool bench_kind = actor->kind == ACTOR_KIND_BENCH || actor->kind == ACTOR_KIND_COACH;
  const float tolerance = bench_kind ? Actor_GetCollisionRadius(actor) + SRL::kDefaultTolerance
                                     : (w->once ? SRL::kPointTolerance : SRL::kDefaultTolerance);
  if (Rules_SteerActorTo(actor, w->point, speed, tolerance)) {
    Behavior_SetWord(params, SRL::kStandArrivedWord, 1);
    Anim_TurnActorTo(actor, w->heading);
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateWalkAndIdle(GAME_ACTOR* actor, void* params) {
  SRL::WALK_WORDS* w = static_cast<SRL::WALK_WORDS*>(params);
  if (Rules_SteerActorTo(actor, w->point, w->speed, SRL::kIdleWalkTolerance)) return BEHAVIOR_POP;
  if (Anim_GetStateCategory(actor) == SRL::kSyncCategory) return BEHAVIOR_STAY;
  if (!Anim_TryIdleAction(actor, w->point, 1, 0)) {
    const int32_t stance = actor && actor->anim_state ? actor->anim_state->stance_in_force : 0;
    if (stance) {
      SRL::RS::RequestMove(actor, SRL::kIdleWalkMove);
    } else {
      SRL::RS::SetButtons(actor, SRL::kSprint, 0);
      SRL::RS::SetStick(actor, w->speed);
    }
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateWalkIntoPose(GAME_ACTOR* actor, void* params) {
  SRL::WALK_WORDS* w = static_cast<SRL::WALK_WORDS*>(params);
  if (w->speed != 0.0f) return Anim_GetStateCategory(actor) == SRL::kPoseCategory ? BEHAVIOR_STAY : BEHAVIOR_POP;
  // No pose routine starts a pose yet: the walker walks on to the point.
  if (Rules_SteerActorTo(actor, w->point, 1.0f, SRL::kDefaultTolerance)) return BEHAVIOR_POP_AND_RUN;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateFollowLeader(GAME_ACTOR* actor, void* params) {
  SRL::RS::SetStick(actor, 0.0f);
  uint32_t* words = static_cast<uint32_t*>(params);
  GAME_ACTOR* leader = Behavior_WordActor(words[0]);
  if (!leader) return BEHAVIOR_STAY;
  float* target = reinterpret_cast<float*>(words + 4);
  int32_t& turned = reinterpret_cast<int32_t&>(words[8]);
  float pl[4];
  SRL::RS::Position(leader, pl);
  const float d = SRL::RS::Distance(actor, pl);
  if (!turned && d <= SRL::kLeaderNear) {
    turned = 1;
    SRL::RS::Unlock(actor);
  }
  if (turned || d > SRL::kLeaderNear) {
    if (Rules_SteerActorTo(actor, target, SRL::kFollowSpeed, SRL::kDefaultTolerance)) turned = 0;
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateWalkToLineSpot(GAME_ACTOR* actor, void* params) {
  SRL::WALK_WORDS* w = static_cast<SRL::WALK_WORDS*>(params);
  if (SRL::RS::State() != SRL::kInbound && Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  if (w->speed != 0.0f) {
    SRL::RS::SetStick(actor, 0.0f);
    return BEHAVIOR_STAY;
  }
  const float since = SRL::RS::Now() - Behavior_GetRestartRecord()->live_play_start;
  const float slow_for = SRL::RS::State() == SRL::kLive ? SRL::kLineSlowTimeLive : SRL::kLineSlowTime;
  const float speed = since >= 0.0f && since < slow_for ? SRL::kLineSlowSpeed : SRL::kLineSpeed;
  if (Rules_SteerActorTo(actor, w->point, speed, SRL::kLineTolerance)) w->speed = 1.0f;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateWalkToSideline(GAME_ACTOR* actor, void*) {
  SRL::RS::SetButtons(actor, SRL::kSprint, 0);
  // No injury table names a bench row yet: the player walks to his side's
  // sideline spot.
  const bool home = actor && actor->team && actor->team->side_index == 0;
  float spot[4];
  SRL::RS::Point(spot, SRL::kSidelineX, home ? -SRL::kSidelineZ : SRL::kSidelineZ);
  Rules_SteerActorTo(actor, spot, 1.0f, SRL::kDefaultTolerance);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateStandBesideHandler(GAME_ACTOR* actor, void* params) {
  GAME_ACTOR* handler = SRL::RS::CurrentHolder();
  if (handler && actor && handler->team == actor->team) return BEHAVIOR_POP_AND_RUN;
  SRL::WALK_WORDS* w = static_cast<SRL::WALK_WORDS*>(params);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  float magnitude = ball && ball->state == 3 && !GameMode_IsLocalVariant2() ? 0.7f : 1.0f;
  bool adjusted = false;
  if (actor && actor->team && actor->team == Rules_GetState()->offence) {
    const float d = static_cast<float>(SRL::RS::Direction(actor->team));
    for (GAME_ACTOR* p = actor->team->first_player; p; p = Actor_GetNextTeammate(p)) {
      if (p == actor) continue;
      float pp[4];
      SRL::RS::Position(p, pp);
      if ((w->point[2] - pp[2]) * d > -SRL::kBesideSetBack) {
        w->point[2] = pp[2] - d * SRL::kBesideSetBack;
        adjusted = true;
      }
    }
    if (adjusted) magnitude = 1.0f;
  }
  Rules_SteerActorTo(actor, w->point, magnitude, SRL::kDefaultTolerance);
  SRL::RS::SetButtons(actor, SRL::kSprint, adjusted);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateShadowLooseBall(GAME_ACTOR* actor, void*) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || (ball->holder && ball->holder->kind == ACTOR_KIND_PLAYER) || !(ball->flags & 0x400000u))
    return BEHAVIOR_POP;
  float target[4];
  SRL::RS::Point(target, ball->position[0], ball->position[2] + 0.5f * ball->velocity[2]);
  const float d = static_cast<float>(SRL::RS::Direction(actor ? actor->team : nullptr));
  float pa[4];
  SRL::RS::Position(actor, pa);
  if ((target[2] - pa[2]) * d > 0.0f) target[2] = pa[2];
  Rules_SteerActorTo(actor, target, 1.0f, SRL::kDefaultTolerance);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateStoppageGather(GAME_ACTOR* actor, void* params) { return SRL::Gather(actor, params, true); }
int32_t Behavior_UpdateStoppageKeepAway(GAME_ACTOR* actor, void* params) { return SRL::Gather(actor, params, false); }

int32_t Behavior_UpdateStoppagePose(GAME_ACTOR* actor, void* params) {
  if (!SRL::Focus()) return BEHAVIOR_POP;
  const SRL::GATHER_WORDS* w = static_cast<const SRL::GATHER_WORDS*>(params);
  SRL::ReleaseBall(actor);
  SRL::RS::SetButtons(actor, SRL::kSprint, 0);
  float pa[4];
  SRL::RS::Position(actor, pa);
  if (SRL::RS::Now() < w->end_time && std::fabs(pa[0]) <= 609.6f && std::fabs(pa[2]) <= 1280.16f) return BEHAVIOR_STAY;
  // No pose routine starts the pose yet.
  return BEHAVIOR_POP;
}

int32_t Behavior_UpdateStoppageRing(GAME_ACTOR* actor, void*) {
  if (!SRL::Focus()) return BEHAVIOR_POP;
  SRL::ReleaseBall(actor);
  Behavior_SetStackFlag0(actor, 0);
  SRL::RS::SetButtons(actor, SRL::kSprint, 0);
  SRL::RS::SetAnimFlags(actor, 0x1000u | 0x40000000u, 1);
  // The ring-slot search of the animation layer gives no spot yet.
  return BEHAVIOR_POP;
}

BEHAVIOR_ENTRY* Behavior_PushWalkToCentre(GAME_ACTOR* actor) { return Behavior_PushUnderPinned(actor, &BEHAVIOR_WALK_TO_CENTRE); }

BEHAVIOR_ENTRY* Behavior_PushWalkToPoint(GAME_ACTOR* actor, const float point[4]) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_StrollToPoint);
  if (e && point) {
    SRL::WALK_WORDS* w = Behavior_GetParams<SRL::WALK_WORDS>(e);
    for (int32_t i = 0; i < 4; ++i) w->point[i] = point[i];
  }
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushWalkAndIdle(GAME_ACTOR* actor, const float point[4], float speed) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &BEHAVIOR_WALK_AND_IDLE);
  if (e && point) {
    SRL::WALK_WORDS* w = Behavior_GetParams<SRL::WALK_WORDS>(e);
    for (int32_t i = 0; i < 4; ++i) w->point[i] = point[i];
    w->speed = speed;
  }
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushWalkIntoPose(GAME_ACTOR* actor, const float point[4], int32_t heading, float near,
                                          float far) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &BEHAVIOR_WALK_INTO_POSE);
  if (e && point) {
    SRL::WALK_WORDS* w = Behavior_GetParams<SRL::WALK_WORDS>(e);
    for (int32_t i = 0; i < 4; ++i) w->point[i] = point[i];
    w->heading = heading;
    w->near = near;
    w->far = far;
  }
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushWalkToLineSpot(GAME_ACTOR* actor, const float point[4]) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &BEHAVIOR_WALK_TO_LINE_SPOT);
  if (e && point) {
    SRL::WALK_WORDS* w = Behavior_GetParams<SRL::WALK_WORDS>(e);
    for (int32_t i = 0; i < 4; ++i) w->point[i] = point[i];
  }
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushWalkToSideline(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &BEHAVIOR_WALK_TO_SIDELINE);
  if (e) SRL::RS::MarkAssist(actor, 0x20u);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushStoppageRow(GAME_ACTOR* actor, const BEHAVIOR_DESC* row, float end_time) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, row);
  if (e) Behavior_GetParams<SRL::GATHER_WORDS>(e)->end_time = end_time;
  return e;
}
