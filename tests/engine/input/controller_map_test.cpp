/*
 * Checks how a CONTROLLER_MAP turns raw device inputs into button bits and axis values, and how
 * the DirectInput and XInput classes and the port functions behave around it. A port keeps the
 * map, and the controller connected to it evaluates its readings through that map. MapTest feeds
 * inputs by hand between BeginReading and EndReading and then updates the edges; DInputReadTest
 * passes device records to Evaluate instead. An input must be seen up once after a map is
 * installed before it counts, so many tests begin with a reading at rest.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "engine/input/controller.h"
#include "engine/input/dinput.h"
#include "engine/input/key_map.h"
#include "engine/input/xinput.h"
#include "engine/time/timer.h"

namespace controller_map_test {

// A device-less controller in a port of its own: the map evaluation alone.
class TEST_CONTROLLER : public KZCONTROLLER_HARDWARE_HELD {
 public:
  int32_t GetDeviceKind() override { return 99; }
  const char16_t* GetName() override { return u"test"; }
};

// Built without the two constructor pointers, so its map comes from SetMap alone.
class TEST_PORT : public KZCONTROLLER_PORT {
 public:
  TEST_PORT() : KZCONTROLLER_PORT(nullptr, nullptr) {}
  int32_t GetPortKind() override { return 2; }
  const char16_t* GetShortLabel() override { return u"t"; }
  const char16_t* GetLongLabel() override { return u"test"; }
};

class MapTest : public ::testing::Test {
 protected:
  // The map goes in before the pad is connected, so the first reading already runs through it.
  void Install(const CONTROLLER_MAP& map) {
    port.SetMap(map);
    port.Connect(&pad);
  }
  // One device reading and the edge update, as a frame does it.
  void Frame(void (*read)(KZCONTROLLER&)) {
    // Inputs are applied between BeginReading and EndReading, and Update comes last because it
    // works on the finished reading.
    pad.BeginReading();
    read(pad);
    pad.EndReading();
    pad.Update(1);
  }
  TEST_PORT port;
  TEST_CONTROLLER pad;
};

constexpr uint32_t Bit(int b) { return 1u << b; }

TEST(ControllerMapLayout, DefaultRecordsAndRepeatFields) {
  CONTROLLER_MAP map;
  // The filler makes a field that Controller_ResetMap leaves untouched stand out from its default.
  std::memset(&map, 0x5A, sizeof map);
  Controller_ResetMap(&map);
  EXPECT_EQ(map.buttons[0], 0u);
  EXPECT_EQ(map.button_axes[92].target, 17);
  EXPECT_EQ(map.button_axes[92].down, 1.0f);
  EXPECT_EQ(map.axes[60][1].low, -1.0f);
  EXPECT_EQ(map.axes[60][1].scale, 1.0f);
  EXPECT_EQ(map.thresholds[0].positive, 30);
  EXPECT_EQ(map.thresholds[0].press, 0.6f);
  EXPECT_EQ(map.thresholds[0].release, 0.4f);

  Controller_BuildXInputMap(&map);
  EXPECT_EQ(map.repeat_delay, static_cast<int64_t>(Util_SecondsToTicks(0.25f)));
  EXPECT_EQ(map.repeat_interval, static_cast<int64_t>(Util_SecondsToTicks(0.1f)));
  // Byte positions of the stored form.
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&map);
  uint32_t word;
  std::memcpy(&word, bytes + 4 * 89, 4);
  EXPECT_EQ(word, Bit(2));  // A
  int32_t target;
  std::memcpy(&target, bytes + 372 + 12 * 89, 4);
  // Input 89 therefore sets button bit 2 and also drives axis 6, as the test on held inputs sees
  // at run time.
  EXPECT_EQ(target, 6);
  std::memcpy(&target, bytes + 1488 + 40 * 57, 4);
  EXPECT_EQ(target, 0);
  std::memcpy(&target, bytes + 3928 + 16 * 1, 4);
  EXPECT_EQ(target, 18);

  const CONTROLLER_DINPUT_PROFILE* profiles = Controller_GetDInputProfiles();
  CONTROLLER_DEVICE_IDENTITY first = Controller_MakeDInputIdentity(0x045E, 0x028E);
  // Both ids are stored low byte first: 0x045E becomes 5E 04 and 0x028E becomes 8E 02.
  const uint8_t expected[20] = {0x5E, 0x04, 0x8E, 0x02, 0, 0, 0, 0, 0, 0, 'P', 'I', 'D', 'V', 'I', 'D', 2, 0, 0, 0};
  EXPECT_EQ(std::memcmp(first.bytes, expected, 20), 0);
  EXPECT_EQ(std::memcmp(profiles[0].identity.bytes, expected, 20), 0);
  EXPECT_EQ(profiles[2].identity.bytes[2], 0x16);
  EXPECT_EQ(profiles[2].identity.bytes[3], 0xC2);
}

TEST_F(MapTest, InstalledMapsGiveInputsTheirOwnBits) {
  CONTROLLER_MAP map;
  Controller_ResetMap(&map);
  Install(map);
  // The reset map names no button for input 0, so these bits come from SetMap, which fills them
  // into the port's own map. Input 30 gets none.
  for (int k = 0; k < 30; ++k) EXPECT_EQ(port.map.buttons[k], Bit(k));
  EXPECT_EQ(port.map.buttons[30], 0u);
}

TEST_F(MapTest, StickHysteresisKeepsButtonsOnlyWhenHeldBefore) {
  CONTROLLER_MAP map;
  Controller_BuildXInputMap(&map);
  Install(map);
  // Frame takes a plain function pointer, so the lambda cannot capture; a static local can be used
  // in it without a capture.
  static float x;
  auto stick = [](KZCONTROLLER& c) { c.ApplyAxis(x, 57); };
  struct CASE {
    float before, now;
    uint32_t expected;
  };
  // A direction turns on at 0.6 and off at 0.4, both limits included. 0.5 lies between them and
  // keeps what was there: the buttons stay after 0.7 and stay off after 0. Each direction sets two
  // bits, 17 and 27 or 16 and 26.
  const CASE cases[] = {
      {0.7f, 0.5f, Bit(17) | Bit(27)},
      {0.0f, 0.5f, 0},
      {-0.7f, -0.5f, Bit(16) | Bit(26)},
      {0.0f, -0.5f, 0},
      {0.0f, 0.6f, Bit(17) | Bit(27)},
      {0.7f, 0.4f, 0},
  };
  // The first frame settles the stick at the starting value, so nothing held in the case before
  // leaks into this one.
  for (const CASE& c : cases) {
    x = c.before;
    Frame(stick);
    x = c.now;
    Frame(stick);
    EXPECT_EQ(pad.held, c.expected) << c.before << " then " << c.now;
    EXPECT_FLOAT_EQ(pad.axes[0], c.now);
  }
}

TEST_F(MapTest, FirstDirectInputProfileSplitsZIntoTriggers) {
  Install(Controller_GetDInputProfiles()[0].map);
  Frame([](KZCONTROLLER& c) { c.ApplyAxis(-0.8f, 20); });
  // Input 20 feeds two axes: its negative half drives axis 5 with the sign turned, its positive
  // half axis 4.
  EXPECT_FLOAT_EQ(pad.axes[5], 0.8f);
  EXPECT_EQ(pad.axes[4], 0.0f);
  EXPECT_EQ(pad.held, Bit(9));
  Frame([](KZCONTROLLER& c) { c.ApplyAxis(0.9f, 20); });
  EXPECT_FLOAT_EQ(pad.axes[4], 0.9f);
  // The exact match also shows that bit 9 went off once axis 5 fell back to 0.
  EXPECT_EQ(pad.held, Bit(8));
}

TEST_F(MapTest, SelfTargetReplacesOtherTargetsAdd) {
  CONTROLLER_MAP map;
  Controller_ResetMap(&map);
  // The fields are target, low, high, scale and offset. Input 20 targets itself, while inputs 21
  // and 22 share axis 0.
  map.axes[20][0] = CONTROLLER_MAP_AXIS{20, -1.0f, 1.0f, 0.5f, 0.25f};
  map.axes[21][0] = CONTROLLER_MAP_AXIS{0, -1.0f, 1.0f, 1.0f, 0.0f};
  map.axes[22][0] = CONTROLLER_MAP_AXIS{0, -1.0f, 1.0f, 1.0f, 0.0f};
  Install(map);
  Frame([](KZCONTROLLER& c) {
    c.ApplyAxis(0.5f, 20);
    c.ApplyAxis(0.25f, 21);
    c.ApplyAxis(0.5f, 22);
  });
  // The scaled value, 0.5, replaces the raw reading; added to it, the result would be 1.0. On axis
  // 0 the two inputs do add up, 0.25 + 0.5.
  EXPECT_FLOAT_EQ(pad.axes[20], 0.5f * 0.5f + 0.25f);
  EXPECT_FLOAT_EQ(pad.axes[0], 0.75f);
}

TEST_F(MapTest, TwoKeysOnOneAxisCancelAndUpValuesCount) {
  CONTROLLER_MAP map;
  Controller_BuildKeyboardMouseMap(&map);
  Install(map);
  static uint32_t keys;
  auto read = [](KZCONTROLLER& c) {
    // Bit 0 of keys feeds input 39 and bit 1 feeds input 41.
    c.ApplyInputBit(keys, 0, 39);
    c.ApplyInputBit(keys, 1, 41);
  };
  keys = 0;
  Frame(read);  // both seen up: enabled
  keys = 3;
  Frame(read);
  // The keys contribute -1 and +1, so the axis stays at 0 and sets no direction bit, yet each key
  // still holds its own bit, 26 and 27.
  EXPECT_EQ(pad.axes[0], 0.0f);
  EXPECT_EQ(pad.held & (Bit(26) | Bit(27)), Bit(26) | Bit(27));
  keys = 2;
  Frame(read);
  EXPECT_EQ(pad.axes[0], 1.0f);
  // Bit 27 belongs to the key itself; bit 17 comes from the axis, which has now passed its
  // threshold.
  EXPECT_EQ(pad.held, Bit(17) | Bit(27));
  // A right-stick key drives the right-stick axis through input 20's record.
  Frame([](KZCONTROLLER& c) { c.ApplyInput(44, 1); });
  // Input 44 was not applied in the earlier frames and counted as up there, so its first press
  // works. Keys 39 and 41 are not applied in this reading, and their bits are gone.
  EXPECT_EQ(pad.axes[2], -1.0f);
  EXPECT_EQ(pad.held, Bit(20));
}

TEST_F(MapTest, InputsHeldWhenAMapIsInstalledWaitForTheirRelease) {
  CONTROLLER_MAP map;
  Controller_BuildXInputMap(&map);
  Install(map);
  static uint32_t buttons;
  // Bit 12 of the word, 0x1000, is passed on as input 89.
  auto read = [](KZCONTROLLER& c) { c.ApplyInputBit(buttons, 12, 89); };
  buttons = 0;
  Frame(read);
  buttons = 0x1000;
  Frame(read);
  EXPECT_EQ(pad.held, Bit(2));
  EXPECT_FLOAT_EQ(pad.axes[6], 1.0f);
  // Installing even the same map again disables the input that is down at that moment.
  port.SetMap(map);
  Frame(read);
  EXPECT_EQ(pad.held, 0u);
  EXPECT_EQ(pad.axes[6], 0.0f);
  EXPECT_EQ(pad.IsInputDown(89), 1);  // the device has it down all the same
  // One reading with the button up enables it again, so the next press counts.
  buttons = 0;
  Frame(read);
  buttons = 0x1000;
  Frame(read);
  EXPECT_EQ(pad.held, Bit(2));
}

// The DirectInput reading of a record, without a device.
class DInputReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    port.SetMap(Controller_GetDInputProfiles()[0].map);
    PLATFORM_DINPUT_DEVICE_INSTANCE record{};
    // The controller is built in place because SetUp must install the map first; TearDown has to
    // call the destructor by hand.
    pad = new (storage) KZCONTROLLER_DINPUT(nullptr, record);
    port.Connect(pad);
    // 32768 is the middle of the axis range. A zeroed record would read as full deflection, as the
    // button test uses for z.
    state.x = state.y = state.z = state.rx = state.ry = state.rz = 32768;
    state.slider[0] = state.slider[1] = 32768;
    for (int32_t& e : state.extra) e = 32768;
    state.pov[0] = state.pov[1] = 0xFFFFFFFFu;
  }
  void TearDown() override {
    // The port lets go of the pad before its destructor runs, so it never points to a dead object.
    port.Connect(nullptr);
    pad->~KZCONTROLLER_DINPUT();
  }
  TEST_PORT port;
  alignas(KZCONTROLLER_DINPUT) unsigned char storage[sizeof(KZCONTROLLER_DINPUT)];
  KZCONTROLLER_DINPUT* pad = nullptr;
  PLATFORM_DIJOYSTATE2 state{};
};

TEST_F(DInputReadTest, HatSectorsAndCentre) {
  struct CASE {
    uint32_t value;
    uint32_t inputs;  // bits of inputs 31 up, 32 down, 33 right, 34 left
  };
  // Hat values are hundredths of a degree, clockwise from up. The eight sectors are 4500 wide and
  // centred on their directions, so up ends at 2249 and 2250 already gives up and right; 35999 and
  // 36000 wrap round to up. Values above 36000 count as centred.
  const CASE cases[] = {
      {0, 1},        {2249, 1},     {2250, 1 | 4}, {9000, 4},   {18000, 2},
      {27000, 8},    {31500, 1 | 8}, {35999, 1},   {36000, 1},  {36001, 0},
      {0xFFFF, 0},   {0xFFFFFFFFu, 0}, {0x1FFFF, 0},
  };
  for (const CASE& c : cases) {
    state.pov[0] = c.value;
    pad->Evaluate(state);
    pad->Evaluate(state);  // inputs seen up once are enabled
    uint32_t down = 0;
    // Input 31 + k lands in bit k, so up and right together give 1 | 4.
    for (int k = 0; k < 4; ++k) down |= static_cast<uint32_t>(pad->IsInputDown(31 + k)) << k;
    EXPECT_EQ(down, c.inputs) << c.value;
    // Centring the hat lets all four inputs be seen up before the next case.
    state.pov[0] = 0xFFFFFFFFu;
    pad->Evaluate(state);
  }
  // The second hat lands on inputs 35 to 38.
  state.pov[1] = 9000;
  pad->Evaluate(state);
  // 9000 is right, the third of the second hat's inputs: 35 + 2. The first hat is centred, so its
  // own right input stays up.
  EXPECT_EQ(pad->IsInputDown(37), 1);
  EXPECT_EQ(pad->IsInputDown(33), 0);
}

TEST_F(DInputReadTest, ButtonsAndAxesThroughTheProfile) {
  pad->Evaluate(state);  // everything seen up once
  state.buttons[0] = 0x80;  // A on the first profile
  state.buttons[7] = 0x7F;  // bit 7 clear: up
  state.z = 0;              // full left trigger half: axis 5
  state.x = 65535;
  pad->Evaluate(state);
  EXPECT_EQ(pad->held & Bit(2), Bit(2));
  EXPECT_EQ(pad->held & Bit(0), 0u);
  // 65535 is 32767 steps above the middle but 0 is 32768 below it, so the two ends need not come
  // out at exactly 1 alike; hence the tolerance.
  EXPECT_NEAR(pad->axes[5], 1.0f, 1e-4f);
  EXPECT_NEAR(pad->axes[0], 1.0f, 1e-4f);
  // Axis 5 gives bit 9, and axis 0 gives bits 17 and 27 as the XInput stick does.
  EXPECT_EQ(pad->held & (Bit(9) | Bit(17) | Bit(27)), Bit(9) | Bit(17) | Bit(27));
  EXPECT_EQ(pad->GetDeviceKind(), 2);
}

TEST(XInputSubtypes, KindAndNameBySubtype) {
  struct CASE {
    uint8_t subtype;
    int32_t kind;
    const char16_t* name;
  };
  // Subtypes 0, 7 and 0x13 share kind and name with subtype 1 instead of being refused.
  const CASE cases[] = {
      {1, 4, u"Xbox 360 Controller"},
      {7, 4, u"Xbox 360 Controller"},
      {0, 4, u"Xbox 360 Controller"},
      {0x13, 4, u"Xbox 360 Controller"},
      {2, 6, u"Xbox 360 Controller (Wheel)"},
      {3, 5, u"Xbox 360 Controller (Arcade Stick)"},
      {4, 7, u"Xbox 360 Controller (Flight Stick)"},
      {5, 8, u"Xbox 360 Controller (Dance Pad)"},
      {6, 9, u"Xbox 360 Controller (Guitar)"},
      {8, 10, u"Xbox 360 Controller (Drum Kit)"},
  };
  for (const CASE& c : cases) {
    PLATFORM_XINPUT_CAPABILITIES caps{};
    caps.subtype = c.subtype;
    KZCONTROLLER_XINPUT pad(Controller_GetXInputSubtypeIndex(c.subtype), caps);
    EXPECT_EQ(pad.GetDeviceKind(), c.kind) << int(c.subtype);
    // Wrapping both names in strings compares their text and not their addresses.
    EXPECT_EQ(std::u16string(pad.GetName()), std::u16string(c.name)) << int(c.subtype);
  }
  EXPECT_EQ(Controller_GetXInputSubtypeIndex(7), 0);
}

TEST(ControllerPorts, MissingPortsAnswerEmptyBeforeStart) {
  // The list takes numbers on both sides of the valid range, 8 being the first past the end.
  for (int32_t port : {-1, -8, 8, 1 << 30}) {
    EXPECT_EQ(Controller_GetPort(port), nullptr) << port;
    EXPECT_EQ(Controller_GetPortMap(port), nullptr);
    CONTROLLER_MAP map{};
    EXPECT_EQ(Controller_CopyPortMap(port, &map), 0);
    // The setters return nothing, so the check is simply that the test gets past them.
    Controller_SetPortMap(port, map);
    Controller_SetRepeatTimes(port, 1, 1);
    Controller_SetAxisThreshold(port, 0, 0.5f);
    Controller_CopyAxisThreshold(port, 0, 0.0f);
    EXPECT_EQ(Controller_GetPortKind(port), 0);
    EXPECT_EQ(Controller_IsPortConnected(port), 0);
    EXPECT_EQ(Controller_GetButtons(port), 0u);
    EXPECT_EQ(Controller_GetPressed(port), 0u);
    EXPECT_EQ(Controller_GetReleased(port), 0u);
    EXPECT_EQ(Controller_GetLatched(port), 0u);
    Controller_ClearPressed(port, ~0u);
    Controller_ClearReleased(port, ~0u);
    Controller_ConsumeLatched(port, ~0u);
    EXPECT_EQ(Controller_IsInputDown(port, 89), 0);
    EXPECT_EQ(Controller_GetAxis(port, 0), 0.0f);
    EXPECT_EQ(Controller_HasInput(port, 89), 0);
    EXPECT_EQ(Controller_HasAxis(port, 57), 0);
    EXPECT_EQ(Controller_GetDeviceKind(port), 0);
    // A missing port still has a printable name rather than a null pointer.
    EXPECT_EQ(std::u16string(Controller_GetDeviceName(port)), u"Unknown Device");
    uint8_t id[20];
    // The filler shows that a failed Controller_GetDeviceId leaves the caller's buffer as it was.
    std::memset(id, 0xEE, sizeof id);
    EXPECT_EQ(Controller_GetDeviceId(port, id), 0);
    EXPECT_EQ(id[0], 0xEE);
    Controller_SetVibration(port, 1, 1);
    EXPECT_EQ(Controller_SetCooperativeLevel(port, 5), 0);
  }
}

}  // namespace controller_map_test
