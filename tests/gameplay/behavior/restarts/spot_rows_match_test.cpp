#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/math/random.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/decisions/court_positioning.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/inbound_moves.h"
#include "gameplay/behavior/restarts/actor_placements.h"
#include "gameplay/behavior/restarts/restart_behaviors.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/courtside/sideline_rows.h"
#include "gameplay/behavior/restarts/spot_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/sideline/sideline_behaviours.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace spot_rows_match_test {

constexpr float kFrame = 1.0f / 60.0f;

// A match started in the game start's own order with the default clip set,
// stepped frame by frame through the gameplay step.
class SPOT_ROWS_MATCH_TEST : public match_fixture::GAME_START_TEST {
 protected:
  default_clips_fixture::LOADED_CLIPS clips;
  void SetUp() override {
    GAME_START_TEST::SetUp();
    Util_GetGameRandomGenerator().Seed(23);
    Player_StartGame(1);
  }
  void TearDown() override {
    Behavior_ResetRestartModules();
    GAME_START_TEST::TearDown();
  }
  static float Distance(const GAME_ACTOR* a, const float p[4]) {
    const float dx = a->physics->position[0] - p[0], dz = a->physics->position[2] - p[2];
    return std::sqrt(dx * dx + dz * dz);
  }
  static int32_t Gap(int32_t a, int32_t b) { return std::abs(static_cast<int16_t>(static_cast<uint16_t>(a - b))); }
  // Steps until the row leaves the actor's top, at most the frames given;
  // the frames it took.
  static int32_t StepWhileTop(GAME_ACTOR* a, const BEHAVIOR_DESC* row, int32_t frames) {
    int32_t f = 0;
    for (; f < frames && Behavior_GetTop(a) && Behavior_GetTop(a)->row == row; ++f) Player_StepGameFrame(kFrame);
    return f;
  }
};

// The quick throw-in's receiver works to get open while the inbounder holds
// the ball: his cut time is drawn once, and from beyond the sideline he
// steers back onto the court. Live play ends his row. Before, the row did
// nothing: he stood out of bounds and kept the row through live play.
TEST_F(SPOT_ROWS_MATCH_TEST, TheInboundReceiverComesOntoTheCourtAndLeavesInLivePlay) {
  RULES_STATE* rules = Rules_GetState();
  rules->offence = Away();
  rules->defence = Home();
  GAME_ACTOR* thrower = Slot(Away(), 1);
  GAME_ACTOR* receiver = Slot(Away(), 2);
  const float d = static_cast<float>(Away()->court_side->attack_direction);
  Place(receiver, 830.0f, -d * 200.0f);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Rules_SetUpQuickThrowIn(thrower, receiver);
  ASSERT_EQ(Behavior_GetTop(receiver)->row, &Behavior_InboundReceiver);
  auto* p = Behavior_GetParams<ACTOR_INBOUND_RECEIVER_PARAMS>(Behavior_GetTop(receiver));
  EXPECT_LT(p->cut_time, 0.0f) << "not drawn at the push";
  rules->inbound_phase = 3;  // the inbounder has the ball
  const float start = GameTimer_GetRootSeconds();
  for (int32_t f = 0; f < 90; ++f) {
    Player_StepGameFrame(kFrame);
    ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_DEAD_BALL) << "frame " << f;
    ASSERT_EQ(Behavior_GetTop(receiver)->row, &Behavior_InboundReceiver) << "frame " << f;
  }
  EXPECT_GE(p->cut_time, start + 0.5f) << "the cut time is drawn, 0.5 to 1.5 s on";
  EXPECT_LE(p->cut_time, start + 1.5f);
  EXPECT_LT(std::fabs(receiver->physics->position[0]), 762.0f) << "back on the court";

  GameType_SetState(GAME_STATE_LIVE);
  Player_StepGameFrame(kFrame);
  EXPECT_EQ(Behavior_FindEntry(receiver, &Behavior_InboundReceiver), nullptr) << "live play ends the row";
}

// A player sent to a spot with a walk, a face-the-court turn beneath it and
// his spot row at the bottom walks there, then turns to the court from his
// sector (beyond the court's diagonal: toward the long axis) and is left on
// his spot row, the stick let go. Before, the walk never moved him and
// nothing below it ever ran.
TEST_F(SPOT_ROWS_MATCH_TEST, AWalkTakesThePlayerToHisPointAndTheTurnFacesHimToTheCourt) {
  GameType_SetState(14);
  GAME_ACTOR* a = Slot(Home(), 3);
  Place(a, 0.0f, -300.0f);
  Anim_TurnActorTo(a, 0);
  Behavior_ClearStack(a);
  Behavior_Push(a, &Behavior_Spot);
  Behavior_PushFaceCourt(a);
  const float point[4] = {400.0f, 0.0f, -600.0f, 1.0f};
  Behavior_PushWalkToward(a, point, 1.0f, 0, 0, 0);
  const float start = Distance(a, point);
  const int32_t walked = StepWhileTop(a, &Behavior_WalkToward, 10 * 60);
  ASSERT_LT(walked, 10 * 60) << "the walk ends";
  EXPECT_LT(Distance(a, point), 60.0f) << "on the point, from " << start;
  const int32_t turned = StepWhileTop(a, &Behavior_FaceCourt, 5 * 60);
  ASSERT_LT(turned, 5 * 60) << "the turn ends";
  EXPECT_LE(Gap(Anim_GetActorFacing(a), 0xC000), 1093) << "facing the long axis from +x";
  EXPECT_EQ(Behavior_GetTop(a)->row, &Behavior_Spot);
  EXPECT_EQ(a->controller->stick_magnitude, 0.0f);
}

// At technical free throws the other players walk to their centre-line
// points and turn to the heading they were given, then stand there on the
// row, the stick let go, until the stoppage moves on. Before, the walk
// never moved them; then, once faced and the stick let go, his facing went
// back to his assignment: each frame he turned 15 degrees away and the row
// turned him back.
TEST_F(SPOT_ROWS_MATCH_TEST, AWalkToAPointEndsStandingOnItFacingItsHeading) {
  GameType_SetState(14);
  GAME_ACTOR* a = Slot(Away(), 2);
  Place(a, -300.0f, 500.0f);
  Anim_TurnActorTo(a, 0);
  Behavior_ClearStack(a);
  const float point[4] = {-100.0f, 0.0f, 20.0f, 1.0f};
  const int32_t heading = 0x8000;
  ASSERT_NE(Behavior_PushGoToPoint(a, point, heading), nullptr);
  for (int32_t f = 0; f < 8 * 60; ++f) Player_StepGameFrame(kFrame);
  ASSERT_EQ(Behavior_GetTop(a)->row, &Behavior_GoToPoint) << "the row stays";
  EXPECT_LT(Distance(a, point), 60.0f);
  const float stood[3] = {a->physics->position[0], 0.0f, a->physics->position[2]};
  for (int32_t f = 0; f < 60; ++f) {
    Player_StepGameFrame(kFrame);
    ASSERT_EQ(Behavior_GetTop(a)->row, &Behavior_GoToPoint) << "frame " << f;
    EXPECT_LE(Gap(Anim_GetActorFacing(a), heading), 0x444) << "frame " << f;
    EXPECT_EQ(a->controller->stick_magnitude, 0.0f) << "frame " << f;
    EXPECT_LT(std::fabs(a->physics->position[0] - stood[0]) + std::fabs(a->physics->position[2] - stood[2]), 1.0f)
        << "frame " << f;
  }
}

namespace {
constexpr int32_t kSpotCode = 7;
constexpr float kRestartSpot[4] = {150.0f, 0.0f, -400.0f, 1.0f};
constexpr int32_t kRestartHeading = 0x4000;
int32_t RestartSpotOfCode(int32_t code, float out[4], int32_t* heading) {
  if (code != kSpotCode) return 0;
  for (int32_t i = 0; i < 4; ++i) out[i] = kRestartSpot[i];
  *heading = kRestartHeading;
  return 1;
}
}  // namespace

// A player sent to his restart spot, his stack cleared under a running
// row's full stick (a substitution at the free-throw line), walks to the
// spot of his code and faces its heading; with no spot for his code he
// stands. Before, the row did nothing and the stick left by the last row
// ran him at its angle far off the court.
TEST_F(SPOT_ROWS_MATCH_TEST, APlayerSentToHisRestartSpotGoesThereOrStandsButNeverRunsOn) {
  const ACTOR_PLACEMENT_SEAMS saved = Actor_GetPlacementSeams();
  ACTOR_PLACEMENT_SEAMS seams = saved;
  seams.get_restart_spot = &RestartSpotOfCode;
  Actor_SetPlacementSeams(&seams);
  GameType_SetState(14);
  struct CASE {
    int32_t code;
    int32_t has_spot;
  };
  for (const CASE& c : {CASE{kSpotCode, 1}, CASE{kSpotCode + 1, 0}}) {
    SCOPED_TRACE(c.code);
    GAME_ACTOR* a = Slot(Home(), 3);
    Place(a, -300.0f, 200.0f);
    Behavior_ClearStack(a);
    a->controller->stick_magnitude = 1.0f;
    a->controller->stick_angle = 0xC000;
    Behavior_SaveControl(a);  // as the running row's frame left it
    ASSERT_NE(Behavior_SendToRestartSpot(a, c.code), nullptr);
    const float start[4] = {a->physics->position[0], 0.0f, a->physics->position[2], 1.0f};
    for (int32_t f = 0; f < 8 * 60; ++f) Player_StepGameFrame(kFrame);
    ASSERT_EQ(Behavior_GetTop(a)->row, &Behavior_GoToRestartSpot) << "the row stays";
    EXPECT_EQ(a->controller->stick_magnitude, 0.0f);
    if (c.has_spot) {
      EXPECT_LT(Distance(a, kRestartSpot), 60.0f);
      EXPECT_LE(Gap(Anim_GetActorFacing(a), kRestartHeading), 0x444);
    } else {
      EXPECT_LT(Distance(a, start), 60.0f) << "he stands where the stack was cleared";
    }
  }
  Actor_SetPlacementSeams(&saved);
}

// With no restart table installed, the spot of a code is the free-throw
// line-up place of that index, turned to the shooter's basket: code 6 is
// the lane place nearest the basket on the left. Live play ends the row and
// lets the stick go, so a lane player is not held on his place once the
// last throw is up.
TEST_F(SPOT_ROWS_MATCH_TEST, TheSpotOfACodeIsItsFreeThrowPlaceUntilLivePlay) {
  RULES_STATE* rules = Rules_GetState();
  rules->restart_actor = Slot(Away(), 1);
  GameType_SetState(GAME_STATE_FREE_THROWS);
  GAME_ACTOR* a = Slot(Home(), 3);
  Place(a, 0.0f, 0.0f);
  Behavior_ClearStack(a);
  float spot[4];
  int32_t heading = 0;
  const int32_t d = Behavior_GetFreeThrowSpot(rules->restart_actor, 6, spot, &heading);
  ASSERT_NE(d, 0);
  EXPECT_FLOAT_EQ(spot[2], static_cast<float>(d) * 1255.78f);
  ASSERT_NE(Behavior_SendToRestartSpot(a, 6), nullptr);
  for (int32_t f = 0; f < 8 * 60; ++f) Player_StepGameFrame(kFrame);
  ASSERT_EQ(Behavior_GetTop(a)->row, &Behavior_GoToRestartSpot);
  EXPECT_LT(Distance(a, spot), 60.0f);
  EXPECT_LE(Gap(Anim_GetActorFacing(a), heading), 0x444);
  GameType_SetState(GAME_STATE_LIVE);
  Player_StepGameFrame(kFrame);
  EXPECT_EQ(Behavior_FindEntry(a, &Behavior_GoToRestartSpot), nullptr);
  EXPECT_EQ(a->controller->buttons & ANIM_BUTTON_STOP, 0u);
  rules->restart_actor = nullptr;
}

// A player told to watch the ball from a spot walks there (the spot's z
// taken toward the offence's attack) and is left on the watch. Before, the
// walk never moved him.
TEST_F(SPOT_ROWS_MATCH_TEST, TheBallWatchWalkTakesThePlayerToHisSpot) {
  GameType_SetState(14);
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  GAME_ACTOR* a = Slot(Home(), 4);
  Place(a, 100.0f, 0.0f);
  Behavior_ClearStack(a);
  const float spot[4] = {-250.0f, 0.0f, 400.0f, 1.0f};
  Player_PushBallWatch(a, spot);
  ASSERT_EQ(Behavior_GetTop(a)->row, &Behavior_WalkTo);
  const float d = static_cast<float>(Home()->court_side->attack_direction);
  const float goal[4] = {spot[0], 0.0f, d * spot[2], 1.0f};
  const int32_t f = StepWhileTop(a, &Behavior_WalkTo, 8 * 60);
  ASSERT_LT(f, 8 * 60) << "the walk ends";
  EXPECT_LT(Distance(a, goal), 60.0f);
  EXPECT_EQ(Behavior_GetTop(a)->row, &Behavior_BallWatch);
}

// The inbound cut's move steers the receiver to its target and ends there.
// Before, it stayed on top of the receiver's row for good.
TEST_F(SPOT_ROWS_MATCH_TEST, TheMoveToATargetArrivesAndEnds) {
  GameType_SetState(GAME_STATE_DEAD_BALL);
  GAME_ACTOR* a = Slot(Away(), 4);
  Place(a, -200.0f, 100.0f);
  Behavior_ClearStack(a);
  Behavior_Push(a, &Behavior_Spot);
  const float target[4] = {-200.0f, 0.0f, 450.0f, 1.0f};
  const int32_t words[3] = {0, 0, 0};
  ASSERT_NE(Behavior_PushMoveToTarget(a, target, words, 0, 1.0f, 0), nullptr);
  const int32_t f = StepWhileTop(a, &Behavior_MoveToTarget, 8 * 60);
  ASSERT_LT(f, 8 * 60);
  EXPECT_LT(Distance(a, target), 60.0f);
  EXPECT_EQ(Behavior_GetTop(a)->row, &Behavior_Spot);
}

// A bench player's wait keeps his stick released until its end time and
// then hands him back to the row beneath. Before, the wait never ended.
TEST_F(SPOT_ROWS_MATCH_TEST, ABenchPlayersWaitEndsAtItsTime) {
  GAME_ACTOR* bench = Home()->first_bench;
  ASSERT_NE(bench, nullptr);
  Behavior_ClearStack(bench);
  Behavior_Push(bench, &Behavior_Spot);
  bench->controller->stick_magnitude = 1.0f;
  const float end = GameTimer_GetRootSeconds() + 0.5f;
  ASSERT_NE(Player_PushBenchWait(bench, end), nullptr);
  for (int32_t f = 0; f < 20; ++f) Player_StepGameFrame(kFrame);
  EXPECT_EQ(Behavior_GetTop(bench)->row, &Behavior_Wait) << "still waiting";
  EXPECT_EQ(bench->controller->stick_magnitude, 0.0f);
  const int32_t f = StepWhileTop(bench, &Behavior_Wait, 60);
  EXPECT_LT(f, 60);
  EXPECT_GE(GameTimer_GetRootSeconds(), end);
  EXPECT_EQ(Behavior_GetTop(bench)->row, &Behavior_Spot);
}

}  // namespace spot_rows_match_test
