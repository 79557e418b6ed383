#include "gameplay/courteval/presentation/celebrations.h"

#include "engine/math/random.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/reactions/special_states.h"

namespace celebrations_local {
// The program's rows: a fist pump or a stretch, after a dunk the fist
// pump, else a look round.
ANIM_REF kind0[2] = {{ANIM_CLIP_REACT_FIST_PUMP, {}}, {ANIM_CLIP_IDLE_STRETCH, {}}};
ANIM_REF kind1[1] = {{ANIM_CLIP_REACT_FIST_PUMP, {}}};
ANIM_REF kind2[1] = {{ANIM_CLIP_IDLE_LOOK, {}}};
COURTEVAL_CELEBRATION_TABLE tables[COURTEVAL_CELEBRATION_KINDS] = {{kind0, 2}, {kind1, 1}, {kind2, 1}};
constexpr int32_t kMaxEntries = 64;
}  // namespace celebrations_local

namespace CBL = celebrations_local;

void CourtEval_RestoreCelebrationTables() {
  CBL::tables[0] = {CBL::kind0, 2};
  CBL::tables[1] = {CBL::kind1, 1};
  CBL::tables[2] = {CBL::kind2, 1};
}

COURTEVAL_CELEBRATION_TABLE* CourtEval_GetCelebrationTable(int32_t kind) {
  if (kind < 0 || kind >= COURTEVAL_CELEBRATION_KINDS) return nullptr;
  return &CBL::tables[kind];
}

int32_t CourtEval_StartCelebration(GAME_ACTOR* actor, int32_t kind) {
  COURTEVAL_CELEBRATION_TABLE* t = CourtEval_GetCelebrationTable(kind);
  if (!actor || !t || !t->entries) return 0;
  // Resolved at each start (the clips may have been loaded since); an entry
  // that does not resolve is never played.
  const ANIM_CLIP* found[CBL::kMaxEntries];
  int32_t n = 0;
  for (int32_t i = 0; i < t->count && n < CBL::kMaxEntries; ++i)
    if (const ANIM_CLIP* clip = Anim_ResolveNameHash(&t->entries[i])) found[n++] = clip;
  if (n == 0) return 0;
  const ANIM_CLIP* clip = found[n == 1 ? 0 : Util_RandomIntInRange(0, n - 1)];
  return GameType_StartCelebrationMove(actor, clip, 1.0f, -1.0f);
}
