#include "gameplay/behavior/restarts/staging_rows.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/services/idle_actions.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/restart_record.h"
#include "gameplay/behavior/restarts/restart_support.h"
#include "gameplay/behavior/courtside/sideline_rows.h"
#include "gameplay/gametype/hooks/actor_idle.h"
#include "gameplay/gametype/normal/game_state_steps.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace staging_rows_local {

namespace RS = restart_support;

BEHAVIOR_STAGING_SERVICES services = {};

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
constexpr float kStrollPace = 0.6f;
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
    a->anim_state->stance_argument = 0;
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

namespace STGR = staging_rows_local;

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
const BEHAVIOR_DESC BEHAVIOR_WALK_PATH = {Behavior_UpdateWalkPath, nullptr, 0, &BEHAVIOR_WALK_PATH};
const BEHAVIOR_DESC BEHAVIOR_TIMED_MOVE = {Behavior_UpdateTimedMove, nullptr, 0, &BEHAVIOR_TIMED_MOVE};
const BEHAVIOR_DESC BEHAVIOR_LEAVE_AND_WALK = {Behavior_UpdateLeaveAndWalk, nullptr, 0, &BEHAVIOR_LEAVE_AND_WALK};
const BEHAVIOR_DESC BEHAVIOR_HUDDLE_IDLE = {Behavior_UpdateHuddleIdle, nullptr, 0, &BEHAVIOR_HUDDLE_IDLE};
const BEHAVIOR_DESC BEHAVIOR_STAGED_WALK = {Behavior_UpdateStagedWalk, nullptr, 0, &BEHAVIOR_STAGED_WALK};
const BEHAVIOR_DESC BEHAVIOR_WALK_WITH_PACE = {Behavior_UpdateWalkWithPace, nullptr, 0, &BEHAVIOR_WALK_WITH_PACE};
const BEHAVIOR_DESC BEHAVIOR_FETCH_BALL = {Behavior_UpdateFetchBall, nullptr, 0, &BEHAVIOR_FETCH_BALL};

// The game type's data names no timed moves yet: every kind starts the
// game type's action, which no game type has.
const int32_t BEHAVIOR_TIMED_MOVES[BEHAVIOR_TIMED_MOVE_KINDS] = {0, 0, 0, 0};

void Behavior_SetStagingServices(const BEHAVIOR_STAGING_SERVICES* services) {
  STGR::services = services ? *services : BEHAVIOR_STAGING_SERVICES{};
}
const BEHAVIOR_STAGING_SERVICES& Behavior_GetStagingServices() { return STGR::services; }

int32_t Behavior_ApplyStanceCheck(GAME_ACTOR* actor, int32_t move) {
  const int32_t stance = actor && actor->anim_state ? actor->anim_state->stance_in_force : 0;
  if (stance == 0 || stance == 7) return 0;
  STGR::RS::RequestMove(actor, move);
  return 1;
}

int32_t Behavior_TryIdleLook(GAME_ACTOR* actor, const float point[4]) {
  if (!actor || !actor->behavior_stack) return 0;
  const float now = STGR::RS::Now();
  if (STGR::LastIdle(actor) > 0.0f && now - STGR::LastIdle(actor) < STGR::kIdleInterval) return 0;
  if (!Anim_TryIdleAction(actor, point, 0, 0)) return 0;
  actor->behavior_stack->idle_time = now;
  return 1;
}

int32_t Behavior_UpdateWalkToCentre(GAME_ACTOR* actor, void*) {
  const int32_t s = STGR::RS::State();
  if ((s >= 7 && s <= 10) || s == STGR::kAfterChange) return BEHAVIOR_POP;
  if (Behavior_ApplyStanceCheck(actor, STGR::kCentreStandMove)) return BEHAVIOR_STAY;
  (void)STGR::kCentreBodyWidth;  // the AI record keeps no body widths yet
  const float centre[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  Rules_SteerActorTo(actor, centre, 1.0f, STGR::kCentreTolerance);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateWalkToPoint(GAME_ACTOR* actor, void* params) {
  if (Behavior_ApplyStanceCheck(actor, STGR::kStandMove)) return BEHAVIOR_STAY;
  const STGR::WALK_WORDS* w = static_cast<const STGR::WALK_WORDS*>(params);
  STGR::RS::SetButtons(actor, STGR::kButton20, 0);
  if (Rules_SteerActorTo(actor, w->point, 1.0f, STGR::kPointTolerance)) return BEHAVIOR_POP_AND_RUN;
  // The stroll's pace, but no faster than the steer slows near the point:
  // at a fixed pace a dribbling carrier circled his point for good.
  const float steered = actor && actor->controller ? actor->controller->stick_magnitude : STGR::kStrollPace;
  STGR::RS::SetStick(actor, std::min(steered, STGR::kStrollPace));
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateGoToStandPosition(GAME_ACTOR* actor, void* params) {
  if (!actor) return BEHAVIOR_POP;
  BEHAVIOR_SIDELINE_WALK_PARAMS* w = static_cast<BEHAVIOR_SIDELINE_WALK_PARAMS*>(params);
  if (Behavior_GetWord(params, STGR::kStandArrivedWord))
    return Anim_GetStateCategory(actor) == STGR::kPoseCategory ? BEHAVIOR_STAY : BEHAVIOR_POP_AND_RUN;
  const int32_t code = w->code;
  const bool player = actor->kind == ACTOR_KIND_PLAYER;
  if ((code == SIDELINE_CODE_FROM_TABLE || code == SIDELINE_CODE_AT_SPOT) && !player) {
    // No bench event marks a bench player yet, so every such walker takes
    // his kind's stand position, or his own stored spot.
    int32_t heading = STGR::kStandDefaultHeading;
    if (!Player_GetKindStandPosition(actor, w->point, &heading)) {
      const ANIM_STATE* s = actor->anim_state;
      if (s && s->sideline_spot[3] != 0.0f)
        STGR::RS::Point(w->point, s->sideline_spot[0], s->sideline_spot[2]);
      // Near the centre: the team record's reference point, else the
      // fallback beside the court.
      if (w->point[0] * w->point[0] + w->point[2] * w->point[2] < STGR::kStandCentreRadius * STGR::kStandCentreRadius) {
        if (actor->team)
          STGR::RS::Point(w->point, actor->team->bench_centre[0], actor->team->bench_centre[2]);
        else
          STGR::RS::Point(w->point, BEHAVIOR_STAND_POSITION_FALLBACK_X, 0.0f);
      }
    }
    w->heading = heading;
  }
  float speed = w->speed > 0.0f ? w->speed : 1.0f;
  if (code == SIDELINE_CODE_TO_TABLE && STGR::RS::State() == STGR::kInbound) {
    const float* spot = Rules_GetState()->inbound_spot;
    const bool own_side = actor->physics && spot[0] * actor->physics->position[0] > 0.0f;
    if (std::fabs(spot[0]) > STGR::kSidelineX && own_side && STGR::RS::Distance(actor, spot) > STGR::kStandInboundFar) {
      STGR::RS::SetStick(actor, 0.0f);
      return BEHAVIOR_STAY;
    }
    speed = std::min(speed, STGR::kStandInboundCap);
  }
  if (!(code == SIDELINE_CODE_CANCELLED && !player) && Behavior_ApplyStanceCheck(actor, STGR::kStandMove))
    return BEHAVIOR_STAY;
  if (code == SIDELINE_CODE_FROM_TABLE && !Behavior_GetWord(params, STGR::kStandIdledWord) &&
      STGR::RS::Distance(actor, w->point) <= STGR::kGatherWatch) {
    Behavior_SetWord(params, STGR::kStandIdledWord, 1);
    if (Anim_TryIdleAction(actor, w->point, 0, 0)) return BEHAVIOR_STAY;
  }
  const bool bench_kind = actor->kind == ACTOR_KIND_BENCH || actor->kind == ACTOR_KIND_COACH;
  const float tolerance = bench_kind ? Actor_GetCollisionRadius(actor) + STGR::kDefaultTolerance
                                     : (w->once ? STGR::kPointTolerance : STGR::kDefaultTolerance);
  if (Rules_SteerActorTo(actor, w->point, speed, tolerance)) {
    Behavior_SetWord(params, STGR::kStandArrivedWord, 1);
    Anim_TurnActorTo(actor, w->heading);
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateWalkAndIdle(GAME_ACTOR* actor, void* params) {
  STGR::WALK_WORDS* w = static_cast<STGR::WALK_WORDS*>(params);
  if (Rules_SteerActorTo(actor, w->point, w->speed, STGR::kIdleWalkTolerance)) return BEHAVIOR_POP;
  if (Anim_GetStateCategory(actor) == STGR::kSyncCategory) return BEHAVIOR_STAY;
  if (!Anim_TryIdleAction(actor, w->point, 1, 0)) {
    const int32_t stance = actor && actor->anim_state ? actor->anim_state->stance_in_force : 0;
    if (stance) {
      STGR::RS::RequestMove(actor, STGR::kIdleWalkMove);
    } else {
      STGR::RS::SetButtons(actor, STGR::kSprint, 0);
      STGR::RS::SetStick(actor, w->speed);
    }
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateWalkIntoPose(GAME_ACTOR* actor, void* params) {
  STGR::WALK_WORDS* w = static_cast<STGR::WALK_WORDS*>(params);
  if (w->speed != 0.0f) return Anim_GetStateCategory(actor) == STGR::kPoseCategory ? BEHAVIOR_STAY : BEHAVIOR_POP;
  // No pose routine starts a pose yet: the walker walks on to the point.
  if (Rules_SteerActorTo(actor, w->point, 1.0f, STGR::kDefaultTolerance)) return BEHAVIOR_POP_AND_RUN;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateFollowLeader(GAME_ACTOR* actor, void* params) {
  STGR::RS::SetStick(actor, 0.0f);
  uint32_t* words = static_cast<uint32_t*>(params);
  GAME_ACTOR* leader = Behavior_WordActor(words[0]);
  if (!leader) return BEHAVIOR_STAY;
  float* target = reinterpret_cast<float*>(words + 4);
  int32_t& turned = reinterpret_cast<int32_t&>(words[8]);
  float pl[4];
  STGR::RS::Position(leader, pl);
  const float d = STGR::RS::Distance(actor, pl);
  if (!turned && d <= STGR::kLeaderNear) {
    turned = 1;
    STGR::RS::Unlock(actor);
  }
  if (turned || d > STGR::kLeaderNear) {
    if (Rules_SteerActorTo(actor, target, STGR::kFollowSpeed, STGR::kDefaultTolerance)) turned = 0;
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateWalkToLineSpot(GAME_ACTOR* actor, void* params) {
  STGR::WALK_WORDS* w = static_cast<STGR::WALK_WORDS*>(params);
  if (STGR::RS::State() != STGR::kInbound && Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  if (w->speed != 0.0f) {
    STGR::RS::SetStick(actor, 0.0f);
    return BEHAVIOR_STAY;
  }
  const float since = STGR::RS::Now() - GameType_GetLiveStartTime();
  const float slow_for = STGR::RS::State() == STGR::kLive ? STGR::kLineSlowTimeLive : STGR::kLineSlowTime;
  const float speed = since >= 0.0f && since < slow_for ? STGR::kLineSlowSpeed : STGR::kLineSpeed;
  if (Rules_SteerActorTo(actor, w->point, speed, STGR::kLineTolerance)) w->speed = 1.0f;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateWalkToSideline(GAME_ACTOR* actor, void*) {
  STGR::RS::SetButtons(actor, STGR::kSprint, 0);
  // No injury table names a bench row yet: the player walks to his side's
  // sideline spot.
  const bool home = actor && actor->team && actor->team->side_index == 0;
  float spot[4];
  STGR::RS::Point(spot, STGR::kSidelineX, home ? -STGR::kSidelineZ : STGR::kSidelineZ);
  Rules_SteerActorTo(actor, spot, 1.0f, STGR::kDefaultTolerance);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateStandBesideHandler(GAME_ACTOR* actor, void* params) {
  GAME_ACTOR* handler = STGR::RS::CurrentHolder();
  if (handler && actor && handler->team == actor->team) return BEHAVIOR_POP_AND_RUN;
  STGR::WALK_WORDS* w = static_cast<STGR::WALK_WORDS*>(params);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  float magnitude = ball && ball->state == 3 && !GameMode_IsLocalVariant2() ? 0.7f : 1.0f;
  bool adjusted = false;
  if (actor && actor->team && actor->team == Rules_GetState()->offence) {
    const float d = static_cast<float>(STGR::RS::Direction(actor->team));
    for (GAME_ACTOR* p = actor->team->first_player; p; p = Actor_GetNextTeammate(p)) {
      if (p == actor) continue;
      float pp[4];
      STGR::RS::Position(p, pp);
      if ((w->point[2] - pp[2]) * d > -STGR::kBesideSetBack) {
        w->point[2] = pp[2] - d * STGR::kBesideSetBack;
        adjusted = true;
      }
    }
    if (adjusted) magnitude = 1.0f;
  }
  Rules_SteerActorTo(actor, w->point, magnitude, STGR::kDefaultTolerance);
  STGR::RS::SetButtons(actor, STGR::kSprint, adjusted);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateShadowLooseBall(GAME_ACTOR* actor, void*) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || (ball->holder && ball->holder->kind == ACTOR_KIND_PLAYER) || !(ball->flags & 0x400000u))
    return BEHAVIOR_POP;
  float target[4];
  STGR::RS::Point(target, ball->position[0], ball->position[2] + 0.5f * ball->velocity[2]);
  const float d = static_cast<float>(STGR::RS::Direction(actor ? actor->team : nullptr));
  float pa[4];
  STGR::RS::Position(actor, pa);
  if ((target[2] - pa[2]) * d > 0.0f) target[2] = pa[2];
  Rules_SteerActorTo(actor, target, 1.0f, STGR::kDefaultTolerance);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateStoppageGather(GAME_ACTOR* actor, void* params) { return STGR::Gather(actor, params, true); }
int32_t Behavior_UpdateStoppageKeepAway(GAME_ACTOR* actor, void* params) { return STGR::Gather(actor, params, false); }

int32_t Behavior_UpdateStoppagePose(GAME_ACTOR* actor, void* params) {
  if (!STGR::Focus()) return BEHAVIOR_POP;
  const STGR::GATHER_WORDS* w = static_cast<const STGR::GATHER_WORDS*>(params);
  STGR::ReleaseBall(actor);
  STGR::RS::SetButtons(actor, STGR::kSprint, 0);
  float pa[4];
  STGR::RS::Position(actor, pa);
  if (STGR::RS::Now() < w->end_time && std::fabs(pa[0]) <= 609.6f && std::fabs(pa[2]) <= 1280.16f) return BEHAVIOR_STAY;
  // No pose routine starts the pose yet.
  return BEHAVIOR_POP;
}

int32_t Behavior_UpdateStoppageRing(GAME_ACTOR* actor, void*) {
  if (!STGR::Focus()) return BEHAVIOR_POP;
  STGR::ReleaseBall(actor);
  Behavior_SetStackFlag0(actor, 0);
  STGR::RS::SetButtons(actor, STGR::kSprint, 0);
  STGR::RS::SetAnimFlags(actor, 0x1000u | 0x40000000u, 1);
  // The ring-slot search of the animation layer gives no spot yet.
  return BEHAVIOR_POP;
}

BEHAVIOR_ENTRY* Behavior_PushWalkToCentre(GAME_ACTOR* actor) { return Behavior_PushUnderPinned(actor, &BEHAVIOR_WALK_TO_CENTRE); }

BEHAVIOR_ENTRY* Behavior_PushWalkToPoint(GAME_ACTOR* actor, const float point[4]) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_StrollToPoint);
  if (e && point) {
    STGR::WALK_WORDS* w = Behavior_GetParams<STGR::WALK_WORDS>(e);
    for (int32_t i = 0; i < 4; ++i) w->point[i] = point[i];
  }
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushWalkAndIdle(GAME_ACTOR* actor, const float point[4], float speed) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &BEHAVIOR_WALK_AND_IDLE);
  if (e && point) {
    STGR::WALK_WORDS* w = Behavior_GetParams<STGR::WALK_WORDS>(e);
    for (int32_t i = 0; i < 4; ++i) w->point[i] = point[i];
    w->speed = speed;
  }
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushWalkIntoPose(GAME_ACTOR* actor, const float point[4], int32_t heading, float near,
                                          float far) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &BEHAVIOR_WALK_INTO_POSE);
  if (e && point) {
    STGR::WALK_WORDS* w = Behavior_GetParams<STGR::WALK_WORDS>(e);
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
    STGR::WALK_WORDS* w = Behavior_GetParams<STGR::WALK_WORDS>(e);
    for (int32_t i = 0; i < 4; ++i) w->point[i] = point[i];
  }
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushWalkToSideline(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &BEHAVIOR_WALK_TO_SIDELINE);
  if (e) STGR::RS::MarkAssist(actor, 0x20u);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushStoppageRow(GAME_ACTOR* actor, const BEHAVIOR_DESC* row, float end_time) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, row);
  if (e) Behavior_GetParams<STGR::GATHER_WORDS>(e)->end_time = end_time;
  return e;
}

// ------------------------------------------------- walks of the scenes

namespace staging_rows_local {

constexpr int32_t kScriptedState = 17;
constexpr float kPathX = 914.4f;
constexpr float kPathZ = 1584.96f;
constexpr float kPathSlow = 0.49f;
constexpr float kPathTolerance = 91.44f;
constexpr float kStagedSpeed = 0.41f;
constexpr float kStagedTolerance = 106.68f;
constexpr float kPaceFar = 304.8f;
constexpr float kPaceNear = 24.384f;
constexpr float kFetchNear = 152.4f;
constexpr float kFetchSlow = 0.4f;
constexpr float kTaggedTolerance = 30.48f;

// Word views of the scene walks.
struct PATH_WORDS {
  int32_t next;  // 0: the path point to walk to
  int32_t pad[6];
  float speed;  // 7
};
struct TIMED_WORDS {
  float at;      // 0: the time of the move (-1 once made)
  int32_t kind;  // 1
};
struct STAGED_WORDS {
  float stand[4];  // 0-3
  float walk[4];   // 4-7
  int32_t pad8;
  int32_t walking;  // 9
  int32_t standing;  // 10
  int32_t waiting;  // 11
  int32_t pad12;
  float wait_until;  // 13
};
struct FETCH_WORDS {
  int32_t pad[4];
  float drop[4];  // 4-7
  int32_t pad8[4];
  int32_t done;  // 12
  int32_t pad13;
  float tolerance;  // 14
};

}  // namespace staging_rows_local

int32_t Behavior_UpdateWalkPath(GAME_ACTOR* actor, void* params) {
  STGR::PATH_WORDS* w = static_cast<STGR::PATH_WORDS*>(params);
  if (STGR::RS::State() != STGR::kScriptedState) {
    float p[4];
    STGR::RS::Position(actor, p);
    const bool outside = std::fabs(p[0]) > STGR::kPathX || std::fabs(p[2]) > STGR::kPathZ;
    w->speed = outside ? STGR::kPathSlow : 1.0f;
  }
  if (Behavior_ApplyStanceCheck(actor, STGR::kStandMove)) return BEHAVIOR_STAY;
  const int32_t count = STGR::services.Arena_GetPathPointCount ? STGR::services.Arena_GetPathPointCount(actor) : 0;
  float point[4];
  if (w->next >= count || !STGR::services.Arena_GetPathPoint || !STGR::services.Arena_GetPathPoint(actor, w->next, point))
    return BEHAVIOR_POP_AND_RUN;
  if (Rules_SteerActorTo(actor, point, w->speed, STGR::kPathTolerance) && ++w->next >= count) return BEHAVIOR_POP_AND_RUN;
  if (actor && actor->kind != ACTOR_KIND_CHEERLEADER && actor->kind != ACTOR_KIND_MASCOT) STGR::RS::Unlock(actor);
  Behavior_TryIdleLook(actor, point);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateWalkToTaggedPoint(GAME_ACTOR* actor, void* params) {
  if (Behavior_ApplyStanceCheck(actor, STGR::kStandMove)) return BEHAVIOR_STAY;
  float* words = static_cast<float*>(params);
  const bool moving = actor && actor->controller && actor->controller->stick_magnitude > 0.0f;
  if (words[0] != -1.0f && (STGR::RS::Now() < words[0] || moving)) {
    // Word 1 names the side (0 home, 1 away) whose possession it watches.
    const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(Behavior_GetWord(params, 1));
    if (STGR::RS::State() == STGR::kLive && team && Rules_GetState()->offence == team) return BEHAVIOR_STAY;
    return BEHAVIOR_POP_AND_RUN;
  }
  words[0] = -1.0f;
  // The point its pusher leaves in words 4-7.
  Rules_SteerActorTo(actor, words + 4, 1.0f, STGR::kTaggedTolerance);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateTimedMove(GAME_ACTOR* actor, void* params) {
  STGR::TIMED_WORDS* w = static_cast<STGR::TIMED_WORDS*>(params);
  const bool scripted = GameType_IsActorInSpecialAnim(actor) != 0;
  if (scripted) return BEHAVIOR_STAY;
  if (w->at == -1.0f) return BEHAVIOR_POP;
  if (STGR::RS::Now() >= w->at) {
    w->at = -1.0f;
    const int32_t kind = w->kind >= 0 && w->kind < BEHAVIOR_TIMED_MOVE_KINDS ? w->kind : 0;
    // A 0 entry is the game type's action, which no game type has yet.
    if (BEHAVIOR_TIMED_MOVES[kind]) STGR::RS::RequestMove(actor, BEHAVIOR_TIMED_MOVES[kind]);
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateLeaveAndWalk(GAME_ACTOR* actor, void* params) {
  if (STGR::RS::IsLocked(actor)) return BEHAVIOR_STAY;
  const STGR::WALK_WORDS* w = static_cast<const STGR::WALK_WORDS*>(params);
  return Rules_SteerActorTo(actor, w->point, 1.0f, STGR::kPathTolerance) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

int32_t Behavior_UpdateHuddleIdle(GAME_ACTOR* actor, void* params) {
  int32_t* words = static_cast<int32_t*>(params);
  if (GameType_IsActorInSpecialAnim(actor)) {
    words[0] = 1;
    return BEHAVIOR_STAY;
  }
  if (STGR::RS::Now() > Behavior_GetWordFloat(params, 5)) return BEHAVIOR_POP;
  if (words[0]) {
    float p[4];
    STGR::RS::Position(actor, p);
    if (Anim_TryIdleAction(actor, p, 0, 0)) {
      words[11] = 1;
      words[0] = 0;
    }
    return BEHAVIOR_STAY;
  }
  STGR::RS::SetButtons(actor, STGR::kSprint, 0);
  STGR::RS::SetStick(actor, 0.0f);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateStagedWalk(GAME_ACTOR* actor, void* params) {
  STGR::STAGED_WORDS* w = static_cast<STGR::STAGED_WORDS*>(params);
  if (w->waiting) {
    if (STGR::RS::Now() < w->wait_until) {
      STGR::SetStance(actor, 16);
      return BEHAVIOR_STAY;
    }
    STGR::SetStance(actor, 0);
    w->waiting = 0;
  }
  if (w->walking) {
    if (Rules_SteerActorTo(actor, w->walk, STGR::kStagedSpeed, STGR::kStagedTolerance)) {
      w->walking = 0;
      STGR::RS::SetStick(actor, STGR::kStagedSpeed);
    }
    return BEHAVIOR_STAY;
  }
  if (w->standing) {
    STGR::RS::SetStick(actor, 0.0f);
    STGR::SetStance(actor, 5);
    return BEHAVIOR_STAY;
  }
  if (Rules_SteerActorTo(actor, w->stand, STGR::kStagedSpeed, STGR::kDefaultTolerance)) w->standing = 1;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateWalkWithPace(GAME_ACTOR* actor, void* params) {
  const float* words = static_cast<const float*>(params);
  const int32_t far_mode = Behavior_GetWord(params, 12);
  const float speed = words[7] > 0.0f ? words[7] : 1.0f;
  return Rules_SteerActorTo(actor, words, speed, far_mode ? STGR::kPaceFar : STGR::kPaceNear) ? BEHAVIOR_POP_AND_RUN
                                                                                            : BEHAVIOR_STAY;
}

int32_t Behavior_UpdateFetchBall(GAME_ACTOR* actor, void* params) {
  STGR::RS::SetStick(actor, 0.0f);
  STGR::FETCH_WORDS* w = static_cast<STGR::FETCH_WORDS*>(params);
  if (w->done) return BEHAVIOR_STAY;
  if (!Actor_IsHoldingBall(actor)) {
    // No gather of a loose ball is written yet: the fetcher walks to it.
    GAME_BALL* ball = Player_FindNearestFreeBall(actor);
    if (!ball) return BEHAVIOR_STAY;
    float p[4];
    STGR::RS::Point(p, ball->position[0], ball->position[2]);
    Rules_SteerActorTo(actor, p, STGR::RS::Distance(actor, p) < STGR::kFetchNear ? STGR::kFetchSlow : 1.0f,
                       STGR::kDefaultTolerance);
    return BEHAVIOR_STAY;
  }
  const float tolerance = w->tolerance > 0.0f ? w->tolerance : STGR::kDefaultTolerance;
  if (Rules_SteerActorTo(actor, w->drop, 1.0f, tolerance)) w->done = 1;
  return BEHAVIOR_STAY;
}

BEHAVIOR_ENTRY* Behavior_PushTimedMove(GAME_ACTOR* actor, int32_t kind, float delay) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &BEHAVIOR_TIMED_MOVE);
  if (STGR::TIMED_WORDS* w = Behavior_GetParams<STGR::TIMED_WORDS>(e)) {
    w->at = STGR::RS::Now() + delay;
    w->kind = kind;
  }
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushStagedWalk(GAME_ACTOR* actor, const float stand[4], const float walk[4], float wait_until) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &BEHAVIOR_STAGED_WALK);
  if (STGR::STAGED_WORDS* w = Behavior_GetParams<STGR::STAGED_WORDS>(e)) {
    for (int32_t i = 0; i < 4; ++i) {
      w->stand[i] = stand ? stand[i] : 0.0f;
      w->walk[i] = walk ? walk[i] : 0.0f;
    }
    w->walking = walk ? 1 : 0;
    w->waiting = 1;
    w->wait_until = wait_until;
  }
  return e;
}

namespace staging_rows_local {
BEHAVIOR_ENTRY* PushAt(GAME_ACTOR* actor, const BEHAVIOR_DESC* row, int32_t word, const float point[4]) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, row);
  if (e && point)
    for (int32_t i = 0; i < 4; ++i) Behavior_SetWordFloat(e->params, word + i, point[i]);
  return e;
}
}  // namespace staging_rows_local

BEHAVIOR_ENTRY* Behavior_PushStandBeside(GAME_ACTOR* actor, const float point[4]) {
  return STGR::PushAt(actor, &BEHAVIOR_STAND_BESIDE_HANDLER, 0, point);
}
BEHAVIOR_ENTRY* Behavior_PushLeaveAndWalk(GAME_ACTOR* actor, const float point[4]) {
  return STGR::PushAt(actor, &BEHAVIOR_LEAVE_AND_WALK, 0, point);
}
BEHAVIOR_ENTRY* Behavior_PushWalkWithPace(GAME_ACTOR* actor, const float point[4], float speed) {
  BEHAVIOR_ENTRY* e = STGR::PushAt(actor, &BEHAVIOR_WALK_WITH_PACE, 0, point);
  if (e) Behavior_SetWordFloat(e->params, 7, speed);
  return e;
}
BEHAVIOR_ENTRY* Behavior_PushFollowLeader(GAME_ACTOR* actor, const GAME_ACTOR* leader, const float target[4]) {
  BEHAVIOR_ENTRY* e = STGR::PushAt(actor, &BEHAVIOR_FOLLOW_LEADER, 4, target);
  if (e) Behavior_SetWord(e->params, 0, static_cast<int32_t>(Behavior_ActorWord(leader)));
  return e;
}
BEHAVIOR_ENTRY* Behavior_PushWalkToTagged(GAME_ACTOR* actor, float start, int32_t side, const float point[4]) {
  BEHAVIOR_ENTRY* e = STGR::PushAt(actor, &Behavior_SidelineWatchPossession, 4, point);
  if (e) {
    Behavior_SetWordFloat(e->params, 0, start);
    Behavior_SetWord(e->params, 1, side);
  }
  return e;
}
BEHAVIOR_ENTRY* Behavior_PushHuddleIdle(GAME_ACTOR* actor, float end_time) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &BEHAVIOR_HUDDLE_IDLE);
  if (e) Behavior_SetWordFloat(e->params, 5, end_time);
  return e;
}
BEHAVIOR_ENTRY* Behavior_PushShadowLoose(GAME_ACTOR* actor) { return Behavior_PushUnderPinned(actor, &BEHAVIOR_SHADOW_LOOSE_BALL); }
BEHAVIOR_ENTRY* Behavior_PushFetchBall(GAME_ACTOR* actor, const float drop[4], float tolerance) {
  BEHAVIOR_ENTRY* e = STGR::PushAt(actor, &BEHAVIOR_FETCH_BALL, 4, drop);
  if (e) Behavior_SetWordFloat(e->params, 14, tolerance);
  return e;
}
