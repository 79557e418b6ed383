/*
 * Decides who answers a touch between two actors. The callback pass looks up a handler for each
 * actor and asks them in priority order; two players with no handler go to the two-player contact
 * check instead. The touch dispatch tries an opponents' start, then a body contact, then the plain
 * collision response, stopping at the first start that succeeds. The services table and the
 * contact-kind query are shared by the whole file and may be unset, in which case the pair and
 * help starts answer 0 and the kind is 5.
 */
#include "gameplay/multianim/core/player_contact.h"

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/pairs/collision_responses.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/multianim/contacts/bumps.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/teamai/shots/ball_contact.h"

namespace player_contact_local {
PLAYER_CONTACT_SERVICES services = {};
int32_t (*contact_kind)(GAME_ACTOR*, GAME_ACTOR*) = nullptr;
constexpr uint32_t kPairMoveBit = 1u << 5;

bool Opponents(const GAME_ACTOR* a, const GAME_ACTOR* b) { return a->team && b->team && a->team != b->team; }
int32_t Flag(GAME_ACTOR* a) { return a->anim_state ? Anim_GetContactFlag(a->anim_state) : 0; }
}  // namespace player_contact_local
namespace MAPC = player_contact_local;

void MultiAnim_SetPlayerContactServices(const PLAYER_CONTACT_SERVICES* services) {
  // The table is copied whole, so the caller's may go away afterwards, but an entry left empty in
  // it replaces one installed earlier. Start from the current table to keep the others.
  MAPC::services = services ? *services : PLAYER_CONTACT_SERVICES{};
}
const PLAYER_CONTACT_SERVICES* MultiAnim_GetPlayerContactServices() { return &MAPC::services; }

int32_t MultiAnim_GetContactKind(GAME_ACTOR* a, GAME_ACTOR* b) { return MAPC::contact_kind ? MAPC::contact_kind(a, b) : 5; }
void MultiAnim_SetContactKindQuery(int32_t (*query)(GAME_ACTOR*, GAME_ACTOR*)) { MAPC::contact_kind = query; }

int32_t MultiAnim_IsYieldingState(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || actor->anim_state->desc != &ANIM_STATE_ACTION) return 0;
  const LOCOMOTION_SET* r = MultiAnim_LocomotionBlock(actor->anim_state)->active.set;
  // One masked comparison checks three bits: 0x80000002 passes, 0x80001002 fails on bit 12, and
  // 0x80000000 fails on bit 1.
  return r && (r->mask_low & 0x80001002u) == 0x80000002u ? 1 : 0;
}

int32_t MultiAnim_RefusesBump(const GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* b = MultiAnim_GetActionBlock(actor);
  if (!b || b->active.kind != 6 || !b->active.set) return 0;
  return (b->active.set->mask_low & 0x80001002u) == 0x80000002u && b->active.time >= 0.0f ? 1 : 0;
}

int32_t Anim_OnHolderContact(GAME_ACTOR* holder, GAME_ACTOR* other) {
  return MAPC::services.Anim_TryPairOrPairMove ? MAPC::services.Anim_TryPairOrPairMove(holder, other) : 0;
}
int32_t Anim_OnHolderTouched(GAME_ACTOR* holder, GAME_ACTOR* other) {
  return MAPC::services.TeamAI_PickHelpDefender ? MAPC::services.TeamAI_PickHelpDefender(holder, other) : 0;
}

int32_t MultiAnim_OnActorsTouch(GAME_ACTOR* a, GAME_ACTOR* b, int32_t holder_flag) {
  if (!a || !b || !a->anim_state || !b->anim_state) return 0;
  // b is asked first, so he is taken as the holder if both answer yes. With no holder, the next
  // line sets other to a; its uses below all depend on a holder being present.
  GAME_ACTOR* holder = Rules_ActorHasBall(b) ? b : Rules_ActorHasBall(a) ? a : nullptr;
  GAME_ACTOR* other = holder == a ? b : a;
  if (MAPC::Opponents(a, b)) {
    int32_t started = 0;
    // Exactly one route is tried for opponents. If it starts nothing the others are not tried, and
    // the touch goes on to the body contact and collision response below.
    if (holder && holder_flag && (holder->anim_state->flag_word1 & MAPC::kPairMoveBit))
      started = Anim_OnHolderContact(holder, other);
    else if (holder)
      started = Anim_OnHolderTouched(holder, other);
    else
      started = MultiAnim_TryBump(a, b);
    if (started) return 1;
  }
  // The 10-second contact flags clear themselves once stale.
  const int32_t fa = MAPC::Flag(a), fb = MAPC::Flag(b);
  // A flag on either actor is enough to try the body contact; a refused try still falls through to
  // the collision response.
  if ((fa || fb) && Anim_TryBodyContactBetween(a, b)) return 1;
  // The other's flag is read again here, after the body-contact attempt. The holder goes first,
  // with 1, only when that flag is clear; otherwise the actors keep their given order, with 0.
  if (holder && holder_flag && !MAPC::Flag(other))
    Anim_RespondToPlayerCollision(holder, other, 1);
  else
    Anim_RespondToPlayerCollision(a, b, 0);
  return 0;
}

namespace player_contact_local {
// A player's armed body-contact callback seen as a handler.
int32_t ArmedCallback(GAME_ACTOR* self, GAME_ACTOR* other, float*, float*) {
  // Fits a two-argument callback to the handler signature, leaving the push vectors untouched. The
  // record is looked up again at the call, so a callback disarmed since the handler was chosen
  // answers 0 and is not called through a null pointer.
  const TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(self);
  return r && r->pair_callback ? r->pair_callback(self, other) : 0;
}
bool Asks(BODY_CONTACT_HANDLER h, GAME_ACTOR* self, GAME_ACTOR* other, float* own, float* others) {
  return h && h(self, other, own, others) != 0;
}
}  // namespace player_contact_local

BODY_CONTACT_HANDLER MultiAnim_GetContactCallback(const GAME_ACTOR* actor) {
  if (!actor || !actor->body) return nullptr;
  if (actor->body->handler) return actor->body->handler;
  if (actor->kind != ACTOR_KIND_PLAYER) return nullptr;
  const TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(actor);
  return r && r->pair_callback ? &MAPC::ArmedCallback : nullptr;
}

int32_t MultiAnim_RunContactCallbacks(GAME_ACTOR* a, GAME_ACTOR* b, float push_a[4], float push_b[4], int32_t flag) {
  if (!a || !b) return 0;
  const BODY_CONTACT_HANDLER ha = MultiAnim_GetContactCallback(a);
  const BODY_CONTACT_HANDLER hb = MultiAnim_GetContactCallback(b);
  if (!ha && !hb) {
    if (a->kind != ACTOR_KIND_PLAYER || b->kind != ACTOR_KIND_PLAYER) return 0;
    return MultiAnim_CheckPlayerContact(b, a, flag) ? 1 : 0;
  }
  // The higher hold priority asks first; a on a tie.
  const bool b_first = hb && (!ha || b->body->priority > a->body->priority);
  // Each handler gets its own actor and push first, hence the swapped arguments. The second is
  // asked only if the first answers 0, and a null handler counts as a refusal.
  if (b_first) return MAPC::Asks(hb, b, a, push_b, push_a) || MAPC::Asks(ha, a, b, push_a, push_b) ? 1 : 0;
  return MAPC::Asks(ha, a, b, push_a, push_b) || MAPC::Asks(hb, b, a, push_b, push_a) ? 1 : 0;
}
