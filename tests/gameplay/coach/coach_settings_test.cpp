#include <gtest/gtest.h>

#include "gameplay/coach/coach_settings.h"
#include "gameplay/drills/pointer_assist.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/settings/user_setup.h"

namespace coach_settings_test {

TEST(CoachSettings, TheSettersClampTo100AndTouchOnlyTheirByte) {
  const CoachSettings saved = *GameType_GetCoachSettings();
  *GameType_GetCoachSettings() = CoachSettings{};
  using SETTER = int32_t (*)(int32_t, uint8_t);
  struct SET {
    SETTER set;
    int32_t n;
  } setters[] = {{GameType_SetCoachTempo, COACH_SETTING_TEMPO},
                 {GameType_SetCoachFastBreak, COACH_SETTING_FAST_BREAK},
                 {GameType_SetCoachOffensiveRebounding, COACH_SETTING_OFFENSIVE_REBOUNDING}};
  const struct {
    uint8_t in;
    int32_t stored;
  } values[] = {{0, 0}, {99, 99}, {100, 100}, {101, 100}, {180, 100}, {255, 100}};
  for (const SET& s : setters)
    for (const auto& v : values) {
      EXPECT_EQ(s.set(1, v.in), v.stored) << s.n << " " << int(v.in);
      EXPECT_EQ(GameType_GetCoachSetting(1, s.n), v.stored);
      EXPECT_EQ(GameType_GetCoachSetting(0, s.n), 0) << "side 0 untouched";
    }
  EXPECT_EQ(GameType_GetCoachSetting(1, 1), 0) << "the other settings untouched";
  EXPECT_EQ(GameType_SetCoachTempo(2, 50), 50) << "no side 2: nothing stored";
  EXPECT_EQ(GameType_GetCoachSetting(2, 0), 0);
  *GameType_GetCoachSettings() = saved;
}

// No user has a pointing device: whatever the users' sides, no side is
// flagged and every query answers that nothing is assisted.
TEST(PointerAssist, EveryFlagAndQueryAnswersZero) {
  GameMode_ResetUserSetups();
  GameMode_SetUserSide(0, 1);
  GameMode_SetUserSide(1, 2);
  GameType_ResetPointerAssist();
  GameType_RefreshPointerAssist();
  GameType_StepPointerAssist();
  for (int32_t side : {0, 1}) {
    TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    EXPECT_EQ(GameType_GetPointerSideFlag(team), 0) << side;
  }
  EXPECT_EQ(GameType_GetPointerSideFlag(nullptr), 0);
  EXPECT_EQ(GameType_IsPointerAssisted(nullptr), 0);
  EXPECT_EQ(GameType_GetPointerAssistMode(nullptr), 0);
  EXPECT_EQ(GameType_GetPointerColour(nullptr), 0xff000000u);
  EXPECT_EQ(GameType_GetPointerAssistRecord(0)->words[0], -1) << "no pointing user";
  EXPECT_EQ(GameType_GetPointerAssistRecord(4), nullptr);
  GameMode_ResetUserSetups();
}

}  // namespace coach_settings_test
