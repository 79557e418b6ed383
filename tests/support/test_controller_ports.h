// A keyboard-and-mouse hub for input tests that run without the keyboard
// module: one port of port kind 1 holding a controller of device kind 3
// whose device kind, held buttons and axes the test sets. Start() builds the engine
// ports with it (no pads: it becomes engine port 0); Stop() tears down.
#pragma once
#include <cstring>
#include <new>

#include "engine/input/controller.h"
#include "engine/input/user_input.h"

namespace test_controller_ports {

// The user input's services with a pad in slot 0 only, whose held buttons
// are `user0_held`: a test holds user 0's game actions without a device.
inline uint32_t user0_held = 0;
inline KZUSER_INPUT_SERVICES User0HeldPad() {
  KZUSER_INPUT_SERVICES pad{};
  pad.slot_has_device = [](int32_t slot) { return slot == 0 ? 1 : 0; };
  pad.slot_held = [](int32_t slot) { return slot == 0 ? user0_held : 0u; };
  return pad;
}

struct FAKE_INPUT {
  int32_t device_kind = CONTROLLER_KIND_KEYBOARD_MOUSE;
  uint32_t held = 0;
  float axes[CONTROLLER_AXIS_COUNT] = {};
};
inline FAKE_INPUT fake_input;

class FAKE_KM_CONTROLLER final : public KZCONTROLLER {
 public:
  int32_t GetDeviceKind() override { return fake_input.device_kind; }
  const char16_t* GetName() override { return u"Keyboard/Mouse"; }
  int Poll(uint64_t) override {
    held = fake_input.held;
    std::memcpy(axes, fake_input.axes, sizeof axes);
    return 1;
  }
};

class FAKE_KM_PORT final : public KZCONTROLLER_PORT {
 public:
  explicit FAKE_KM_PORT(KZCONTROLLER_HUB* hub) : KZCONTROLLER_PORT(hub, storage_bytes) {}
  ~FAKE_KM_PORT() override { Disconnect(); }
  int32_t GetPortKind() override { return CONTROLLER_PORT_KIND_KEYBOARD_MOUSE; }
  const char16_t* GetShortLabel() override { return u"Keyboard/Mouse"; }
  const char16_t* GetLongLabel() override { return u"Keyboard/Mouse"; }
  alignas(FAKE_KM_CONTROLLER) unsigned char storage_bytes[sizeof(FAKE_KM_CONTROLLER)];
};

class FAKE_KM_HUB final : public KZCONTROLLER_HUB {
 public:
  explicit FAKE_KM_HUB(const CONTROLLER_MAP& map) : KZCONTROLLER_HUB(pointers, 1), port(this) {
    pointers[0] = &port;
    InitPorts(map);
    port.Connect(new (port.storage_bytes) FAKE_KM_CONTROLLER());
  }
  FAKE_KM_PORT port;
  KZCONTROLLER_PORT* pointers[1];
};

inline KZCONTROLLER_HUB* CreateHub(const CONTROLLER_MAP& map) { return new FAKE_KM_HUB(map); }
inline uint32_t NoFrame() { return 0; }
inline int32_t Acquired() { return 0; }
inline const KZCONTROLLER_SERVICES SERVICES = {&NoFrame, &Acquired, &CreateHub};

inline void Start() {
  fake_input = FAKE_INPUT{};
  Controller_SetServices(&SERVICES);
  Controller_Start();
  Controller_GetPort(0);  // fixes the port order: no pads, so keyboard and mouse first
}

inline void Stop() {
  Controller_Stop();
  Controller_SetServices(nullptr);
}

}  // namespace test_controller_ports
