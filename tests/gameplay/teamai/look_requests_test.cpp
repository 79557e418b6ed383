#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "gameplay/actors/team_coach_record.h"
#include "gameplay/rules/rules_state.h"
#include "gameplay/teamai/gaze_controller.h"
#include "gameplay/teamai/look_requests.h"
#include "tests/support/match_fixture.h"

namespace look_requests_test {

class LookRequests : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    TeamAI_AttachGazeRecords();
    GameType_SetState(10);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    Util_GetGameRandomGenerator().Seed(132);
  }
};

TEST_F(LookRequests, AGlanceFromBehindTheHalfLineTurnsOnlyTheOther) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  ASSERT_NE(a->gaze, nullptr);
  Home()->control->phase = TEAM_COACH_PHASE_FAST_BREAK;  // a glance would be certain
  Place(a, 0.0f, 30.0f);  // behind 60.96
  Place(b, 50.0f, 300.0f);
  TeamAI_GlanceAfterContact(a, b, 1);
  EXPECT_EQ(TeamAI_IsGlancing(a), 0);
  EXPECT_EQ(b->gaze->mode, &GAZE_ASSIGNMENT_HEAD);
  Place(a, 0.0f, 100.0f);
  TeamAI_GlanceAfterContact(a, b, 1);
  EXPECT_EQ(TeamAI_IsGlancing(a), 1);
  TeamAI_GlanceAfterContact(b, a, 0);
  EXPECT_EQ(a->gaze->mode, &GAZE_ASSIGNMENT_HEAD) << "the flag clear: B's look still changes";
}

TEST_F(LookRequests, LookingAtOneselfLeavesTheLinkEmpty) {
  GAME_ACTOR* a = Slot(Home(), 2);
  TeamAI_LookAtActor(a, Slot(Away(), 3));
  EXPECT_EQ(a->gaze->linked_actor, Slot(Away(), 3));
  TeamAI_LookAtActor(a, a);
  EXPECT_EQ(a->gaze->linked_actor, nullptr);
}

}  // namespace look_requests_test
