// The system keyboard as one device, in place of the system's keyboard
// device, key-state and accessibility calls (SDL2).
//
// The device keeps a 256-byte state indexed by the direct-input key codes
// (0x80 down), made from the windowing system's key events through a table
// from SDL scancodes to those codes, and a buffer of key changes for
// buffered reads. Key repeats of the windowing system are not changes and
// are never buffered. While the device is not acquired nothing is buffered;
// when the window loses the focus every key reads up.
//
// Lock toggles come from the windowing system's modifier state. The
// accessibility records (sticky, toggle and filter keys) are kept in
// memory: the desktop offers no such settings to this program and is never
// changed; they start with every feature and hot key off.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "platform/input_device.h"

struct PLATFORM_KEYBOARD;

// The one keyboard device, or null when there is none. Release ends it;
// buffered data is dropped.
PLATFORM_KEYBOARD* PlatformKeyboard_CreateDevice();
void PlatformKeyboard_ReleaseDevice(PLATFORM_KEYBOARD* device);
// Buffered entries kept (0 buffers nothing); later changes overflow.
int32_t PlatformKeyboard_SetBufferSize(PLATFORM_KEYBOARD* device, uint32_t entries);
// Needs the game window (the handle of platform/window.h); flags as in
// platform/input_device.h.
int32_t PlatformKeyboard_SetCooperativeLevel(PLATFORM_KEYBOARD* device, void* window, uint32_t flags);
// OK, FALSE when acquired already, ERR_OTHERAPPHASPRIO without the focus,
// ERR_INVALIDPARAM before the cooperative level is set.
int32_t PlatformKeyboard_Acquire(PLATFORM_KEYBOARD* device);
int32_t PlatformKeyboard_Unacquire(PLATFORM_KEYBOARD* device);
// The 256-byte state. ERR_INPUTLOST once after the focus went, then
// ERR_NOTACQUIRED while not acquired.
int32_t PlatformKeyboard_GetDeviceState(PLATFORM_KEYBOARD* device, uint8_t* state, uint32_t size);
// Takes up to *count buffered changes, oldest first, and sets *count to the
// number taken. FALSE when changes were lost to an overflow since the last
// read (the overflow is then cleared); errors as GetDeviceState.
int32_t PlatformKeyboard_GetDeviceData(PLATFORM_KEYBOARD* device, PLATFORM_INPUT_DATA* data, uint32_t* count);

// Typed characters: the windowing system's text input (UTF-8) as UTF-16
// units, and Escape 27, Backspace 8, Enter 13 and Delete 127 from their
// key presses, in the order typed (at most 64 wait; later ones are lost).
// ReadChar takes the oldest, 0 when none waits; Flush drops them all.
char16_t PlatformKeyboard_ReadChar();
void PlatformKeyboard_FlushChars();

// The lock toggles of the windowing system's modifier state, each 0 or 1.
void PlatformKeyboard_GetLockToggles(int32_t* caps, int32_t* num, int32_t* scroll);

// The direct-input key code of an SDL scancode; 0 for none.
uint8_t PlatformKeyboard_ScancodeToKeyCode(int32_t scancode);

// Accessibility records, laid out as the system's.
struct PLATFORM_STICKY_KEYS {
  uint32_t size;  // 8
  uint32_t flags;
};
struct PLATFORM_TOGGLE_KEYS {
  uint32_t size;  // 8
  uint32_t flags;
};
struct PLATFORM_FILTER_KEYS {
  uint32_t size;  // 24
  uint32_t flags;
  uint32_t wait_ms;
  uint32_t delay_ms;
  uint32_t repeat_ms;
  uint32_t bounce_ms;
};
static_assert(sizeof(PLATFORM_STICKY_KEYS) == 8, "sticky keys record");
static_assert(sizeof(PLATFORM_TOGGLE_KEYS) == 8, "toggle keys record");
static_assert(sizeof(PLATFORM_FILTER_KEYS) == 24, "filter keys record");

// 1 when read or written; 0 for a null record.
int PlatformKeyboard_GetStickyKeys(PLATFORM_STICKY_KEYS* keys);
int PlatformKeyboard_SetStickyKeys(const PLATFORM_STICKY_KEYS* keys);
int PlatformKeyboard_GetToggleKeys(PLATFORM_TOGGLE_KEYS* keys);
int PlatformKeyboard_SetToggleKeys(const PLATFORM_TOGGLE_KEYS* keys);
int PlatformKeyboard_GetFilterKeys(PLATFORM_FILTER_KEYS* keys);
int PlatformKeyboard_SetFilterKeys(const PLATFORM_FILTER_KEYS* keys);

// For tests: whether a keyboard is attached (a desktop always has one).
// Detaching releases nothing; it makes creation fail.
void PlatformKeyboard_SetAttached(int32_t attached);
