#include "gameplay/ball/gather_catch.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/ball_action_seams.h"
#include "gameplay/ball/ball_gives.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/ball/player_routines.h"
#include "gameplay/gametype/game_type_rules.h"

void Anim_Event21Category22(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  GAME_BALL* ball = actor->anim_state->grab_ball;
  // A catch, not a bare pick-up: the catch's possession gain starts the
  // clocks the missed shot held and hands a defender's gather the ball.
  if (ball && !ball->holder) Ball_CatchByActor(actor, ball, 0);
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
  if (current && current->holder == actor && GameType_GetCurrentStateId() == GAMETYPE_STATE_LIVE &&
      Ball_ApplyPendingMoveOrBackDown(actor))
    return;
  // No second pending pair is kept: the one pair is cleared.
  if (player) s->pending_move = s->pending_move_argument = 0;
  Anim_SwitchToRequestedMove(actor);
}
