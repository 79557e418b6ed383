#include <gtest/gtest.h>

#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/coach/game_callbacks.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/stats/box_score_events.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace game_callbacks_test {

struct SEEN {
  std::vector<int32_t> online, shown;
  std::vector<uint32_t> created;
  int32_t resets = 0;
  int32_t has_element = 1;
  uint32_t pressed = 0;
  int32_t prompt_on = 1;
  int32_t replay = 0;
  int32_t subject = 0;
  int32_t setting = 0, career = 0, loud = 0, away_passes = 1;
};
SEEN& Seen() {
  static SEEN s;
  return s;
}

class GAME_CALLBACKS : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Seen() = SEEN{};
    GAMETYPE_CALLBACK_SERVICES s{};
    s.Online_RecordGameEvent = [](int32_t e) { Seen().online.push_back(e); };
    s.Online_GetInputPressed = [](int32_t slot) { return slot == 0 ? Seen().pressed : 0u; };
    s.Overlay_HasElement = [](int32_t) { return Seen().has_element; };
    s.Overlay_ShowElement = [](int32_t e) { Seen().shown.push_back(e); };
    s.Overlay_CreateTimedElement = [](uint32_t name, float timer, int32_t mode) {
      EXPECT_EQ(timer, 3.0f);
      EXPECT_EQ(mode, 2);
      Seen().created.push_back(name);
      return 1;
    };
    s.CoachSettings_IsClipboardPromptOn = [](int32_t) { return Seen().prompt_on; };
    s.Presentation_ResetEndOfGameValues = [] { ++Seen().resets; };
    s.Presentation_GetSubjectPoint = [](float out[4]) {
      if (!Seen().subject) return 0;
      out[0] = 100.0f;
      out[1] = 0.0f;
      out[2] = 200.0f;
      out[3] = 1.0f;
      return 1;
    };
    s.Replay_IsShowing = [] { return Seen().replay; };
    s.Replay_GetInstantPoint = [](float out[4], int32_t* heading) {
      out[0] = 1.0f;
      out[1] = 2.0f;
      out[2] = 3.0f;
      out[3] = 1.0f;
      *heading = 0x1234;
      return 1;
    };
    s.GameMode_GetGameSetting = [](int32_t n) { return n == 8 ? Seen().setting : 0; };
    s.GameMode_IsCareerMode = [] { return Seen().career; };
    s.RosterRecord_IsHomeArenaLoud = [] { return Seen().loud; };
    s.RosterRecord_AwayTeamPassesAudioTest = [] { return Seen().away_passes; };
    GameType_SetCallbackServices(&s);
  }
  void TearDown() override {
    GameType_SetCallbackServices(nullptr);
    Rules_SetFlowServices(nullptr);
    Rules_GetState()->free_throw_in_flight = 0;
    GameMode_SetPlayType(0);
    MATCH_TEST::TearDown();
  }
};

// The rules' made basket and missed shot post their codes for the shooter's
// side; a miss without the flag posts nothing. The box records stay the
// recorders' alone.
TEST_F(GAME_CALLBACKS, MadeAndMissedShotsPostTheirCodes) {
  GAME_ACTOR* shooter = Slot(Away(), 2);
  GAME_BALL* ball = Ball_GetCurrentBall();
  struct CASE {
    int32_t free_throw;
    uint32_t three;
    int32_t made, missed;
  } cases[] = {{0, 0, 1, 8}, {0, 0x400u, 2, 9}, {1, 0, 0, 7}};
  for (const CASE& c : cases) {
    Rules_ResetBoxScoreEvents();
    Rules_GetState()->free_throw_in_flight = c.free_throw;
    ball->flags = (ball->flags & ~0x400u) | c.three | 0x200u;  // a counted shot
    Rules_RecordMadeBasket(nullptr, ball, shooter);
    EXPECT_EQ(Rules_GetPendingBoxScoreEvent()->code, c.made) << c.free_throw << " " << c.three;
    EXPECT_EQ(Rules_GetPendingBoxScoreEvent()->side, 1);
    EXPECT_EQ(Rules_GetPendingBoxScoreEvent()->court_slot, 2);
    EXPECT_EQ(Rules_GetBoxScoreEventCount(1, c.made), 1);
    GameType_OnShotMissedEvent(shooter, ball, 0);
    EXPECT_EQ(Rules_GetPendingBoxScoreEvent()->code, c.made) << "no flag, no code";
    GameType_OnShotMissedEvent(shooter, ball, 1);
    EXPECT_EQ(Rules_GetPendingBoxScoreEvent()->code, c.missed);
    EXPECT_EQ(Rules_GetBoxScoreEventCount(1, c.missed), 1);
    EXPECT_EQ(Rules_GetBoxScoreEventCount(0, c.missed), 0);
  }
  Rules_RecordBoxScoreEvent(shooter, 12);
  Rules_RecordBoxScoreEvent(nullptr, 1);
  EXPECT_EQ(Rules_GetBoxScoreEventCount(1, 1), 0) << "codes outside 0..11 and no actor are ignored";
}

// The rules' recorders of the other box events post their codes for the
// player's side: rebounds, a steal, a turnover, a block and an assist.
TEST_F(GAME_CALLBACKS, TheRecordersOfReboundsStealsTurnoversBlocksAndAssistsPostTheirCodes) {
  GAME_ACTOR* home = Slot(Home(), 1);
  GAME_ACTOR* away = Slot(Away(), 3);
  struct CASE {
    const char* what;
    void (*record)(GAME_ACTOR* home, GAME_ACTOR* away);
    GAME_ACTOR* poster;
    int32_t code;
  } cases[] = {
      {"offensive rebound", [](GAME_ACTOR* h, GAME_ACTOR*) { Rules_RecordOffensiveRebound(h); }, home, 3},
      {"defensive rebound", [](GAME_ACTOR*, GAME_ACTOR* a) { Rules_RecordDefensiveRebound(a); }, away, 4},
      {"steal", [](GAME_ACTOR* h, GAME_ACTOR*) { Rules_RecordSteal(h); }, home, 5},
      {"turnover", [](GAME_ACTOR*, GAME_ACTOR* a) { Rules_RecordTurnover(a); }, away, 10},
      {"block",
       [](GAME_ACTOR* h, GAME_ACTOR* a) {
         Rules_NoteBlock(h, a);
         Rules_FindBlockOnShot(nullptr, nullptr);
       },
       home, 11},
      {"assist", [](GAME_ACTOR*, GAME_ACTOR* a) { TeamAI_CreditAssist(a, Ball_GetCurrentBall()); }, away, 6},
  };
  for (const CASE& c : cases) {
    Rules_ResetBoxScoreEvents();
    c.record(home, away);
    const int32_t side = c.poster == home ? 0 : 1;
    EXPECT_EQ(Rules_GetPendingBoxScoreEvent()->code, c.code) << c.what;
    EXPECT_EQ(Rules_GetPendingBoxScoreEvent()->side, side) << c.what;
    EXPECT_EQ(Rules_GetBoxScoreEventCount(side, c.code), 1) << c.what;
    EXPECT_EQ(Rules_GetBoxScoreEventCount(1 - side, c.code), 0) << c.what;
  }
  // A steal with the loser named: 5 for the stealer, then 10 for the loser.
  Rules_ResetBoxScoreEvents();
  GameType_OnStealEvent(home, away);
  EXPECT_EQ(Rules_GetBoxScoreEventCount(0, 5), 1);
  EXPECT_EQ(Rules_GetBoxScoreEventCount(1, 10), 1);
  EXPECT_EQ(Rules_GetPendingBoxScoreEvent()->code, 10);
}

TEST_F(GAME_CALLBACKS, FreeThrowsLeftByTheAward) {
  struct CASE {
    int32_t play_type, left, awarded, taken, answer;
  } cases[] = {{0, 1, 1, 0, 1}, {0, 1, 1, 1, 1}, {0, 2, 2, 0, 1}, {0, 1, 2, 2, 0},
               {0, 0, 2, 1, 0}, {7, 2, 2, 0, 0}};
  for (const CASE& c : cases) {
    GameMode_SetPlayType(c.play_type);
    RULES_FREE_THROW_AWARD& a = Rules_GetScoringState()->award;
    a.left = c.left;
    a.awarded = c.awarded;
    a.taken = c.taken;
    EXPECT_EQ(GameType_HasFreeThrowsLeft(), c.answer) << c.play_type << " " << c.left << " " << c.awarded << " "
                                                      << c.taken;
  }
  Rules_GetScoringState()->award = RULES_FREE_THROW_AWARD{};
}

// The rules' game end reaches the game type's: the presentation's values
// reset and element 11 shows when it exists; online event 21.
TEST_F(GAME_CALLBACKS, TheGameEndAndOnlineEvent21) {
  RULES_FLOW_SERVICES flow{};
  flow.GameType_OnEndGame = &GameType_OnGameEnd;
  Rules_SetFlowServices(&flow);
  Rules_EndGame(0);
  EXPECT_EQ(Seen().resets, 1);
  EXPECT_EQ(Seen().shown, std::vector<int32_t>{11});
  Seen().has_element = 0;
  GameType_OnGameEnd();
  EXPECT_EQ(Seen().resets, 2);
  EXPECT_EQ(Seen().shown.size(), 1u);
  GameType_RecordOnlineEvent21();
  EXPECT_EQ(Seen().online, std::vector<int32_t>{21});
}

// A press by the user of a court-slot-5 player with a user side's prompt on
// creates the prompt once; the game's end lets it show again.
TEST_F(GAME_CALLBACKS, TheCoachPromptShowsOnce) {
  GAME_ACTOR* a = Slot(Home(), 5);
  a->controller->user_slot = 0;
  GameType_OnGameEnd();
  GameType_ShowCoachPrompt();
  EXPECT_TRUE(Seen().created.empty()) << "nothing pressed";
  Seen().pressed = 0x4;
  Seen().prompt_on = 0;
  GameType_ShowCoachPrompt();
  EXPECT_TRUE(Seen().created.empty()) << "the prompt off";
  Seen().prompt_on = 1;
  GameType_ShowCoachPrompt();
  GameType_ShowCoachPrompt();
  EXPECT_EQ(Seen().created, std::vector<uint32_t>{597058183u});
  GameType_OnGameEnd();
  GameType_ShowCoachPrompt();
  EXPECT_EQ(Seen().created.size(), 2u);
  a->controller->user_slot = -1;
}

TEST_F(GAME_CALLBACKS, TheArenaAudioMode) {
  struct CASE {
    int32_t replay, setting, career, loud, away_passes, state, period, mode;
  } cases[] = {
      {1, 0, 0, 0, 1, 10, 2, 2}, {0, 1, 0, 1, 0, 10, 2, 2}, {0, 1, 1, 1, 0, 10, 2, 1}, {0, 1, 0, 1, 1, 10, 2, 1},
      {0, 1, 0, 0, 0, 10, 2, 1}, {0, 0, 0, 1, 0, 10, 2, 1}, {0, 0, 0, 0, 1, 3, 1, 3},  {0, 0, 0, 0, 1, 3, 2, 1},
  };
  for (const CASE& c : cases) {
    Seen().replay = c.replay;
    Seen().setting = c.setting;
    Seen().career = c.career;
    Seen().loud = c.loud;
    Seen().away_passes = c.away_passes;
    GameType_SetState(c.state);
    Rules_GetState()->period = c.period;
    EXPECT_EQ(GameType_GetArenaAudioMode(), c.mode) << c.replay << c.setting << c.career << c.loud << c.away_passes
                                                    << " " << c.state << " " << c.period;
  }
}

// The sideline focus: the instant replay's point and heading while one
// shows; else the holder in live play; else the presentation's subject;
// the second point sits on the sideline.
TEST_F(GAME_CALLBACKS, TheSidelineFocusAndHeading) {
  float out[2][4] = {};
  Seen().replay = 1;
  ASSERT_EQ(GameType_GetSidelineFocus(out), 1);
  EXPECT_EQ(out[0][0], 1.0f);
  EXPECT_EQ(out[1][0], -762.0f);
  EXPECT_EQ(out[1][2], 3.0f);
  EXPECT_EQ(GameType_GetSidelineHeading(), 0x1234);
  Seen().replay = 0;
  EXPECT_EQ(GameType_GetSidelineHeading(), 0x8000);
  GameType_SetState(GAME_STATE_LIVE);
  GAME_ACTOR* holder = Slot(Home(), 1);
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  ASSERT_EQ(GameType_GetSidelineFocus(out), 1);
  EXPECT_EQ(out[0][2], holder->physics->position[2]);
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 7);
  EXPECT_EQ(GameType_GetSidelineFocus(out), 0) << "no holder, no subject";
  Seen().subject = 1;
  ASSERT_EQ(GameType_GetSidelineFocus(out), 1);
  EXPECT_EQ(out[0][0], 100.0f);
  EXPECT_EQ(out[1][0], -762.0f);
  EXPECT_EQ(out[1][2], 200.0f);
}

}  // namespace game_callbacks_test
