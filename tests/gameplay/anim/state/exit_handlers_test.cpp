/*
 * Exercises the exit handlers of animation states and checks what they leave on the actor, its
 * collision body, its AI record and a linked partner. Some handlers run through Anim_SwitchState,
 * which calls the exit of the state being left; others are called directly. The fixture sets the
 * root clock to 100 s and no test steps it, so a stamped time reads as 100 plus its length. Fields
 * are given non-default values first, so that a handler that did nothing would fail.
 */
#include <gtest/gtest.h>

#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/exit_handlers.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "tests/support/match_fixture.h"

namespace exit_handlers_test {

using match_fixture::MATCH_TEST;

// The fifth initializer is the exit handler. Descriptors that give only the first word have none,
// so a switch away from them adds no effects of its own.
const ANIM_STATE_DESC kPair2 = {0x02000000u, nullptr, nullptr, nullptr, Anim_ExitPairCooldown};
const ANIM_STATE_DESC kPair7 = {0x07000000u, nullptr, nullptr, nullptr, Anim_ExitLongPairCooldown};
const ANIM_STATE_DESC kDribble = {0x03000000u, nullptr, nullptr, nullptr, Anim_ExitDribbleState};
// Shares the top byte 3 with kDribble but has no exit handler, so sending the partner on cannot
// run Anim_ExitDribbleState a second time.
const ANIM_STATE_DESC kDribblePartner = {0x03000000u};
const ANIM_STATE_DESC kElsewhere = {0x05000000u};
const ANIM_STATE_DESC kSlide = {0x04000000u, nullptr, nullptr, nullptr, Anim_ExitContactSlide};
const ANIM_STATE_DESC kAfter = {0x0a000000u};

class EXIT_HANDLERS_TEST : public MATCH_TEST {
 protected:
  // Order matters: the tests dereference ai_record and body, so both are attached here, and
  // GameTimer_InitRoot zeroes the clock, so the 100 s must be set after it.
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    TeamAI_AttachAiRecords();
    Actor_AttachCollisionBodies(0);
    GameTimer_InitRoot();
    GameTimer_SetRootSeconds(100.0f);
  }
  // Typed view of the parameters of the state the actor is in now. Write through it after
  // switching into the state whose exit is to read them.
  static ANIM_PATH_WORDS* Words(GAME_ACTOR* a) { return Anim_StateParams<ANIM_PATH_WORDS>(a->anim_state); }
  // Puts the actor in the condition that a release has to undo. The base scale of 1.0 is why the
  // tests expect the scale to go from 1.3 to 1.0.
  static void Hold(GAME_ACTOR* a) {
    a->body->flags |= ANIM_HOLD_BODY_FLAG;
    a->body->priority = 1000;
    a->scale = 1.3f;
    a->base_scale = 1.0f;
  }
};

TEST_F(EXIT_HANDLERS_TEST, PairExitsStartTheirCooldownsAndRelease) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  struct CASE {
    const ANIM_STATE_DESC* pair;
    float cooldown, repeat;  // from now; repeat 0: untouched
  } cases[] = {{&kPair2, 0.3f, 5.0f}, {&kPair7, 1.0f, 0.0f}};
  for (const CASE& c : cases) {
    // Without this the second case would still see the 105.0 that kPair2 stamped and could not
    // show that kPair7 leaves the repeat cool-down alone.
    a->anim_state->pair_cooldown = a->anim_state->pair_repeat_cooldown = 0.0f;
    Anim_SwitchState(a, c.pair, 0);
    Hold(a);
    a->body->linked_actor = b;
    b->body->linked_actor = a;
    // The exit under test runs inside this switch. kPair2 gives 100.3 and 105, kPair7 gives 101
    // and an untouched 0.
    Anim_SwitchState(a, &kAfter, 0);
    EXPECT_FLOAT_EQ(a->anim_state->pair_cooldown, 100.0f + c.cooldown);
    EXPECT_FLOAT_EQ(a->anim_state->pair_repeat_cooldown, c.repeat ? 100.0f + c.repeat : 0.0f);
    EXPECT_EQ(a->body->flags & ANIM_HOLD_BODY_FLAG, 0u);
    EXPECT_EQ(a->body->priority, 0);
    EXPECT_FLOAT_EQ(a->scale, 1.0f) << "the base scale is back";
    EXPECT_EQ(a->body->linked_actor, nullptr);
    EXPECT_EQ(b->body->linked_actor, nullptr) << "the link is cut on both sides";
  }
}

TEST_F(EXIT_HANDLERS_TEST, TheBackDownPartnerIsSentOnOnlyForRowKind25) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  struct CASE {
    const ANIM_STATE_DESC* partner_state;
    int32_t row_kind;
    const ANIM_STATE_DESC* partner_after;
    // Clearing the link and sending the partner on are separate results: with row kind 24 the link
    // goes but the partner stays in his state.
    bool link_cleared;
  } cases[] = {
      {&kDribblePartner, 25, &ANIM_STATE_ACTION, true},  // free movement: the locomotion state
      {&kDribblePartner, 24, &kDribblePartner, true},
      {&kElsewhere, 25, &kElsewhere, false},  // already out of category 3: untouched
  };
  for (const CASE& c : cases) {
    Anim_SwitchState(b, c.partner_state, 0);
    // Set beforehand so that its loss shows the partner was really sent on; in the other two cases
    // it must survive.
    b->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    Words(b)->partner = a;
    Anim_SwitchState(a, &kDribble, 0);
    // The two sides use different words: the leaving actor finds b through partner_link, while b
    // points back through partner, and that is the word the exit clears.
    Words(a)->partner_link = b;
    Words(a)->row_kind = c.row_kind;
    Anim_SwitchState(a, &kAfter, 0);
    EXPECT_EQ(b->anim_state->desc, c.partner_after) << c.row_kind;
    EXPECT_EQ(Words(b)->partner == nullptr, c.link_cleared) << c.row_kind;
    EXPECT_EQ((b->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) == 0, c.partner_after == &ANIM_STATE_ACTION);
    // Holds in all three cases: the 5 s repeat cool-down does not depend on what the partner is
    // doing.
    EXPECT_FLOAT_EQ(a->anim_state->pair_repeat_cooldown, 105.0f);
  }
  // The contact slide is the mirror: the partner in word 5, its link word
  // cleared and its own row kind tested; no cool-down.
  Anim_SwitchState(b, &kDribblePartner, 0);
  Words(b)->partner_link = a;
  Words(b)->row_kind = 25;
  Anim_SwitchState(a, &kSlide, 0);
  Words(a)->partner = b;
  // The loop above left 105 here; zeroing it lets the last check prove that the slide's exit
  // stamps nothing.
  a->anim_state->pair_repeat_cooldown = 0.0f;
  Anim_SwitchState(a, &kAfter, 0);
  EXPECT_EQ(b->anim_state->desc, &ANIM_STATE_ACTION);
  EXPECT_EQ(Words(b)->partner_link, nullptr);
  EXPECT_EQ(a->anim_state->pair_repeat_cooldown, 0.0f);
}

TEST_F(EXIT_HANDLERS_TEST, APartnerWordOfTheResetFillIsIgnored) {
  GAME_ACTOR* a = Slot(Home(), 2);
  Anim_SwitchState(a, &kDribble, 0);
  // The parameters now hold the fill pattern, so the partner word is no actor. The exit must
  // recognise that before following it.
  Anim_FillStateParams(a->anim_state);
  Anim_SwitchState(a, &kAfter, 0);
  EXPECT_EQ(a->anim_state->desc, &kAfter);
}

TEST_F(EXIT_HANDLERS_TEST, TheBlockExitAlwaysLeavesTheRecordReleased) {
  GAME_ACTOR* a = Slot(Home(), 3);
  ActorAiRecord* ai = a->ai_record;
  COLLISION_BODY* body = a->body;
  Hold(a);
  // Replaces the flags Hold has just set: the low eight bits are on except for
  // ANIM_HOLD_RELEASED_BODY_FLAG.
  body->flags = 0xFFu & ~ANIM_HOLD_RELEASED_BODY_FLAG;
  body->handler = [](GAME_ACTOR*, GAME_ACTOR*, float*, float*) { return 1; };
  ai->contact_words[0] = ai->contact_words[1] = 4;
  ai->reach_time = 1.0f;
  ai->reach_targets[0] = ai->reach_targets[1] = ai->reach_targets[2] = 3.0f;
  a->anim_state->contact_flag = 1;
  a->anim_state->contact_flag_stamp = 99.0f;
  a->physics->jump_fields[0] = a->physics->jump_fields[1] = 2.0f;
  // The block's ball-contact set-up (the jump block's start).
  TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(a);
  // An assert, not an expect, because the lines below write through r.
  ASSERT_NE(r, nullptr);
  r->flags = 0x38u | 0x1u;
  r->catch_hands = 0x7fffffffu;
  r->callback = [](GAME_ACTOR*, GAME_BALL*, float, int32_t, const TEAMAI_TOUCH_RECORD*) { return 0; };
  r->contact_callback = r->callback;
  r->priority = 550;
  // Called directly, so no state switch contributes to the results below.
  Anim_ExitBlockAttempt(a);
  EXPECT_EQ(r->flags, 0x8u | 0x1u) << "a free ball only; the other bits stay";
  EXPECT_EQ(r->catch_hands, 0u);
  EXPECT_EQ(r->callback, nullptr) << "an old blocker no longer deflects what his hands meet";
  EXPECT_EQ(r->contact_callback, nullptr);
  EXPECT_EQ(r->priority, 0);
  // The mask is 0x38, bits 3 to 5, of which only bit 3 may remain. The 0xC7 below is the rest of
  // the low byte.
  EXPECT_EQ(body->flags & ((1u << 3) | (1u << 4) | (1u << 5)), 1u << 3);
  EXPECT_EQ(body->flags & 0xC7u, 0xC7u) << "the other bits stay";
  EXPECT_EQ(body->handler, nullptr) << "the default response";
  EXPECT_EQ(body->priority, 0);
  EXPECT_EQ(ai->contact_words[0] | ai->contact_words[1], 0);
  EXPECT_EQ(ai->reach_time, 0.0f);
  // An empty reach target is -1, not 0.
  for (const float t : ai->reach_targets) EXPECT_EQ(t, -1.0f);
  EXPECT_EQ(a->anim_state->contact_flag, 0);
  EXPECT_EQ(a->anim_state->contact_flag_stamp, ANIM_NO_END_TIME);
  EXPECT_EQ(a->physics->jump_fields[0], 0.0f);
  // The two jump fields have different rest values: zero for the first, ANIM_NO_END_TIME for the
  // second.
  EXPECT_EQ(a->physics->jump_fields[1], ANIM_NO_END_TIME);
  EXPECT_FLOAT_EQ(a->scale, 1.0f);
}

TEST_F(EXIT_HANDLERS_TEST, SmallExitsSetTheirBits) {
  GAME_ACTOR* a = Slot(Home(), 4);
  ActorAiRecord* ai = a->ai_record;
  COLLISION_BODY* body = a->body;
  Hold(a);
  body->flags &= ~COLLISION_BODY_CONTACTS;
  Anim_ExitTurnAndLeave(a);
  EXPECT_EQ(body->flags & (COLLISION_BODY_CONTACTS | ANIM_HOLD_BODY_FLAG), COLLISION_BODY_CONTACTS)
      << "back in the contacts, the hold released";

  // Hold is applied again before the next handler because the previous exit has already released
  // the actor.
  Hold(a);
  ai->reach_targets[0] = ai->reach_targets[1] = ai->reach_targets[2] = 2.0f;
  a->anim_state->flag_word2 = 0x3u;
  Anim_ExitTurnInPlace(a);
  // Only the outer two targets are dropped; the middle one keeps its 2.0.
  EXPECT_EQ(ai->reach_targets[0], -1.0f);
  EXPECT_EQ(ai->reach_targets[1], 2.0f);
  EXPECT_EQ(ai->reach_targets[2], -1.0f);
  // From 0x3 only bit 1 is cleared; bit 0 belongs to something else and stays.
  EXPECT_EQ(a->anim_state->flag_word2, 0x1u);
  EXPECT_EQ(body->priority, 0);

  // The timed clip acknowledges a pending attention request.
  Hold(a);
  a->anim_state->flag_word1 = (1u << 5) | (1u << 7);
  Anim_ExitTimedClip(a);
  // Bits 5 and 7 are both cleared and bit 6 takes their place.
  EXPECT_EQ(a->anim_state->flag_word1, 1u << 6);
  EXPECT_EQ(body->flags & (ANIM_HOLD_RELEASED_BODY_FLAG | ANIM_HOLD_BODY_FLAG), ANIM_HOLD_RELEASED_BODY_FLAG);
  EXPECT_FLOAT_EQ(a->scale, 1.0f);
  EXPECT_FLOAT_EQ(a->anim_state->attention_time, 100.0f);
}

}  // namespace exit_handlers_test
