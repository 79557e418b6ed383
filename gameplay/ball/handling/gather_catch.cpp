#include "gameplay/ball/handling/gather_catch.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/actions/player_routines.h"
#include "gameplay/gametype/core/game_type_rules.h"

void Anim_Event21Category22(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  GAME_BALL* ball = s->grab_ball;
  if (!ball || ball->holder) return;
  // The gather was planned for the free ball as it was when it began: a
  // ball somebody has held since (the gatherer himself, or whoever a
  // restart handed it to) is no longer within his reach at the contact.
  if (ball->take_time > GameTimer_GetRootSeconds() - s->time_in_state) return;
  // A catch, not a bare pick-up: the catch's possession gain starts the
  // clocks the missed shot held and hands a defender's gather the ball.
  Ball_CatchByActor(actor, ball, 0);
}

void Ball_FinishCatchB(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  const BALL_ACTION_SEAMS& sv = *Ball_GetActionSeams();
  if (s->grab_ball && !s->grab_ball->holder) {
    if (sv.Anim_Event21Category22)
      sv.Anim_Event21Category22(actor);
    else
      Anim_Event21Category22(actor);
  }
  const bool player = actor->kind == ACTOR_KIND_PLAYER;
  if (player && sv.TeamAI_OnCatchFinished) sv.TeamAI_OnCatchFinished(actor);
  GAME_BALL* current = Ball_GetCurrentBall();
  if (current && current->holder == actor && GameType_GetCurrentStateId() == GAME_STATE_LIVE &&
      Ball_ApplyPendingMoveOrBackDown(actor))
    return;
  // No second pending pair is kept: the one pair is cleared.
  if (player) s->pending_move = s->pending_move_argument = 0;
  Anim_SwitchToRequestedMove(actor);
}
