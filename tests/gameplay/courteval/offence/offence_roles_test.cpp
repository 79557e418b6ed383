#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/courteval/offence/offence_roles.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/ratings/rating_scheme.h"
#include "tests/support/match_fixture.h"

namespace offence_roles_test {

class OffenceRoles : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameType_SetRuleWord(4, 5);
    CourtEval_ResetOffenceBlock();
    TeamAI_ResetSlotStates();
    Rules_GetState()->offence = Home();
    Player_SetGameFlags(0, 1);  // the ratings read their cache
    saved_ = match_fixture::Rows().rows[0];
  }
  void TearDown() override {
    CourtEval_ResetOffenceBlock();
    TeamAI_ResetSlotStates();
    match_fixture::Rows().rows[0] = saved_;
    MATCH_TEST::TearDown();
  }
  static void Ratings(GAME_ACTOR* a, int32_t r65, int32_t r20, int32_t r3) {
    PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
    s->rating_cache[65] = r65;
    s->rating_cache[20] = r20;
    s->rating_cache[3] = r3;
  }
  static void SetPosition(PLAYERDATA* p, uint32_t position) {
    uint32_t w;
    std::memcpy(&w, reinterpret_cast<const unsigned char*>(p) + 52, 4);
    w = (w & ~0x700u) | (position << 8);
    std::memcpy(reinterpret_cast<unsigned char*>(p) + 52, &w, 4);
  }
  std::vector<PLAYERDATA> saved_;
  static const OFFENCE_SLOT_RECORD& Rec(int32_t slot) { return *TeamAI_GetSlotRecordAt(0, slot); }
};

TEST_F(OffenceRoles, ThePhaseFollowsTheHoldersDistanceWithHysteresis) {
  GAME_ACTOR* h = Slot(Home(), 1);
  h->controller->user_slot = 0;  // a human holder needs no phase-6 test
  const float basket = 1274.445f;
  COURTEVAL_OFFENCE_BLOCK* b = CourtEval_GetOffenceBlock();
  Place(h, 0.0f, basket - 500.0f);
  CourtEval_UpdateOffencePhase(h);
  EXPECT_EQ(b->phase, 2) << "500 cm: phase 2 at once from 0";
  struct STEP {
    float distance;
    int32_t phase;
  };
  // From 1 he needs 457.2; from 2 he falls back only beyond 518.16.
  const STEP steps[] = {{530.0f, 1}, {500.0f, 1}, {460.0f, 1}, {450.0f, 2}, {515.0f, 2}, {520.0f, 1}};
  for (const STEP& s : steps) {
    Place(h, 0.0f, basket - s.distance);
    CourtEval_UpdateOffencePhase(h);
    EXPECT_EQ(b->phase, s.phase) << s.distance;
  }
  EXPECT_NE(b->target_spot, 0) << "phase 1 names the perimeter spot";
  // A new holder starts again at 0.
  GAME_ACTOR* other = Slot(Home(), 2);
  other->controller->user_slot = 1;
  Place(other, 0.0f, basket - 600.0f);
  CourtEval_UpdateOffencePhase(other);
  EXPECT_EQ(b->phase_holder, other);
  EXPECT_EQ(b->phase, 1);
  CourtEval_UpdateOffencePhase(nullptr);
  EXPECT_EQ(b->phase, 0);
}

TEST_F(OffenceRoles, ScorersAreTheFirstTwoAndAnyoneAbove90) {
  GameTimer_SetRootSeconds(8.0f);
  // Slot: rating 65, rating 20 (its bonus: (20 x r20 - 1000) / 50 in 0..20), rating 3.
  Ratings(Slot(Home(), 1), 70, 50, 80);   // 70
  Ratings(Slot(Home(), 2), 80, 75, 50);   // 80 + 10
  Ratings(Slot(Home(), 3), 85, 99, 75);   // 85 + 19 = 104
  Ratings(Slot(Home(), 4), 89, 53, 40);   // 89 + 1 = 90: not above 90
  Ratings(Slot(Home(), 5), 60, 30, 71);   // a negative bonus counts 0
  CourtEval_SetUpOffenceRoles(Home());
  EXPECT_EQ(Rec(3).scorer, 1);
  EXPECT_EQ(Rec(2).scorer, 1) << "second: 90, kept before slot 4 on the tie";
  EXPECT_EQ(Rec(4).scorer, 0) << "third with 90 is no scorer";
  // A fourth-ranked player is a scorer only above 90.
  Ratings(Slot(Home(), 1), 95, 50, 80);  // 95
  Ratings(Slot(Home(), 2), 80, 80, 50);  // 92
  Ratings(Slot(Home(), 4), 90, 53, 40);  // 91, fourth
  CourtEval_SetUpOffenceRoles(Home());
  for (int32_t slot : {1, 2, 3, 4}) EXPECT_EQ(Rec(slot).scorer, 1) << slot;
  EXPECT_EQ(Rec(5).scorer, 0);
  Ratings(Slot(Home(), 4), 89, 53, 40);  // 90, fourth
  CourtEval_SetUpOffenceRoles(Home());
  EXPECT_EQ(Rec(4).scorer, 0);
  // Shooters: the first two by rating 3 and anyone above 70.
  EXPECT_EQ(Rec(1).shooter, 1);
  EXPECT_EQ(Rec(3).shooter, 1);
  EXPECT_EQ(Rec(5).shooter, 1);
  EXPECT_EQ(Rec(2).shooter, 0);
  EXPECT_EQ(Rec(4).inside, 1);
  EXPECT_EQ(Rec(3).inside, 0);
  EXPECT_EQ(CourtEval_GetOffenceBlock()->roles_marked, 1);
  EXPECT_EQ(CourtEval_GetPlayClockStart(Home()), 7.5f);
}

TEST_F(OffenceRoles, ABigManWithoutPostSkillsRanksAtMinus100) {
  for (int32_t slot = 1; slot <= 5; ++slot) Ratings(Slot(Home(), slot), 50 + slot, 50, 50);
  PLAYERDATA* big = Actor_GetPlayerRow(Slot(Home(), 5));
  Ratings(Slot(Home(), 5), 99, 99, 50);
  SetPosition(big, 4);
  for (int32_t n : {33, 34, 37}) RosterRecord_SetAttribute(big, n, 9);
  CourtEval_SetUpOffenceRoles(Home());
  EXPECT_EQ(Rec(5).scorer, 0);
  RosterRecord_SetAttribute(big, 34, 10);
  CourtEval_SetUpOffenceRoles(Home());
  EXPECT_EQ(Rec(5).scorer, 1) << "one post skill above 9 keeps him";
}

TEST_F(OffenceRoles, AHumanHolderInHisBackCourtIsNeverReady) {
  GAME_ACTOR* h = Slot(Home(), 1);
  h->controller->user_slot = 0;
  Home()->control->phase = 6;
  Place(h, 0.0f, -100.0f);
  EXPECT_EQ(CourtEval_IsOffenceReady(h), 0);
  Place(h, 0.0f, 100.0f);
  EXPECT_EQ(CourtEval_IsOffenceReady(h), 1) << "the broken play is ready in the front court";
  Home()->control->phase = 2;
  EXPECT_EQ(CourtEval_IsOffenceReady(h), 0);
}

}  // namespace offence_roles_test
