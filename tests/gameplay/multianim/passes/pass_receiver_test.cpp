// The receiver choice in a match frame: the forced receiver, selections,
// the stick floor between the nearest and the weighted choice, the busy
// mark, the court areas, the slot table and the facing choice.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/multianim/passes/pass_receiver.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace pass_receiver_test {

class PassReceiver : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameTimer_InitRoot();
    GameTimer_SetRootSeconds(30.0f);
    MultiAnim_ResetPassSelection();
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) Place(a, 700.0f, 1400.0f);
    passer = Slot(Home(), 3);
    Place(passer, 0.0f, 0.0f);
    for (int32_t s = 1; s <= 5; ++s) mates[s] = Slot(Home(), s);
    dir = static_cast<float>(Actor_GetAttackDirection(Home()));
  }
  void TearDown() override {
    MultiAnim_ResetPassSelection();
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* passer = nullptr;
  GAME_ACTOR* mates[6] = {};
  float dir = 1.0f;
};

TEST_F(PassReceiver, ForcedReceiverOnlyWhileValidAndForItsPasser) {
  Place(mates[1], 0.0f, 200.0f * dir);  // the nearest
  Place(mates[2], 300.0f, 600.0f * dir);
  FORCED_RECEIVER* f = MultiAnim_GetForcedReceiverRecord();
  f->passer = passer;
  f->receiver = mates[2];
  f->valid_until = 31.0f;
  EXPECT_EQ(MultiAnim_ChooseReceiver(passer, 1, PASS_NO_SELECTION, 0.0f, 0, nullptr), mates[2]);
  f->valid_until = 30.0f;  // expired
  EXPECT_EQ(MultiAnim_ChooseReceiver(passer, 1, PASS_NO_SELECTION, 0.0f, 0, nullptr), mates[1]);
  f->valid_until = 31.0f;
  f->passer = mates[4];  // another passer's
  EXPECT_EQ(MultiAnim_ChooseReceiver(passer, 1, PASS_NO_SELECTION, 0.0f, 0, nullptr), mates[1]);
}

TEST_F(PassReceiver, SelectionsNameCourtSlots) {
  EXPECT_EQ(MultiAnim_ChooseReceiver(passer, 1, 0, 0.0f, 0, nullptr), mates[1]);
  EXPECT_EQ(MultiAnim_ChooseReceiver(passer, 1, 1, 0.0f, 0, nullptr), mates[1]);
  EXPECT_EQ(MultiAnim_ChooseReceiver(passer, 1, 9, 0.0f, 0, nullptr), mates[5]) << "clamped to the team";
  EXPECT_EQ(MultiAnim_ChooseReceiver(passer, 1, 3, 0.0f, 0, nullptr), nullptr) << "the passer himself";
  // The slot table: passer slot 3, icon 2 names slot 5.
  EXPECT_EQ(MultiAnim_ChooseReceiverBySlot(passer, 2), mates[5]);
  EXPECT_EQ(MultiAnim_ChooseReceiverBySlot(passer, 0), mates[1]);
  EXPECT_EQ(MultiAnim_ChooseReceiverBySlot(passer, 4), nullptr);
}

TEST_F(PassReceiver, StickFloorSplitsNearestFromWeighted) {
  // A back-court passer (context 1): a mate close behind, one far ahead
  // along the stick.
  Place(passer, 0.0f, -600.0f * dir);
  Place(mates[1], 0.0f, -800.0f * dir);
  Place(mates[2], 0.0f, 300.0f * dir);
  ASSERT_EQ(MultiAnim_GetPassContext(passer), 1);
  const int32_t ahead = dir > 0 ? 0 : 0x8000;
  EXPECT_EQ(MultiAnim_ChooseReceiver(passer, 1, PASS_NO_SELECTION, 0.29f, ahead, nullptr), mates[1]);
  EXPECT_EQ(MultiAnim_ChooseReceiver(passer, 1, PASS_NO_SELECTION, 0.31f, ahead, nullptr), mates[2]);
}

TEST_F(PassReceiver, BusyMarkRefusesForComputerPassersForTenSeconds) {
  Place(mates[1], 0.0f, 150.0f);
  Place(mates[2], 0.0f, 400.0f);
  struct ROW {
    float age;
    int32_t user_slot;
    int32_t expected_slot;
  };
  const ROW rows[] = {{9.0f, -1, 2}, {9.0f, 0, 1}, {11.0f, -1, 1}};
  for (const ROW& r : rows) {
    mates[1]->anim_state->busy_mark = 1;
    mates[1]->anim_state->busy_since = 30.0f - r.age;
    passer->controller->user_slot = r.user_slot;
    passer->controller->assist_flags = 0;
    EXPECT_EQ(MultiAnim_ChooseReceiverNearestProjected(passer), mates[r.expected_slot])
        << "claimed " << r.age << " s ago, user slot " << r.user_slot;
  }
  passer->controller->user_slot = -1;
  EXPECT_EQ(mates[1]->anim_state->busy_mark, 0) << "an 11 s old mark is cleared by the test";
}

// The pass check of the behaviours and the court evaluation: a pass fits
// a team-mate whose skip mark (under 10 s) and lock allow it.
TEST_F(PassReceiver, APassFitsWhenTheSkipMarkAndLockAllowIt) {
  GAME_ACTOR* m = mates[1];
  struct ROW {
    const char* what;
    float mark_age;  // negative: no mark
    uint32_t lock, flag_word2;
    int32_t fits;
  };
  const ROW rows[] = {{"free", -1.0f, 0, 0, 1},
                      {"marked 9 s ago", 9.0f, 0, 0, 0},
                      {"marked 11 s ago", 11.0f, 0, 0, 1},
                      {"locked", -1.0f, ANIM_STATE_MOVE_LOCK, 0, 0},
                      {"locked, second word bit 1", -1.0f, ANIM_STATE_MOVE_LOCK, 2u, 1}};
  for (const ROW& r : rows) {
    m->anim_state->busy_mark = r.mark_age >= 0.0f ? 1 : 0;
    m->anim_state->busy_since = r.mark_age >= 0.0f ? 30.0f - r.mark_age : INFINITY;
    m->anim_state->state_flags = r.lock;
    m->anim_state->flag_word2 = r.flag_word2;
    EXPECT_EQ(MultiAnim_CanPassTo(passer, m), r.fits) << r.what;
  }
  m->anim_state->state_flags = m->anim_state->flag_word2 = 0;
  EXPECT_EQ(MultiAnim_CanPassTo(passer, passer), 0);
  EXPECT_EQ(MultiAnim_CanPassTo(passer, nullptr), 0);
}

// The lane checks the shell hands in read the pass evaluation's lane value
// of a 600 cm pass up the floor: blocked once it is 0 or below, clear while
// above. Whoever stands on its line (a team-mate too) takes the lane; a
// player well off it, behind the passer or beyond the receiver does not.
// (The fixture parks every actor off the court at the centre spot: the pass
// runs clear of it.)
TEST_F(PassReceiver, ALaneIsBlockedByWhoeverStandsOnItsLine) {
  GAME_ACTOR* r = mates[1];
  GAME_ACTOR* other = nullptr;
  const float x = -300.0f, z = 100.0f;  // the passer's spot; z along the attack
  Place(passer, x, z * dir);
  Place(r, x, (z + 600.0f) * dir);
  const struct {
    const char* where;
    bool opponent;
    float across, along;  // from the passer
    int32_t blocked;
  } cases[] = {{"nobody near", true, 1000.0f, 1300.0f, 0},
               {"an opponent on the line half way", true, 0.0f, 300.0f, 1},
               {"an opponent at the receiver's side", true, 40.0f, 560.0f, 1},
               {"a team-mate on the line half way", false, 0.0f, 300.0f, 1},
               {"an opponent 450 cm off the line", true, 450.0f, 300.0f, 0},
               {"an opponent behind the passer", true, 0.0f, -300.0f, 0},
               {"an opponent far behind the passer", true, 0.0f, -1100.0f, 0},
               {"an opponent 400 cm beyond the receiver", true, 0.0f, 1000.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    if (other) Place(other, 700.0f, 1400.0f);
    other = c.opponent ? Slot(Away(), 1) : mates[2];
    Place(other, x + c.across, (z + c.along) * dir);
    const float value = MultiAnim_GetPassLaneValue(passer, r);
    EXPECT_EQ(MultiAnim_TestPassLaneBlocked(passer, r), c.blocked) << "lane value " << value;
    EXPECT_EQ(MultiAnim_TestPassLaneClear(passer, r, 0), 1 - c.blocked);
    if (!c.blocked) EXPECT_GT(value, 0.5f);
  }
  EXPECT_EQ(MultiAnim_TestPassLaneBlocked(passer, passer), 1) << "no lane to himself";
  EXPECT_EQ(MultiAnim_TestPassLaneBlocked(passer, nullptr), 1);
  EXPECT_EQ(MultiAnim_TestPassLaneClear(nullptr, r, 0), 0);
}

TEST_F(PassReceiver, AreaAtZeroTakesTheMateNearestItsPoint) {
  float point[4] = {};
  const int32_t attack = dir > 0 ? 0 : 0x8000;
  Place(mates[1], 0.0f, 1200.0f * dir);
  Place(mates[2], -650.0f, 1200.0f * dir);
  EXPECT_EQ(MultiAnim_ChooseReceiverByArea(passer, attack, point), mates[1]);
  EXPECT_FLOAT_EQ(point[0], 0.0f);
  EXPECT_FLOAT_EQ(point[2], 1272.54f * dir);
  // Behind the passer only the last, whole-circle area holds the angle.
  MultiAnim_ChooseReceiverByArea(passer, attack + 0x8000, point);
  EXPECT_FLOAT_EQ(point[2], 548.64f * dir);
}

TEST_F(PassReceiver, BestWeightsFacingAndDistance) {
  Anim_TurnActorTo(passer, 0);
  Place(mates[1], 0.0f, 500.0f);  // straight ahead
  Place(mates[2], 500.0f, 0.0f);  // a quarter turn off
  EXPECT_EQ(MultiAnim_ChooseReceiverBest(passer), mates[1]);
}

}  // namespace pass_receiver_test
