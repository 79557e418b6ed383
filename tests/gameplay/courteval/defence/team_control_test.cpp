#include "gameplay/courteval/defence/team_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/defence/trap_defence.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/launchers/default_launchers.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/guard_spot_steps.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/scheme_hooks.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "tests/support/match_fixture.h"

namespace team_control_test {

using match_fixture::MATCH_TEST;

std::vector<std::pair<int32_t, int32_t>> g_trace;
std::vector<uint32_t> g_banners;

// Home attacks +z with the ball; away defends, five a side.
class TEAM_CONTROL_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    saved_rows_ = match_fixture::Rows();  // the fit test writes positions
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameType_SetRuleWord(4, 5);
    GameTimer_SetRootSeconds(20.0f);
    g_trace.clear();
    g_banners.clear();
    CONTROL_STATE_SERVICES s{};
    s.Overlay_PostTeamBanner = [](const TEAMDATA*, uint32_t text, int32_t) { g_banners.push_back(text); };
    CourtEval_SetControlStateServices(&s);
    CourtEval_SetControlStateTrace([](int32_t scheme, int32_t hook) { g_trace.emplace_back(scheme, hook); });
  }
  void TearDown() override {
    CourtEval_SetControlStateServices(nullptr);
    CourtEval_SetControlStateTrace(nullptr);
    CourtEval_ResetTeamControls();
    *Actor_GetTrapState() = TrapState{};
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
    match_fixture::Rows() = saved_rows_;
  }
  match_fixture::TEAM_ROWS saved_rows_;
  static TEAM_CONTROL_RECORD* C() { return CourtEval_GetTeamControl(Away()); }
  static void SetPositions(GAME_ACTOR* a, int32_t primary, int32_t secondary) {
    PLAYERDATA* p = Player_GetMatchPlayerOf(a);
    ASSERT_NE(p, nullptr);
    RosterRecord_StoreField(p, PLAYERDATA_POSITION, primary);
    RosterRecord_StoreField(p, PLAYERDATA_SECONDARY_POSITION, secondary);
  }
};

TEST_F(TEAM_CONTROL_TEST, TheGameTypeDecidesWhichSchemeARequestEnters) {
  struct CASE {
    uint32_t per_side;
    bool chase_rule;
    int32_t requested, entered;
  };
  const CASE cases[] = {
      {5, false, CONTROL_STATE_ZONE_1, CONTROL_STATE_ZONE_1},
      {3, false, CONTROL_STATE_ZONE_1, CONTROL_STATE_MAN},     // a zone needs five a side
      {3, false, CONTROL_STATE_MAN_PRESSURE_2, CONTROL_STATE_MAN_PRESSURE_2},
      {1, false, CONTROL_STATE_MAN_PRESSURE_2, CONTROL_STATE_MAN},  // one a side: always man-to-man
      {1, false, CONTROL_STATE_STAND, CONTROL_STATE_MAN},
      {5, true, CONTROL_STATE_ZONE_1, CONTROL_STATE_CHASE_BALL},
      {1, true, CONTROL_STATE_MAN, CONTROL_STATE_CHASE_BALL},
  };
  for (const CASE& c : cases) {
    GameType_SetRuleWord(4, c.per_side);
    GameType_SetRuleWord(2, c.chase_rule ? 1u << 10 : 0u);
    EXPECT_EQ(CourtEval_ChangeControlState(Away(), c.requested, 0, 0), c.entered) << c.per_side << " " << c.requested;
    EXPECT_EQ(C()->current_scheme, c.entered);
    EXPECT_EQ(CourtEval_CurrentFlags(), CourtEval_GetControlStateRow(c.entered)->flags);
  }
  EXPECT_EQ(CourtEval_ChangeControlState(Away(), CONTROL_STATE_COUNT, 0, 0), 0) << "outside the table";
  EXPECT_EQ(CourtEval_ChangeControlState(nullptr, CONTROL_STATE_MAN, 0, 0), 0);
}

TEST_F(TEAM_CONTROL_TEST, ADrillPlaysManToManUnlessItIsAFullGameOrKeepsItsOwnSchemes) {
  struct CASE {
    int32_t drill_mode;
    uint32_t flags, flags2;
    int32_t entered;
    bool picks;
  };
  const CASE cases[] = {
      {0, 0, 0, CONTROL_STATE_ZONE_1, true},
      {1, 0, 0, CONTROL_STATE_MAN, true},
      {1, DRILL_FLAG_FULL_GAME, 0, CONTROL_STATE_ZONE_1, true},
      {1, 0, DRILL_FLAG2_OWN_SCHEMES, CONTROL_STATE_ZONE_1, false},
      {0, 0, DRILL_FLAG2_OWN_SCHEMES, CONTROL_STATE_ZONE_1, true},  // flags read clear out of drill mode
  };
  for (const CASE& c : cases) {
    CourtEval_ClearDrillFlags(~0u);
    CourtEval_ClearDrillFlags2(~0u);
    CourtEval_SetDrillFlags(c.flags);
    CourtEval_SetDrillFlags2(c.flags2);
    GameMode_SetOverrideEnabled(c.drill_mode);
    EXPECT_EQ(CourtEval_ChangeControlState(Away(), CONTROL_STATE_ZONE_1, 0, 0), c.entered) << c.flags << " " << c.flags2;
    CourtEval_ClearControlState(Away(), 0);
    CourtEval_PickControlState(Away());
    EXPECT_EQ(C()->current_scheme != 0, c.picks) << "a drill with its own schemes picks nothing";
    CourtEval_ClearControlState(Away(), 0);
  }
  GameMode_SetOverrideEnabled(0);
  CourtEval_ClearDrillFlags(~0u);
  CourtEval_ClearDrillFlags2(~0u);
}

TEST_F(TEAM_CONTROL_TEST, OnlyRestorableSchemesAreRememberedWhenLeft) {
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_ZONE_3, 0, 0);
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_MAN_PRESSURE_2, 0, 0);
  EXPECT_EQ(C()->previous_scheme, CONTROL_STATE_ZONE_3);
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_MAN, 0, 0);
  EXPECT_EQ(C()->previous_scheme, CONTROL_STATE_ZONE_3) << "leaving the level-2 press keeps the scheme before it";
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_DOUBLE_TEAM, 0, 0);
  EXPECT_EQ(C()->previous_scheme, CONTROL_STATE_MAN) << "leaving man-to-man overwrites it";
  CourtEval_ClearControlState(Away(), 0);
  EXPECT_EQ(C()->current_scheme, 0);
  EXPECT_EQ(C()->previous_scheme, CONTROL_STATE_MAN);
}

TEST_F(TEAM_CONTROL_TEST, ReEnteringTheCurrentSchemeRunsItsHooksClearsTheSlotsAndShowsTheBannerAgain) {
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_TRAP_1, 0, 0);
  CourtEval_GetDefenderSlot(2)->tag = 7;
  Actor_GetTrapState()->zone = 3;
  g_trace.clear();
  GameTimer_SetRootSeconds(25.0f);
  EXPECT_EQ(CourtEval_ChangeControlState(Away(), CONTROL_STATE_TRAP_1, 0, 0), CONTROL_STATE_TRAP_1);
  const std::vector<std::pair<int32_t, int32_t>> hooks = {{CONTROL_STATE_TRAP_1, CONTROL_STATE_HOOK_EXIT},
                                                           {CONTROL_STATE_TRAP_1, CONTROL_STATE_HOOK_ENTER}};
  EXPECT_EQ(g_trace, hooks);
  EXPECT_EQ(Actor_GetTrapState()->zone, 0);
  EXPECT_EQ(CourtEval_GetDefenderSlot(2)->tag, 0u) << "the working data starts over";
  EXPECT_FLOAT_EQ(C()->scheme_entry_time, 25.0f);
  ASSERT_EQ(g_banners.size(), 2u);
  EXPECT_EQ(g_banners[1], CourtEval_GetControlStateText(CONTROL_STATE_TRAP_1));
  // Bit 0 of the flags keeps the banner away; the stand scheme never shows one.
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_MAN, 0, 1);
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_STAND, 0, 0);
  EXPECT_EQ(g_banners.size(), 2u);
}

TEST_F(TEAM_CONTROL_TEST, ThePressEndTimeIsTheGreatestFloatExactlyWhileAFullCourtSchemeIsPlayed) {
  struct STEP {
    int32_t scheme;
    float time, press_end;
  };
  const STEP steps[] = {
      {CONTROL_STATE_MAN_PRESSURE_2, 21.0f, FLT_MAX}, {CONTROL_STATE_MAN_PRESSURE_3, 22.0f, FLT_MAX},
      {CONTROL_STATE_MAN_PRESSURE_1, 23.0f, 23.0f},   {CONTROL_STATE_TRAP_2, 24.0f, FLT_MAX},
      {CONTROL_STATE_TRAP_1, 25.5f, 25.5f},           {CONTROL_STATE_ZONE_1, 26.0f, 25.5f},
  };
  for (const STEP& s : steps) {
    GameTimer_SetRootSeconds(s.time);
    CourtEval_ChangeControlState(Away(), s.scheme, 0, 0);
    EXPECT_EQ(CourtEval_PressEndTime(1), s.press_end) << s.scheme;
    EXPECT_EQ(CourtEval_IsFullCourtState(s.scheme), s.press_end == FLT_MAX ? 1 : 0);
  }
  EXPECT_EQ(CourtEval_PressEndTime(0), 0.0f) << "the other side never pressed";
}

TEST_F(TEAM_CONTROL_TEST, ARestoreReturnsToTheRememberedSchemeOnlyAfterAnUncalledDoubleTeam) {
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_ZONE_3, 0, 0);
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_DOUBLE_TEAM, 0, 0);
  EXPECT_EQ(CourtEval_RestoreControlState(Away()), CONTROL_STATE_ZONE_3);
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_DOUBLE_TEAM, 0, 0);
  C()->called_scheme = CONTROL_STATE_ZONE_5;
  EXPECT_EQ(CourtEval_RestoreControlState(Away()), CONTROL_STATE_MAN)
      << "a called scheme: chosen anew (no coach call, the team AI's man-to-man)";
}

TEST_F(TEAM_CONTROL_TEST, TheChoiceFollowsTheCallTheCoachAndTheTeamAi) {
  struct CASE {
    int32_t coach, kind, call, called, override_free, chosen;
  };
  const CASE cases[] = {
      {0, 3, CONTROL_STATE_ZONE_2, 0, 1, CONTROL_STATE_ZONE_2},               // trap call, restorable
      {0, 4, CONTROL_STATE_TRAP_1, 0, 1, CONTROL_STATE_MAN_PRESSURE_1},       // trap call, not restorable
      {1, 0, CONTROL_STATE_ZONE_2, CONTROL_STATE_ZONE_4, 1, CONTROL_STATE_ZONE_4},  // coach-driven: the called one
      {1, 0, 0, CONTROL_STATE_MAN_PRESSURE_3, 1, CONTROL_STATE_MAN},          // called full court: man-to-man
      {1, 0, CONTROL_STATE_ZONE_2, CONTROL_STATE_ZONE_4, 0, CONTROL_STATE_ZONE_2},  // overridden side: the call
      {0, 0, CONTROL_STATE_TRAP_3, 0, 1, CONTROL_STATE_MAN},                  // a full-court call is not reused
  };
  static const CASE* current = nullptr;
  CONTROL_STATE_SERVICES s{};
  s.Actor_TeamPlayState = [](const TEAM_GAME_RECORD*, int32_t* coach, int32_t* kind, int32_t* scheme) {
    *coach = current->coach;
    *kind = current->kind;
    *scheme = current->call;
    return 1;
  };
  s.Main_HasNoSideOverride = [](int32_t) { return current->override_free; };
  CourtEval_SetControlStateServices(&s);
  for (const CASE& c : cases) {
    current = &c;
    C()->called_scheme = c.called;
    EXPECT_EQ(CourtEval_ChooseControlState(Away()), c.chosen) << c.kind << " " << c.call << " " << c.called;
  }
  C()->called_scheme = 0;
}

TEST_F(TEAM_CONTROL_TEST, APressureCallPressesInTheBackCourtAndInTheThrowIn) {
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_MAN, 0, 0);
  g_banners.clear();
  CourtEval_StartPressureCall(Away(), Slot(Home(), 1));
  EXPECT_EQ(C()->pressure_call_active, 0) << "the game type does not allow the call";
  GameType_SetRuleWord(0, 1u << 16);
  Place(Slot(Home(), 1), 0.0f, 300.0f);  // front court of the home attack
  CourtEval_StartPressureCall(Away(), Slot(Home(), 1));
  EXPECT_EQ(C()->pressure_call_active, 1);
  EXPECT_EQ(C()->pressure_target, Slot(Home(), 1));
  EXPECT_EQ(C()->current_scheme, CONTROL_STATE_MAN);
  Place(Slot(Home(), 1), 0.0f, -300.0f);
  CourtEval_StartPressureCall(Away(), Slot(Home(), 1));
  EXPECT_EQ(C()->current_scheme, CONTROL_STATE_MAN_PRESSURE_3);
  EXPECT_TRUE(g_banners.empty()) << "the call's change shows no banner";
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_ZONE_1, 0, 0);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Place(Slot(Home(), 1), 0.0f, 300.0f);
  CourtEval_StartPressureCall(Away(), nullptr);
  EXPECT_EQ(C()->current_scheme, CONTROL_STATE_MAN_PRESSURE_3) << "in the throw-in wherever the ball is";
}

TEST_F(TEAM_CONTROL_TEST, ThePressEndsWhenTheBallCrossesIntoTheFrontCourt) {
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_MAN, 0, 0);
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_TRAP_2, 0, 0);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->position[2] = 182.88f;
  CourtEval_UpdateControlState(Away(), CourtEval_GetControlState(Away()));
  EXPECT_EQ(C()->current_scheme, CONTROL_STATE_TRAP_2);
  ball->position[2] = 183.0f;
  CourtEval_UpdateControlState(Away(), CourtEval_GetControlState(Away()));
  EXPECT_EQ(C()->current_scheme, CONTROL_STATE_MAN) << "chosen anew";
  // The level-2 man press tests the ball handler, in live play only.
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  GAME_ACTOR* handler = Slot(Home(), 1);
  Place(handler, 0.0f, 200.0f * static_cast<float>(Rules_GetOffenceDirection()));
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_MAN_PRESSURE_2, 0, 0);
  GameType_SetState(GAME_STATE_LIVE);
  CourtEval_UpdateControlState(Away(), CourtEval_GetControlState(Away()));
  EXPECT_EQ(C()->current_scheme, CONTROL_STATE_MAN_PRESSURE_2) << "nobody holds the ball";
  Ball_SetHolder(ball, handler);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  CourtEval_UpdateControlState(Away(), CourtEval_GetControlState(Away()));
  EXPECT_EQ(C()->current_scheme, CONTROL_STATE_MAN_PRESSURE_2) << "not live play";
  GameType_SetState(GAME_STATE_LIVE);
  CourtEval_UpdateControlState(Away(), CourtEval_GetControlState(Away()));
  EXPECT_EQ(C()->current_scheme, CONTROL_STATE_MAN);
}

TEST_F(TEAM_CONTROL_TEST, TheGameStartRunsEveryHookOnceInIndexOrderAndResetsTheMatchups) {
  CourtEval_StartControlStates();
  std::vector<std::pair<int32_t, int32_t>> expected;
  for (int32_t s = 0; s < CONTROL_STATE_COUNT; ++s) {
    const CONTROL_STATE_DESC* row = CourtEval_GetControlStateRow(s);
    if (row->enter) expected.emplace_back(s, CONTROL_STATE_HOOK_ENTER);
    if (row->exit) expected.emplace_back(s, CONTROL_STATE_HOOK_EXIT);
  }
  EXPECT_EQ(g_trace, expected);
  EXPECT_EQ(g_trace.size(), 30u) << "the enters of rows 1..16, 20 and 22, the exits of the zones and traps";
  EXPECT_EQ(C()->current_scheme, 0);
  EXPECT_EQ(C()->team, Away());
  EXPECT_EQ(CourtEval_PressEndTime(0), 20.0f) << "the last full-court row's exit stamped it";
  EXPECT_EQ(CourtEval_PressEndTime(1), 0.0f);
  for (int32_t s = 1; s <= 5; ++s) {
    EXPECT_EQ(C()->default_opponents[s], Slot(Home(), s));
    EXPECT_EQ(C()->assigned_opponents[s], Slot(Home(), s));
    EXPECT_EQ(CourtEval_GetDefaultOpponent(Slot(Away(), s)), Slot(Home(), s));
  }
  EXPECT_TRUE(g_banners.empty());
}

TEST_F(TEAM_CONTROL_TEST, AssigningTellsWhenTheOpponentChanged) {
  C()->assignment_times[2] = 3.0f;
  EXPECT_EQ(CourtEval_AssignOpponent(Slot(Away(), 2), Slot(Home(), 4)), 2);
  EXPECT_EQ(C()->assignment_times[2], 0.0f);
  C()->assignment_times[2] = 3.0f;
  EXPECT_EQ(CourtEval_AssignOpponent(Slot(Away(), 2), Slot(Home(), 4)), 0) << "no change";
  EXPECT_EQ(C()->assignment_times[2], 3.0f);
  EXPECT_EQ(Player_FindMatchedOpponent(Slot(Home(), 4)), Slot(Away(), 2));
  EXPECT_EQ(CourtEval_AssignOpponent(nullptr, Slot(Home(), 4)), 0);
}

// Taking an attacker: his previous defender lets go (entry and timer), the
// taker's switch time and timer move only on a change, and his slot is
// taken either way.
TEST_F(TEAM_CONTROL_TEST, TakingAnAssignmentFreesThePreviousDefenderAndStampsOnlyAChange) {
  HelpDefenceState* help = Actor_GetHelpDefenceState();
  GAME_ACTOR* x = Slot(Home(), 4);
  CourtEval_TakeAssignment(x, Slot(Away(), 1));
  C()->assignment_times[1] = 4.0f;
  C()->assignment_times[2] = 3.0f;
  help->switch_time[1] = 1.0f;
  help->covered[1] = 0;
  GameTimer_SetRootSeconds(25.0f);
  CourtEval_TakeAssignment(x, Slot(Away(), 2));
  EXPECT_EQ(C()->assigned_opponents[1], nullptr);
  EXPECT_EQ(C()->assignment_times[1], 0.0f) << "the previous holder's time is cleared with him";
  EXPECT_EQ(C()->assigned_opponents[2], x);
  EXPECT_EQ(C()->assignment_times[2], 0.0f);
  EXPECT_EQ(help->switch_time[1], 25.0f);
  EXPECT_EQ(help->covered[1], 1);
  // Taking the man he already has keeps the stamp and the timer.
  C()->assignment_times[2] = 3.0f;
  help->covered[1] = 0;
  GameTimer_SetRootSeconds(27.0f);
  CourtEval_TakeAssignment(x, Slot(Away(), 2));
  EXPECT_EQ(C()->assignment_times[2], 3.0f);
  EXPECT_EQ(help->switch_time[1], 25.0f);
  EXPECT_EQ(help->covered[1], 1) << "taken all the same";
  CourtEval_TakeAssignment(x, nullptr);
  CourtEval_TakeAssignment(x, Slot(Away(), 6));
  EXPECT_EQ(C()->assigned_opponents[2], x) << "no defender, or one off the court slots, takes nobody";
}

// The ball target of all five defender slots: a player of the offence, else
// none; a scheme change points them at the ball handler.
TEST_F(TEAM_CONTROL_TEST, TheDefenceBallTargetIsOnlyEverAnAttacker) {
  auto targets = [](const GAME_ACTOR* want) {
    for (int32_t s = 1; s <= 5; ++s) EXPECT_EQ(CourtEval_GetDefenderSlot(s)->ball_target, want) << s;
  };
  CourtEval_SetDefenceBallTarget(Slot(Home(), 2));
  targets(Slot(Home(), 2));
  CourtEval_SetDefenceBallTarget(Slot(Away(), 2));
  targets(nullptr);
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 5));
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_MAN, 0, 0);
  targets(Slot(Home(), 5));
}

TEST_F(TEAM_CONTROL_TEST, ChasingTheBallPointsEveryDefenderAtTheHandlerWithSpreadOffsets) {
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 3));
  GameType_SetRuleWord(2, 1u << 10);
  EXPECT_EQ(CourtEval_ChangeControlState(Away(), CONTROL_STATE_ZONE_2, 0, 0), CONTROL_STATE_CHASE_BALL);
  EXPECT_EQ(CourtEval_GetChaseTarget(), Slot(Home(), 3));
  for (int32_t s = 1; s <= 5; ++s) {
    EXPECT_EQ(C()->assigned_opponents[s], Slot(Home(), 3));
    EXPECT_FLOAT_EQ(CourtEval_GetChaseOffset(s), static_cast<float>(s - 1) * 213.36f);
  }
  GameType_SetState(GAME_STATE_LIVE);
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 5));
  CourtEval_UpdateControlState(Away(), CourtEval_GetControlState(Away()));
  EXPECT_EQ(C()->assigned_opponents[1], Slot(Home(), 5));
}

TEST_F(TEAM_CONTROL_TEST, ChaseSpotsTrailTheTargetTowardTheBasketByTheSlotOffsetAndNeverPassIt) {
  GAME_ACTOR* target = Slot(Home(), 3);
  Ball_SetHolder(Ball_GetCurrentBall(), target);
  GameType_SetRuleWord(2, 1u << 10);
  ASSERT_EQ(CourtEval_ChangeControlState(Away(), CONTROL_STATE_MAN, 0, 0), CONTROL_STATE_CHASE_BALL);
  float basket[4];
  CourtEval_GetAttackedBasket(basket);
  struct CASE {
    float tx, tz;  // the target's place
  };
  const CASE cases[] = {{0.0f, 0.0f}, {-300.0f, 600.0f}, {200.0f, basket[2] - 100.0f}};
  for (const CASE& c : cases) {
    Place(target, c.tx, c.tz);
    for (int32_t slot = 1; slot <= 5; ++slot) {
      GAME_ACTOR* d = Slot(Away(), slot);
      Place(d, c.tx + 50.0f, c.tz + 150.0f);
      // The man-to-man spot keeps the pick-up hysteresis of the pair: asked
      // twice it is settled, and the chase spot starts from the same one.
      COURTEVAL_GUARD_SPOT man{};
      ASSERT_EQ(CourtEval_GetManToManSpot(&man, d, target), 1);
      ASSERT_EQ(CourtEval_GetManToManSpot(&man, d, target), 1);
      COURTEVAL_GUARD_SPOT spot{};
      ASSERT_EQ(CourtEval_GetDefenderSpot(&spot, d, target), 1) << slot;
      const float offset = static_cast<float>(slot - 1) * 213.36f;
      const float gap = std::hypot(basket[0] - man.point[0], basket[2] - man.point[2]);
      const float moved = std::hypot(spot.point[0] - man.point[0], spot.point[2] - man.point[2]);
      const float left = std::hypot(basket[0] - spot.point[0], basket[2] - spot.point[2]);
      EXPECT_NEAR(moved, std::min(offset, gap), 0.05f) << c.tz << " slot " << slot;
      EXPECT_NEAR(left, std::max(gap - offset, 0.0f), 0.05f) << c.tz << " slot " << slot;
      EXPECT_LE(std::fabs(spot.point[0]), 731.52f);
      EXPECT_LE(std::fabs(spot.point[2]), 1402.0801f);
    }
  }
  // Without a target each defender holds his own place.
  GameType_SetState(GAME_STATE_LIVE);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  CourtEval_UpdateControlState(Away(), CourtEval_GetControlState(Away()));
  ASSERT_EQ(CourtEval_GetChaseTarget(), nullptr);
  GAME_ACTOR* d = Slot(Away(), 4);
  Place(d, 800.0f, -1420.0f);
  d->physics->position[1] = 40.0f;
  COURTEVAL_GUARD_SPOT spot{};
  ASSERT_EQ(CourtEval_GetDefenderSpot(&spot, d, nullptr), 1);
  EXPECT_FLOAT_EQ(spot.point[0], 800.0f);
  EXPECT_FLOAT_EQ(spot.point[1], 0.0f);
  EXPECT_FLOAT_EQ(spot.point[2], -1420.0f);
  EXPECT_EQ(CourtEval_GetChaseTargetSpot(&spot, d, nullptr), nullptr);
}

TEST_F(TEAM_CONTROL_TEST, ASchemeWithoutASpotHookGivesTheOwnSpotClampedTaggedWithTheOpponent) {
  struct CASE {
    int32_t scheme;
    float x, z, sx, sz;
  };
  const CASE cases[] = {
      {CONTROL_STATE_NONE, 100.0f, 200.0f, 100.0f, 200.0f},
      {CONTROL_STATE_STAND, 700.0f, -1400.0f, 670.56f, -1341.12f},
      {CONTROL_STATE_STAND, -680.0f, 1341.0f, -670.56f, 1341.0f},
  };
  GAME_ACTOR* d = Slot(Away(), 2);
  for (const CASE& c : cases) {
    C()->current_scheme = c.scheme;
    Place(d, c.x, c.z);
    d->physics->position[1] = 30.0f;
    COURTEVAL_GUARD_SPOT spot{};
    spot.flags = 0xFFu;
    ASSERT_EQ(CourtEval_GetDefenderSpot(&spot, d, Slot(Home(), 4)), 1);
    EXPECT_FLOAT_EQ(spot.point[0], c.sx);
    EXPECT_FLOAT_EQ(spot.point[1], 0.0f);
    EXPECT_FLOAT_EQ(spot.point[2], c.sz);
    EXPECT_EQ(spot.flags, 0u);
    EXPECT_EQ(Actor_FromHandle(spot.tag, nullptr), Slot(Home(), 4));
  }
  COURTEVAL_GUARD_SPOT spot{};
  EXPECT_EQ(CourtEval_GetDefenderSpot(&spot, nullptr, Slot(Home(), 4)), 0);
  EXPECT_EQ(CourtEval_GetDefenderSpot(nullptr, d, Slot(Home(), 4)), 0);
}

TEST_F(TEAM_CONTROL_TEST, PositionFitIsTheBestOfNinePairs) {
  struct CASE {
    int32_t d_slot, d_primary, d_secondary, o_slot, o_primary, o_secondary, fit;
  };
  const CASE cases[] = {
      {3, 2, 2, 4, 3, 3, 0},  // a small forward and a power forward
      {5, 4, 4, 5, 4, 4, 2},  // two centres
      {1, 0, 0, 2, 1, 1, 1},  // guards side by side
      {3, 2, 5, 4, 3, 2, 2},  // the power forward's secondary position matches
  };
  for (const CASE& c : cases) {
    GAME_ACTOR* d = Slot(Away(), c.d_slot);
    GAME_ACTOR* o = Slot(Home(), c.o_slot);
    SetPositions(d, c.d_primary, c.d_secondary);
    SetPositions(o, c.o_primary, c.o_secondary);
    EXPECT_EQ(CourtEval_GetPositionMatchFit(d, o), c.fit) << c.d_slot << " " << c.o_slot;
  }
  EXPECT_EQ(CourtEval_GetPositionMatchFit(nullptr, Slot(Home(), 1)), 0);
}

// The mode each reset gives back, by side, ball, game state, free throws
// left and the everybody-guards-the-ball rule; mode 6 is left alone.
TEST_F(TEAM_CONTROL_TEST, TheControlResetGivesBackTheModeOfSideBallAndGameState) {
  struct CASE {
    bool offence, holder;
    int32_t state, throws_left;
    bool chase;
    int32_t before, after;
  } cases[] = {
      {true, false, GAME_STATE_LIVE, 0, false, 0, 1},
      {true, false, GAME_STATE_LIVE, 0, true, 0, 3},
      {true, true, 14, 2, false, 0, 5},
      {true, true, 14, 1, false, 0, 1},  // the last free throw
      {false, false, GAME_STATE_LIVE, 0, false, 0, 3},
      {false, true, GAME_STATE_LIVE, 0, false, 0, 2},
      {false, true, 14, 0, false, 0, 5},
      {false, false, GAME_STATE_LIVE, 0, false, 6, 6},
      {true, false, 2, 0, false, 4, 4},  // game state 2: nothing at all
  };
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  for (const CASE& c : cases) {
    GAME_ACTOR* a = Slot(c.offence ? Home() : Away(), 2);
    Ball_SetHolder(Ball_GetCurrentBall(), c.holder ? a : Slot(Home(), 5));
    GameType_SetState(c.state);
    GameType_SetRuleWord(2, c.chase ? 1u << 10 : 0u);
    Rules_GetState()->restart_count_left = c.throws_left;
    Rules_GetState()->shot_attempt = 1;
    a->controller->mode = c.before;
    a->controller->requested_move = 9;
    a->anim_state->flag_word1 = 0xFFFFFFFFu;
    Slot(Home(), 1)->anim_state->hand_over_words[2] = 7;
    CourtEval_ResetControlState(a);
    EXPECT_EQ(a->controller->mode, c.after) << c.offence << c.holder << " state " << c.state;
    const bool reset = c.state != 2;
    EXPECT_EQ(Rules_GetState()->shot_attempt, reset ? 0 : 1);
    EXPECT_EQ(a->anim_state->flag_word1, reset ? 0x7FFFFC1Fu : 0xFFFFFFFFu) << "bits 5..9 and 31";
    EXPECT_EQ(Slot(Home(), 1)->anim_state->hand_over_words[2], reset ? 0 : 7) << "every player's words";
    EXPECT_EQ(a->controller->requested_move, c.before != c.after ? 0 : 9);
  }
}

// A match started through the game start's own order (which starts the
// schemes); the defence steps its scheme every frame.
class SCHEME_MATCH_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    CourtEval_SetControlStateTrace(nullptr);
    CourtEval_ResetTeamControls();
    Actor_ResetTransitionCoordinator();
    *Actor_GetTrapState() = TrapState{};
    GameTimer_SetRootSeconds(0.0f);
    GAME_START_TEST::TearDown();
  }
  void StartLive() {
    StartLiveGame(5);
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    int32_t i[2] = {0, 0};
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      const int32_t side = p->team == Home() ? 0 : 1;
      Place(p, -600.0f + 300.0f * static_cast<float>(i[side]++), side == 0 ? 200.0f : 700.0f);
    }
    Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
    // The match's first frame prepares the possession: the defence picks its scheme.
    ASSERT_EQ(CourtEval_GetControlState(Away()), 0);
    Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_EQ(CourtEval_GetControlState(Away()), CONTROL_STATE_MAN);
    ASSERT_EQ(CourtEval_GetControlState(Home()), 0);
    g_trace.clear();
    CourtEval_SetControlStateTrace([](int32_t scheme, int32_t hook) { g_trace.emplace_back(scheme, hook); });
  }
  // 300 frames; every defender's spot each frame stays on the court's
  // clamps. Live play's defence frame step runs the slots' upkeep and the
  // scheme's update (traced) once a frame. In man-to-man the handler's defender has his guard
  // spot between the handler and the basket (+z), the others their
  // help-and-deny spots within its clamps.
  void Run(bool man_spots = false) {
    GAME_ACTOR* handler = Slot(Home(), 1);
    for (int32_t f = 0; f < 300; ++f) {
      Player_StepGameFrame(1.0f / 60.0f);
      for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d)) {
        COURTEVAL_GUARD_SPOT spot{};
        GAME_ACTOR* man = CourtEval_GetTeamControl(Away())->assigned_opponents[Actor_GetCourtSlot(d)];
        const bool help = man_spots && man != handler;
        ASSERT_EQ(CourtEval_GetDefenderSpot(&spot, d, man), 1) << "frame " << f;
        ASSERT_LE(std::fabs(spot.point[0]), help ? 701.04f : 670.56f);
        ASSERT_LE(std::fabs(spot.point[2]), help ? 1371.6f : 1341.12f);
        ASSERT_EQ(Actor_FromHandle(spot.tag, nullptr), man);
        if (man_spots && !help) {
          const float* h = Actor_GetPositionOrOrigin(handler);
          ASSERT_GT(spot.point[2], h[2]) << "between the handler and the basket, frame " << f;
          ASSERT_LT(spot.point[2] - h[2], 274.32f + 91.44f) << "the loosest cushion and the widths, frame " << f;
          ASSERT_TRUE(spot.flags & GUARD_SPOT_TIGHT) << "an ordinary spot, frame " << f;
        }
      }
    }
  }
};

TEST_F(SCHEME_MATCH_TEST, ManZoneAndTheDoubleTeamRunTheirHooksOverThreeHundredFrames) {
  using TRACE = std::vector<std::pair<int32_t, int32_t>>;
  const auto HOOK = [](int32_t scheme, int32_t hook) { return std::pair<int32_t, int32_t>(scheme, hook); };
  StartLive();
  for (int32_t s = 1; s <= 5; ++s)
    EXPECT_EQ(CourtEval_GetTeamControl(Away())->assigned_opponents[s], Slot(Home(), s)) << "the default matchups";
  // Man-to-man: its enter hook, then its update every frame.
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_MAN, 0, 0);
  // The handler's defender guards his man (the defence default's row).
  GAME_ACTOR* guard = Slot(Away(), 1);
  ASSERT_EQ(Behavior_PushMarkOpponentMove115(guard), 1);
  Run(true);
  // The animation layer starts no locomotion yet, so he does not get there:
  // his stick runs him at the spot.
  COURTEVAL_GUARD_SPOT last{};
  ASSERT_EQ(CourtEval_GetDefenderSpot(&last, guard, Slot(Home(), 1)), 1);
  const float* g = guard->physics->position;
  const int32_t to_spot = static_cast<int32_t>(Util_Atan2Angle16(last.point[0] - g[0], last.point[2] - g[2]));
  EXPECT_GT(guard->controller->stick_magnitude, 0.0f);
  EXPECT_LT(std::abs(static_cast<int16_t>(static_cast<uint16_t>((guard->controller->stick_angle - to_spot) & 0xFFFF))),
            1820)
      << "within 10 degrees of the heading to his spot";
  TRACE man{{CONTROL_STATE_MAN, CONTROL_STATE_HOOK_ENTER}};
  man.insert(man.end(), 300, {CONTROL_STATE_MAN, CONTROL_STATE_HOOK_UPDATE});
  EXPECT_EQ(g_trace, man);
  // Zone 1: its set-up, then its update every frame.
  g_trace.clear();
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_ZONE_1, 0, 0);
  Run();
  TRACE zone{{CONTROL_STATE_ZONE_1, CONTROL_STATE_HOOK_ENTER}};
  zone.insert(zone.end(), 300, {CONTROL_STATE_ZONE_1, CONTROL_STATE_HOOK_UPDATE});
  EXPECT_EQ(g_trace, zone);
  EXPECT_EQ(CourtEval_GetControlState(Away()), CONTROL_STATE_ZONE_1);
  // The double team's get-back update hands back to the zone it remembers
  // once the handler is behind the line and every defender is back.
  g_trace.clear();
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_DOUBLE_TEAM, 0, 0);
  EXPECT_EQ(CourtEval_GetTeamControl(Away())->previous_scheme, CONTROL_STATE_ZONE_1);
  Run();
  ASSERT_GE(g_trace.size(), 3u);
  EXPECT_EQ(g_trace[0], HOOK(CONTROL_STATE_ZONE_1, CONTROL_STATE_HOOK_EXIT)) << "the zone's clear";
  EXPECT_EQ(g_trace[1], HOOK(CONTROL_STATE_DOUBLE_TEAM, CONTROL_STATE_HOOK_ENTER));
  // Live play's defence reset runs the defence frame step every frame: the
  // handler is behind the line with every defender back, so the first
  // frame's update already hands back.
  ASSERT_GE(g_trace.size(), 4u);
  EXPECT_EQ(g_trace[2], HOOK(CONTROL_STATE_DOUBLE_TEAM, CONTROL_STATE_HOOK_UPDATE));
  EXPECT_EQ(g_trace[3], HOOK(CONTROL_STATE_ZONE_1, CONTROL_STATE_HOOK_ENTER));
  const auto left = std::find(g_trace.begin(), g_trace.end(),
                              HOOK(CONTROL_STATE_ZONE_1, CONTROL_STATE_HOOK_ENTER));
  ASSERT_NE(left, g_trace.end()) << "the remembered zone is entered again";
  EXPECT_EQ(CourtEval_GetControlState(Away()), CONTROL_STATE_ZONE_1);
  // Every frame after the hand-back is the zone's update.
  for (auto it = left + 1; it != g_trace.end(); ++it)
    EXPECT_EQ(*it, HOOK(CONTROL_STATE_ZONE_1, CONTROL_STATE_HOOK_UPDATE));
}

// The double team while a break runs (the handler past every defender):
// while he holds the deepest line the get-back update keeps it; once he
// drops 50 cm back it waits 1.5 s less 50 x 0.0010936 s from the deepest
// line's time, then leaves, to man-to-man with the ball past the 207.64
// line.
TEST_F(SCHEME_MATCH_TEST, TheDoubleTeamHoldsWhileTheBreakRunsThenLeaves) {
  using TRACE = std::vector<std::pair<int32_t, int32_t>>;
  StartLive();
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_ZONE_1, 0, 0);
  GAME_ACTOR* handler = Slot(Home(), 1);
  Place(handler, 0.0f, 900.0f);  // the defenders stand at 700
  // He keeps the ball (in range, his offence default would shoot it).
  Behavior_PushWaitParamTime(handler, 60.0f);
  Actor_GetTransitionCoordinator()->option = 0;
  g_trace.clear();
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_DOUBLE_TEAM, 0, 0);
  Run();
  TRACE held{{CONTROL_STATE_ZONE_1, CONTROL_STATE_HOOK_EXIT}, {CONTROL_STATE_DOUBLE_TEAM, CONTROL_STATE_HOOK_ENTER}};
  held.insert(held.end(), 300, {CONTROL_STATE_DOUBLE_TEAM, CONTROL_STATE_HOOK_UPDATE});
  EXPECT_EQ(g_trace, held);
  g_trace.clear();
  Place(handler, 0.0f, 850.0f);
  Run();
  const auto left = std::find(g_trace.begin(), g_trace.end(),
                              std::pair<int32_t, int32_t>(CONTROL_STATE_MAN, CONTROL_STATE_HOOK_ENTER));
  ASSERT_NE(left, g_trace.end()) << "the double team leaves";
  const int32_t waited = static_cast<int32_t>(left - g_trace.begin());
  EXPECT_NEAR(waited, (1.5f - 50.0f * 0.0010936132f) * 60.0f, 1.5f);
  TRACE want(waited, {CONTROL_STATE_DOUBLE_TEAM, CONTROL_STATE_HOOK_UPDATE});
  want.emplace_back(CONTROL_STATE_MAN, CONTROL_STATE_HOOK_ENTER);
  want.insert(want.end(), 300 - waited, {CONTROL_STATE_MAN, CONTROL_STATE_HOOK_UPDATE});
  EXPECT_EQ(g_trace, want);
  EXPECT_EQ(CourtEval_GetControlState(Away()), CONTROL_STATE_MAN);
}

}  // namespace team_control_test
