// The drills HUD over a shooting challenge in a started match, with the
// session's words as the program wires them: leaving free play pauses the
// drill for its introduction, the HUD slows the trainee to speed 25 while
// the introduction plays and gives him his own speed back when the attempt
// resumes; the session's other words by mode and stage.
#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_kinds.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "presentation/overlay/panels/drills_hud.h"
#include "shell/main/wiring/gameplay_services.h"
#include "tests/gameplay/drills/challenge_match_fixture.h"

namespace drills_hud_match_test {
namespace {

constexpr int32_t kSpeedRating = 26;
int32_t g_intro = 0;

class DRILLS_HUD_MATCH : public challenge_match_fixture::CHALLENGE_MATCH_TEST {
 protected:
  void SetUp() override {
    CHALLENGE_MATCH_TEST::SetUp();
    saved_ = Overlay_GetDrillsHudServices();
    Overlay_GetDrillsHudServices() = DRILLS_HUD_SERVICES{};
    DRILLS_HUD_SERVICES& s = Overlay_GetDrillsHudServices();
    // The package's introduction model, 0.25 s long, as the loaded package
    // would hand it over; the rest is the program's session wiring.
    s.CourtEval_IsDrillRunning = &GameType_IsDrillRunning;
    s.Loader_RequestPackage = [](const char16_t*, uint32_t) { return 1; };
    s.Loader_GetStatus = [](uint32_t) { return static_cast<int32_t>(DRILLS_LOADED); };
    s.Resource_Find = [](uint32_t, uint32_t name, uint32_t) -> void* {
      return name == DRILLS_INTRO_MODEL ? static_cast<void*>(&g_intro) : nullptr;
    };
    s.Model_GetAnimationLength = [](void*) { return 0.25f; };
    Main_InstallDrillChallengeWiring();
  }
  void TearDown() override {
    Overlay_EndDrillsChallengeHud();
    Overlay_GetDrillsHudServices() = saved_;
    CHALLENGE_MATCH_TEST::TearDown();
  }
  DRILLS_HUD_SERVICES saved_;
};

TEST_F(DRILLS_HUD_MATCH, TheIntroductionPausesTheDrillAndSlowsTheTraineeUntilTheAttempt) {
  StartLiveGame(5);
  GameType_SetChallengeMode(CHALLENGE_MODE_SINGLE);
  ASSERT_EQ(GameType_StartChallenge(CHALLENGE_KIND_SHOOTING, 1), 1);
  ASSERT_EQ(GameType_StartChallengeDrill(CHALLENGE_KIND_SHOOTING), 1);
  GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(CHALLENGE_KIND_SHOOTING, 0);
  ASSERT_NE(trainee, nullptr);
  PLAYER_GAME_STATE* state = Player_GetActorGameState(trainee);
  ASSERT_NE(state, nullptr);
  const int32_t own = Player_GetRating(state, kSpeedRating);
  ASSERT_GT(own, 25) << "a trainee faster than the introduction's speed";
  Overlay_StartDrillsChallengeHud();
  ASSERT_EQ(Overlay_IsDrillsHudLoaded(), 1);

  EXPECT_EQ(GameType_IsChallengePaused(), 0) << "free play";
  GameType_SignalChallengeStageDone(1);
  ASSERT_EQ(GameType_AdvanceChallengeStage(), 1);
  EXPECT_EQ(GameType_IsChallengePaused(), 1) << "the introduction holds the drill";
  GameType_SignalChallengeStageDone(1);
  ASSERT_EQ(GameType_AdvanceChallengeStage(), 1);
  ASSERT_EQ(GameType_GetChallengeStage(), 2);

  int32_t phase4_frames = 0;
  for (int32_t frame = 0; frame < 120 && GameType_GetChallengeStage() < 6; ++frame) {
    const int32_t phase = GameType_GetChallengeStage();
    Player_StepGameFrame(1.0f / 60.0f);
    Overlay_UpdateDrillsChallengeHud(1.0f / 60.0f);
    if (phase >= 2 && phase <= 4) {
      EXPECT_EQ(Player_GetRating(state, kSpeedRating), 25) << "phase " << phase;
      EXPECT_EQ(GameType_IsChallengePaused(), 1) << "phase " << phase;
    }
    if (phase == 4) ++phase4_frames;
  }
  EXPECT_GE(phase4_frames, 15) << "phase 4 lasts the introduction's 0.25 s";
  ASSERT_EQ(GameType_GetChallengeStage(), 6) << "the attempt";
  EXPECT_EQ(GameType_IsChallengePaused(), 0);
  EXPECT_EQ(Player_GetRating(state, kSpeedRating), own) << "his own speed back";
  EXPECT_EQ(GameType_GetChallengePlayerSpeed(), Overlay_GetDrillSavedSpeed());
}

TEST_F(DRILLS_HUD_MATCH, TheSessionsWordsFollowItsModeStageAndKind) {
  StartLiveGame(5);
  const DRILLS_HUD_SERVICES& s = Overlay_GetDrillsHudServices();
  const struct {
    int32_t mode, kind, stage, quit;
    int32_t user_mode, menu, tip, hidden, advance;
  } rows[] = {
      {CHALLENGE_MODE_SINGLE, CHALLENGE_KIND_SHOOTING, 0, 0, 1, 1, 1, 0, 0},
      {CHALLENGE_MODE_RECORDS, CHALLENGE_KIND_SHOOTING, 6, 1, 1, 1, 0, 0, 0},
      {CHALLENGE_MODE_TARGET, CHALLENGE_KIND_LINE_COURSE, 7, 1, 1, 1, 0, 1, 1},
      {CHALLENGE_MODE_TURNS, CHALLENGE_KIND_FREE_THROW, 8, 0, 2, 0, 0, 0, 0},
      {CHALLENGE_MODE_VERSUS, CHALLENGE_KIND_SHOOTING, 0, 1, 3, 0, 1, 0, 1},
  };
  for (const auto& r : rows) {
    GameType_SetChallengeMode(r.mode);
    ASSERT_EQ(GameType_StartChallenge(r.kind, r.mode == CHALLENGE_MODE_TURNS || r.mode == CHALLENGE_MODE_VERSUS ? 2 : 1), 1);
    GameType_SetChallengeParticipantUser(0, 3);
    GameType_SetChallengeParticipantUser(1, 4);
    GameType_SetDrillStage(r.stage);
    GameType_SetChallengeQuit(r.quit);
    EXPECT_EQ(s.CourtEval_GetDrillUserMode(), r.user_mode) << r.mode;
    EXPECT_EQ(s.CourtEval_GetDrillUserSlot(), 3) << r.mode << ": participant 0's user";
    EXPECT_EQ(s.CourtEval_AllowsDrillMenu(), r.menu) << r.mode;
    EXPECT_EQ(s.CourtEval_IsShowingTip(), r.tip) << r.mode;
    EXPECT_EQ(s.CourtEval_IsDrillScoreHidden(), r.hidden) << r.mode;
    EXPECT_EQ(s.CourtEval_IsAdvanceRequested(), r.advance) << r.mode;
    EXPECT_EQ(s.CourtEval_IsDrillPlayerOut(), 0) << r.mode << ": not a knockout";
  }
  GameType_SetChallengeQuit(0);
  // Free play's tip goes with its first points.
  GameType_SetChallengeMode(CHALLENGE_MODE_SINGLE);
  ASSERT_EQ(GameType_StartChallenge(CHALLENGE_KIND_SHOOTING, 1), 1);
  EXPECT_EQ(s.CourtEval_IsShowingTip(), 1);
  (*GameType_GetDrillRecord())[CHALLENGE_WORD_SCORE] = 40;
  EXPECT_EQ(s.CourtEval_IsShowingTip(), 0);
  // Without a drill player the speed reads 0 and a set writes nothing.
  GameType_SetDrillKind(0);
  EXPECT_EQ(s.CourtEval_GetDrillPlayerSpeed(), 0.0f);
  s.CourtEval_SetDrillPlayerSpeed(25.0f);
}

}  // namespace
}  // namespace drills_hud_match_test
