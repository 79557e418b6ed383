#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "league/game_mode/settings/settings_sections.h"
#include "league/game_mode/settings/unlocks.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace settings_defaults_test {

namespace GSF = game_settings_family;

int32_t match_state = 0;
std::vector<std::string> calls;
constexpr GAMEMODE_RESET_SERVICES kResets = {
    [] { calls.push_back("camera"); },
    [] { calls.push_back("audio"); },
    [] { return match_state; },
    nullptr,
    nullptr,
    nullptr,
};
int32_t port_of_slot[10];
GAMEMODE_SECTION_SERVICES MakeSections() {
  GAMEMODE_SECTION_SERVICES s = {};
  s.config_value = [](int32_t key) { return key == 12 ? 2 : key == 13 ? 0 : -1; };
  s.local_controller_port = [](int32_t slot) { return slot >= 0 && slot < 10 ? port_of_slot[slot] : -1; };
  return s;
}
const GAMEMODE_SECTION_SERVICES kSections = MakeSections();

class SettingsDefaults : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    saved_ = GameMode_Settings();
    GameMode_ResetUserSetups();
    GameMode_ResetSliders();
    match_state = 0;
    calls.clear();
    for (int32_t& p : port_of_slot) p = -1;
    GameMode_SetResetServices(&kResets);
    GameMode_SetSectionServices(&kSections);
  }
  void TearDown() override {
    GameMode_SetResetServices(nullptr);
    GameMode_SetSectionServices(nullptr);
    GameMode_SetNetworkGame(0);
    GameMode_Settings() = saved_;
    GameMode_ResetUserSetups();
  }
  GAME_SETTINGS saved_;
};

// What the player has earned or entered outlives the match reset; in a
// network game the counter and unlock flag 57 take their neutral values
// and the local words keep the template's.
TEST_F(SettingsDefaults, MatchResetKeepsEarnedAndEnteredValues) {
  for (int32_t network : {0, 1}) {
    SCOPED_TRACE(network);
    GameMode_SetNetworkGame(0);
    GAME_SETTINGS& g = GameMode_Settings();
    for (int32_t i = 312; i < GAMEMODE_GENERAL_BLOCK_SIZE; ++i) g.general[i] = static_cast<uint8_t>(i * 3 + 1);
    std::vector<uint8_t> kept(g.general + 312, g.general + GAMEMODE_GENERAL_BLOCK_SIZE);
    GSF::WriteWord(g.general, 3516, 0);  // the front-end word between them is not kept
    GSF::WriteWord(g.general, 32, 0);
    GSF::WriteWord(g.match, 436, 77);
    GSF::WriteWord(g.match, 424, 1);
    GSF::WriteWord(g.match, 292, 5);
    GSF::WriteWord(g.match, 200, 1);
    GameMode_SetNetworkGame(network);
    GameMode_ResetGameSettings();
    GameMode_SetNetworkGame(0);
    std::memcpy(kept.data() + 3516 - 312, g.general + 3516, 4);
    EXPECT_EQ(0, std::memcmp(g.general + 312, kept.data(), kept.size()));
    EXPECT_EQ(GSF::ReadWord(g.match, 436), network ? 13 : 77);
    EXPECT_EQ(GSF::ReadWord(g.match, 424), network ? 0 : 1);
    EXPECT_EQ(GSF::ReadWord(g.match, 292), 5);
    EXPECT_EQ(GSF::ReadWord(g.match, 200), 0);
    EXPECT_EQ(GSF::ReadWord(g.general, 32), network ? 0 : 1);
    EXPECT_EQ(GSF::ReadWord(g.general, 284), 2);  // the configuration's detail words
    EXPECT_EQ(GSF::ReadWord(g.general, 280), 0);
  }
  // The camera is reset before the defaults and the audio module refreshes
  // its snapshot after them, once per reset.
  EXPECT_EQ(calls, (std::vector<std::string>{"camera", "audio", "camera", "audio"}));
}

TEST_F(SettingsDefaults, MatchResetLeavesTheMatchBlockAtItsDefaults) {
  GAME_SETTINGS& g = GameMode_Settings();
  std::memset(g.match, 0x33, sizeof g.match);
  GameMode_ResetGameSettings();
  struct WORD {
    int32_t at;
    int32_t value;
  };
  const WORD words[] = {{0, 0},   {4, 1},   {8, 1},   {12, 1},  {24, 1},   {36, 5},   {40, 0},   {60, 0},
                        {64, 0},  {104, 0}, {108, 1}, {120, 2}, {124, 1},  {128, 1},  {132, 0},  {148, -33554433},
                        {152, 6}, {156, 1}, {160, 0}, {164, 0}, {168, 1},  {172, 0},  {176, 1},  {180, 1},
                        {184, 1}, {188, 0}, {196, 0}, {432, 0}};
  for (const WORD& w : words) EXPECT_EQ(GSF::ReadWord(g.match, w.at), w.value) << w.at;
  EXPECT_EQ(GSF::ReadFloat(g.match, 16), 0.5f);
  EXPECT_EQ(GSF::ReadFloat(g.match, 136), 0.5f);
  EXPECT_EQ(GSF::ReadWord(g.front_end, 4 * 4), 21);
  EXPECT_EQ(GSF::ReadWord(g.front_end, 5 * 4), 2);
  EXPECT_EQ(GameMode_GetUserSetup(9)->word10, 1);
  EXPECT_EQ(GameMode_GetUserSetup(9)->vibration, 1);
}

TEST_F(SettingsDefaults, PlaySetupResetChoosesTheDefaultTeamsAndReleasesControllers) {
  GameMode_SetUserController(5, 3);
  GameMode_SetHomeTeam(RosterData_GetTeam(0));
  EXPECT_EQ(GameMode_ResetPlaySetup(), -1);
  TEAMDATA* home = RosterData_FindTeamById(17, nullptr);
  TEAMDATA* away = RosterData_FindTeamById(10, nullptr);
  ASSERT_NE(home, nullptr);
  ASSERT_NE(away, nullptr);
  EXPECT_EQ(GameMode_GetHomeTeam(), home);
  EXPECT_EQ(GameMode_GetAwayTeam(), away);
  EXPECT_EQ(GameMode_GetSavedHomeTeam(), home);
  EXPECT_EQ(GameMode_GetSavedAwayTeam(), away);
  EXPECT_EQ(GameMode_GetVenue(), home->arena.get());
  for (int32_t i = 0; i < GAMEMODE_USER_SETUPS; ++i) {
    EXPECT_EQ(GameMode_GetUserSetup(i)->controller, -1);
    EXPECT_EQ(GameMode_GetUserSetup(i)->second_controller, -1);
  }
}

TEST_F(SettingsDefaults, FixedMatchupTakesTeams15And5AndGivesThemBack) {
  TEAMDATA* before_home = RosterData_GetTeam(2);
  TEAMDATA* before_away = RosterData_GetTeam(3);
  GameMode_SetHomeTeam(before_home);
  GameMode_SetAwayTeam(before_away);
  GAME_SETTINGS& g = GameMode_Settings();
  GSF::WriteWord(g.general, 0, 1);
  port_of_slot[1] = 4;
  ASSERT_EQ(GameMode_BeginFixedMatchup(1), 1);
  EXPECT_EQ(GameMode_IsFixedMatchupActive(), 1);
  EXPECT_EQ(GameMode_GetHomeTeam(), RosterData_FindTeamById(15, nullptr));
  EXPECT_EQ(GameMode_GetAwayTeam(), RosterData_FindTeamById(5, nullptr));
  EXPECT_EQ(GSF::ReadWord(g.general, 0), 2);
  EXPECT_EQ(GameMode_GetUserSetup(4)->side, 1);
  EXPECT_EQ(GameMode_GetUserSetup(4)->menu_side, 1);
  GameMode_EndFixedMatchup();
  EXPECT_EQ(GameMode_IsFixedMatchupActive(), 0);
  EXPECT_EQ(GameMode_GetHomeTeam(), before_home);
  EXPECT_EQ(GameMode_GetAwayTeam(), before_away);
  EXPECT_EQ(GameMode_GetVenue(), before_home->arena.get());
  EXPECT_EQ(GSF::ReadWord(g.general, 0), 1);
}

TEST_F(SettingsDefaults, OneBackupRestoresOnceAndNotDuringMatchState2) {
  GameMode_CreateSettingsBackup();
  GAME_SETTINGS& g = GameMode_Settings();
  ASSERT_NE(g.heap_backup, nullptr);
  void* block = g.heap_backup;
  GameMode_CreateSettingsBackup();
  EXPECT_EQ(g.heap_backup, block);
  GSF::WriteWord(g.match, 100, 11);
  GSF::WriteWord(g.general, 100, 12);
  GSF::WriteWord(g.front_end, 36, 13);
  GameMode_BackupSettings();
  GSF::WriteWord(g.match, 100, 21);
  GSF::WriteWord(g.general, 100, 22);
  GSF::WriteWord(g.front_end, 36, 23);
  match_state = 2;
  GameMode_RestoreSettings();
  EXPECT_EQ(GSF::ReadWord(g.match, 100), 21);
  match_state = 0;
  GameMode_RestoreSettings();
  EXPECT_EQ(GSF::ReadWord(g.match, 100), 11);
  EXPECT_EQ(GSF::ReadWord(g.general, 100), 12);
  EXPECT_EQ(GSF::ReadWord(g.front_end, 36), 13);
  GSF::WriteWord(g.match, 100, 31);
  GameMode_RestoreSettings();
  EXPECT_EQ(GSF::ReadWord(g.match, 100), 31);
  EXPECT_EQ(GameMode_GetSettingsBackupSize(), 476 + 4088);
}

}  // namespace settings_defaults_test
