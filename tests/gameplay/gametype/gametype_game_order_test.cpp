#include <gtest/gtest.h>

#include "gameplay/gametype/game_type_current.h"
#include "gameplay/gametype/gametype_game_order.h"

namespace gametype_game_order_test {

class COUNTING_TYPE : public GAMETYPE_BASE {
 public:
  int32_t GetKind() const override { return 2; }
  int32_t Reset() override { ++resets; return 0; }
  void Update() override { ++updates; }
  int32_t resets = 0, updates = 0;
};

class GameTypeGameOrder : public ::testing::Test {
 protected:
  void TearDown() override { GameType_SetCurrent(nullptr); }
};

TEST_F(GameTypeGameOrder, AdjustedRowTakesTheOnCourtCountsAndKeepsTheRest) {
  int32_t row[GAMETYPE_COUNT_COLUMNS];
  for (int32_t i = 0; i < GAMETYPE_COUNT_COLUMNS; ++i) row[i] = 100 + i;
  row[GAMETYPE_COUNT_HOME_COURT] = row[GAMETYPE_COUNT_AWAY_COURT] = -1;
  GameType_AdjustActorCounts(row, 5, 4);
  EXPECT_EQ(row[GAMETYPE_COUNT_HOME_COURT], 5);
  EXPECT_EQ(row[GAMETYPE_COUNT_AWAY_COURT], 4);
  for (int32_t i = 0; i < GAMETYPE_COUNT_COLUMNS; ++i) {
    if (i == GAMETYPE_COUNT_HOME_COURT || i == GAMETYPE_COUNT_AWAY_COURT) continue;
    EXPECT_EQ(row[i], 100 + i) << i;
  }
  GameType_AdjustActorCounts(row, -1, -7);  // an unset players-per-side word
  EXPECT_EQ(row[GAMETYPE_COUNT_HOME_COURT], 0);
  EXPECT_EQ(row[GAMETYPE_COUNT_AWAY_COURT], 0);
  GameType_AdjustActorCounts(nullptr, 5, 5);
}

TEST_F(GameTypeGameOrder, ResetAndUpdateReachTheCurrentGameTypeOnly) {
  GameType_ResetCurrent();  // no game type: nothing to reach
  GameType_Update();
  EXPECT_EQ(GameType_GetCurrentKind(), 0);
  EXPECT_EQ(GameType_ClearInputsInDeadBall(), 0);

  COUNTING_TYPE type;
  GameType_SetCurrent(&type);
  EXPECT_EQ(GameType_GetCurrentKind(), 2);
  GameType_ResetCurrent();
  GameType_Update();
  GameType_Update();
  EXPECT_EQ(type.resets, 1);
  EXPECT_EQ(type.updates, 2);
  EXPECT_EQ(GameType_ClearInputsInDeadBall(), 0) << "the contest flow never takes the frame";
  GameType_SetCurrent(nullptr);
  GameType_Update();
  EXPECT_EQ(type.updates, 2);
}

}  // namespace gametype_game_order_test
