// The quick-resume state through its own save file: a recorded save makes
// it changed, the frame's update queues the home file's autosave, the run
// writes the image, and a state started afresh reads it back from the file
// byte for byte when it loads; a damaged file leaves the fresh state empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/save/autosave_run.h"
#include "shell/save/save_manager.h"
#include "shell/save/save_load.h"
#include "shell/save/settings_rows.h"
#include "tests/shell/save_files_fixture.h"
#include "ui/scene/quick_resume.h"

namespace quick_resume_save_test {

using save_files_fixture::SAVE_FILES;

struct QuickResumeSave : SAVE_FILES {
  void SetUp() override {
    SAVE_FILES::SetUp();
    Main_SetAutosaveEnabled(1);
    Main_FillSettingsSaveRows(&services);
    AllowAutosaves();
    static const SAVE_LOAD_SERVICES load = [] {
      SAVE_LOAD_SERVICES s{};
      Main_FillSettingsLoadRows(&s);
      return s;
    }();
    Main_SetLoadServices(&load);
    static const QUICK_RESUME_SERVICES quick = [] {
      QUICK_RESUME_SERVICES q{};
      q.Main_LoadSaveOfType = &Main_LoadAutosaveEntry;
      return q;
    }();
    QuickResume_SetServices(&quick);
    QuickResume_Destroy();
    QuickResume_Create();
    ASSERT_NE(QuickResume_Get(), nullptr);
    QuickResume_Get()->loaded = 1;
  }
  void TearDown() override {
    QuickResume_Destroy();
    QuickResume_SetServices(nullptr);
    SAVE_FILES::TearDown();
  }
  static std::vector<uint8_t> Image() {
    std::vector<uint8_t> bytes(QuickResume_GetImageSize());
    QuickResume_WriteImage(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
  }
};

TEST_F(QuickResumeSave, TheStateGoesIntoItsFileAndComesBackFromIt) {
  Main_SetSaveEntry(AUTOSAVE_ENTRY_HOME, 0, 0, u"Home.LND", u"Home", 0);
  // A franchise saved: the registry notes it, the state files it.
  const SAVE_ENTRY_INFO franchise{0, 3, 4, u"League.FXG", u"League"};
  QuickResume_RecordSave(1, &franchise);
  QuickResume_Get()->seen_update_version = 6;
  ASSERT_EQ(QuickResume_Get()->dirty, 1);
  QuickResume_Update();
  ASSERT_EQ(Main_IsAutosaveQueued(AUTOSAVE_ENTRY_HOME), 1);
  Main_RunAutosaves(nullptr);
  ASSERT_TRUE(Exists("Home.LND"));
  EXPECT_EQ(QuickResume_Get()->dirty, 0) << "written";
  const std::vector<uint8_t> stored = Image();

  // A fresh state, as at the next start: its load reads the file.
  QuickResume_Destroy();
  QuickResume_Create();
  QuickResume_Load();
  ASSERT_EQ(QuickResume_Get()->loaded, 1);
  EXPECT_EQ(Image(), stored) << "byte for byte";
  EXPECT_EQ(QuickResume_GetMostRecentKey(4), 1);
  EXPECT_EQ(std::u16string(QuickResume_Get()->franchise_save.file_name), u"League.FXG");
  EXPECT_EQ(QuickResume_GetSeenUpdateVersion(), 6u);

  // A damaged file (a recent key of 9) is refused: the state starts empty.
  std::string bytes = file_test::GetFile(Path("Home.LND"));
  ASSERT_GT(bytes.size(), 16u);
  bytes[8] = 9;
  Main_StampSaveHeader(bytes.data(), static_cast<uint32_t>(bytes.size()));
  Put("Home.LND", bytes);
  QuickResume_Destroy();
  QuickResume_Create();
  QuickResume_Load();
  EXPECT_EQ(QuickResume_Get()->loaded, 1);
  EXPECT_EQ(QuickResume_GetMostRecentKey(0), 0);
  EXPECT_EQ(QuickResume_Get()->franchise_save.valid, 0);
}

}  // namespace quick_resume_save_test
