#include <gtest/gtest.h>

#include <cstring>

#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/rules/box_recorders.h"
#include "gameplay/rules/made_basket.h"
#include "gameplay/rules/off_ball_control.h"
#include "gameplay/rules/rules_catch.h"
#include "gameplay/rules/rules_game_order.h"
#include "gameplay/rules/scoring_state.h"
#include "gameplay/rules/shot_box_records.h"
#include "gameplay/rules/stat_hooks.h"
#include "presentation/replay/director_events.h"
#include "stats/trackers/stat_trackers.h"
#include "stats/window/window_stats.h"
#include "tests/stats/window_history_fixture.h"
#include "tests/support/replay_fixture.h"

namespace stat_trackers_match_test {

constexpr float kFrame = 1.0f / 60.0f;

// A match on window-held rows whose rules reach the trackers through their
// hook table and whose made shots post their outcome into the history.
class TrackerMatch : public replay_fixture::REPLAY_TEST {
 protected:
  void SetUp() override {
    REPLAY_TEST::SetUp();
    RULES_STAT_HOOKS hooks;
    Stats_FillRulesHooks(&hooks);
    Rules_SetStatHooks(&hooks);
    saved_scoring_ = *Rules_GetScoringServices();
    RULES_SCORING_SERVICES s = saved_scoring_;
    s.Presentation_PostShotMadeEvents = [](GAME_ACTOR* shooter, int32_t points) {
      uint8_t outcome[32] = {};
      const uint32_t row = Window_ToOffset(Actor_GetPlayerRow(shooter));
      std::memcpy(outcome, &row, 4);
      outcome[20] = 1;
      outcome[24] = static_cast<uint8_t>(points);
      DIRECTOR_EVENT e{};
      e.id = STATS_EVENT_SHOT_OUTCOME;
      e.part[0] = outcome;
      Replay_AppendDirectorEvent(&e);
    };
    Rules_SetScoringServices(&s);
    window_history_fixture::InstallHistory();
    Replay_ResetHistory();
  }
  void TearDown() override {
    Stats_EndTrackers();
    Rules_SetStatHooks(nullptr);
    Rules_SetScoringServices(&saved_scoring_);
    Stats_SetHistoryServices(nullptr);
    Replay_ClearHistory();
    GameTimer_SetRootSeconds(0.0f);
    REPLAY_TEST::TearDown();
  }
  RULES_SCORING_SERVICES saved_scoring_ = {};
};

TEST_F(TrackerMatch, APassCatchAndHeldTwoCreditTheAssistAndTheWindowPoints) {
  StartReplayMatch();
  Rules_BeginStatTrackers();
  StageHomePass();
  Util_GetGameRandomGenerator().Seed(7);
  Replay_SetEventClock(100.0f);
  GAME_ACTOR* passer = Slot(Home(), 1);
  GAME_ACTOR* scorer = Slot(Home(), 2);
  GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t assists = Rules_GetPlayerGameRecord(passer)->period_groups[0][4];

  Rules_OnPassLaunched(passer, scorer, 0, 0.0f);
  Ball_AttachToActor(ball, scorer);
  Rules_RecordNewHolder(scorer);
  for (int32_t i = 0; i < 30; ++i) {  // 0.5 s standing with the ball
    GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + kFrame);
    Replay_AdvanceHistoryClocks(1, kFrame);
    Rules_UpdateTimers(kFrame);
  }
  ball->flags = 0x200u;  // a counting two
  // Contested, so the rules' open-look triple (which shares counters 25..27
  // with the catch-and-shoot credits) stays out of the count.
  Rules_OpenShotRecord(scorer, ball, 1.0f);
  Rules_ScoreTwoPointer(scorer, ball);

  EXPECT_EQ(Stats_WasLastShotAssisted(), 1);
  EXPECT_EQ(Stats_WasLastAssistQuick(), 1);
  EXPECT_EQ(Stats_GetLastAssister(), Actor_GetPlayerRow(passer));
  EXPECT_EQ(Rules_GetPlayerGameRecord(passer)->period_groups[0][4], assists + 1);
  // Caught and shot within a second: a catch-and-shoot make.
  EXPECT_EQ(Rules_GetPlayerGameRecord(scorer)->period_rows[0][27], 1);
  // Window stat 21 (points) of the scorer over the last 10 s.
  EXPECT_EQ(Stats_GetPlayerWindowPresetValue(Actor_GetPlayerRow(scorer), 21, 11), 2.0f);
  EXPECT_EQ(Stats_GetPlayerWindowPresetValue(Actor_GetPlayerRow(passer), 21, 11), 0.0f);
}

}  // namespace stat_trackers_match_test
