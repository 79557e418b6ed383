/*
 * Checks three pieces of global shell state through their public calls: side limits read through
 * installed match services, timed callbacks under nested holds, and the page selection that drives
 * the controller mask. Each test sets the state it needs first, since that state outlives a test.
 */
#include <gtest/gtest.h>

#include "engine/input/controller_prompts.h"
#include "frontend/pages/page_selection.h"
#include "shell/match/match_services.h"
#include "shell/match/side_limits.h"
#include "shell/timed/timed_callbacks.h"

namespace controller_shell_services_test {

int32_t setting = 0;
int32_t fired = 0;

TEST(SideLimits, ByTheMatchSetting) {
  MATCH_SERVICES w = Match_EmptyWorld();
  // Any other index answers 99, a value no case uses, so reading the wrong setting shows up.
  w.match_setting = [](int32_t index) { return index == MAIN_SIDE_LIMIT_SETTING ? setting : 99; };
  w.variant_size = [] { return 3; };
  Match_SetServices(&w);
  struct CASE {
    int32_t setting, a, b;
  };
  // Settings 3 and -1 sit just outside 0 to 2 and give 0 for both sides.
  for (const CASE& c : {CASE{0, 5, 5}, CASE{1, 3, 4}, CASE{2, 3, 4}, CASE{3, 0, 0}, CASE{-1, 0, 0}}) {
    setting = c.setting;
    EXPECT_EQ(Main_GetSideLimitA(), c.a) << c.setting;
    EXPECT_EQ(Main_GetSideLimitB(), c.b) << c.setting;
  }
  Match_SetServices(nullptr);
}

// Held timers neither advance nor fire; holds nest, and a stray release
// leaves the count at zero.
TEST(TimedCallbackHold, HeldTimersWaitForTheLastRelease) {
  Main_ResetAllTimedCallbacks();
  fired = 0;
  ASSERT_GE(Main_AddTimedCallback(0, [](uint32_t) { ++fired; }, 0.5f, 0), 0);
  Main_HoldTimedCallbacks();
  Main_HoldTimedCallbacks();
  Main_UpdateTimedCallbacks(0, 1.0f);
  Main_ReleaseTimedCallbacks();
  // One of the two holds remains, so even twice the 0.5 delay must not fire.
  Main_UpdateTimedCallbacks(0, 1.0f);
  EXPECT_EQ(fired, 0);
  Main_ReleaseTimedCallbacks();
  Main_ReleaseTimedCallbacks();
  EXPECT_EQ(Main_AreTimedCallbacksHeld(), 0);
  // Counting starts here: 0.4 falls short of 0.5, and the next 0.1 reaches it.
  Main_UpdateTimedCallbacks(0, 0.4f);
  EXPECT_EQ(fired, 0) << "held time did not count";
  Main_UpdateTimedCallbacks(0, 0.1f);
  EXPECT_EQ(fired, 1);
  Main_HoldTimedCallbacks();
  EXPECT_EQ(Main_AreTimedCallbacksHeld(), 1) << "one hold after the stray release holds";
  Main_ReleaseTimedCallbacks();
}

// Offline the page's slot becomes the whole mask; a slot outside 0..9 is
// kept as the selection but names no controller bit.
TEST(PageSelection, SetsTheActiveMaskOffline) {
  Controller_SetActiveUserMask(0x3ffu);
  FrontEndPage_SetPageSelection(4);
  EXPECT_EQ(FrontEndPage_GetPageSelection(), 4);
  EXPECT_EQ(Controller_GetActiveUserMask(), 1u << 4);
  FrontEndPage_SetPageSelection(40);
  EXPECT_EQ(FrontEndPage_GetPageSelection(), 40);
  EXPECT_EQ(Controller_GetActiveUserMask(), 1u << 4);
  // Selecting slot 0 rewrites the mask to 1, so the mask is cleared last.
  FrontEndPage_SetPageSelection(0);
  Controller_SetActiveUserMask(0);
}

}  // namespace controller_shell_services_test
