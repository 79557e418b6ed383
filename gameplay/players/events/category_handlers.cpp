/*
 * Answers numbered animation events on an actor, mostly by branching on the category of its
 * animation state. Ball releases, strips and drops are called directly, while work owned by other
 * modules goes through a replaceable table of function pointers. An unset action is skipped and an
 * unset test counts as no, so control then falls to the next branch. Some handlers also change
 * flag words in the animation state, and do so whether or not the services are set.
 */
#include "gameplay/players/events/category_handlers.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/contact/contact_releases.h"
#include "gameplay/ball/contact/loose_ball_actions.h"
#include "gameplay/ball/shots/shot_releases.h"
#include "gameplay/players/court/state_predicates.h"

namespace category_handlers_local {

// Starts with null pointers, so events may arrive before a table is installed.
PLAYER_CATEGORY_SERVICES services{};

// The do/while makes the call one statement, so it can stand in an unbraced if/else. The arguments
// are not evaluated when the service is unset.
#define CH_CALL(name, ...) \
  do {                     \
    if (services.name) services.name(__VA_ARGS__); \
  } while (0)

int32_t Ask(int32_t (*test)(const GAME_ACTOR*), const GAME_ACTOR* a) { return test ? test(a) : 0; }

int32_t Category(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }
// Dereferences the actor unchecked, so callers test HasState first.
int32_t IsPlayer(const GAME_ACTOR* a) { return a->kind == ACTOR_KIND_PLAYER ? 1 : 0; }
int32_t HasState(const GAME_ACTOR* a) { return a && a->anim_state ? 1 : 0; }

void StopUserRumble(const GAME_ACTOR* a) {
  if (a->controller && a->controller->user_slot >= 0) Actor_StopUserRumble(a->controller->user_slot);
}

// Shared by events 42 and 93: a category added here changes both.
int32_t InMoveWindowCategory(int32_t k) {
  return k == 0x0a || k == 0x16 || k == 0x17 || k == 0x26 || k == 0x27 || k == 0x30 ? 1 : 0;
}

}  // namespace category_handlers_local

namespace CATH = category_handlers_local;
using CATH::services;

// Copies the table, so the caller's need not outlive the call. It replaces the whole set rather
// than merging: a pointer left null switches that service off, and a null table clears them all.
void Player_SetCategoryServices(const PLAYER_CATEGORY_SERVICES* s) { services = s ? *s : PLAYER_CATEGORY_SERVICES{}; }
const PLAYER_CATEGORY_SERVICES* Player_GetCategoryServices() { return &services; }

// Needs only an actor; the other handlers also require an animation state.
void Player_OnAnimEvent2(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (a) Ball_TakeNearestHeldBall(a);
}

// Reduces the event id to a mode, then acts by mode and category. Event 165 carries its mode in
// the payload's first element: a 2 there in category 0x14 starts the timed layer just as event 6
// does. Without a payload the mode is 0, which matches no branch.
void Player_OnAnimEvent5To7(const ANIM_EVENT* e, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!e || !CATH::HasState(a)) return;
  int32_t mode = 0;
  switch (e->id) {
    case 5: mode = 6; break;
    case 6: mode = 2; break;
    case 7: mode = 1; break;
    case 165: mode = e->payload ? static_cast<int32_t>(e->payload.get()[0]) : 0; break;
    default: return;
  }
  const int32_t k = CATH::Category(a);
  if (mode == 1) {
    if (k == 0x14 || k == 0x15)
      CH_CALL(Anim_OnCatchHandEvent, a);
    else if (k == 0x2c)
      CH_CALL(Ball_OnTipEvent, a);
  } else if (mode == 2) {
    if (k == 0x14 || k == 0x15)
      CH_CALL(Anim_StartTimedLayer, a);
    else if (CATH::IsPlayer(a) && CATH::Ask(services.Anim_IsInState2E, a))
      CH_CALL(Anim_AimClipTravel, a);
  }
}

void Player_OnAnimEvent10(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!CATH::HasState(a) || CATH::Category(a) != 0x24) return;
  CH_CALL(MultiAnim_OnStepEvent, a);
  // Cleared after the step service has run, so that service still sees bit 2 as it was.
  Anim_PostWords(a->anim_state)->post_flags &= ~(1u << 2);
}

// The first matching branch wins, so the order matters: the fixed categories up to 2 are settled
// before the post-move test is asked, and the default runs only when nothing else matched. User
// rumble is stopped after whichever branch ran.
void Player_OnAnimEvent14(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!CATH::HasState(a)) return;
  ANIM_STATE* s = a->anim_state;
  const int32_t k = CATH::Category(a);
  if (k == 0x34) {
    s->state_flags &= ~1u;
  } else if (k == 0x44) {
    // Without a user slot nothing is released, and the default move end is not run either.
    if (a->controller && a->controller->user_slot >= 0) CH_CALL(MultiAnim_ReleaseUserActor, a);
  } else if (k == 0x29 || k == 0x2a) {
    CH_CALL(Ball_OnMoveEndEvent, a);
  } else if (k == 0x30) {
    CH_CALL(Rules_OnMoveEndEvent, a);
  } else if (Anim_IsInCategory31Or32(s)) {
    CH_CALL(MultiAnim_OnMoveEnd, a);
  } else if (k == 5) {
    CH_CALL(Anim_MarkCategory5Done, a);
  } else if (k == 2) {
    CH_CALL(Anim_TriggerStateFinishOnStick, a);
  } else if (CATH::Ask(services.MultiAnim_IsPostMoveState, a)) {
    CH_CALL(MultiAnim_OnPostMoveEnd, a);
  } else if (Anim_IsInCategory0aOr0b(s)) {
    CH_CALL(Court_SetMoveEnded, 1);
  } else if (k == 0x48) {
    CH_CALL(Anim_MarkState48Done, a);
  } else {
    CH_CALL(MultiAnim_OnDefaultMoveEnd, a);
  }
  CATH::StopUserRumble(a);
}

void Player_OnAnimEvent25(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!CATH::HasState(a)) return;
  ANIM_STATE* s = a->anim_state;
  // Clears bits 2, 7 and 8 and sets bits 0 and 1: 0x1a4 becomes 0x23. Bit 5 is untouched, so the
  // test below reads it as it was before the event.
  s->flag_word1 = (s->flag_word1 & ~((1u << 2) | (1u << 7) | (1u << 8))) | 0x3u;
  const int32_t k = CATH::Category(a);
  if ((k == 2 || k == 3 || k == 4 || k == 6 || k == 0x24) && (s->flag_word1 & (1u << 5))) CH_CALL(Anim_EndBusy, a);
}

void Player_OnAnimEvent28(const ANIM_EVENT*, const ANIM_CLIP* c, GAME_ACTOR* a) {
  if (!CATH::HasState(a) || !(Anim_ClipFlagWord(c) & ((1u << 13) | (1u << 14)))) return;
  // A request of 0 means no partner is pending, as does an unset service.
  const int32_t request = services.MultiAnim_GetPendingPartner ? services.MultiAnim_GetPendingPartner(a) : 0;
  if (request) CH_CALL(MultiAnim_StartPendingPartner, a, request);
}

void Player_OnAnimEvent29And30(const ANIM_EVENT* e, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!e || !CATH::HasState(a)) return;
  // Event 30 gives 1 and event 29 gives 0; the fouled-shot release takes no such flag.
  const int32_t flag = e->id == 30 ? 1 : 0;
  switch (CATH::Category(a)) {
    case 0x38: Ball_ReleaseFouledShot(a); break;
    case 0x50: Ball_ReleaseCategory50ShotKind2(a, flag); break;
    case 0x52: Ball_ReleaseContactShot(a, flag); break;
    default: Ball_ReleaseShotAtEvent(a, flag); break;
  }
}

void Player_OnAnimEvent31And32(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a) {
  if (!e || !CATH::HasState(a)) return;
  // Rumble starts here only if the clip has none of events 114, 115 and 116; a null clip counts as
  // having none.
  if (!c || (!Anim_FindEvent(c, 114) && !Anim_FindEvent(c, 115) && !Anim_FindEvent(c, 116)))
    Actor_StartRumble(a, 8, -1.0f);
  // Asked before the category switch, so a paired actor gets the scripted release even in a
  // category listed below.
  if (CATH::Ask(services.MultiAnim_IsInPairState, a)) {
    Ball_ReleaseScriptedDunk(a, e->id == 32 ? 2 : 1);
    return;
  }
  switch (CATH::Category(a)) {
    case 0x38: Ball_ReleaseFouledShot(a); break;
    case 0x50: Ball_ReleaseCategory50Dunk(a); break;
    default: Ball_ReleaseDunk(a); break;
  }
}

// Clearing state bit 0 is the fallback. A player in a move-window category, or in 0x4b with an
// active pair record, returns before it and keeps the bit, even when the hand-off test says no.
// Actors of other kinds go straight to the fallback.
void Player_OnAnimEvent42(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!CATH::HasState(a)) return;
  const int32_t k = CATH::Category(a);
  if (CATH::IsPlayer(a)) {
    if (CATH::InMoveWindowCategory(k)) {
      CH_CALL(Rules_OnMoveWindowEvent, a);
      return;
    }
    if (k == 0x4b && CATH::Ask(services.MultiAnim_IsPairRecordActive, a)) {
      GAME_ACTOR* p = services.MultiAnim_GetPairFirstPartner ? services.MultiAnim_GetPairFirstPartner(a) : nullptr;
      if (p && services.MultiAnim_TestHandOffPair && services.MultiAnim_TestHandOffPair(p))
        CH_CALL(MultiAnim_SetPairReady, a, 1);
      return;
    }
  }
  a->anim_state->state_flags &= ~1u;
}

void Player_OnAnimEvent44(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!CATH::HasState(a)) return;
  const int32_t k = CATH::Category(a);
  // The celebration test comes first, so a celebration state in category 2, 3, 4 or 0x25 gets hold
  // mode 2, not 0.
  if (k == 0x37 ||
      (services.Presentation_IsCelebrationState && services.Presentation_IsCelebrationState(a->anim_state)))
    CH_CALL(Ball_SetHoldMode, a, 2);
  else if (k == 2 || k == 3 || k == 4 || k == 0x25)
    CH_CALL(Ball_SetHoldMode, a, 0);
}

void Player_OnAnimEvent50(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a) {
  if (CATH::HasState(a) && CATH::Category(a) == 0x13) Ball_SaveFromOutOfBounds(e, c, a);
}

void Player_OnAnimEvent52(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!CATH::HasState(a)) return;
  ANIM_STATE* s = a->anim_state;
  // Done for each category, including those the switch does not list, as is the rumble stop at the
  // end.
  s->flag_word2 &= ~(1u << 16);
  switch (CATH::Category(a)) {
    case 0x2f:
      s->routine_words[0] = 0;
      // Only the first ball attachment is considered: the loop stops there even if its object is
      // null. The kind check is what makes the cast to GAME_BALL valid.
      for (ACTOR_ATTACHMENT* t = a->attachments; t; t = t->next)
        if (t->kind == ACTOR_ATTACHMENT_BALL) {
          if (t->object) static_cast<GAME_BALL*>(t->object)->flags &= ~(1u << 25);
          break;
        }
      break;
    case 0x24: CH_CALL(MultiAnim_OnPairStepEvent, a); break;
    case 0x25:
      Anim_PostWords(s)->post_flags &= ~(1u << 3);
      s->flag_word2 |= 1u;
      break;
    case 0x4d:
      s->flag_word2 |= 1u;
      s->routine_words[0] = 0;
      break;
    case 0x48:
      if (CATH::Ask(services.MultiAnim_IsPostUpActive, a)) CH_CALL(MultiAnim_OnPostUpEvent, a);
      break;
    case 0x2a: s->partner = nullptr; break;
    default: break;
  }
  CATH::StopUserRumble(a);
}

void Player_OnAnimEvent91(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (CATH::HasState(a) && CATH::Ask(services.MultiAnim_IsInPairState, a)) Ball_KnockNearestBallLoose(a);
}

// Calls the same service as event 42, but outside the window categories it leaves the state flags
// alone.
void Player_OnAnimEvent93(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (CATH::HasState(a) && CATH::IsPlayer(a) && CATH::InMoveWindowCategory(CATH::Category(a)))
    CH_CALL(Rules_OnMoveWindowEvent, a);
}

// Picks how the ball is lost from the category: 0x31 and 0x32 keep it, and batting away is the
// fallback.
void Player_OnAnimEvent102(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!CATH::HasState(a)) return;
  const int32_t k = CATH::Category(a);
  if (k == 0x31 || k == 0x32) return;
  if (k == 0x1c)
    Ball_SlapAway(a);
  else if (k == 0x38)
    Ball_StripFromHolder(a);
  else if (k == 0x52)
    Ball_DropShotOnContact(a);
  else if (k == 0x53 || (services.MultiAnim_TestActorStateCategory && services.MultiAnim_TestActorStateCategory(k)))
    Ball_DropLoose(a);
  else
    Ball_BatAway(a);
}
#undef CH_CALL
