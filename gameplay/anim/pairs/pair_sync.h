// The multi-actor pair sync: the paired states' routines keep a multi-actor
// sub-record in the actor's animation state and bring it in step with the
// partner's. Those routines, the multi-actor animations', install the
// operation as a table; until they do, no state keeps a sub-record and the
// sync has nothing to do (0). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct ANIM_PAIR_SYNC_OPS {
  // 1 when the actor's state kept a sub-record and it was synced, else 0.
  int32_t (*sync_sub_record)(GAME_ACTOR* actor);
};
// The table is copied; null restores the world without paired states.
void Anim_SetPairSyncOps(const ANIM_PAIR_SYNC_OPS* ops);
const ANIM_PAIR_SYNC_OPS& Anim_GetPairSyncOps();

int32_t Anim_SyncPairSubRecord(GAME_ACTOR* actor);
