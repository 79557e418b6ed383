// The controller map: the stored 4920-byte table that turns the inputs and
// axes of any device into the 30 logical buttons and 17 logical axes of an
// engine controller. It is kept in the settings save, so its layout and
// offsets are a file format.
//
// Inputs 0..92 and axes 0..60 are one numbering for every device:
//   inputs 0-29 the logical buttons (input k always yields bit k), 30 none,
//   31-34 / 35-38 hat 0 / hat 1 up, down, right, left, 39-70 joystick
//   buttons 0-31 (keyboard codes 1-20 land on 39-58), 71-78 mouse buttons,
//   79-92 pad d-pad up, down, left, right, start, back, left thumb, right
//   thumb, left shoulder, right shoulder, A, B, X, Y;
//   axes 0-16 the logical axes, 17 none, 18-23 joystick X, Y, Z, rotation
//   X, Y, Z, 24-47 the further joystick values, 48-49 sliders, 50-54 mouse
//   cursor x, y, motion x, y, wheel, 55-56 pad triggers, 57-60 pad sticks.
// The default maps give the logical buttons and axes one meaning that the
// game relies on (0 start, 1 back, 2 A ... 24-27 menu up, down, left,
// right, 28-29 mouse buttons; axes 0-3 sticks, 4-5 triggers, 6-11 button
// pressures, 12-16 cursor, motion and wheel).
//
// The default maps are constant tables built into whole maps at compile
// time; only their two repeat fields, which are in ticks of the machine's
// timer, are filled at run time (Controller_FillMapRepeatTimes).
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t CONTROLLER_BUTTON_COUNT = 30;
constexpr int32_t CONTROLLER_INPUT_COUNT = 93;
constexpr int32_t CONTROLLER_AXIS_COUNT = 61;
constexpr int32_t CONTROLLER_LOGICAL_AXIS_COUNT = 17;
constexpr int32_t CONTROLLER_INPUT_NONE = 30;
constexpr int32_t CONTROLLER_AXIS_NONE = 17;

// First inputs and axes of each device family.
constexpr int32_t CONTROLLER_INPUT_HAT0 = 31;
constexpr int32_t CONTROLLER_INPUT_HAT1 = 35;
constexpr int32_t CONTROLLER_INPUT_JOYSTICK_BUTTON0 = 39;
constexpr int32_t CONTROLLER_INPUT_MOUSE_BUTTON0 = 71;
constexpr int32_t CONTROLLER_INPUT_PAD_FIRST = 79;
constexpr int32_t CONTROLLER_AXIS_JOYSTICK_X = 18;
constexpr int32_t CONTROLLER_AXIS_JOYSTICK_EXTRA0 = 24;
constexpr int32_t CONTROLLER_AXIS_JOYSTICK_SLIDER0 = 48;
constexpr int32_t CONTROLLER_AXIS_MOUSE_CURSOR_X = 50;
constexpr int32_t CONTROLLER_AXIS_MOUSE_CURSOR_Y = 51;
constexpr int32_t CONTROLLER_AXIS_MOUSE_MOTION_X = 52;
constexpr int32_t CONTROLLER_AXIS_MOUSE_MOTION_Y = 53;
constexpr int32_t CONTROLLER_AXIS_MOUSE_WHEEL = 54;
constexpr int32_t CONTROLLER_AXIS_PAD_LEFT_TRIGGER = 55;
constexpr int32_t CONTROLLER_AXIS_PAD_LEFT_X = 57;

struct CONTROLLER_MAP_BUTTON_AXIS {
  int32_t target;  // 17: none
  float down;      // added while the input is down
  float up;        // added while it is up
};
static_assert(sizeof(CONTROLLER_MAP_BUTTON_AXIS) == 12, "button-to-axis record");

struct CONTROLLER_MAP_AXIS {
  int32_t target;  // 17: none; the axis itself: replaces instead of adding
  float low;
  float high;
  float scale;
  float offset;
};
static_assert(sizeof(CONTROLLER_MAP_AXIS) == 20, "axis record");

struct CONTROLLER_MAP_THRESHOLD {
  int32_t positive;  // inputs whose button words are pressed; 30: none
  int32_t negative;
  float press;
  float release;
};
static_assert(sizeof(CONTROLLER_MAP_THRESHOLD) == 16, "axis-to-button record");

struct CONTROLLER_MAP {
  uint32_t buttons[CONTROLLER_INPUT_COUNT];
  CONTROLLER_MAP_BUTTON_AXIS button_axes[CONTROLLER_INPUT_COUNT];
  CONTROLLER_MAP_AXIS axes[CONTROLLER_AXIS_COUNT][2];
  CONTROLLER_MAP_THRESHOLD thresholds[CONTROLLER_AXIS_COUNT];
  int64_t repeat_delay;     // ticks before the first auto-repeat
  int64_t repeat_interval;  // ticks between later ones
};
static_assert(sizeof(CONTROLLER_MAP) == 4920, "controller map");
static_assert(offsetof(CONTROLLER_MAP, buttons) == 0);
static_assert(offsetof(CONTROLLER_MAP, button_axes) == 372);
static_assert(offsetof(CONTROLLER_MAP, axes) == 1488);
static_assert(offsetof(CONTROLLER_MAP, thresholds) == 3928);
static_assert(offsetof(CONTROLLER_MAP, repeat_delay) == 4904);
static_assert(offsetof(CONTROLLER_MAP, repeat_interval) == 4912);

// A DirectInput device known by its 20-byte identity: the product GUID
// (vendor in the low half of its first word, product in the high half,
// "PIDVID" in bytes 10 to 15) and the device kind 2.
struct CONTROLLER_DEVICE_IDENTITY {
  uint8_t bytes[20];
};
static_assert(sizeof(CONTROLLER_DEVICE_IDENTITY) == 20, "device identity");

struct CONTROLLER_DINPUT_PROFILE {
  CONTROLLER_DEVICE_IDENTITY identity;
  CONTROLLER_MAP map;
};

constexpr int32_t CONTROLLER_DINPUT_PROFILE_COUNT = 3;

// Every record at its default: no buttons, no targets, thresholds 0.6/0.4,
// repeat fields 0.
void Controller_ResetMap(CONTROLLER_MAP* map);
// The two repeat fields from seconds, in ticks of the engine timer.
void Controller_FillMapRepeatTimes(CONTROLLER_MAP* map, float delay_seconds, float interval_seconds);

// The default maps, built with their repeat fields (0.25 s, 0.1 s).
void Controller_BuildXInputMap(CONTROLLER_MAP* map);
void Controller_BuildKeyboardMouseMap(CONTROLLER_MAP* map);

// The three known DirectInput devices (045E:028E, 0E8F:0003, 046D:C216), in
// table order. Their repeat fields are 0 until the DirectInput hub fills
// them at start.
CONTROLLER_DINPUT_PROFILE* Controller_GetDInputProfiles();
// The identity of a DirectInput device of that vendor and product.
CONTROLLER_DEVICE_IDENTITY Controller_MakeDInputIdentity(uint16_t vendor, uint16_t product);
