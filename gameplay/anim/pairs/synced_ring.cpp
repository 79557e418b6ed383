#include "gameplay/anim/pairs/synced_ring.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/teamai/states/synced_multi.h"

namespace synced_ring_local {
constexpr int32_t kMaxPassed = 4;
}  // namespace synced_ring_local

void Anim_LeaveSyncedRing(GAME_ACTOR* actor) {
  SYNC_PARTICIPANT* own = TeamAI_GetSyncedParticipant(actor);
  if (!own) return;
  GAME_ACTOR* x = own->next;
  bool broken = false;
  for (int32_t passed = 0;; ++passed) {
    SYNC_PARTICIPANT* p = TeamAI_GetSyncedParticipant(x);
    if (!p || passed > synced_ring_local::kMaxPassed) {
      broken = true;
      break;
    }
    if (p->next == actor) {
      p->next = own->next;
      break;
    }
    x = p->next;
  }
  if (broken) TeamAI_AbortSyncedMultiAnim(actor);
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}
