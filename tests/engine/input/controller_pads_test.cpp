#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/hooks.h"
#include "engine/input/controller.h"
#include "engine/input/dinput.h"
#include "engine/input/key_map.h"
#include "engine/input/xinput.h"
#include "engine/time/timer.h"
#include "platform/pad.h"

namespace controller_pads_test {

constexpr uint32_t Bit(int b) { return 1u << b; }

uint32_t fake_ms = 0;
uint32_t FakeTicks() { return fake_ms; }
uint32_t frame = 0;
uint32_t FrameNumber() { return frame; }
int32_t keyboard_not_acquired = 0;
int32_t KeyboardNotAcquired() { return keyboard_not_acquired; }

// A stand-in for the keyboard-and-mouse hub: one port that never fills.
class TEST_KM_PORT : public KZCONTROLLER_PORT {
 public:
  explicit TEST_KM_PORT(KZCONTROLLER_HUB* hub) : KZCONTROLLER_PORT(hub, nullptr) {}
  int32_t GetPortKind() override { return CONTROLLER_PORT_KIND_KEYBOARD_MOUSE; }
  const char16_t* GetShortLabel() override { return u"Keyboard/Mouse"; }
  const char16_t* GetLongLabel() override { return u"Keyboard/Mouse"; }
};
class TEST_KM_HUB : public KZCONTROLLER_HUB {
 public:
  explicit TEST_KM_HUB(const CONTROLLER_MAP& map) : KZCONTROLLER_HUB(pointers, 1), port(this) {
    pointers[0] = &port;
    InitPorts(map);
  }
  TEST_KM_PORT port;
  KZCONTROLLER_PORT* pointers[1];
};
KZCONTROLLER_HUB* CreateKeyboardMouseHub(const CONTROLLER_MAP& map) { return new TEST_KM_HUB(map); }

const KZCONTROLLER_SERVICES SERVICES = {&FrameNumber, &KeyboardNotAcquired, &CreateKeyboardMouseHub};

struct RUMBLE_LOG {
  std::vector<std::pair<uint16_t, uint16_t>> calls;
};
int SDLCALL Rumble(void* user, Uint16 low, Uint16 high) {
  static_cast<RUMBLE_LOG*>(user)->calls.emplace_back(low, high);
  return 0;
}

// A virtual device: open, so the test can move its buttons and axes.
struct VIRTUAL {
  SDL_Joystick* joystick = nullptr;
  RUMBLE_LOG rumble;
};

std::vector<std::string> events;
void Listen(int32_t event, int32_t port) {
  events.push_back((event == CONTROLLER_EVENT_CONNECTED ? "+" : "-") + std::to_string(port));
}

class PadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    fake_ms = 1000;
    frame = 0;
    keyboard_not_acquired = 0;
    events.clear();
    Util_SetTimerTickSource(&FakeTicks, 1);
    Util_InitTimer();
    Controller_SetServices(&SERVICES);
  }
  void TearDown() override {
    Controller_Stop();
    for (VIRTUAL* v : devices_) Unplug(v);
    for (VIRTUAL* v : devices_) delete v;
    PlatformPad_Shutdown();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Controller_SetServices(nullptr);
    Util_SetTimerTickSource(nullptr, 0);
    Util_InitTimer();
  }
  // With fix_order the engine port order is built at once, with no pads.
  void Start(bool fix_order = true) {
    Controller_Start();
    listener_ = KZCONTROLLER_HUB_LISTENER{&Listen, 0, nullptr, nullptr};
    Controller_AddHubListener(&listener_);
    if (!fix_order) return;
    Frame();
    Controller_GetPort(0);
  }
  // A pad SDL maps as a game controller: an XInput pad.
  VIRTUAL* AttachPad(uint16_t vendor = 0x1234, uint16_t product = 0x0001) {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.vendor_id = vendor;
    d.product_id = product;
    d.name = "virtual pad";
    return Attach(d, true);
  }
  // A joystick of another type: a DirectInput device.
  VIRTUAL* AttachJoystick(uint16_t vendor, uint16_t product, int axes = 6, int buttons = 12, int hats = 1) {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
    d.naxes = static_cast<Uint16>(axes);
    d.nbuttons = static_cast<Uint16>(buttons);
    d.nhats = static_cast<Uint16>(hats);
    d.vendor_id = vendor;
    d.product_id = product;
    d.name = "virtual stick";
    return Attach(d, false);
  }
  VIRTUAL* Attach(SDL_VirtualJoystickDesc& d, bool pad) {
    VIRTUAL* v = new VIRTUAL;
    d.userdata = &v->rumble;
    d.Rumble = &Rumble;
    int index = SDL_JoystickAttachVirtualEx(&d);
    EXPECT_GE(index, 0) << SDL_GetError();
    v->joystick = SDL_JoystickOpen(index);
    EXPECT_NE(v->joystick, nullptr);
    EXPECT_EQ(SDL_IsGameController(index) == SDL_TRUE, pad);
    devices_.push_back(v);
    if (pad) {
      // Triggers rest at the bottom of their range.
      SDL_JoystickSetVirtualAxis(v->joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
      SDL_JoystickSetVirtualAxis(v->joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
    } else {
      for (int a = 0; a < d.naxes; ++a) SDL_JoystickSetVirtualAxis(v->joystick, a, 0);
    }
    return v;
  }
  void Unplug(VIRTUAL* v) {
    if (!v->joystick) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(v->joystick);
    SDL_JoystickClose(v->joystick);
    v->joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }
  // One frame of ms milliseconds.
  void Frame(uint32_t ms = 10) {
    fake_ms += ms;
    ++frame;
    Controller_UpdateAll();
  }
  KZCONTROLLER_HUB_LISTENER listener_{};
  std::vector<VIRTUAL*> devices_;
};

void ExpectMissing(int32_t port) {
  EXPECT_EQ(Controller_GetPort(port), nullptr);
  EXPECT_EQ(Controller_GetPortMap(port), nullptr);
  EXPECT_EQ(Controller_GetPortKind(port), 0);
  EXPECT_EQ(Controller_IsPortConnected(port), 0);
  EXPECT_EQ(Controller_GetButtons(port), 0u);
  EXPECT_EQ(Controller_GetDeviceKind(port), 0);
  EXPECT_EQ(std::u16string(Controller_GetDeviceName(port)), u"Unknown Device");
  EXPECT_EQ(Controller_SetCooperativeLevel(port, 5), 0);
}

TEST_F(PadTest, NoPadsGiveKeyboardThenDirectInputThenXInput) {
  Start();
  Frame();
  const int32_t kinds[8] = {1, 0, 0, 0, 2, 2, 2, 2};
  const char16_t* labels[8] = {u"Keyboard/Mouse", u"Controller 1", u"Controller 2", u"Controller 3",
                               u"Controller 1", u"Controller 2", u"Controller 3", u"Controller 4"};
  for (int32_t p = 0; p < 8; ++p) {
    ASSERT_NE(Controller_GetPort(p), nullptr);
    EXPECT_EQ(Controller_GetPortKind(p), kinds[p]) << p;
    EXPECT_EQ(std::u16string(Controller_GetPort(p)->GetLongLabel()), labels[p]) << p;
    EXPECT_EQ(Controller_IsPortConnected(p), 0);
  }
  for (int32_t p : {-1, -2, 8, 9}) ExpectMissing(p);
  // A pad plugged in later keeps XInput port 0's fixed number.
  AttachPad();
  Frame();
  EXPECT_EQ(Controller_IsPortConnected(4), 1);
  EXPECT_EQ(Controller_GetDeviceKind(4), 4);
  EXPECT_EQ(std::u16string(Controller_GetDeviceName(4)), u"Xbox 360 Controller");
  EXPECT_EQ(events, (std::vector<std::string>{"+4"}));
}

TEST_F(PadTest, PadsPresentAtTheFirstQueryComeFirst) {
  Start(false);
  AttachPad();
  AttachPad(0x1234, 0x0002);
  Frame();
  const int32_t raws[8] = {4, 5, 0, 1, 2, 3, 6, 7};
  for (int32_t p = 0; p < 8; ++p) {
    ASSERT_NE(Controller_GetPort(p), nullptr);
    EXPECT_EQ(Controller_GetPort(p)->GetRawIndex(), raws[p]) << p;
    EXPECT_EQ(Controller_GetEnginePortOfRaw(raws[p]), p);
  }
  EXPECT_EQ(Controller_IsPortConnected(0), 1);
  EXPECT_EQ(Controller_IsPortConnected(1), 1);
  EXPECT_EQ(Controller_GetPortKind(2), 1);
  // Before the order existed the listeners heard raw numbers.
  EXPECT_EQ(events, (std::vector<std::string>{"+4", "+5"}));
  // A third pad takes XInput index 2, engine port 6; the first leaving
  // frees index 0 for the next one.
  AttachPad(0x1234, 0x0003);
  Frame();
  EXPECT_EQ(Controller_IsPortConnected(6), 1);
  Unplug(devices_[0]);
  Frame();
  EXPECT_EQ(Controller_IsPortConnected(0), 0);
  AttachPad(0x1234, 0x0004);
  Frame();
  EXPECT_EQ(Controller_IsPortConnected(0), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"+4", "+5", "+6", "-0", "+0"}));
}

TEST_F(PadTest, EdgesAndAutoRepeat) {
  Start();
  VIRTUAL* pad = AttachPad();
  Frame();
  // A one-frame hold: pressed in its frame, released in the next.
  SDL_JoystickSetVirtualButton(pad->joystick, SDL_CONTROLLER_BUTTON_A, 1);
  Frame();
  EXPECT_EQ(Controller_GetButtons(4), Bit(2));
  EXPECT_EQ(Controller_GetPressed(4), Bit(2));
  EXPECT_EQ(Controller_GetLatched(4), Bit(2));
  SDL_JoystickSetVirtualButton(pad->joystick, SDL_CONTROLLER_BUTTON_A, 0);
  Frame();
  EXPECT_EQ(Controller_GetPressed(4), 0u);
  EXPECT_EQ(Controller_GetReleased(4), Bit(2));
  Frame();
  EXPECT_EQ(Controller_GetReleased(4), 0u);

  // Held in 10 ms frames: latched at the press, after 0.25 s, then every 0.1 s.
  SDL_JoystickSetVirtualButton(pad->joystick, SDL_CONTROLLER_BUTTON_B, 1);
  std::vector<int> latched_at;
  for (int t = 0; t <= 500; t += 10) {
    Frame();
    if (Controller_GetLatched(4) & Bit(3)) latched_at.push_back(t);
  }
  // The press frame's own 10 ms count towards the first 0.25 s.
  EXPECT_EQ(latched_at, (std::vector<int>{0, 240, 340, 440}));
  // Consumed: no more pulses while held, a new press latches again.
  Controller_ConsumeLatched(4, Bit(3));
  EXPECT_EQ(Controller_GetLatched(4), 0u);
  for (int t = 0; t < 400; t += 10) {
    Frame();
    EXPECT_EQ(Controller_GetLatched(4) & Bit(3), 0u) << t;
  }
  SDL_JoystickSetVirtualButton(pad->joystick, SDL_CONTROLLER_BUTTON_B, 0);
  Frame();
  SDL_JoystickSetVirtualButton(pad->joystick, SDL_CONTROLLER_BUTTON_B, 1);
  Frame();
  EXPECT_EQ(Controller_GetLatched(4), Bit(3));
  Controller_ClearPressed(4, Bit(3));
  EXPECT_EQ(Controller_GetPressed(4), 0u);
}

TEST_F(PadTest, SetPortMapIgnoresHeldInputsUntilReleased) {
  Start();
  VIRTUAL* pad = AttachPad();
  Frame();
  SDL_JoystickSetVirtualButton(pad->joystick, SDL_CONTROLLER_BUTTON_X, 1);
  SDL_JoystickSetVirtualAxis(pad->joystick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
  Frame();
  EXPECT_EQ(Controller_GetButtons(4), Bit(4) | Bit(17) | Bit(27));
  CONTROLLER_MAP map;
  ASSERT_EQ(Controller_CopyPortMap(4, &map), 1);
  Controller_SetPortMap(4, map);
  Frame();
  // The held button waits; the stick is an axis and acts at once.
  EXPECT_EQ(Controller_GetButtons(4), Bit(17) | Bit(27));
  EXPECT_EQ(Controller_IsInputDown(4, 91), 1);
  EXPECT_FLOAT_EQ(Controller_GetAxis(4, 0), 30000 * 3.0518509e-5f);
  SDL_JoystickSetVirtualButton(pad->joystick, SDL_CONTROLLER_BUTTON_X, 0);
  Frame();
  SDL_JoystickSetVirtualButton(pad->joystick, SDL_CONTROLLER_BUTTON_X, 1);
  Frame();
  EXPECT_EQ(Controller_GetButtons(4) & Bit(4), Bit(4));
  // Present inputs and axes came from the capabilities.
  EXPECT_EQ(Controller_HasInput(4, 89), 1);
  EXPECT_EQ(Controller_HasAxis(4, 58), 1);
  EXPECT_EQ(Controller_HasInput(4, 40), 0);
}

TEST_F(PadTest, VibrationReachesTheRumbleAndTheBackgroundDropsIt) {
  Start();
  VIRTUAL* pad = AttachPad();
  Frame();
  pad->rumble.calls.clear();
  Controller_SetVibration(4, 1000, 2000);
  EXPECT_EQ(Controller_GetPort(4)->controller->left_motor_speed, 1000u);
  Frame();
  ASSERT_FALSE(pad->rumble.calls.empty());
  EXPECT_EQ(pad->rumble.calls.back(), std::make_pair(Uint16(1000), Uint16(2000)));

  // In the background the pad reads idle and its motors are switched off;
  // the request made meanwhile is dropped.
  keyboard_not_acquired = 1;
  SDL_JoystickSetVirtualButton(pad->joystick, SDL_CONTROLLER_BUTTON_A, 1);
  Controller_SetVibration(4, 3000, 4000);
  Frame();
  EXPECT_EQ(Controller_GetButtons(4), 0u);
  EXPECT_EQ(pad->rumble.calls.back(), std::make_pair(Uint16(0), Uint16(0)));
  keyboard_not_acquired = 0;
  size_t calls = pad->rumble.calls.size();
  Frame();
  Frame();
  EXPECT_EQ(pad->rumble.calls.size(), calls);
  EXPECT_EQ(Controller_GetButtons(4), Bit(2));  // held across the return: acts at once
  Controller_SetVibration(4, 3000, 4000);       // the stored speeds: no change
  Frame();
  EXPECT_EQ(pad->rumble.calls.size(), calls);
  Controller_SetVibration(4, 5000, 4000);
  Frame();
  EXPECT_EQ(pad->rumble.calls.back(), std::make_pair(Uint16(5000), Uint16(4000)));
}

TEST_F(PadTest, SubtypeComesFromTheJoystickType) {
  Start();
  // A flight stick that SDL is told to map as a game controller.
  VIRTUAL* stick = AttachJoystick(0x5555, 0x0001, 6, 15, 0);
  SDL_JoystickGUID guid = SDL_JoystickGetGUID(stick->joystick);
  char text[33];
  SDL_JoystickGetGUIDString(guid, text, sizeof text);
  std::string mapping = std::string(text) + ",test stick,a:b0,b:b1,leftx:a0,lefty:a1,lefttrigger:a2,righttrigger:a3";
  ASSERT_GE(SDL_GameControllerAddMapping(mapping.c_str()), 0) << SDL_GetError();
  EXPECT_EQ(SDL_JoystickGetType(stick->joystick), SDL_JOYSTICK_TYPE_FLIGHT_STICK);
  Frame();
  ASSERT_EQ(Controller_IsPortConnected(4), 1);
  EXPECT_EQ(Controller_GetDeviceKind(4), 7);
  EXPECT_EQ(std::u16string(Controller_GetDeviceName(4)), u"Xbox 360 Controller (Flight Stick)");
  EXPECT_EQ(Controller_HasInput(4, 89), 1);  // A
  EXPECT_EQ(Controller_HasInput(4, 92), 0);  // no Y in the mapping
  EXPECT_EQ(Controller_HasAxis(4, 59), 0);   // no right stick
}

TEST_F(PadTest, RumbleLastsUntilChanged) {
  Start();
  VIRTUAL* pad = AttachPad();
  Frame();
  Controller_SetVibration(4, 0x4000, 0x2000);
  Frame();
  pad->rumble.calls.clear();
  // SDL ends a rumble after its duration unless it is sent again: frames
  // over well beyond that duration keep the motors running.
  Uint64 start = SDL_GetTicks64();
  while (SDL_GetTicks64() - start < 1500) {
    SDL_Delay(20);
    Frame(20);
  }
  for (const auto& call : pad->rumble.calls) EXPECT_NE(call, std::make_pair(Uint16(0), Uint16(0)));
  Controller_SetVibration(4, 0, 0);
  Frame();
  ASSERT_FALSE(pad->rumble.calls.empty());
  EXPECT_EQ(pad->rumble.calls.back(), std::make_pair(Uint16(0), Uint16(0)));
}

TEST_F(PadTest, DirectInputDevicesUseTheirProfiles) {
  Start();
  VIRTUAL* stick = AttachJoystick(0x045E, 0x028E);
  Frame();
  // Devices plugged in later are looked for only when a rescan is asked for.
  EXPECT_EQ(Controller_IsPortConnected(1), 0);
  Controller_RequestDeviceRescan();
  Frame();
  ASSERT_EQ(Controller_IsPortConnected(1), 1);
  EXPECT_EQ(Controller_GetDeviceKind(1), 2);
  EXPECT_EQ(std::u16string(Controller_GetDeviceName(1)), u"virtual stick");
  uint8_t id[20];
  ASSERT_EQ(Controller_GetDeviceId(1, id), 1);
  CONTROLLER_DEVICE_IDENTITY expected = Controller_MakeDInputIdentity(0x045E, 0x028E);
  EXPECT_EQ(std::memcmp(id, expected.bytes, 20), 0);
  EXPECT_EQ(Controller_HasInput(1, 50), 1);  // button 11
  EXPECT_EQ(Controller_HasInput(1, 51), 0);
  EXPECT_EQ(Controller_HasAxis(1, 23), 1);
  EXPECT_EQ(Controller_HasAxis(1, 48), 0);
  EXPECT_EQ(Controller_HasInput(1, 31), 1);
  EXPECT_EQ(Controller_HasInput(1, 35), 0);
  EXPECT_EQ(Controller_SetCooperativeLevel(1, 5), 1);
  EXPECT_EQ(Controller_SetCooperativeLevel(0, 5), 0);  // keyboard port, empty
  EXPECT_EQ(Controller_SetCooperativeLevel(4, 5), 0);  // no pad there
  Frame();  // a new device's inputs count once they have been seen up

  // Z pulled negative: the right trigger of the first profile.
  SDL_JoystickSetVirtualAxis(stick->joystick, 2, -26214);
  SDL_JoystickSetVirtualHat(stick->joystick, 0, SDL_HAT_RIGHTUP);
  Frame();
  EXPECT_NEAR(Controller_GetAxis(1, 5), 0.8f, 1e-3f);
  EXPECT_EQ(Controller_GetAxis(1, 4), 0.0f);
  EXPECT_EQ(Controller_GetButtons(1), Bit(9) | Bit(10) | Bit(24) | Bit(12) | Bit(27));
  // No motors on a DirectInput device.
  Controller_SetVibration(1, 100, 100);
  EXPECT_EQ(Controller_GetPort(1)->controller->left_motor_speed, 0u);
  EXPECT_EQ(Controller_GetPort(1)->controller->vibration_changed, 1);
  Unplug(stick);
  Frame();
  EXPECT_EQ(Controller_IsPortConnected(1), 0);
}

TEST_F(PadTest, IdenticalDirectInputPadsAndAFourthDevice) {
  Start();
  AttachJoystick(0x0E8F, 0x0003);
  AttachJoystick(0x0E8F, 0x0003);
  Controller_RequestDeviceRescan();
  Frame();
  ASSERT_EQ(Controller_IsPortConnected(1), 1);
  ASSERT_EQ(Controller_IsPortConnected(2), 1);
  Frame();
  // The second profile maps button 0 to Y.
  SDL_JoystickSetVirtualButton(devices_[1]->joystick, 0, 1);
  Frame();
  EXPECT_EQ(Controller_GetButtons(2), Bit(5));
  events.clear();
  // Unplugging the first drops its twin too; the twin comes back to its own
  // port on the next frame.
  Unplug(devices_[0]);
  Frame();
  EXPECT_EQ(Controller_IsPortConnected(1), 0);
  EXPECT_EQ(Controller_IsPortConnected(2), 0);
  Frame();
  EXPECT_EQ(Controller_IsPortConnected(1), 0);
  EXPECT_EQ(Controller_IsPortConnected(2), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"-1", "-2", "+2"}));

  // Three more: two fill the free ports, the last finds none.
  AttachJoystick(0x046D, 0xC216);
  AttachJoystick(0x1111, 0x2222);
  AttachJoystick(0x3333, 0x4444);
  Controller_RequestDeviceRescan();
  Frame();
  EXPECT_EQ(Controller_IsPortConnected(1), 1);
  EXPECT_EQ(Controller_IsPortConnected(3), 1);
  uint8_t id[20];
  Controller_GetDeviceId(1, id);
  EXPECT_EQ(id[0], 0x6D);  // 046D:C216
  Controller_GetDeviceId(3, id);
  EXPECT_EQ(id[0], 0x11);
  // An unknown device gets the first profile's map.
  EXPECT_EQ(Controller_GetPortMap(3)->axes[20][1].target, 5);
  EXPECT_EQ(Controller_GetPortMap(1)->button_axes[8].target, 4);
}

TEST_F(PadTest, PadsAreNeverDirectInputDevicesAndTheCacheKeepsSixteen) {
  Start();
  AttachPad(0x2222, 0x0001);
  // The same product as a plain joystick: an XInput product, skipped.
  AttachJoystick(0x2222, 0x0001);
  Controller_RequestDeviceRescan();
  Frame();
  EXPECT_EQ(Controller_IsPortConnected(1), 0);
  EXPECT_EQ(Controller_IsPortConnected(4), 1);
  EXPECT_EQ(Controller_IsXInputDevice(0x00012222u), 1);

  // The cache holds the answers, failures too: a pad that arrives after its
  // product was asked about stays "not XInput" until 16 others push it out.
  EXPECT_EQ(Controller_IsXInputDevice(0x00013333u), 0);
  AttachPad(0x3333, 0x0001);
  Frame();
  EXPECT_EQ(Controller_IsXInputDevice(0x00013333u), 0);
  for (uint32_t i = 1; i <= 14; ++i) EXPECT_EQ(Controller_IsXInputDevice(0x7000u + i), 0);
  EXPECT_EQ(Controller_IsXInputDevice(0x00013333u), 0);  // one of the 16 kept
  EXPECT_EQ(Controller_IsXInputDevice(0x7100u), 0);       // the 17th pushes out 2222
  EXPECT_EQ(Controller_IsXInputDevice(0x7200u), 0);       // and the 18th 3333
  EXPECT_EQ(Controller_IsXInputDevice(0x00013333u), 1);
}

// Inside a sweep (they nest) the pads are read once, at its first query;
// outside one every query reads them anew.
TEST_F(PadTest, ASweepReadsOneSnapshotOfThePads) {
  Start();
  VIRTUAL* pad = AttachPad();
  Frame();
  const auto a_down = [] {
    PLATFORM_XINPUT_STATE state{};
    EXPECT_EQ(PlatformXInput_GetState(0, &state), PLATFORM_XINPUT_ERROR_SUCCESS);
    return (state.gamepad.buttons & 0x1000u) != 0;
  };
  PlatformXInput_BeginSweep();
  EXPECT_FALSE(a_down());
  SDL_JoystickSetVirtualButton(pad->joystick, SDL_CONTROLLER_BUTTON_A, 1);
  PlatformXInput_BeginSweep();
  EXPECT_FALSE(a_down());
  PlatformXInput_EndSweep();
  EXPECT_FALSE(a_down());
  PlatformXInput_EndSweep();
  EXPECT_TRUE(a_down());
  PlatformXInput_BeginSweep();
  SDL_JoystickSetVirtualButton(pad->joystick, SDL_CONTROLLER_BUTTON_A, 0);
  EXPECT_FALSE(a_down());  // a new sweep's first query reads the pad
  PlatformXInput_EndSweep();
  // A hub's pass reads the press made before it.
  SDL_JoystickSetVirtualButton(pad->joystick, SDL_CONTROLLER_BUTTON_A, 1);
  Frame();
  EXPECT_EQ(Controller_GetButtons(4), Bit(2));
}

TEST_F(PadTest, HubsEnumerateOncePerFrameAndStopDisconnectsAll) {
  Start();
  VIRTUAL* pad = AttachPad();
  Frame();
  SDL_JoystickSetVirtualButton(pad->joystick, SDL_CONTROLLER_BUTTON_A, 1);
  // A second update in the same graphics frame does not read the pad again.
  fake_ms += 10;
  Controller_UpdateAll();
  EXPECT_EQ(Controller_GetButtons(4), 0u);
  Frame();
  EXPECT_EQ(Controller_GetButtons(4), Bit(2));
  events.clear();
  Controller_Stop();
  EXPECT_EQ(events, (std::vector<std::string>{"-4"}));
  EXPECT_EQ(Controller_GetPort(0), nullptr);
}

}  // namespace controller_pads_test
