/*
 * Drives the engine's mouse code with synthetic SDL events under SDL's dummy video driver, so no
 * real mouse is needed. The helpers queue motion, button, wheel and focus events tagged with the
 * test window's id. The fixture's frame step then drains the window's messages and runs the
 * controller update. Results are read from two places: the state block the controller hands out,
 * and the event queue, which reading empties. Because the device is created and acquired over
 * successive updates, set-up runs two frames before a test starts.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/core/boot.h"
#include "engine/input/mouse.h"
#include "platform/mouse.h"
#include "platform/window.h"

namespace mouse_test {

// Looked up on each call, because every test creates its own window and an id kept from an earlier
// one would be stale.
Uint32 WindowId() { return SDL_GetWindowID(static_cast<SDL_Window*>(PlatformWindow_GetHandle())); }

void PushFocus(bool gained) {
  SDL_Event event = {};
  event.type = SDL_WINDOWEVENT;
  event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  event.window.windowID = WindowId();
  // SDL_PushEvent returns 1 only when the event was really queued. A fatal assertion here leaves
  // just this helper, so the calling test carries on after the failure.
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void PushMotion(int32_t x, int32_t y, int32_t dx, int32_t dy) {
  SDL_Event event = {};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = WindowId();
  event.motion.x = x;
  event.motion.y = y;
  event.motion.xrel = dx;
  event.motion.yrel = dy;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void PushButton(uint8_t button, bool down, int32_t x, int32_t y) {
  SDL_Event event = {};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = WindowId();
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void PushWheel(float notches) {
  SDL_Event event = {};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = WindowId();
  // The cast drops the fraction, so 1.5 notches give y = 1 while preciseY keeps 1.5. The wheel
  // test expects 180 from 1.5, which only the precise value can give.
  event.wheel.y = static_cast<Sint32>(notches);
  event.wheel.preciseY = notches;
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its video driver when the video subsystem starts, so this has to come before the
    // window is created.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(PlatformWindow_Create("mouse test", static_cast<int32_t>(0x80000000),
                                    static_cast<int32_t>(0x80000000), 640, 480, 1),
              1);
    // The expected cursor values rest on this exact client size: x = 320 of 640 gives 0.5, and y =
    // 120 of 480 gives 0.25.
    int32_t w = 0, h = 0;
    ASSERT_EQ(PlatformWindow_GetClientSize(&w, &h), 1);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    // The mouse device is made only while this handle is set, so it must be in place before the
    // first frame.
    Util_GetBootModuleData()->game_window = PlatformWindow_GetHandle();
    PlatformMouse_SetAttached(1);
    // Losing focus first makes the following gain a real change, whatever focus state the new
    // window began with.
    PushFocus(false);
    PushFocus(true);
    Pump();
    // Shutting down before Init clears what earlier use left in the mouse state. The state pointer
    // is fetched only afterwards.
    Controller_GetMouseInitHook().Shutdown();
    Controller_GetMouseInitHook().Init();
    state = Controller_GetMouse();
    ASSERT_NE(state, nullptr);
    // Creation, then acquisition.
    Frame();
    Frame();
    ASSERT_EQ(state->present, 1);
    ASSERT_EQ(state->not_acquired, 0);
    // Drops events queued during set-up, so a test's event counts start from zero.
    Controller_FlushMouseEvents();
  }
  void TearDown() override {
    // The mouse goes first, while its window still exists, and the shared handle is cleared before
    // the window it points to is destroyed.
    Controller_GetMouseInitHook().Shutdown();
    // The window goes with the test that made it.
    Util_GetBootModuleData()->game_window = nullptr;
    PlatformWindow_Destroy();
  }

  static void Pump() {
    PLATFORM_MESSAGE message;
    while (PlatformWindow_PeekMessage(&message)) {
    }
  }
  // Draining comes before the update, so events pushed since the last frame are seen in this one.
  void Frame() {
    Pump();
    Controller_GetMouseUpdateHook().Update();
  }
  // Takes events until none is left, so a second call in the same frame returns an empty list.
  // Some tests call it just to discard events.
  std::vector<MOUSE_EVENT> Events() {
    std::vector<MOUSE_EVENT> events;
    MOUSE_EVENT event;
    while (Controller_GetMouseEvent(&event, 0)) events.push_back(event);
    return events;
  }

  MOUSE_STATE* state = nullptr;
};

TEST_F(MouseTest, CursorClampsAtTheRightEdgeAndFlagsOutside) {
  EXPECT_EQ(state->button_present, 0x1Fu);
  EXPECT_EQ(state->has_wheel, 1);
  PushMotion(320, 120, 5, 0);
  Frame();
  EXPECT_FLOAT_EQ(state->cursor_x, 0.5f);
  EXPECT_FLOAT_EQ(state->cursor_y, 0.25f);
  ASSERT_EQ(Events().size(), 1u);

  PushMotion(640, 120, 5, 0);
  Frame();
  EXPECT_FLOAT_EQ(state->cursor_x, 1.0f);
  EXPECT_EQ(state->outside, 0) << "the edge is inside";
  std::vector<MOUSE_EVENT> moved = Events();
  ASSERT_EQ(moved.size(), 1u);
  // The change is measured in cursor units, 1.0 - 0.5 = 0.5, and does not come from the relative
  // motion of 5 in the pushed event.
  EXPECT_FLOAT_EQ(moved[0].change_x, 0.5f);

  // 700 lies beyond the width of 640: the cursor stays clamped at 1.0, and only the outside flag
  // tells this apart from the edge.
  PushMotion(700, 120, 60, 0);
  Frame();
  EXPECT_FLOAT_EQ(state->cursor_x, 1.0f);
  EXPECT_EQ(state->outside, 1);
  Events();
  // A click out there is the desktop's.
  PushButton(SDL_BUTTON_LEFT, true, 700, 120);
  Frame();
  EXPECT_EQ(state->buttons, 0u);
  EXPECT_TRUE(Events().empty());
  // No frame runs here. This release is handled in the next one, ahead of the right press, so only
  // bit 0x2 is set there.
  PushButton(SDL_BUTTON_LEFT, false, 700, 120);

  PushMotion(160, 480, -540, 0);
  PushButton(SDL_BUTTON_RIGHT, true, 160, 480);
  Frame();
  EXPECT_EQ(state->outside, 0);
  EXPECT_EQ(state->buttons, 0x2u);
  std::vector<MOUSE_EVENT> clicked = Events();
  // Move and press arrive in one frame and stay two events in order. The press carries the
  // position just reached: 160 / 640 = 0.25 and 480 / 480 = 1.0.
  ASSERT_EQ(clicked.size(), 2u);
  EXPECT_EQ(clicked[1].button, 0x2u);
  EXPECT_FLOAT_EQ(clicked[1].x, 0.25f);
  EXPECT_FLOAT_EQ(clicked[1].y, 1.0f);
  PushButton(SDL_BUTTON_RIGHT, false, 160, 480);
  Frame();
  EXPECT_EQ(state->buttons, 0u);
  EXPECT_TRUE(Events().empty()) << "a release queues nothing";
}

TEST_F(MouseTest, StillCursorQueuesNothingAndKeepsItsChange) {
  float before = state->cursor_x;
  PushMotion(64, 48, 3, 3);
  Frame();
  ASSERT_EQ(Events().size(), 1u);
  float change_x = state->change_x;
  EXPECT_FLOAT_EQ(change_x, 0.1f - before);
  // Frames without motion must not reset change_x to zero; it keeps the value of the last real
  // move.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(Events().empty());
  EXPECT_FLOAT_EQ(state->change_x, change_x);
  EXPECT_FLOAT_EQ(state->cursor_x, 0.1f);
}

TEST_F(MouseTest, WheelAndMotionCountOnceEvenWhenTheBufferOverflows) {
  PushWheel(1.5f);
  Frame();
  // One notch counts 120, so 1.5 notches make 180.
  EXPECT_EQ(state->wheel, 180u);
  std::vector<MOUSE_EVENT> turned = Events();
  ASSERT_EQ(turned.size(), 1u);
  EXPECT_EQ(turned[0].wheel, 180);

  // 40 moves overflow the 16-entry buffer: the immediate state brings what
  // the buffer lost, and nothing twice.
  uint32_t x0 = state->motion_x, y0 = state->motion_y;
  for (int i = 0; i < 40; ++i) PushMotion(100 + i, 100, 1, -2);
  PushWheel(-1.0f);
  Frame();
  EXPECT_EQ(state->motion_x - x0, 40u);
  EXPECT_EQ(static_cast<int32_t>(state->motion_y - y0), -80);
  // The total keeps running across frames: 180 - 120 = 60.
  EXPECT_EQ(state->wheel, 60u);
}

TEST_F(MouseTest, TotalsWrapAroundAndDifferencesStayRight) {
  // Totals are unsigned so that they may wrap: 0xFFFFFFF0 + 32 gives 0x10, and the unsigned
  // difference is still 32. Callers should compare totals by subtraction, not by order.
  state->motion_x = 0xFFFFFFF0u;
  state->motion_y = 0x7FFFFFF0u;  // a signed sum would overflow here
  state->wheel = 0xFFFFFF00u;
  uint32_t x0 = state->motion_x, y0 = state->motion_y, w0 = state->wheel;
  PushMotion(10, 10, 32, 32);
  PushWheel(3.0f);
  Frame();
  EXPECT_EQ(state->motion_x, 0x10u);
  EXPECT_EQ(state->motion_y, 0x80000010u);
  EXPECT_EQ(state->motion_x - x0, 32u);
  EXPECT_EQ(state->motion_y - y0, 32u);
  EXPECT_EQ(state->wheel - w0, 360u);
}

TEST_F(MouseTest, BackgroundWindowAndMissingWindow) {
  PushButton(SDL_BUTTON_MIDDLE, true, 10, 10);
  Frame();
  EXPECT_EQ(state->buttons, 0x4u);
  // The middle button is still down when focus goes. Its release is never pushed, yet the buttons
  // must read 0 after reacquiring.
  PushFocus(false);
  Frame();
  EXPECT_EQ(state->not_acquired, 1);
  EXPECT_EQ(state->present, 1);
  PushMotion(20, 20, 7, 7);
  uint32_t x0 = state->motion_x;
  Frame();
  EXPECT_EQ(state->motion_x, x0) << "motion in the background is not the game's";
  PushFocus(true);
  Frame();
  Frame();
  EXPECT_EQ(state->not_acquired, 0);
  EXPECT_EQ(state->buttons, 0u);

  // No device is made while the game window does not exist.
  Controller_GetMouseInitHook().Shutdown();
  Controller_GetMouseInitHook().Init();
  state = Controller_GetMouse();
  // Cleared before the first frame after Init, so the device has not been created yet when the
  // window is found missing.
  Util_GetBootModuleData()->game_window = nullptr;
  Frame();
  EXPECT_EQ(state->present, 0);
  EXPECT_EQ(state->not_acquired, 1);
  Util_GetBootModuleData()->game_window = PlatformWindow_GetHandle();
  Frame();
  EXPECT_EQ(Controller_IsMousePresent(), 1);
}

}  // namespace mouse_test
