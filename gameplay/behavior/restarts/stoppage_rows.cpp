#include "gameplay/behavior/restarts/stoppage_rows.h"

#include "gameplay/anim/clip/anim_clip.h"

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/held_ball.h"
#include "gameplay/actors/team/restart_placement.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/restarts/referee_rows.h"
#include "gameplay/behavior/restarts/restart_record.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/behavior/restarts/throw_in_rows.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/gameplay_hold.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/gaze/gaze_requests.h"
#include "gameplay/teamai/states/paired_state.h"

namespace stoppage_rows_local {

constexpr float kInsideX = 731.52f;
constexpr float kInsideZ = 1402.08f;
constexpr float kOutX = 822.96f;
constexpr float kPlaceX = 121.92f, kPlaceXSpan = 640.08f;
constexpr float kPlaceZ = 853.44f, kPlaceZSpan = 421.005f;
constexpr float kFaceZ = 489.585f;
constexpr float kIdleMin = 2.0f, kIdleSpan = 3.0f;
constexpr int32_t kTipOffState = 7;
constexpr int32_t kTossedBall = 6;
constexpr int32_t kReleaseTime = 0, kStarted = 1;
constexpr int32_t kUserSlots = 10;
constexpr int32_t kConfirmAction = 0;
constexpr float kActionDown = 0.5f;
constexpr int32_t kMeetingGaze = 3;
constexpr float kApproachOffset = 152.4f;
constexpr float kApproachSpeed = 0.7f, kFinalSpeed = 0.5f;
constexpr float kMeetingTolerance = 15.24f;
constexpr int32_t kArrived = 3;

bool AnyUserConfirms() {
  for (int32_t slot = 0; slot < kUserSlots; ++slot)
    if (Behavior_GetUserActionValue(slot, kConfirmAction) > kActionDown) return true;
  return false;
}

}  // namespace stoppage_rows_local

namespace SRL = stoppage_rows_local;

const BEHAVIOR_DESC BEHAVIOR_OFF_COURT_WANDER = {Behavior_UpdateOffCourtWander, nullptr, 0, &BEHAVIOR_OFF_COURT_WANDER};
const BEHAVIOR_DESC BEHAVIOR_HOLD_BALL_TIMED = {Behavior_UpdateHoldBallTimed, nullptr, 0, &BEHAVIOR_HOLD_BALL_TIMED};
const BEHAVIOR_DESC BEHAVIOR_PAIRED_MEETING = {Behavior_UpdatePairedMeeting, nullptr, 0, &BEHAVIOR_PAIRED_MEETING};

int32_t Behavior_UpdateOffCourtWander(GAME_ACTOR* a, void* params) {
  if (!a || !a->physics || !a->controller) return BEHAVIOR_STAY;
  a->controller->stick_magnitude = 0.0f;
  const float* p = a->physics->position;
  if (std::fabs(p[0]) <= SRL::kInsideX && std::fabs(p[2]) <= SRL::kInsideZ) {
    const float out[4] = {p[0] < 0.0f ? -SRL::kOutX : SRL::kOutX, 0.0f, p[2], 1.0f};
    Rules_SteerActorTo(a, out, 1.0f, 0.0f, 0);
    return BEHAVIOR_STAY;
  }
  const bool busy = a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
  if (busy) return BEHAVIOR_STAY;
  float timer = Behavior_GetWordFloat(params, 0) - GameTimer_GetLastStep();
  if (timer <= 0.0f) timer = SRL::kIdleMin + SRL::kIdleSpan * Behavior_LaunchRandom();
  Behavior_SetWordFloat(params, 0, timer);
  return BEHAVIOR_STAY;
}

void Actor_PlaceOffCourt(GAME_ACTOR* actor, int32_t place) {
  if (!actor || !actor->controller || Behavior_FindEntry(actor, &BEHAVIOR_OFF_COURT_WANDER)) return;
  ACTOR_CONTROLLER* c = actor->controller;
  c->assist_flags |= BEHAVIOR_OFF_COURT_CONTROL_FLAG;
  c->buttons = 0;
  c->stick_magnitude = 0.0f;
  if (actor->anim_state) actor->anim_state->flag_word1 = actor->anim_state->flag_word2 = 0;
  if (place && actor->physics) {
    const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
    const float ux = Behavior_LaunchRandom();
    const float sign = (Behavior_LaunchDraw() & 1u) ? -1.0f : 1.0f;
    const float uz = Behavior_LaunchRandom();
    const float x = sign * (SRL::kPlaceX + SRL::kPlaceXSpan * ux);
    const float z = d * (SRL::kPlaceZ + SRL::kPlaceZSpan * uz);
    const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(-x, d * SRL::kFaceZ - z)) & 0xFFFF;
    Actor_PlaceOnSpot(actor, x, z, heading);
    Ball_RestoreActorDefaultAnim(actor);
  }
  Behavior_ClearStack(actor);
  Behavior_Push(actor, &BEHAVIOR_OFF_COURT_WANDER);
}

int32_t Behavior_UpdateHoldBallTimed(GAME_ACTOR* a, void* params) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (GameType_GetCurrentStateId() != SRL::kTipOffState || !ball || ball->state == SRL::kTossedBall)
    return BEHAVIOR_POP;
  if (!a || !a->controller) return BEHAVIOR_POP;
  a->controller->stick_magnitude = 0.0f;
  if (!Actor_IsHoldingBall(a)) return BEHAVIOR_STAY;
  GAME_ACTOR* target = Actor_GetHoldTarget(a);
  if (!target) return BEHAVIOR_STAY;
  const float now = GameTimer_GetRootSeconds();
  if (!Behavior_GetWord(params, SRL::kStarted)) {
    Behavior_SetWord(params, SRL::kStarted, 1);
    Behavior_SetWordFloat(params, SRL::kReleaseTime, now + BEHAVIOR_HOLD_BALL_TIME);
    Actor_PrepareHeldBallRelease(a, target);
  } else if (now > Behavior_GetWordFloat(params, SRL::kReleaseTime)) {
    Actor_ReleaseHeldBall(a, target);
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdatePairedMeeting(GAME_ACTOR* a, void* params) {
  if (!a || !a->physics || !a->controller) return BEHAVIOR_POP;
  float point[4];
  for (int32_t i = 0; i < 4; ++i) point[i] = Behavior_GetWordFloat(params, BEHAVIOR_MEETING_POINT + i);
  int32_t phase = Behavior_GetWord(params, BEHAVIOR_MEETING_PHASE);
  if (phase < 3 && SRL::AnyUserConfirms()) phase = 3;
  if (phase == 0) {
    const float left = Behavior_GetWordFloat(params, BEHAVIOR_MEETING_COUNTDOWN) - GameTimer_GetLastStep();
    Behavior_SetWordFloat(params, BEHAVIOR_MEETING_COUNTDOWN, left > 0.0f ? left : 0.0f);
    if (left <= 0.0f) {
      phase = 1;
      TeamAI_SetGazeMode(a, SRL::kMeetingGaze, 0);
    }
  } else if (phase == 1) {
    const float approach[4] = {point[0] - SRL::kApproachOffset, point[1], point[2], point[3]};
    if (Rules_SteerActorTo(a, approach, SRL::kApproachSpeed, SRL::kMeetingTolerance) == SRL::kArrived) phase = 2;
  } else if (phase == 2) {
    if (Rules_SteerActorTo(a, point, SRL::kFinalSpeed, SRL::kMeetingTolerance) == SRL::kArrived) {
      phase = 3;
      Behavior_SetWord(params, BEHAVIOR_MEETING_STARTED, 0);
    }
  } else {
    const bool busy = a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
    if (!busy && !Behavior_GetWord(params, BEHAVIOR_MEETING_STARTED)) {
      Behavior_SetWord(params, BEHAVIOR_MEETING_STARTED, 1);
      // The paired-state word names the meeting's clip in the animation group.
      const uint32_t name = static_cast<uint32_t>(Behavior_GetWord(params, BEHAVIOR_MEETING_STATE));
      TeamAI_StartPairedState(a, Anim_FindClip(ANIM_PACKAGE_GROUP_HASH, name), 1.0f, 0.0f, 0.0f, point, 0);
    }
  }
  Behavior_SetWord(params, BEHAVIOR_MEETING_PHASE, phase);
  return BEHAVIOR_STAY;
}

namespace inbound_wait_local {

constexpr int32_t kInboundState = 14;
constexpr int32_t kHeld = 1;
constexpr int32_t kHoldExemptState = 0x11;
constexpr uint32_t kWatchButton = 0x20u;
constexpr uint32_t kStandBit = 1u;
constexpr float kLongestWait = BEHAVIOR_INBOUND_LONGEST_WAIT;
constexpr float kChaseAhead = 2.5f;
constexpr int32_t kChaseMode = 2;

// A hold keeps the referee from taking the ball: the hold global (outside
// state 0x11), either team's hold word, or the thrower-in holding it.
bool HoldApplies(const GAME_BALL* ball, const GAME_ACTOR* thrower) {
  if (Behavior_GetRestartRecord()->hold && GameType_GetCurrentStateId() != kHoldExemptState) return true;
  const RULES_STATE* rules = Rules_GetState();
  for (const TEAM_GAME_RECORD* t : {rules->offence, rules->defence})
    if (const TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(t); control && control->called_scheme) return true;
  return ball->holder == thrower;
}

bool AnyPlayerRunning() {
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_PLAYER); a; a = Actor_GetNextOfKind(a))
    if (const ActorAiRecord* r = Actor_GetAiRecord(a); r && r->run_value > 0.0f) return true;
  return false;
}

bool ThrowerReady(const GAME_ACTOR* thrower) {
  const bool free = !(thrower->anim_state && (thrower->anim_state->state_flags & ANIM_STATE_MOVE_LOCK));
  return free && Behavior_GetRestartRecord()->throw_in_ready;
}

// The player nearest to where the ball will be 2.5 s ahead chases it.
void SendChaser(GAME_BALL* ball) {
  float at[4];
  Ball_PredictState(ball, at, kChaseAhead);
  GAME_ACTOR* best = nullptr;
  float best_d = 0.0f;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_PLAYER); a; a = Actor_GetNextOfKind(a)) {
    if (!a->physics) continue;
    const float d = Util_Hypot(a->physics->position[0] - at[0], a->physics->position[2] - at[2]);
    if (!best || d < best_d) {
      best = a;
      best_d = d;
    }
  }
  if (best) Rules_TryChaseLooseBall(best, ball, kChaseMode);
}

}  // namespace inbound_wait_local

namespace IWL = inbound_wait_local;

int32_t Behavior_UpdateInboundWait(GAME_ACTOR* r, void* params) {
  if (!r || !r->physics || !r->controller) return BEHAVIOR_POP;
  ACTOR_CONTROLLER* c = r->controller;
  c->buttons &= ~IWL::kWatchButton;
  c->stick_magnitude = 0.0f;
  if (r->behavior_stack) r->behavior_stack->flags |= IWL::kStandBit;
  BEHAVIOR_RESTART_RECORD* restart = Behavior_GetRestartRecord();
  GAME_ACTOR* thrower = Rules_GetState()->inbounder;
  if ((GameType_GetCurrentStateId() != IWL::kInboundState && !restart->throw_in_pending) || !thrower ||
      !thrower->physics)
    return BEHAVIOR_POP;
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return BEHAVIOR_STAY;
  float* waited = static_cast<float*>(params);
  if (ball->holder != r) *waited = 0.0f;
  if (ball->state == IWL::kHeld && ball->holder && !GameMode_IsLocalVariant2()) {
    if (IWL::HoldApplies(ball, thrower)) return BEHAVIOR_STAY;
    const int32_t at_spot = Referee_StepToInboundSpot(r, params);
    if (ball->holder != r) {
      Behavior_PushHandBallOver(ball->holder, r);
      return BEHAVIOR_STAY;
    }
    if (!at_spot || GameType_IsGameplayHeld() || !IWL::ThrowerReady(thrower)) return BEHAVIOR_STAY;
    *waited += GameTimer_GetLastStep();
    if (*waited < IWL::kLongestWait && IWL::AnyPlayerRunning()) return BEHAVIOR_STAY;
    c->stick_magnitude = 0.0f;
    Behavior_PushHandBallOverEx(r, thrower, ball, 0, 1, 0);
    restart->throw_in_pending = 0;
    return BEHAVIOR_STAY;
  }
  if (ball->state == IWL::kHeld || ball->state == 3 || ball->state == 5)
    Referee_StepToInboundSpot(r, params);
  else
    IWL::SendChaser(ball);
  return BEHAVIOR_STAY;
}

const BEHAVIOR_DESC BEHAVIOR_INBOUND_WAIT = {Behavior_UpdateInboundWait, nullptr, 0, &BEHAVIOR_INBOUND_WAIT};

namespace ball_delivery_local {

constexpr int32_t kThrowInState = 8;
constexpr int32_t kHandingPhase = 2;
constexpr int32_t kHandOverEvent = 196;
constexpr float kTeleportAgain = 30.0f;
constexpr float kKeepHanding = 182.88f;
constexpr int32_t kFacing = 4, kTeleportTime = 6, kHanding = 7, kHandedOver = 5;

// The walk's speed to the spot at distance d by the motion class.
float DeliverySpeed(const GAME_ACTOR* a, float d) {
  const uint32_t mc = Referee_GetMotionClass(a);
  if (mc & REFEREE_MOTION_STAND) return d < 106.68f ? 0.0f : d < 243.84f ? 0.5f : 1.0f;
  if (mc & REFEREE_MOTION_WALK) return d < 76.2f ? 0.0f : d < 243.84f ? 0.5f : 1.0f;
  if (mc & REFEREE_MOTION_RUN) return d < 152.4f ? 0.5f : 1.0f;
  return a->controller->stick_magnitude;
}

}  // namespace ball_delivery_local

namespace BDL = ball_delivery_local;

int32_t Behavior_UpdateRefereeBallDelivery(GAME_ACTOR* a, void* params) {
  if (GameType_GetCurrentStateId() != BDL::kThrowInState || !a || !a->physics || !a->controller)
    return BEHAVIOR_POP;
  ACTOR_CONTROLLER* c = a->controller;
  float* spot = static_cast<float*>(params);
  const float* pos = a->physics->position;
  const float d = Util_Hypot(spot[0] - pos[0], spot[2] - pos[2]);
  const float now = GameTimer_GetRootSeconds();
  if (!Behavior_GetWord(params, BDL::kHanding)) {
    if (now > Behavior_GetWordFloat(params, BDL::kTeleportTime)) {
      Player_StartPlayTransition();
      Actor_MoveBy(a, spot[0] - pos[0], spot[2] - pos[2]);
      Anim_ResetMoveSpring(a);
      if (a->kind == ACTOR_KIND_PLAYER) Actor_SetTeleportFlags(ACTOR_TELEPORT_FLAG);
      Behavior_SetWordFloat(params, BDL::kTeleportTime, now + BDL::kTeleportAgain);
    }
    const float to_spot = Util_Hypot(spot[0] - pos[0], spot[2] - pos[2]);
    int32_t stepping = 0;
    if (Referee_SteerClear(spot, BDL::DeliverySpeed(a, to_spot), &stepping, a))
      Behavior_SetWord(params, BDL::kHanding, 1);
    return BEHAVIOR_STAY;
  }
  if (d > BDL::kKeepHanding) {
    Behavior_SetWord(params, BDL::kHanding, 0);
    return BEHAVIOR_STAY;
  }
  c->buttons |= IWL::kWatchButton;
  c->stick_angle = Behavior_GetWord(params, BDL::kFacing) & 0xFFFF;
  c->stick_magnitude = 1.0f;
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* thrower = Rules_GetState()->inbounder;
  if (!ball) return BEHAVIOR_STAY;
  if (ball->holder == a) {
    if (Rules_GetState()->inbound_phase == BDL::kHandingPhase && thrower && thrower != a) {
      Behavior_RaiseScriptEventEx(BDL::kHandOverEvent);
      Behavior_PushHandBallOver(a, thrower);
      Behavior_SetWord(params, BDL::kHandedOver, 1);
    }
  } else if (ball->holder && !GameMode_IsLocalVariant2() && !Behavior_GetWord(params, BDL::kHandedOver)) {
    Behavior_PushHandBallOver(ball->holder, a);
  }
  return BEHAVIOR_STAY;
}

const BEHAVIOR_DESC BEHAVIOR_REFEREE_BALL_DELIVERY = {Behavior_UpdateRefereeBallDelivery, nullptr, 0,
                                                      &BEHAVIOR_REFEREE_BALL_DELIVERY};
