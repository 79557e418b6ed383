#include "gameplay/teamai/team_ai_hooks.h"

#include <gtest/gtest.h>

#include <vector>

#include "gameplay/players/drills/move_drill_tracker.h"
#include "tests/support/match_fixture.h"

namespace team_ai_hooks_test {

using match_fixture::MATCH_TEST;

std::vector<int32_t> g_calls;

class TEAM_AI_HOOKS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameType_SetState(GAMETYPE_STATE_LIVE);
    TeamAI_ResetHookState();
    g_calls.clear();
    TEAMAI_HOOK_SEAMS s{};
    s.Rules_HandleOutOfBounds = [](GAME_BALL*, int32_t side) { g_calls.push_back(side); };
    s.Rules_RecordMove = [](GAME_ACTOR*, int32_t code) { g_calls.push_back(100 + code); };
    s.Replay_Capture = [](GAME_ACTOR*, int32_t channel) { g_calls.push_back(200 + channel); };
    s.Presentation_PostCrossoverSingleMoveEvent = [](GAME_ACTOR*, int32_t move, int32_t) {
      g_calls.push_back(300 + move);
    };
    TeamAI_SetHookSeams(&s);
  }
  void TearDown() override {
    TeamAI_SetHookSeams(nullptr);
    TeamAI_ResetHookState();
    Player_ClearMoveDrillTracker();
    MATCH_TEST::TearDown();
  }
};

TEST_F(TEAM_AI_HOOKS_TEST, AFreeBallGoesOutPastTheEndLineBandWhenHeld) {
  struct CASE {
    const char* what;
    float x, z;
    int32_t state, flag, state_id;
    int32_t side;  // 0: no call
  };
  const CASE cases[] = {
      {"on the side line, past the band, held", 762.0f, 1400.0f, 1, 0, GAMETYPE_STATE_LIVE, 0},
      {"just past the side line", 762.5f, 1400.0f, 1, 0, GAMETYPE_STATE_LIVE, 1},
      {"inside with the flag, far end", 0.0f, -1320.0f, 1, 1, GAMETYPE_STATE_LIVE, -1},
      {"inside with the flag, within the band", 0.0f, 1315.0f, 1, 1, GAMETYPE_STATE_LIVE, 0},
      {"outside but loose", 800.0f, 1400.0f, 7, 0, GAMETYPE_STATE_LIVE, 0},
      {"outside but not in live play", 800.0f, 1400.0f, 1, 0, 16, 0},
  };
  GAME_BALL* ball = Ball_GetCurrentBall();
  for (const CASE& c : cases) {
    g_calls.clear();
    GameType_SetState(c.state_id);
    ball->position[0] = c.x;
    ball->position[2] = c.z;
    ball->state = c.state;
    TeamAI_CheckFreeBallBounds(ball, c.flag);
    if (c.side) EXPECT_EQ(g_calls, std::vector<int32_t>{c.side}) << c.what;
    else EXPECT_TRUE(g_calls.empty()) << c.what;
  }
}

TEST_F(TEAM_AI_HOOKS_TEST, ADribbleMoveIsRecordedCountedAndTracked) {
  GAME_ACTOR* handler = Slot(Home(), 1);
  handler->controller->user_slot = 2;
  MoveDrillTracker* tracker = Player_GetMoveDrillTracker();
  tracker->actor = handler;
  tracker->mode = 2;
  TeamAI_OnDribbleMove(handler, 9);
  EXPECT_EQ(g_calls, (std::vector<int32_t>{208, 309, 209, 210})) << "move 9 records no code and captures channel 8";
  EXPECT_EQ(tracker->last_action_kind, 9);
  g_calls.clear();
  TeamAI_OnDribbleMove(handler, 5);
  EXPECT_EQ(g_calls, (std::vector<int32_t>{103, 305, 209, 210}));
  TeamAI_OnDribbleMove(handler, 5);
  EXPECT_EQ(TeamAI_GetUserMoveCount(2, 5), 2);
  EXPECT_EQ(TeamAI_GetUserMoveCount(2, 9), 1);
  // Outside live play nothing is counted; a bench actor is not heard at all.
  GameType_SetState(16);
  TeamAI_OnDribbleMove(handler, 5);
  EXPECT_EQ(TeamAI_GetUserMoveCount(2, 5), 2);
  g_calls.clear();
  TeamAI_OnDribbleMove(Actor_GetFirstBench(), 5);
  EXPECT_TRUE(g_calls.empty());
}

}  // namespace team_ai_hooks_test
