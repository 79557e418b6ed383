// The program's installers as its entry runs them (Main_InstallScreenCalls),
// then a started match: what the animation states and the match frame reach
// through the tables the shell filled. A process of its own: the installers
// fill every lower area's tables once, as the program does.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "camera/core/camera_rate.h"
#include "gameplay/anim/ball/free_throw_states.h"
#include "gameplay/anim/body/landing_states.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/courteval/presentation/actor_capture.h"
#include "gameplay/rules/state/scoring_state.h"
#include "engine/memory/window.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/ball/contact/contact_releases.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/ball/contact/tip_release.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "presentation/events/possession_events.h"
#include "presentation/replay/director_events.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/events/play_events.h"
#include "shell/main/run/screen_calls.h"
#include "shell/match/free_throw_meter.h"
#include "shell/match/loader_services.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_services.h"
#include "stats/engine/timed_notices.h"
#include "tests/support/match_fixture.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/text_value.h"

namespace screen_calls_test {

class ScreenCalls : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    Main_InstallScreenCalls();
    MATCH_TEST::SetUp();
    Start();
  }
};

TEST_F(ScreenCalls, InAMatchTheLandingAndFreeThrowStatesAndTheCamerasReachWhatTheShellHandedDown) {
  GAME_ACTOR* shooter = Slot(Home(), 1);
  ASSERT_NE(shooter, nullptr);
  // The landing lead-in posts its cue of kind 5 on entry.
  CourtEval_ResetCaptureRequests();
  Anim_SwitchState(shooter, &ANIM_STATE_LANDING_LEAD_IN);
  EXPECT_EQ(CourtEval_GetCaptureRequestCount(), 1);
  EXPECT_EQ(CourtEval_GetLastCaptureRequest().actor, shooter);
  EXPECT_EQ(CourtEval_GetLastCaptureRequest().channel, 5);

  // The free-throw idle names the match event subject.
  Main_SetMatchEventSubject(nullptr);
  Anim_SwitchState(shooter, &ANIM_STATE_FREE_THROW_IDLE);
  EXPECT_NE(Main_GetMatchEventSubject(), nullptr);
  Main_SetMatchEventSubject(nullptr);

  // The cameras run at half rate exactly while the match frame updates.
  static int32_t half_rate_inside;
  half_rate_inside = -1;
  Main_SetMatchFrameStepTrace([](const char*) { half_rate_inside = Camera_IsHalfRate(); });
  MENU_PROCESS* process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1234, nullptr));
  Main_UpdateMatch(process);
  Main_SetMatchFrameStepTrace(nullptr);
  VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
  EXPECT_EQ(half_rate_inside, 1);
  EXPECT_EQ(Camera_IsHalfRate(), 0);

  // The match screen and the game loader read the league's game settings.
  GameMode_SetPlayType(3);
  EXPECT_EQ(Match_Services().play_type(), 3);
  EXPECT_EQ(GameLoader_Services().play_type(), 3);
  GameMode_SetPlayType(0);
}

// A ball knocked off its holder in live play is a touch the court
// evaluation hears: the rules mark the ball touched and the director gets
// the slap {the holder, the knocker}. The tip at the rim is the ball code's.
TEST_F(ScreenCalls, AKnockedBallIsASlapTheDirectorHearsAndTipsAreInstalled) {
  GameType_SetState(GAME_STATE_LIVE);
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  Replay_SetHistoryServices(nullptr);
  Replay_ResetHistory();
  Presentation_OpenDirectorEvents();
  Rules_SetGameClock(100.0f);  // past the period's first 5 s
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* knocker = Slot(Away(), 1);
  Ball_AttachToActor(ball, holder);
  Ball_KnockLoose(holder, knocker, ball, 0);
  const DIRECTOR_EVENT* slap = Replay_FindEvent(DIRECTOR_EVENT_BALL_SLAPPED);
  ASSERT_NE(slap, nullptr);
  ASSERT_NE(slap->part[1], nullptr);
  uint32_t words[2];
  std::memcpy(words, slap->part[1], sizeof words);
  EXPECT_EQ(words[0], Window_ToOffset(Actor_GetPlayerRow(knocker)));
  EXPECT_EQ(words[1], Window_ToOffset(Actor_GetPlayerRow(holder)));
  EXPECT_EQ(Ball_GetTipSeams()->Ball_DoTip, &Ball_DoTip);
  EXPECT_EQ(Ball_GetTipSeams()->Anim_GetHandPrediction, &Ball_GetTipHandPrediction);
  Replay_ResetHistory();
}

}  // namespace screen_calls_test

namespace screen_calls_test {

// The statistics' notes build text values through the shell's table, and
// the rules' play events reach the presentation's posters.
TEST_F(ScreenCalls, NoteTextsAreTextValuesAndThePlayEventsReachThePosters) {
  TEXT_VALUE ordinal;
  Stats_WriteOrdinalText(&ordinal, 21);
  EXPECT_NE(ordinal.word, 0u);
  EXPECT_EQ(ordinal.word & 1u, 0u) << "a format with its number argument";
  TEXT_VALUE::Release(&ordinal);
  const RULES_SCORING_SERVICES* s = Rules_GetScoringServices();
  EXPECT_EQ(s->Presentation_PostShotMadeEvents, &Presentation_PostShotMadeEvents);
  EXPECT_EQ(s->Presentation_PostTurnoverEvent, &Presentation_PostTurnoverEvent);
  EXPECT_NE(s->Presentation_PostReboundEvent, nullptr);
}

}  // namespace screen_calls_test

namespace screen_calls_test {

// "--seed N" anywhere on the command line; a value that is not a number
// 0..4294967295 is refused.
TEST(SeedOption, TheCommandLinesSeedIsANumberOfThirtyTwoBits) {
  struct CASE {
    std::vector<const char*> args;
    int32_t result;
    uint32_t seed;
  };
  const CASE cases[] = {
      {{"kzgame"}, 0, 0},
      {{"kzgame", "--shots", "x", "--seed", "230"}, 1, 230},
      {{"kzgame", "--seed", "0"}, 1, 0},
      {{"kzgame", "--seed", "4294967295"}, 1, 4294967295u},
      {{"kzgame", "--seed", "4294967296"}, -1, 0},
      {{"kzgame", "--seed", "-1"}, -1, 0},
      {{"kzgame", "--seed", "12x"}, -1, 0},
      {{"kzgame", "--seed", ""}, -1, 0},
      {{"kzgame", "--seed"}, -1, 0},
  };
  for (const CASE& c : cases) {
    std::vector<char*> argv;
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    uint32_t seed = 0;
    EXPECT_EQ(Main_GetSeedOption(static_cast<int>(argv.size()), argv.data(), &seed), c.result) << c.args.back();
    EXPECT_EQ(seed, c.seed) << c.args.back();
  }
}

}  // namespace screen_calls_test
