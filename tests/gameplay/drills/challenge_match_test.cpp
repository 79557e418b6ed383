#include <gtest/gtest.h>

#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/gametype/drill_state.h"
#include "gameplay/players/order/game_order.h"
#include "tests/support/match_fixture.h"

namespace challenge_match_test {
namespace {

using match_fixture::GAME_START_TEST;

class CHALLENGE_MATCH : public GAME_START_TEST {
 protected:
  void TearDown() override {
    GameType_ResetChallengeSession();
    GAME_START_TEST::TearDown();
  }
  static int32_t Signal() {
    GameType_SignalChallengeStageDone(1);
    return GameType_AdvanceChallengeStage();
  }
  static void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) Player_StepGameFrame(1.0f / 60.0f);
  }
};

TEST_F(CHALLENGE_MATCH, ASingleFreeThrowChallengeRunsItsTwentyAttemptsStageByStage) {
  // A session left from before is reset by the match start.
  GameType_SetChallengeMode(CHALLENGE_MODE_TURNS);
  GameType_SetDrillRunning(1);
  StartLiveGame(3);
  EXPECT_EQ(GameType_GetChallengeMode(), CHALLENGE_MODE_SINGLE);
  EXPECT_EQ(GameType_IsDrillRunning(), 0);

  GameType_SetChallengeMode(CHALLENGE_MODE_SINGLE);
  ASSERT_EQ(GameType_StartChallenge(GameType_GetChallengeKindOfOption(25), 1), 1);
  EXPECT_EQ(GameType_GetDrillKind(), CHALLENGE_KIND_FREE_THROW);
  // Stage 0 is free play on the default record; no line is queued.
  GameType_ScoreChallengeEvent(GameType_GetChallengeRecord(), 1, 0);
  EXPECT_EQ((*GameType_GetChallengeDefaultRecord())[CHALLENGE_WORD_SCORE], 50);
  EXPECT_EQ(GameType_GetChallengeResultCount(GameType_GetChallengeResultList()), 0);

  EXPECT_EQ(GameType_AdvanceChallengeStage(), 0);  // the start cleared the signal
  while (GameType_GetChallengeStage() != 6) {
    ASSERT_EQ(Signal(), 1);
    Frames(2);
  }
  ChallengeRecord* record = GameType_GetChallengeRecord();
  ASSERT_EQ(record, GameType_GetChallengeRecordAt(0));
  EXPECT_EQ((*record)[CHALLENGE_WORD_SCORE], 0);
  for (int32_t attempt = 0; attempt < 20; ++attempt) {
    EXPECT_EQ(GameType_GetChallengeAttemptsLeft(record), 20 - attempt);
    EXPECT_EQ(GameType_IsChallengeRecordDone(record), 0);
    Frames(20);
    GameType_ScoreChallengeEvent(record, attempt == 9 ? 3 : 1, 0);
  }
  EXPECT_EQ(GameType_IsChallengeRecordDone(record), 1);
  // 19 makes at 50, the streak rows up to 60, a miss at -25.
  EXPECT_EQ((*record)[CHALLENGE_WORD_SCORE], 1825);
  GameType_FinishChallengeRecord(record, 1);  // 95 %: 200
  const int32_t score = (*record)[CHALLENGE_WORD_SCORE];
  EXPECT_EQ(score, 2025);
  GameType_ScoreChallengeEvent(record, 1, 0);  // done: no more points
  EXPECT_EQ((*record)[CHALLENGE_WORD_SCORE], score);
  ChallengeResultsBlock* results = GameType_GetDrillState();
  GameType_RecordChallengeResult(results, CHALLENGE_KIND_FREE_THROW, static_cast<float>(score), 0);
  EXPECT_EQ(GameType_GetChallengeGrade(CHALLENGE_KIND_FREE_THROW, static_cast<float>(score)), 2);
  EXPECT_EQ(GameType_GetChallengeOutcome(), 2);
  EXPECT_EQ(GameType_GetChallengeWinner(), 0);
  EXPECT_EQ(GameType_GetChallengeLoser(), -1);
  EXPECT_EQ(GameType_DidChallengeBeatMark(results), 1);
  EXPECT_EQ(results->best[CHALLENGE_KIND_FREE_THROW][1], 2025.0f);

  const int32_t order[] = {7, 10, 11, 12, 13, 8, 15};
  for (int32_t stage : order) {
    ASSERT_EQ(Signal(), 1);
    EXPECT_EQ(GameType_GetChallengeStage(), stage);
    Frames(2);
  }
  EXPECT_EQ(Signal(), 0);
  EXPECT_EQ(GameType_GetChallengeStage(), 15);
}

}  // namespace
}  // namespace challenge_match_test
