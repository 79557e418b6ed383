/*
 * Holds the exit handlers that undo what an animation state left on its actor: holds, body flags,
 * blend channel, capture records, cooldowns and links to a partner. Each handler does its own
 * cleanup around a few shared helpers and then hands over to Actor_ExitAnimState. The pair exits
 * also reach into a second actor, which they accept only after finding it in the actor list.
 */
#include "gameplay/anim/state/exit_handlers.h"

#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/teamai/core/actor_ai_record.h"

namespace exit_handlers_local {
constexpr uint32_t kBodyFlagBit4 = 1u << 4;
constexpr uint32_t kCatchArmed = 1u << 5;  // contact record: a catch or block armed
constexpr uint32_t kFlagWord2Bit1 = 1u << 1;
constexpr uint32_t kAttentionBit = 1u << 5;

float Now() { return GameTimer_GetRootSeconds(); }
ANIM_PATH_WORDS* Words(GAME_ACTOR* actor) {
  return actor && actor->anim_state ? Anim_StateParams<ANIM_PATH_WORDS>(actor->anim_state) : nullptr;
}
// A pair word holds what the pair's starter wrote, or the reset fill: only
// an actor of the match counts.
GAME_ACTOR* MatchActor(GAME_ACTOR* candidate, const GAME_ACTOR* self) {
  // The candidate is only compared by address until the list confirms it, so a stale or filler
  // word is never dereferenced. An actor paired with itself, or one without a state, counts as no
  // partner.
  if (!candidate || candidate == self) return nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a == candidate) return a->anim_state ? a : nullptr;
  return nullptr;
}
void ResetBlendUnlessIdle(GAME_ACTOR* actor) {
  if (actor && actor->physics && !actor->physics->blend_channel.idle)
    Anim_ResetBlendChannel(&actor->physics->blend_channel);
}
// A back-down partner still in its dribble pair: its link word cleared,
// and for a back-down row it goes back to free movement in this frame.
void LetPartnerGo(GAME_ACTOR* partner, int32_t clear_partner_word, int32_t row_kind) {
  // Category 3 is required before the partner's parameters are read as path words. They cannot be
  // null here, since MatchActor returns only actors that have a state.
  if (!partner || Anim_GetStateCategory(partner) != 3) return;
  ANIM_PATH_WORDS* w = Words(partner);
  // The caller names the word opposite to the one it followed: the dribble exit follows
  // partner_link and clears the partner's partner, the contact slide follows partner and clears
  // the partner's partner_link. The link is gone before the partner changes state below.
  if (clear_partner_word) w->partner = nullptr;
  else w->partner_link = nullptr;
  if (row_kind != ANIM_ROW_KIND_BACK_DOWN) return;
  partner->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(partner, &ANIM_STATE_MOVE, 0);
}
void ReleaseAndSettle(GAME_ACTOR* actor) {
  Anim_ReleaseActorHold(actor);
  Anim_ClearBodyHold(actor);
  ResetBlendUnlessIdle(actor);
  Actor_ExitAnimState(actor);
}
// The exit of the team AI's court-side pair state: partner links and blend
// channel released, channel 13 closed.
void ExitTeamPairState(GAME_ACTOR* actor) {
  if (actor && actor->body) Actor_UnlinkBody(actor->body);
  ResetBlendUnlessIdle(actor);
  Anim_CloseCaptureRecord(actor, 13);
  Actor_ExitAnimState(actor);
}
}  // namespace exit_handlers_local
namespace EHL = exit_handlers_local;

void Anim_ReleaseWithoutExit(GAME_ACTOR* actor) {
  Anim_ReleaseActorHold(actor);
  Anim_ClearBodyHold(actor);
}

void Anim_ReleaseAndExit(GAME_ACTOR* actor) {
  Anim_ReleaseWithoutExit(actor);
  Actor_ExitAnimState(actor);
}

void Anim_ExitRelease(GAME_ACTOR* actor) { Anim_ReleaseAndExit(actor); }

// The first cooldown is set before the release and the repeat cooldown after it. Both are end
// times, the current root time plus a constant, not remaining durations.
void Anim_ExitPairCooldown(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (s) s->pair_cooldown = EHL::Now() + ANIM_PAIR_COOLDOWN;
  Anim_ReleaseAndExit(actor);
  if (s) s->pair_repeat_cooldown = EHL::Now() + ANIM_PAIR_REPEAT_COOLDOWN;
}

void Anim_ExitLongPairCooldown(GAME_ACTOR* actor) {
  if (actor && actor->anim_state) actor->anim_state->pair_cooldown = EHL::Now() + ANIM_LONG_PAIR_COOLDOWN;
  Anim_ReleaseAndExit(actor);
}

// The path words are read before the release and exit. Here the actor's own row kind decides
// whether the partner returns to free movement. Without a state nothing runs, not even the common
// exit.
void Anim_ExitDribbleState(GAME_ACTOR* actor) {
  ANIM_PATH_WORDS* w = EHL::Words(actor);
  if (!w) return;
  EHL::LetPartnerGo(EHL::MatchActor(w->partner_link, actor), 1, w->row_kind);
  EHL::ReleaseAndSettle(actor);
  actor->anim_state->pair_repeat_cooldown = EHL::Now() + ANIM_PAIR_REPEAT_COOLDOWN;
}

void Anim_ExitContactSlide(GAME_ACTOR* actor) {
  ANIM_PATH_WORDS* w = EHL::Words(actor);
  if (!w) return;
  GAME_ACTOR* partner = EHL::MatchActor(w->partner, actor);
  // Unlike the dribble exit, the partner's row kind decides here. It is read only after the
  // partner has been matched, which guarantees that he has path words.
  if (partner) EHL::LetPartnerGo(partner, 0, EHL::Words(partner)->row_kind);
  EHL::ReleaseAndSettle(actor);
}

// Turns the body's contacts back on and releases the actor hold, but does not call
// Anim_ClearBodyHold as Anim_ReleaseWithoutExit does.
void Anim_ExitTurnAndLeave(GAME_ACTOR* actor) {
  if (actor && actor->body) actor->body->flags |= COLLISION_BODY_CONTACTS;
  Anim_ReleaseActorHold(actor);
  Actor_ExitAnimState(actor);
}

void Anim_ExitTurnInPlace(GAME_ACTOR* actor) {
  // Entries 0 and 2 alone go to -1; entry 1 keeps its value.
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) ai->reach_targets[0] = ai->reach_targets[2] = -1.0f;
  Anim_ClearBodyHold(actor);
  if (actor && actor->anim_state) actor->anim_state->flag_word2 &= ~EHL::kFlagWord2Bit1;
  Anim_ReleaseActorHold(actor);
  Actor_ExitAnimState(actor);
}

void Anim_ExitAttentionPath(GAME_ACTOR* actor) {
  Anim_ReleaseWithoutExit(actor);
  // Both low bits must be set: a flag word of 7 passes, while 1 or 2 does not. The actor must also
  // hold the ball.
  if (actor && actor->anim_state && Anim_ActorHoldsBall(actor) && (actor->anim_state->flag_word1 & 3u) == 3u)
    Anim_AcknowledgeAttention(actor);
  Actor_ExitAnimState(actor);
}

void Anim_ExitCapturedTeamState(GAME_ACTOR* actor) {
  // Channel 15 is closed first, then the shared exit closes channel 13.
  Anim_CloseCaptureRecord(actor, 15);
  EHL::ExitTeamPairState(actor);
}

void Anim_ExitCapturedPath(GAME_ACTOR* actor) {
  Anim_ReleaseWithoutExit(actor);
  Anim_CloseCaptureRecord(actor, 18);
  Actor_ExitAnimState(actor);
}

void Anim_ExitTimedClip(GAME_ACTOR* actor) {
  if (!actor) return;
  if (actor->anim_state && (actor->anim_state->flag_word1 & EHL::kAttentionBit)) Anim_AcknowledgeAttention(actor);
  Anim_SetFootLockMode(actor, 0);
  actor->scale = actor->base_scale;
  Actor_RefreshCollisionRadius(actor);
  if (COLLISION_BODY* b = actor->body) {
    Actor_UnlinkBody(b);
    // Swaps the hold bit for the released bit and leaves the body's other flags as they were.
    b->flags = (b->flags & ~ANIM_HOLD_BODY_FLAG) | ANIM_HOLD_RELEASED_BODY_FLAG;
    b->priority = 0;
  }
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) ai->reach_time = 0.0f;
  Actor_ExitAnimState(actor);
  Actor_RefreshCollisionRadius(actor);
}

// Clears what a block attempt set up on the physics, the body, the AI record, the contact record
// and the state. Each part is optional and skipped when null, and the common exit runs last in
// every case except a null actor.
void Anim_ExitBlockAttempt(GAME_ACTOR* actor) {
  if (!actor) return;
  if (actor->physics) {
    actor->physics->jump_fields[0] = 0.0f;
    actor->physics->jump_fields[1] = ANIM_NO_END_TIME;
  }
  actor->scale = actor->base_scale;
  Actor_RefreshCollisionRadius(actor);
  if (COLLISION_BODY* b = actor->body) {
    b->handler = nullptr;
    b->flags = (b->flags & ~(EHL::kBodyFlagBit4 | ANIM_HOLD_BODY_FLAG)) | ANIM_HOLD_RELEASED_BODY_FLAG;
    b->priority = 0;
    Actor_UnlinkBody(b);
  }
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) {
    ai->reach_time = 0.0f;
    ai->contact_words[0] = ai->contact_words[1] = 0;
    // Every reach target is reset here, unlike the turn-in-place exit, which leaves one alone.
    for (float& t : ai->reach_targets) t = -1.0f;
  }
  // The block's ball contact ends with it: a free ball only, no handler.
  if (TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(actor)) {
    r->flags = (r->flags & ~(TEAMAI_CONTACT_HELD_BALL | EHL::kCatchArmed)) | TEAMAI_CONTACT_FREE_BALL;
    r->catch_hands = 0;
    r->callback = nullptr;
    r->contact_callback = nullptr;
    r->priority = 0;
  }
  // The stamp changes only together with a set flag; when the flag is already zero, the stamp
  // keeps its value.
  if (ANIM_STATE* s = actor->anim_state; s && s->contact_flag) {
    s->contact_flag = 0;
    s->contact_flag_stamp = ANIM_NO_END_TIME;
  }
  Actor_ExitAnimState(actor);
}
