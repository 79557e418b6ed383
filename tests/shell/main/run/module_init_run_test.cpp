// Module initialisation inside the whole start-up, in a child process: the
// engine running, the loading service on its thread, the program's devices
// mounted on the executable's folder, where there is no package at all. A
// quit request is made as the main loop starts, so it runs one frame; what
// the child saw is written to a file the parent reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "audio/settings/custom_audio.h"
#include "engine/core/boot.h"
#include "engine/file/file_system.h"
#include "engine/file/game_devices.h"
#include "frontend/menus/front_end_menu.h"
#include "engine/localize/localize.h"
#include "gameplay/ball/plays/play_table.h"
#include "stats/engine/note_texts.h"
#include "ui/text/game_text_language.h"
#include "tools/play/play_data_writer.h"
#include "league/game_mode/settings/unlocks.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "net/log/tangler_log.h"
#include "render/display/display.h"
#include "engine/hash/name_hash.h"
#include "script/director/director.h"
#include "script/runtime/rule_eval.h"
#include "script/runtime/rule_slots.h"
#include "shell/main/run/main_run.h"
#include "shell/main/run/module_init.h"
#include "shell/save/save_manager.h"
#include "shell/save/save_write.h"
#include "shell/static_objects.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"
#include "frontend/packages/frontend_packages.h"
#include "tests/support/file_helpers_test.h"
#include "tests/support/package_test_fixture.h"

namespace module_init_run_test {

FILE* out = nullptr;
int damaged = 0;
package_test::PACKAGE_FILES* files = nullptr;

void Write(const std::string& line) {
  std::fprintf(out, "%s\n", line.c_str());
  std::fflush(out);
}

// The cases a child runs. The three save cases have the data set too: the
// first saves the roster with one player changed, the next start reads it
// back, and the last finds the file damaged.
enum CASE : int {
  NO_PACKAGES = 0,
  DAMAGED = 1,
  ROSTER_ONLY = 2,
  DATA_SET = 3,
  SAVE_ROSTER = 4,
  READ_SAVES = 5,
  DAMAGED_SAVE = 6
};
constexpr float kChangedHeight = 123.0f;
const char* const kSavedRoster = "/data/RI Radadi/KAV ZQ12/Saves/Mine.ROS";
std::string home_folder;

// The user: names a save "Mine", takes every box's first button (as a
// program without one does) and is heard on every box.
std::vector<uint32_t> boxes;
const MENU_DIALOG_ANSWERS kUser = {
    nullptr, [](void*, const MENU_BOX* box) { boxes.push_back(box->text); },
    [](void*, const MENU_BOX* box) { return box->buttons[0].result; },
    [](void*, char16_t* buffer, int32_t capacity) {
      const char16_t name[] = u"Mine";
      for (int32_t i = 0; i < 5 && i < capacity; ++i) buffer[i] = name[i];
      return 1;
    }};

PLAYERDATA* FirstPlayer() { return RosterRecord_GetFirstPlayer(RosterData_GetTeam(0)); }
// The build's default data set, where the program finds it beside itself.
const std::u16string kDataSet = file_test::W(std::string(KZ_BINARY_DIR) + "/bin");

// What the child writes beyond the packages in the data-set case.
void WriteWiring() {
  for (int32_t id = 0; id < MAIN_DATA_FILE_COUNT; ++id)
    Write(std::string("data file ") + Main_GetDataFileTable()[id].name + " " +
          std::to_string(Main_GetDataFileResult(id)));
  // The rules: the delta handler in front of the director's, the one
  // database of group 0 bound, evaluation on at clock 0.
  Write(std::string("director handlers ") +
        (Script_GetDirectorDeltaHandler()->next == Script_GetDirectorHandler() ? "delta first" : "out of order"));
  int32_t bound = 0;
  for (int32_t i = 0; i < RULE_DATABASE_SLOTS; ++i) bound += Script_GetDatabaseInSlot(i) != nullptr;
  const RULE_DATABASE* audio = Script_FindDatabaseByKey(Util_HashString("directoraudio", KZHASH_NO_LIMIT));
  Write("rule slots " + std::to_string(bound) + " audio " + std::to_string(Script_GetDatabaseSlotIndex(audio)) +
        " enabled " + std::to_string(Script_AreRulesEnabled()) + " clock " +
        std::to_string(static_cast<int>(Script_GetRulesClock())));
}

// Whether the title tree is displayed and its values SHOWN and SELECTED.
void WriteTitle(const char* when) {
  auto* title = static_cast<KZUIELEMENT*>(VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, FRONTEND_TITLE_TREE, KZUIELEMENT_TYPE));
  int32_t shown = -1, selected = -1;
  KZUIDATABASE::GetInt(UiElement_Database(title), Util_HashString("SHOWN", 64), &shown);
  KZUIDATABASE::GetInt(UiElement_Database(title), Util_HashString("SELECTED", 64), &selected);
  Write(std::string("title ") + when + " displayed " + std::to_string(UI_SYSTEM::IsDisplayed(nullptr, title)) + " shown " +
        std::to_string(shown) + " selected " + std::to_string(selected));
}

void OnStep(const char* name) { Write(std::string("step ") + name); }
void OnPumpStep(const char* name) {
  if (std::string(name) == "measure the pass") Write("pass");
}

// Damaged packages stand in front of the executable's folder once the
// program's devices are mounted, just before module initialisation.
void OnRunStep(const char* name) {
  std::string step = name;
  if (step == "Main_InitModule" && damaged == DAMAGED_SAVE) {
    // One byte of the roster changed on disk since it was saved.
    std::string bytes = file_test::GetFile(home_folder + kSavedRoster);
    if (bytes.size() > 4096) bytes[4096] = static_cast<char>(bytes[4096] ^ 0x5A);
    file_test::PutFile(home_folder + kSavedRoster, bytes);
  }
  if (step == "Main_InitModule" && damaged >= DATA_SET) {
    // "DVD:" over the program's own folder, as the program has it.
    KZCHROOTFILEDEVICE_MOUNT record{KZCHROOTFILEDEVICE_MOUNT_MAGIC, FileGame_GetDiskDevice(0), kDataSet.c_str()};
    FileGame_GetDevice(0)->Mount(&record);
  } else if (step == "Main_InitModule" && damaged == ROSTER_ONLY) {
    // The default roster the build writes beside the program.
    std::ifstream in(std::string(KZ_BINARY_DIR) + "/bin/roster.iff", std::ios::binary);
    std::vector<uint8_t> roster((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    files = new package_test::PACKAGE_FILES;
    files->Add("roster.iff", roster);
    File_GetFileSystem().SetDefaultDevice(&files->device);
  } else if (step == "Main_InitModule" && damaged) {
    files = new package_test::PACKAGE_FILES;
    std::vector<uint8_t> junk = {0x94, 0xEF, 0x3B, 0xFF, 0x40, 0, 0, 0};
    junk.resize(96, 0xA5);
    files->Add("global.iff", junk);
    files->Add("roster.iff", std::vector<uint8_t>(junk.begin(), junk.begin() + 20));
    File_GetFileSystem().SetDefaultDevice(&files->device);
  }
  if (damaged == DATA_SET && step == "Main_StoreLanguageInConfig") WriteTitle("after the frame");
  if (damaged >= SAVE_ROSTER && step == "Main_StoreLanguageInConfig") {
    // After the main loop's frame, in which the front end started.
    Write("startup run " + std::to_string(FrontEnd_HasStartupRun()));
    Write("save manager ready " + std::to_string(Main_IsSaveManagerReady()));
    Write("front end word " + std::to_string(Main_GetSaveManagerFrontEnd()));
    Write("height " + std::to_string(FirstPlayer() ? FirstPlayer()->height_cm : 0.0f));
    for (uint32_t text : boxes)
      if (text == SAVE_TEXT_DAMAGED) Write("damaged box");
    VelkoMenu_SetDialogAnswers(nullptr);
  }
  if (step != "main loop") return;
  if (damaged >= SAVE_ROSTER) {
    VelkoMenu_SetDialogAnswers(&kUser);
    // The save manager's boxes stay up for seconds of frame time: frames at
    // the fixed frame rate keep the child short.
    Gfx_BeginFixedFrameRate(60.0f);
  }
  if (damaged == SAVE_ROSTER && FirstPlayer()) {
    FirstPlayer()->height_cm = kChangedHeight;
    Write("saved " + std::to_string(Main_SaveByType(Main_GetMainProcess(), 0, nullptr, SAVE_TYPE_ROSTER)));
  }
  // One frame of the main loop, then the shutdown.
  Util_GetBootModuleData()->quit_flag.store(1);
  for (int32_t id = 0; id < MAIN_DATA_FILE_COUNT; ++id)
    Write(std::string("reason ") + Main_GetDataFileTable()[id].name + ": " + Main_GetDataFileError(id));
  Write("main loop");
  Write("log lines " + std::to_string(Tangler_GetLogLineCount()));
  for (int32_t id = 0; id < MAIN_PACKAGE_COUNT; ++id) {
    MAIN_PACKAGE_RESULT r = Main_GetPackageResult(id);
    Write("package " + std::to_string(id) + " " + std::to_string(r.posted) + std::to_string(r.done) +
          std::to_string(r.success));
  }
  // Module initialisation made the schedule's working copy.
  const SCHEDULE* working = RosterData_GetWorkingSchedule();
  Write("working schedule " + std::to_string(working ? working->size : 0));
  // From here a close of the window takes the ordered way out.
  Write("terminate on quit " + std::to_string(Gfx_GetTerminateOnQuit()));
  if (damaged == DATA_SET) {
    Write("play records " + std::to_string(Ball_GetPlayRecordCount()));
    const char16_t* note = Util_GetLocalize().FindString(Stats_GetNoteBuilder(0, 0)->text_hash);
    Write("localisation " + std::to_string(GameText_IsLocalisationReady()) + " " +
          (note ? std::string(note, note + std::char_traits<char16_t>::length(note)) : std::string("none")));
    WriteWiring();
    // Module initialisation reset the custom arena audio over the league's teams.
    Write("custom audio teams " + std::to_string(Audio_CountCustomTeams()) + " of " +
          std::to_string(GameMode_CountTeamsInMask(1)) + " " + std::to_string(Audio_GetCustomTeamKey(0)));
    // The front end's title tree is shown; an element event posted now
    // runs in the UI runtime's update of the next frame.
    WriteTitle("at the main loop");
    UI_SYSTEM::PostElementEvent(VelkoMenu_GetUiSystem(), FRONTEND_TITLE_TREE, Util_HashString("SELECT", 64));
  }
}

[[noreturn]] void Run(const std::string& home, int with_damage) {
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  damaged = with_damage;
  home_folder = home;
  out = std::fopen((home + "/seen").c_str(), "w");
  Main_SetStartupTrace(&OnRunStep);
  Main_SetModuleInitTrace(&OnStep);
  Main_SetLoadingFrameTrace(&OnPumpStep);
  Main_RegisterStaticObjects();
  char program[] = "kzgame";
  char* argv[] = {program};
  std::exit(Main_Entry(1, argv) + 100);  // Main_Entry never returns here
}

// The case's home folder: made by the parent and named in the variable,
// which the child inherits; empty when it cannot be made.
std::string ChildHome(const char* variable) {
  if (const char* inherited = getenv(variable)) return inherited;
  char pattern[] = "/tmp/kz_init_XXXXXX";
  if (!mkdtemp(pattern)) return {};
  setenv(variable, pattern, 1);
  return pattern;
}

// The child's record, for the case named by the environment's folder.
std::vector<std::string> RunChild(const char* variable, int with_damage) {
  const std::string home = ChildHome(variable);
  if (home.empty()) return {};
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(Run(home, with_damage), ::testing::ExitedWithCode(0), "");
  std::ifstream in(home + "/seen");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  unsetenv(variable);
  std::string command = "rm -rf '" + home + "'";
  EXPECT_EQ(system(command.c_str()), 0);
  return lines;
}

// One child of the case in the given home, which stays.
std::vector<std::string> RunIn(const std::string& home, int with_case) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(Run(home, with_case), ::testing::ExitedWithCode(0), "");
  std::ifstream in(home + "/seen");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The passes before the main loop, and the lines from there on.
struct SEEN {
  std::vector<std::string> steps;
  int passes = 0;
  std::vector<std::string> after;
  std::vector<std::string> reasons;  // each data file's, "name: text"
};

SEEN Split(const std::vector<std::string>& lines) {
  SEEN seen;
  bool loop = false;
  for (const std::string& line : lines) {
    if (line == "main loop") loop = true;
    if (loop) {
      seen.after.push_back(line);
    } else if (line == "pass") {
      ++seen.passes;
    } else if (line.rfind("step ", 0) == 0) {
      seen.steps.push_back(line.substr(5));
    } else if (line.rfind("reason ", 0) == 0) {
      seen.reasons.push_back(line.substr(7));
    }
  }
  return seen;
}

}  // namespace module_init_run_test

namespace R = module_init_run_test;

TEST(ModuleInitRun, WithNoPackagesTheMainLoopIsReachedInAFewPassesAndTheRosterFailureIsLoggedOnce) {
  R::SEEN seen = R::Split(R::RunChild("KZ_INIT_RUN_EMPTY", 0));
  std::vector<std::string> expected;
  MAIN_STEP_LIST<MAIN_MODULE_INIT> steps = Main_GetModuleInitSteps();
  for (int32_t i = 0; i < steps.count; ++i) expected.push_back(steps.steps[i].name);
  EXPECT_EQ(seen.steps, expected);
  // Eight pumps; with the loads failing at once, none needs many passes.
  EXPECT_GE(seen.passes, 8);
  EXPECT_LE(seen.passes, 64);
  ASSERT_FALSE(seen.after.empty()) << "the main loop was never reached";
  EXPECT_EQ(seen.after[1], "log lines 1");
  // Every package was posted and failed: nothing ships in that folder.
  for (int32_t id = 0; id < MAIN_PACKAGE_COUNT; ++id)
    EXPECT_EQ(seen.after[2 + id], "package " + std::to_string(id) + " 110") << id;
  const uint32_t working = RosterData_GetScheduleSize(SCHEDULE_DEFAULT_CAPACITIES);
  EXPECT_EQ(seen.after.end()[-2], "working schedule " + std::to_string(working));
  EXPECT_EQ(seen.after.back(), "terminate on quit 0");
  // No table file either: each refusal keeps its reader's reason.
  ASSERT_EQ(seen.reasons.size(), static_cast<size_t>(MAIN_DATA_FILE_COUNT));
  for (int32_t id = 0; id < MAIN_DATA_FILE_COUNT; ++id) {
    const std::string name = std::string(Main_GetDataFileTable()[id].name) + ": ";
    EXPECT_EQ(seen.reasons[id].rfind(name, 0), 0u) << seen.reasons[id];
    EXPECT_GT(seen.reasons[id].size(), name.size()) << "no reason for " << name;
    EXPECT_EQ(seen.reasons[id].find("refused"), std::string::npos) << seen.reasons[id];
  }
}

TEST(ModuleInitRun, DamagedGlobalAndRosterPackagesFailToLoadAndStartUpGoesOn) {
  R::SEEN seen = R::Split(R::RunChild("KZ_INIT_RUN_DAMAGED", 1));
  EXPECT_EQ(seen.steps.size(), 37u);
  ASSERT_EQ(seen.after.size(), 4u + MAIN_PACKAGE_COUNT) << "the main loop was never reached";
  EXPECT_EQ(seen.after[1], "log lines 1");
  EXPECT_EQ(seen.after[2 + MAIN_PACKAGE_GLOBAL], "package 1 110");
  EXPECT_EQ(seen.after[2 + MAIN_PACKAGE_ROSTER], "package 3 110");
  EXPECT_EQ(seen.after[2 + MAIN_PACKAGE_SHIPPED_ROSTER], "package 4 110");
}

TEST(ModuleInitRun, TheDefaultRosterInstallsWithNoFallback) {
  R::SEEN seen = R::Split(R::RunChild("KZ_INIT_RUN_ROSTER", 2));
  ASSERT_EQ(seen.after.size(), 4u + MAIN_PACKAGE_COUNT) << "the main loop was never reached";
  EXPECT_EQ(seen.after[1], "log lines 0");
  EXPECT_EQ(seen.after[2 + MAIN_PACKAGE_ROSTER], "package 3 111");
  EXPECT_EQ(seen.after[2 + MAIN_PACKAGE_SHIPPED_ROSTER], "package 4 000") << "no fallback load";
}

// The program's start-up with the default data set beside it: the devices
// are mounted before module initialisation reads the table files, so each
// of them loads.
TEST(ModuleInitRun, TheShippedDataSetLoadsThroughTheStartUpOrder) {
  const std::vector<std::string> lines = R::RunChild("KZ_INIT_RUN_DATA", R::DATA_SET);
  R::SEEN seen = R::Split(lines);
  ASSERT_FALSE(seen.after.empty()) << "the main loop was never reached";
  EXPECT_EQ(seen.after[2 + MAIN_PACKAGE_ROSTER], "package 3 111");
  EXPECT_EQ(seen.after[2 + MAIN_PACKAGE_PLAYDATA], "package 0 111");
  EXPECT_NE(std::find(seen.after.begin(), seen.after.end(), "play records " + std::to_string(PlayWriter_DefaultPlays().size())), seen.after.end())
      << "the shipped set plays are the current play data";
  EXPECT_NE(std::find(seen.after.begin(), seen.after.end(), "localisation 1 {0} has {1} points"), seen.after.end())
      << "the shipped localisation set's English member is bound";
  for (int32_t id = 0; id < MAIN_DATA_FILE_COUNT; ++id) {
    const std::string line = std::string("data file ") + Main_GetDataFileTable()[id].name + " 1";
    EXPECT_NE(std::find(seen.after.begin(), seen.after.end(), line), seen.after.end()) << line;
    EXPECT_EQ(seen.reasons.at(id), std::string(Main_GetDataFileTable()[id].name) + ": ");
  }
  EXPECT_TRUE(R::Has(seen.after, "title at the main loop displayed 1 shown 1 selected -1"));
  EXPECT_TRUE(R::Has(seen.after, "title after the frame displayed 1 shown 1 selected 1"));
  EXPECT_TRUE(R::Has(seen.after, "director handlers delta first"));
  const auto custom = std::find_if(seen.after.begin(), seen.after.end(),
                                   [](const std::string& l) { return l.rfind("custom audio teams", 0) == 0; });
  ASSERT_NE(custom, seen.after.end());
  EXPECT_EQ(*custom, "custom audio teams 31 of 30 2000") << "the all-teams row and one per league team";
  EXPECT_TRUE(R::Has(seen.after, "rule slots 2 audio 0 enabled 1 clock 0"))
      << "directoraudio.iff stays bound, and the career front end's database binds beside it";
  // The handlers before the module's start, which comes before group 0's load.
  const auto at = [&](const char* step) { return std::find(seen.steps.begin(), seen.steps.end(), step) - seen.steps.begin(); };
  EXPECT_LT(at("resource handlers"), at("sound system, macro sounds, director state, presentation subjects"));
  EXPECT_LT(at("sound system, macro sounds, director state, presentation subjects"),
            at("spreadsheets, director database, loading director, career database, downloadable content"));
}

// A roster the program saved is read back by the next start's start-up
// loads; damaged on disk, the start shows the damaged-file box, applies
// nothing and keeps the file (a box answers its first button, Keep).
TEST(ModuleInitRun, ASavedRosterIsReadBackAtTheNextStartAndADamagedOneIsRefusedAndKept) {
  const std::string home = R::ChildHome("KZ_INIT_RUN_SAVES");
  ASSERT_FALSE(home.empty());
  const std::string file = home + R::kSavedRoster;

  const std::vector<std::string> first = R::RunIn(home, R::SAVE_ROSTER);
  EXPECT_TRUE(R::Has(first, "saved 1"));
  EXPECT_TRUE(R::Has(first, "startup run 1"));
  EXPECT_TRUE(R::Has(first, "front end word 1"));
  const std::string saved = file_test::GetFile(file);
  ASSERT_FALSE(saved.empty()) << "no roster written";

  const std::vector<std::string> second = R::RunIn(home, R::READ_SAVES);
  EXPECT_TRUE(R::Has(second, "save manager ready 1"));
  EXPECT_TRUE(R::Has(second, "height " + std::to_string(R::kChangedHeight))) << "the saved roster was read back";
  EXPECT_FALSE(R::Has(second, "damaged box"));

  const std::vector<std::string> third = R::RunIn(home, R::DAMAGED_SAVE);
  EXPECT_TRUE(R::Has(third, "damaged box"));
  EXPECT_FALSE(R::Has(third, "height " + std::to_string(R::kChangedHeight))) << "nothing of it was applied";
  EXPECT_TRUE(R::Has(third, "save manager ready 1"));
  const std::string kept = file_test::GetFile(file);
  EXPECT_EQ(kept.size(), saved.size()) << "the damaged file stays on disk";
  EXPECT_NE(kept, saved);

  unsetenv("KZ_INIT_RUN_SAVES");
  std::string command = "rm -rf '" + home + "'";
  EXPECT_EQ(system(command.c_str()), 0);
}
