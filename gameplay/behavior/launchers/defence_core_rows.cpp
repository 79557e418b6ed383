#include "gameplay/behavior/launchers/defence_core_rows.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/contact/contact_releases.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/decisions/off_ball_routes.h"
#include "gameplay/behavior/restarts/restart_hold_rows.h"
#include "gameplay/behavior/stack/small_behaviors.h"
#include "gameplay/multianim/ball/ball_gather.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/court/rules_court.h"

namespace defence_core_rows_local {

constexpr float kLaneHalfWidth = 243.84f;
constexpr float kBasketZ = 1274.445f;
constexpr float kOntoBall = 1.0f;

float* Words(void* params) { return static_cast<float*>(params); }
BEHAVIOR_DEAD_BALL_WORDS* DeadBall(void* params) { return static_cast<BEHAVIOR_DEAD_BALL_WORDS*>(params); }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
bool Placed(const GAME_ACTOR* a) { return a && a->physics; }

// A ball nobody holds, on the floor or in the air (states 0, 2, 4, 7).
bool IsFree(const GAME_BALL* b) {
  return b && !b->holder && (b->state == 0 || b->state == 2 || b->state == 4 || b->state == 7);
}
void Stop(GAME_ACTOR* a) {
  if (a->controller) a->controller->stick_magnitude = 0.0f;
}
void Face(GAME_ACTOR* a, const float point[4]) {
  if (!a->controller || !Placed(a)) return;
  a->controller->stick_angle =
      static_cast<int32_t>(Util_Atan2Angle16(point[0] - Pos(a)[0], point[2] - Pos(a)[2])) & 0xFFFF;
}
// Two players side by side: their radii and the steer's default arrival.
float ContactDistance(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  return Actor_GetCollisionRadius(a) + Actor_GetCollisionRadius(b) + RULES_STEER_DEFAULT_TOLERANCE;
}
int32_t WalkTo(GAME_ACTOR* a, const float point[4], float tolerance, float stick) {
  if (Rules_SteerActorTo(a, point, 1.0f, tolerance) == RULES_STEER_ARRIVED) return 1;
  if (a->controller && a->controller->stick_magnitude > stick) a->controller->stick_magnitude = stick;
  return 0;
}

// One frame of the chase: to the intercept point, gathering in reach.
void ChaseStep(GAME_ACTOR* a, GAME_BALL* ball) {
  float point[4];
  float t = 0.0f;
  Behavior_ComputeBallIntercept(point, &t, a, ball, a->kind == ACTOR_KIND_PLAYER ? 1 : 0);
  const int32_t category = Anim_GetStateCategory(a);
  if (category != 20 && category != 21) MultiAnim_StartBallGather(a, ball, 0, 1.0f);
  // He runs onto the ball itself, slowing in the steer's near bands so
  // that he does not circle it, until the gather takes it.
  Rules_SteerActorTo(a, point, 1.0f, kOntoBall);
}

// The basket nearer the ball (the one a shot comes off).
void ReboundBasket(const GAME_BALL* ball, float out[4]) {
  out[0] = 0.0f, out[1] = 0.0f, out[3] = 1.0f;
  out[2] = ball && ball->position[2] < 0.0f ? -kBasketZ : kBasketZ;
}

}  // namespace defence_core_rows_local

namespace DCR = defence_core_rows_local;

int32_t Behavior_UpdateInboundChase(GAME_ACTOR* actor, void*) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!DCR::Placed(actor) || !ball) return BEHAVIOR_POP;
  // The follow-up he takes with the ball is not named: the chase ends.
  if (Actor_IsHoldingBall(actor) || ball->holder) return BEHAVIOR_POP_AND_RUN;
  if (DCR::IsFree(ball) && Player_GetDistanceToPoint(actor, ball->position) <= BEHAVIOR_INBOUND_CHASE_REACH)
    DCR::ChaseStep(actor, ball);
  else
    DCR::Stop(actor);
  return BEHAVIOR_STAY;
}

// The chases of ChaseBall2, ChaseBall5 and ChaseWithFacing: after a free
// ball until anybody holds it (their passes name no receiver yet).
int32_t Behavior_UpdateFreeBallChase(GAME_ACTOR* actor, void*) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!DCR::Placed(actor) || !DCR::IsFree(ball)) return BEHAVIOR_POP_AND_RUN;
  DCR::ChaseStep(actor, ball);
  return BEHAVIOR_STAY;
}

// w0 the caller's value. A player who may chase runs after the ball;
// the others wait beside it, outside the lane.
int32_t Behavior_UpdateLooseBallChase(GAME_ACTOR* actor, void*) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!DCR::Placed(actor) || !DCR::IsFree(ball)) return BEHAVIOR_POP_AND_RUN;
  const float d = Player_GetDistanceToPoint(actor, ball->position);
  if (Behavior_MayChaseLooseBall(ball, actor, ball->position, d)) {
    DCR::ChaseStep(actor, ball);
    return BEHAVIOR_STAY;
  }
  const float* a = DCR::Pos(actor);
  const float reach = DCR::ContactDistance(actor, actor);
  float spot[4] = {ball->position[0], 0.0f, ball->position[2], 1.0f};
  if (d > 0.0f) {
    spot[0] += (a[0] - ball->position[0]) * reach / d;
    spot[2] += (a[2] - ball->position[2]) * reach / d;
  }
  if (Rules_IsPointInLane(spot, 0.0f)) spot[0] = std::copysign(DCR::kLaneHalfWidth + reach, spot[0]);
  Rules_SteerActorTo(actor, spot, 1.0f, 0.0f);
  return BEHAVIOR_STAY;
}

// A court-side actor after a loose ball; his stack's flag 0 marks the race.
int32_t Behavior_UpdateRaceForBall(GAME_ACTOR* actor, void*) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!DCR::Placed(actor) || !DCR::IsFree(ball)) return BEHAVIOR_POP_AND_RUN;
  Behavior_SetStackFlag0(actor, 1);
  DCR::ChaseStep(actor, ball);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateRunMove114Chase(GAME_ACTOR* actor, void*) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!DCR::Placed(actor) || !DCR::IsFree(ball)) return BEHAVIOR_POP_AND_RUN;
  DCR::ChaseStep(actor, ball);
  Behavior_WriteRequestedMove(actor->controller, BEHAVIOR_RUN_FLOOR_MOVE);
  return BEHAVIOR_STAY;
}

// v(0) the outlet spot: he waits there and meets the ball in the air;
// done once he holds it or an opponent does.
int32_t Behavior_UpdateMeetPredictedBall(GAME_ACTOR* actor, void* params) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!DCR::Placed(actor) || !ball || Actor_IsHoldingBall(actor)) return BEHAVIOR_POP_AND_RUN;
  if (ball->holder && ball->holder->team != actor->team) return BEHAVIOR_POP_AND_RUN;
  if (DCR::IsFree(ball))
    DCR::ChaseStep(actor, ball);
  else
    Rules_SteerActorTo(actor, DCR::Words(params), 1.0f, 0.0f);
  return BEHAVIOR_STAY;
}

// Under the ball's predicted landing, without reaching for it.
int32_t Behavior_UpdateBallPredictPositioning(GAME_ACTOR* actor, void*) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!DCR::Placed(actor) || !DCR::IsFree(ball)) return BEHAVIOR_POP_AND_RUN;
  float point[4];
  float t = 0.0f;
  Behavior_ComputeBallIntercept(point, &t, actor, ball, 1);
  Rules_SteerActorTo(actor, point, 1.0f, 0.0f);
  return BEHAVIOR_STAY;
}

// w0 the outer and w1 the inner distance from the basket the ball comes
// off: a player inside the ring moves out, one beyond it moves in, along
// his line from the basket.
int32_t Behavior_UpdateReboundSpread(GAME_ACTOR* actor, void* params) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!DCR::Placed(actor) || !DCR::IsFree(ball)) return BEHAVIOR_POP_AND_RUN;
  float basket[4];
  DCR::ReboundBasket(ball, basket);
  const float* a = DCR::Pos(actor);
  const float dx = a[0] - basket[0], dz = a[2] - basket[2];
  const float d = std::sqrt(dx * dx + dz * dz);
  const float outer = DCR::Words(params)[0], inner = DCR::Words(params)[1];
  if (d >= inner && d <= outer) {
    DCR::Stop(actor);
    DCR::Face(actor, basket);
    return BEHAVIOR_STAY;
  }
  const float r = d > outer ? outer : inner;
  float spot[4] = {basket[0], 0.0f, basket[2] + (basket[2] > 0.0f ? -r : r), 1.0f};
  if (d > 0.0f) spot[0] = basket[0] + dx * r / d, spot[2] = basket[2] + dz * r / d;
  Rules_KeepInsideCourt(spot, 0.0f);
  Rules_SteerActorTo(actor, spot, 1.0f, 0.0f);
  return BEHAVIOR_STAY;
}

// ------------------------------------------------- dead ball

// Facing his man, ready to take the ball when the man starts an action.
int32_t Behavior_UpdateDeadBallFaceOpponent(GAME_ACTOR* actor, void* params) {
  if (!DCR::Placed(actor)) return BEHAVIOR_STAY;
  BEHAVIOR_DEAD_BALL_WORDS* w = DCR::DeadBall(params);
  GAME_ACTOR* man = Actor_GetOpponent(actor);
  DCR::Stop(actor);
  if (DCR::Placed(man)) DCR::Face(actor, DCR::Pos(man));
  Behavior_DeadBallTakeThenMove112(actor, man, &w->phase, &w->timer);
  return BEHAVIOR_STAY;
}

// Facing the basket his team attacks, the same take as above.
int32_t Behavior_UpdateDeadBallFaceBasket(GAME_ACTOR* actor, void* params) {
  if (!DCR::Placed(actor)) return BEHAVIOR_STAY;
  BEHAVIOR_DEAD_BALL_WORDS* w = DCR::DeadBall(params);
  float basket[4];
  Player_GetTeamAttackBasket(basket, actor);
  DCR::Stop(actor);
  DCR::Face(actor, basket);
  Behavior_DeadBallTakeThenMove112(actor, Actor_GetOpponent(actor), &w->phase, &w->timer);
  return BEHAVIOR_STAY;
}

// Beside his man, then the move of w10 after the mark's 2 s.
int32_t Behavior_UpdateDeadBallMark(GAME_ACTOR* actor, void* params) {
  if (!DCR::Placed(actor)) return BEHAVIOR_STAY;
  BEHAVIOR_DEAD_BALL_WORDS* w = DCR::DeadBall(params);
  GAME_ACTOR* man = Actor_GetOpponent(actor);
  if (DCR::Placed(man) && DCR::WalkTo(actor, DCR::Pos(man), DCR::ContactDistance(actor, man), BEHAVIOR_DEAD_BALL_WALK_STICK))
    DCR::Face(actor, DCR::Pos(man));
  Behavior_DeadBallMarkStep(&w->timer, w->argument, actor, &w->phase);
  return BEHAVIOR_STAY;
}

// Turns toward the point of v(4) when his man lies well off that line.
int32_t Behavior_UpdateDeadBallWander(GAME_ACTOR* actor, void* params) {
  if (!DCR::Placed(actor)) return BEHAVIOR_STAY;
  BEHAVIOR_DEAD_BALL_WORDS* w = DCR::DeadBall(params);
  if (!Behavior_DeadBallTurnMove94(actor, w->point, Actor_GetOpponent(actor), &w->phase, &w->timer)) DCR::Stop(actor);
  return BEHAVIOR_STAY;
}

// Up to the ball handler and stands beside him.
int32_t Behavior_UpdateDeadBallWalkToHandler(GAME_ACTOR* actor, void*) {
  if (!DCR::Placed(actor)) return BEHAVIOR_STAY;
  GAME_ACTOR* handler = Actor_GetBallHandler();
  if (!DCR::Placed(handler) || handler == actor) {
    DCR::Stop(actor);
    return BEHAVIOR_STAY;
  }
  if (DCR::WalkTo(actor, DCR::Pos(handler), DCR::ContactDistance(actor, handler), BEHAVIOR_DEAD_BALL_WALK_STICK))
    DCR::Face(actor, DCR::Pos(handler));
  return BEHAVIOR_STAY;
}

// Slowly to the point of v(4); done there.
int32_t Behavior_UpdateDeadBallSteer(GAME_ACTOR* actor, void* params) {
  if (!DCR::Placed(actor)) return BEHAVIOR_POP;
  return DCR::WalkTo(actor, DCR::DeadBall(params)->point, 0.0f, BEHAVIOR_DEAD_BALL_SLOW_STICK) ? BEHAVIOR_POP
                                                                                                : BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDeadBallDropBall(GAME_ACTOR* actor, void*) {
  if (!actor) return BEHAVIOR_POP;
  if (Actor_IsHoldingBall(actor)) Ball_DropLoose(actor);
  Behavior_WriteRequestedMove(actor->controller, 0);
  Behavior_ReleaseControls(actor);
  if (actor->controller) actor->controller->stick_magnitude = 0.0f;
  return BEHAVIOR_POP;
}

// DeadBallStand stands as the dead-ball idle does; DeadBallNothing does
// nothing at all. DeadBallPairAnim (a pair record nothing reads yet) and
// MatchedOpponentWindows (no rule for its windows) keep the stay update.
const BEHAVIOR_DESC Behavior_BallPredictPositioning = {Behavior_UpdateBallPredictPositioning, Behavior_ExitPredictCleanup, 0, &Behavior_BallPredictPositioning};
const BEHAVIOR_DESC Behavior_ChaseBall2 = {Behavior_UpdateFreeBallChase, Behavior_ExitRestoreMask, 0, &Behavior_ChaseBall2};
const BEHAVIOR_DESC Behavior_ChaseBall5 = {Behavior_UpdateFreeBallChase, Behavior_ExitMaskClearAssist800, 0, &Behavior_ChaseBall5};
const BEHAVIOR_DESC Behavior_ChaseWithFacing = {Behavior_UpdateFreeBallChase, Behavior_ExitClearButton20Stop, 0, &Behavior_ChaseWithFacing};
const BEHAVIOR_DESC Behavior_InboundChase = {Behavior_UpdateInboundChase, nullptr, 0, &Behavior_InboundChase};
const BEHAVIOR_DESC Behavior_LooseBallChase = {Behavior_UpdateLooseBallChase, nullptr, 0, &Behavior_LooseBallChase};
const BEHAVIOR_DESC Behavior_MatchedOpponentWindows = {Behavior_StayUpdate, Behavior_ExitSlotState1, 0, &Behavior_MatchedOpponentWindows};
const BEHAVIOR_DESC Behavior_MeetPredictedBall = {Behavior_UpdateMeetPredictedBall, Behavior_ExitClearHintOnly, 0, &Behavior_MeetPredictedBall};
const BEHAVIOR_DESC Behavior_RaceForBall = {Behavior_UpdateRaceForBall, Behavior_ExitClearStackBit0, 0, &Behavior_RaceForBall};
const BEHAVIOR_DESC Behavior_ReboundSpread = {Behavior_UpdateReboundSpread, nullptr, 0, &Behavior_ReboundSpread};
const BEHAVIOR_DESC Behavior_RunMove114Chase = {Behavior_UpdateRunMove114Chase, Behavior_ExitSaveControlClear10, 0, &Behavior_RunMove114Chase};
const BEHAVIOR_DESC Behavior_DeadBallDropBall = {Behavior_UpdateDeadBallDropBall, Behavior_ExitDeadBall, 0, &Behavior_DeadBallDropBall};
const BEHAVIOR_DESC Behavior_DeadBallFaceBasket = {Behavior_UpdateDeadBallFaceBasket, Behavior_ExitDeadBall, 0, &Behavior_DeadBallFaceBasket};
const BEHAVIOR_DESC Behavior_DeadBallFaceOpponent = {Behavior_UpdateDeadBallFaceOpponent, Behavior_ExitDeadBall, 0, &Behavior_DeadBallFaceOpponent};
const BEHAVIOR_DESC Behavior_DeadBallNothing = {Behavior_StayUpdate, Behavior_ExitDeadBall, 0, &Behavior_DeadBallNothing};
const BEHAVIOR_DESC Behavior_DeadBallPairAnim = {Behavior_StayUpdate, nullptr, 0, &Behavior_DeadBallPairAnim};
const BEHAVIOR_DESC Behavior_DeadBallSteer = {Behavior_UpdateDeadBallSteer, Behavior_ExitDeadBall, 0, &Behavior_DeadBallSteer};
const BEHAVIOR_DESC Behavior_DeadBallWalkToHandler = {Behavior_UpdateDeadBallWalkToHandler, Behavior_ExitDeadBall, 0, &Behavior_DeadBallWalkToHandler};
const BEHAVIOR_DESC Behavior_DeadBallWander = {Behavior_UpdateDeadBallWander, Behavior_ExitDeadBall, 0, &Behavior_DeadBallWander};
const BEHAVIOR_DESC Behavior_DeadBallMark = {Behavior_UpdateDeadBallMark, Behavior_ExitDeadBall, 0, &Behavior_DeadBallMark};
const BEHAVIOR_DESC Behavior_DeadBallStand = {Behavior_UpdateDeadBallIdle, Behavior_ExitDeadBall, 0, &Behavior_DeadBallStand};
