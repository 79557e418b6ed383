// A match entered without a game type: the shell's start builds the normal
// game from the game settings' rules, and the match plays under them.
#include <gtest/gtest.h>

#include <cstring>

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/game_mode/settings/game_settings.h"
#include "shell/match/match_services.h"
#include "tests/shell/match/default_match.h"

namespace settings_game_start_test {

class SETTINGS_GAME_START : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    match_fixture::GAME_START_TEST::SetUp();
    std::memcpy(mask_, GameMode_GetOptionMask(), sizeof mask_);
    switch4_ = GameMode_GetRuleSwitch4();
    switch6_ = GameMode_GetRuleSwitch6();
  }
  void TearDown() override {
    GameMode_SetOptionMask(mask_);
    SetSwitch4(switch4_);
    GameMode_SetRuleSwitch6(switch6_);
    match_fixture::GAME_START_TEST::TearDown();
  }
  static void SetSwitch4(int32_t on) {
    if (GameMode_GetRuleSwitch4() != on) GameMode_ToggleRuleSwitch4();
  }
  // The match screen's start with no game type current.
  static void StartWithoutGameType() {
    GameType_DestroyCurrent();
    Match_Call("GameType_StartAndRestore");
  }

 private:
  uint32_t mask_[2] = {};
  int32_t switch4_ = 0, switch6_ = 0;
};

TEST_F(SETTINGS_GAME_START, TheStartTakesTheSettingsWordsAndTheShotClockRunsInPlay) {
  default_match::DEFAULT_MATCH match;
  const uint32_t reset[2] = {0xFDFFFFFFu, 6u};
  GameMode_SetOptionMask(reset);
  SetSwitch4(0);  // no fatigue
  GameMode_SetRuleSwitch6(1);
  StartWithoutGameType();
  ASSERT_EQ(GameType_GetCurrentKind(), 4);
  EXPECT_EQ(GameType_IsStarted(), 1);
  const uint32_t want[8] = {0xFDFFFFFF, 6, 0x48, 2, 5, 1, 2, 0};
  for (int w = 0; w < 8; ++w) EXPECT_EQ(GameType_GetRuleWord(w), want[w]) << "word " << w;

  default_match::DEFAULT_MATCH::Start(7);
  int32_t f = 0;
  for (; f < 900 && GameType_GetCurrentStateId() != GAME_STATE_LIVE; ++f) default_match::DEFAULT_MATCH::Step();
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  EXPECT_EQ(GameType_GetRuleWord(2), 0x48u);  // the game start keeps the words
  const float at_live = Rules_GetShotClock();
  for (int32_t i = 0; i < 30 && GameType_GetCurrentStateId() == GAME_STATE_LIVE; ++i)
    default_match::DEFAULT_MATCH::Step();
  EXPECT_LT(Rules_GetShotClock(), at_live);
}

// Settings whose copy clears the shot-clock bit give a match without one.
TEST_F(SETTINGS_GAME_START, ASettingsCopyWithoutTheShotClockBitStartsAGameWithout) {
  const uint32_t copy[2] = {0xFDFFFFFEu, 6u};
  GameMode_SetOptionMask(copy);
  StartWithoutGameType();
  EXPECT_EQ(GameType_TestRuleBit(0, 0), 0);
  EXPECT_EQ(GameType_TestRuleBit(0, 1), 1);
}

}  // namespace settings_game_start_test
