// What the keyboard and the mouse devices share, in place of the system's
// direct-input device calls: their result codes and the buffered data
// record. The devices are fed by the window's message pump
// (platform/window.h) from the windowing system's events, so they see
// exactly what the pump has taken; nothing is read behind its back.
//
// A device works in the foreground only: it can be acquired while the game
// window has the input focus, and it loses its acquisition (and its
// buffered data) when the focus goes. Main thread only.
#pragma once
#include <cstdint>

// Results, as the device calls of the system give them.
constexpr int32_t PLATFORM_INPUT_OK = 0;
constexpr int32_t PLATFORM_INPUT_FALSE = 1;  // acquired already; buffer overflowed; nothing to poll
constexpr int32_t PLATFORM_INPUT_ERR_OTHERAPPHASPRIO = static_cast<int32_t>(0x80070005u);
constexpr int32_t PLATFORM_INPUT_ERR_NOTACQUIRED = static_cast<int32_t>(0x8007000Cu);
constexpr int32_t PLATFORM_INPUT_ERR_INPUTLOST = static_cast<int32_t>(0x8007001Eu);
constexpr int32_t PLATFORM_INPUT_ERR_UNPLUGGED = static_cast<int32_t>(0x80040209u);
constexpr int32_t PLATFORM_INPUT_ERR_INVALIDPARAM = static_cast<int32_t>(0x80070057u);

// Cooperative flags.
constexpr uint32_t PLATFORM_INPUT_EXCLUSIVE = 0x1;
constexpr uint32_t PLATFORM_INPUT_NONEXCLUSIVE = 0x2;
constexpr uint32_t PLATFORM_INPUT_FOREGROUND = 0x4;
constexpr uint32_t PLATFORM_INPUT_BACKGROUND = 0x8;
constexpr uint32_t PLATFORM_INPUT_NOWINKEY = 0x10;

// One buffered change: the keyboard gives the key code as offset, the
// mouse its field offset (0 x, 4 y, 8 wheel, 12 + b button b). data is the
// relative amount of an axis or 0x80 for a key or button that went down.
struct PLATFORM_INPUT_DATA {
  uint32_t offset;
  uint32_t data;
};
