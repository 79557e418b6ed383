// The course challenges: LINE_COURSE's line steps and its second lap with
// the ball, its grades; DRIBBLE_COURSE's gates, course defenders, frozen
// frames and the time bonus of a completed lap, in a started match.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/contests/drill_setup.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/challenge_rows.h"
#include "gameplay/drills/course_challenges.h"
#include "gameplay/drills/court_layout.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/reactions/special_states.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace course_challenges_test {
namespace {

class COURSE_CHALLENGES : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    CourtEval_EndDrill();
    GameType_ResetChallengeSession();
    GAME_START_TEST::TearDown();
  }
  ChallengeRecord* Play(int32_t kind) {
    StartLiveGame(23);
    GameType_SetChallengeMode(CHALLENGE_MODE_SINGLE);
    EXPECT_EQ(GameType_StartChallenge(kind, 1), 1);
    EXPECT_EQ(GameType_StartChallengeDrill(kind), 1);
    GameType_SetDrillStage(6);
    CourtEval_ResetDrillMatchups();
    GameType_SetDrillStage(6);
    GameType_GetChallengeHookState()->clock_running = 1;
    trainee_ = GameType_GetChallengeRoleActor(kind, 0);
    return GameType_GetDrillRecord();
  }
  GAME_ACTOR* trainee_ = nullptr;
};

TEST(LineCourse, TheCourseStepsByTheTargetLineOnly) {
  ChallengeRecord r{};
  GameType_ResetChallengeRecord(&r, CHALLENGE_KIND_LINE_COURSE);
  struct STEP {
    int32_t touched;
    int32_t target, returning;
  };
  // Out to 1 and back, a wrong line on the way, then lines 2..4.
  const STEP steps[] = {{2, 1, 0}, {1, 1, 1}, {3, 1, 1}, {0, 2, 0}, {2, 2, 1}, {0, 3, 0},
                        {3, 3, 1}, {0, 4, 0}, {4, 4, 1}, {0, 1, 0}};
  for (const STEP& s : steps) {
    GameType_AdvanceLineCourse(&r, s.touched);
    EXPECT_EQ(r[8], s.target) << s.touched;
    EXPECT_EQ(r[9], s.returning) << s.touched;
  }
  EXPECT_EQ(r[10], 1);  // the second lap
  for (int32_t line : {1, 0, 2, 0, 3, 0, 4, 0}) GameType_AdvanceLineCourse(&r, line);
  EXPECT_EQ(r[8], 0);
  EXPECT_EQ(GameType_GetChallengeGrade(CHALLENGE_KIND_LINE_COURSE, 62.4f), 3);
  EXPECT_EQ(GameType_GetChallengeGrade(CHALLENGE_KIND_LINE_COURSE, 70.1f), 0);
}

// The line-approach prompt while the ball is parked and control bit 0 is
// clear: the result line of the move the trainee's distance to the target
// line and his stick along the court call for, in a match frame.
TEST_F(COURSE_CHALLENGES, TheLineApproachPromptShowsTheMoveByDistanceAndStick) {
  ChallengeRecord* r = Play(CHALLENGE_KIND_LINE_COURSE);
  ASSERT_NE(trainee_, nullptr);
  GAME_BALL* ball = Ball_GetCurrentBall();
  constexpr int32_t kBack = 0x8000, kUp = 0;  // stick toward -z, toward +z
  struct CASE {
    int32_t returning;
    float from_line;  // z minus the target line's z
    int32_t angle;
    uint32_t control;
    bool parked;
    uint32_t text;  // 0: no prompt
  };
  const CASE cases[] = {
      {0, -300.0f, kBack, 0, true, 0},          {0, -100.0f, kUp, 0, true, 0x0c888a82u},
      {0, -180.0f, kBack, 0, true, 0x70aefaf8u}, {0, -140.0f, kBack, 0, true, 0xf15750d8u},
      {0, -140.0f, kUp, 0, true, 0},             {0, -100.0f, kUp, 0x1, true, 0},
      {0, -100.0f, kUp, 0, false, 0},            {1, 100.0f, kBack, 0, true, 0x0c888a82u},
      {1, 180.0f, kUp, 0, true, 0x70aefaf8u},    {1, 300.0f, kUp, 0, true, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.from_line);
    (*r)[8] = 1;
    (*r)[9] = c.returning;
    const float line = LINE_COURSE_Z[c.returning ? 0 : 1];
    trainee_->physics->position[2] = line + c.from_line;
    trainee_->controller->assist_flags = c.control;
    trainee_->controller->stick_magnitude = 1.0f;
    trainee_->controller->stick_angle = c.angle;
    if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
    ball->flags = c.parked ? ball->flags | 0x1000u : ball->flags & ~0x1000u;
    GameType_ClearChallengeResults(GameType_GetChallengeResultList());
    GameType_UpdateLineCourseFrame(1.0f / 60.0f);
    const ChallengeResultList* list = GameType_GetChallengeResultList();
    if (!c.text) {
      EXPECT_EQ(GameType_GetChallengeResultCount(list), 0);
      continue;
    }
    ASSERT_EQ(GameType_GetChallengeResultCount(list), 1);
    EXPECT_EQ(GameType_GetChallengeResultEntry(list, 0)->line.text, c.text);
    EXPECT_EQ(GameType_GetChallengeResultEntry(list, 0)->line.form, c.text == 0xf15750d8u ? 3 : 4);
  }
  // In a match frame the game order runs the prompt: close to the line.
  (*r)[9] = 0;
  trainee_->physics->position[2] = LINE_COURSE_Z[1] - 100.0f;
  trainee_->controller->assist_flags = 0;
  ball->flags |= 0x1000u;
  GameType_ClearChallengeResults(GameType_GetChallengeResultList());
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(GameType_GetChallengeResultCount(GameType_GetChallengeResultList()), 1);
  EXPECT_EQ(GameType_GetChallengeResultEntry(GameType_GetChallengeResultList(), 0)->line.text, 0x0c888a82u);
}

// With the shipped list a prompt switches the trainee into the line-touch
// move of its number, in a match frame: at the line the turn (move 2),
// whose end plays its follow-up.
TEST_F(COURSE_CHALLENGES, TheApproachPromptStartsTheShippedLineTouchMove) {
  default_clips_fixture::LOADED_CLIPS clips;
  ChallengeRecord* r = Play(CHALLENGE_KIND_LINE_COURSE);
  ASSERT_NE(trainee_, nullptr);
  GAME_BALL* ball = Ball_GetCurrentBall();
  (*r)[8] = 1;
  (*r)[9] = 0;
  trainee_->physics->position[2] = LINE_COURSE_Z[1] - 100.0f;
  trainee_->controller->assist_flags = 0;
  if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
  ball->flags |= 0x1000u;
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(GameType_GetChallengeResultCount(GameType_GetChallengeResultList()), 1);
  ASSERT_EQ(trainee_->anim_state->desc, &GAMETYPE_LIST_ANIMATION_STATE);
  const GAMETYPE_LIST_TABLE* list = GameType_GetCelebrationList();
  ASSERT_EQ(list->count, 3);
  EXPECT_EQ(trainee_->anim_player->layer_a->clip, Anim_ResolveNameHash(&list->entries[2].animation));
  bool followed = false;
  for (int32_t f = 0; f < 600 && trainee_->anim_state->desc == &GAMETYPE_LIST_ANIMATION_STATE; ++f) {
    ball->flags &= ~0x1000u;  // no further prompt
    Player_StepGameFrame(1.0f / 60.0f);
    followed = followed || trainee_->anim_player->layer_a->clip == Anim_ResolveNameHash(&list->entries[2].follow_up);
  }
  EXPECT_TRUE(followed);
}

TEST_F(COURSE_CHALLENGES, TheSecondLapCountsACrossingOnlyWithABallHolder) {
  ChallengeRecord* r = Play(CHALLENGE_KIND_LINE_COURSE);
  ASSERT_NE(trainee_, nullptr);
  (*r)[10] = 1;  // second lap, target line 1
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball->holder) Ball_ReleaseFromHolder(ball, 7);
  Place(trainee_, 0.0f, LINE_COURSE_Z[1] + 10.0f);
  GameType_UpdateLineCourseFrame(1.0f / 60.0f);
  EXPECT_EQ((*r)[9], 0);
  Ball_AttachToActor(ball, trainee_);
  GameType_UpdateLineCourseFrame(1.0f / 60.0f);
  EXPECT_EQ((*r)[9], 1);
  EXPECT_EQ(GameType_GetLineTouchCount(1), 1);
  // The trainee's AI-active bit follows the ball: set while it is in play,
  // clear while it is parked.
  ball->flags &= ~0x1000u;
  GameType_UpdateLineCourseFrame(1.0f / 60.0f);
  EXPECT_EQ(GameType_IsChallengeAiActive(trainee_), 1);
  ball->flags |= 0x1000u;
  GameType_UpdateLineCourseFrame(1.0f / 60.0f);
  EXPECT_EQ(GameType_IsChallengeAiActive(trainee_), 0);
}

TEST_F(COURSE_CHALLENGES, AGateIsPassedOnlyWithTheBallWithinFifteenCentimetres) {
  ChallengeRecord* r = Play(CHALLENGE_KIND_DRIBBLE_COURSE);
  ASSERT_EQ(GameType_GetCourseRegionKind(0), 1);
  float g[4];
  ASSERT_EQ(GameType_GetCourseRegionPoint(0, g), 1);
  // A point past the gate along its test, and one too far from its line.
  float past[2] = {g[0], g[2]}, far[2] = {g[0], g[2]};
  const bool along = GameType_GetCourseRegionOrientation(0) == 2;
  const int32_t side = GameType_GetCourseRegionSide(0);
  if (side == 3) {
    past[1] += along ? -50.0f : 50.0f;
    far[0] += 20.0f;
    far[1] = past[1];
  } else {
    const float away = (side == 1) == along ? -50.0f : 50.0f;
    past[0] += away;
    far[0] = past[0];
    far[1] += 20.0f;
  }
  EXPECT_EQ(GameType_IsGatePassed(0, past[0], past[1]), 1);
  EXPECT_EQ(GameType_IsGatePassed(0, far[0], far[1]), 0);
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball->holder) Ball_ReleaseFromHolder(ball, 7);
  Place(trainee_, past[0], past[1]);
  GameType_UpdateDribbleCourseFrame(1.0f / 60.0f);
  EXPECT_EQ((*r)[8], 0);  // no ball, no gate
  Ball_AttachToActor(ball, trainee_);
  GameType_UpdateDribbleCourseFrame(1.0f / 60.0f);
  EXPECT_EQ((*r)[8], 1);
}

TEST_F(COURSE_CHALLENGES, CourseDefendersGrowWithTheAttemptsAndAFrozenFrameMovesNone) {
  ChallengeRecord* r = Play(CHALLENGE_KIND_DRIBBLE_COURSE);
  EXPECT_EQ(GameType_GetPlacedDefenderCount(), 0);
  (*r)[10] = 2;
  CourtEval_ResetDrillMatchups();
  EXPECT_EQ(GameType_GetPlacedDefenderCount(), 2);
  const float anchor[4] = {-400.0f, 0.0f, 900.0f, 1.0f};
  const float trainee[4] = {0.0f, 0.0f, 500.0f, 1.0f};
  const int32_t before = GameType_GetCourseDefenderAngle(0);
  GameType_MoveCourseDefender(0, anchor, trainee, 0.0f);
  EXPECT_EQ(GameType_GetCourseDefenderAngle(0), before);
}

TEST_F(COURSE_CHALLENGES, ALapCompletedWithTwelvePointThreeSecondsLeftAdds123) {
  ChallengeRecord* r = Play(CHALLENGE_KIND_DRIBBLE_COURSE);
  const int32_t last = GameType_GetCourseRegionCount() - 1;
  ASSERT_EQ(GameType_GetCourseRegionKind(last), 3);
  (*r)[8] = last;
  GameType_GetChallengeHookState()->clock.value = 12.3f;
  GameType_GetChallengeHookState()->attempt_over = 0;
  ChallengeRecord expected = *r;
  GameType_ScoreChallengeEvent(&expected, 1, 0);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->flags = BALL_FLAG_RIM;
  GameType_OnDribbleShotResult(ball, trainee_, 1);
  EXPECT_EQ((*r)[9], 1);  // the lap
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE] - expected[CHALLENGE_WORD_SCORE], 123);
  EXPECT_EQ((*r)[10], 1);  // one attempt used
  EXPECT_EQ(GameType_GetChallengeHookState()->attempt_over, 1);
}

}  // namespace
}  // namespace course_challenges_test
