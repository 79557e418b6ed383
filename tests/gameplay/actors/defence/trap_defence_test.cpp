#include "gameplay/actors/defence/trap_defence.h"

#include <gtest/gtest.h>

#include "gameplay/behavior/defence/press_rows.h"
#include "gameplay/courteval/defence/scheme_hooks.h"
#include "gameplay/courteval/defence/team_control.h"
#include "tests/support/match_fixture.h"

namespace trap_defence_test {

using match_fixture::MATCH_TEST;


// Home has the ball and attacks +z; away presses.
class TRAP_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameType_SetState(GAME_STATE_LIVE);
    CourtEval_EndTrap();
    SetPressValue(3);
    // Defenders spread deep so that the nearest ones are plain to see.
    for (int32_t s = 1; s <= 5; ++s) Place(Slot(Away(), s), -600.0f + 200.0f * static_cast<float>(s), 1200.0f);
  }
  void TearDown() override {
    CourtEval_EndTrap();
    MATCH_TEST::TearDown();
  }
  // The defence plays the trap scheme of that level (man-to-man for 0).
  static void SetPressValue(int32_t v) {
    constexpr int32_t kSchemes[4] = {CONTROL_STATE_MAN, CONTROL_STATE_TRAP_1, CONTROL_STATE_TRAP_2, CONTROL_STATE_TRAP_3};
    CourtEval_GetTeamControl(Away())->current_scheme = kSchemes[v];
    ASSERT_EQ(CourtEval_GetControlStateRow(kSchemes[v])->value, v);
  }
  static GAME_ACTOR* Handler() { return Slot(Home(), 1); }
  // The handler holds the ball at (x, z).
  static void HoldAt(float x, float z) {
    Place(Handler(), x, z);
    Ball_SetHolder(Ball_GetCurrentBall(), Handler());
  }
  static const TrapState& T() { return *Actor_GetTrapState(); }
};

TEST_F(TRAP_TEST, ZoneBordersAreOutside) {
  struct CASE {
    float x, z;
    int32_t zone;  // -1 no trap
    int32_t mirrored;
  };
  const CASE cases[] = {
      {396.24f, 800.0f, -1, 0},    // on the sideline zone's inner border
      {400.0f, 800.0f, 1, 0},      // just inside it
      {762.0f, 800.0f, -1, 0},     // on its outer border
      {-400.0f, 800.0f, 1, 1},     // the mirrored side
      {200.0f, 0.0f, -1, 0},       // on mid-court: zone 2 starts above 0
      {200.0f, 10.0f, 2, 0},
      {500.0f, -10.0f, 3, 0},      // the backcourt sideline at mid-court
      {500.0f, -365.76f, -1, 0},   // between zones 3 and 4
      {-500.0f, -1000.0f, 4, 1},
      {100.0f, 1000.0f, -1, 0},    // zone 0 without a post state
  };
  for (const CASE& c : cases) {
    CourtEval_EndTrap();
    HoldAt(c.x, c.z);
    Actor_UpdateTrap(Away());
    EXPECT_EQ(T().active, c.zone >= 0 ? 1 : 0) << c.x << ", " << c.z;
    if (c.zone >= 0) {
      EXPECT_EQ(T().zone, c.zone) << c.x << ", " << c.z;
      EXPECT_EQ(T().mirrored, c.mirrored) << c.x << ", " << c.z;
    }
  }
}

TEST_F(TRAP_TEST, RowValueLimitsTheZonesAndTheOffenceSetsTheDirection) {
  SetPressValue(0);  // zones 0..1
  HoldAt(200.0f, 100.0f);
  Actor_UpdateTrap(Away());
  EXPECT_EQ(T().active, 0) << "zone 2 is not in the set";
  SetPressValue(1);
  Actor_UpdateTrap(Away());
  EXPECT_EQ(T().zone, 2);
  // With the offence attacking -z the same spot lies in the backcourt.
  CourtEval_EndTrap();
  SetPressValue(3);
  Rules_GetState()->court_sides[0].attack_direction = -1;
  HoldAt(500.0f, 100.0f);
  Actor_UpdateTrap(Away());
  EXPECT_EQ(T().zone, 3);
  Rules_GetState()->court_sides[0].attack_direction = 1;
}

TEST_F(TRAP_TEST, ZoneZeroNeedsAPostingHandler) {
  static const ANIM_STATE_DESC kPost{0x24000000u}, kPostDefence{0x25000000u}, kOther{0x11000000u};
  const ANIM_STATE_DESC* states[] = {&kOther, &kPost, &kPostDefence};
  const int32_t expected[] = {0, 1, 1};
  for (int32_t i = 0; i < 3; ++i) {
    CourtEval_EndTrap();
    Handler()->anim_state->desc = states[i];
    HoldAt(100.0f, 1000.0f);
    Actor_UpdateTrap(Away());
    EXPECT_EQ(T().active, expected[i]) << std::hex << states[i]->id;
    if (expected[i]) {
      EXPECT_EQ(T().zone, 0);
    }
  }
  Handler()->anim_state->desc = nullptr;
}

TEST_F(TRAP_TEST, TrappersAreTheMatchedDefenderAndTheNearestOtherAndBothPress) {
  CourtEval_GetTeamControl(Away())->assigned_opponents[5] = Handler();
  Place(Slot(Away(), 2), 520.0f, 700.0f);
  HoldAt(500.0f, 800.0f);
  Actor_UpdateTrap(Away());
  ASSERT_EQ(T().active, 1);
  EXPECT_EQ(T().first_trapper, Slot(Away(), 5));
  EXPECT_EQ(T().second_trapper, Slot(Away(), 2));
  for (GAME_ACTOR* t : {T().first_trapper, T().second_trapper}) {
    BEHAVIOR_ENTRY* e = Behavior_FindEntry(t, &Behavior_PressOpponent);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Behavior_GetParams<BEHAVIOR_PRESS_PARAMS>(e)->target, Handler());
  }
  // Without a matched defender the nearest player traps first.
  CourtEval_EndTrap();
  CourtEval_GetTeamControl(Away())->assigned_opponents[5] = nullptr;
  Place(Slot(Away(), 4), 450.0f, 850.0f);
  Actor_UpdateTrap(Away());
  EXPECT_EQ(T().first_trapper, Slot(Away(), 4));
  EXPECT_EQ(T().second_trapper, Slot(Away(), 2));
}

TEST_F(TRAP_TEST, TrapStartsOnlyInLivePlayAndNotOverARunningOne) {
  GameType_SetState(GAME_STATE_DEAD_BALL);
  HoldAt(500.0f, 800.0f);
  Actor_UpdateTrap(Away());
  EXPECT_EQ(T().active, 0);
  GameType_SetState(GAME_STATE_LIVE);
  Actor_UpdateTrap(Away());
  ASSERT_EQ(T().active, 1);
  const float point[4] = {-500.0f, 0.0f, -1000.0f, 1.0f};
  Actor_StartTrap(Handler(), Away(), point, 4, 1);
  EXPECT_EQ(T().zone, 1);
  EXPECT_EQ(T().mirrored, 0);
}

TEST_F(TRAP_TEST, MarginKeepsTheTrapAndANewZoneKeepsTheTrappers) {
  HoldAt(500.0f, 800.0f);
  Actor_UpdateTrap(Away());
  ASSERT_EQ(T().zone, 1);
  GAME_ACTOR* first = T().first_trapper;
  GAME_ACTOR* second = T().second_trapper;
  struct STEP {
    float x, z;
    int32_t active, zone;
  };
  const STEP steps[] = {
      {244.0f, 800.0f, 1, 1},    // 152.24 off the zone: kept
      {300.0f, 1580.0f, 1, 1},   // past the baseline by less than the margin
      {500.0f, 800.0f, 1, 1},
      {100.0f, 200.0f, 1, 2},    // into mid-court's zone: moved there
      {100.0f, 400.0f, 1, 2},    // within its margin
      {500.0f, -380.0f, 1, 4},   // past both margins into the deep backcourt
  };
  for (const STEP& s : steps) {
    HoldAt(s.x, s.z);
    Actor_UpdateTrap(Away());
    EXPECT_EQ(T().active, s.active) << s.x << ", " << s.z;
    EXPECT_EQ(T().zone, s.zone) << s.x << ", " << s.z;
    EXPECT_EQ(T().first_trapper, first);
    EXPECT_EQ(T().second_trapper, second);
    EXPECT_EQ(T().mirrored, 0);
  }
  // Off the deep zone by less than the margin, then outside every zone of
  // the set and beyond the margin: released, and the press ends.
  HoldAt(500.0f, -365.76f + 152.0f);
  Actor_UpdateTrap(Away());
  EXPECT_EQ(T().zone, 4);
  HoldAt(250.0f, 700.0f);
  Actor_UpdateTrap(Away());
  EXPECT_EQ(T().active, 0);
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_PRESS_PARAMS>(Behavior_FindEntry(first, &Behavior_PressOpponent))->done, 1);
}

TEST_F(TRAP_TEST, TrapEndsWhenATrapperStopsPressingOrTheBallIsLoose) {
  HoldAt(500.0f, 800.0f);
  Actor_UpdateTrap(Away());
  ASSERT_EQ(T().active, 1);
  GAME_ACTOR* second = T().second_trapper;
  ASSERT_NE(second->controller, nullptr);
  // A user's trapper need not run the press.
  second->controller->user_slot = 0;
  Behavior_PopToLevel(second, 0);
  Actor_UpdateTrap(Away());
  EXPECT_EQ(T().active, 1);
  second->controller->user_slot = -1;
  Actor_UpdateTrap(Away());
  EXPECT_EQ(T().active, 0);
  // A new trap, then the ball comes loose.
  Actor_UpdateTrap(Away());
  ASSERT_EQ(T().active, 1);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  Actor_UpdateTrap(Away());
  EXPECT_EQ(T().active, 0);
  EXPECT_EQ(T().first_trapper, nullptr);
}

}  // namespace trap_defence_test
