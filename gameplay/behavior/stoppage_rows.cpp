#include "gameplay/behavior/stoppage_rows.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/actors/held_ball.h"
#include "gameplay/actors/restart_placement.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/ball_actor_anim.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/behavior_game_order.h"
#include "gameplay/behavior/launch_support.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/rules/rules_court.h"
#include "gameplay/rules/rules_state.h"
#include "gameplay/teamai/gaze_requests.h"
#include "gameplay/teamai/paired_state.h"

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
      TeamAI_StartPairedState(a, Behavior_GetWord(params, BEHAVIOR_MEETING_STATE), point);
    }
  }
  Behavior_SetWord(params, BEHAVIOR_MEETING_PHASE, phase);
  return BEHAVIOR_STAY;
}
