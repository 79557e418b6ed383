// The system mouse as one device, in place of the system's mouse device
// and cursor calls (SDL2).
//
// Motion arrives in device counts, the wheel in units of 120 a notch, and
// buttons 0 to 7 (left, right, middle, the two side buttons, then any
// further ones). Each change is buffered for buffered reads; the immediate
// state reports the buttons down now and the motion and wheel that no
// buffered read has taken since the last immediate read (what an overflow
// lost), so that a reader summing both counts every movement once.
//
// The cursor is kept in window coordinates as the last event gave it; it
// may lie outside the window. Acquisition follows the window's input
// focus as for the keyboard (platform/input_device.h).
//
// Main thread only.
#pragma once
#include <cstdint>

#include "platform/input_device.h"

struct PLATFORM_MOUSE;

// The immediate state, laid out as the system's extended mouse state.
struct PLATFORM_MOUSE_STATE {
  int32_t x;
  int32_t y;
  int32_t wheel;
  uint8_t buttons[8];  // 0x80 down
};
static_assert(sizeof(PLATFORM_MOUSE_STATE) == 20, "extended mouse state");

constexpr uint32_t PLATFORM_MOUSE_OFFSET_X = 0;
constexpr uint32_t PLATFORM_MOUSE_OFFSET_Y = 4;
constexpr uint32_t PLATFORM_MOUSE_OFFSET_WHEEL = 8;
constexpr uint32_t PLATFORM_MOUSE_OFFSET_BUTTON0 = 12;

// The one mouse, or null when there is none.
PLATFORM_MOUSE* PlatformMouse_CreateDevice();
void PlatformMouse_ReleaseDevice(PLATFORM_MOUSE* device);
int32_t PlatformMouse_SetBufferSize(PLATFORM_MOUSE* device, uint32_t entries);
int32_t PlatformMouse_SetCooperativeLevel(PLATFORM_MOUSE* device, void* window, uint32_t flags);
// 1 when the device has the object at that state offset: an ordinary
// mouse of five buttons and a wheel, as the windowing system does not say.
int32_t PlatformMouse_HasObject(PLATFORM_MOUSE* device, uint32_t offset);
// Results as for the keyboard (platform/keyboard.h). Poll gives FALSE while
// acquired (nothing to poll).
int32_t PlatformMouse_Acquire(PLATFORM_MOUSE* device);
int32_t PlatformMouse_Unacquire(PLATFORM_MOUSE* device);
int32_t PlatformMouse_Poll(PLATFORM_MOUSE* device);
int32_t PlatformMouse_GetDeviceState(PLATFORM_MOUSE* device, PLATFORM_MOUSE_STATE* state);
int32_t PlatformMouse_GetDeviceData(PLATFORM_MOUSE* device, PLATFORM_INPUT_DATA* data, uint32_t* count);
// Drops every buffered change.
void PlatformMouse_FlushDeviceData(PLATFORM_MOUSE* device);

// The cursor in the game window's client coordinates; 0 when no window
// exists.
int PlatformMouse_GetCursorPos(int32_t* x, int32_t* y);

// For tests: whether a mouse is attached.
void PlatformMouse_SetAttached(int32_t attached);
