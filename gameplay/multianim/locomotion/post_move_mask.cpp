/*
 * Fills the two mask words in place, in an order that matters. MultiAnim_BuildPostMoveMask first
 * ORs in the post-up additions, then clears the bits its own rules decide, and sets those again
 * from basket direction, energy and the matchup's facing. A caller's bits outside the cleared ones
 * pass through, apart from the energy swap.
 */
#include "gameplay/multianim/locomotion/post_move_mask.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace post_move_mask_local {
// Wraps an angle difference to -0x8000..0x7fff, so headings on both sides of the wrap compare the
// short way round: 0x7000 less -0x7000 is 0xe000 and becomes -0x2000.
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }
int32_t Abs(int32_t a) { return a < 0 ? -a : a; }
int32_t Facing(const GAME_ACTOR* a) { return Anim_GetActorFacing(a); }
int32_t ReferenceHeading(const GAME_ACTOR* a) {
  const LOCOMOTION_BLOCK* b = MultiAnim_GetActionBlock(a);
  return b ? b->measure[2].facing : Facing(a);
}
}  // namespace post_move_mask_local
namespace PML = post_move_mask_local;

void MultiAnim_GetPostMaskBits(const GAME_ACTOR* actor, uint32_t flags, uint64_t move, uint32_t words[2]) {
  if (!actor || !words) return;
  if (move) {
    words[0] |= 0x3400000u;
    words[1] |= 0x40000000u;
  }
  // Without a request the holder's bits wait 5 s from the last post-up,
  // which no record keeps; with one the matchup is not asked.
  if (!move) return;
  const int32_t ball = MultiAnim_BallState();
  if (!Anim_ActorHoldsBall(actor) || (ball != 1 && ball != 5) || (flags & 0xc200f8u) || GameMode_IsLocalVariant2())
    return;
  words[0] |= 0x340ff0fu;
  words[1] |= 0x40000000u;
}

void MultiAnim_BuildPostMoveMask(const GAME_ACTOR* actor, uint32_t flags, uint64_t move, uint32_t words[2]) {
  if (!actor || !words) return;
  MultiAnim_GetPostMaskBits(actor, flags, move, words);
  // The bits the rules below decide start clear.
  words[0] &= ~0x300ff0cu;
  // Of a ball holder's additions only 0x400003 outlasts this clear, of the plain request's only
  // 0x400000.
  words[1] &= ~0x40000000u;
  if (actor->physics) {
    float basket[4];
    Actor_GetAttackBasketPoint(basket);
    const int32_t to_basket = player_geometry_inline::AngleTo(actor->physics->position, basket);
    const int32_t off = PML::Abs(PML::Short(PML::ReferenceHeading(actor) - to_basket));
    // Between the two limits neither bit is set and the high word's 0x40000000 stays clear.
    if (off < 0x2aab || off > 0x5555) {
      words[0] |= off < 0x2aab ? 0x1000000u : 0x2000000u;
      words[1] |= 0x40000000u;
    }
  }
  if (actor->kind != ACTOR_KIND_PLAYER) return;
  const PLAYER_GAME_STATE* s = Player_GetActorGameState(actor);
  // A ball holder's additions set both low bits, so here a tired one keeps just bit 1.
  if (s && s->energy <= 0.65f && (words[0] & 1u)) words[0] = (words[0] & ~1u) | 2u;
  const GAME_ACTOR* man = MultiAnim_GetMatchup(actor, 0);
  if (!man || !man->physics || !actor->physics) return;
  const int32_t facing = PML::Facing(actor);
  if (PML::Abs(PML::Short(player_geometry_inline::AngleTo(actor->physics->position, man->physics->position) - facing)) >=
      0x4000)
    return;
  const int32_t d = PML::Short(facing - PML::Facing(man));
  // Exactly 0x6000 still counts as a side, and a difference under 0x2000 either way adds nothing.
  if (PML::Abs(d) > 0x6000) words[0] |= 0x400u;
  else if (d >= 0x2000) words[0] |= 0x200u;
  else if (d <= -0x2000) words[0] |= 0x800u;
}
