// The keyboard and the mouse as one engine controller, in the single port
// of its hub (raw port 0). The controller reads what the keyboard and mouse
// modules keep (engine/input/keyboard.h, engine/input/mouse.h), refreshed
// by their own per-frame hooks: keys reach the port map through the key
// table in use (144 key codes, the selected block of the controller
// configuration, engine/input/controller_config.h), mouse buttons as inputs
// 71 to 78, and cursor, motion and whole wheel notches as axes 50 to 54.
//
// Key codes: 1 to 20 are inputs 39 to 58, 21 hat left (34), 22 hat down
// (32), 23 hat right (33), 24 hat up (31), 0 none; other values are
// ignored. Several keys with one code make one input, down while any of
// them is down.
//
// The controller exists while either device is present; it reads idle
// (suspended) while either is not acquired, which is also how a missing
// device reads. The enable mask survives a suspension, so keys held across
// a return to the window act at once. Main thread only.
#pragma once
#include <cstdint>
#include <new>

#include "engine/input/controller.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"

constexpr int32_t CONTROLLER_KEY_CODE_COUNT = 25;  // 0 (none) to 24

// The map input of a key code; CONTROLLER_INPUT_NONE for 0 or an unknown code.
int32_t Controller_GetKeyCodeInput(int32_t key_code);

class KZCONTROLLER_KEYBOARD_MOUSE final : public KZCONTROLLER_HARDWARE_HELD {
 public:
  KZCONTROLLER_KEYBOARD_MOUSE(KEYBOARD_STATE* keyboard_state, MOUSE_STATE* mouse_state);
  int32_t GetDeviceKind() override;
  const char16_t* GetName() override;

  // Suspends or evaluates, as the acquisition of both devices says.
  void Read();
  void Evaluate();

  KEYBOARD_STATE* keyboard;
  MOUSE_STATE* mouse;
  // The totals last taken: unsigned, so a difference stays right when a
  // total wraps.
  uint32_t last_wheel;
  uint32_t last_motion_x;
  uint32_t last_motion_y;
  int32_t mode;
};

class KZCONTROLLER_KEYBOARD_MOUSE_PORT final : public KZCONTROLLER_PORT {
 public:
  KZCONTROLLER_KEYBOARD_MOUSE_PORT(KZCONTROLLER_HUB* owner, void* controller_storage);
  ~KZCONTROLLER_KEYBOARD_MOUSE_PORT() override;
  int32_t GetPortKind() override;
  const char16_t* GetShortLabel() override;
  const char16_t* GetLongLabel() override;
};

class KZCONTROLLER_KEYBOARD_MOUSE_HUB final : public KZCONTROLLER_HUB {
 public:
  explicit KZCONTROLLER_KEYBOARD_MOUSE_HUB(const CONTROLLER_MAP& map);
  ~KZCONTROLLER_KEYBOARD_MOUSE_HUB() override;
  // Builds the controller when a device appears, removes it when both are
  // gone, and reads it.
  int Enumerate(uint64_t elapsed) override;

  struct PORT_RECORD {
    alignas(KZCONTROLLER_KEYBOARD_MOUSE_PORT) unsigned char port[sizeof(KZCONTROLLER_KEYBOARD_MOUSE_PORT)];
    alignas(KZCONTROLLER_KEYBOARD_MOUSE) unsigned char controller[sizeof(KZCONTROLLER_KEYBOARD_MOUSE)];
  };
  PORT_RECORD record;
  KZCONTROLLER_PORT* port_pointers[1];
};

// The builder the controller start calls through KZCONTROLLER_SERVICES.
KZCONTROLLER_HUB* Controller_CreateKeyboardMouseHub(const CONTROLLER_MAP& map);
