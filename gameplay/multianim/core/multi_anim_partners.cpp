#include "gameplay/multianim/core/multi_anim_partners.h"

#include "gameplay/actors/core/game_actor.h"

namespace multi_anim_partners_local {
GAME_ACTOR* state_partners[ACTOR_PLAYER_POOL] = {};
int32_t shot_pair_kinds[ACTOR_PLAYER_POOL] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

int32_t PartnerIndex(const GAME_ACTOR* actor) {
  const PLAYER_ACTOR* p = Actor_AsPlayer(actor);
  return p && p->pool_index >= 0 && p->pool_index < ACTOR_PLAYER_POOL ? p->pool_index : -1;
}
}  // namespace multi_anim_partners_local

int32_t MultiAnim_PickPartnerByRatings(const TEAM_GAME_RECORD*, int32_t) { return 0; }
int32_t MultiAnim_PickPartnerByPosition(const TEAM_GAME_RECORD*, int32_t) { return 0; }
int32_t MultiAnim_IsKeyActor(const GAME_ACTOR*) { return 0; }

GAME_ACTOR* MultiAnim_GetPartnerActor(const GAME_ACTOR* actor) {
  const int32_t i = multi_anim_partners_local::PartnerIndex(actor);
  return i < 0 ? nullptr : multi_anim_partners_local::state_partners[i];
}

void MultiAnim_SetStatePartner(GAME_ACTOR* actor, GAME_ACTOR* partner) {
  const int32_t i = multi_anim_partners_local::PartnerIndex(actor);
  if (i >= 0) multi_anim_partners_local::state_partners[i] = partner;
}

int32_t MultiAnim_GetShotPairKind(const GAME_ACTOR* actor) {
  const int32_t i = multi_anim_partners_local::PartnerIndex(actor);
  return i < 0 ? -1 : multi_anim_partners_local::shot_pair_kinds[i];
}

void MultiAnim_SetShotPairKind(const GAME_ACTOR* actor, int32_t kind) {
  const int32_t i = multi_anim_partners_local::PartnerIndex(actor);
  if (i >= 0) multi_anim_partners_local::shot_pair_kinds[i] = kind;
}

void MultiAnim_ResetStatePartners() {
  for (GAME_ACTOR*& p : multi_anim_partners_local::state_partners) p = nullptr;
  for (int32_t& k : multi_anim_partners_local::shot_pair_kinds) k = -1;
}
