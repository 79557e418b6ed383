#include "gameplay/ball/back_down_exit.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/exit_handlers.h"
#include "gameplay/multianim/multianim_seams.h"
#include "gameplay/multianim/post_contact.h"
#include "gameplay/players/events/post_up.h"

namespace back_down_exit_local {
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
  GAME_ACTOR* opponent = s->backdown.contact_opponent;
  back_down_exit_local::Unlink(actor);
  back_down_exit_local::Unlink(opponent);
  if (s->desc == &Player_PostState) {
    // The post-up marker: a new post-up may start once this one is left.
    Player_ClearPostStartedThisFrame();
    MultiAnim_DeliverContactNotice(actor);
    if (const auto post = MultiAnim_GetBackDownSeams().Presentation_PostBackdownEndEvent) post(actor);
  }
  // The pair's hold: model scale, radii, blend channel, body link, hold
  // flag and push priority; then the common exit.
  Anim_ReleaseAndExit(actor);
}
