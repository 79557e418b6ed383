#include "gameplay/rules/court/back_down_dispatch.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/post_up/post_contact.h"
#include "gameplay/multianim/post_up/post_geometry.h"
#include "gameplay/multianim/post_up/post_moves.h"
#include "gameplay/multianim/post_up/post_stance.h"
#include "gameplay/players/events/post_up.h"

namespace back_down_dispatch_local {
constexpr int32_t kHandChange = 0x36, kFirstPostMove = 0x36, kLastPostMove = 0x48;
constexpr uint32_t kWindowBits = 0x80000020u;

bool InWindow(const GAME_ACTOR* p) {
  return p->anim_state && (p->anim_state->flag_word1 & kWindowBits) == kWindowBits;
}
}  // namespace back_down_dispatch_local

namespace BDRL = back_down_dispatch_local;

int32_t Rules_GetBackDownMove(const GAME_ACTOR* post) {
  if (!post || !post->anim_state) return 0;
  const int32_t requested = post->controller ? post->controller->requested_move : 0;
  return requested > 0 ? requested : post->anim_state->backdown.follow_up_move;
}

int32_t Rules_DispatchBackDownMove(GAME_ACTOR* post, GAME_ACTOR* defender) {
  return Rules_DispatchPostMove(post, defender, Rules_GetBackDownMove(post));
}

int32_t Rules_DispatchPostMove(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t move) {
  if (!post || !post->anim_state || move <= 0 || !MultiAnim_IsMoveAllowedInBackDown(post, move)) return 0;
  if (MultiAnim_TryPostMove(post, defender, move) || MultiAnim_HandleReverseMove(post, defender, move)) return 1;
  if (move == BDRL::kHandChange && !MultiAnim_IsMoveBlockedByDrill(move)) {
    MultiAnim_PlayHandChange(post, defender, (post->anim_state->flag_word1 & 0x20u) ? 1 : 0);
    return 1;
  }
  return 0;
}

int32_t Rules_DispatchBackDownMoveInWindow(GAME_ACTOR* post, GAME_ACTOR* defender) {
  const int32_t move = Rules_GetBackDownMove(post);
  return move > 0 && MultiAnim_TryPostMove(post, defender, move) ? 1 : 0;
}

void Rules_UpdateBackDownControl(GAME_ACTOR* post, GAME_ACTOR* defender) {
  if (!post || !post->anim_state) return;
  const int32_t handled =
      BDRL::InWindow(post) ? Rules_DispatchBackDownMoveInWindow(post, defender) : Rules_DispatchBackDownMove(post, defender);
  const int32_t move = Rules_GetBackDownMove(post);
  if (!handled && !(move >= BDRL::kFirstPostMove && move <= BDRL::kLastPostMove))
    MultiAnim_UpdateBackDownControl(post, defender);
}

void Rules_UpdateBackDown(GAME_ACTOR* actor, GAME_ACTOR*, int32_t) {
  if (!actor || !actor->anim_state || actor->anim_state->desc != &Player_PostState) return;
  MultiAnim_TurnFaceUpTowardStick(actor);
  GAME_ACTOR* defender = actor->anim_state->backdown.contact_opponent;
  if (!defender) return;
  const int32_t move = Rules_GetBackDownMove(actor);
  if (move <= 0) return;
  if (BDRL::InWindow(actor))
    Rules_DispatchBackDownMoveInWindow(actor, defender);
  else
    Rules_DispatchBackDownMove(actor, defender);
}

int32_t Rules_RunBackDownPhaseRule(GAME_ACTOR* actor, GAME_ACTOR*, int32_t) {
  if (!actor || !actor->anim_state || !actor->anim_state->backdown.contact_opponent) return 0;
  const ANIM_STATE_DESC* d = actor->anim_state->desc;
  if (d == &Player_PostDefenceState) return 1;
  if (d != &Player_PostState) return 0;
  MultiAnim_RebindAfterContactAnimation(actor);
  Rules_UpdateBackDownControl(actor, actor->anim_state->backdown.contact_opponent);
  return 1;
}
