// What the program's start-up gives halftime: the around-the-league list's
// page event reaches its handler through the UI runtime's game events, and
// package row 4's recipe is the re-tease's template search.
#include <gtest/gtest.h>

#include "presentation/flow/halftime_states.h"
#include "presentation/flow/retease.h"
#include "presentation/hud/league_data.h"
#include "presentation/packages/package_table.h"
#include "shell/main/wiring/gameplay_services.h"
#include "ui/menu/ui_system.h"

namespace halftime_wiring_test {

int32_t pages = 0;
int32_t CountPages(uint32_t event) { return event == LEAGUE_LIST_NEXT_PAGE ? (++pages, 1) : 0; }

TEST(HALFTIME_WIRING, TheListsPageEventArrivesThroughTheUiRuntimeAndRowFoursRecipeIsTheReteaseSearch) {
  Main_InstallGameplayServices();
  const FLOW_SHOW_SERVICES& s = Flow_GetShowServices();
  ASSERT_NE(s.UI_AddGameEventHandler, nullptr);
  ASSERT_NE(s.UI_RemoveGameEventHandler, nullptr);
  pages = 0;
  s.UI_AddGameEventHandler(&CountPages);
  EXPECT_EQ(UI_SYSTEM::DispatchGameEvent(VelkoMenu_GetUiSystem(), LEAGUE_LIST_NEXT_PAGE, 0, 0, 0), 1);
  EXPECT_EQ(pages, 1);
  s.UI_RemoveGameEventHandler(&CountPages);
  UI_SYSTEM::DispatchGameEvent(VelkoMenu_GetUiSystem(), LEAGUE_LIST_NEXT_PAGE, 0, 0, 0);
  EXPECT_EQ(pages, 1) << "removed with the list";
  EXPECT_EQ(Presentation_GetPackageRecipeServices().Presentation_ReteaseRecipe, &Presentation_ReteaseRecipe);
}

}  // namespace halftime_wiring_test
