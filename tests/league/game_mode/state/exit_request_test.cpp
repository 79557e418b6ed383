#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/game_mode/state/exit_request.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/state/match_link.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "tests/league/roster_fixture.h"

namespace exit_request_test {

int32_t restoring = 0;
int32_t match_state = 0;
std::vector<std::string> calls;

class ExitRequest : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    saved_ = GameMode_Settings();
    restoring = match_state = 0;
    calls.clear();
    GAMEMODE_EXIT_SERVICES exit = {};
    exit.is_state_restored = [] { return restoring; };
    exit.unsynchronize_machines = [] { calls.push_back("unsynchronize"); };
    exit.update_profiles_after_match = [] { calls.push_back("profiles"); };
    GameMode_SetExitServices(&exit);
    GAMEMODE_MATCH_LINK link = {};
    link.set_match_state = [](int32_t state) { match_state = state; };
    link.leave_match = [](void*) { calls.push_back("leave"); };
    link.restart_match = [](int32_t argument) { calls.push_back("restart " + std::to_string(argument)); };
    GameMode_SetMatchLink(&link);
    GameMode_ClearMatchExitRequest();
  }
  void TearDown() override {
    GameMode_ClearMatchExitRequest();
    GameMode_SetExitServices(nullptr);
    GameMode_SetMatchLink(nullptr);
    GameMode_Settings() = saved_;
  }
  GAME_SETTINGS saved_;
};

// A pending end is never replaced; anything else is.
TEST_F(ExitRequest, APendingEndIsNeverReplaced) {
  struct CASE {
    int32_t pending, next, kept;
  };
  const CASE cases[] = {{1, 2, 1}, {1, 3, 1}, {2, 1, 1}, {2, 3, 3}, {3, 2, 2}, {0, 2, 2}};
  for (const CASE& c : cases) {
    GameMode_ClearMatchExitRequest();
    GameMode_RequestMatchExit(c.pending, 7);
    GameMode_RequestMatchExit(c.next, 8);
    EXPECT_EQ(GameMode_GetMatchExitKind(), c.kept) << c.pending << " then " << c.next;
    EXPECT_EQ(GameMode_GetMatchExitArgument(), c.kept == c.pending ? 7 : 8);
  }
}

// An end asked while the game state is being restored waits: the match
// state says it is ending, and a later frame leaves the match.
TEST_F(ExitRequest, AnEndDuringARestoreRunsLater) {
  GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
  restoring = 1;
  EXPECT_EQ(GameMode_ProcessMatchExitRequest(nullptr), 0);
  EXPECT_EQ(match_state, GAMEMODE_MATCH_STATE_ENDING);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(GameMode_IsMatchExitRequested());
  restoring = 0;
  EXPECT_EQ(GameMode_ProcessMatchExitRequest(nullptr), GAMEMODE_EXIT_END);
  EXPECT_EQ(calls, (std::vector<std::string>{"unsynchronize", "profiles", "leave"}));
  EXPECT_FALSE(GameMode_IsMatchExitRequested());
  EXPECT_EQ(GameMode_ProcessMatchExitRequest(nullptr), 0);
}

// A restart keeps its request for the match start to clear; a drop clears.
TEST_F(ExitRequest, RestartAndDrop) {
  GameMode_RequestMatchExit(GAMEMODE_EXIT_RESTART, 4);
  EXPECT_EQ(GameMode_ProcessMatchExitRequest(nullptr), GAMEMODE_EXIT_RESTART);
  EXPECT_EQ(calls, (std::vector<std::string>{"restart 4"}));
  EXPECT_TRUE(GameMode_IsMatchExitRequested());
  GameMode_RequestMatchExit(GAMEMODE_EXIT_DROP, 0);
  EXPECT_EQ(GameMode_ProcessMatchExitRequest(nullptr), GAMEMODE_EXIT_DROP);
  EXPECT_FALSE(GameMode_IsMatchExitRequested());
}

// A restore gives back what the latest backup held and consumes it; the
// next restore resets the settings to their defaults.
TEST_F(ExitRequest, ARestoreConsumesTheBackup) {
  GameMode_AllocModeSettingsBackup();
  GameMode_ResetGameSettings();
  const int32_t reset_minutes = GameMode_GetQuarterMinutes();
  const uint8_t reset_front = GameMode_GetFrontEndBlock()[40];
  GameMode_SetQuarterMinutes(reset_minutes == 7 ? 8 : 7);
  GameMode_BackupModeSettings();
  const int32_t first = GameMode_GetQuarterMinutes();
  GameMode_SetQuarterMinutes(reset_minutes == 9 ? 10 : 9);
  GameMode_GetFrontEndBlock()[40] = static_cast<uint8_t>(reset_front + 1);
  GameMode_BackupModeSettings();  // the second backup overwrites the first
  const int32_t second = GameMode_GetQuarterMinutes();
  ASSERT_NE(first, second);
  GameMode_SetQuarterMinutes(11);
  GameMode_GetFrontEndBlock()[40] = static_cast<uint8_t>(reset_front + 2);
  GameMode_RestoreModeSettings();
  EXPECT_EQ(GameMode_GetQuarterMinutes(), second);
  EXPECT_EQ(GameMode_GetFrontEndBlock()[40], static_cast<uint8_t>(reset_front + 1));
  EXPECT_FALSE(GameMode_IsModeSettingsBackupValid());
  GameMode_SetQuarterMinutes(11);
  GameMode_RestoreModeSettings();
  EXPECT_EQ(GameMode_GetQuarterMinutes(), reset_minutes);
}

}  // namespace exit_request_test
