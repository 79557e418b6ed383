// The tutorial drill manager and its lessons in a started match: the
// attempt's tick rules, the requirement check's award life, modifiers past
// four, and each lesson's own judgement of its notifications.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/drills/tutorial_lessons.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/practice/practice_situations.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace tutorial_manager_test {
namespace {

// Category c in the top byte of the state id.
constexpr ANIM_STATE_DESC kCategory10 = {0x0A000000u};
constexpr ANIM_STATE_DESC kCategory22 = {0x16000000u};
constexpr ANIM_STATE_DESC kCategory39 = {0x27000000u};
constexpr ANIM_STATE_DESC kCategory80 = {0x50000000u};
constexpr ANIM_STATE_DESC kCategory1 = {0x01000000u};

uint32_t shot_flags = 0;
int32_t shooting_move = 0;

class TUTORIAL_MATCH : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (a->controller) a->controller->user_slot = -1;
    trainee_ = Slot(Home(), 1);
    trainee_->controller->user_slot = 0;
    Place(trainee_, 0.0f, 300.0f);
    GameTimer_SetRootSeconds(100.0f);
    shot_flags = 0;
    shooting_move = 0;
    TUTORIAL_DRILL_SERVICES s{};
    s.Anim_GetShotFlagWord = [](const GAME_ACTOR*) { return shot_flags; };
    s.Anim_IsShootingMoveState = [](const GAME_ACTOR*) { return shooting_move; };
    Tutorial_SetDrillServices(&s);
    Rules_SetTutorialPhase(1);
  }
  void TearDown() override {
    Rules_ClearLessonDrill();
    Rules_SetTutorialPhase(0);
    Rules_ResetPracticeSequence();
    GameType_ResetTutorialDrills();
    Tutorial_SetDrillServices(nullptr);
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (a->controller) a->controller->user_slot = -1;
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  template <typename T = TUTORIAL_MODE_BASE_DRILL_MANAGER>
  T* StartLesson(int32_t lesson) {
    Rules_StartLessonDrill(lesson);
    return static_cast<T*>(Rules_GetActiveDrill());
  }
  static int32_t Total() { return Rules_GetTutorialAttempts()->total; }
  static int32_t Count() { return Rules_GetTutorialAttempts()->count; }
  GAME_ACTOR* trainee_ = nullptr;
};

// The court set-up clears the ball handler's stance bits; a ball-stance
// lesson (the dribble move) then raises his attention: bit 5 set, the hand
// bits 22 and 23 cleared and the commit mark raised. The triple-threat
// lesson leaves him without the stance and the mark down.
TEST_F(TUTORIAL_MATCH, TheCourtSetUpGivesTheBallHandlerTheStanceOfItsLesson) {
  struct CASE {
    int32_t lesson;
    bool stance;
  };
  const CASE cases[] = {{3, true}, {2, false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.lesson);
    Ball_AttachToActor(Ball_GetCurrentBall(), trainee_);
    trainee_->anim_state->flag_word1 = 0x20u | 0x40u | 0x200u | (1u << 22) | (1u << 23) | 0x80000000u;
    Anim_ClearCommitMark();
    StartLesson(c.lesson);
    const uint32_t f = trainee_->anim_state->flag_word1;
    EXPECT_EQ((f & 0x20u) != 0, c.stance);
    EXPECT_EQ(f & (0x40u | 0x200u | 0x80000000u), 0u);
    EXPECT_EQ((f & ((1u << 22) | (1u << 23))) == 0, c.stance);
    EXPECT_EQ(Anim_IsCommitMarkRaised(), c.stance ? 1 : 0);
    Anim_ClearCommitMark();
    Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 0);
    Rules_ClearLessonDrill();
  }
}

TEST_F(TUTORIAL_MATCH, TheTickFailsAnAttemptByItsRules) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  struct CASE {
    const char* name;
    bool user;
    float elapsed;
    bool holds;
    int32_t ball_state;
    int32_t state;
    uint32_t mask;
    float x = 0.0f;  // the trainee's place across the court
  };
  const CASE cases[] = {
      {"the trainee lost his user", false, 1.0f, false, 0, TUTORIAL_ATTEMPT_FAILED, 0},
      {"10 s with the ball in flight", true, 10.0f, false, 3, TUTORIAL_ATTEMPT_RUNNING, 0},
      {"10 s with the ball on the rim", true, 10.0f, false, 4, TUTORIAL_ATTEMPT_RUNNING, 0},
      {"10 s with the ball held", true, 10.0f, true, 1, TUTORIAL_ATTEMPT_FAILED, 0},
      {"9.9 s with the ball held", true, 9.9f, true, 1, TUTORIAL_ATTEMPT_RUNNING, 0},
      {"holding under the no-ball condition", true, 0.1f, true, 1, TUTORIAL_ATTEMPT_FAILED, TUTORIAL_REQ_NO_BALL},
      {"not holding under it", true, 0.1f, false, 1, TUTORIAL_ATTEMPT_RUNNING, TUTORIAL_REQ_NO_BALL},
      {"holding past the sideline", true, 0.1f, true, 1, TUTORIAL_ATTEMPT_FAILED, 0, 770.0f},
      {"holding just inside it", true, 0.1f, true, 1, TUTORIAL_ATTEMPT_RUNNING, 0, 760.0f},
      {"past it without the ball", true, 0.1f, false, 1, TUTORIAL_ATTEMPT_RUNNING, 0, -770.0f},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.holds) Ball_AttachToActor(ball, trainee_);
    ball->state = c.ball_state;
    GameTimer_SetRootSeconds(100.0f);
    TUTORIAL_MODE_BASE_DRILL_MANAGER* d = StartLesson(2);
    d->requirement_mask = c.mask;
    trainee_->controller->user_slot = c.user ? 0 : -1;
    const float x = trainee_->physics->position[0];
    trainee_->physics->position[0] = c.x;
    GameTimer_SetRootSeconds(100.0f + c.elapsed);
    Rules_StepDrillManager(d);
    trainee_->physics->position[0] = x;
    EXPECT_EQ(d->attempt_state, c.state);
    EXPECT_EQ(Count(), c.state == TUTORIAL_ATTEMPT_FAILED ? 1 : 0);
    trainee_->controller->user_slot = 0;
    if (c.holds) Ball_ReleaseFromHolder(ball, 0);
    Rules_ClearLessonDrill();
  }
}

TEST_F(TUTORIAL_MATCH, AwardsOlderThanTwoSecondsAreLostOrFailTheAttempt) {
  struct CASE {
    uint32_t mask;
    float age;
    int32_t answer;
    int32_t entries_left;
  };
  const CASE cases[] = {
      {TUTORIAL_REQ_AWARDS_EXPIRE_FAIL, 2.5f, TUTORIAL_REQUIREMENT_VIOLATED, 1},
      {0, 2.5f, TUTORIAL_REQUIREMENT_KEPT, 0},
      {TUTORIAL_REQ_KEEP_AWARDS, 2.5f, TUTORIAL_REQUIREMENT_KEPT, 1},
      {TUTORIAL_REQ_AWARDS_EXPIRE_FAIL, 2.0f, TUTORIAL_REQUIREMENT_KEPT, 1},
  };
  TUTORIAL_MODE_BASE_DRILL_MANAGER* d = StartLesson(2);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.mask);
    GameType_ClearDrillCues(&d->objectives);
    EXPECT_EQ(Rules_CheckDrillConditions(&d->objectives, d->trainee, c.mask), TUTORIAL_REQUIREMENT_NONE);
    GameTimer_SetRootSeconds(100.0f);
    d->objectives.Award(Tutorial_FindAwardRow(TUTORIAL_AWARDS_CONTROL_MOVE, 13));
    GameTimer_SetRootSeconds(100.0f + c.age);
    EXPECT_EQ(Rules_CheckDrillConditions(&d->objectives, d->trainee, c.mask), c.answer);
    EXPECT_EQ(d->objectives.entry_count, c.entries_left);
  }
  // A violated state test comes first: the trainee is not on defence.
  EXPECT_EQ(Rules_CheckDrillConditions(&d->objectives, d->trainee, TUTORIAL_REQ_DEFENCE), TUTORIAL_REQUIREMENT_VIOLATED);
}

TEST_F(TUTORIAL_MATCH, TheNextAttemptStartsThreeSecondsLaterFresh) {
  TUTORIAL_MODE_BASE_DRILL_MANAGER* d = StartLesson(2);
  d->OnControlMove(trainee_, 12);
  ASSERT_EQ(d->phase, 1);
  d->Fail();
  EXPECT_EQ(d->attempt_state, TUTORIAL_ATTEMPT_FAILED);
  GameTimer_SetRootSeconds(103.0f);
  Rules_StepDrillManager(d);
  EXPECT_EQ(d->attempt_state, TUTORIAL_ATTEMPT_FAILED);
  GameTimer_SetRootSeconds(103.5f);
  Rules_GetPracticeSequence()->hold = 1;
  Rules_StepDrillManager(d);
  EXPECT_EQ(d->attempt_state, TUTORIAL_ATTEMPT_FAILED);
  Rules_GetPracticeSequence()->hold = 0;
  Rules_StepDrillManager(d);
  EXPECT_EQ(d->attempt_state, TUTORIAL_ATTEMPT_RUNNING);
  EXPECT_FLOAT_EQ(d->attempt_start_time, 103.5f);
  EXPECT_EQ(d->phase, 0);
  EXPECT_EQ(d->objectives.entry_count, 0);
  EXPECT_EQ(d->fail_mask, 0x40420u);
}

TEST_F(TUTORIAL_MATCH, AFifthModifierIsDroppedAndStealOrBlockThenRaiseNothing) {
  // The on-ball defence lesson ends well on a steal or a block.
  struct CASE {
    int32_t held;
    bool steal;
    int32_t state;
  };
  const CASE cases[] = {{3, true, TUTORIAL_ATTEMPT_SUCCEEDED},
                        {4, true, TUTORIAL_ATTEMPT_RUNNING},
                        {3, false, TUTORIAL_ATTEMPT_SUCCEEDED},
                        {4, false, TUTORIAL_ATTEMPT_RUNNING}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.held * 2 + c.steal);
    TUTORIAL_MODE_BASE_DRILL_MANAGER* d = StartLesson(5);
    for (int32_t i = 0; i < c.held; ++i) GameType_AddDrillCue(&d->objectives, Tutorial_GetModifier(TUTORIAL_MOD_TEAM_ACTION));
    if (c.steal) d->OnSteal(trainee_);
    else d->OnShotBlocked(Ball_GetCurrentBall(), trainee_);
    EXPECT_EQ(d->attempt_state, c.state);
    EXPECT_EQ(d->objectives.modifier_count, 4);
    Rules_ClearLessonDrill();
  }
}

// A shot that ends blocked hands the block to the running drill when the
// blocked player is the shooter: the trainee's block earns the lesson's
// blocked-shot modifier; a block of another player's shot, or an unblocked
// shot, does not reach it.
TEST_F(TUTORIAL_MATCH, AShotEndingBlockedReachesTheDrillOnlyForTheShootersBlocker) {
  struct CASE {
    bool blocked_is_shooter;
    bool flagged;
    int32_t modifiers;
  };
  const CASE cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.blocked_is_shooter * 2 + c.flagged);
    TUTORIAL_MODE_BASE_DRILL_MANAGER* d = StartLesson(6);
    Rules_SetTutorialPhase(1);
    GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball->holder) Ball_ReleaseFromHolder(ball, 3);
    GAME_ACTOR* shooter = Slot(Away(), 1);
    ball->shooter = shooter;
    ball->flags = 0x200u | (c.flagged ? 0x800u : 0u);
    Rules_NoteBlock(trainee_, c.blocked_is_shooter ? shooter : Slot(Away(), 2));
    GameType_SetState(10);
    d->objectives.modifier_count = 0;
    Rules_OnShotEnded(ball, 0);
    int32_t blocks = 0;
    for (int32_t i = 0; i < d->objectives.modifier_count; ++i)
      blocks += d->objectives.modifiers[i] == Tutorial_GetModifier(TUTORIAL_MOD_BLOCKED_SHOT);
    EXPECT_EQ(blocks, c.modifiers) << d->attempt_state << " " << Rules_GetTutorialPhase() << " " << d->objectives.modifier_count;
    Rules_FindBlockOnShot(nullptr, nullptr);
    Rules_SetTutorialPhase(0);
    Rules_ClearLessonDrill();
  }
}

TEST_F(TUTORIAL_MATCH, TripleThreatControlMovesInPhaseZero) {
  struct CASE {
    GAME_ACTOR* actor;
    int32_t key;
    int32_t state, phase, bonus;
  };
  const CASE cases[] = {
      {trainee_, 9, TUTORIAL_ATTEMPT_FAILED, 0, 0},
      {trainee_, 12, TUTORIAL_ATTEMPT_RUNNING, 1, 50},
      {trainee_, 16, TUTORIAL_ATTEMPT_RUNNING, 1, 50},
      {Slot(Home(), 2), 12, TUTORIAL_ATTEMPT_FAILED, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.key);
    TUTORIAL_MODE_BASE_DRILL_MANAGER* d = StartLesson(2);
    d->OnControlMove(c.actor, c.key);
    EXPECT_EQ(d->attempt_state, c.state);
    EXPECT_EQ(d->phase, c.phase);
    EXPECT_EQ(d->objectives.bonus, c.bonus);
    Rules_ClearLessonDrill();
  }
  // Phase 2 advances once the shot is in flight; then a miss succeeds with
  // the control move's points.
  TUTORIAL_MODE_BASE_DRILL_MANAGER* d = StartLesson(2);
  d->OnControlMove(trainee_, 12);
  d->AdvancePhase();
  ASSERT_EQ(d->phase, 2);
  Ball_GetCurrentBall()->state = 3;
  d->CheckPhase(d->phase);
  EXPECT_EQ(d->phase, 3);
  d->OnShotMissed(trainee_, Ball_GetCurrentBall());
  EXPECT_EQ(d->attempt_state, TUTORIAL_ATTEMPT_SUCCEEDED);
  EXPECT_EQ(Total(), 50);
}

TEST_F(TUTORIAL_MATCH, ShootingMovesAdvanceOnTheFirstReleaseOnly) {
  trainee_->anim_state->desc = &kCategory39;
  trainee_->anim_state->move_index = 1;  // 150 points
  shooting_move = 1;
  TUTORIAL_MODE_BASE_DRILL_MANAGER* d = StartLesson(0);
  d->OnShotReleased(trainee_, Ball_GetCurrentBall(), 0.5f, 0.2f);
  EXPECT_EQ(d->phase, 1);
  EXPECT_EQ(d->objectives.bonus, 150);
  EXPECT_EQ(d->objectives.modifier_count, 1);
  d->OnShotReleased(trainee_, Ball_GetCurrentBall(), 0.5f, 0.2f);
  EXPECT_EQ(d->attempt_state, TUTORIAL_ATTEMPT_FAILED);
  // Outside the shooting-move state the first release fails too.
  Rules_ClearLessonDrill();
  shooting_move = 0;
  d = StartLesson(0);
  d->OnShotReleased(trainee_, Ball_GetCurrentBall(), 0.5f, 0.2f);
  EXPECT_EQ(d->attempt_state, TUTORIAL_ATTEMPT_FAILED);
}

TEST_F(TUTORIAL_MATCH, AFastBreakFinishScoresWithTheOpenShotFactor) {
  struct CASE {
    const ANIM_STATE_DESC* desc;
    uint32_t flags;
    float contest;
    int32_t state, score;
  };
  const CASE cases[] = {
      {&kCategory22, 0x4, 0.4f, TUTORIAL_ATTEMPT_SUCCEEDED, 600},  // 400 x 1.5
      {&kCategory22, 0x4, 0.5f, TUTORIAL_ATTEMPT_SUCCEEDED, 400},
      {&kCategory80, 0, 0.4f, TUTORIAL_ATTEMPT_SUCCEEDED, 1},      // no row: a bare success
      {&kCategory22, 0, 0.4f, TUTORIAL_ATTEMPT_FAILED, 0},         // a lay-up without a row
      {&kCategory1, 0x4, 0.4f, TUTORIAL_ATTEMPT_FAILED, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.score);
    trainee_->anim_state->desc = c.desc;
    shot_flags = c.flags;
    TUTORIAL_MODE_BASE_DRILL_MANAGER* d = StartLesson(1);
    d->OnShotReleased(trainee_, Ball_GetCurrentBall(), 0.5f, c.contest);
    EXPECT_EQ(d->attempt_state, c.state);
    EXPECT_EQ(Total(), c.score);
    Rules_ClearLessonDrill();
  }
}

TEST_F(TUTORIAL_MATCH, OnBallDefenceJudgesTheContestAtTheRelease) {
  struct CASE {
    float contest;
    bool made;
    int32_t state, score;
  };
  // Contested +200; a miss adds the defensive stop's 100.
  const CASE cases[] = {{0.3f, true, TUTORIAL_ATTEMPT_SUCCEEDED, 200},
                        {0.3f, false, TUTORIAL_ATTEMPT_SUCCEEDED, 300},
                        {0.29f, true, TUTORIAL_ATTEMPT_FAILED, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.contest);
    TUTORIAL_MODE_BASE_DRILL_MANAGER* d = StartLesson(7);
    GAME_ACTOR* shooter = Slot(Away(), 1);
    d->OnShotReleased(shooter, Ball_GetCurrentBall(), 0.5f, c.contest);
    if (c.contest < 0.3f) {
      EXPECT_EQ(d->attempt_state, TUTORIAL_ATTEMPT_FAILED);
    } else {
      EXPECT_EQ(d->phase, 1);
      if (c.made) d->OnMadeBasket(shooter, Ball_GetCurrentBall());
      else d->OnShotMissed(shooter, Ball_GetCurrentBall());
      EXPECT_EQ(d->attempt_state, c.state);
    }
    EXPECT_EQ(Total(), c.score);
    Rules_ClearLessonDrill();
  }
}

TEST_F(TUTORIAL_MATCH, ThePassingLessonFollowsTheBallThroughItsPhases) {
  GAME_ACTOR* receiver = Slot(Home(), 2);
  auto* d = StartLesson<TUTORIALMODE_DRILL_PASSING>(8);
  receiver->anim_state->desc = &kCategory1;
  d->OnPass(trainee_, receiver);
  EXPECT_EQ(d->phase, 1);
  d->OnBallGiven(receiver, Ball_GetCurrentBall());
  EXPECT_EQ(d->phase, 2);
  EXPECT_EQ(d->trainee, receiver);
  EXPECT_EQ(d->passer, nullptr);
  // A pass in phase 2 returns to phase 1; the next catch in category 10 ends it.
  d->OnPass(receiver, trainee_);
  EXPECT_EQ(d->phase, 1);
  EXPECT_EQ(d->fail_mask, 0x21504u);
  trainee_->anim_state->desc = &kCategory10;
  d->OnBallGiven(trainee_, Ball_GetCurrentBall());
  EXPECT_EQ(d->attempt_state, TUTORIAL_ATTEMPT_SUCCEEDED);
  EXPECT_EQ(d->trainee, trainee_);
  // A pass by anyone but the trainee fails.
  Rules_ClearLessonDrill();
  d = StartLesson<TUTORIALMODE_DRILL_PASSING>(8);
  d->OnPass(receiver, trainee_);
  EXPECT_EQ(d->attempt_state, TUTORIAL_ATTEMPT_FAILED);
}

TEST_F(TUTORIAL_MATCH, APassCaughtByAnotherPlayerFailsAndAgesTheCueRecord) {
  GAME_ACTOR* receiver = Slot(Home(), 2);
  GAME_ACTOR* thief = Slot(Away(), 1);
  auto* d = StartLesson<TUTORIALMODE_DRILL_PASSING>(8);
  const TutorialAwardRow* row = Tutorial_FindAwardRow(TUTORIAL_AWARDS_CONTROL_MOVE, 13);  // no lock group
  d->objectives.Award(row);
  d->objectives.Award(row);  // count 1
  row->counter = 5;
  d->OnPass(trainee_, receiver);
  d->OnBallGiven(thief, Ball_GetCurrentBall());
  EXPECT_EQ(d->attempt_state, TUTORIAL_ATTEMPT_FAILED);
  EXPECT_EQ(row->counter, 3);
  EXPECT_EQ(d->objectives.entry_count, 0) << "then cleared";
  EXPECT_EQ(d->passer, nullptr);
  // The receiver's own catch neither fails nor ages.
  Rules_ClearLessonDrill();
  d = StartLesson<TUTORIALMODE_DRILL_PASSING>(8);
  d->objectives.Award(row);
  row->counter = 5;
  receiver->anim_state->desc = &kCategory1;
  d->OnPass(trainee_, receiver);
  d->OnBallGiven(receiver, Ball_GetCurrentBall());
  EXPECT_EQ(row->counter, 5);
  EXPECT_NE(d->attempt_state, TUTORIAL_ATTEMPT_FAILED);
  Tutorial_ClearAwardCounters();
}

// The receiver at the origin, his defender straight up z, the passer at the
// angle off the defender's line.
TEST_F(TUTORIAL_MATCH, APassIsGradedByItsAngleToTheDefender) {
  GAME_ACTOR* receiver = Slot(Home(), 2);
  GAME_ACTOR* defender = Slot(Away(), 1);
  for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a)) Place(a, 3000.0f, -3000.0f);
  struct CASE {
    int32_t angle;
    std::vector<float> values;
  };
  // 10923 and 8192 are the 16-bit forms of 60 and 45 degrees.
  const CASE cases[] = {{10923, {100.0f}}, {9102, {}}, {8192, {-200.0f}}};
  auto* d = StartLesson<TUTORIALMODE_DRILL_PASSING>(8);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.angle);
    Place(receiver, 0.0f, 0.0f);
    Place(defender, 0.0f, 200.0f);
    const float r = static_cast<float>(c.angle) * 6.283185307f / 65536.0f;
    Place(trainee_, 400.0f * std::sin(r), 400.0f * std::cos(r));
    GameType_ClearDrillCues(&d->objectives);
    Rules_ScoreDrillPass(d, trainee_, receiver);
    std::vector<float> got;
    for (int32_t i = 0; i < d->objectives.modifier_count; ++i)
      if (d->objectives.modifiers[i] != Tutorial_GetDrillModifier(TUTORIAL_DRILL_MOD_FACING_BASKET))
        got.push_back(d->objectives.modifiers[i]->value);
    EXPECT_EQ(got, c.values);
  }
}

TEST_F(TUTORIAL_MATCH, EveryLessonHasItsDescriptorAndPhaseZero) {
  const int32_t pass[TUTORIAL_LESSONS] = {2000, 2000, 2000, 5000, 2000, 2000, 2000, 2000, 4000};
  for (int32_t lesson = 0; lesson < TUTORIAL_LESSONS; ++lesson) {
    SCOPED_TRACE(lesson);
    TUTORIAL_MODE_BASE_DRILL_MANAGER* d = StartLesson(lesson);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->descriptor->pass_score, pass[lesson]);
    EXPECT_EQ(d->descriptor->attempt_count, 15);
    EXPECT_EQ(d->phase, 0);
    EXPECT_NE(d->fail_mask, 0u);
    Rules_ClearLessonDrill();
  }
  EXPECT_EQ(GameType_DrillByLesson(9), nullptr);
  EXPECT_NE(GameType_DrillByLesson(5), GameType_DrillByLesson(7));
  EXPECT_EQ(GameType_GetOffBallPostDrill()->descriptor->tips[2] != nullptr, true);
  EXPECT_EQ(GameType_GetOffBallDefenceDrill()->descriptor->tips[2], nullptr);
}

}  // namespace
}  // namespace tutorial_manager_test
