#include "gameplay/anim/pairs/pair_sync.h"

namespace pair_sync_local {
ANIM_PAIR_SYNC_OPS ops{};
}

void Anim_SetPairSyncOps(const ANIM_PAIR_SYNC_OPS* ops) { pair_sync_local::ops = ops ? *ops : ANIM_PAIR_SYNC_OPS{}; }
const ANIM_PAIR_SYNC_OPS& Anim_GetPairSyncOps() { return pair_sync_local::ops; }

int32_t Anim_SyncPairSubRecord(GAME_ACTOR* actor) {
  const ANIM_PAIR_SYNC_OPS& o = pair_sync_local::ops;
  return actor && o.sync_sub_record ? o.sync_sub_record(actor) : 0;
}
