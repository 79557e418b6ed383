#include "gameplay/courteval/possession/event_queries.h"

#include <gtest/gtest.h>

#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "tests/support/match_fixture.h"

namespace event_queries_test {

using match_fixture::MATCH_TEST;

class EVENT_QUERIES_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Player_SetGameFlags(0, 1);  // ratings come from the per-game cache
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
  }
  void TearDown() override {
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    Rules_ResetState();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    MATCH_TEST::TearDown();
  }
  static void Velocity(GAME_ACTOR* a, float vx, float vz) {
    a->physics->velocity[0] = vx;
    a->physics->velocity[2] = vz;
  }
};

TEST_F(EVENT_QUERIES_TEST, APlayerInTheLaneThreatensWhenHeHoldsTheBallOrDrivesAtTheBasket) {
  // Home attacks +z: the lane runs from z 853.44 to the end line.
  GAME_ACTOR* p = Slot(Home(), 4);
  GAME_ACTOR* d = Slot(Away(), 4);
  struct CASE {
    float x, z, vx, vz;
    bool holds, step_out;
    int32_t threat;
  };
  for (const CASE& c : {CASE{0.0f, 1000.0f, 0.0f, 0.0f, true, false, 1},    // the holder
                        CASE{0.0f, 1000.0f, 0.0f, 0.0f, false, true, 1},    // a stepping-out defender
                        CASE{0.0f, 1000.0f, 0.0f, 0.0f, false, false, 0},   // standing
                        CASE{0.0f, 1000.0f, 0.0f, 200.0f, false, false, 1}, // driving at the basket
                        CASE{0.0f, 1000.0f, 0.0f, 120.0f, false, false, 0}, // too slow
                        CASE{0.0f, 1000.0f, 250.0f, 200.0f, false, false, 0},  // mostly across
                        CASE{0.0f, 500.0f, 0.0f, 300.0f, true, false, 0}}) {   // outside the lane
    Place(p, c.x, c.z);
    Velocity(p, c.vx, c.vz);
    Ball_SetHolder(Ball_GetCurrentBall(), c.holds ? p : nullptr);
    Behavior_ClearStack(d);
    if (c.step_out) Behavior_Push(d, &BEHAVIOR_STEP_OUT);
    EXPECT_EQ(CourtEval_IsLaneThreat(p, d), c.threat) << c.z << " " << c.vx << " " << c.vz;
  }
  Velocity(p, 0.0f, 0.0f);
  EXPECT_EQ(CourtEval_IsLaneThreat(nullptr, d), 0);
}

TEST_F(EVENT_QUERIES_TEST, ACheaperFreeTeamMateTakesTheManOnlyByMoreThanTheMargin) {
  GAME_ACTOR* x = Slot(Home(), 1);
  GAME_ACTOR* d = Slot(Away(), 1);
  Place(x, 0.0f, 0.0f);
  for (int32_t s = 1; s <= 5; ++s) Place(Slot(Away(), s), 2000.0f, 0.0f);
  Place(d, 500.0f, 0.0f);
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Away());
  // Every stay cost is alike (each guards his default man), so distance
  // decides: 430 beats 500 by more than 60.96, 450 does not.
  Place(Slot(Away(), 2), 430.0f, 0.0f);
  EXPECT_EQ(CourtEval_FindFreeDefenderByCost(d, x), Slot(Away(), 2));
  Place(Slot(Away(), 2), 450.0f, 0.0f);
  EXPECT_EQ(CourtEval_FindFreeDefenderByCost(d, x), nullptr) << "within the margin";
  Place(Slot(Away(), 2), 100.0f, 0.0f);
  c->help[1].kind = 1;  // he helps on the ball
  EXPECT_EQ(CourtEval_FindFreeDefenderByCost(d, x), nullptr);
  c->help[1].kind = 0;
}

TEST_F(EVENT_QUERIES_TEST, AStarHasRatingSevenOfSixtyOrMore) {
  GAME_ACTOR* p = Slot(Home(), 2);
  for (const int32_t r : {59, 60, 99}) {
    Player_GetActorGameState(p)->rating_cache[7] = r;
    EXPECT_EQ(CourtEval_IsStarPlayer(p), r >= 60 ? 1 : 0) << r;
  }
  EXPECT_EQ(CourtEval_IsStarPlayer(nullptr), 0);
}

// The holder on spot 3 with the ball; team-mates on spots 7 (his screen
// opening spot 12) and 19, one without a spot standing by spot 13 and one
// by spot 16: each adds his spot's bit and his screen's spots.
TEST_F(EVENT_QUERIES_TEST, SpotMasksOfTheHolderAndHisTeamMates) {
  GAME_ACTOR* h = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  const float dir = static_cast<float>(Actor_GetAttackDirection(Home()));
  const struct {
    int32_t slot, spot;
    uint32_t screen_mask;
    float x, z;  // in the attack frame
  } set_up[] = {
      {1, 3, 0u, 0.0f, 480.0f},
      {2, 7, 1u << 12, -590.0f, 745.0f},
      {3, 19, 0u, 250.0f, 1170.0f},
      {4, 0, 0u, 440.0f, 910.0f},    // nearest spot 13
      {5, 0, 0u, -520.0f, 1250.0f},  // nearest spot 16
  };
  for (const auto& c : set_up) {
    GAME_ACTOR* a = Slot(Home(), c.slot);
    Place(a, dir * c.x, dir * c.z);
    OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecord(a);
    r->spot = c.spot;
    r->screen_mask = c.screen_mask;
  }
  COURTEVAL_SPOT_MASKS m{};
  CourtEval_GetSpotMasks(h, &m);
  EXPECT_EQ(m.spot, 3);
  EXPECT_EQ(m.own_mask, 1u << 3);
  EXPECT_EQ(m.teammate_mask, (1u << 7) | (1u << 12) | (1u << 19) | (1u << 13) | (1u << 16));
  // Asked for a team-mate, the ball holder is left out and the one asked
  // for by the nearest spot when his record has none.
  CourtEval_GetSpotMasks(Slot(Home(), 4), &m);
  EXPECT_EQ(m.spot, 13);
  EXPECT_EQ(m.own_mask, 1u << 13);
  EXPECT_EQ(m.teammate_mask, (1u << 7) | (1u << 12) | (1u << 19) | (1u << 16));
  CourtEval_GetSpotMasks(nullptr, &m);
  EXPECT_EQ(m.spot, 0);
  EXPECT_EQ(m.teammate_mask, 0u);
  TeamAI_ResetSlotStates();
}

}  // namespace event_queries_test
