#include "gameplay/behavior/courtside/arena_scene_rows.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_venue.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/courtside/bench_reactions.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/stack/small_behaviors.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/gaze/gaze_controller.h"

namespace arena_scene_rows_local {

BEHAVIOR_ARENA_SERVICES services{};

constexpr int32_t kSyncedCategory = 0x41;
constexpr float kInchesPerFoot = 12.0f;
constexpr float kCmPerInch = 2.54f;
constexpr float kStandFallback = 60.96f;
constexpr float kSeatTolerance = 30.48f;
constexpr float kEasedThrowInDistance = 304.8f;
constexpr float kEasedThrowInDelay = 1.0f;
constexpr int32_t kThrowInPhase = 1;
constexpr int32_t kReleaseState = 8;
constexpr uint32_t kSprint = 1u;
constexpr uint32_t kEscortReleased = 0x228u;  // buttons 3, 5 and 9
constexpr uint32_t kAnimationBusy = 1u;       // bit 0 of ANIM_STATE flag word A

float Now() { return GameTimer_GetRootSeconds(); }

const float* Position(const GAME_ACTOR* a) {
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}

float Planar(const float a[4], const float b[4]) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }

void Stop(GAME_ACTOR* a) {
  if (a->controller) a->controller->stick_magnitude = 0.0f;
}

// The scene word set (seated, not getting up): move 150, 1 while it lasts.
int32_t StandUpFirst(GAME_ACTOR* a) {
  if (Behavior_IsStanding(a)) return 0;
  Behavior_WriteRequestedMove(a->controller, BEHAVIOR_SCENE_STAND_UP_MOVE);
  return 1;
}

// A bench actor waits while his group's leader is far from the group point.
int32_t WaitsOnGroup(const GAME_ACTOR* a) {
  if (a->kind != ACTOR_KIND_BENCH || !services.MultiAnim_GetGroupLeader) return 0;
  float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const GAME_ACTOR* leader = services.MultiAnim_GetGroupLeader(a, point);
  return leader && Planar(Position(leader), point) > BEHAVIOR_GROUP_WAIT_DISTANCE;
}

// Counts the delay down; 1 while some remains.
int32_t Delaying(float* delay) {
  if (*delay <= 0.0f) return 0;
  *delay -= GameTimer_GetLastStep();
  return 1;
}

int32_t ShowMode() { return services.Presentation_IsShowMode && services.Presentation_IsShowMode(); }

void Gaze(GAME_ACTOR* a, int32_t mode) {
  const GAZE_RECORD* g = TeamAI_GetGazeRecord(a);
  if (g && mode >= 0 && mode < GAZE_MODE_COUNT && g->mode != GAZE_MODE_TABLE[mode])
    TeamAI_SetGazeMode(a, GAZE_MODE_TABLE[mode]);
}

void ReleaseHeldBalls(GAME_ACTOR* a) {
  for (GAME_BALL* ball = Ball_GetFirstBall(); ball; ball = ball->next)
    if (ball->holder == a) Ball_ReleaseFromHolder(ball, kReleaseState);
}

int32_t Holds(const GAME_ACTOR* a) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball && ball->holder == a;
}

}  // namespace arena_scene_rows_local

namespace ASR = arena_scene_rows_local;

const BEHAVIOR_DESC BEHAVIOR_ACTOR_GO_TO = {&Behavior_UpdateActorGoTo, nullptr, 0, &BEHAVIOR_ACTOR_GO_TO};
const BEHAVIOR_DESC BEHAVIOR_GO_TO_KIND_STAND = {&Behavior_UpdateGoToKindStand, nullptr, 0, &BEHAVIOR_GO_TO_KIND_STAND};
const BEHAVIOR_DESC BEHAVIOR_ESCORT = {&Behavior_UpdateEscort, nullptr, 0, &BEHAVIOR_ESCORT};
const BEHAVIOR_DESC BEHAVIOR_SCENE_WALK = {&Behavior_UpdateSceneWalk, nullptr, 0, &BEHAVIOR_SCENE_WALK};
const BEHAVIOR_DESC BEHAVIOR_WALK_EASED = {&Behavior_UpdateWalkEased, nullptr, 0, &BEHAVIOR_WALK_EASED};
const BEHAVIOR_DESC BEHAVIOR_GO_TO_BENCH_SEAT = {&Behavior_UpdateGoToBenchSeat, nullptr, 0, &BEHAVIOR_GO_TO_BENCH_SEAT};
const BEHAVIOR_DESC BEHAVIOR_HOLD_THEN_MOVE = {&Behavior_UpdateHoldThenMove, nullptr, 0, &BEHAVIOR_HOLD_THEN_MOVE};

void Behavior_SetArenaServices(const BEHAVIOR_ARENA_SERVICES* services) {
  ASR::services = services ? *services : BEHAVIOR_ARENA_SERVICES{};
}
const BEHAVIOR_ARENA_SERVICES& Behavior_GetArenaServices() { return ASR::services; }

int32_t Behavior_UpdateActorGoTo(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_ACTOR_GO_TO_PARAMS* p = static_cast<BEHAVIOR_ACTOR_GO_TO_PARAMS*>(params);
  const BEHAVIOR_ARENA_SERVICES& s = ASR::services;
  if (ASR::WaitsOnGroup(actor) || ASR::Delaying(&p->delay)) {
    ASR::Stop(actor);
    return BEHAVIOR_STAY;
  }
  if (ASR::StandUpFirst(actor)) return BEHAVIOR_STAY;
  if (actor->kind == ACTOR_KIND_COACH && s.Arena_SetPostWord) s.Arena_SetPostWord(actor);
  // A referee may leave for a free ball (the rules' chase takes players only).
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (actor->kind == ACTOR_KIND_REFEREE && ball && !ball->holder && Rules_TryChaseLooseBall(actor, ball, 2))
    return BEHAVIOR_RUN_AGAIN;
  const float m = ASR::Planar(ASR::Position(actor), p->point);
  if (!p->arrived) {
    const float tolerance =
        (s.GameMode_GetSceneDistance ? s.GameMode_GetSceneDistance() : 0.0f) * ASR::kInchesPerFoot * ASR::kCmPerInch;
    const float speed = actor->kind == ACTOR_KIND_REFEREE ? BEHAVIOR_GO_TO_REFEREE_SPEED : BEHAVIOR_GO_TO_SPEED;
    const int32_t reached = Rules_SteerActorTo(actor, p->point, speed, tolerance);
    if (!reached || Anim_GetStateCategory(actor) == ASR::kSyncedCategory) {
      if (actor->kind == ACTOR_KIND_MASCOT && m > BEHAVIOR_GO_TO_FAR && !ASR::ShowMode())
        Behavior_WriteRequestedMove(actor->controller, BEHAVIOR_GO_TO_FAR_MOVE);
      if (actor->kind == ACTOR_KIND_CHEERLEADER && !p->court_move && Player_IsInsideCourt(ASR::Position(actor), 0.0f)) {
        Behavior_WriteRequestedMove(actor->controller, BEHAVIOR_GO_TO_COURT_MOVE);
        p->court_move = 1;
      }
      return BEHAVIOR_STAY;
    }
    p->arrived = 1;
  }
  const float radius = actor->kind != ACTOR_KIND_MASCOT ? BEHAVIOR_ARRIVAL_RADIUS
                       : ASR::ShowMode()                ? BEHAVIOR_ARRIVAL_RADIUS_SHOW
                                                        : BEHAVIOR_ARRIVAL_RADIUS_KIND7;
  if (m > radius) {
    p->arrived = 0;
    return BEHAVIOR_STAY;
  }
  ASR::Stop(actor);
  ASR::Gaze(actor, BEHAVIOR_GO_TO_GAZE_MODE);
  if ((actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_BENCH || actor->kind == ACTOR_KIND_SECOND_COACH) &&
      s.Behavior_RunArrivalStep)
    s.Behavior_RunArrivalStep(actor, actor->team);
  if (p->end) return BEHAVIOR_POP;
  if (ASR::Now() <= p->next_action || ASR::Holds(actor)) return BEHAVIOR_STAY;
  const int32_t called =
      p->callback && s.Behavior_RunArrivalCallback && s.Behavior_RunArrivalCallback(actor, p->callback, p->callback_words);
  const int32_t state = GameType_GetCurrentStateId();
  if (!called && (state == GAME_STATE_DEAD_BALL || state == GAME_STATE_LIVE) &&
      (actor->kind == ACTOR_KIND_CHEERLEADER || actor->kind == ACTOR_KIND_MASCOT) && s.Arena_ReturnToPost)
    s.Arena_ReturnToPost(actor);
  // The next scene action while repeats remain; none started, none comes.
  float next = 0.0f;
  if (p->repeats > 0) {
    --p->repeats;
    if (s.MultiAnim_StartNextSceneAction) next = s.MultiAnim_StartNextSceneAction(actor, params);
  }
  p->next_action = next > 0.0f ? ASR::Now() + next : FLT_MAX;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateGoToKindStand(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_KIND_STAND_PARAMS* p = static_cast<BEHAVIOR_KIND_STAND_PARAMS*>(params);
  ASR::Stop(actor);
  if (ASR::WaitsOnGroup(actor) || ASR::Delaying(&p->delay)) return BEHAVIOR_STAY;
  if (ASR::StandUpFirst(actor)) return BEHAVIOR_STAY;
  if (!p->ready) return BEHAVIOR_POP;
  float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  int32_t heading = 0;
  const int32_t found = Player_GetKindStandPosition(actor, point, &heading);
  if ((!found || Util_Hypot(point[0], point[2]) < ASR::kStandFallback) && actor->team)
    for (int32_t k = 0; k < 4; ++k) point[k] = actor->team->bench_centre[k];
  if (ASR::Planar(ASR::Position(actor), point) < p->distance) return BEHAVIOR_POP;
  Rules_SteerActorTo(actor, point, BEHAVIOR_GO_TO_SPEED, 0.0f, 2);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateEscort(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_ESCORT_PARAMS* p = static_cast<BEHAVIOR_ESCORT_PARAMS*>(params);
  GAME_ACTOR* escorted = p->escorted;
  const BEHAVIOR_ENTRY* entry = escorted ? Behavior_FindEntry(escorted, &BEHAVIOR_ACTOR_GO_TO) : nullptr;
  if (!entry) return BEHAVIOR_POP;
  if (ASR::Delaying(&p->delay)) {
    ASR::Stop(actor);
    return BEHAVIOR_STAY;
  }
  if (ASR::StandUpFirst(actor)) return BEHAVIOR_STAY;
  // The goal: 182.88 cm from the escorted actor's entry point toward him.
  const float* e = static_cast<const BEHAVIOR_ACTOR_GO_TO_PARAMS*>(static_cast<const void*>(entry->params))->point;
  const float* him = ASR::Position(escorted);
  const float away = ASR::Planar(him, e);
  if (away < BEHAVIOR_ESCORT_DISTANCE) return BEHAVIOR_POP;
  const float goal[4] = {e[0] + (him[0] - e[0]) / away * BEHAVIOR_ESCORT_DISTANCE, 0.0f,
                         e[2] + (him[2] - e[2]) / away * BEHAVIOR_ESCORT_DISTANCE, 1.0f};
  const float speed = ASR::Planar(ASR::Position(actor), goal) < BEHAVIOR_ESCORT_DISTANCE ? BEHAVIOR_ESCORT_NEAR_SPEED
                                                                                           : BEHAVIOR_ESCORT_FAR_SPEED;
  if (!Rules_SteerActorTo(actor, goal, speed, BEHAVIOR_ESCORT_TOLERANCE)) return BEHAVIOR_STAY;
  if (ACTOR_CONTROLLER* c = actor->controller) {
    c->buttons &= ~ASR::kEscortReleased;
    c->stick_angle = player_geometry_inline::AngleTo(ASR::Position(actor), him);
    c->stick_magnitude = BEHAVIOR_ESCORT_FACING_SPEED;
  }
  const BEHAVIOR_ARENA_SERVICES& s = ASR::services;
  return s.Behavior_IsEscortDone && s.Behavior_IsEscortDone(actor, escorted) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

int32_t Behavior_UpdateSceneWalk(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_SCENE_WALK_PARAMS* p = static_cast<BEHAVIOR_SCENE_WALK_PARAMS*>(params);
  if (ACTOR_CONTROLLER* c = actor->controller) {
    c->stick_magnitude = 0.0f;
    c->buttons &= ~ASR::kSprint;
  }
  if (Behavior_IsDeadBallBusy(actor)) return BEHAVIOR_STAY;
  if (p->started) return BEHAVIOR_POP;
  p->countdown -= GameTimer_GetLastStep();
  if (p->countdown <= 0.0f) return BEHAVIOR_POP;
  if (actor->anim_state && (actor->anim_state->flag_word1 & ASR::kAnimationBusy)) return BEHAVIOR_STAY;
  ASR::ReleaseHeldBalls(actor);
  const int32_t category = Anim_GetStateCategory(actor);
  const BEHAVIOR_ARENA_SERVICES& s = ASR::services;
  if (category == 0x36 || category == 0x37 || !s.MultiAnim_MayStartSceneAction ||
      !s.MultiAnim_MayStartSceneAction(actor))
    return BEHAVIOR_STAY;
  if (p->action) {
    p->started = s.Anim_StartSceneAction ? s.Anim_StartSceneAction(actor, p->action) : 0;
    p->action = 0;
  } else {
    p->started = s.GameType_StartSceneAction ? s.GameType_StartSceneAction(actor) : 0;
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateWalkEased(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_WALK_EASED_PARAMS* p = static_cast<BEHAVIOR_WALK_EASED_PARAMS*>(params);
  const float now = ASR::Now();
  float target = BEHAVIOR_EASED_SPEED;
  if (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL && Rules_GetState()->inbound_phase == ASR::kThrowInPhase &&
      now - p->start_time > ASR::kEasedThrowInDelay &&
      ASR::Planar(ASR::Position(actor), p->point) > ASR::kEasedThrowInDistance)
    target = BEHAVIOR_EASED_THROW_IN_SPEED;
  // A third of the difference a second, never past the target.
  const float step = (target - p->magnitude) / BEHAVIOR_EASED_TIME * GameTimer_GetLastStep();
  p->magnitude = std::fabs(step) >= std::fabs(target - p->magnitude) ? target : p->magnitude + step;
  Rules_SteerActorTo(actor, p->point, p->magnitude, BEHAVIOR_EASED_TOLERANCE);
  ASR::ReleaseHeldBalls(actor);
  ASR::Gaze(actor, BEHAVIOR_WALK_GAZE_MODE);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateGoToBenchSeat(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_BENCH_SEAT_PARAMS* p = static_cast<BEHAVIOR_BENCH_SEAT_PARAMS*>(params);
  const ACTOR_VENUE_SERVICES& venue = Actor_GetVenueServices();
  const int32_t side = actor->team ? actor->team->side_index : -1;
  if (side < 0 || p->seat < 0 || p->seat >= venue.bench_marker_count(side)) {
    ASR::Stop(actor);
    return BEHAVIOR_STAY;
  }
  float seat[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  venue.bench_marker(side, p->seat, seat);
  const float speed = actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_BENCH ? BEHAVIOR_SEAT_PLAYER_SPEED
                                                                                          : BEHAVIOR_SEAT_SPEED;
  // Walks on and turns toward the seat while facing away from it by 1820 or
  // more; near and facing it, he stands.
  const int32_t angle = player_geometry_inline::AngleTo(ASR::Position(actor), seat);
  const int32_t gap = std::abs(static_cast<int16_t>(static_cast<uint16_t>(Anim_GetActorFacing(actor) - angle)));
  if (Rules_SteerActorTo(actor, seat, speed, ASR::kSeatTolerance) && gap >= BEHAVIOR_SEAT_TURN && actor->controller) {
    actor->controller->stick_angle = angle;
    actor->controller->stick_magnitude = speed;
  }
  ASR::Gaze(actor, BEHAVIOR_WALK_GAZE_MODE);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateHoldThenMove(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_HOLD_MOVE_PARAMS* p = static_cast<BEHAVIOR_HOLD_MOVE_PARAMS*>(params);
  if (ACTOR_CONTROLLER* c = actor->controller) {
    c->buttons &= ~0x7u;
    c->stick_magnitude = 0.0f;
  }
  if (actor->anim_state) actor->anim_state->flag_word1 |= BEHAVIOR_HOLD_ANIM_FLAG;
  if (!Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  if (p->requested) return Anim_GetStateCategory(actor) == BEHAVIOR_HOLD_MOVE_CATEGORY ? BEHAVIOR_POP : BEHAVIOR_STAY;
  if (ASR::Now() >= p->time) {
    Behavior_WriteRequestedMove(actor->controller, BEHAVIOR_HOLD_MOVE);
    p->requested = 1;
  }
  return BEHAVIOR_STAY;
}

BEHAVIOR_ENTRY* Behavior_PushActorGoTo(GAME_ACTOR* actor, const float point[4], int32_t heading, float delay,
                                       int32_t repeats) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &BEHAVIOR_ACTOR_GO_TO, BEHAVIOR_PRESENCE_NONE).entry;
  BEHAVIOR_ACTOR_GO_TO_PARAMS* p = Behavior_GetParams<BEHAVIOR_ACTOR_GO_TO_PARAMS>(e);
  if (!p || !point) return e;
  for (int32_t k = 0; k < 4; ++k) p->point[k] = point[k];
  p->heading = heading;
  p->delay = delay;
  p->repeats = repeats;
  p->next_action = ASR::Now();
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushGoToKindStand(GAME_ACTOR* actor, float delay, float distance) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &BEHAVIOR_GO_TO_KIND_STAND, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutFloat(e, 0, delay);
  Behavior_PutWord(e, 1, 1);
  Behavior_PutFloat(e, 2, distance);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushEscort(GAME_ACTOR* actor, GAME_ACTOR* escorted, float delay) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &BEHAVIOR_ESCORT, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutFloat(e, 28, delay);
  Behavior_PutActor(e, 41, escorted);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushWalkEased(GAME_ACTOR* actor, const float point[4]) {
  const float magnitude = actor && actor->controller ? actor->controller->stick_magnitude : 0.0f;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &BEHAVIOR_WALK_EASED, BEHAVIOR_PRESENCE_NONE).entry;
  if (point) Behavior_PutPoint(e, 0, point);
  Behavior_PutFloat(e, 4, ASR::Now());
  Behavior_PutFloat(e, 5, magnitude);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushGoToBenchSeat(GAME_ACTOR* actor, int32_t seat) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &BEHAVIOR_GO_TO_BENCH_SEAT, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutWord(e, 0, seat);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushHoldThenMove(GAME_ACTOR* actor, float time) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &BEHAVIOR_HOLD_THEN_MOVE, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutFloat(e, 0, time);
  Behavior_PutWord(e, 1, 0);
  return e;
}
