// The referees' positioning, their side step around the sideline and their
// throw-in spot.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/referee_rows.h"
#include "gameplay/behavior/stoppage_rows.h"
#include "engine/math/random.h"
#include "gameplay/gametype/game_type_rules.h"
#include "tests/support/match_fixture.h"

namespace referee_rows_test {

using match_fixture::MATCH_TEST;

class REFEREE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++i)
      if (a->physics) Place(a, -3000.0f - 40.0f * static_cast<float>(i), 400.0f);
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      if (a->kind == ACTOR_KIND_REFEREE) referees[Actor_AsStaff(a)->kind_index] = a;
    // The players well away from the corners.
    int32_t k = 0;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), ++k)
      Place(p, -300.0f + 60.0f * static_cast<float>(k), 0.0f);
  }
  // The goal the positioning leaves in words 0-3 after one run.
  void Run(GAME_ACTOR* r) {
    Behavior_ClearStack(r);
    entry = Behavior_Push(r, &BEHAVIOR_REFEREE_POSITION);
    Behavior_UpdateRefereePosition(r, entry->params);
  }
  float Goal(int32_t i) const { return Behavior_GetWordFloat(entry->params, i); }
  GAME_ACTOR* referees[4] = {};
  BEHAVIOR_ENTRY* entry = nullptr;
};

TEST_F(REFEREE_TEST, TheThrowInSpotByTheBallInHisHands) {
  float spot[4];
  GAME_ACTOR* r = referees[1];
  Referee_GetInboundSpot(r, spot);
  EXPECT_FLOAT_EQ(spot[0], 243.84f);
  EXPECT_FLOAT_EQ(spot[2], 1524.0f) << "the offence attacks +z";
  Ball_SetHolder(Ball_GetCurrentBall(), r);
  Referee_GetInboundSpot(r, spot);
  EXPECT_FLOAT_EQ(spot[0], 60.96f);
  EXPECT_FLOAT_EQ(spot[2], 1432.56f);
}

// With the nearest player far from the corner the referee takes the fixed
// spot of his end: 975.36 along the court at the trail end, 518.16 across it
// at the lead end.
TEST_F(REFEREE_TEST, WithRoomAtTheCornerTheTrailAndLeadEndsTakeTheirFixedSpots) {
  GAME_ACTOR* trail = referees[2];  // g +1, e -1: the trail end while the offence attacks +z
  Place(trail, 500.0f, -1000.0f);
  Run(trail);
  EXPECT_EQ(Behavior_GetWord(entry->params, 4), 1) << "keeping clear";
  EXPECT_FLOAT_EQ(Goal(2), -975.36f);
  GAME_ACTOR* lead = referees[3];  // g +1, e +1
  Place(lead, 600.0f, 1300.0f);
  Run(lead);
  EXPECT_EQ(Behavior_GetWord(entry->params, 4), 1);
  EXPECT_FLOAT_EQ(Goal(0), 518.16f);
  // A player near the corner leaves less room: the goal follows it.
  Place(Slot(Home(), 1), 700.0f, 1400.0f);
  Run(lead);
  EXPECT_LT(Goal(0), 762.0f);
  EXPECT_GT(Goal(0), 518.16f);
}

TEST_F(REFEREE_TEST, OnTheCourtInLivePlayARefereeRunsAtFullStick) {
  GameType_SetState(GAMETYPE_STATE_LIVE);
  GAME_ACTOR* r = referees[1];
  Place(r, 100.0f, 100.0f);
  Run(r);
  EXPECT_FLOAT_EQ(r->controller->stick_magnitude, 1.0f);
  // Held in the tip-off while the ball is tossed and nobody jumps: active.
  EXPECT_EQ(Referee_AreActive(), 1);
}

TEST_F(REFEREE_TEST, ARefereeStepsAroundACoachAtTheSideline) {
  GAME_ACTOR* r = referees[1];
  GAME_ACTOR* coach = nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a && !coach; a = a->next_actor)
    if (a->kind == ACTOR_KIND_COACH) coach = a;
  ASSERT_NE(coach, nullptr);
  Place(r, 800.0f, 0.0f);
  Place(coach, 780.0f, 100.0f);
  const float goal[4] = {800.0f, 0.0f, 600.0f, 1.0f};
  int32_t stepping = 0;
  EXPECT_EQ(Referee_SteerClear(goal, 1.0f, &stepping, r), 0);
  EXPECT_EQ(stepping, 1);
  // Toward +z and out to his side (+x) of the coach: heading between 0 and a quarter turn.
  const int32_t h = r->controller->stick_angle;
  EXPECT_GT(h, 0);
  EXPECT_LT(h, 0x4000);
  EXPECT_GE(r->controller->stick_magnitude, 0.8f) << "eased to at least 0.8 at full speed";
  // Nobody near: straight at the goal.
  Place(coach, -3000.0f, 0.0f);
  EXPECT_EQ(Referee_SteerClear(goal, 0.5f, &stepping, r), 0);
  EXPECT_EQ(stepping, 0);
  EXPECT_EQ(r->controller->stick_angle, 0);
  EXPECT_GE(r->controller->stick_magnitude, 0.2f);
  EXPECT_LE(r->controller->stick_magnitude, 0.5f);
}

TEST_F(REFEREE_TEST, TheWalkToTheThrowInSpotArrivesWithinItsRadiusAndFacesThePlay) {
  GAME_ACTOR* r = referees[2];
  uint32_t words[BEHAVIOR_PARAM_WORDS] = {};
  Place(r, 243.84f, 1000.0f);  // 524 short of his spot (243.84, 1524)
  EXPECT_EQ(Referee_StepToInboundSpot(r, words), 0);
  EXPECT_EQ(r->controller->stick_angle, 0) << "up the court to the spot";
  EXPECT_GE(r->controller->stick_magnitude, 0.8f);
  Place(r, 243.84f, 1450.0f);  // 74 away: inside the arrival radius of 76.2
  EXPECT_EQ(Referee_StepToInboundSpot(r, words), 1);
  EXPECT_NE(r->controller->buttons & (1u << 5), 0u);
  EXPECT_FLOAT_EQ(r->controller->stick_magnitude, 1.0f);
  EXPECT_EQ(r->controller->stick_angle, 0) << "no inbounder: toward the attack direction";
  // Once there he keeps standing within the wider 137.16.
  Place(r, 243.84f, 1400.0f);
  EXPECT_EQ(Referee_StepToInboundSpot(r, words), 1);
}

TEST_F(REFEREE_TEST, AnActorPlacedOffTheCourtWandersOutAndStaysThere) {
  GAME_ACTOR* a = Slot(Home(), 4);
  RANDOM_GENERATOR expected = Util_GetGameRandomGenerator();
  for (int32_t i = 0; i < 3; ++i) expected.Next();
  Actor_PlaceOffCourt(a, 1);
  EXPECT_EQ(Util_GetGameRandomGenerator().last, expected.last) << "three draws";
  const float x = std::fabs(a->physics->position[0]), z = a->physics->position[2];
  EXPECT_GE(x, 121.92f);
  EXPECT_LE(x, 762.0f);
  EXPECT_GE(z, 853.44f) << "the offence attacks +z";
  EXPECT_LE(z, 853.44f + 421.005f);
  EXPECT_EQ(Behavior_GetTop(a)->row, &BEHAVIOR_OFF_COURT_WANDER);
  EXPECT_NE(a->controller->assist_flags & BEHAVIOR_OFF_COURT_CONTROL_FLAG, 0u);
  // Placed again: nothing changes.
  const float before = a->physics->position[0];
  Actor_PlaceOffCourt(a, 1);
  EXPECT_FLOAT_EQ(a->physics->position[0], before);
  EXPECT_EQ(a->behavior_stack->count, 1);
  // Inside the court he walks out sideways at full stick.
  Place(a, 300.0f, 900.0f);
  Behavior_UpdateOffCourtWander(a, Behavior_GetTop(a)->params);
  EXPECT_FLOAT_EQ(a->controller->stick_magnitude, 1.0f);
  EXPECT_EQ(a->controller->stick_angle, 0x4000);
  // Outside it he stands.
  Place(a, 800.0f, 900.0f);
  Behavior_UpdateOffCourtWander(a, Behavior_GetTop(a)->params);
  EXPECT_FLOAT_EQ(a->controller->stick_magnitude, 0.0f);
}

}  // namespace referee_rows_test
