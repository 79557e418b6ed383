#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/behavior/restarts/restart_behaviors.h"
#include "gameplay/behavior/courtside/sideline_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "tests/support/match_fixture.h"

namespace behavior_queries_test {

using match_fixture::MATCH_TEST;

struct ROW_QUERY {
  const char* name;
  int32_t (*query)(GAME_ACTOR*);
  const BEHAVIOR_DESC* row;
  bool top_only;
};

// Queries of one row: true with the row on top; with another row above it
// true only for the "has" queries.
const ROW_QUERY kRowQueries[] = {
    {"IsTopBallPredictPositioning", &Behavior_IsTopBallPredictPositioning, &Behavior_BallPredictPositioning, true},
    {"HasPassToReceiver", &Behavior_HasPassToReceiver, &Behavior_PassToReceiver, false},
    {"IsTopOpenSpotMove54", &Behavior_IsTopOpenSpotMove54, &Behavior_OpenSpotMove54, true},
    {"HasLineSetup", &Behavior_HasLineSetup, &Behavior_LineSetup, false},
    {"HasWalkOrRelease", &Behavior_HasWalkOrRelease, &Behavior_ReleaseAndWalkD, false},
    {"IsTopShootWaitOrSpot", &Behavior_IsTopShootWaitOrSpot, &Behavior_WaitParamTime, true},
    {"IsTopDriveOrStopMove54", &Behavior_IsTopDriveOrStopMove54, &Behavior_StopThenMove54, true},
    {"HasClockEnd", &Behavior_HasClockEnd, &Behavior_ClockEnd, false},
    {"IsTopDeadBallRow", &Behavior_IsTopDeadBallRow, &Behavior_DeadBallLook, true},
    {"IsTopDeadBallPose", &Behavior_IsTopDeadBallPose, &Behavior_DeadBallDropBall, true},
    {"IsTopWaitLike", &Behavior_IsTopWaitLike, &Behavior_MultiAnimPairRowB, true},
    {"IsTopMultiAnimPair", &Behavior_IsTopMultiAnimPair, &Behavior_MultiAnimWait, true},
    {"IsMarkMove115OnTop", &Behavior_IsMarkMove115OnTop, &BEHAVIOR_GUARD_MAN, true},
    {"HasBallTakeApproach", &Behavior_HasBallTakeApproach, &BEHAVIOR_SHADOW_PLAYER, false},
    {"IsTopMarkOpponentCurve", &Behavior_IsTopMarkOpponentCurve, &BEHAVIOR_HELP_ON_BALL, true},
    {"IsTopKeepDistance", &Behavior_IsTopKeepDistance, &BEHAVIOR_CLOSE_ON_DRIVER, true},
    {"HasTimedParamMove", &Behavior_HasTimedParamMove, &BEHAVIOR_STAND_IN_DRIVE_PATH, false},
    {"IsTopBallHandlerSteer", &Behavior_IsTopBallHandlerSteer, &Behavior_JogBackUntilTeamBall, true},
    {"HasReceiveGroup", &Behavior_HasReceiveGroup, &Behavior_SteerBySlotSpot, false},
    {"IsTopPinnedHoldOrLane", &Behavior_IsTopPinnedHoldOrLane, &Behavior_LaneApproachPopSelf, true},
    {"IsTopBenchIdle", &Behavior_IsTopBenchIdle, &Behavior_SidelineStand, true},
    {"TopHasFlag2", &Behavior_TopHasFlag2, &Behavior_DefenderHoldStick, true},
    {"HasFlag10Entry", &Behavior_HasFlag10Entry, &Behavior_LeaveLane, false},
};

class QUERY_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    a = Slot(Home(), 2);
  }
  GAME_ACTOR* a = nullptr;
};

TEST_F(QUERY_TEST, TopAndHasQueries) {
  for (const ROW_QUERY& q : kRowQueries) {
    Behavior_PopToLevel(a, 0);
    EXPECT_EQ(q.query(a), 0) << q.name << " on an empty stack";
    Behavior_Push(a, q.row);
    EXPECT_EQ(q.query(a), 1) << q.name << " on top";
    Behavior_Push(a, &Behavior_WaitUntil);
    EXPECT_EQ(q.query(a), q.top_only ? 0 : 1) << q.name << " below another";
  }
  Behavior_PopToLevel(a, 0);
  EXPECT_EQ(Behavior_TopAllowsFlag40(a), 1);
  Behavior_Push(a, &Behavior_Committed);
  EXPECT_EQ(Behavior_TopAllowsFlag40(a), 0);
  GAME_ACTOR no_stack{};
  EXPECT_EQ(Behavior_IsTopDeadBallRow(&no_stack), 0);
  EXPECT_EQ(Behavior_TopAllowsFlag40(&no_stack), 1);
}

TEST_F(QUERY_TEST, OnlyRowsHelpOnTopAndTheBallTakeDelay) {
  Behavior_Push(a, &Behavior_SpotThenMove54);
  EXPECT_EQ(Behavior_IsOnlySpotThenMove54(a), 1);
  Behavior_Push(a, &Behavior_WaitUntil);
  EXPECT_EQ(Behavior_IsOnlySpotThenMove54(a), 0) << "anything else, even above it";
  Behavior_PopToLevel(a, 0);
  Behavior_Push(a, &Behavior_WaitUntil);
  Behavior_Push(a, &Behavior_SpotThenMove54);
  EXPECT_EQ(Behavior_IsOnlySpotThenMove54(a), 0) << "anything else below it";

  Behavior_Push(a, &BEHAVIOR_STEP_OUT);
  Behavior_Push(a, &Behavior_WaitUntil);
  EXPECT_EQ(Behavior_HasHelpNearBallHandler(a, 1), 0);
  EXPECT_EQ(Behavior_HasHelpNearBallHandler(a, 0), 1);

  BEHAVIOR_ENTRY* take = Behavior_Push(a, &BEHAVIOR_SHADOW_PLAYER);
  Behavior_SetWordFloat(take->params, 2, 1.0f);
  Behavior_SetWordFloat(take->params, 3, -1.0f);
  RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
  Behavior_ArmBallTakeDelay(a);
  const float armed = Behavior_GetWordFloat(take->params, 3);
  EXPECT_FLOAT_EQ(armed, 1.0f + Util_RandomBitsToFloat(static_cast<uint32_t>(model.Next())) * 0.1f);
  Behavior_ArmBallTakeDelay(a);
  EXPECT_EQ(Behavior_GetWordFloat(take->params, 3), armed) << "armed once";
  RANDOM_GENERATOR after = Util_GetGameRandomGenerator();
  EXPECT_EQ(after.Next(), model.Next()) << "the second call draws nothing";
}

TEST_F(QUERY_TEST, WordQueries) {
  BEHAVIOR_ENTRY* rot = Behavior_Push(a, &BEHAVIOR_HELP_ROTATE);
  Behavior_SetWord(rot->params, 8, 77);
  Behavior_SetWord(rot->params, 1, 5);
  EXPECT_EQ(Behavior_GetMarkTarget(a), 77);
  Behavior_ReplaceMarkTarget(a, 4, 9);
  EXPECT_EQ(Behavior_GetWord(rot->params, 1), 5) << "only the old value is replaced";
  Behavior_ReplaceMarkTarget(a, 5, 9);
  EXPECT_EQ(Behavior_GetWord(rot->params, 1), 9);

  BEHAVIOR_ENTRY* guard = Behavior_Push(a, &BEHAVIOR_GUARD_MAN);
  Behavior_SetWord(guard->params, 5, 3);
  Behavior_ResetMarkMove115(a);
  EXPECT_EQ(Behavior_GetWord(guard->params, 4), 1);
  EXPECT_EQ(Behavior_GetWord(guard->params, 5), 0);

  BEHAVIOR_ENTRY* timed = Behavior_Push(a, &Behavior_TimedMove123);
  Behavior_SetTimedMove123Mark(a);
  EXPECT_EQ(Behavior_GetTimedMove123Mark(a), 1);
  Behavior_ClearTimedMove123Mark(a);
  EXPECT_EQ(Behavior_GetTimedMove123Mark(a), 0);
  Behavior_SetWordFloat(timed->params, 2, 321.0f);
  float spot[4] = {};
  EXPECT_EQ(Behavior_GetSetPlaySpot(a, spot), 1);
  EXPECT_EQ(spot[2], 321.0f);
  EXPECT_EQ(Behavior_GetLineSpot(a, spot), 0);
  EXPECT_EQ(spot[3], 1.0f);

  BEHAVIOR_ENTRY* opt = Behavior_Push(a, &Behavior_PlayOption);
  Behavior_SetWord(opt->params, 21, 4);
  Behavior_SetWord(opt->params, 32, 8);
  EXPECT_EQ(Behavior_IsTopOptionFor(a, 4), 1);
  EXPECT_EQ(Behavior_IsTopOptionFor(a, 3), 0);
  EXPECT_EQ(Behavior_GetPlayOptionWord32(a), 8);
  a->controller->user_slot = 0;
  EXPECT_EQ(Behavior_IsTopOptionFor(a, 4), 0) << "a human without assist";
  a->controller->user_slot = -1;
}

TEST_F(QUERY_TEST, StandSpotWalksAndTheBench) {
  GAME_ACTOR* b = Actor_GetFirstBench();
  EXPECT_EQ(Behavior_IsStandSpotMode21(b), 0);
  Behavior_SetWord(Behavior_Push(b, &Behavior_SidelineWalk)->params, 4, 21);
  Behavior_Push(b, &Behavior_Wait);
  Behavior_Push(b, &Behavior_Wait);
  EXPECT_EQ(Behavior_IsStandSpotMode21(b), 1) << "the waits above are skipped";
  Behavior_Push(b, &Behavior_WaitUntil);
  EXPECT_EQ(Behavior_IsStandSpotMode21(b), 0) << "only the first entry below the waits counts";
  Behavior_PopToLevel(b, 0);
  Behavior_SetWord(Behavior_Push(b, &Behavior_SidelineStand)->params, 3, 3);
  EXPECT_EQ(Behavior_IsBenchIdleMode3(b), 1);
}

TEST_F(QUERY_TEST, TeamSitCounts) {
  EXPECT_EQ(Behavior_TeamSitFlagsSet(Home()), 1) << "nobody walks to sit";
  EXPECT_EQ(Behavior_TeamSitBalance(a), 0);
  struct CASE {
    int32_t set, clear;
    int32_t flags_set, balance;
  };
  for (const CASE& c : {CASE{1, 0, 1, 1}, CASE{1, 1, 0, 0}, CASE{2, 1, 0, 1}, CASE{4, 1, 0, 1}}) {
    int32_t n = 0;
    for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p), ++n) {
      Behavior_PopToLevel(p, 0);
      if (n < c.set + c.clear) Behavior_SetWord(Behavior_Push(p, &Behavior_WalkAndSit)->params, 25, n < c.set ? 1 : 0);
    }
    EXPECT_EQ(Behavior_TeamSitFlagsSet(Home()), c.flags_set) << c.set << "/" << c.clear;
    EXPECT_EQ(Behavior_TeamSitBalance(a), c.balance) << c.set << "/" << c.clear;
  }
}

TEST_F(QUERY_TEST, RunLanesThinOutAroundThePoint) {
  const float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  int32_t dist = 100;
  for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p)) {
    if (p == a) continue;
    Place(p, static_cast<float>(dist), 0.0f);
    dist += 100;
    Behavior_SetWord(Behavior_Push(p, &Behavior_RunMove114Lane)->params, 4, 1);
  }
  Place(a, 50.0f, 0.0f);
  EXPECT_EQ(Behavior_ThinRunLanes(a, 5, point), 1) << "fewer than five run";
  EXPECT_EQ(Behavior_ThinRunLanes(a, 4, point), 1) << "the actor is the nearest";
  int32_t flagged = 0;
  for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p)) flagged += Behavior_GetRunLaneFlag(p);
  EXPECT_EQ(flagged, 3) << "the farthest mate gives his lane up";
  Place(a, 1000.0f, 0.0f);
  EXPECT_EQ(Behavior_ThinRunLanes(a, 3, point), 0) << "a nearer mate runs";
}

TEST_F(QUERY_TEST, FreeForAStateMove) {
  struct CASE {
    int32_t state;
    int32_t kind;
    int32_t free;
  };
  for (const CASE& c : {CASE{7, 0, 0}, CASE{10, 0, 0}, CASE{14, 0, 0}, CASE{8, 0, 1}, CASE{8, 3, 0}, CASE{3, 0, 1}}) {
    GameType_SetState(c.state);
    TeamAI_SetRecordKind(0, c.kind);
    EXPECT_EQ(Behavior_IsFreeForStateMove(a), c.free) << c.state << " " << c.kind;
  }
  GameType_SetState(10);
  Behavior_Push(a, &Behavior_DefenderHoldStick);
  EXPECT_EQ(Behavior_IsFreeForStateMove(a), 1) << "the holding rows always are";
  TeamAI_SetRecordKind(0, 0);
}

}  // namespace behavior_queries_test
