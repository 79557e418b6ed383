// The shipped dynamic-goals screen run by the UI runtime with the screen's
// handler attached: shown, its root asks the game (through the overlays'
// listener, as the program routes it) to advance and to replay the step's
// animation, so the introduction shows (a user without a
// record, the first time in the match); the screen's next press goes on
// to the goal list, which replaces it; shown again in the same match it
// opens on the goal list.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/hash/name_hash.h"
#include "presentation/overlay/overlay_ui.h"
#include "presentation/overlay/panels/data_panels.h"
#include "presentation/overlay/panels/dynamic_goals.h"
#include "tests/support/ui_heap_fixture.h"
#include "tools/overlay/panels_writer.h"
#include "ui/menu/ui_commands.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_element_draw.h"

namespace dynamic_goals_screen_test {

namespace pw = panels_writer;

int32_t Visible(KZUIELEMENT* root, const char* part) {
  int32_t v = -1;
  KZUIDATABASE::GetInt(UiElement_Database(VelkoMenu_FindChildElement(root, Util_HashNameConst(part))),
                       KZUI_ATTR_VISIBLE, &v);
  return v;
}

TEST(DYNAMIC_GOALS_SCREEN, TheIntroductionShowsOnceThenTheNextPressGoesToTheGoalList) {
  std::vector<uint8_t> a, b;
  ASSERT_EQ(pw::PanelsWriter_BuildGoalsPackage(&a), 1);
  ASSERT_EQ(pw::PanelsWriter_BuildGoalsPackage(&b), 1);
  EXPECT_EQ(a, b) << "the same bytes on every run";
  UiTest_EnsureUiHeap();
  VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
  ASSERT_EQ(VelkoMenu_InitUiRuntime(), 1);
  UI_SYSTEM* s = VelkoMenu_GetUiSystem();
  const std::vector<uint8_t> stored = ui_writer::UiWriter_BuildTree(pw::PanelsWriter_GoalsTree());
  auto* blob = static_cast<uint8_t*>(UiTest_EnsureUiHeap()->Alloc(static_cast<uint32_t>(stored.size()), 16, 4, 1, 1));
  std::memcpy(blob, stored.data(), stored.size());
  auto* root = reinterpret_cast<KZUIELEMENT*>(blob);
  ASSERT_EQ(UiElement_BindTree(blob, stored.size(), root), 1);
  const OVERLAY_UI_SERVICES saved = Overlay_GetUiServices();
  OVERLAY_UI_SERVICES ui{};
  ui.Overlay_HandleScorebugEvent = [](uint32_t event, const UI_VALUE* value, KZUIELEMENT* element) -> int {
    return Overlay_RouteDataPanelUiEvent(event, value ? value->payload : 0u, element);
  };
  Overlay_SetUiServices(&ui);
  Overlay_AddUiHandler();
  UI_SYSTEM::AddElement(s, root, 0);
  Overlay_EndDynamicGoals();  // a fresh match's state

  for (int32_t shown = 0; shown < 2; ++shown) {
    Overlay_GetDynamicGoalsHandler()->Attach(root);
    VelkoMenu_SendEventToSubtree(s, root, 0, UI_EVENT_SHOWN);
    if (shown == 0) {
      EXPECT_EQ(Overlay_GetDynamicGoalsStep(), 1) << "the introduction is due";
      EXPECT_EQ(Visible(root, pw::kGoalsIntro), 1);
      EXPECT_EQ(Visible(root, pw::kGoalsList), 0);
      VelkoMenu_RunElementEvent(root, s, DYNAMIC_GOALS_NEXT);
    }
    EXPECT_EQ(Overlay_GetDynamicGoalsStep(), 2) << "showing " << shown;
    EXPECT_EQ(Visible(root, pw::kGoalsIntro), 0) << "showing " << shown;
    EXPECT_EQ(Visible(root, pw::kGoalsList), 1) << "showing " << shown;
    VelkoMenu_RunElementEvent(root, s, DYNAMIC_GOALS_NEXT);
    EXPECT_EQ(Overlay_GetDynamicGoalsStep(), 2) << "the list is the last step";
    Overlay_GetDynamicGoalsHandler()->Detach(root);
    EXPECT_EQ(Overlay_GetDynamicGoalsStep(), 0);
  }

  UI_SYSTEM::RemoveElement(s, root);
  UI_SYSTEM::ProcessEvents(s);
  Overlay_RemoveUiHandler();
  Overlay_SetUiServices(&saved);
  UiElement_UnbindTree(root);
  UiTest_EnsureUiHeap()->Free(blob, 1, 1);
  Overlay_EndDynamicGoals();
}

}  // namespace dynamic_goals_screen_test
