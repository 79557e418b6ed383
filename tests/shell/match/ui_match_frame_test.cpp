// The UI runtime in the shell's match frames: a displayed element tree is
// drawn by the match frame's overlay pass, and a draw pass without the UI
// update in between leaves its warning.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/hash/name_hash.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "tests/support/match_fixture.h"
#include "tests/support/ui_heap_fixture.h"
#include "tools/ui/ui_writer.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_element_draw.h"

namespace ui_match_frame_test {

class UiMatchFrame : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    world = Match_EmptyWorld();
    Match_SetServices(&world);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1234, nullptr));
    process->frame_seconds = 1.0f / 60.0f;
    UiTest_EnsureUiHeap();
    ASSERT_EQ(VelkoMenu_InitUiRuntime(), 1);
  }
  void TearDown() override {
    UI_SYSTEM::RemoveElement(VelkoMenu_GetUiSystem(), tree);
    Main_EndMatch();
    Match_SetServices(nullptr);
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    GAME_START_TEST::TearDown();
  }
  MATCH_SERVICES world{};
  MENU_PROCESS* process = nullptr;
  KZUIELEMENT* tree = nullptr;
};

TEST_F(UiMatchFrame, ADisplayedTreeIsDrawnByTheOverlayPass) {
  ui_writer::ELEMENT scoreboard;
  scoreboard.name = Util_HashString("SCOREBOARD", 64);
  scoreboard.kind = KZUI_KIND_GROUP;
  const std::vector<uint8_t> stored = ui_writer::UiWriter_BuildTree(scoreboard);
  auto* bytes = static_cast<uint8_t*>(UiTest_EnsureUiHeap()->Alloc(static_cast<uint32_t>(stored.size()), 16, 4, 1, 1));
  std::memcpy(bytes, stored.data(), stored.size());
  ASSERT_EQ(UiElement_BindTree(bytes, stored.size(), reinterpret_cast<KZUIELEMENT*>(bytes)), 1);
  tree = reinterpret_cast<KZUIELEMENT*>(bytes);
  UI_SYSTEM* ui = VelkoMenu_GetUiSystem();
  UI_SYSTEM::AddElement(ui, tree, 0);
  KZUIDATABASE* db = UiElement_Database(tree);
  ASSERT_NE(db, nullptr);
  const UI_VALUE speed = UI_VALUE::Float(1.0f), end = UI_VALUE::Float(10.0f);
  db->SetValue(KZUI_ATTR_PLAY_SPEED, &speed);
  db->SetValue(KZUI_ATTR_END_TIME, &end);

  Main_StartMatch(1);
  for (int32_t frame = 0; frame < 3; ++frame) {
    UI_SYSTEM::Update(ui, process->frame_seconds);  // the main frame's step before the match's
    Main_UpdateMatch(process);
    Main_OnMatchScreenDraw();
    EXPECT_EQ(VelkoMenu_GetDrawnTreeCount(), 1) << frame;
    EXPECT_EQ(ui->warnings[0].kind, 0u) << frame;
  }
  float time = 0.0f;
  EXPECT_EQ(KZUIDATABASE::GetFloat(db, KZUI_ATTR_SCENE_TIME, &time), 1);
  EXPECT_NEAR(time, 3.0f / 60.0f, 1e-6f);
  Main_UpdateMatch(process);
  Main_OnMatchScreenDraw();
  EXPECT_EQ(ui->warnings[0].kind, UI_WARN_DRAW_WITHOUT_UPDATE) << "drawn again without the UI update";
}

}  // namespace ui_match_frame_test
