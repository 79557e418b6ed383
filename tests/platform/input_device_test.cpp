/*
 * Feeds made-up SDL events to the platform window and checks what the keyboard device makes of
 * them. Focus and Key only queue events; Pump runs the window's message loop, which lets the
 * window and the keyboard see them, so each step is push, pump, then query. The one test walks
 * through a device's life in order, from the background to focus, overflow, loss of focus and
 * acquiring again, and each part relies on the state left by the one before.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/keyboard.h"
#include "platform/window.h"

namespace input_device_test {

// SDL copies the event into its queue, so passing a local is fine. A result of 1 means it was
// added, not filtered out.
void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

void Focus(bool gained) {
  SDL_Event e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
}

void Key(SDL_Scancode scancode, bool down) {
  SDL_Event e = {};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = scancode;
  Push(e);
}

void Pump() {
  PLATFORM_MESSAGE message;
  while (PlatformWindow_PeekMessage(&message)) {
  }
}

TEST(PlatformKeyboard, ForegroundOnlyBufferedWithOverflowReported) {
  // Must come before the window is made, as SDL picks its video driver at start-up; the dummy
  // driver needs no display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(PlatformWindow_Create("input test", 0, 0, 320, 200, 1), 1);
  Focus(false);
  Pump();
  PLATFORM_KEYBOARD* k = PlatformKeyboard_CreateDevice();
  ASSERT_NE(k, nullptr);
  ASSERT_EQ(PlatformKeyboard_SetBufferSize(k, 4), PLATFORM_INPUT_OK);
  EXPECT_EQ(PlatformKeyboard_Acquire(k), PLATFORM_INPUT_ERR_INVALIDPARAM) << "no cooperative level yet";
  EXPECT_EQ(PlatformKeyboard_SetCooperativeLevel(k, nullptr, 0x16), PLATFORM_INPUT_ERR_INVALIDPARAM);
  ASSERT_EQ(PlatformKeyboard_SetCooperativeLevel(k, PlatformWindow_GetHandle(), 0x16), PLATFORM_INPUT_OK);
  EXPECT_EQ(PlatformKeyboard_Acquire(k), PLATFORM_INPUT_ERR_OTHERAPPHASPRIO) << "the window is in the background";
  Focus(true);
  Pump();
  EXPECT_EQ(PlatformWindow_HasInputFocus(), 1);
  ASSERT_EQ(PlatformKeyboard_Acquire(k), PLATFORM_INPUT_OK);
  EXPECT_EQ(PlatformKeyboard_Acquire(k), PLATFORM_INPUT_FALSE);

  // Six changes into four entries: the oldest four are kept, the read
  // says that some were lost, once.
  Key(SDL_SCANCODE_A, true);
  Key(SDL_SCANCODE_A, true);  // no change
  Key(SDL_SCANCODE_A, false);
  Key(SDL_SCANCODE_B, true);
  Key(SDL_SCANCODE_B, false);
  Key(SDL_SCANCODE_C, true);
  Key(SDL_SCANCODE_C, false);
  Pump();
  PLATFORM_INPUT_DATA data[8];
  // Goes in as the room in the array and comes back as the number of entries, so it is set again
  // before the next read.
  uint32_t count = 8;
  EXPECT_EQ(PlatformKeyboard_GetDeviceData(k, data, &count), PLATFORM_INPUT_FALSE);
  ASSERT_EQ(count, 4u);
  EXPECT_EQ(data[0].offset, 0x1Eu);
  EXPECT_EQ(data[0].data, 0x80u);
  EXPECT_EQ(data[1].data, 0u);
  // The kept entries are A down, A up, B down and B up. The repeated press of A took no entry, and
  // both changes of C were dropped.
  EXPECT_EQ(data[3].offset, 0x30u);
  count = 8;
  EXPECT_EQ(PlatformKeyboard_GetDeviceData(k, data, &count), PLATFORM_INPUT_OK);
  EXPECT_EQ(count, 0u);
  uint8_t state[256];
  ASSERT_EQ(PlatformKeyboard_GetDeviceState(k, state, sizeof state), PLATFORM_INPUT_OK);
  // The key table follows changes that the full buffer dropped; otherwise C would still read as
  // held.
  EXPECT_EQ(state[0x2E], 0) << "C went up again";

  // Losing the focus loses the acquisition and every held key.
  Key(SDL_SCANCODE_D, true);
  Pump();
  ASSERT_EQ(PlatformKeyboard_GetDeviceState(k, state, sizeof state), PLATFORM_INPUT_OK);
  EXPECT_EQ(state[0x20], 0x80);
  Focus(false);
  Pump();
  // The loss is reported once, and from then on the device simply counts as not acquired.
  EXPECT_EQ(PlatformKeyboard_GetDeviceState(k, state, sizeof state), PLATFORM_INPUT_ERR_INPUTLOST);
  EXPECT_EQ(PlatformKeyboard_GetDeviceState(k, state, sizeof state), PLATFORM_INPUT_ERR_NOTACQUIRED);
  Focus(true);
  Pump();
  ASSERT_EQ(PlatformKeyboard_Acquire(k), PLATFORM_INPUT_OK);
  ASSERT_EQ(PlatformKeyboard_GetDeviceState(k, state, sizeof state), PLATFORM_INPUT_OK);
  // D was never released by an event, so its 0x80 must have been cleared when the focus went.
  EXPECT_EQ(state[0x20], 0);
  PlatformKeyboard_ReleaseDevice(k);
}

}  // namespace input_device_test
