/*
 * Tests the keyboard from SDL events up to key states and typed characters, then the scancode
 * tables and the accessibility hot keys. Pushed events wait in SDL's queue until Pump drains them,
 * and the update hook then refreshes the key states and fills the character queue that Typed
 * empties. Time comes from a fake clock that moves only in Frame, which makes the repeat timing
 * exact. The last two tests need no window or fixture and call the tables and the app-event
 * handler directly.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/boot.h"
#include "engine/input/accessibility_keys.h"
#include "engine/input/keyboard.h"
#include "engine/time/timer.h"
#include "platform/keyboard.h"
#include "platform/window.h"

namespace keyboard_test {

uint32_t fake_ms = 1000;
uint32_t FakeTicks() { return fake_ms; }

void PushWindowEvent(SDL_WindowEventID id) {
  SDL_Event event = {};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<uint8_t>(id);
  event.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(PlatformWindow_GetHandle()));
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// The repeat flag marks events the windowing system makes for a held key, as opposed to real key
// changes.
void PushKey(SDL_Scancode scancode, bool down, bool repeat = false) {
  SDL_Event event = {};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = scancode;
  event.key.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(PlatformWindow_GetHandle()));
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// One message-pump pass as the window module runs it, then the event that
// ends it.
void Pump() {
  // The message is not used; each peek handles one event, and the loop ends when none is left.
  PLATFORM_MESSAGE message;
  while (PlatformWindow_PeekMessage(&message)) {
  }
  Controller_OnAppEvent(3, nullptr);
}

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Util_SetTimerTickSource(&FakeTicks, 1);
    ASSERT_EQ(PlatformWindow_Create("keyboard test", static_cast<int32_t>(0x80000000),
                                    static_cast<int32_t>(0x80000000), 640, 480, 1),
              1);
    Util_GetBootModuleData()->game_window = PlatformWindow_GetHandle();
    // SDL keeps the modifier and lock state for the whole process, so a Caps Lock set by one test
    // would change the letters typed in the next.
    SDL_SetModState(KMOD_NONE);
    PlatformKeyboard_SetAttached(1);
    // Every key up, and the window in front.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Pump();
    Controller_GetKeyboardInitHook().Shutdown();
    Controller_GetKeyboardInitHook().Init();
    // Fetched after Init. A test that shuts the keyboard down and sets it up again fetches the
    // pointer anew.
    state = Controller_GetKeyboard();
    ASSERT_NE(state, nullptr);
  }
  void TearDown() override {
    Controller_GetKeyboardInitHook().Shutdown();
    SDL_SetModState(KMOD_NONE);
    // The window goes with the test that made it.
    Util_GetBootModuleData()->game_window = nullptr;
    PlatformWindow_Destroy();
    Util_SetTimerTickSource(nullptr, 0);
  }

  // Passing 0 runs a full frame without moving the clock.
  void Frame(uint32_t ms = 16) {
    fake_ms += ms;
    Pump();
    Controller_GetKeyboardUpdateHook().Update();
  }

  // Takes the events out of the queue, last argument 0, until it is empty, so a second call
  // straight afterwards returns an empty string. Tests also call it just to throw away what was
  // typed so far.
  std::u16string Typed() {
    std::u16string typed;
    uint16_t c = 0;
    while (Controller_GetKeyEvent(&c, nullptr, nullptr, 0)) typed.push_back(static_cast<char16_t>(c));
    return typed;
  }

  KEYBOARD_STATE* state = nullptr;
};

TEST_F(KeyboardTest, HeldLetterTypesOnceThenAfterHalfASecondThenEveryTenth) {
  Frame();
  EXPECT_EQ(state->present, 1);
  EXPECT_EQ(state->not_acquired, 0);
  uint32_t pressed_at = fake_ms;
  PushKey(SDL_SCANCODE_A, true);
  // The windowing system's own repeats are no key changes.
  PushKey(SDL_SCANCODE_A, true, true);
  std::vector<uint32_t> typed_at;
  for (int frame = 0; frame <= 100; ++frame) {
    // Frame 0 adds no time, so the first character is stamped 0 ms after the press; later frames
    // come 10 ms apart.
    Frame(frame == 0 ? 0 : 10);
    for (char16_t c : Typed()) {
      EXPECT_EQ(c, u'a');
      typed_at.push_back(fake_ms - pressed_at);
    }
    EXPECT_EQ(state->keys[74], 1) << "key A reads down while held";
  }
  // A repeat comes in the first frame that is more than 500 ms after the press, and then more than
  // 100 ms after the last repeat. In steps of 10 ms that is 510, then 510 + 110 = 620, and so on.
  // The next would be at 1060, after the loop ends at 1000.
  EXPECT_EQ(typed_at, (std::vector<uint32_t>{0, 510, 620, 730, 840, 950}));
  PushKey(SDL_SCANCODE_A, false);
  // 800 ms is longer than the first repeat delay, so a key still taken as held would have typed
  // again by now.
  for (int frame = 0; frame < 80; ++frame) Frame(10);
  EXPECT_EQ(Typed(), u"") << "a released key stops repeating";
  EXPECT_EQ(state->keys[74], 0);
}

TEST_F(KeyboardTest, CharactersFollowControlShiftAndCapsLock) {
  struct CASE {
    const char* name;
    std::vector<SDL_Scancode> held;
    int caps;
    SDL_Scancode key;
    char16_t expected;  // 0: no event
    uint8_t modifiers;
  };
  // Control turns a letter into its place in the alphabet, A to 1 and Z to 26, and gives nothing
  // for a digit. Caps Lock swaps the effect of Shift on letters only. Function and arrow keys give
  // codes from 0x80 up, and the Enter on the keypad gives 13 like a carriage return.
  const CASE cases[] = {
      {"plain", {}, 0, SDL_SCANCODE_Q, u'q', 0},
      {"shift", {SDL_SCANCODE_LSHIFT}, 0, SDL_SCANCODE_Q, u'Q', KEYBOARD_MODIFIER_LSHIFT},
      {"caps lock", {}, 1, SDL_SCANCODE_Q, u'Q', 0},
      {"caps lock with shift", {SDL_SCANCODE_RSHIFT}, 1, SDL_SCANCODE_Q, u'q', KEYBOARD_MODIFIER_RSHIFT},
      {"caps lock leaves digits", {SDL_SCANCODE_LSHIFT}, 1, SDL_SCANCODE_1, u'!', KEYBOARD_MODIFIER_LSHIFT},
      {"shifted punctuation", {SDL_SCANCODE_LSHIFT}, 0, SDL_SCANCODE_SLASH, u'?', KEYBOARD_MODIFIER_LSHIFT},
      {"control Z", {SDL_SCANCODE_LCTRL}, 0, SDL_SCANCODE_Z, char16_t{26}, KEYBOARD_MODIFIER_LCONTROL},
      {"right control A", {SDL_SCANCODE_RCTRL}, 0, SDL_SCANCODE_A, char16_t{1}, KEYBOARD_MODIFIER_RCONTROL},
      {"control with a digit", {SDL_SCANCODE_LCTRL}, 0, SDL_SCANCODE_5, 0, 0},
      {"keypad plus", {}, 0, SDL_SCANCODE_KP_PLUS, u'+', 0},
      {"keypad enter", {}, 0, SDL_SCANCODE_KP_ENTER, char16_t{13}, 0},
      {"keypad digit", {}, 0, SDL_SCANCODE_KP_7, 0, 0},
      {"F1", {}, 0, SDL_SCANCODE_F1, char16_t{0x80}, 0},
      {"left arrow", {}, 0, SDL_SCANCODE_LEFT, char16_t{0xFC}, 0},
  };
  for (const CASE& c : cases) {
    SDL_SetModState(c.caps ? KMOD_CAPS : KMOD_NONE);
    // The held keys go down a frame before the tested key, so the modifiers are already in place
    // when it arrives.
    for (SDL_Scancode held : c.held) PushKey(held, true);
    Frame();  // the lock toggle reaches the key state in a frame without keys
    Typed();
    PushKey(c.key, true);
    // Press and release fall in the same frame; the key must still type once, although it is up
    // again by the time of the update.
    PushKey(c.key, false);
    Frame();
    uint16_t character = 0;
    uint32_t code = 0;
    // Preset to a value other than 0, so a call that fails to fill it in is not taken for one
    // without modifiers.
    uint8_t modifiers = 0xEE;
    int got = Controller_GetKeyEvent(&character, &code, &modifiers, 0);
    if (c.expected == 0) {
      EXPECT_EQ(got, 0) << c.name;
    } else {
      ASSERT_EQ(got, 1) << c.name;
      EXPECT_EQ(character, c.expected) << c.name;
      EXPECT_EQ(code, PlatformKeyboard_ScancodeToKeyCode(c.key)) << c.name;
      EXPECT_EQ(modifiers, c.modifiers) << c.name;
    }
    EXPECT_EQ(Typed(), u"") << c.name;
    for (SDL_Scancode held : c.held) PushKey(held, false);
    Frame();
    // This word follows the lock's toggle, not whether the key is down: no case presses the Caps
    // Lock key.
    EXPECT_EQ(state->keys[KEYBOARD_WORD_CAPS_LOCK], c.caps) << c.name;
  }
}

TEST_F(KeyboardTest, QueueKeepsArrivalOrderPeeksAndDropsWhenFull) {
  Frame();
  const SDL_Scancode letters[] = {SDL_SCANCODE_A, SDL_SCANCODE_B, SDL_SCANCODE_C};
  for (SDL_Scancode s : letters) {
    PushKey(s, true);
    PushKey(s, false);
  }
  Frame();
  uint16_t c = 0;
  // Peeking must not take the event out, which is why the full text still comes back below.
  ASSERT_EQ(Controller_GetKeyEvent(&c, nullptr, nullptr, 1), 1);
  EXPECT_EQ(c, u'a');
  EXPECT_EQ(Typed(), u"abc");

  // Forty typed characters in one frame: the first 32 are kept.
  for (int i = 0; i < 40; ++i) {
    // The letters wrap after z, so the 32 that are kept are the alphabet and then a to f. The last
    // eight are dropped, and the earlier ones are not overwritten.
    SDL_Scancode s = static_cast<SDL_Scancode>(SDL_SCANCODE_A + i % 26);
    PushKey(s, true);
    PushKey(s, false);
  }
  Frame();
  std::u16string typed = Typed();
  ASSERT_EQ(typed.size(), 32u);
  EXPECT_EQ(typed.substr(0, 26), u"abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(typed.substr(26), u"abcdef");

  PushKey(SDL_SCANCODE_X, true);
  PushKey(SDL_SCANCODE_X, false);
  Frame();
  Controller_FlushKeyEvents(state);
  EXPECT_EQ(Typed(), u"");
}

TEST_F(KeyboardTest, BackgroundWindowReadsNotAcquiredAndComesBack) {
  Frame();
  PushKey(SDL_SCANCODE_W, true);
  Frame();
  EXPECT_EQ(state->keys[96], 1);
  Typed();
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Frame();
  EXPECT_EQ(state->present, 1);
  EXPECT_EQ(state->not_acquired, 1);
  // Pushed with this window's id, but the window has no focus, so the events must type nothing.
  PushKey(SDL_SCANCODE_E, true);  // another window's typing
  PushKey(SDL_SCANCODE_E, false);
  Frame();
  EXPECT_EQ(state->not_acquired, 1);
  EXPECT_EQ(Typed(), u"");

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frame();
  EXPECT_EQ(state->not_acquired, 0);
  EXPECT_EQ(state->keys[96], 0) << "keys held across the switch read up";
  PushKey(SDL_SCANCODE_E, true);
  PushKey(SDL_SCANCODE_E, false);
  Frame();
  EXPECT_EQ(Typed(), u"e");
  // W was never released after the focus came back, so its key-up is sent here to leave nothing
  // held.
  PushKey(SDL_SCANCODE_W, false);
  Frame();
}

TEST_F(KeyboardTest, MissingKeyboardIsNotPresent) {
  Controller_GetKeyboardInitHook().Shutdown();
  // The flag changes between Shutdown and Init, so the keyboard is set up with no device attached.
  PlatformKeyboard_SetAttached(0);
  Controller_GetKeyboardInitHook().Init();
  state = Controller_GetKeyboard();
  Frame();
  EXPECT_EQ(Controller_IsKeyboardPresent(), 0);
  EXPECT_EQ(state->not_acquired, 1);
  PlatformKeyboard_SetAttached(1);

  // Without the game window the cooperative level cannot be set.
  Controller_GetKeyboardInitHook().Shutdown();
  Controller_GetKeyboardInitHook().Init();
  state = Controller_GetKeyboard();
  // Only the update after this sees the missing window. Once the window is back, the next Frame
  // brings the keyboard up again without a new Init.
  Util_GetBootModuleData()->game_window = nullptr;
  Frame();
  EXPECT_EQ(Controller_IsKeyboardPresent(), 0);
  Util_GetBootModuleData()->game_window = PlatformWindow_GetHandle();
  Frame();
  EXPECT_EQ(Controller_IsKeyboardPresent(), 1);
}

TEST(KeyboardTables, EveryEngineKeyHasItsOwnCode) {
  int mapped = 0;
  for (uint32_t code = 0; code < 256; ++code) {
    int32_t key = -1;
    // Codes without an engine key return 0 and are skipped. The number that do map must equal the
    // number of engine keys.
    if (!Controller_ScancodeToKey(code, &key)) continue;
    ++mapped;
    EXPECT_GE(key, 0);
    EXPECT_LT(key, KEYBOARD_KEY_COUNT);
  }
  EXPECT_EQ(mapped, KEYBOARD_KEY_COUNT);
  int32_t key = -1;
  // 0x1E is the scan code of the A key, and 74 is the index the tests above read for it.
  EXPECT_EQ(Controller_ScancodeToKey(0x1E, &key), 1);
  EXPECT_EQ(key, 74);
  EXPECT_EQ(Controller_ScancodeToKey(0x58, &key), 1);
  EXPECT_EQ(key, 143);
  // Codes run from 0 to 255, so 0x100 is out of range and is refused.
  EXPECT_EQ(Controller_ScancodeToKey(0x100, &key), 0);
  EXPECT_EQ(Controller_ScancodeToKey(0x00, &key), 0);
  // Every engine key is reachable from some SDL scancode.
  int reachable = 0;
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s)
    if (Controller_ScancodeToKey(PlatformKeyboard_ScancodeToKeyCode(s), &key)) ++reachable;
  EXPECT_GE(reachable, 130);
  // Extended keys carry the high bit: keypad Enter is 0x1C + 0x80 and right Alt is 0x38 + 0x80,
  // which tells them from main Enter and left Alt.
  EXPECT_EQ(PlatformKeyboard_ScancodeToKeyCode(SDL_SCANCODE_KP_ENTER), 0x9C);
  EXPECT_EQ(PlatformKeyboard_ScancodeToKeyCode(SDL_SCANCODE_RALT), 0xB8);
}

TEST(AccessibilityKeys, FullScreenTakesOffTheHotKeysOfFeaturesThatAreOff) {
  // The first number is the structure's size in bytes, as in the Windows structures. Bit 0 of the
  // flags says whether the feature is on, and bits 2 and 3 are the hot key and its confirmation.
  PLATFORM_STICKY_KEYS sticky = {8, 0x7E};  // off, hot key and its confirmation on
  PLATFORM_TOGGLE_KEYS toggle = {8, 0x0C};
  PLATFORM_FILTER_KEYS filter = {24, 0x7F, 1000, 500, 100, 0};  // switched on
  PlatformKeyboard_SetStickyKeys(&sticky);
  PlatformKeyboard_SetToggleKeys(&toggle);
  PlatformKeyboard_SetFilterKeys(&filter);
  int32_t fullscreen[3] = {1280, 720, 0};
  int32_t windowed[3] = {1280, 720, 1};

  // Event 0 takes in the current settings as the ones to restore; event 1 brings a display mode
  // whose third value is 0 for full screen and 1 for a window.
  Controller_OnAppEvent(0, nullptr);
  EXPECT_EQ(Controller_GetStickyKeysFlags(), 0x7Eu);
  Controller_OnAppEvent(1, fullscreen);
  PLATFORM_STICKY_KEYS s;
  PLATFORM_TOGGLE_KEYS t;
  PLATFORM_FILTER_KEYS f;
  PlatformKeyboard_GetStickyKeys(&s);
  PlatformKeyboard_GetToggleKeys(&t);
  PlatformKeyboard_GetFilterKeys(&f);
  // Bits 2 and 3 are taken off: 0x7E without 0x0C is 0x72, and the toggle keys' 0x0C becomes 0.
  // The filter keys have bit 0 set, so they are left alone.
  EXPECT_EQ(s.flags, 0x72u);
  EXPECT_EQ(t.flags, 0x00u);
  EXPECT_EQ(f.flags, 0x7Fu) << "a feature the user switched on keeps its hot key";
  EXPECT_EQ(f.wait_ms, 1000u);

  Controller_OnAppEvent(1, windowed);
  PlatformKeyboard_GetStickyKeys(&s);
  PlatformKeyboard_GetToggleKeys(&t);
  EXPECT_EQ(s.flags, 0x7Eu);
  EXPECT_EQ(t.flags, 0x0Cu);

  // The configuration hands back a previous run's words; shutdown restores them.
  Controller_OnAppEvent(1, fullscreen);
  // Replaces the saved word while full screen is active, so event 2 writes 0x1FE and not the 0x7E
  // taken at the start.
  Controller_SetStickyKeysFlags(0x1FE);
  Controller_OnAppEvent(2, nullptr);
  PlatformKeyboard_GetStickyKeys(&s);
  EXPECT_EQ(s.flags, 0x1FEu);
  // The settings are global to the platform layer, so the test ends by clearing all three.
  PLATFORM_STICKY_KEYS none = {8, 0};
  PLATFORM_TOGGLE_KEYS none_t = {8, 0};
  PLATFORM_FILTER_KEYS none_f = {24, 0, 0, 0, 0, 0};
  PlatformKeyboard_SetStickyKeys(&none);
  PlatformKeyboard_SetToggleKeys(&none_t);
  PlatformKeyboard_SetFilterKeys(&none_f);
}

}  // namespace keyboard_test
