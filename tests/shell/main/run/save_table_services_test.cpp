// The save manager with the table the program installs at start-up: a
// career league saves as the kind its career flag selects, its image is
// the league's own, and the file read back restores the league and is
// recorded in that career's automatic-save entry; a historic game's default
// name numbers the chosen matchup, its file carries that matchup and reading
// it back chooses and starts the matchup again; the game settings a league
// load found are given back when the screen that loaded it is left; a
// career read from the career-player load screen leaves the career flow
// unstarted.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/autosave/save_registry.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "league/game_mode/settings/settings_sections.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_save.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/record_guard.h"
#include "league/roster/roster_data.h"
#include "league/schedule/schedule.h"
#include "league/roster/roster_lookup.h"
#include "presentation/replay/export/save_summary.h"
#include "shell/config/config.h"
#include "shell/main/league/league_save_services.h"
#include "shell/main/run/save_table_services.h"
#include "shell/main/league/section_services.h"
#include "shell/match/match_screen.h"
#include "shell/save/save_load.h"
#include "shell/save/save_screens.h"
#include "shell/save/save_services.h"
#include "shell/save/save_types.h"
#include "shell/save/save_write.h"
#include "tests/shell/save_files_fixture.h"
#include "tests/support/file_helpers_test.h"
#include "tools/roster/roster_writer.h"

namespace save_table_services_test {

namespace {

class SAVE_TABLE_SERVICES : public save_files_fixture::SAVE_FILES {
 protected:
  void SetUp() override {
    SAVE_FILES::SetUp();
    RosterData_SetServices(nullptr);
    RosterData_SetInstallSteps(nullptr);
    RosterData_Init();
    RosterData_ClearWriteLocks();
    static const std::vector<uint8_t> blob = [] {
      ROSTER_WRITER w;
      EXPECT_TRUE(RosterWriter_WriteDefaultLeague(&w, ROSTER_WRITER_DEFAULT_SEED));
      return w.Blob();
    }();
    ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(blob).data(), 1), 1) << RosterData_GetLastError();
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    GameMode_SetLeagueMode(3);
    // The images hold a schedule of the league's own capacities, as a read
    // makes one: a schedule an earlier test of the binary left current is
    // put aside for the test.
    kept_schedule = RosterData_GetSchedule();
    RosterData_ClearSchedule(nullptr);
    const SCHEDULE_CAPACITY* c = GameMode_GetScheduleCapacity(1);
    ASSERT_NE(c, nullptr);
    schedule = RosterData_AllocSchedule(nullptr, SCHEDULE_CAPACITIES{c->counts[0], c->counts[1], c->counts[2],
                                                                     c->counts[3], c->counts[4]});
    ASSERT_NE(schedule, nullptr);
    RosterData_SetSchedule(schedule);
    for (int32_t s = 0; s < 30; ++s) GameMode_SetTeamSlot(s, RosterData_GetTeam(s));
    GameMode_SetCareerStage(4);
    // The program's installers of the league's save sections and of the
    // manager's tables, in place of the fixture's table.
    Main_InstallSectionServices();
    Main_InstallLeagueSaveServices();
    Main_InstallSaveTableServices();
    // A read takes the detail words from the configuration, as the
    // settings' defaults do: they agree before the first image whatever
    // configuration earlier tests of the binary left.
    GameMode_SetPlayerDetailLevel(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_PLAYERLOD));
    GameMode_SetStadiumDetailLevel(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_STADIUMLOD));
    user.typing = true;
    user.typed = u"L";
  }
  void TearDown() override {
    GameMode_SetPrebuiltFlag(0);
    GameMode_SetHistoricGameIndex(0);
    GameMode_SetHistoricStarted(0);
    GameMode_SetSavedHistoricMatchup(0);
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    GameMode_SetSaveServices(nullptr);
    GameMode_SetSectionServices(nullptr);
    GameMode_SetResetServices(nullptr);
    RosterData_ClearSchedule(nullptr);
    RosterData_FreeSchedule(schedule);
    if (kept_schedule) RosterData_SetSchedule(kept_schedule);
    SAVE_FILES::TearDown();
  }
  SCHEDULE* schedule = nullptr;
  SCHEDULE* kept_schedule = nullptr;
  static std::vector<uint8_t> LeagueImage(int32_t kind) {
    std::vector<uint8_t> image(GameMode_GetSaveSize(kind));
    GameMode_WriteSave(kind, image.data());
    return image;
  }
};

TEST_F(SAVE_TABLE_SERVICES, ACareerSavesAsItsFlagsKindAndReadsBackIntoItsEntry) {
  struct CASE {
    int32_t prebuilt;
    const char* file;
    const char16_t* name;
    int32_t kind;
    int32_t entry;
  } cases[] = {
      {1, "L.SMG", u"L.SMG", SAVE_KIND_CAREER_LIGHT, AUTOSAVE_ENTRY_CAREER_CAL},
      {0, "L.CMG", u"L.CMG", SAVE_KIND_CAREER, AUTOSAVE_ENTRY_CAREER},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.kind);
    GameMode_SetPrebuiltFlag(c.prebuilt);
    GameMode_SetCareerStage(4);
    const std::vector<uint8_t> before = LeagueImage(c.kind);
    ASSERT_GT(before.size(), 0u);
    ASSERT_EQ(Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_CAREER), 1);
    const std::string file = file_test::GetFile(Path(c.file));
    // The header, the save summary, then the league's own image.
    const uint32_t front = SAVE_HEADER_SIZE + Replay_GetSaveSummarySize();
    ASSERT_EQ(file.size(), Save_RoundSize(static_cast<uint32_t>(front + before.size())));
    EXPECT_EQ(std::memcmp(file.data() + front, before.data(), before.size()), 0)
        << "the file holds the league's own image";

    GameMode_SetCareerStage(2);
    Main_ResetSaveRegistry();
    const int32_t at = Index(c.name);
    ASSERT_GE(at, 0);
    ASSERT_EQ(Main_LoadSaveAt(at), 1);
    EXPECT_EQ(GameMode_GetCareerStage(), 4);
    EXPECT_EQ(LeagueImage(c.kind), before) << "read back, the league writes the same image";
    EXPECT_TRUE(EntryFile(c.entry) == c.name) << "recorded in entry " << c.entry;
    std::remove(Path(c.file).c_str());
    Main_RescanSaves();
  }
}

TEST_F(SAVE_TABLE_SERVICES, AHistoricGamesNameNumbersTheChosenMatchup) {
  for (int32_t index : {0, 6}) {
    ASSERT_EQ(GameMode_SetHistoricGameIndex(index), 1);
    char16_t name[64] = {};
    Main_MakeHistoricSaveName(name, 64);
    const std::u16string text(name);
    const std::u16string number = index == 0 ? u"1." : u"7.";
    EXPECT_NE(text.find(number), std::u16string::npos) << index;
  }
}

TEST_F(SAVE_TABLE_SERVICES, AHistoricGameSavedAndReadBackChoosesItsMatchupAgain) {
  GameMode_SetLeagueMode(0);
  GameMode_SetPlayType(8);
  struct CASE {
    int32_t saved, before;
  } cases[] = {{6, 2}, {0, 14}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.saved);
    ASSERT_EQ(GameMode_SetHistoricGameIndex(c.saved), 1);
    ASSERT_EQ(Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_GREATEST), 1);
    char16_t name[64] = {};
    Main_MakeHistoricSaveName(name, 64);
    const int32_t at = Index(name);
    ASSERT_GE(at, 0);
    std::string narrow;
    for (const char16_t* p = name; *p; ++p) narrow += static_cast<char>(*p);
    const std::string file = file_test::GetFile(Path(narrow));
    const uint32_t front = SAVE_HEADER_SIZE + Replay_GetSaveSummarySize();
    ASSERT_GT(file.size(), front);
    EXPECT_EQ(static_cast<uint8_t>(file[front]), c.saved) << "the image names the chosen matchup";

    ASSERT_EQ(GameMode_SetHistoricGameIndex(c.before), 1);
    GameMode_SetHistoricStarted(0);
    ASSERT_EQ(Main_LoadSaveAt(at), 1);
    EXPECT_EQ(GameMode_GetHistoricGameIndex(), c.saved);
    EXPECT_EQ(GameMode_IsHistoricStarted(), 1);
    std::remove(Path(narrow).c_str());
    Main_RescanSaves();
  }
  GameMode_SetPlayType(0);
}

TEST_F(SAVE_TABLE_SERVICES, TheSettingsALeagueLoadFoundComeBackWhenItsScreenIsLeft) {
  const int32_t match_state = Main_GetMatchState();
  struct CASE {
    int32_t schedule_only;  // league option 0: the load keeps no settings
    int32_t after;          // the quarter length once the screen is left
  } cases[] = {{0, 9}, {1, 3}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.schedule_only);
    GameMode_SetLeagueOptions01(0, 0);
    GameMode_SetQuarterMinutes(5);
    ASSERT_EQ(Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_CAREER), 1);
    const int32_t at = Index(u"L.CMG");
    ASSERT_GE(at, 0);
    GameMode_SetLeagueOptions01(c.schedule_only, 0);
    GameMode_SetSettingsRestorePending(0);
    GameMode_SetQuarterMinutes(9);  // what the user had before the load
    ASSERT_EQ(Main_LoadSaveAt(at), 1);
    EXPECT_EQ(GameMode_IsSettingsRestorePending(), c.schedule_only ? 0 : 1);
    GameMode_SetQuarterMinutes(3);  // what the loaded league went on to set
    Main_SaveScreenExitHistoricRestoring(nullptr);
    EXPECT_EQ(GameMode_GetQuarterMinutes(), c.after);
    EXPECT_EQ(GameMode_IsSettingsRestorePending(), 0);
    std::remove(Path("L.CMG").c_str());
    Main_RescanSaves();
  }
  GameMode_SetLeagueOptions01(0, 0);
  Main_SetMatchState(match_state);
}

// The career-player load screen sets the league's after-load flag, and a
// career read while it is set answers as a plain load, not as a career to
// take up.
TEST_F(SAVE_TABLE_SERVICES, TheCareerPlayerLoadScreenKeepsACareerLoadFromStartingTheCareerFlow) {
  ASSERT_EQ(Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_CAREER), 1);
  GameMode_SetAfterLoadFlag(0);
  EXPECT_EQ(Main_LoadSaveByName(nullptr, -1, u"L.CMG"), SAVE_LOAD_CAREER);
  Main_EnterSaveScreen(nullptr, SAVE_SCREEN_LOAD_CAREER);
  EXPECT_EQ(GameMode_GetAfterLoadFlag(), 0) << "the plain career load screen leaves it";
  Main_EnterSaveScreen(nullptr, SAVE_SCREEN_LOAD_CAREER_FLOW);
  EXPECT_EQ(GameMode_GetAfterLoadFlag(), 1);
  EXPECT_EQ(Main_LoadSaveByName(nullptr, -1, u"L.CMG"), SAVE_LOAD_DONE);
  Main_SaveScreenExit(nullptr);
  GameMode_SetAfterLoadFlag(0);
  std::remove(Path("L.CMG").c_str());
  Main_RescanSaves();
}

}  // namespace

}  // namespace save_table_services_test
