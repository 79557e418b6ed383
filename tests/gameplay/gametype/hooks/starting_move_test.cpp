#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/hooks/starting_move.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace starting_move_test {

std::vector<std::pair<GAME_ACTOR*, int32_t>>& Starts() {
  static std::vector<std::pair<GAME_ACTOR*, int32_t>> s;
  return s;
}

class STARTING_MOVE : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Starts().clear();
    GAMETYPE_MOVE_SERVICES s{};
    s.Ball_StartHolderMove = [](GAME_ACTOR* holder, int32_t kind) { Starts().push_back({holder, kind}); };
    s.Rules_StartPendingMove = [](GAME_ACTOR* actor) { Starts().push_back({actor, -1}); };
    GameType_SetMoveServices(&s);
  }
  void TearDown() override {
    GameType_SetMoveServices(nullptr);
    GameMode_SetPlayType(0);
    GameMode_SetPlayVariant(0);
    MATCH_TEST::TearDown();
  }
};

// Indices 0..2 start kinds 2, 1, 3 for the holder whoever asks; 3 the
// asker's pending rules move; a free ball, the dunk contest or another
// index start nothing.
TEST_F(STARTING_MOVE, TheIndexPicksTheMoveAndWhoMakesIt) {
  StageHomePass();
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* other = Slot(Away(), 2);
  ASSERT_EQ(Ball_GetCurrentBall()->holder, holder);
  for (int32_t i = 0; i <= 4; ++i) GameType_PickStartingMove(other, i);
  const std::vector<std::pair<GAME_ACTOR*, int32_t>> expected = {{holder, 2}, {holder, 1}, {holder, 3}, {other, -1}};
  EXPECT_EQ(Starts(), expected);

  Starts().clear();
  GameMode_SetPlayType(4);
  GameMode_SetPlayVariant(2);
  GameType_PickStartingMove(other, 0);
  GameType_PickStartingMove(other, 3);
  EXPECT_EQ(Starts(), (std::vector<std::pair<GAME_ACTOR*, int32_t>>{{other, -1}})) << "the dunk contest starts no ball move";

  GameMode_SetPlayType(0);
  GameMode_SetPlayVariant(0);
  Starts().clear();
  Ball_GetCurrentBall()->state = 7;
  GameType_PickStartingMove(other, 1);
  EXPECT_TRUE(Starts().empty()) << "a loose ball has no holder's move";
}

}  // namespace starting_move_test
