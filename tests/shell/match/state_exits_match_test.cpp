// In a started default match, leaving a contact slide, a turn-and-leave or
// a timed clip undoes what the state set up: the hold on the body, the
// changed scale, the dropped contacts and a back-down partner's pair.
#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/exit_handlers.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/transitional_states.h"
#include "tests/shell/match/default_match.h"

namespace state_exits_match_test {

using default_match::DEFAULT_MATCH;

class STATE_EXITS_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  // The words belong to the state the actor is in now, so fetch them again after each switch and
  // write them only once the state that reads them is entered.
  static ANIM_PATH_WORDS* Words(GAME_ACTOR* a) { return Anim_StateParams<ANIM_PATH_WORDS>(a->anim_state); }
  // Puts the hold, the dropped contacts, priority 1000 and scale 1.3 on the actor by hand, so each
  // exit has all four to deal with whatever the state's own entry did.
  static void Hold(GAME_ACTOR* a) {
    a->body->flags = (a->body->flags | ANIM_HOLD_BODY_FLAG) & ~COLLISION_BODY_CONTACTS;
    a->body->priority = 1000;
    a->scale = 1.3f;
  }
};

TEST_F(STATE_EXITS_MATCH, LeavingTheSlideTurnAndTimedClipStatesReleasesTheActor) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  for (int32_t f = 0; f < 30; ++f) DEFAULT_MATCH::Step();
  GAME_ACTOR* a = Actor_GetFirstPlayer();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->body, nullptr);
  // contacts_back is checked both ways: false means the contacts must still be off after the exit.
  // scale_back false only skips the scale check, so those rows say nothing about the scale.
  const struct {
    const char* name;
    const ANIM_STATE_DESC* state;
    bool contacts_back, scale_back;
  } rows[] = {
      {"contact slide", &ANIM_STATE_CONTACT_SLIDE, false, true},
      {"contact slide B", &ANIM_STATE_CONTACT_SLIDE_B, false, true},
      {"turn and leave", &ANIM_STATE_TURN_AND_LEAVE, true, false},
      {"turn and leave B", &ANIM_STATE_TURN_AND_LEAVE_B, true, false},
      {"timed clip", &ANIM_STATE_TIMED_CLIP, false, true},
  };
  for (const auto& row : rows) {
    Anim_SwitchState(a, row.state, 0);
    ASSERT_EQ(a->anim_state->desc, row.state) << row.name;
    // Comes after the entry, so the entry cannot overwrite these values, and before the switch to
    // the move state, whose exit step is under test.
    Hold(a);
    Anim_SwitchState(a, &ANIM_STATE_MOVE, 0);
    EXPECT_EQ(a->body->flags & ANIM_HOLD_BODY_FLAG, 0u) << row.name << ": the hold is released";
    EXPECT_EQ(a->body->priority, 0) << row.name;
    EXPECT_EQ((a->body->flags & COLLISION_BODY_CONTACTS) != 0, row.contacts_back) << row.name;
    if (row.scale_back) EXPECT_FLOAT_EQ(a->scale, a->base_scale) << row.name;
  }
  // The last row, the timed clip, is expected to leave the contacts off, so they are put back by
  // hand.
  a->body->flags |= COLLISION_BODY_CONTACTS;
  a->scale = a->base_scale;
}

// The slide's partner on a back-down row goes back to free movement with
// its pair link cleared when the slider leaves.
TEST_F(STATE_EXITS_MATCH, LeavingTheSlideLetsTheBackDownPartnerGo) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  for (int32_t f = 0; f < 30; ++f) DEFAULT_MATCH::Step();
  GAME_ACTOR* a = Actor_GetFirstPlayer();
  ASSERT_NE(a, nullptr);
  GAME_ACTOR* b = Actor_GetOpponent(a);
  ASSERT_NE(b, nullptr);
  Anim_SwitchState(b, &ANIM_STATE_CONTACT_SLIDE, 0);
  // Set by hand so that finding it clear at the end shows a change.
  b->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  Words(b)->partner_link = a;
  // The back-down kind goes on the partner's words, not the slider's.
  Words(b)->row_kind = ANIM_ROW_KIND_BACK_DOWN;
  Anim_SwitchState(a, &ANIM_STATE_CONTACT_SLIDE_B, 0);
  Words(a)->partner = b;
  // Only the slider is switched here; the checks below read the partner, which this test never
  // switches out itself.
  Anim_SwitchState(a, &ANIM_STATE_MOVE, 0);
  EXPECT_NE(Anim_GetStateCategory(b), 3) << "the partner left its pair";
  EXPECT_EQ(b->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
}

}  // namespace state_exits_match_test
