#include "gameplay/rules/court/offence_hold.h"

#include "engine/input/actor_controller.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/handling/pass_start.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/contacts/double_team.h"
#include "gameplay/rules/state/rules_ball.h"

namespace offence_hold_local {
constexpr int32_t kLivePlay = 10;
constexpr int32_t kEscapeMode = 2;
constexpr float kEscapeStick = 0.8f;
constexpr float kEscapeAfter = 0.5f;

// The passes (1..16, 122 to a named receiver) and the shots (17, 19..41).
bool BallAction(int32_t move) { return (move >= 1 && move <= 17) || (move >= 19 && move <= 41) || move == 122; }

int32_t Leave(GAME_ACTOR* holder) {
  holder->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchToRequestedMove(holder);
  return 1;
}
}  // namespace offence_hold_local
namespace OHL = offence_hold_local;

GAME_ACTOR* Rules_PairDoubleTeamDefender(GAME_ACTOR* holder, GAME_ACTOR* defender) {
  if (!holder || !defender || !holder->physics || !defender->team) return nullptr;
  GAME_ACTOR* best = nullptr;
  float best_distance = 0.0f;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a == defender || a->kind != ACTOR_KIND_PLAYER || a->team != defender->team || !a->physics) continue;
    if (!MultiAnim_CanDefenderJoin(a, holder)) continue;
    // The man already on the ball is the partner of a defender who comes to help.
    if (Actor_GetOpponent(a) == holder) return a;
    const float* p = a->physics->position;
    const float* h = holder->physics->position;
    const float distance = Util_Hypot(p[0] - h[0], p[2] - h[2]);
    if (!best || distance < best_distance) best = a, best_distance = distance;
  }
  return best;
}

int32_t Rules_UpdateHoldState31(GAME_ACTOR* holder) {
  if (!holder || !holder->anim_state) return 0;
  if (GameType_GetCurrentStateId() != OHL::kLivePlay || !Rules_ActorHasBall(holder)) return OHL::Leave(holder);
  const ACTOR_CONTROLLER* c = holder->controller;
  if (!c) return 0;
  if (OHL::BallAction(c->requested_move)) return OHL::Leave(holder);
  // An escape already playing runs out its clip: the stick is not asked again.
  const MULTIANIM_HOLD_WORDS* w = Anim_StateParams<MULTIANIM_HOLD_WORDS>(holder->anim_state);
  if (w->mode != OHL::kEscapeMode && c->stick_magnitude > OHL::kEscapeStick &&
      holder->anim_state->time_in_state >= OHL::kEscapeAfter)
    MultiAnim_ChooseHolderEscape();
  return 0;
}

int32_t Rules_UpdateHoldState27A(GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || !actor->anim_state || !actor->controller) return 0;
  const int32_t move = actor->controller->requested_move;
  if (move < 1 || move > 16) return 0;
  const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  const ANIM_EVENT* release = layer && layer->clip ? Anim_FindEvent(layer->clip, RULES_SHOT_RELEASE_EVENT) : nullptr;
  if (!release || release->time <= layer->time) return 0;
  const BALL_CONTACT_SEAMS& cs = Ball_GetContactSeams();
  if (cs.Anim_IsBallProtected && cs.Anim_IsBallProtected(actor)) return 0;
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  const uint32_t flags = cs.TeamAI_MarksPassOut && cs.TeamAI_MarksPassOut(actor) ? 0x400u : 0u;
  Ball_StartPassByMove(actor, &StateMoves1, flags);
  return 1;
}
