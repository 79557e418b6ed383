// DirectInput game controllers: three ports in one hub. When a rescan is
// asked for (at construction, by Controller_RequestDeviceRescan, when a
// device is unplugged or disconnected) the hub enumerates the attached game
// controllers, at most once per frame, skips those that are XInput pads,
// and attaches each other one to a free port (a port that last held the
// device wins over the first free one); it stops at the first device that
// finds no port. A port maps its device through the known profile of that
// product, or the first profile's map. Every device is polled and read
// every frame; one whose access another program holds reads idle.
//
// Controller_IsXInputDevice keeps its answers (stored failures too) in a
// cache of 16 devices, the oldest dropped first. The platform answers at
// once, so the test never holds up a frame.
#pragma once
#include <cstdint>
#include <new>

#include "engine/input/controller.h"
#include "platform/pad.h"

constexpr int32_t CONTROLLER_DINPUT_PORT_COUNT = 3;
constexpr int32_t CONTROLLER_XINPUT_CACHE_CAPACITY = 16;
// Exclusive and foreground.
constexpr uint32_t CONTROLLER_DINPUT_COOPERATIVE_FLAGS = 5;

class KZCONTROLLER_DINPUT : public KZCONTROLLER_HARDWARE_HELD {
 public:
  KZCONTROLLER_DINPUT(PLATFORM_DINPUT_DEVICE* device, const PLATFORM_DINPUT_DEVICE_INSTANCE& record);
  ~KZCONTROLLER_DINPUT() override;
  int32_t GetDeviceKind() override;
  const char16_t* GetName() override;

  // Poll, re-acquiring a lost device: 0 when it can be read, else the
  // failure (DIERR_OTHERAPPHASPRIO, DIERR_UNPLUGGED ...).
  int32_t CheckDevice();
  // The device reading of the extended joystick record through the map.
  void Evaluate(const PLATFORM_DIJOYSTATE2& record);
  int32_t SetCooperativeLevel(uint32_t flags);

  CONTROLLER_DEVICE_IDENTITY identity;
  char16_t name[261];
  PLATFORM_DIJOYSTATE2 state;
  PLATFORM_DINPUT_DEVICE* device;
};

class KZCONTROLLER_DINPUT_HUB;

class KZCONTROLLER_DINPUT_PORT : public KZCONTROLLER_PORT {
 public:
  KZCONTROLLER_DINPUT_PORT(KZCONTROLLER_DINPUT_HUB* owner, void* controller_storage);
  ~KZCONTROLLER_DINPUT_PORT() override;
  int Poll(uint64_t elapsed) override;
  void OnConnected() override;
  void OnDisconnected() override;
  int32_t GetPortKind() override;
  const char16_t* GetShortLabel() override;
  const char16_t* GetLongLabel() override;

  // 0 when the port is taken or an argument is null.
  int AttachDevice(PLATFORM_DINPUT_DEVICE* device, const PLATFORM_DINPUT_DEVICE_INSTANCE* record);

  PLATFORM_GUID instance;  // of the device last attached, kept after it is gone
};

class KZCONTROLLER_DINPUT_HUB : public KZCONTROLLER_HUB {
 public:
  explicit KZCONTROLLER_DINPUT_HUB(const CONTROLLER_MAP& map);
  ~KZCONTROLLER_DINPUT_HUB() override;
  int Enumerate(uint64_t elapsed) override;

  // The enumeration callback's step for one device.
  int32_t DeviceFound(const PLATFORM_DINPUT_DEVICE_INSTANCE& record);
  // Every port whose controller is that product and not new in this pass.
  void MarkSameProductForRemoval(const CONTROLLER_DEVICE_IDENTITY& identity);

  struct PORT_RECORD {
    alignas(KZCONTROLLER_DINPUT_PORT) unsigned char port[sizeof(KZCONTROLLER_DINPUT_PORT)];
    alignas(KZCONTROLLER_DINPUT) unsigned char controller[sizeof(KZCONTROLLER_DINPUT)];
  };
  PORT_RECORD records[CONTROLLER_DINPUT_PORT_COUNT];
  KZCONTROLLER_PORT* port_pointers[CONTROLLER_DINPUT_PORT_COUNT];
  uint64_t last_enumeration;
  int32_t remove[CONTROLLER_DINPUT_PORT_COUNT];
  int32_t fresh[CONTROLLER_DINPUT_PORT_COUNT];
  int32_t enumerating;
  int32_t rescan_requested;
};

// Creates the DirectInput interface, fills the profiles' repeat fields and
// builds the hub over the first profile's map.
KZCONTROLLER_HUB* Controller_CreateDInputHub();
// Releases the interface and empties the XInput-detection cache (exit).
void Controller_ReleaseDInput();
// w: the first word of a product GUID (product << 16 | vendor).
int32_t Controller_IsXInputDevice(uint32_t w);
