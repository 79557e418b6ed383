#include "gameplay/ball/handling/hold_states.h"

#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/action_states.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/actions/player_routines.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/rules/court/post_up_start.h"

namespace hold_states_local {

const BALL_CONTACT_SEAMS& Seams() { return Ball_GetContactSeams(); }

int32_t UpdateHold(GAME_ACTOR* actor) { return Ball_UpdateHold(actor); }

bool Locked(const GAME_ACTOR* a) { return (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) != 0; }
void Lock(GAME_ACTOR* a, bool on) {
  if (on) a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  else a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}

bool ApplyPending(GAME_ACTOR* a) { return Ball_ApplyPendingMoveOrBackDown(a) != 0; }

}  // namespace hold_states_local

namespace BHSL = hold_states_local;

// No finish: a clip that ends does not end the hold.
const ANIM_STATE_DESC BALL_HOLD_STATE = {0x00000000u, nullptr, BHSL::UpdateHold, nullptr, nullptr};
const ANIM_STATE_DESC BALL_MOVE_TO_SPOT_STATE = {0x23000000u, nullptr, nullptr, Anim_DefaultFinish,
                                                Ball_ExitMoveToSpot};

int32_t Ball_KeepsPendingMove(int32_t mode, int32_t move, int32_t post_flag) {
  if (move >= 1 && move <= 16) return 1;
  if (mode == BALL_CAPTURE_CATCH) return move == 53 ? 1 : 0;
  if (mode != BALL_CAPTURE_POST_MOVE) return 0;
  if (!post_flag) return move == 53 ? 1 : 0;
  return move == 42 || move == 43 || (move >= 53 && move <= 72) ? 1 : 0;
}

int32_t Ball_CapturePendingMove(GAME_ACTOR* actor, int32_t mode, int32_t post_flag) {
  if (!actor || !actor->anim_state || !actor->controller) return 0;
  const ACTOR_CONTROLLER* c = actor->controller;
  const int32_t move = c->requested_move;
  if (move == 0) return 0;
  if (BHSL::Seams().Anim_NoteRequestedMove) BHSL::Seams().Anim_NoteRequestedMove(actor, move);
  if (!Ball_KeepsPendingMove(mode, move, post_flag)) return 0;
  actor->anim_state->pending_move = move;
  actor->anim_state->pending_move_argument = c->move_arg;
  return 1;
}

void Ball_HoldBallFor(GAME_ACTOR* actor, float seconds) {
  if (!actor || !actor->anim_state) return;
  if (actor->anim_state->desc != &BALL_HOLD_STATE) {
    if (BHSL::ApplyPending(actor)) return;
    BHSL::Lock(actor, false);
    Anim_SwitchState(actor, &BALL_HOLD_STATE, 1);
  }
  BHSL::Lock(actor, true);
  Anim_StateParams<BALL_TIMED_HOLD_WORDS>(actor->anim_state)->until =
      seconds < 0.0f ? -1.0f : GameTimer_GetRootSeconds() + seconds;
}

int32_t Ball_UpdateHold(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  const float until = Anim_StateParams<BALL_TIMED_HOLD_WORDS>(actor->anim_state)->until;
  if (until < 0.0f || GameTimer_GetRootSeconds() < until) return 0;
  BHSL::Lock(actor, false);
  Anim_DefaultFinish(actor, nullptr);
  return 0;
}

int32_t Ball_MoveToSpot(GAME_ACTOR* actor, const float spot[4], int32_t kind, int32_t code_index) {
  if (!actor || !actor->anim_state || !actor->physics || !spot) return 0;
  const BALL_CONTACT_SEAMS& s = BHSL::Seams();
  BALL_SPOT_CHOICE choice{};
  if (!s.Ball_ChooseMoveToSpot || !s.Ball_ChooseMoveToSpot(actor, spot, kind, &choice) || !choice.animation) return 0;
  const float* p = actor->physics->position;
  const float d = Util_Hypot(spot[0] - p[0], spot[2] - p[2]);
  const bool computer = !actor->controller || actor->controller->user_slot == -1;
  if (computer && (choice.flags & 1u) && d > choice.reach + BALL_SPOT_REACH_MARGIN) return 0;
  BHSL::Lock(actor, false);
  if (!BHSL::Locked(actor) && actor->anim_state->desc != &BALL_MOVE_TO_SPOT_STATE)
    Anim_SwitchState(actor, &BALL_MOVE_TO_SPOT_STATE, 1);
  BHSL::Lock(actor, true);
  actor->anim_state->flag_word2 |= 0x2u;
  const int32_t heading = Anim_GetRootMotionFacing(actor);
  Anim_PlayOnActorSimple(actor, choice.animation, 0.0f, 0.0f, 1.0f, heading - actor->physics->facing, 1, 1, nullptr);
  BALL_SPOT_WORDS* w = Anim_StateParams<BALL_SPOT_WORDS>(actor->anim_state);
  *w = BALL_SPOT_WORDS{};
  const float length = choice.animation->duration;
  w->frames = length > 0.0f ? static_cast<int32_t>(choice.time / length) : 0;
  w->active = 1;
  for (int32_t i = 0; i < 4; ++i) w->spot[i] = spot[i];
  w->kind = kind;
  w->code = s.Anim_GetSpotCode ? s.Anim_GetSpotCode(code_index) : 0;
  w->length[0] = w->length[1] = length;
  const float speed = std::fabs(choice.speed) * actor->scale;
  w->rate = speed > 0.0f ? d / speed : 0.0f;
  if (s.Anim_ArmSpotTouch) s.Anim_ArmSpotTouch(actor);
  return 1;
}

int32_t Ball_MoveToSpotIfNear(GAME_ACTOR* actor, const float spot[4], int32_t kind, int32_t code_index) {
  if (!actor || !actor->anim_state || !actor->physics || !spot || BHSL::Locked(actor)) return 0;
  const float dx = spot[0] - actor->physics->position[0], dz = spot[2] - actor->physics->position[2];
  if (dx * dx + dz * dz > BALL_SPOT_NEAR * BALL_SPOT_NEAR) return 0;
  return Ball_MoveToSpot(actor, spot, kind, code_index);
}

void Ball_FinishCatchA(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  const int32_t m = s->pending_move;
  if (m >= 1 && m <= 16) {
    if (BHSL::ApplyPending(actor)) return;
  } else if ((s->catch_word & 0x20) && Rules_StartPostUpAfterCatch(actor, 0)) {
    return;
  }
  if (actor->kind == ACTOR_KIND_PLAYER) s->pending_move = s->pending_move_argument = 0;
  Anim_SwitchToRequestedMove(actor);
}
