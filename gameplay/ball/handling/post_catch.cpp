#include "gameplay/ball/handling/post_catch.h"

#include "engine/resource/resource_registry.h"
#include "gameplay/actors/core/anim_ref_types.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/actions/player_routines.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/multianim/post_up/post_contact.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/rules/court/post_up_start.h"
#include "league/game_mode/settings/game_settings.h"

namespace post_catch_local {

constexpr uint32_t kOverridePostBit = 1u << 9;
constexpr int32_t kPostCategory = 0x24;

bool IsPass(int32_t m) { return m >= 1 && m <= 16; }

bool OverrideRefuses() {
  const BALL_FRAME_SEAMS* f = Ball_GetFrameSeams();
  return GameMode_IsOverrideEnabled() && f->GameMode_GetOverrideFlags &&
         (f->GameMode_GetOverrideFlags() & kOverridePostBit);
}

const ANIM_CLIP* FindRecoveryClip() {
  const uint32_t keys[3][2] = {
      {ANIM_PACKAGE_GROUP_HASH, BALL_POST_RECOVERY_NAME}, {0, BALL_POST_RECOVERY_NAME}, {0, 0}};
  for (const auto& k : keys)
    if (void* d = Util_FindResource(ANIM_CLIP_DATA_KIND, k[0], k[1], ANM_SINGLE_ACTOR_RESOURCE_TYPE, 0, nullptr, 0))
      return static_cast<const ANIM_CLIP*>(d);
  return nullptr;
}

// The shoulder of the post: a posting actor keeps his; else the side of the
// basket line he stands on (1 the side with x along the attack direction).
int32_t SideOf(GAME_ACTOR* a) {
  if (Anim_GetStateCategory(a) == kPostCategory) return Anim_PostWords(a->anim_state)->post_side;
  return Player_GetX(a) * static_cast<float>(Player_GetAttackDirection(a)) > 0.0f ? 1 : 0;
}

}  // namespace post_catch_local

namespace PCL = post_catch_local;

int32_t Ball_StartPostMoveFromCatch(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->controller) return 0;
  ANIM_STATE* s = actor->anim_state;
  if (!s->pending_catch || PCL::IsPass(s->pending_move)) return 0;
  if (!MultiAnim_CanStartPostMove(s) || Player_GetPostStartedThisFrame() || PCL::OverrideRefuses() ||
      !Anim_ActorHoldsBall(actor))
    return 0;
  const PLAYER_POST_SERVICES& sv = Player_GetPostServices();
  const int32_t side = PCL::SideOf(actor);
  int32_t spin = 0, spinning = 0;
  if (sv.MultiAnim_CanTurnToBasket && sv.MultiAnim_CanTurnToBasket(actor)) {
    const int32_t t = (s->flag_word1 & 0x20u) ? PLAYER_POST_TURN_WIDE : PLAYER_POST_TURN_NARROW;
    spin = side ? t : -t;
    spinning = 1;
  }
  const MULTIANIM_POST_CHOICE* choice =
      sv.MultiAnim_PickPostChoice ? sv.MultiAnim_PickPostChoice(actor, nullptr, side, 1, BALL_POST_CATCH_KIND, 0, spin)
                                  : nullptr;
  if (!choice) return 0;
  const int32_t move = s->pending_move, argument = s->pending_move_argument;
  if (!Player_BeginPostUp(actor, nullptr, choice, side, spin, spinning, 0)) return 0;
  // The post state's words: the pending pair is the post input to take.
  ANIM_POST_WORDS* w = Anim_PostWords(actor->anim_state);
  w->post_kind = BALL_POST_CATCH_KIND;
  w->post_values[0] = move;
  w->post_values[1] = argument;
  actor->anim_state->pending_move = actor->anim_state->pending_move_argument = 0;
  if (move) Rules_HandlePostInput(actor);
  return 1;
}

void Ball_FinishPostIdle(GAME_ACTOR* actor, const ANIM_CLIP* animation) {
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  if (actor->kind == ACTOR_KIND_REFEREE && !(Anim_ClipFlagWord(animation) & BALL_POST_RECOVERY_UNCUT)) {
    if (const ANIM_CLIP* clip = PCL::FindRecoveryClip())
      Anim_PlayOnActorSimple(actor, clip, 0.0f, BALL_POST_RECOVERY_BLEND, 1.0f, 0, 0, 0, nullptr);
    return;
  }
  if (Ball_StartPostMoveFromCatch(actor)) return;
  // The catch's own lock ends with it: the next state picks its moves.
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  if (Ball_ApplyPendingMoveOrBackDown(actor)) return;
  if (actor->kind == ACTOR_KIND_PLAYER) s->pending_move = s->pending_move_argument = 0;
  Anim_DefaultFinish(actor, animation);
}
