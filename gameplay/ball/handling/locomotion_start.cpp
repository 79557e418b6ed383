#include "gameplay/ball/handling/locomotion_start.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/locomotion/locomotion_measure.h"
#include "gameplay/multianim/locomotion/locomotion_playback.h"
#include "gameplay/multianim/locomotion/locomotion_search.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"

uint32_t Ball_StartLocomotionKind(GAME_ACTOR* actor, uint32_t flags) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || s->desc != &ANIM_STATE_ACTION) return 0;
  LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(s);
  const LOCOMOTION_ENTRY* e = b->pending.entry;
  const ANIM_CLIP* clip = MultiAnim_GetEntryClip(actor, e);
  if (!clip) return 0;
  b->active = b->pending;
  const float rate = MultiAnim_GetPlaybackRate(actor, &b->active, -1.0f, 0);
  if (MultiAnim_ShouldRestartEntry(actor, e, flags, 0)) {
    MultiAnim_PlayEntry(actor, clip, MultiAnim_GetEntryLeadIn(e, actor), ANIM_DEFAULT_BLEND_TIME, rate,
                        MultiAnim_GetLeadInTurn(e, actor, 1), 0, 0);
  } else if (actor->anim_player && actor->anim_player->layer_a) {
    actor->anim_player->layer_a->rate = rate;
  }
  MultiAnim_SetTargetFacing(actor, MultiAnim_GetEntryTurn(e));
  return flags;
}
