// Game pads and joysticks over SDL2, in place of XInput 1.3 and the
// DirectInput 8 game-controller interface.
//
// XInput user indices 0..3 are the SDL game controllers in order of
// arrival: a new one takes the lowest free index and keeps it until it is
// removed (a fifth waits for a free index). Its subtype comes from
// SDL_JoystickGetType. XInputSetState becomes SDL_GameControllerRumble,
// renewed before SDL's rumble duration runs out, so a speed lasts until it
// is changed, as XInput's does.
//
// DirectInput game controllers are the SDL joysticks that are not game
// controllers. A device reads into the 272-byte extended joystick record:
// axes 0..65535 (absent axes read centred), hats in hundredths of a degree
// clockwise from up with 0xFFFFFFFF centred, button bytes 0x80 when down.
// Instance GUIDs name one attachment (SDL's instance id); product GUIDs
// carry product << 16 | vendor in their first word and "PIDVID" in bytes
// 10 to 15. Devices are read whatever the window focus.
//
// PlatformPad_IsGameControllerDevice answers at once (no inventory query,
// no waiting): whether an attached device of that vendor and product is
// one SDL maps as a game controller.
//
// SDL's game-controller subsystem starts on first use. Every entry point
// refreshes the device list and the joystick state first. Main thread only.
#pragma once
#include <cstdint>

// ---- XInput ----
constexpr uint32_t PLATFORM_XINPUT_ERROR_SUCCESS = 0;
constexpr uint32_t PLATFORM_XINPUT_ERROR_DEVICE_NOT_CONNECTED = 1167;
constexpr uint32_t PLATFORM_XINPUT_ERROR_BAD_ARGUMENTS = 160;
constexpr uint32_t PLATFORM_XINPUT_FLAG_GAMEPAD = 1;
constexpr uint32_t PLATFORM_XINPUT_USER_COUNT = 4;
constexpr uint8_t PLATFORM_XINPUT_DEVTYPE_GAMEPAD = 1;

struct PLATFORM_XINPUT_GAMEPAD {
  uint16_t buttons;
  uint8_t left_trigger;
  uint8_t right_trigger;
  int16_t thumb_lx;
  int16_t thumb_ly;  // up positive
  int16_t thumb_rx;
  int16_t thumb_ry;
};
static_assert(sizeof(PLATFORM_XINPUT_GAMEPAD) == 12, "XInput gamepad record");

struct PLATFORM_XINPUT_VIBRATION {
  uint16_t left_motor_speed;   // low frequency
  uint16_t right_motor_speed;  // high frequency
};

struct PLATFORM_XINPUT_CAPABILITIES {
  uint8_t type;
  uint8_t subtype;
  uint16_t flags;
  PLATFORM_XINPUT_GAMEPAD gamepad;  // nonzero fields: present
  PLATFORM_XINPUT_VIBRATION vibration;
};
static_assert(sizeof(PLATFORM_XINPUT_CAPABILITIES) == 20, "XInput capabilities record");

struct PLATFORM_XINPUT_STATE {
  uint32_t packet_number;
  PLATFORM_XINPUT_GAMEPAD gamepad;
};

// Between these (they nest), the queries below read one snapshot of the
// devices, taken at the first of them.
void PlatformXInput_BeginSweep();
void PlatformXInput_EndSweep();
uint32_t PlatformXInput_GetCapabilities(uint32_t user_index, uint32_t flags, PLATFORM_XINPUT_CAPABILITIES* caps);
uint32_t PlatformXInput_GetState(uint32_t user_index, PLATFORM_XINPUT_STATE* state);
uint32_t PlatformXInput_SetState(uint32_t user_index, const PLATFORM_XINPUT_VIBRATION* vibration);

// ---- DirectInput ----
constexpr int32_t PLATFORM_DI_OK = 0;
constexpr int32_t PLATFORM_DI_NOEFFECT = 1;
constexpr int32_t PLATFORM_DIERR_NOTACQUIRED = static_cast<int32_t>(0x8007000Cu);
constexpr int32_t PLATFORM_DIERR_INPUTLOST = static_cast<int32_t>(0x8007001Eu);
constexpr int32_t PLATFORM_DIERR_OTHERAPPHASPRIO = static_cast<int32_t>(0x80070005u);
constexpr int32_t PLATFORM_DIERR_UNPLUGGED = static_cast<int32_t>(0x80040209u);
constexpr int32_t PLATFORM_DIERR_OBJECTNOTFOUND = static_cast<int32_t>(0x80070002u);
constexpr int32_t PLATFORM_DIERR_INVALIDPARAM = static_cast<int32_t>(0x80070057u);
constexpr int32_t PLATFORM_DIERR_DEVICENOTREG = static_cast<int32_t>(0x80040154u);
constexpr int32_t PLATFORM_DIERR_NOTINITIALIZED = static_cast<int32_t>(0x80070015u);
constexpr uint32_t PLATFORM_DI8DEVCLASS_GAMECTRL = 4;
constexpr uint32_t PLATFORM_DIEDFL_ATTACHEDONLY = 1;
constexpr int32_t PLATFORM_DIENUM_STOP = 0;
constexpr int32_t PLATFORM_DIENUM_CONTINUE = 1;

struct PLATFORM_GUID {
  uint8_t bytes[16];
};

struct PLATFORM_DINPUT_DEVICE_INSTANCE {
  PLATFORM_GUID instance;
  PLATFORM_GUID product;
  char16_t instance_name[260];
  char16_t product_name[260];
};

// The extended joystick record, 272 bytes.
struct PLATFORM_DIJOYSTATE2 {
  int32_t x, y, z, rx, ry, rz;  // 0
  int32_t slider[2];            // 24
  uint32_t pov[4];              // 32
  uint8_t buttons[128];         // 48
  int32_t extra[24];            // 176: velocity, acceleration, force (6 axes, 2 sliders each)
};
static_assert(sizeof(PLATFORM_DIJOYSTATE2) == 272, "extended joystick record");

struct PLATFORM_DINPUT;
struct PLATFORM_DINPUT_DEVICE;

using PLATFORM_DINPUT_ENUM_CALLBACK = int32_t (*)(const PLATFORM_DINPUT_DEVICE_INSTANCE* device, void* user);

// DirectInput8Create: 0 with the interface, or a failure with null.
int32_t PlatformDInput_Create(PLATFORM_DINPUT** out);
void PlatformDInput_Release(PLATFORM_DINPUT* dinput);
// Game controllers (class 4) only; the callback returns
// PLATFORM_DIENUM_CONTINUE or PLATFORM_DIENUM_STOP.
int32_t PlatformDInput_EnumDevices(PLATFORM_DINPUT* dinput, uint32_t device_class,
                                   PLATFORM_DINPUT_ENUM_CALLBACK callback, void* user, uint32_t flags);
// One reference held by the caller.
int32_t PlatformDInput_CreateDevice(PLATFORM_DINPUT* dinput, const PLATFORM_GUID& instance,
                                    PLATFORM_DINPUT_DEVICE** out);

uint32_t PlatformDInputDevice_AddRef(PLATFORM_DINPUT_DEVICE* device);
uint32_t PlatformDInputDevice_Release(PLATFORM_DINPUT_DEVICE* device);
// The extended joystick format is the only one there is.
int32_t PlatformDInputDevice_SetDataFormat(PLATFORM_DINPUT_DEVICE* device);
int32_t PlatformDInputDevice_SetCooperativeLevel(PLATFORM_DINPUT_DEVICE* device, uint32_t flags);
// 0 when the device has the object at that offset of the record.
int32_t PlatformDInputDevice_GetObjectInfo(PLATFORM_DINPUT_DEVICE* device, uint32_t offset);
int32_t PlatformDInputDevice_Poll(PLATFORM_DINPUT_DEVICE* device);
int32_t PlatformDInputDevice_Acquire(PLATFORM_DINPUT_DEVICE* device);
int32_t PlatformDInputDevice_Unacquire(PLATFORM_DINPUT_DEVICE* device);
int32_t PlatformDInputDevice_GetDeviceState(PLATFORM_DINPUT_DEVICE* device, uint32_t size, void* state);

// ---- both ----
// 1 when an attached device of that vendor and product is a game controller.
int32_t PlatformPad_IsGameControllerDevice(uint16_t vendor, uint16_t product);
// Closes every pad and stops the subsystem (process exit, tests).
void PlatformPad_Shutdown();
