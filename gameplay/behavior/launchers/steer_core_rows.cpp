#include "gameplay/behavior/launchers/steer_core_rows.h"

#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/decisions/off_ball_routes.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/behavior/modules/placement_routines.h"
#include "gameplay/behavior/restarts/restart_hold_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/hooks/scene_services.h"
#include "gameplay/multianim/ball/ball_gather.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"

namespace steer_core_rows_local {

constexpr int32_t kStepCategory = 0x3e;
constexpr int32_t kLiveState = 10;
constexpr float kInboundPassDelay = 0.35f;
constexpr int32_t kInboundPassMove = 123;
constexpr float kSlowWalkTime = 2.0f;

float Now() { return GameTimer_GetRootSeconds(); }
float Step() { return GameTimer_GetLastStep(); }
float* Words(void* params) { return static_cast<float*>(params); }
int32_t& Int(void* params, int32_t word) { return static_cast<int32_t*>(params)[word]; }
float& Flt(void* params, int32_t word) { return static_cast<float*>(params)[word]; }
GAME_ACTOR* ActorAt(void* params, int32_t word) { return Behavior_WordActor(static_cast<uint32_t*>(params)[word]); }

void Stop(GAME_ACTOR* a) {
  if (a && a->controller) a->controller->stick_magnitude = 0.0f;
}
void Request(GAME_ACTOR* a, int32_t move) {
  if (a) Behavior_WriteRequestedMove(a->controller, move);
}
int32_t Arrived(GAME_ACTOR* a, const float point[4], float speed, float tolerance) {
  return Rules_SteerActorTo(a, point, speed, tolerance) == RULES_STEER_ARRIVED ? 1 : 0;
}
// A walk: the steer's heading at a walking stick.
int32_t Walk(GAME_ACTOR* a, const float point[4], float tolerance) {
  if (Arrived(a, point, 1.0f, tolerance)) return 1;
  if (a->controller && a->controller->stick_magnitude > BEHAVIOR_WALK_STICK)
    a->controller->stick_magnitude = BEHAVIOR_WALK_STICK;
  return 0;
}
void Point(float out[4], float x, float z) {
  out[0] = x, out[1] = 0.0f, out[2] = z, out[3] = 1.0f;
}

// The route's target in court coordinates.
void RouteTarget(const GAME_ACTOR* a, const BEHAVIOR_ROUTE_RECORD* r, float out[4]) {
  Behavior_RouteFramePointToCourt(r->p3, r->kind, Behavior_GetTeamDirection(a), out);
}

}  // namespace steer_core_rows_local

namespace SCR = steer_core_rows_local;

// w0 the caller's data, v(4) the spot it was placed on: it walks up to the
// game type's aim point.
int32_t Behavior_UpdateApproachPoint(GAME_ACTOR* actor, void*) {
  float aim[4];
  if (!actor || !GameType_GetAimPoint(aim)) return BEHAVIOR_POP;
  return SCR::Arrived(actor, aim, 1.0f, BEHAVIOR_APPROACH_ARRIVAL) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

// v(0) the point, w4 the facing, w5 near, w6 far, w7 the step started.
int32_t Behavior_UpdateApproachThenStep(GAME_ACTOR* actor, void* params) {
  if (!actor || !actor->physics) return BEHAVIOR_POP;
  float* p = SCR::Words(params);
  if (SCR::Int(params, 7)) {
    Behavior_ReleaseControls(actor);
    return Anim_GetStateCategory(actor) == SCR::kStepCategory ? BEHAVIOR_STAY : BEHAVIOR_POP;
  }
  const float d = Player_GetDistanceToPoint(actor, p);
  if (d >= SCR::Flt(params, 5) && d <= SCR::Flt(params, 6) && Actor_StepToPoint(actor, p, SCR::Int(params, 4), 0)) {
    SCR::Int(params, 7) = 1;
    Behavior_ReleaseControls(actor);
    return BEHAVIOR_STAY;
  }
  Rules_SteerActorTo(actor, p, 1.0f, 0.0f);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateSteerWithin6096(GAME_ACTOR* actor, void* params) {
  if (!actor) return BEHAVIOR_POP;
  return SCR::Arrived(actor, SCR::Words(params), 1.0f, BEHAVIOR_NEAR_SPOT_ARRIVAL) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

// The route record from word 0; once the curve runs out the runner heads
// for the kind's end spot and is done within 304.8 of it.
int32_t Behavior_UpdateSteerNearBasket(GAME_ACTOR* actor, void* params) {
  if (!actor || !actor->physics) return BEHAVIOR_POP;
  BEHAVIOR_ROUTE_RECORD* r = static_cast<BEHAVIOR_ROUTE_RECORD*>(params);
  if (r->stage < 2) Behavior_StepCutRoute(r, actor, r->kind);
  if (r->stage >= 2 && r->done != 2) Behavior_HeadForRouteEndSpot(r);
  float target[4];
  SCR::RouteTarget(actor, r, target);
  if (r->stage >= 2 && SCR::Arrived(actor, target, 1.0f, BEHAVIOR_APPROACH_ARRIVAL)) return BEHAVIOR_POP;
  if (r->stage < 2) Rules_SteerActorTo(actor, target, 1.0f, 0.0f);
  Behavior_SetRouteRunControl(actor, r, r->kind, target);
  return BEHAVIOR_STAY;
}

// v(0) the spot, held inside the court lines.
int32_t Behavior_UpdateSteerToGivenSpot(GAME_ACTOR* actor, void* params) {
  if (!actor) return BEHAVIOR_POP;
  float spot[4];
  for (int32_t i = 0; i < 4; ++i) spot[i] = SCR::Words(params)[i];
  Rules_KeepInsideCourt(spot, 0.0f);
  return SCR::Arrived(actor, spot, 1.0f, 0.0f) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

// v(0) the offset from the ball handler (its z already turned to the
// team's attack direction); ends when nobody handles the ball.
int32_t Behavior_UpdateSteerByBallHandler(GAME_ACTOR* actor, void* params) {
  GAME_ACTOR* handler = Actor_GetBallHandler();
  if (!actor || !handler || handler == actor || !handler->physics) return BEHAVIOR_POP;
  const float* o = SCR::Words(params);
  const float* h = handler->physics->position;
  float spot[4];
  SCR::Point(spot, h[0] + o[0], h[2] + o[2]);
  Rules_KeepInsideCourt(spot, 0.0f);
  Rules_SteerActorTo(actor, spot, 1.0f, 0.0f);
  return BEHAVIOR_STAY;
}

// v(0) the ball's spot, w4 the stick; done once anyone holds the ball.
int32_t Behavior_UpdateSteerToFloorBall(GAME_ACTOR* actor, void* params) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!actor || !ball || ball->holder) return BEHAVIOR_POP;
  const int32_t category = Anim_GetStateCategory(actor);
  if (category != 20 && category != 21) MultiAnim_StartBallGather(actor, ball, 0, 1.0f);
  Rules_SteerActorTo(actor, SCR::Words(params), SCR::Flt(params, 4), 0.0f);
  return BEHAVIOR_STAY;
}

// The route record from word 0 (initialised by the launcher, its target
// P3, words 12-15, the slot's end spot). The route on the ball's side
// starts at the first update and moves P3 along its curve; the runner is
// done at the curve's end.
int32_t Behavior_UpdateSteerBySlotSpot(GAME_ACTOR* actor, void* params) {
  if (!actor || !actor->physics) return BEHAVIOR_POP;
  BEHAVIOR_ROUTE_RECORD* r = static_cast<BEHAVIOR_ROUTE_RECORD*>(params);
  if (r->p2[3] == 0.0f) Behavior_StartRouteOnBallSide(r, actor);
  float frame[4];
  Behavior_ToRouteFrame(actor, r->kind, actor->physics->position, frame);
  if (r->stage < 2 && Behavior_AdvanceRouteTarget(r, frame, actor)) r->stage = 2;
  float target[4];
  SCR::RouteTarget(actor, r, target);
  if (SCR::Arrived(actor, target, 1.0f, 0.0f) && r->stage >= 2) return BEHAVIOR_POP;
  Behavior_SetRouteRunControl(actor, r, r->kind, target);
  return BEHAVIOR_STAY;
}

// The box-out steer: words 0-6 the steer block; the spot of a slot other
// than 4 comes from Behavior_GetSteerSlotSpot, slot 4 keeps the spot the
// launcher gave. It holds the spot once there.
int32_t Behavior_UpdateSteerNoFlag(GAME_ACTOR* actor, void* params) {
  if (!actor) return BEHAVIOR_POP;
  BEHAVIOR_STEER_SLOT_BLOCK* b = static_cast<BEHAVIOR_STEER_SLOT_BLOCK*>(params);
  if (b->slot != 4) Behavior_GetSteerSlotSpot(b);
  Rules_SteerActorTo(actor, b->spot, 1.0f, 0.0f);
  return BEHAVIOR_STAY;
}

// v(0) the point, steered at stick 0.8.
int32_t Behavior_UpdateSteerAt08(GAME_ACTOR* actor, void* params) {
  if (!actor) return BEHAVIOR_POP;
  return SCR::Arrived(actor, SCR::Words(params), BEHAVIOR_SLOW_STEER_STICK, 0.0f) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

// w0-w3 the cut's point, w4 the caller's value; w5 (zero at the push)
// counts the time waited.
int32_t Behavior_UpdateDelayedSteer(GAME_ACTOR* actor, void* params) {
  if (!actor) return BEHAVIOR_POP;
  float& waited = SCR::Flt(params, 5);
  if (waited < BEHAVIOR_INBOUND_CUT_DELAY) {
    waited += SCR::Step();
    SCR::Stop(actor);
    return BEHAVIOR_STAY;
  }
  return SCR::Arrived(actor, SCR::Words(params), 1.0f, 0.0f) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

// The inbound receiver: to the point of w0-w3, where he waits for the
// ball; done once he holds it.
int32_t Behavior_UpdateAssignmentPositioning(GAME_ACTOR* actor, void* params) {
  if (!actor || Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  Rules_SteerActorTo(actor, SCR::Words(params), 1.0f, 0.0f);
  return BEHAVIOR_STAY;
}

// Walks on at stick 0.8 along the stick's heading; w0 (zero at the push)
// counts the two seconds.
int32_t Behavior_UpdateSlowWalkTwoSeconds(GAME_ACTOR* actor, void* params) {
  if (!actor || !actor->controller) return BEHAVIOR_POP;
  float& walked = SCR::Flt(params, 0);
  if (walked >= SCR::kSlowWalkTime) return BEHAVIOR_POP;
  walked += SCR::Step();
  actor->controller->stick_magnitude = BEHAVIOR_SLOW_STEER_STICK;
  return BEHAVIOR_STAY;
}

// v(0) the inbound spot, w4 the facing into the court, w5 1 while walking
// (0 idle). At the spot he stands facing the court until the inbound code
// replaces him.
int32_t Behavior_UpdateWalkToPoint4572(GAME_ACTOR* actor, void* params) {
  if (!actor) return BEHAVIOR_POP;
  if (SCR::Walk(actor, SCR::Words(params), BEHAVIOR_INBOUND_SPOT_ARRIVAL)) {
    SCR::Int(params, 5) = 0;
    if (actor->controller) actor->controller->stick_angle = SCR::Int(params, 4) & 0xFFFF;
    return BEHAVIOR_STAY;
  }
  SCR::Int(params, 5) = 1;
  return BEHAVIOR_STAY;
}

// v(0) the spot, w13 the time the walk may start.
int32_t Behavior_UpdateWalkToSetSpot(GAME_ACTOR* actor, void* params) {
  if (!actor) return BEHAVIOR_POP;
  if (SCR::Now() < SCR::Flt(params, 13)) {
    SCR::Stop(actor);
    return BEHAVIOR_STAY;
  }
  return SCR::Walk(actor, SCR::Words(params), 0.0f) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

// w3 the time the wait ends.
int32_t Behavior_UpdateWaitNoExit(GAME_ACTOR* actor, void* params) {
  if (!actor) return BEHAVIOR_POP;
  Behavior_ReleaseControls(actor);
  return SCR::Now() >= SCR::Flt(params, 3) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

// Back toward the assigned man whenever farther than 914.4 from him.
int32_t Behavior_UpdateStayNearAssignment(GAME_ACTOR* actor, void*) {
  if (!actor) return BEHAVIOR_POP;
  const GAME_ACTOR* mark = actor->assignment;
  if (!mark || !mark->physics) {
    SCR::Stop(actor);
    return BEHAVIOR_STAY;
  }
  Rules_SteerActorTo(actor, mark->physics->position, 1.0f, BEHAVIOR_ASSIGNMENT_REACH);
  return BEHAVIOR_STAY;
}

// w0 the target, v(4) where the drive began: a drive at the attacked
// basket, done once in the lane; it pops every entry above its own too.
int32_t Behavior_UpdateLaneApproachPopSelf(GAME_ACTOR* actor, void* params) {
  if (!actor || !actor->behavior_stack) return BEHAVIOR_POP;
  if (Rules_IsActorInLane(actor, 0.0f)) {
    BEHAVIOR_STACK* s = actor->behavior_stack;
    for (int32_t i = s->count - 1; i >= 0; --i)
      if (s->entries[i].params == params) {
        Behavior_PopToLevel(actor, i);
        return BEHAVIOR_STAY;
      }
    return BEHAVIOR_POP;
  }
  float basket[4];
  Behavior_GetOwnBasket(actor, basket);
  Rules_SteerActorTo(actor, basket, 1.0f, 0.0f);
  return BEHAVIOR_STAY;
}

// The screen: to the spot of v(0), then held there until the screen ends.
int32_t Behavior_UpdateMultiStepPinnedPush(GAME_ACTOR* actor, void* params) {
  if (!actor) return BEHAVIOR_POP;
  if (Behavior_ShouldEndScreen(actor, params)) return BEHAVIOR_POP;
  Rules_SteerActorTo(actor, SCR::Words(params), 1.0f, 0.0f);
  return BEHAVIOR_STAY;
}

// The inbounder holds the ball 0.35 s (w8, zero at the push, counts it),
// then passes in (move 123); once the ball has left him he follows it.
int32_t Behavior_UpdateTimedMove123(GAME_ACTOR* actor, void* params) {
  if (!actor) return BEHAVIOR_POP;
  SCR::Stop(actor);
  float& held = SCR::Flt(params, 8);
  if (!Actor_IsHoldingBall(actor)) {
    if (held < SCR::kInboundPassDelay) return BEHAVIOR_STAY;
    Behavior_PopOne(actor);
    Behavior_PushInboundChase(actor);
    return BEHAVIOR_STAY;
  }
  held += SCR::Step();
  if (held >= SCR::kInboundPassDelay) SCR::Request(actor, SCR::kInboundPassMove);
  return BEHAVIOR_STAY;
}

// A referee to his restart spot (v(0), facing w4); done once the restart
// may go ahead or 30 s after the push (w6).
int32_t Behavior_UpdateContestWithEvent(GAME_ACTOR* actor, void* params) {
  if (!actor) return BEHAVIOR_POP;
  if (Behavior_IsRestartReady(actor, params) || SCR::Now() >= SCR::Flt(params, 6)) return BEHAVIOR_POP;
  if (SCR::Arrived(actor, SCR::Words(params), 1.0f, 0.0f) && actor->controller)
    actor->controller->stick_angle = SCR::Int(params, 4) & 0xFFFF;
  return BEHAVIOR_STAY;
}

// A referee stands with his signal while the ball is dead: outside live
// play, after a made basket, or while the rules' dead-ball flags or flow
// hold it.
int32_t Behavior_UpdateWhistleReaction(GAME_ACTOR* actor, void*) {
  if (!actor) return BEHAVIOR_POP;
  const RULES_STATE* r = Rules_GetState();
  const bool dead = GameType_GetCurrentStateId() != SCR::kLiveState || r->made_basket || r->dead_ball ||
                    r->dead_ball_state != 0;
  if (!dead) return BEHAVIOR_POP;
  SCR::Stop(actor);
  return BEHAVIOR_STAY;
}

// Rows whose behaviour is not known well enough to build keep the stay
// update (SteerAfterEvent: no point or event;
// TurnToward: no rule between its moves 5 and 7; TimedMoveAway: no
// direction or group; PinnedEntry and ShortPinnedHold: no hold length or
// entry; MultiAnimWait: no step table; MultiAnimPairRowA: no rule between
// its two chances; MultiAnimPairRowB: no test for the end of its pair).
const BEHAVIOR_DESC Behavior_ApproachPoint = {Behavior_UpdateApproachPoint, Behavior_ExitAssist40000Mask, 0, &Behavior_ApproachPoint};
const BEHAVIOR_DESC Behavior_ApproachThenStep = {Behavior_UpdateApproachThenStep, nullptr, 0, &Behavior_ApproachThenStep};
const BEHAVIOR_DESC Behavior_AssignmentPositioning = {Behavior_UpdateAssignmentPositioning, Behavior_ExitClearStateBitsIdle, 0, &Behavior_AssignmentPositioning};
const BEHAVIOR_DESC Behavior_ContestWithEvent = {Behavior_UpdateContestWithEvent, nullptr, 0, &Behavior_ContestWithEvent};
const BEHAVIOR_DESC Behavior_DelayedSteer = {Behavior_UpdateDelayedSteer, Behavior_ExitClearStateBits, 0, &Behavior_DelayedSteer};
const BEHAVIOR_DESC Behavior_LaneApproachPopSelf = {Behavior_UpdateLaneApproachPopSelf, Behavior_ExitSlotState4, 0, &Behavior_LaneApproachPopSelf};
const BEHAVIOR_DESC Behavior_MultiAnimWait = {Behavior_StayUpdate, nullptr, 0, &Behavior_MultiAnimWait};
const BEHAVIOR_DESC Behavior_MultiStepPinnedPush = {Behavior_UpdateMultiStepPinnedPush, Behavior_ExitMultiStepPinnedPush, 0, &Behavior_MultiStepPinnedPush};
const BEHAVIOR_DESC Behavior_PinnedEntry = {Behavior_StayUpdate, Behavior_ExitPinnedEntry, 0, &Behavior_PinnedEntry};
const BEHAVIOR_DESC Behavior_ShortPinnedHold = {Behavior_StayUpdate, Behavior_ExitSlotState3, 0, &Behavior_ShortPinnedHold};
const BEHAVIOR_DESC Behavior_SlowWalkTwoSeconds = {Behavior_UpdateSlowWalkTwoSeconds, Behavior_ExitClearRaceGlobal, 0, &Behavior_SlowWalkTwoSeconds};
const BEHAVIOR_DESC Behavior_StayNearAssignment = {Behavior_UpdateStayNearAssignment, nullptr, 0, &Behavior_StayNearAssignment};
const BEHAVIOR_DESC Behavior_SteerAfterEvent = {Behavior_StayUpdate, nullptr, 0, &Behavior_SteerAfterEvent};
const BEHAVIOR_DESC Behavior_SteerByBallHandler = {Behavior_UpdateSteerByBallHandler, nullptr, 0, &Behavior_SteerByBallHandler};
const BEHAVIOR_DESC Behavior_SteerNearBasket = {Behavior_UpdateSteerNearBasket, Behavior_ExitClearHint, 0, &Behavior_SteerNearBasket};
const BEHAVIOR_DESC Behavior_SteerToFloorBall = {Behavior_UpdateSteerToFloorBall, Behavior_ExitClearAssist2, 0, &Behavior_SteerToFloorBall};
const BEHAVIOR_DESC Behavior_SteerToGivenSpot = {Behavior_UpdateSteerToGivenSpot, nullptr, 0, &Behavior_SteerToGivenSpot};
const BEHAVIOR_DESC Behavior_SteerWithin6096 = {Behavior_UpdateSteerWithin6096, Behavior_ExitClearAssist2, 0, &Behavior_SteerWithin6096};
const BEHAVIOR_DESC Behavior_SteerBySlotSpot = {Behavior_UpdateSteerBySlotSpot, Behavior_ExitClearHint, 0, &Behavior_SteerBySlotSpot};
const BEHAVIOR_DESC Behavior_SteerNoFlag = {Behavior_UpdateSteerNoFlag, nullptr, 0, &Behavior_SteerNoFlag};
const BEHAVIOR_DESC Behavior_SteerAt08 = {Behavior_UpdateSteerAt08, Behavior_ExitClearAllStateBit5, 0, &Behavior_SteerAt08};
const BEHAVIOR_DESC Behavior_TurnToward = {Behavior_StayUpdate, nullptr, 0, &Behavior_TurnToward};
const BEHAVIOR_DESC Behavior_TimedMove123 = {Behavior_UpdateTimedMove123, Behavior_ExitClearStateBitsStop, 0, &Behavior_TimedMove123};
const BEHAVIOR_DESC Behavior_TimedMoveAway = {Behavior_StayUpdate, nullptr, 0, &Behavior_TimedMoveAway};
const BEHAVIOR_DESC Behavior_WaitNoExit = {Behavior_UpdateWaitNoExit, nullptr, 0, &Behavior_WaitNoExit};
const BEHAVIOR_DESC Behavior_WalkToPoint4572 = {Behavior_UpdateWalkToPoint4572, Behavior_ExitClearStateBit30, 0, &Behavior_WalkToPoint4572};
const BEHAVIOR_DESC Behavior_WalkToSetSpot = {Behavior_UpdateWalkToSetSpot, nullptr, 0, &Behavior_WalkToSetSpot};
const BEHAVIOR_DESC Behavior_MultiAnimPairRowA = {Behavior_StayUpdate, nullptr, 0, &Behavior_MultiAnimPairRowA};
const BEHAVIOR_DESC Behavior_MultiAnimPairRowB = {Behavior_StayUpdate, nullptr, 0, &Behavior_MultiAnimPairRowB};
const BEHAVIOR_DESC Behavior_WhistleReaction = {Behavior_UpdateWhistleReaction, nullptr, 0, &Behavior_WhistleReaction};
