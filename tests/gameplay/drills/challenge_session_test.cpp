#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "league/game_mode/state/league_header.h"

namespace challenge_session_test {
namespace {

class CHALLENGE_SESSION_TEST : public ::testing::Test {
 protected:
  void SetUp() override { GameType_ResetChallengeSession(); }
  void TearDown() override {
    GameType_ResetChallengeSession();
    GameMode_SetCareerStage(0);
  }
  // Front-end start of a challenge in a mode.
  static void Start(int32_t mode, int32_t kind, int32_t count) {
    GameType_SetChallengeMode(mode);
    ASSERT_EQ(GameType_StartChallenge(kind, count), 1);
  }
  static ChallengeResultsBlock* Results() { return GameType_GetDrillState(); }
};

TEST_F(CHALLENGE_SESSION_TEST, StageZeroReadsTheDefaultRecordEvenInTurnsAndTheKindIsTheRecords) {
  Start(CHALLENGE_MODE_TURNS, CHALLENGE_KIND_FREE_THROW, 3);
  EXPECT_EQ(GameType_GetChallengeParticipantCount(), 3);
  GameType_SetChallengeParticipant(2);
  EXPECT_EQ(GameType_GetDrillRecord(), GameType_GetChallengeDefaultRecord());
  EXPECT_EQ(GameType_GetDrillKind(), CHALLENGE_KIND_FREE_THROW);
  GameType_SetDrillStage(6);
  EXPECT_EQ(GameType_GetDrillRecord(), GameType_GetChallengeRecordAt(2));
  EXPECT_EQ(GameType_GetDrillKind(), CHALLENGE_KIND_FREE_THROW);
  // Out of range: no record.
  EXPECT_EQ(GameType_GetChallengeRecordAt(4), nullptr);
  EXPECT_EQ(GameType_GetChallengeRecordAt(-1), nullptr);
}

// Bad input from the front end is ignored or refused.
TEST_F(CHALLENGE_SESSION_TEST, OutOfRangeSettingsAreIgnoredAndNonFiniteValuesRefused) {
  GameType_SetChallengeMode(5);
  GameType_SetChallengeMode(-1);
  EXPECT_EQ(GameType_GetChallengeMode(), CHALLENGE_MODE_SINGLE);
  GameType_SetChallengeParticipantCount(3);  // not in SINGLE
  EXPECT_EQ(GameType_GetChallengeParticipantCount(), 1);
  GameType_SetChallengeMode(CHALLENGE_MODE_TURNS);
  for (int32_t bad : {1, 5, -3}) GameType_SetChallengeParticipantCount(bad);
  EXPECT_EQ(GameType_GetChallengeParticipantCount(), 2);
  GameType_SetChallengeParticipant(4);
  GameType_SetChallengeParticipant(-1);
  EXPECT_EQ(GameType_GetChallengeParticipant(), 0);
  GameType_SetChallengeParticipantValue(7, 9);
  EXPECT_EQ(GameType_GetChallengeParticipantValue(7), 0);
  EXPECT_EQ(GameType_StartChallenge(21, 2), 0);
  EXPECT_EQ(GameType_StartChallenge(4, 0), 0);
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
  GameType_SetChallengeTarget(Results(), 12.0f);
  for (float v : bad) {
    EXPECT_EQ(GameType_SetChallengeTarget(Results(), v), 0);
    EXPECT_EQ(GameType_SetChallengeRecordTier(Results(), CHALLENGE_KIND_FREE_THROW, 1, v), 0);
  }
  EXPECT_EQ(GameType_GetChallengeTarget(Results()), 12.0f);
  EXPECT_EQ(GameType_SetChallengeRecordTier(Results(), CHALLENGE_KIND_FREE_THROW, 4, 1.0f), 0);
}

TEST_F(CHALLENGE_SESSION_TEST, BestResultsStartAtTheGradesAndInsertBestFirst) {
  EXPECT_EQ(Results()->best[CHALLENGE_KIND_FREE_THROW][0], 2250.0f);
  EXPECT_EQ(Results()->best[CHALLENGE_KIND_FREE_THROW][2], 1600.0f);
  EXPECT_EQ(Results()->best[CHALLENGE_KIND_LINE_COURSE][0], 62.5f);  // lower is better
  struct Case {
    float value;
    float want[3];
  } cases[] = {{40, {50, 40, 40}}, {60, {60, 50, 40}}, {20, {50, 40, 30}}, {30, {50, 40, 30}}};
  for (const Case& c : cases) {
    float* best = Results()->best[CHALLENGE_KIND_SHOOTING];
    best[0] = 50, best[1] = 40, best[2] = 30;
    GameType_RecordChallengeResult(Results(), CHALLENGE_KIND_SHOOTING, c.value, 0);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(best[i], c.want[i]) << c.value << " place " << i;
    EXPECT_EQ(Results()->last_result, c.value);
  }
  float* line = Results()->best[CHALLENGE_KIND_LINE_COURSE];
  GameType_RecordChallengeResult(Results(), CHALLENGE_KIND_LINE_COURSE, 64.0f, 0);
  EXPECT_EQ(line[0], 62.5f);
  EXPECT_EQ(line[1], 64.0f);
  EXPECT_EQ(line[2], 65.0f);
}

TEST_F(CHALLENGE_SESSION_TEST, RecordTiersStayOrderedAndCountUntilTheFirstMiss) {
  Start(CHALLENGE_MODE_RECORDS, CHALLENGE_KIND_SHOOTING, 1);
  GameType_SetChallengeRecordTier(Results(), CHALLENGE_KIND_SHOOTING, 1, 100);
  GameType_SetChallengeRecordTier(Results(), CHALLENGE_KIND_SHOOTING, 2, 200);
  GameType_SetChallengeRecordTier(Results(), CHALLENGE_KIND_SHOOTING, 3, 300);
  EXPECT_EQ(GameType_CountChallengeRecordTiers(Results(), CHALLENGE_KIND_SHOOTING, 250), 2);
  EXPECT_EQ(GameType_CountChallengeRecordTiers(Results(), CHALLENGE_KIND_SHOOTING, 90), 0);
  GameType_RecordChallengeResult(Results(), CHALLENGE_KIND_SHOOTING, 90, 0);
  GameType_FinishChallengeRecord(GameType_GetChallengeRecordAt(0), 0);
  EXPECT_EQ(GameType_GetChallengeOutcome(), 1);
  EXPECT_EQ(GameType_GetChallengeLoser(), 0);
  EXPECT_EQ(GameType_DidChallengeBeatMark(Results()), 0);
  // A tier below a lower one pulls it down; one above a higher raises it.
  GameType_SetChallengeRecordTier(Results(), CHALLENGE_KIND_SHOOTING, 2, 50);
  EXPECT_EQ(GameType_GetChallengeRecordTier(Results(), 1), 50.0f);
  GameType_SetChallengeRecordTier(Results(), CHALLENGE_KIND_SHOOTING, 2, 400);
  EXPECT_EQ(GameType_GetChallengeRecordTier(Results(), 3), 400.0f);
  EXPECT_EQ(GameType_GetChallengeRecordTier(Results(), 0), -std::numeric_limits<float>::max());
}

TEST_F(CHALLENGE_SESSION_TEST, AnEqualLineCourseTimeReachesItsTarget) {
  Start(CHALLENGE_MODE_TARGET, CHALLENGE_KIND_LINE_COURSE, 1);
  GameType_SetChallengeTarget(Results(), 66.0f);
  GameType_FinishChallengeRecord(GameType_GetChallengeRecordAt(0), 0);
  GameType_RecordChallengeResult(Results(), CHALLENGE_KIND_LINE_COURSE, 66.0f, 0);
  EXPECT_EQ(GameType_GetChallengeOutcome(), 2);
  EXPECT_EQ(Results()->target_reached, 1);
  EXPECT_EQ(GameType_GetChallengeWinner(), 0);
  GameType_RecordChallengeResult(Results(), CHALLENGE_KIND_LINE_COURSE, 66.5f, 0);
  EXPECT_EQ(GameType_GetChallengeOutcome(), 1);
}

// Drives the stage machine with a signal before every call.
int32_t Step() {
  GameType_SignalChallengeStageDone(1);
  return GameType_AdvanceChallengeStage();
}

TEST_F(CHALLENGE_SESSION_TEST, ThreeTurnsParticipantsRotateThenRoundsDecide) {
  Start(CHALLENGE_MODE_TURNS, CHALLENGE_KIND_FREE_THROW, 3);
  GameType_GetChallengeTurnsSettings()->rounds = 2;
  for (int32_t round = 0; round < 2; ++round) {
    for (int32_t p = 0; p < 3; ++p) {
      EXPECT_EQ(GameType_GetChallengeParticipant(), p);
      while (GameType_GetChallengeStage() != 8) ASSERT_EQ(Step(), 1);
      GameType_FinishChallengeRecord(GameType_GetDrillRecord(), 0);
      GameType_RecordChallengeResult(Results(), CHALLENGE_KIND_FREE_THROW, 100.0f * (p + 1), p);
      if (p < 2) {
        EXPECT_EQ(Step(), 1);
        EXPECT_EQ(GameType_GetChallengeStage(), 0);
      }
    }
    EXPECT_EQ(Step(), 1);  // 8 -> 10: every record done
    EXPECT_EQ(GameType_GetChallengeStage(), 10);
    Step(), Step(), Step();
    EXPECT_EQ(GameType_GetChallengeStage(), 13);
    if (round == 0) {
      EXPECT_EQ(Step(), 0);  // 13 -> 14 answers 0
      EXPECT_EQ(GameType_GetChallengeStage(), 14);
      EXPECT_EQ(GameType_GetChallengeTurnsSettings()->rounds_played, 1);
      EXPECT_EQ(GameType_GetChallengeWinner(), 2);  // by lasts before the last round
      EXPECT_EQ(Step(), 1);
      EXPECT_EQ(GameType_GetChallengeStage(), 0);
      for (int32_t i = 0; i < 3; ++i) (*GameType_GetChallengeRecordAt(i))[CHALLENGE_WORD_DONE] = 0;
      GameType_SetChallengeParticipant(0);
    }
  }
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(GameType_GetChallengeStage(), 9);
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(GameType_GetChallengeStage(), 15);
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(Results()->totals[2], 600.0f);
  EXPECT_EQ(GameType_GetChallengeWinner(), 2);
  EXPECT_EQ(GameType_GetChallengeLoser(), 0);
  int32_t order[3];
  int32_t tie = -1;
  ASSERT_EQ(GameType_RankChallengeTotals(Results(), order, 3, 2, &tie), 1);
  EXPECT_EQ(order[0], 0);
  EXPECT_EQ(tie, 0);
}

// A model of the stage machine, written from the transition tables, run
// against the session over random modes and signals.
struct MODEL {
  int32_t mode, stage = 0, done = 1, participant = 0, count, rounds, played = 0;
  bool all_done;
  int32_t Advance(int32_t career) {
    if (!done) return 0;
    const bool team = mode == CHALLENGE_MODE_TURNS || mode == CHALLENGE_MODE_VERSUS;
    struct T { int32_t next; bool wait; };
    T t{-1, false};
    int32_t result = 1;
    if (!team) {
      static const T k[16] = {{1, true},   {2, false},  {3, false}, {4, false}, {5, false}, {6, false},
                              {7, true},   {10, true},  {15, true}, {-1, false}, {11, true}, {12, true},
                              {13, false}, {8, false},  {-1, false}, {-1, false}};
      t = k[stage];
      if (stage == 13 && career == 3) t.next = 15;
    } else {
      static const T k[16] = {{1, true},   {2, false}, {3, false}, {4, false}, {5, false},  {6, false},
                              {7, true},   {8, false}, {10, true}, {15, true}, {11, true},  {12, true},
                              {13, false}, {9, false}, {0, true},  {-1, false}};
      t = k[stage];
      if (mode == CHALLENGE_MODE_TURNS && stage == 8 && !all_done) {
        participant = (participant + 1) % count;
        t = {0, false};
      }
      if (mode == CHALLENGE_MODE_TURNS && stage == 13 && played + 1 < rounds) {
        ++played;
        t = {14, true};
        result = 0;
      }
    }
    if (t.next < 0) return 0;
    stage = t.next;
    if (t.wait) done = 0;
    return result;
  }
};

TEST_F(CHALLENGE_SESSION_TEST, TheStageMachineFollowsItsModelOverRandomModesAndSignals) {
  std::mt19937 rng(7);
  for (int32_t run = 0; run < 60; ++run) {
    GameType_ResetChallengeSession();
    MODEL m{};
    m.mode = static_cast<int32_t>(rng() % 5);
    m.count = m.mode == CHALLENGE_MODE_TURNS || m.mode == CHALLENGE_MODE_VERSUS ? 2 + static_cast<int32_t>(rng() % 3) : 1;
    m.rounds = 1 + static_cast<int32_t>(rng() % 3);
    const int32_t career = rng() % 4 == 0 ? 3 : 0;
    GameMode_SetCareerStage(career);
    GameType_SetChallengeMode(m.mode);
    GameType_SetChallengeParticipantCount(m.count);
    GameType_StartChallenge(CHALLENGE_KIND_FREE_THROW, m.count);
    m.done = 0;
    if (ChallengeTurnsSettings* t = GameType_GetChallengeTurnsSettings()) t->rounds = m.rounds;
    for (int32_t step = 0; step < 80; ++step) {
      m.all_done = rng() % 3 == 0;
      for (int32_t i = 0; i < m.count; ++i) (*GameType_GetChallengeRecordAt(i))[CHALLENGE_WORD_DONE] = m.all_done;
      if (rng() % 2) {
        GameType_SignalChallengeStageDone(1);
        m.done = 1;
      }
      ASSERT_EQ(GameType_AdvanceChallengeStage(), m.Advance(career)) << "run " << run << " step " << step;
      ASSERT_EQ(GameType_GetChallengeStage(), m.stage);
      ASSERT_EQ(GameType_GetChallengeStageDone() != 0, m.done != 0);
      ASSERT_EQ(GameType_GetChallengeParticipant(), m.participant);
    }
  }
}

TEST_F(CHALLENGE_SESSION_TEST, PerKindQueriesAnswerTheirFallbackForAnotherKind) {
  ChallengeRecord r{};
  GameType_ResetChallengeRecord(&r, CHALLENGE_KIND_DENY_POSITION);
  float point[4];
  ASSERT_EQ(GameType_GetChallengeTargetPoint(&r, point), 1);
  EXPECT_GE(point[0], -579.12f);
  EXPECT_LT(point[0], 579.12f);
  EXPECT_EQ(point[1], 2.54f);
  EXPECT_GE(point[2], 853.44f);
  EXPECT_EQ(point[3], 1.0f);
  EXPECT_EQ(GameType_GetChallengeGate(&r), -1);
  EXPECT_EQ(GameType_GetChallengeOpenValue(&r), -1);
  GameType_ResetChallengeRecord(&r, CHALLENGE_KIND_LINE_COURSE);
  EXPECT_EQ(r[8], 1);
  EXPECT_EQ(GameType_GetChallengeCourseLine(&r), 1);
  r[9] = 1;
  EXPECT_EQ(GameType_GetChallengeCourseLine(&r), 0);
  EXPECT_EQ(GameType_GetChallengeTargetPoint(&r, point), 0);
  EXPECT_EQ(GameType_GetChallengeKindOfOption(25), CHALLENGE_KIND_FREE_THROW);
  EXPECT_EQ(GameType_GetChallengeKindOfOption(5), CHALLENGE_KIND_LINE_COURSE);
  EXPECT_EQ(GameType_GetChallengeKindOfOption(2), 0);
}

}  // namespace
}  // namespace challenge_session_test
