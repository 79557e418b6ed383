// The drills HUD over a drill challenge's session with the shell's wiring:
// the session's stage is the HUD's phase, its medal follows the kind's
// grade row (or the record tiers in records mode, none in versus), the
// medals' textures are the drill module's names, the HUD's advance moves
// the session's stage, and the knockout rows name its participants.
#include <gtest/gtest.h>

#include <string>

#include "engine/hash/name_hash.h"
#include "gameplay/drills/challenge_kinds.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/drills/knockout_challenge.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/overlay/panels/drills_hud.h"
#include "shell/main/wiring/gameplay_services.h"

namespace drill_challenge_wiring_test {

class DRILL_CHALLENGE_WIRING : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Overlay_GetDrillsHudServices();
    Overlay_GetDrillsHudServices() = DRILLS_HUD_SERVICES{};
    Main_InstallDrillChallengeWiring();
    GameType_ResetChallengeSession();
    GameType_SetChallengeMode(CHALLENGE_MODE_SINGLE);
    ASSERT_EQ(GameType_StartChallenge(CHALLENGE_KIND_SHOOTING, 1), 1);
  }
  void TearDown() override {
    GameType_SetKnockoutServices(nullptr);
    GameType_ResetChallengeSession();
    GameType_SetDrillRunning(0);
    Overlay_GetDrillsHudServices() = saved_;
  }
  DRILLS_HUD_SERVICES saved_;
};

TEST_F(DRILL_CHALLENGE_WIRING, TheMedalFollowsTheSessionsModeAndItsStageIsThePhase) {
  const DRILLS_HUD_SERVICES& s = Overlay_GetDrillsHudServices();
  const float* grades = GameType_GetChallengeGradeRow(CHALLENGE_KIND_SHOOTING);
  ASSERT_LT(grades[1], grades[2]);
  ASSERT_LT(grades[2], grades[3]);
  EXPECT_EQ(s.CourtEval_GetDrillScoringMode(), 0);
  EXPECT_EQ(Overlay_GetDrillMedalLevel(grades[1] - 1.0f), 0);
  EXPECT_EQ(Overlay_GetDrillMedalLevel(grades[2]), 2) << "the kind's grade row";
  EXPECT_EQ(Overlay_GetDrillMedalLevel(grades[3] + 100.0f), 3);

  ChallengeResultsBlock* results = GameType_GetDrillState();
  GameType_SetChallengeMode(CHALLENGE_MODE_RECORDS);
  ASSERT_EQ(GameType_GetChallengeMode(), CHALLENGE_MODE_RECORDS);
  for (int32_t tier = 1; tier <= 3; ++tier)
    GameType_SetChallengeRecordTier(results, CHALLENGE_KIND_SHOOTING, tier, 10.0f * static_cast<float>(tier));
  EXPECT_EQ(s.CourtEval_GetDrillScoringMode(), 3);
  EXPECT_EQ(Overlay_GetDrillMedalLevel(25.0f), 2) << "the record tiers";
  GameType_SetChallengeMode(CHALLENGE_MODE_VERSUS);
  EXPECT_EQ(Overlay_GetDrillMedalLevel(1000.0f), 0) << "versus rates no medal";
  EXPECT_EQ(Overlay_GetDrillMedalTexture(), nullptr);

  EXPECT_EQ(s.CourtEval_GetMedalTextureName(1), Util_HashNameConst("drill_medal_bronze"));
  EXPECT_EQ(s.CourtEval_GetMedalTextureName(3), Util_HashNameConst("drill_medal_gold"));
  EXPECT_EQ(s.CourtEval_GetMedalTextureName(4), 0u);

  // Stage 1 passes to 2 on the HUD's advance once signalled.
  GameType_SetDrillStage(1);
  GameType_SignalChallengeStageDone(1);
  EXPECT_EQ(s.CourtEval_GetDrillPhase(), 1);
  GameType_SetDrillRunning(1);
  EXPECT_EQ(s.CourtEval_IsChallengeActive(), 1);
  s.CourtEval_AdvanceDrill();
  EXPECT_EQ(s.CourtEval_GetDrillPhase(), 2);
  GameType_SetDrillStage(0);
  EXPECT_EQ(s.CourtEval_IsChallengeActive(), 0) << "an idle session";

  // The knockout card's rows print the session's participants.
  GameType_SetChallengeParticipantCount(2);  // still in versus
  GameType_SetChallengeParticipantName(0, u"Ann");
  GameType_SetChallengeParticipantName(1, u"Bo");
  ASSERT_EQ(GameType_GetChallengeParticipantCount(), 2);
  ASSERT_NE(Overlay_GetKnockoutRowName(1), nullptr);
  EXPECT_EQ(std::u16string(Overlay_GetKnockoutRowName(0)), u"Ann");
  EXPECT_EQ(std::u16string(Overlay_GetKnockoutRowName(1)), u"Bo");
  EXPECT_EQ(Overlay_GetKnockoutRowName(2), nullptr) << "past the participants";

  // A knocked-out player's status queues his row's elimination on the
  // started card; a status without one queues nothing.
  const KNOCKOUT_SERVICES& k = GameType_GetKnockoutServices();
  ASSERT_NE(k.Overlay_PostKnockoutStatus, nullptr);
  const int32_t saved_override = GameMode_IsOverrideEnabled();
  DRILL_OPTION_BLOCK* block = CourtEval_GetDrillBlock();
  const int32_t saved_index = block->index;
  GameMode_SetOverrideEnabled(1);
  block->index = 1;
  GameType_SetDrillRunning(1);
  Overlay_GetDrillsHudServices().CourtEval_IsDrillRunning = &GameType_IsDrillRunning;  // as the program's
  Overlay_StartKnockoutCard();
  ASSERT_EQ(Overlay_IsKnockoutCardStarted(), 1);
  k.Overlay_PostKnockoutStatus(3, 0);
  EXPECT_EQ(Overlay_CountKnockoutEliminations(), 0);
  k.Overlay_PostKnockoutStatus(3, 1);
  EXPECT_EQ(Overlay_CountKnockoutEliminations(), 1);
  Overlay_EndKnockoutCard();
  GameMode_SetOverrideEnabled(saved_override);
  block->index = saved_index;
}

}  // namespace drill_challenge_wiring_test
