/*
 * Keeps one partner pointer per pooled player, in a table that the getter, setter and reset share;
 * the partner picks answer 0.
 */
#include "gameplay/multianim/multi_anim_partners.h"

#include "gameplay/actors/game_actor.h"

namespace multi_anim_partners_local {
GAME_ACTOR* state_partners[ACTOR_PLAYER_POOL] = {};

// Gives -1 for a non-player or a pool index outside the table; the getter then answers null and
// the setter stores nothing.
int32_t PartnerIndex(const GAME_ACTOR* actor) {
  const PLAYER_ACTOR* p = Actor_AsPlayer(actor);
  return p && p->pool_index >= 0 && p->pool_index < ACTOR_PLAYER_POOL ? p->pool_index : -1;
}
}  // namespace multi_anim_partners_local

int32_t MultiAnim_PickPartnerByRatings(const TEAM_GAME_RECORD*, int32_t) { return 0; }
int32_t MultiAnim_PickPartnerByPosition(const TEAM_GAME_RECORD*, int32_t) { return 0; }
int32_t MultiAnim_IsKeyActor(const GAME_ACTOR*) { return 0; }

GAME_ACTOR* MultiAnim_GetStatePartner(const GAME_ACTOR* actor) {
  const int32_t i = multi_anim_partners_local::PartnerIndex(actor);
  return i < 0 ? nullptr : multi_anim_partners_local::state_partners[i];
}

// Writes the actor's own entry only, so a mutual pair needs a second call with the arguments
// swapped.
void MultiAnim_SetStatePartner(GAME_ACTOR* actor, GAME_ACTOR* partner) {
  const int32_t i = multi_anim_partners_local::PartnerIndex(actor);
  if (i >= 0) multi_anim_partners_local::state_partners[i] = partner;
}

void MultiAnim_ResetStatePartners() {
  for (GAME_ACTOR*& p : multi_anim_partners_local::state_partners) p = nullptr;
}
