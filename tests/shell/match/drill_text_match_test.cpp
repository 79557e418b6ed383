// The drill texts over a running drill challenge, with the texts' services
// as the program installs them: a free-throw challenge's attempts, best
// value and next target through its attempts, an attack challenge's
// attempt clock as it runs down, and the two players of a shooting drill.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_panel.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/gametype/drills/drill_course.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "shell/input/input_services.h"
#include "tests/gameplay/drills/challenge_match_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/drill_text.h"

namespace drill_text_match_test {
namespace {

using namespace text_token_fixture;

constexpr uint32_t kNumber = 0x21E76B6Eu, kTime = 0xC0D77AE3u, kPlayer = 0x7AE7CD00u;
constexpr uint32_t kInfo = 0x8715EC39u, kAttempts = 0x1068202Cu, kBest = 0x527FAAB1u, kClock = 0x52D9DFAEu,
                   kTarget = 0xD908A019u;

std::u16string Dec(int32_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

class DRILL_TEXT_MATCH : public challenge_match_fixture::CHALLENGE_MATCH_TEST {
 protected:
  void SetUp() override {
    CHALLENGE_MATCH_TEST::SetUp();
    texts_.Bind({{kNumber, 1}, {kTime, 2}, {kPlayer, 1}});
    Main_InstallControllerManagerServices();
  }
  void TearDown() override {
    GameText_SetDrillServices(nullptr);
    texts_.Unbind();
    CHALLENGE_MATCH_TEST::TearDown();
  }
  // The token through the ring while a panel shows.
  static std::u16string Text(std::initializer_list<uint32_t> names) {
    const std::u16string format = u"{0:" + TokenName(GAMETEXT_DRILL_NAMESPACE) + u":" + Rest(names);
    GameText_LinkDrillHandler();
    KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
    FORMAT_ARGUMENT entry{&head, &Util_ExpandParameterToken};
    FORMAT_ARGUMENT_LIST list{0, 1, &entry};
    const std::u16string out = Written([&](KZSTRINGBUFFER* p) { p->Format(format.c_str(), &list); });
    GameText_UnlinkDrillHandler();
    return out;
  }
  static std::u16string N(int32_t n) { return Rec(kNumber, {Dec(n)}); }
  static void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) Player_StepGameFrame(1.0f / 60.0f);
  }
  RECORDING_TEXTS texts_;
};

TEST_F(DRILL_TEXT_MATCH, FreeThrowAttemptsBestAndTargetFollowTheChallenge) {
  StartLiveGame(3);
  GameType_SetChallengeMode(CHALLENGE_MODE_SINGLE);
  ASSERT_EQ(GameType_StartChallenge(CHALLENGE_KIND_FREE_THROW, 1), 1);
  ASSERT_EQ(GameType_StartChallengeDrill(CHALLENGE_KIND_FREE_THROW), 1);
  GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(CHALLENGE_KIND_FREE_THROW, 0);
  ASSERT_NE(trainee, nullptr);
  GAME_BALL* ball = Ball_GetCurrentBall();
  auto shoot = [&](bool made) {
    CourtEval_ResetDrillMatchups();
    ASSERT_EQ(ball->holder, trainee);
    Ball_ReleaseFromHolder(ball, 3);
    ball->shooter = trainee;
    ball->flags = BALL_FLAG_RIM;
    if (made) Rules_OnBallThroughHoop(ball, 0);
    else Rules_OnShotEnded(ball, 0);
    ball->state = 1;
  };
  // Free play: the whole list, no best yet, the first grade's 1600 next.
  EXPECT_EQ(Text({kInfo, kAttempts}), N(20));
  EXPECT_EQ(Text({kInfo, kBest}), N(0));
  EXPECT_EQ(Text({kInfo, kTarget}), N(1600));
  while (GameType_GetChallengeStage() != 6) {
    GameType_SignalChallengeStageDone(1);
    ASSERT_EQ(GameType_AdvanceChallengeStage(), 1);
    Frames(2);
  }
  ChallengeRecord* record = GameType_GetDrillRecord();
  for (int32_t attempt = 0; attempt < 20; ++attempt) {
    EXPECT_EQ(Text({kInfo, kAttempts}), N(20 - attempt));
    EXPECT_EQ(Text({kInfo, kBest}), N((*record)[CHALLENGE_WORD_SCORE]));
    Frames(20);
    shoot(attempt != 9);
  }
  Frames(1);
  ASSERT_EQ(GameType_IsChallengeRecordDone(record), 1);
  const int32_t score = (*record)[CHALLENGE_WORD_SCORE];
  ASSERT_EQ(GameType_GetChallengeGrade(CHALLENGE_KIND_FREE_THROW, static_cast<float>(score)), 2);
  EXPECT_EQ(Text({kInfo, kAttempts}), N(0));
  EXPECT_EQ(Text({kInfo, kBest}), N(score));
  // Grade 2 reached: the third's 2250 is the target.
  EXPECT_EQ(Text({kInfo, kTarget}), N(2250));
}

TEST_F(DRILL_TEXT_MATCH, TheAttackClockRunsDownInTheClockText) {
  StartSingle(CHALLENGE_KIND_ATTACK_BASKET, 7);
  GameType_StartChallengeAttempt();
  ChallengeHookState* h = GameType_GetChallengeHookState();
  ASSERT_EQ(h->clock_started, 1);
  GameTimer_Release(&h->clock);
  float last = 11.0f;
  for (int32_t step = 0; step < 4; ++step) {
    Frames(37);
    const float t = GameType_GetChallengeClockValue();
    EXPECT_LT(t, last);
    last = t;
    const int32_t whole = static_cast<int32_t>(t);
    const int32_t hundredths = static_cast<int32_t>((static_cast<double>(t) - whole) * 100.0);
    EXPECT_EQ(Text({kInfo, kClock}), Rec(kTime, {Dec(whole), Dec(hundredths)}));
  }
  EXPECT_LT(last, 9.0f);
}

TEST_F(DRILL_TEXT_MATCH, AShootingDrillNamesItsTwoPlayers) {
  StartSingle(CHALLENGE_KIND_SHOOTING, 5);
  GAME_ACTOR* a = GameType_GetDrillRoleActor(CHALLENGE_KIND_SHOOTING, 0);
  GAME_ACTOR* b = GameType_GetDrillRoleActor(CHALLENGE_KIND_SHOOTING, 2);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  const GAMETEXT_DRILL_SERVICES& s = *GameText_GetDrillServices();
  ASSERT_NE(s.Overlay_GetActorPlayer, nullptr);
  EXPECT_EQ(s.Overlay_GetActorPlayer(a), Actor_GetPlayerRow(a));
  EXPECT_EQ(Text({0x67A5F806u, 0xEDA754A1u, 0x68B693B2u}).substr(0, 8), Hex(kPlayer));
  EXPECT_EQ(Text({0x67A5F806u, 0x74AE051Bu, 0x68B693B2u}).substr(0, 8), Hex(kPlayer));
  // The overlays grade a SINGLE value by the kind's thresholds.
  ASSERT_NE(s.Overlay_GetDrillGrade, nullptr);
  EXPECT_EQ(s.Overlay_GetDrillGrade(1900.0f), 2);
  EXPECT_EQ(s.Overlay_GetDrillGrade(100.0f), 0);
}

}  // namespace
}  // namespace drill_text_match_test
