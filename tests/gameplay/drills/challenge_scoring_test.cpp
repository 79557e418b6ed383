#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/gametype/drills/drill_state.h"

namespace challenge_scoring_test {
namespace {

class CHALLENGE_SCORING_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    GameType_ResetChallengeSession();
    GameType_SetDrillStage(6);  // lines are queued from stage 1 on
  }
  void TearDown() override { GameType_ResetChallengeSession(); }
  ChallengeRecord* Record(int32_t kind) {
    GameType_ResetChallengeRecord(&record_, kind);
    return &record_;
  }
  static ChallengeResultList* List() { return GameType_GetChallengeResultList(); }
  static const ChallengeResultEntry& Last() { return List()->entries[List()->count - 1]; }
  ChallengeRecord record_{};
};

TEST_F(CHALLENGE_SCORING_TEST, FreeThrowMakesPayFiftyWithStreakBonusesAndMissesNeverGoBelowZero) {
  ChallengeRecord* r = Record(CHALLENGE_KIND_FREE_THROW);
  GameType_ScoreChallengeEvent(r, 3, 0);  // a miss at 0 stays 0
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 0);
  EXPECT_EQ(List()->entries[0].tone, 0);
  GameType_ScoreChallengeEvent(r, 1, 0);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 50);
  GameType_ClearChallengeResults(List());
  GameType_ScoreChallengeEvent(r, 1, 0);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 50 + 50 + 30);
  ASSERT_EQ(List()->count, 2);  // event line, streak line
  EXPECT_EQ(Last().line.form, 4);
  EXPECT_EQ(Last().line.words[0], 2);
  EXPECT_EQ(Last().line.words[2], 30);
  const uint32_t streak_text = Last().line.text;
  for (int32_t i = 0; i < 3; ++i) GameType_ScoreChallengeEvent(r, 1, 0);
  EXPECT_EQ(Last().line.words[2], 60);  // the fifth in a row: top streak
  EXPECT_NE(Last().line.text, streak_text);
  EXPECT_EQ((*r)[10], 5);
  EXPECT_EQ((*r)[11], 6);
  EXPECT_EQ((*r)[12], 5);
  const int32_t before = (*r)[CHALLENGE_WORD_SCORE];
  GameType_ScoreChallengeEvent(r, 3, 0);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], before - 25);
  EXPECT_EQ((*r)[12], 0);
}

TEST_F(CHALLENGE_SCORING_TEST, ShootingBonusFlagsAddTheirPointsCountsAndLines) {
  ChallengeRecord* r = Record(CHALLENGE_KIND_SHOOTING);
  GameType_ScoreChallengeEvent(r, 1, 0x2 | 0x8);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 75 + 225);
  EXPECT_EQ(GameType_GetChallengeBonusCount(r, 1), 1);
  EXPECT_EQ(GameType_GetChallengeBonusCount(r, 2), 0);
  EXPECT_EQ(GameType_GetChallengeBonusCount(r, 3), 1);
  ASSERT_EQ(List()->count, 2);  // no event row for SHOOTING: two flag lines
  EXPECT_EQ(GameType_GetChallengeResultCategory(List(), 0), 2);
  EXPECT_EQ(List()->entries[1].line.words[1], 225);
}

TEST_F(CHALLENGE_SCORING_TEST, StealEndBonusByDeflectionCount) {
  struct Case {
    int32_t deflections;
    int32_t points;
    int32_t form;
  } cases[] = {{0, 500, 2}, {1, 200, 5}, {2, 100, 5}, {4, 0, 0}};
  for (const Case& c : cases) {
    ChallengeRecord* r = Record(CHALLENGE_KIND_STEAL);
    (*r)[10] = c.deflections;
    GameType_FinishChallengeRecord(r, 1);
    EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], c.points) << c.deflections;
    EXPECT_EQ((*r)[CHALLENGE_WORD_DONE], 1);
    EXPECT_EQ(GameType_GetChallengeResultCount(List()), c.form ? 1 : 0);
    if (c.form) EXPECT_EQ(List()->entries[0].line.form, c.form);
  }
  // The singular text for one, the plural for two.
  ChallengeRecord* r = Record(CHALLENGE_KIND_STEAL);
  (*r)[10] = 1;
  GameType_FinishChallengeRecord(r, 1);
  const int32_t one = List()->entries[0].line.words[1];
  r = Record(CHALLENGE_KIND_STEAL);
  (*r)[10] = 2;
  GameType_FinishChallengeRecord(r, 1);
  EXPECT_NE(List()->entries[0].line.words[1], one);
}

TEST_F(CHALLENGE_SCORING_TEST, ADoneOrLineCourseRecordNeverChangesAndStageZeroLinesAreDropped) {
  ChallengeRecord* r = Record(CHALLENGE_KIND_LINE_COURSE);
  const ChallengeRecord before = *r;
  for (int32_t event = 0; event <= 28; ++event) GameType_ScoreChallengeEvent(r, event, 0x7ff);
  EXPECT_EQ(std::memcmp(&before, r, sizeof before), 0);
  r = Record(CHALLENGE_KIND_FREE_THROW);
  GameType_FinishChallengeRecord(r, 0);
  GameType_ScoreChallengeEvent(r, 1, 0);
  GameType_AwardChallengeBonus(r, 1, 0);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 0);
  EXPECT_EQ(List()->count, 0);
  GameType_SetDrillStage(0);
  r = Record(CHALLENGE_KIND_FREE_THROW);
  GameType_AwardChallengeBonus(r, 1, 0);  // stage 0: the points, no line
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 50);
  EXPECT_EQ(List()->count, 0);
}

TEST_F(CHALLENGE_SCORING_TEST, TheNinthLineDropsTheFirst) {
  for (int32_t i = 0; i < 9; ++i)
    GameType_AddChallengeResultLine(List(), ChallengeResultLine{2, static_cast<uint32_t>(i), {}}, 1, i % 3);
  ASSERT_EQ(List()->count, 8);
  EXPECT_EQ(List()->entries[0].line.text, 1u);
  EXPECT_EQ(GameType_GetChallengeResultCategory(List(), 0), 1);
  EXPECT_EQ(List()->entries[7].line.text, 8u);
  EXPECT_EQ(GameType_GetChallengeResultEntry(List(), 8), nullptr);
  EXPECT_EQ(GameType_GetChallengeResultCategory(List(), -1), 0);
}

TEST_F(CHALLENGE_SCORING_TEST, GradesAttemptsAndStages) {
  struct Grade {
    int32_t kind;
    float value;
    int32_t grade;
  } grades[] = {{CHALLENGE_KIND_FREE_THROW, 1599, 0}, {CHALLENGE_KIND_FREE_THROW, 1600, 1},
                {CHALLENGE_KIND_FREE_THROW, 2250, 3}, {CHALLENGE_KIND_LINE_COURSE, 70, 1},
                {CHALLENGE_KIND_LINE_COURSE, 70.1f, 0}, {CHALLENGE_KIND_LINE_COURSE, 60, 3}};
  for (const Grade& g : grades) EXPECT_EQ(GameType_GetChallengeGrade(g.kind, g.value), g.grade) << g.value;

  ChallengeRecord* r = Record(CHALLENGE_KIND_CHALLENGE_SHOT);  // 4 × 5
  int32_t stages = 0;
  EXPECT_EQ(GameType_GetChallengeTotalAttempts(r, &stages), 20);
  EXPECT_EQ(stages, 4);
  (*r)[11] = 7;
  EXPECT_EQ(GameType_GetChallengeAttemptsLeft(r), 13);
  EXPECT_EQ(GameType_GetChallengeCurrentStage(r), 1);
  EXPECT_EQ(GameType_GetChallengeAttemptsThrough(r, 0), 0);
  EXPECT_EQ(GameType_GetChallengeAttemptsThrough(r, 1), 3);
  EXPECT_EQ(GameType_IsChallengeRecordDone(r), 0);
  (*r)[11] = 20;
  EXPECT_EQ(GameType_GetChallengeCurrentStage(r), -1);
  EXPECT_EQ(GameType_IsChallengeRecordDone(r), 1);
  r = Record(CHALLENGE_KIND_SIGN_OUT);  // stage counters, three penalties end it
  (*r)[8] = 3, (*r)[9] = 1;
  EXPECT_EQ(GameType_GetChallengeCurrentStage(r), 1);
  for (int32_t i = 0; i < 4; ++i) GameType_AwardSignOutPenalty(r);
  EXPECT_EQ(GameType_GetChallengePenaltyCount(r), 3);
  EXPECT_EQ(GameType_IsChallengeRecordDone(r), 1);
  EXPECT_EQ(GameType_GetChallengeAttemptsLeft(Record(CHALLENGE_KIND_PASSING)), 0);
}

// Value B of the pressure record sums negative amounts.
TEST_F(CHALLENGE_SCORING_TEST, ThePressureRootIsTakenOfValueBsMagnitude) {
  ChallengeRecord* r = Record(CHALLENGE_KIND_FULL_COURT_PRESSURE);
  r->SetFloat(8, 2.0f);
  r->SetFloat(9, -9.0f);
  EXPECT_EQ(GameType_GetPressureValue(r, 0), 2.0f);
  EXPECT_EQ(GameType_GetPressureValue(r, 1), 3.0f);
  EXPECT_EQ(GameType_GetPressureValue(r, 2), 5.0f);
  EXPECT_EQ(GameType_GetPressureValue(r, 3), 0.0f);
  EXPECT_EQ(GameType_GetPressureValue(Record(CHALLENGE_KIND_STEAL), 0), 0.0f);
}

TEST_F(CHALLENGE_SCORING_TEST, EventRowsApplyByMaskAndAwardsKeepToTheirKind) {
  EXPECT_EQ(GameType_GetChallengeEventPoints(CHALLENGE_KIND_FASTBREAK, 2, 0x400), 0);
  EXPECT_EQ(GameType_GetChallengeEventPoints(CHALLENGE_KIND_FASTBREAK, 2, 0x200), 200);
  EXPECT_EQ(GameType_GetChallengeEventPoints(CHALLENGE_KIND_FASTBREAK, 2, 0), 200);
  EXPECT_EQ(GameType_GetChallengeEventPoints(CHALLENGE_KIND_SCREEN_AND_ROLL, 1, 0x80), 50);
  ChallengeRecord* r = Record(CHALLENGE_KIND_KNOCKOUT);
  GameType_AwardKnockoutPlace(r, 2);
  GameType_AwardKnockoutPlace(r, 1);  // once only
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 300);
  EXPECT_EQ(GameType_IsChallengeRecordDone(r), 1);
  GameType_AwardChallengeFlat(r, CHALLENGE_FLAT_SHOOTING, 0);  // not a SHOOTING record
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 300);
  r = Record(CHALLENGE_KIND_FREE_THROW);
  (*r)[10] = 18, (*r)[11] = 20;  // 90 %
  GameType_FinishChallengeRecord(r, 1);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 200);
}

}  // namespace
}  // namespace challenge_scoring_test
