/*
 * Moves a ball between actors' hands and runs what must follow each change of holder.
 * Ball_GiveToActorByKind is the common entry: players go through the rules' give, while the other
 * kinds it accepts share one local give that first frees the ball. Catches and pick-ups surround
 * the give with notices sent through a table of optional callbacks, held as shared state and
 * filled by Ball_SetGiveServices; an entry left null is skipped.
 */
#include "gameplay/ball/core/ball_gives.h"

#include <cfloat>

#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/ball_caught.h"
#include "gameplay/anim/body/dunk_flight.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "engine/input/actor_controller.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/reactions/tracker_screens.h"
#include "league/game_mode/settings/game_settings.h"

namespace ball_gives_local {
BALL_GIVE_SERVICES services{};
// The old holder must let go before Ball_SetHolder links the ball to the new actor. Shooter and
// state are written last, so whatever the catch bookkeeping does with them, the ball ends up in
// state 1 with no shooter.
int32_t GiveToNonPlayer(GAME_BALL* ball, GAME_ACTOR* actor) {
  if (!ball || !actor) return 0;
  if (ball->holder) Ball_ReleaseFromHolder(ball, 7);
  Ball_SetHolder(ball, actor);  // the head of the actor's list, the hold time stamped
  const int32_t result = Anim_OnBallCaught(ball, actor);
  ball->shooter = nullptr;
  ball->state = 1;
  ball->flags &= ~BALL_FLAG_ATTACH_CLEARED;
  return result;
}
}  // namespace ball_gives_local

// The table is copied, so the caller's struct may go out of scope; changing it later needs another
// call.
void Ball_SetGiveServices(const BALL_GIVE_SERVICES* services) {
  ball_gives_local::services = services ? *services : BALL_GIVE_SERVICES{};
}

const BALL_GIVE_SERVICES& Ball_GetGiveServices() { return ball_gives_local::services; }

int32_t Ball_GiveToActorByKind(GAME_BALL* ball, GAME_ACTOR* actor) {
  if (!ball || !actor) return 0;
  switch (actor->kind) {
    case ACTOR_KIND_PLAYER: return Rules_GiveBallToActor(ball, actor);
    case ACTOR_KIND_BENCH:
    case ACTOR_KIND_BALL_BOY: return Ball_GiveToBenchActor(ball, actor);
    case ACTOR_KIND_REFEREE: return Ball_GiveToKind3Actor(ball, actor);
    default: return 0;
  }
}

int32_t Ball_GiveToBenchActor(GAME_BALL* ball, GAME_ACTOR* actor) {
  return ball_gives_local::GiveToNonPlayer(ball, actor);
}

int32_t Ball_GiveToKind3Actor(GAME_BALL* ball, GAME_ACTOR* actor) {
  return ball_gives_local::GiveToNonPlayer(ball, actor);
}

void Ball_GiveIfFree(GAME_ACTOR* actor) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  // In local variant 2 a held ball does not stop the give. A null current ball passes this test
  // too and is turned away by Ball_GiveToActorByKind.
  if (!GameMode_IsLocalVariant2() && ball && ball->holder) return;
  Ball_GiveToActorByKind(ball, actor);
}

void Ball_TakeNearestHeldBall(GAME_ACTOR* actor) {
  GAME_BALL* ball = actor ? Anim_FindNearestBall(actor, 1) : nullptr;
  if (!ball) return;
  Ball_ReleaseFromHolder(ball, 7);
  Ball_GiveToActorByKind(ball, actor);
}

void Ball_PassOrDropForActor(GAME_ACTOR* target, GAME_ACTOR* actor) {
  if (!actor) return;
  GAME_BALL* ball = nullptr;
  // Stops at the first ball from the list's head, where gives attach new ones. That ball decides
  // whether anything happens and is the one dropped; the pass call below does not receive it.
  for (ACTOR_ATTACHMENT* a = actor->attachments; a && !ball; a = a->next)
    if (a->kind == ACTOR_ATTACHMENT_BALL) ball = static_cast<GAME_BALL*>(a->object);
  if (!ball) return;
  if (target) {
    // The pass is the behaviour's from here: no input of the user's may
    // start another move first.
    if (ACTOR_CONTROLLER* c = actor->controller) {
      c->assist_flags |= BALL_PASS_OR_DROP_ASSIST;
      c->buttons = 0;
      c->stick_magnitude = 0.0f;
    }
    Behavior_PushPassToReceiver(actor, target, 0, 0);
    return;
  }
  Ball_ReleaseFromHolder(ball, 7);
  Ball_StopMotion(ball);
}

void Ball_PickUpByActor(GAME_BALL* ball, GAME_ACTOR* actor) {
  if (!ball || !actor) return;
  const BALL_GIVE_SERVICES& s = ball_gives_local::services;
  // Only the sound and the give depend on the ball being free. For a ball already held, the time
  // stamp and game type notices below still run.
  if (!ball->holder) {
    if (s.CourtEval_PlayBallCatchSound) s.CourtEval_PlayBallCatchSound(ball);
    switch (actor->kind) {
      case ACTOR_KIND_PLAYER:
        Rules_GiveBallToActor(ball, actor);
        if (s.Presentation_PostPlayerPickupBallEvent) s.Presentation_PostPlayerPickupBallEvent(actor, ball);
        if (s.CourtEval_PostBallSaveOutcome) s.CourtEval_PostBallSaveOutcome(actor, BALL_PICK_UP_SAVE_OUTCOME);
        Actor_StartRumble(actor, BALL_PICK_UP_RUMBLE, -1.0f);
        ball->possession_credit = actor;
        break;
      case ACTOR_KIND_BENCH: Ball_GiveToBenchActor(ball, actor); break;
      case ACTOR_KIND_REFEREE: Ball_GiveToKind3Actor(ball, actor); break;
      default: break;
    }
  }
  ball->pick_up_time = GameTimer_GetRootSeconds();
  if (s.GameType_OnBallPickedUp) s.GameType_OnBallPickedUp(ball, actor);
  GameType_OnRestartBallGained(actor);
}

void Ball_CatchByActor(GAME_ACTOR* actor, GAME_BALL* ball, uint32_t flags) {
  if (!actor || !ball) return;
  const BALL_GIVE_SERVICES& s = ball_gives_local::services;
  if (s.CourtEval_PlayBallCatchSound) s.CourtEval_PlayBallCatchSound(ball);
  if (!ball->holder) Ball_GiveToActorByKind(ball, actor);
  if (actor->kind != ACTOR_KIND_PLAYER) return;
  // Quiet holds back the credit and the two rules records only; the gain notices further down
  // still go out.
  const bool quiet = (flags & BALL_CATCH_QUIET) != 0;
  if (!quiet) ball->possession_credit = actor;
  // Read before the notices run, so one that changes the shooter cannot alter whether the set-play
  // completion is reported.
  GAME_ACTOR* passer = ball->shooter;
  if (s.CourtEval_ClearOutOfBoundsWatch) s.CourtEval_ClearOutOfBoundsWatch();
  if (!quiet) {
    Rules_RecordNewHolder(actor);
    Rules_RecordCatch(actor);
  }
  if (s.TeamAI_OnPlayerGainsBall) s.TeamAI_OnPlayerGainsBall(actor);
  if (passer && s.Ball_OnSetPlayPassCaught) s.Ball_OnSetPlayPassCaught(actor, GameTimer_GetRootSeconds());
  if (actor->anim_state) actor->anim_state->state_flags &= ~BALL_CATCH_CLEARED_ANIM_FLAGS;
  if (GameMode_IsOverrideEnabled() && s.drill_catch_hook) s.drill_catch_hook(actor, ball);
  if (s.Online_IsCatchSyncOn && s.Online_IsCatchSyncOn() && s.Online_OnBallCaught) s.Online_OnBallCaught(actor, ball);
  Rules_OnPossessionGained(actor, ball);
  if (s.TeamAI_OnPossessionGained) s.TeamAI_OnPossessionGained(actor, ball);
  if (s.GameMode_OnBallCaught) s.GameMode_OnBallCaught(actor);
}
