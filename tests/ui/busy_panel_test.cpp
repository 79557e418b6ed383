/*
 * Drives the busy panel with a hand-moved millisecond clock and stub services, and checks how
 * often a frame is rendered, what is drawn and which state and height the panel takes. A present
 * call that is let through runs the frame stub, which updates and draws the panel before the call
 * returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/timer.h"
#include "ui/text/progress_frame.h"

namespace busy_panel_test {

// The stubs capture nothing, so what they read and record lives at namespace scope, and SetUp
// resets it for each test.
uint32_t now = 0;
uint32_t Ticks() { return now; }
int32_t rendered = 0;
std::vector<std::u16string> drawn;

class BusyPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    GAMETEXT_BUSY_SERVICES s{};
    // As the main loop's frame: the panel's own update, then its draw.
    s.run_frame = [](MENU_PROCESS*) {
      ++rendered;
      GameText_UpdateBusyPanel(1.0f / 60.0f);
      GameText_DrawBusyPanel();
    };
    s.draw_text = [](const char16_t* text, float, float, const float*, int32_t) { drawn.push_back(text); };
    GameText_SetBusyServices(&s);
    now = 1000;
    Util_SetTimerTickSource(&Ticks, 1);  // milliseconds
    rendered = 0;
    drawn.clear();
    GameText_InitBusyPanel();
  }
  void TearDown() override {
    GameText_SetBusyServices(nullptr);
    Util_SetTimerTickSource(nullptr, 0);
  }
};

TEST_F(BusyPanel, BusyFramesAreRateLimitedShownAtFullHeightAndGoneInTheNextNormalFrame) {
  // The first call renders. The second comes 10 ms later and is dropped, and the third is 17 ms
  // after the rendered frame but only 7 ms after the dropped call, so a dropped call does not
  // restart the wait.
  now += 20;
  GameText_PresentBusyFrame(nullptr, 0);
  now += 10;
  GameText_PresentBusyFrame(nullptr, 0);
  EXPECT_EQ(rendered, 1) << "10 ms apart: one frame";
  now += 7;
  GameText_PresentBusyFrame(nullptr, 0);
  EXPECT_EQ(rendered, 2);
  EXPECT_EQ(GameText_GetBusyPanelState(), GAMETEXT_BUSY_SHOWING);
  EXPECT_FLOAT_EQ(GameText_GetBusyPanelHeight(), 60.0f) << "set, not slid";
  // No title text is bound in this test: the panel shows the placeholder.
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back(), u" ZQ12");

  GameText_UpdateBusyPanel(1.0f / 60.0f);
  EXPECT_EQ(GameText_GetBusyPanelState(), GAMETEXT_BUSY_CLOSING) << "no entry left: closing at once";
  drawn.clear();
  GameText_DrawBusyPanel();
  EXPECT_TRUE(drawn.empty()) << "nothing is drawn outside the showing state";
  // The cap of 20 steps, a third of a second of panel time, ends the loop even if the panel never
  // becomes idle; the state check below then fails instead of the test hanging.
  for (int32_t i = 0; i < 20 && GameText_GetBusyPanelState() != GAMETEXT_BUSY_IDLE; ++i)
    GameText_UpdateBusyPanel(1.0f / 60.0f);
  EXPECT_EQ(GameText_GetBusyPanelState(), GAMETEXT_BUSY_IDLE);
  EXPECT_FLOAT_EQ(GameText_GetBusyPanelHeight(), 0.0f);
}

TEST_F(BusyPanel, NothingBeforeStartOrWithoutServices) {
  GameText_SetBusyServices(nullptr);
  // 100 ms is far beyond the wait between frames, so it is the lack of services, not the rate
  // limit, that keeps rendered at 0.
  now += 100;
  GameText_PresentBusyFrame(nullptr, 1);
  EXPECT_EQ(rendered, 0);
  GameText_ClearBusyPanel();
  EXPECT_EQ(GameText_GetBusyPanelState(), GAMETEXT_BUSY_IDLE);
}

}  // namespace busy_panel_test
