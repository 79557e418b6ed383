/*
 * Checks that the keyboard and the mouse together act as one controller on port 0. The helpers
 * push SDL events; Pump drains them through the window module, the two update hooks bring the
 * device states up to date, and Controller_UpdateAll turns those states into buttons and axes.
 * Frame runs that chain once and moves the fake clock and frame number on, so a pushed event has
 * no effect on the port until a Frame follows it. The config store, the attached flags and the
 * keyboard/mouse mode are global, so what a test changes there has to be put back.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/boot.h"
#include "engine/input/controller.h"
#include "engine/input/controller_config.h"
#include "engine/input/keyboard.h"
#include "engine/input/keyboard_mouse_controller.h"
#include "engine/input/mouse.h"
#include "engine/time/timer.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/pad.h"
#include "platform/window.h"

namespace keyboard_mouse_controller_test {

constexpr uint32_t Bit(int b) { return 1u << b; }

uint32_t fake_ms = 1000;
uint32_t FakeTicks() { return fake_ms; }
// The controllers read this through SERVICES. A test that calls Controller_UpdateAll without Frame
// must raise it by hand to get a new frame.
uint32_t frame = 0;
uint32_t FrameNumber() { return frame; }
const KZCONTROLLER_SERVICES SERVICES = {&FrameNumber, &Controller_GetKeyboardNotAcquired,
                                        &Controller_CreateKeyboardMouseHub};

Uint32 WindowId() { return SDL_GetWindowID(static_cast<SDL_Window*>(PlatformWindow_GetHandle())); }

// SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it and a
// negative value is an error. The ASSERT macro needs a function that returns void.
void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

void Focus(bool gained) {
  SDL_Event e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  e.window.windowID = WindowId();
  Push(e);
}

void Key(SDL_Scancode scancode, bool down) {
  SDL_Event e = {};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = scancode;
  e.key.windowID = WindowId();
  Push(e);
}

// One notch counts as 120 units in the wheel total. The fraction travels in preciseY, since y is
// cut to a whole number: 0.5 becomes 0 there.
void Wheel(float notches) {
  SDL_Event e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = WindowId();
  e.wheel.preciseY = notches;
  e.wheel.y = static_cast<Sint32>(notches);
  Push(e);
}

void Motion(int32_t x, int32_t y, int32_t dx, int32_t dy) {
  SDL_Event e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = WindowId();
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  Push(e);
}

// Writes the code that an engine key stands for in config block 0. Codes 1, 3 and 5 in SetUp drive
// inputs 39, 41 and 43, which is the code plus 38.
void SetKeyCode(int32_t key, int32_t code) {
  Controller_GetConfigStore()->blocks[0].keys[key] = static_cast<uint32_t>(code);
}

// Engine key numbers, used as indexes into the block's keys; they are not SDL scancodes.
constexpr int32_t kKeyA = 74, kKeyD = 77, kKeyZero = 64, kKeyLeft = 128, kKeyUp = 130;

class KeyboardMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this when its video part starts, so it has to be set before the window is created.
    // The dummy driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    Util_SetTimerTickSource(&FakeTicks, 1);
    ASSERT_EQ(PlatformWindow_Create("keyboard and mouse test", static_cast<int32_t>(0x80000000),
                                    static_cast<int32_t>(0x80000000), 640, 480, 1),
              1);
    Util_GetBootModuleData()->game_window = PlatformWindow_GetHandle();
    PlatformKeyboard_SetAttached(1);
    PlatformMouse_SetAttached(1);
    // Losing and then regaining focus lets go of keys left down by an earlier test and ends with
    // the window in front.
    Focus(false);
    Focus(true);
    Pump();
    // With the block zeroed, the five keys set below are the only ones given a code, so the exact
    // button masks in the tests hold.
    std::memset(&Controller_GetConfigStore()->blocks[0], 0, sizeof(CONTROLLER_CONFIG));
    Controller_GetConfigStore()->current_block = 0;
    SetKeyCode(kKeyA, 1);     // input 39: buttons 16 and 26, axis 0 at -1
    SetKeyCode(kKeyLeft, 1);  // the same code on a second key
    SetKeyCode(kKeyD, 3);     // input 41: buttons 17 and 27, axis 0 at +1
    SetKeyCode(kKeyZero, 5);  // input 43: button 14
    SetKeyCode(kKeyUp, 24);   // hat up: buttons 10 and 24
    Restart();
    Controller_SetServices(&SERVICES);
    Controller_Start();
    // The port is checked after two frames, and with no buttons down, so each test starts from a
    // connected and idle device.
    Frame();
    Frame();
    ASSERT_EQ(Controller_GetPortKind(0), CONTROLLER_PORT_KIND_KEYBOARD_MOUSE);
    ASSERT_EQ(Controller_IsPortConnected(0), 1);
    ASSERT_EQ(Controller_GetButtons(0), 0u);
  }
  void TearDown() override {
    // The controllers stop before their services are taken away, and both device hooks shut down
    // before the window they were set up with is destroyed.
    Controller_Stop();
    Controller_SetServices(nullptr);
    PlatformPad_Shutdown();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Controller_GetKeyboardInitHook().Shutdown();
    Controller_GetMouseInitHook().Shutdown();
    std::memset(&Controller_GetConfigStore()->blocks[0], 0, sizeof(CONTROLLER_CONFIG));
    PlatformKeyboard_SetAttached(1);
    PlatformMouse_SetAttached(1);
    Util_SetTimerTickSource(nullptr, 0);
    // The window goes with the test that made it.
    Util_GetBootModuleData()->game_window = nullptr;
    PlatformWindow_Destroy();
  }

  // Tears both devices down and sets them up again. A test that changes an attached flag does this
  // afterwards, so that the hooks start with the new flag.
  static void Restart() {
    Controller_GetKeyboardInitHook().Shutdown();
    Controller_GetMouseInitHook().Shutdown();
    Controller_GetKeyboardInitHook().Init();
    Controller_GetMouseInitHook().Init();
  }
  static void Pump() {
    PLATFORM_MESSAGE message;
    // The body is empty because peeking does the work: the loop runs until no message is left.
    while (PlatformWindow_PeekMessage(&message)) {
    }
    Controller_OnAppEvent(3, nullptr);
  }
  // One frame in the program's order: messages, the device hooks, then the
  // controllers.
  static void Frame() {
    fake_ms += 16;
    ++frame;
    Pump();
    Controller_GetKeyboardUpdateHook().Update();
    Controller_GetMouseUpdateHook().Update();
    Controller_UpdateAll();
  }
  // The cast holds only while port 0 has a keyboard/mouse controller, which SetUp asserts before a
  // test body runs.
  static KZCONTROLLER_KEYBOARD_MOUSE* Device() {
    return static_cast<KZCONTROLLER_KEYBOARD_MOUSE*>(Controller_GetPort(0)->controller);
  }
};

TEST_F(KeyboardMouseTest, KeysDriveTheirInputsAndTwoKeysOnOneCodeActAsOne) {
  EXPECT_EQ(Controller_GetDeviceKind(0), CONTROLLER_KIND_KEYBOARD_MOUSE);
  EXPECT_EQ(std::u16string(Controller_GetDeviceName(0)), u"Keyboard/Mouse");
  EXPECT_EQ(Controller_HasInput(0, 39), 1);
  EXPECT_EQ(Controller_HasInput(0, 31), 1);
  EXPECT_EQ(Controller_HasInput(0, 71), 1);
  EXPECT_EQ(Controller_HasInput(0, 76), 0) << "the sixth mouse button is not there";
  EXPECT_EQ(Controller_HasAxis(0, 54), 1);

  Key(SDL_SCANCODE_A, true);
  Key(SDL_SCANCODE_UP, true);
  Key(SDL_SCANCODE_0, true);
  Frame();
  // One key can set several buttons: A gives 16 and 26, up gives 10 and 24, and 0 gives 14.
  EXPECT_EQ(Controller_GetButtons(0), Bit(16) | Bit(26) | Bit(10) | Bit(24) | Bit(14));
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 0), -1.0f);
  Key(SDL_SCANCODE_UP, false);
  Key(SDL_SCANCODE_0, false);

  // A second key on the same code: the input stays one input.
  Key(SDL_SCANCODE_LEFT, true);
  Frame();
  EXPECT_EQ(Controller_GetButtons(0), Bit(16) | Bit(26));
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 0), -1.0f) << "one input, one axis value";
  Key(SDL_SCANCODE_A, false);
  Frame();
  EXPECT_EQ(Controller_GetButtons(0), Bit(16) | Bit(26)) << "the other key still holds it";
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 0), -1.0f);

  // Opposite keys on one axis cancel.
  Key(SDL_SCANCODE_D, true);
  Frame();
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 0), 0.0f);
  Key(SDL_SCANCODE_LEFT, false);
  Key(SDL_SCANCODE_D, false);
  Frame();
  EXPECT_EQ(Controller_GetButtons(0), 0u);
}

TEST_F(KeyboardMouseTest, WheelGivesWholeNotchesAndCarriesTheRest) {
  // 180 units make one whole notch of 120 and leave 60 for later frames.
  Wheel(1.5f);  // 180 units
  Frame();
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 54), 1.0f);
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 16), 1.0f);
  Frame();
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 54), 0.0f) << "60 units wait for more";
  Wheel(0.5f);
  Frame();
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 54), 1.0f) << "60 carried and 60 new make a notch";
  // The rest keeps its sign: -180 gives -1 notch and leaves -60, and the next -60 completes the
  // second notch.
  Wheel(-1.5f);
  Frame();
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 54), -1.0f) << "truncated toward zero";
  Wheel(-0.5f);
  Frame();
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 54), -1.0f);

  // 1024 units of motion in a frame are full scale, so 512 reads 0.5 and -1024 reads -1.0.
  Motion(320, 240, 512, -1024);
  Frame();
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 52), 0.5f);
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 53), -1.0f);
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 14), 0.5f);
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 12), 0.5f);
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 13), 0.5f);
  // The axes show the motion since the last update, not a position, so a frame without motion
  // reads 0.
  Frame();
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 52), 0.0f);
}

TEST_F(KeyboardMouseTest, DifferencesStayRightWhenTheTotalsWrap) {
  MOUSE_STATE* mouse = Controller_GetMouse();
  KZCONTROLLER_KEYBOARD_MOUSE* device = Device();
  // A long run: the totals are just short of wrapping (and of the signed
  // limit), and the controller has read them.
  mouse->wheel = device->last_wheel = 0xFFFFFF88u;
  // x crosses the signed limit, 0x7FFFFF00 + 512 = 0x80000100, and y wraps past zero to 0x100.
  // Unsigned subtraction gives 512 for both, which is 0.5.
  mouse->motion_x = device->last_motion_x = 0x7FFFFF00u;
  mouse->motion_y = device->last_motion_y = 0xFFFFFF00u;
  Wheel(2.0f);
  Motion(10, 10, 512, 512);
  Frame();
  // 0xFFFFFF88 is 120 short of wrapping, so adding 240 leaves 120, or 0x78. The difference is
  // still 240 units, two notches.
  EXPECT_EQ(mouse->wheel, 0x78u);
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 54), 2.0f);
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 52), 0.5f);
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 53), 0.5f);
  EXPECT_EQ(device->last_wheel, 0x78u);
}

TEST_F(KeyboardMouseTest, BackgroundReadsIdleAndKeepsTheEnableMask) {
  Key(SDL_SCANCODE_0, true);
  Frame();
  EXPECT_EQ(Controller_GetButtons(0), Bit(14));
  Focus(false);
  Frame();
  EXPECT_EQ(Device()->suspended, 1);
  EXPECT_EQ(Controller_GetButtons(0), 0u);
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 12), 0.0f);
  EXPECT_EQ(Controller_IsInputDown(0, 43), 0);
  // Back in front with the key down: it acts at once.
  Focus(true);
  // The key has to be pressed again, because losing the focus let go of it.
  Key(SDL_SCANCODE_0, true);
  Frame();
  Frame();
  EXPECT_EQ(Device()->suspended, 0);
  EXPECT_EQ(Controller_GetButtons(0), Bit(14));
  Key(SDL_SCANCODE_0, false);
  Frame();
}

TEST_F(KeyboardMouseTest, ModeChangeEmptiesBothEventQueues) {
  Key(SDL_SCANCODE_Q, true);
  Key(SDL_SCANCODE_Q, false);
  Motion(100, 100, 1, 1);
  // The pump and hooks run without Controller_UpdateAll, so the events are queued before the
  // controllers see this frame.
  Pump();
  Controller_GetKeyboardUpdateHook().Update();
  Controller_GetMouseUpdateHook().Update();
  // The last argument 1 peeks, so this check leaves the event in the queue for the ones after it.
  ASSERT_EQ(Controller_GetKeyEvent(nullptr, nullptr, nullptr, 1), 1);
  ASSERT_EQ(Controller_GetMouseEvent(nullptr, 1), 1);
  Controller_UpdateAll();  // same mode: the queues stay
  EXPECT_EQ(Controller_GetKeyEvent(nullptr, nullptr, nullptr, 1), 1);
  Controller_SetKeyboardMouseMode(2);
  // A new frame number without a pump or the device hooks: no new events arrive, and the mode
  // change alone accounts for the empty queues.
  ++frame;
  Controller_UpdateAll();
  EXPECT_EQ(Controller_GetKeyEvent(nullptr, nullptr, nullptr, 1), 0);
  EXPECT_EQ(Controller_GetMouseEvent(nullptr, 1), 0);
  // The mode outlives the test, so it goes back to 1 for the ones that follow.
  Controller_SetKeyboardMouseMode(1);
}

TEST_F(KeyboardMouseTest, AMissingDeviceReadsIdleAndBothMissingEmptyThePort) {
  // A mouse without a keyboard: attached, idle.
  Controller_Stop();
  PlatformKeyboard_SetAttached(0);
  Restart();
  Controller_Start();
  Frame();
  Frame();
  ASSERT_EQ(Controller_IsPortConnected(0), 1);
  Wheel(1.0f);
  Frame();
  // One missing device suspends the whole controller: the mouse is attached and its wheel turned,
  // yet the axis stays at 0 while the port still counts as connected.
  EXPECT_EQ(Device()->suspended, 1);
  EXPECT_FLOAT_EQ(Controller_GetAxis(0, 54), 0.0f);

  // Neither: the port empties when the last device goes.
  PlatformMouse_SetAttached(0);
  Controller_GetMouseInitHook().Shutdown();
  Controller_GetMouseInitHook().Init();
  Frame();
  EXPECT_EQ(Controller_IsPortConnected(0), 0);
  EXPECT_EQ(Controller_GetPortKind(0), CONTROLLER_PORT_KIND_KEYBOARD_MOUSE) << "the port keeps its number";
  EXPECT_EQ(std::u16string(Controller_GetDeviceName(0)), u"Unknown Device");
}

}  // namespace keyboard_mouse_controller_test
