#include "gameplay/ball/action_states.h"

#include "gameplay/actors/anim_state_exit.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/ball_actions.h"

namespace action_states_local {
constexpr float kNever = 3.4028235e38f;
constexpr int32_t kCaptureChannel = 11;
}  // namespace action_states_local

int32_t Ball_IsContactTimerPending(GAME_ACTOR* actor) {
  BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  if (!w || !w->contact_timer_on) return 0;
  if (GameTimer_GetRootSeconds() - w->contact_timer_time > BALL_CONTACT_TIMER_LIFE) {
    Ball_ClearContactTimer(actor);
    return 0;
  }
  return 1;
}

void Ball_StartContactTimer(GAME_ACTOR* actor) {
  if (BALL_ACTION_WORDS* w = Ball_GetActionWords(actor)) {
    w->contact_timer_on = 1;
    w->contact_timer_time = GameTimer_GetRootSeconds();
  }
}

void Ball_ClearContactTimer(GAME_ACTOR* actor) {
  if (BALL_ACTION_WORDS* w = Ball_GetActionWords(actor)) {
    w->contact_timer_on = 0;
    w->contact_timer_time = action_states_local::kNever;
  }
}

void Ball_ExitCaptureState(GAME_ACTOR* actor) {
  if (!actor) return;
  Anim_CloseCaptureRecord(actor, action_states_local::kCaptureChannel);
  Actor_ExitAnimState(actor);
}

void Ball_ExitContactState(GAME_ACTOR* actor) {
  if (!actor) return;
  Anim_ReleaseActorHold(actor);
  Actor_ExitAnimState(actor);
}

void Ball_ExitCategory09(GAME_ACTOR* actor) {
  if (!actor) return;
  Ball_ClearContactTimer(actor);
  Actor_ExitAnimState(actor);
}
