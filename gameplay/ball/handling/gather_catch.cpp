#include "gameplay/ball/handling/gather_catch.h"

#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/actions/player_routines.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/ball/handling/hold_states.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/ball/ball_gather.h"
#include "gameplay/rules/fouls/free_throw_awards.h"
#include "gameplay/teamai/core/actor_ai_record.h"

#include <cmath>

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

namespace gather_catch_local {

constexpr int32_t kPassBall = 5;
bool applying = false;

// A holder marked out of bounds whose feet stand beyond the margin is
// moved back toward the court by the excess, at the nudge speed at most.
void KeepInBounds(GAME_ACTOR* actor) {
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || !GameType_TestRuleBit(0, 1)) return;
  const ActorAiRecord* ai = Actor_GetAiRecord(actor);
  if (!ai || !(ai->ai_flags & BALL_CATCH_AI_BOUNDS_BIT)) return;
  float excess[2] = {0.0f, 0.0f};
  if (Player_MeasureFeetOutOfBounds(actor, BALL_CATCH_BOUNDS_MARGIN, &excess[0], &excess[1])) return;
  const float length = std::hypot(excess[0], excess[1]);
  const float most = BALL_CATCH_NUDGE_SPEED * GameTimer_GetLastStep();
  const float scale = length > most && length > 0.0f ? most / length : 1.0f;
  const float offset[2] = {-excess[0] * scale, -excess[1] * scale};
  Ball_NudgeActor(actor, offset);
}

}  // namespace gather_catch_local

namespace GCL = gather_catch_local;

void Ball_NudgeActor(GAME_ACTOR* actor, const float offset[2]) {
  if (!actor || !actor->physics || !offset) return;
  actor->physics->position[0] += offset[0];
  actor->physics->position[2] += offset[1];
}

int32_t Ball_UpdateCatchB(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  ANIM_STATE* s = actor->anim_state;
  const float now = GameTimer_GetRootSeconds();
  if (s->contact_flag && now - s->contact_flag_stamp > BALL_CATCH_CONTACT_EXPIRY) {
    s->contact_flag = 0;
    s->contact_flag_stamp = 3.4028235e38f;
  }
  MultiAnim_UpdateGatherHandTargets(actor);
  // A block the gather's start did not write (its clip word the state
  // block's fill) plans no correction and no chain.
  BALL_GATHER_WORDS* w = MultiAnim_GetBallGatherWords(actor);
  const bool planned = w && w->animation && Window_Contains(w->animation, sizeof(ANIM_CLIP));
  GAME_BALL* ball = s->grab_ball;
  if (ball && ball->holder == actor) {
    Ball_CapturePendingMove(actor, BALL_CAPTURE_CATCH, 0);
    if (planned) MultiAnim_StepCatch(actor);
    GCL::KeepInBounds(actor);
    if (!planned || w->chain || GCL::applying) return 0;
    if (s->pending_move) {
      // The move's state takes over from the locked gather; the step that
      // switches runs this update again, which must not apply it twice.
      s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      GCL::applying = true;
      const int32_t applied = Ball_ApplyPendingMoveOrBackDown(actor);
      GCL::applying = false;
      if (applied) return 0;
      s->state_flags |= ANIM_STATE_MOVE_LOCK;
    }
    if (now - ball->take_time < std::fmax(2.0f * GameTimer_GetLastStep(), BALL_CATCH_CHAIN_DELAY)) return 0;
    w->chain = 1;
    const BALL_TIP_SEAMS* tips = Ball_GetTipSeams();
    if (actor->kind == ACTOR_KIND_PLAYER && tips && tips->TeamAI_StartTipFollowUp)
      tips->TeamAI_StartTipFollowUp(actor, s->pending_move, s->pending_move_argument);
    return 0;
  }
  const GAME_BALL* current = Ball_GetCurrentBall();
  if (!current || current->state != GCL::kPassBall || !current->receiver || current->receiver == actor) return 0;
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(actor, &ANIM_STATE_MOVE);
  return 0;
}
