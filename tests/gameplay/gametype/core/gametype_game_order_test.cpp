#include <gtest/gtest.h>

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/gametype_game_order.h"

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

TEST_F(GameTypeGameOrder, ResetAndUpdateReachTheCurrentGameTypeOnly) {
  GameType_ResetCurrent();  // no game type: nothing to reach
  GameType_Update();
  EXPECT_EQ(GameType_GetCurrentKind(), 0);
  GameType_StepControlExtras();

  COUNTING_TYPE type;
  GameType_SetCurrent(&type);
  EXPECT_EQ(GameType_GetCurrentKind(), 2);
  GameType_ResetCurrent();
  GameType_Update();
  GameType_Update();
  EXPECT_EQ(type.resets, 1);
  EXPECT_EQ(type.updates, 2);
  GameType_SetCurrent(nullptr);
  GameType_Update();
  EXPECT_EQ(type.updates, 2);
}

}  // namespace gametype_game_order_test
