// XInput pads: four ports, one per XInput user index, in one hub. Every
// frame each port asks for the device and its subtype, builds or removes
// its controller, reads the pad through the port map and sends the motor
// speeds. Pads read idle (and their motors are held off) while the
// keyboard module is not acquired, that is while the window is in the
// background.
#pragma once
#include <cstdint>
#include <new>

#include "engine/input/controller.h"
#include "platform/pad.h"

constexpr int32_t CONTROLLER_XINPUT_PORT_COUNT = 4;

class KZCONTROLLER_XINPUT : public KZCONTROLLER_HARDWARE_HELD {
 public:
  KZCONTROLLER_XINPUT(int32_t subtype_index, const PLATFORM_XINPUT_CAPABILITIES& caps);
  int32_t GetDeviceKind() override;
  const char16_t* GetName() override;

  // 1 when read; 0 (nothing changed) when the state read failed.
  int ReadState();
  void Evaluate();
  void SendVibration(int force);

  PLATFORM_XINPUT_CAPABILITIES capabilities;
  PLATFORM_XINPUT_STATE state;
  int32_t subtype_index;
};

// 0..6 from an XInput subtype: unknown subtypes (alternate guitar too) are
// the plain gamepad.
int32_t Controller_GetXInputSubtypeIndex(uint8_t subtype);

class KZCONTROLLER_XINPUT_PORT : public KZCONTROLLER_PORT {
 public:
  KZCONTROLLER_XINPUT_PORT(KZCONTROLLER_HUB* owner, void* controller_storage);
  ~KZCONTROLLER_XINPUT_PORT() override;
  int Poll(uint64_t elapsed) override;
  int32_t GetPortKind() override;
  const char16_t* GetShortLabel() override;
  const char16_t* GetLongLabel() override;
};

class KZCONTROLLER_XINPUT_HUB : public KZCONTROLLER_HUB {
 public:
  explicit KZCONTROLLER_XINPUT_HUB(const CONTROLLER_MAP& map);
  ~KZCONTROLLER_XINPUT_HUB() override;
  // Each pass over the ports reads one snapshot of the devices.
  int Enumerate(uint64_t elapsed) override;
  int Update(uint64_t elapsed) override;

  struct PORT_RECORD {
    alignas(KZCONTROLLER_XINPUT_PORT) unsigned char port[sizeof(KZCONTROLLER_XINPUT_PORT)];
    alignas(KZCONTROLLER_XINPUT) unsigned char controller[sizeof(KZCONTROLLER_XINPUT)];
  };
  PORT_RECORD records[CONTROLLER_XINPUT_PORT_COUNT];
  KZCONTROLLER_PORT* port_pointers[CONTROLLER_XINPUT_PORT_COUNT];
};

KZCONTROLLER_HUB* Controller_CreateXInputHub(const CONTROLLER_MAP& map);
