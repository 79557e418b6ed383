/*
 * Lays short row tables over a default map to make whole controller maps for XInput pads, keyboard
 * with mouse, and DirectInput devices. MakeMap resets a map and then applies input, axis and
 * threshold rows, so a table lists only what departs from the defaults. The XInput and keyboard
 * maps are constants copied into the caller's map, with the repeat times filled in straight after.
 * The DirectInput profiles are instead one writable array handed out by pointer. Buttons and
 * logical axes mean the same in every table, so a row changed in one must still agree with the
 * others.
 */
#include "engine/input/controller_map.h"

#include <cstring>

#include "engine/time/timer.h"

namespace controller_map_local {

constexpr int32_t NONE_AXIS = CONTROLLER_AXIS_NONE;
constexpr int32_t NONE_INPUT = CONTROLLER_INPUT_NONE;

// One input: the buttons it yields and, when target is not 17, the values
// it adds to that axis while down and while up.
struct INPUT_ROW {
  int32_t input;
  uint32_t buttons;
  int32_t target = NONE_AXIS;
  float down = 1.0f;
  float up = 0.0f;
};
// One axis record (record 0 or 1 of the axis).
struct AXIS_ROW {
  int32_t axis;
  int32_t record;
  int32_t target;
  float low = -1.0f;
  float high = 1.0f;
  float scale = 1.0f;
  float offset = 0.0f;
};
// One axis-to-button record; thresholds are 0.6 and 0.4 in every table.
struct THRESHOLD_ROW {
  int32_t axis;
  int32_t positive;
  int32_t negative;
};

constexpr uint32_t Bit(int32_t b) { return 1u << b; }

// Being constexpr, this serves both MakeMap at compile time and Controller_ResetMap at run time,
// which keeps a single set of defaults.
constexpr void Reset(CONTROLLER_MAP& m) {
  for (int32_t i = 0; i < CONTROLLER_INPUT_COUNT; ++i) {
    m.buttons[i] = 0;
    m.button_axes[i] = CONTROLLER_MAP_BUTTON_AXIS{NONE_AXIS, 1.0f, 0.0f};
  }
  for (int32_t a = 0; a < CONTROLLER_AXIS_COUNT; ++a) {
    for (int32_t k = 0; k < 2; ++k) m.axes[a][k] = CONTROLLER_MAP_AXIS{NONE_AXIS, -1.0f, 1.0f, 1.0f, 0.0f};
    m.thresholds[a] = CONTROLLER_MAP_THRESHOLD{NONE_INPUT, NONE_INPUT, 0.6f, 0.4f};
  }
  m.repeat_delay = 0;
  m.repeat_interval = 0;
}

// Button words of a repeated input are combined, whereas a repeated axis target, axis record or
// threshold row replaces the earlier one. Row numbers index the map directly, so inputs must stay
// below 93, axes below 61 and records below 2.
template <size_t NI, size_t NA, size_t NT>
constexpr CONTROLLER_MAP MakeMap(const INPUT_ROW (&inputs)[NI], const AXIS_ROW (&axes)[NA],
                                 const THRESHOLD_ROW (&thresholds)[NT]) {
  CONTROLLER_MAP m{};
  Reset(m);
  for (const INPUT_ROW& r : inputs) {
    m.buttons[r.input] |= r.buttons;
    // A row without a target keeps the record that Reset wrote.
    if (r.target != NONE_AXIS) m.button_axes[r.input] = CONTROLLER_MAP_BUTTON_AXIS{r.target, r.down, r.up};
  }
  for (const AXIS_ROW& r : axes) m.axes[r.axis][r.record] = CONTROLLER_MAP_AXIS{r.target, r.low, r.high, r.scale, r.offset};
  for (const THRESHOLD_ROW& r : thresholds) {
    m.thresholds[r.axis].positive = r.positive;
    m.thresholds[r.axis].negative = r.negative;
  }
  return m;
}

// The sticks' records of axes 0 to 3, shared by every map.
#define KZ_STICK_THRESHOLDS {0, 17, 16}, {1, 18, 19}, {2, 21, 20}, {3, 22, 23}

// Inputs 79 to 82 run up, down, left, right, but bits 10 to 13 run up, down, right, left; that is
// why input 81 takes bit 13 and input 82 bit 12. Shoulders and face buttons also feed pressure
// axes 6 to 11 with 1 while down and 0 while up.
constexpr INPUT_ROW XINPUT_INPUTS[] = {
    {16, Bit(26)}, {17, Bit(27)}, {18, Bit(24)}, {19, Bit(25)},
    {79, Bit(10) | Bit(24)}, {80, Bit(11) | Bit(25)}, {81, Bit(13) | Bit(26)}, {82, Bit(12) | Bit(27)},
    {83, Bit(0)}, {84, Bit(1)}, {85, Bit(14)}, {86, Bit(15)},
    {87, Bit(6), 10}, {88, Bit(7), 11}, {89, Bit(2), 6}, {90, Bit(3), 7}, {91, Bit(4), 8}, {92, Bit(5), 9},
};
constexpr AXIS_ROW XINPUT_AXES[] = {
    {55, 0, 4}, {56, 0, 5}, {57, 0, 0}, {58, 0, 1}, {59, 0, 2}, {60, 0, 3},
};
// Row {0, 17, 16} names input 17 for a push of axis 0 to the positive side, and input 17 carries
// bit 27, menu right, in the table above; the negative side names input 16 and so bit 26, menu
// left. Axes 4 and 5 only have a positive side.
constexpr THRESHOLD_ROW XINPUT_THRESHOLDS[] = {KZ_STICK_THRESHOLDS, {4, 8, NONE_INPUT}, {5, 9, NONE_INPUT}};

// Inputs 39 and 41 add -1 and 1 to axis 0, so holding both gives 0, and a released one adds its
// default of 0.
constexpr INPUT_ROW KEYBOARD_MOUSE_INPUTS[] = {
    {2, 0, 6}, {3, 0, 7}, {4, 0, 8}, {5, 0, 9}, {6, 0, 10}, {7, 0, 11},
    {8, 0, 4}, {9, 0, 5},
    {20, 0, 2, -1.0f}, {21, 0, 2, 1.0f}, {22, 0, 3, 1.0f}, {23, 0, 3, -1.0f},
    {31, Bit(10) | Bit(24)}, {32, Bit(11) | Bit(25)}, {33, Bit(12) | Bit(27)}, {34, Bit(13) | Bit(26)},
    {39, Bit(16) | Bit(26), 0, -1.0f}, {40, Bit(19) | Bit(25), 1, -1.0f},
    {41, Bit(17) | Bit(27), 0, 1.0f}, {42, Bit(18) | Bit(24), 1, 1.0f},
    {43, Bit(14)}, {44, Bit(20)}, {45, Bit(23)}, {46, Bit(21)}, {47, Bit(22)}, {48, Bit(15)},
    {49, Bit(6)}, {50, Bit(7)}, {51, Bit(8)}, {52, Bit(9)},
    {53, Bit(0)}, {54, Bit(1)}, {55, Bit(2)}, {56, Bit(3)}, {57, Bit(4)}, {58, Bit(5)},
    {71, Bit(28)}, {72, Bit(29)},
};
// The cursor axes 50 and 51 run from 0 to 1, unlike the signed default range of the motion and
// wheel rows.
constexpr AXIS_ROW KEYBOARD_MOUSE_AXES[] = {
    {50, 0, 12, 0.0f, 1.0f}, {51, 0, 13, 0.0f, 1.0f}, {52, 0, 14}, {53, 0, 15}, {54, 0, 16},
};
constexpr THRESHOLD_ROW KEYBOARD_MOUSE_THRESHOLDS[] = {KZ_STICK_THRESHOLDS};

// Common to the three DirectInput profiles: button pressures, stick
// directions and hat 0.
#define KZ_DINPUT_COMMON_INPUTS                                                                         \
  {2, 0, 6}, {3, 0, 7}, {4, 0, 8}, {5, 0, 9}, {6, 0, 10}, {7, 0, 11}, {16, Bit(26)}, {17, Bit(27)},     \
      {18, Bit(24)}, {19, Bit(25)}, {31, Bit(10) | Bit(24)}, {32, Bit(11) | Bit(25)},                    \
      {33, Bit(12) | Bit(27)}, {34, Bit(13) | Bit(26)}

constexpr INPUT_ROW DINPUT_045E_028E_INPUTS[] = {
    KZ_DINPUT_COMMON_INPUTS,
    {39, Bit(2)}, {40, Bit(3)}, {41, Bit(4)}, {42, Bit(5)}, {43, Bit(6)}, {44, Bit(7)},
    {45, Bit(1)}, {46, Bit(0)}, {47, Bit(14)}, {48, Bit(15)},
};
// The combined Z axis drives both triggers, one half each.
constexpr AXIS_ROW DINPUT_045E_028E_AXES[] = {
    {18, 0, 0}, {19, 0, 1, -1.0f, 1.0f, -1.0f}, {20, 0, 4, 0.0f, 1.0f}, {20, 1, 5, -1.0f, 0.0f, -1.0f},
    {21, 0, 2}, {22, 0, 3, -1.0f, 1.0f, -1.0f},
};
// The triggers are analogue here, so axes 4 and 5 press inputs 8 and 9.
constexpr THRESHOLD_ROW DINPUT_045E_028E_THRESHOLDS[] = {KZ_STICK_THRESHOLDS, {4, 8, NONE_INPUT},
                                                         {5, 9, NONE_INPUT}};

// Opposite to the profile above, the triggers are plain buttons: inputs 8 and 9 feed axes 4 and 5,
// and the stick-only thresholds are used so that the axes do not feed back into them.
constexpr INPUT_ROW DINPUT_0E8F_0003_INPUTS[] = {
    KZ_DINPUT_COMMON_INPUTS, {8, 0, 4}, {9, 0, 5},
    {39, Bit(5)}, {40, Bit(3)}, {41, Bit(2)}, {42, Bit(4)}, {43, Bit(8)}, {44, Bit(9)},
    {45, Bit(6)}, {46, Bit(7)}, {47, Bit(1)}, {48, Bit(0)}, {49, Bit(14)}, {50, Bit(15)},
};
// DirectInput's vertical axes grow downwards, so scale -1 turns a raw -1 (stick up) into 1, the
// side whose threshold leads to menu up.
constexpr AXIS_ROW DINPUT_0E8F_0003_AXES[] = {
    {18, 0, 0}, {19, 0, 1, -1.0f, 1.0f, -1.0f}, {20, 0, 3, -1.0f, 1.0f, -1.0f}, {23, 0, 2},
};

constexpr INPUT_ROW DINPUT_046D_C216_INPUTS[] = {
    KZ_DINPUT_COMMON_INPUTS, {8, 0, 4}, {9, 0, 5},
    {39, Bit(4)}, {40, Bit(2)}, {41, Bit(3)}, {42, Bit(5)}, {43, Bit(6)}, {44, Bit(7)},
    {45, Bit(8)}, {46, Bit(9)}, {47, Bit(1)}, {48, Bit(0)}, {49, Bit(14)}, {50, Bit(15)},
};
// Axes 20 and 23 swap their stick roles compared with the previous profile, and the -1 scale moves
// with the vertical one.
constexpr AXIS_ROW DINPUT_046D_C216_AXES[] = {
    {18, 0, 0}, {19, 0, 1, -1.0f, 1.0f, -1.0f}, {20, 0, 2}, {23, 0, 3, -1.0f, 1.0f, -1.0f},
};
constexpr THRESHOLD_ROW DINPUT_STICK_THRESHOLDS[] = {KZ_STICK_THRESHOLDS};

#undef KZ_STICK_THRESHOLDS
#undef KZ_DINPUT_COMMON_INPUTS

// The bytes are written by shifts, so their order does not depend on the machine: 045E and 028E
// give 5E 04 8E 02. Bytes not set here stay 0.
constexpr CONTROLLER_DEVICE_IDENTITY MakeIdentity(uint16_t vendor, uint16_t product) {
  CONTROLLER_DEVICE_IDENTITY id{};
  // The cast comes before the shift because a product such as 0xC216 would otherwise be shifted as
  // a signed int and overflow.
  uint32_t word = static_cast<uint32_t>(product) << 16 | vendor;
  for (int i = 0; i < 4; ++i) id.bytes[i] = static_cast<uint8_t>(word >> (8 * i));
  const char tag[] = "PIDVID";
  // Six characters are copied; the terminating zero of the tag is left out.
  for (int i = 0; i < 6; ++i) id.bytes[10 + i] = static_cast<uint8_t>(tag[i]);
  id.bytes[16] = 2;  // device kind, little-endian
  return id;
}

constexpr CONTROLLER_MAP XINPUT_MAP = MakeMap(XINPUT_INPUTS, XINPUT_AXES, XINPUT_THRESHOLDS);
constexpr CONTROLLER_MAP KEYBOARD_MOUSE_MAP =
    MakeMap(KEYBOARD_MOUSE_INPUTS, KEYBOARD_MOUSE_AXES, KEYBOARD_MOUSE_THRESHOLDS);

// Static data; the DirectInput hub fills the repeat fields at start.
CONTROLLER_DINPUT_PROFILE profiles[CONTROLLER_DINPUT_PROFILE_COUNT] = {
    {MakeIdentity(0x045E, 0x028E),
     MakeMap(DINPUT_045E_028E_INPUTS, DINPUT_045E_028E_AXES, DINPUT_045E_028E_THRESHOLDS)},
    {MakeIdentity(0x0E8F, 0x0003), MakeMap(DINPUT_0E8F_0003_INPUTS, DINPUT_0E8F_0003_AXES, DINPUT_STICK_THRESHOLDS)},
    {MakeIdentity(0x046D, 0xC216), MakeMap(DINPUT_046D_C216_INPUTS, DINPUT_046D_C216_AXES, DINPUT_STICK_THRESHOLDS)},
};

}  // namespace controller_map_local

void Controller_ResetMap(CONTROLLER_MAP* map) {
  if (map) controller_map_local::Reset(*map);
}

void Controller_FillMapRepeatTimes(CONTROLLER_MAP* map, float delay_seconds, float interval_seconds) {
  if (!map) return;
  map->repeat_delay = static_cast<int64_t>(Util_SecondsToTicks(delay_seconds));
  map->repeat_interval = static_cast<int64_t>(Util_SecondsToTicks(interval_seconds));
}

void Controller_BuildXInputMap(CONTROLLER_MAP* map) {
  if (!map) return;
  *map = controller_map_local::XINPUT_MAP;
  // The assignment above also copied the constant's zero repeat fields, so this call has to come
  // after it.
  Controller_FillMapRepeatTimes(map, 0.25f, 0.1f);
}

void Controller_BuildKeyboardMouseMap(CONTROLLER_MAP* map) {
  if (!map) return;
  *map = controller_map_local::KEYBOARD_MOUSE_MAP;
  Controller_FillMapRepeatTimes(map, 0.25f, 0.1f);
}

// Callers get the shared array itself, and whatever they write is seen by every later caller.
CONTROLLER_DINPUT_PROFILE* Controller_GetDInputProfiles() { return controller_map_local::profiles; }

CONTROLLER_DEVICE_IDENTITY Controller_MakeDInputIdentity(uint16_t vendor, uint16_t product) {
  return controller_map_local::MakeIdentity(vendor, product);
}
