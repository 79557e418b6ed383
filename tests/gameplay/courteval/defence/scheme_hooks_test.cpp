#include "gameplay/courteval/defence/scheme_hooks.h"

#include <gtest/gtest.h>

#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/defence/trap_defence.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/defence/press_rows.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace scheme_hooks_test {

// Home attacks with the ball; away defends.
class SCHEME_HOOKS_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    CourtEval_ResetSchemeHooks();
    CourtEval_StartControlStates();
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
  }
  void TearDown() override {
    *Actor_GetTrapState() = TrapState{};
    CourtEval_ResetSchemeHooks();
    CourtEval_ResetTeamControls();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  static TEAM_CONTROL_RECORD* C() { return CourtEval_GetTeamControl(Away()); }
};

// Slot 2's defender guards slot 3's man beside his own: the reassignment
// sends him back once his timer passes the limit, which only the paced
// live-play updates advance.
TEST_F(SCHEME_HOOKS_TEST, TheManToManUpdateIsPacedByItsIntervalAndReassignsOnlyInLivePlay) {
  Place(Slot(Away(), 2), 0.0f, 500.0f);
  Place(Slot(Home(), 2), 100.0f, 500.0f);
  Place(Slot(Home(), 3), 600.0f, 0.0f);
  C()->assigned_opponents[2] = Slot(Home(), 3);
  C()->assigned_opponents[3] = nullptr;
  struct STEP {
    float now;
    int32_t state;
    float next_after;
    bool back;  // slot 2 guards his own man again
  } steps[] = {
      {1.00f, 8, 1.10f, false},  // paced outside live play, nothing reassigned
      {1.05f, GAME_STATE_LIVE, 1.10f, false},  // not yet due
      {1.10f, GAME_STATE_LIVE, 1.10f, false},  // strictly past the time only
      {1.11f, GAME_STATE_LIVE, 1.21f, false},  // 0.1 s on the timer
      {1.22f, GAME_STATE_LIVE, 1.32f, false},
      {1.33f, GAME_STATE_LIVE, 1.43f, false},
      {1.44f, GAME_STATE_LIVE, 1.54f, false},
      {1.55f, GAME_STATE_LIVE, 1.65f, false},  // 0.5: not past the limit
      {1.66f, GAME_STATE_LIVE, 1.76f, true},
  };
  for (const STEP& s : steps) {
    GameTimer_SetRootSeconds(s.now);
    GameType_SetState(s.state);
    Actor_UpdateManToMan(Away());
    EXPECT_NEAR(CourtEval_GetManPacing()->next_update, s.next_after, 1e-4f) << s.now;
    EXPECT_EQ(C()->assigned_opponents[2] == Slot(Home(), 2), s.back) << s.now;
  }
  // The man-to-man check makes the next frame's update due.
  Actor_CheckManMatchups(Away(), 0);
  EXPECT_EQ(CourtEval_GetManPacing()->next_update, -1.0f);
}

// Slots 2 and 3 have switched men. When slot 2 goes back to his own man,
// slot 3, who held him, takes the man slot 2 leaves: every attacker keeps
// one defender and nobody guards no one.
TEST_F(SCHEME_HOOKS_TEST, GoingBackToHisManHandsTheManHeLeavesToTheDefenderWhoHadHim) {
  Place(Slot(Away(), 2), 0.0f, 500.0f);
  Place(Slot(Home(), 2), 100.0f, 500.0f);
  Place(Slot(Away(), 3), 150.0f, 500.0f);
  Place(Slot(Home(), 3), 600.0f, -400.0f);
  C()->assigned_opponents[2] = Slot(Home(), 3);
  C()->assigned_opponents[3] = Slot(Home(), 2);
  GameType_SetState(GAME_STATE_LIVE);
  for (int32_t k = 0; k < 8; ++k) {
    GameTimer_SetRootSeconds(1.0f + 0.11f * static_cast<float>(k));
    Actor_UpdateManToMan(Away());
  }
  EXPECT_EQ(C()->assigned_opponents[2], Slot(Home(), 2));
  EXPECT_EQ(C()->assigned_opponents[3], Slot(Home(), 3));
  EXPECT_EQ(Actor_CheckMatchups(Away()), 0) << "each attacker has one defender";
}

TEST_F(SCHEME_HOOKS_TEST, EndingATrapReturnsItsTrapperAndStopsThePressOnlyWhileItRuns) {
  TrapState* trap = Actor_GetTrapState();
  trap->zone = 2;
  EXPECT_EQ(CourtEval_EndTrap(), nullptr);
  EXPECT_EQ(trap->zone, 2) << "a trap that does not run is left alone";
  GAME_ACTOR* first = Slot(Away(), 1);
  GAME_ACTOR* second = Slot(Away(), 2);
  BEHAVIOR_ENTRY* e1 = Behavior_PushPressOpponent(first, Slot(Home(), 1), 0);
  BEHAVIOR_ENTRY* e2 = Behavior_PushPressOpponent(second, Slot(Home(), 1), 1);
  *trap = TrapState{3, second, first, 1, 1};
  EXPECT_EQ(CourtEval_EndTrap(), first);
  EXPECT_EQ(trap->active, 0);
  EXPECT_EQ(trap->first_trapper, nullptr);
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_PRESS_PARAMS>(e1)->done, 1);
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_PRESS_PARAMS>(e2)->done, 0) << "a press pushed to hold keeps on";
  // The trap scheme's enter clears area, trappers and mirror flag.
  *trap = TrapState{3, second, first, 0, 1};
  CourtEval_EnterTrapScheme(Away(), 1);
  EXPECT_EQ(trap->zone, 0);
  EXPECT_EQ(trap->second_trapper, nullptr);
  EXPECT_EQ(trap->mirrored, 0);
}

// Roles: first slot 1, second slot 2; the pass goes to the second role's
// defender, the first one stands that far from it.
TEST_F(SCHEME_HOOKS_TEST, AnOffencePassSwapsTheZoneRolesOnlyWhenStrictlyNearerTheSecond) {
  struct CASE {
    bool defence_passes;
    float first_x;
    bool swapped;
  } cases[] = {
      {false, 91.44f, false},  // exactly 91.44 nearer: kept
      {false, 92.0f, true},
      {false, 50.0f, false},
      {true, 200.0f, false},  // the defence's own pass
  };
  for (const CASE& c : cases) {
    CourtEval_ResetSchemeHooks();
    int32_t* roles = CourtEval_GetZoneSwapRoles();
    roles[0] = 0;
    roles[1] = 1;
    Place(Slot(Away(), 1), c.first_x, 0.0f);
    Place(Slot(Away(), 2), 0.0f, 0.0f);
    Actor_GetDefenderRecord(Slot(Away(), 1))->swap = 0;
    Actor_GetDefenderRecord(Slot(Away(), 2))->swap = 1;
    const float target[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    CourtEval_ZonePassSwap(Slot(c.defence_passes ? Away() : Home(), 3), Slot(Home(), 4), target);
    EXPECT_EQ(roles[0], c.swapped ? 1 : 0) << c.first_x;
    EXPECT_EQ(roles[1], c.swapped ? 0 : 1) << c.first_x;
    EXPECT_EQ(Actor_GetDefenderRecord(Slot(Away(), 1))->swap, c.swapped ? 1 : 0);
    EXPECT_EQ(Actor_GetDefenderRecord(Slot(Away(), 2))->swap, c.swapped ? 0 : 1);
  }
  // Leaving a zone clears the zone record.
  CourtEval_ClearZone(Away(), 0);
  EXPECT_EQ(Actor_GetDefenderRecord(Slot(Away(), 2))->swap, 0);
}

}  // namespace scheme_hooks_test
