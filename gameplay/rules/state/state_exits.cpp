/*
 * Returns an actor to plain play when one of its special animation states ends. Each exit routine
 * does nothing for a null actor, then runs its own order of shared steps: base scale and radii,
 * contact record and flags, named script, stack pin, capture record and the common
 * Actor_ExitAnimState. The finish routine instead chooses the next animation, switching a linked
 * pair together or moving a lone actor to its requested move. Several calls go through one shared
 * table of function pointers, empty at start, whose entries are tested before use.
 */
#include "gameplay/rules/state/state_exits.h"

#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/teamai/core/actor_ai_record.h"

namespace state_exits_local {
RULES_STATE_EXIT_SEAMS seams = {};
constexpr uint32_t kContactHeld = 0x20u;
constexpr uint32_t kContactFree = 0x8u;
constexpr uint32_t kSecondContactDone = 0x10u;
constexpr uint32_t kPinnedTop = 1u;
constexpr float kBackHalfPossession = 1.5f;
constexpr int32_t kBackHalfChannel = 13;

void Pin(GAME_ACTOR* a) {
  // The pin is one flag bit on the stack, and nothing in these exits clears it again; an actor
  // without a stack is left alone.
  if (a->behavior_stack) a->behavior_stack->flags |= kPinnedTop;
}
void StopScript(GAME_ACTOR* a) { Player_StopNamedScript(a); }
// The priority a body starts the game with.
int32_t FreePriority(const GAME_ACTOR* a) {
  return a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH ? 0 : -100;
}
// Bit 0x20 and the first contact word of the collision record; the second
// category-0x2e form also marks the AI record's second flag word.
void ClearHeldContact(GAME_ACTOR* a, int32_t mark_second) {
  // Lighter than Rules_ClearContact: the body stays linked and keeps its priority, and
  // contact_words[1] is kept. An actor without a body still gets its first contact word cleared.
  if (a->body) a->body->flags &= ~kContactHeld;
  if (ActorAiRecord* r = Actor_GetAiRecord(a)) {
    r->contact_words[0] = 0;
    if (mark_second) r->second_flags |= kSecondContactDone;
  }
}
}  // namespace state_exits_local
namespace SEL = state_exits_local;

void Rules_SetStateExitSeams(const RULES_STATE_EXIT_SEAMS* seams) {
  SEL::seams = seams ? *seams : RULES_STATE_EXIT_SEAMS{};
}
const RULES_STATE_EXIT_SEAMS& Rules_GetStateExitSeams() { return SEL::seams; }

void Rules_RestoreCollision(GAME_ACTOR* actor) {
  if (!actor) return;
  actor->scale = actor->base_scale;
  Actor_RefreshCollisionRadius(actor);
}

void Rules_ClearContact(GAME_ACTOR* actor) {
  // Without a body nothing is touched, the AI record's contact words included.
  if (!actor || !actor->body) return;
  Actor_UnlinkBody(actor->body);
  actor->body->flags = (actor->body->flags & ~SEL::kContactHeld) | SEL::kContactFree;
  // The hold's collision priority goes with its bit: a body let go at 2000
  // would go on pushing every player it meets aside.
  actor->body->priority = SEL::FreePriority(actor);
  if (ActorAiRecord* r = Actor_GetAiRecord(actor)) r->contact_words[0] = r->contact_words[1] = 0;
}

void Rules_OnExitStateCat77(GAME_ACTOR* actor) {
  if (!actor) return;
  Rules_RestoreCollision(actor);
  SEL::Pin(actor);
  SEL::StopScript(actor);
  Rules_ClearContact(actor);
  Anim_ClearHoldMark(actor->anim_state);
  Anim_CloseCaptureRecord(actor, 20);
  Actor_ExitAnimState(actor);
  // Run again after the common exit, so the actor ends at base_scale whatever scale the steps
  // between have set.
  Rules_RestoreCollision(actor);
}

void Rules_OnExitStateCat0(GAME_ACTOR* actor) {
  if (!actor) return;
  Anim_RestoreContactState(actor);
  Rules_ClearContact(actor);
  Rules_RestoreCollision(actor);
  Actor_ExitAnimState(actor);
}

void Rules_OnExitStateCat1(GAME_ACTOR* actor) {
  if (!actor) return;
  Rules_RestoreCollision(actor);
  if (actor->physics && actor->physics->blend_channel.idle) Anim_ResetBlendChannel(&actor->physics->blend_channel);
  Rules_ClearContact(actor);
  Rules_RestoreCollision(actor);
  SEL::Pin(actor);
  Actor_ExitAnimState(actor);
}

void Rules_OnExitStateCat65(GAME_ACTOR* actor) {
  if (!actor) return;
  Anim_RestoreContactState(actor);
  Actor_ExitAnimState(actor);
  if (SEL::seams.Player_ResetPendingEvents) SEL::seams.Player_ResetPendingEvents();
  SEL::ClearHeldContact(actor, 0);
  // Raised last, so a handler meets the actor after its animation exit and with the held contact
  // already cleared.
  if (SEL::seams.ScriptBind_RaiseGameEventEx) SEL::seams.ScriptBind_RaiseGameEventEx(288, actor);
}

void Rules_OnFinishStateCat1(GAME_ACTOR* actor) {
  if (!actor) return;
  // The AI record's partner is its collision body's link.
  GAME_ACTOR* partner = actor->body ? actor->body->linked_actor : nullptr;
  if (partner) {
    const RULES_STATE* rs = Rules_GetState();
    // With no rules state this is 0, and the partner is passed in the defender's place.
    const int32_t actor_defends = rs && actor->team == rs->defence;
    if (SEL::seams.Anim_SwitchPairAnimations)
      SEL::seams.Anim_SwitchPairAnimations(actor_defends ? actor : partner, actor_defends ? partner : actor);
    // A linked actor stops here: its routine words stay and no requested move is started for it
    // alone.
    return;
  }
  if (actor->kind == ACTOR_KIND_PLAYER && actor->anim_state) {
    actor->anim_state->routine_words[0] = actor->anim_state->routine_words[1] = 0;
  }
  Anim_SwitchToRequestedMove(actor);
}

void Rules_OnExitStateCat1B(GAME_ACTOR* actor) {
  if (!actor) return;
  Rules_RestoreCollision(actor);
  Rules_ClearContact(actor);
  if (actor->anim_state) actor->anim_state->state_flags &= ~1u;
  Actor_ExitAnimState(actor);
  Rules_RestoreCollision(actor);
}

void Rules_OnExitStateCat46(GAME_ACTOR* actor) {
  if (!actor) return;
  Anim_CloseCaptureRecord(actor, 19);
  if (SEL::seams.MultiAnim_RemoveFromChain) SEL::seams.MultiAnim_RemoveFromChain(0, actor);
  // Needed beside Rules_ClearContact, which does not set kSecondContactDone and skips the contact
  // words of an actor with no body.
  SEL::ClearHeldContact(actor, 1);
  Rules_ClearContact(actor);
  Actor_ExitAnimState(actor);
  Actor_ExitAnimState(actor);
}

void Rules_OnExitStateCat46B(GAME_ACTOR* actor) {
  if (!actor) return;
  Anim_CloseCaptureRecord(actor, 5);
  if (SEL::seams.Script_SetGlobalNumber) SEL::seams.Script_SetGlobalNumber(60, 1.0f);
  if (SEL::seams.MultiAnim_RemoveFromChain) SEL::seams.MultiAnim_RemoveFromChain(1, actor);
  SEL::ClearHeldContact(actor, 1);
  Rules_ClearContact(actor);
  Actor_ExitAnimState(actor);
  SEL::ClearHeldContact(actor, 0);
  Actor_ExitAnimState(actor);
}

void Rules_OnExitStateCat53(GAME_ACTOR* actor) {
  if (!actor) return;
  const RULES_STATE* rs = Rules_GetState();
  const float dir = static_cast<float>(Actor_GetAttackDirection(rs ? rs->offence : nullptr));
  const auto possession = SEL::seams.Rules_GetOffenceLivePossessionTime;
  const float held = possession ? possession() : 0.0f;
  // The direction's sign turns position[2] into a distance up the court: at -300 with direction 1,
  // or 300 with direction -1, the product is -300 and the actor is in the half behind. A direction
  // of 0 gives no award. Held time must exceed 1.5, so an empty possession query, which reads 0,
  // gives none either. The test comes before the exit steps change the actor.
  if (actor->physics && actor->physics->position[2] * dir < 0.0f &&
      GameType_GetCurrentStateId() == GAME_STATE_LIVE && !(actor->flags & (1u << 8)) &&
      held > SEL::kBackHalfPossession && SEL::seams.Rules_AwardChannelToActorUser)
    SEL::seams.Rules_AwardChannelToActorUser(SEL::kBackHalfChannel, actor);
  SEL::StopScript(actor);
  Actor_ExitAnimState(actor);
  Rules_RestoreCollision(actor);
  Anim_CloseCaptureRecord(actor, 6);
}
