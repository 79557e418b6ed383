/*
 * Checks the small records that animation choices read: recent contacts, latched buttons, floor
 * extents, court evaluation slots and the contest snapshot. The records are global, so the fixture
 * starts a match, restarts the root timer and clears the contact cache before a test. Contacts and
 * taps age with that timer, which the tests step by hand, and floor extents come through a
 * replaceable service.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/choice_records.h"
#include "gameplay/anim/state/game_timer.h"
#include "tests/support/match_fixture.h"

namespace choice_records_test {

using match_fixture::MATCH_TEST;

class RECORDS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameTimer_InitRoot();
    Anim_ResetContactCache();
  }
  // The services and timer are global and are put back before the match itself is taken down.
  void TearDown() override {
    Anim_SetRecordServices(nullptr);
    GameTimer_InitRoot();
    MATCH_TEST::TearDown();
  }
};

TEST_F(RECORDS_TEST, AContactIsReportedForThreeFramesAfterItWasStored) {
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* b = Slot(Away(), 4);
  EXPECT_EQ(Anim_GetRecentContact(a, b), ANIM_CONTACT_NONE) << "after the reset";
  Anim_StoreContact(a, b, 2);
  const int32_t expected[] = {2, 2, 2, 2, ANIM_CONTACT_NONE};  // 0..4 frames old
  for (int32_t age = 0; age < 5; ++age) {
    EXPECT_EQ(Anim_GetRecentContact(a, b), expected[age]) << age << " frames old";
    // The step follows the check, so the pass numbered age sees a contact exactly that many frames
    // old, beginning with 0.
    GameTimer_StepRoot(1.0f / 60.0f);
  }
  EXPECT_EQ(Anim_GetRecentContact(b, a), ANIM_CONTACT_NONE) << "the pair is ordered";
  // The contact is stored afresh and no frame passes before the reset, so its disappearance cannot
  // be put down to age.
  Anim_StoreContact(a, b, 1);
  Anim_ResetContactCache();
  EXPECT_EQ(Anim_GetRecentContact(a, b), ANIM_CONTACT_NONE);
  EXPECT_EQ(Anim_GetRecentContact(a, Home()->first_bench), ANIM_CONTACT_NONE) << "no court slot";
}

TEST_F(RECORDS_TEST, ATapStaysVisibleForATwelfthOfASecond) {
  GAME_ACTOR* p = Slot(Home(), 1);
  ACTOR_CONTROLLER* c = p->controller;
  GameTimer_SetRootSeconds(1.0f);
  c->buttons = 1u << 2;
  Anim_LatchButtons();  // tapped for one frame
  int32_t visible = 0;
  for (int32_t frame = 1; frame <= 10; ++frame) {
    GameTimer_StepRoot(0.02f);
    // Latching writes a remembered press back into buttons. Without this clearing, the bit it
    // restored would look like a button still held on the next frame.
    c->buttons = 0;
    Anim_LatchButtons();
    if (c->buttons & (1u << 2)) ++visible;
    else break;
  }
  EXPECT_EQ(visible, 4) << "0.02 .. 0.08 s after the press lie within 1/12 s";
}

TEST_F(RECORDS_TEST, FloorExtentsAreHalvedOrInvalid) {
  Anim_ReadFloorExtents();
  EXPECT_EQ(Anim_GetFloorExtents()->valid, 0) << "no arena";
  ANIM_RECORD_SERVICES s{};
  s.Arena_GetFloorExtents = [](float* w, float* l) {
    *w = 1700.0f;
    *l = 3000.0f;
    return 1;
  };
  Anim_SetRecordServices(&s);
  Anim_ReadFloorExtents();
  EXPECT_EQ(Anim_GetFloorExtents()->valid, 1);
  EXPECT_EQ(Anim_GetFloorExtents()->half_width, 850.0f);
  EXPECT_EQ(Anim_GetFloorExtents()->half_length, 1500.0f);
  // Writes a width but reports failure, so the stored half width must be 0 and not 2.5 or the
  // earlier 850.
  s.Arena_GetFloorExtents = [](float* w, float*) {
    *w = 5.0f;
    return 0;
  };
  Anim_SetRecordServices(&s);
  Anim_ReadFloorExtents();
  EXPECT_EQ(Anim_GetFloorExtents()->valid, 0);
  EXPECT_EQ(Anim_GetFloorExtents()->half_width, 0.0f);
}

TEST_F(RECORDS_TEST, CourtEvalSlotsResetToTheirLimits) {
  Anim_ResetCourtEvalSlots();
  const ANIM_COURT_EVAL_SLOTS* s = Anim_GetCourtEvalSlots();
  EXPECT_EQ(s->limit_a, 20);
  EXPECT_EQ(s->limit_b, 14);
  for (const auto& slot : s->slots) EXPECT_EQ(slot[0] | slot[1], 0);
}

TEST_F(RECORDS_TEST, ContestSnapshotOnlyForAnActorInTheContestState) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* partner = Slot(Home(), 2);
  ANIM_CONTEST_SNAPSHOT before;
  // Copied byte for byte, padding included, because the later memcmp compares the whole struct.
  std::memcpy(&before, Anim_GetContestSnapshot(), sizeof(before));
  const int32_t marked = 77;
  // A recognisable first word in the parameter block shows later that the block itself was copied.
  std::memcpy(a->anim_state->params, &marked, 4);
  Anim_CaptureContestSnapshot(a);  // no state
  a->anim_state->desc = &State01B;
  Anim_CaptureContestSnapshot(a);
  Anim_CaptureContestSnapshot(nullptr);
  EXPECT_EQ(std::memcmp(&before, Anim_GetContestSnapshot(), sizeof(before)), 0) << "other states change nothing";

  // With this state the same call takes effect, recording the actor's block, position and speed
  // and the partner's block.
  a->anim_state->desc = &State00A;
  a->anim_state->pair_partner = partner;
  a->anim_state->speed = 0.5f;
  Place(a, 120.0f, -40.0f);
  const int32_t other = 88;
  std::memcpy(partner->anim_state->params, &other, 4);
  Anim_CaptureContestSnapshot(a);
  const ANIM_CONTEST_SNAPSHOT* s = Anim_GetContestSnapshot();
  EXPECT_EQ(s->taken, 1);
  int32_t word = 0;
  std::memcpy(&word, s->actor.block, 4);
  EXPECT_EQ(word, 77);
  EXPECT_EQ(s->actor.root[0], 120.0f);
  EXPECT_EQ(s->actor.root[2], -40.0f);
  EXPECT_EQ(s->actor.speed, 0.5f);
  EXPECT_EQ(s->has_partner, 1);
  std::memcpy(&word, s->partner.block, 4);
  EXPECT_EQ(word, 88);
  // The state and partner were set by hand, so they are cleared before the match is torn down.
  a->anim_state->desc = nullptr;
  a->anim_state->pair_partner = nullptr;
}

}  // namespace choice_records_test
