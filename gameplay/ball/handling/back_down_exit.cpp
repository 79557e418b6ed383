#include "gameplay/ball/handling/back_down_exit.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/ball/actions/action_states.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/post_up/post_contact.h"
#include "gameplay/players/events/post_up.h"

namespace back_down_exit_local {
constexpr uint32_t kPostCategory = 0x24;  // the post player's; 0x25 is his defender's
bool InPostState(const GAME_ACTOR* a) {
  return a && a->anim_state && (a->anim_state->desc == &Player_PostState || a->anim_state->desc == &Player_PostDefenceState);
}
// The post words are a view of the state's parameter block: only an actor
// still in a post state owns them.
void Unlink(GAME_ACTOR* a) {
  if (!a || !a->anim_state) return;
  a->anim_state->backdown.contact_opponent = nullptr;
  if (InPostState(a)) Anim_PostWords(a->anim_state)->post_opponent = nullptr;
}
}  // namespace back_down_exit_local

void Ball_ExitBackDownState(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  // The contact state first: scale, radii, root correction, partner
  // chain and the action marks of the body and the AI record.
  Anim_RestoreContactState(actor);
  GAME_ACTOR* opponent = s->backdown.contact_opponent;
  back_down_exit_local::Unlink(actor);
  back_down_exit_local::Unlink(opponent);
  if (actor->controller && actor->controller->user_slot >= 0) Actor_StopUserRumble(actor->controller->user_slot);
  if (s->desc && (s->desc->id >> 24) == back_down_exit_local::kPostCategory) {
    const BALL_ACTION_STATE_SEAMS& v = Ball_GetActionStateSeams();
    MultiAnim_DeliverContactNotice(actor);
    if (v.GameType_OnBackDownEnd) v.GameType_OnBackDownEnd(actor);
    if (const auto post = MultiAnim_GetBackDownSeams().Presentation_PostBackdownEndEvent) post(actor);
    if (v.ScriptBind_RaiseBackDownEvent) v.ScriptBind_RaiseBackDownEvent(actor, 0);
    // The post-up marker: a new post-up may start once this one is left.
    Player_ClearPostStartedThisFrame();
  }
  Actor_ExitAnimState(actor);
}
