/*
 * Turns each XInput user index into a port that builds a controller in place when a pad answers
 * and drops it when the pad leaves or changes subtype. A hub pass reaches Poll, which checks
 * capabilities and then calls ReadState; that stores the raw state, decides on suspension, runs
 * Evaluate to feed inputs and axes, and last sends motor speeds. Ports and controllers live in the
 * hub's own records, so they are built with placement new and never deleted singly.
 */
#include "engine/input/xinput.h"

namespace xinput_local {

struct SUBTYPE_ROW {
  int32_t kind;
  const char16_t* name;
};
// By subtype index.
constexpr SUBTYPE_ROW SUBTYPES[] = {
    {4, u"Xbox 360 Controller"},
    {5, u"Xbox 360 Controller (Arcade Stick)"},
    {6, u"Xbox 360 Controller (Wheel)"},
    {7, u"Xbox 360 Controller (Flight Stick)"},
    {8, u"Xbox 360 Controller (Dance Pad)"},
    {9, u"Xbox 360 Controller (Guitar)"},
    {10, u"Xbox 360 Controller (Drum Kit)"},
};
// Subtype index of XInput subtypes 0..8; others are 0.
constexpr int32_t SUBTYPE_INDEX[] = {0, 0, 2, 1, 3, 4, 5, 0, 6};

// Button mask bits in input order 79 to 92.
constexpr uint16_t BUTTON_BITS[] = {0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040,
                                    0x0080, 0x0100, 0x0200, 0x1000, 0x2000, 0x4000, 0x8000};
// The constructor and Evaluate both loop to a literal 14, so the table and those loops must change
// together.
static_assert(sizeof BUTTON_BITS / sizeof BUTTON_BITS[0] == 14, "fourteen pad buttons");

constexpr const char16_t* SHORT_LABELS[] = {u"1", u"2", u"3", u"4"};
constexpr const char16_t* LONG_LABELS[] = {u"Controller 1", u"Controller 2", u"Controller 3", u"Controller 4"};

// Counts shifts until the set bit reaches position 0: 0x1000 gives 12. The mask must not be zero,
// or the loop would never end.
int BitNumber(uint16_t mask) {
  int n = 0;
  while (!(mask & 1)) {
    mask >>= 1;
    ++n;
  }
  return n;
}

}  // namespace xinput_local

// Subtype 8 gives row 6, the drum kit; 7 and anything past the table, such as 200, give row 0.
int32_t Controller_GetXInputSubtypeIndex(uint8_t subtype) {
  constexpr int32_t n = sizeof xinput_local::SUBTYPE_INDEX / sizeof xinput_local::SUBTYPE_INDEX[0];
  return subtype < n ? xinput_local::SUBTYPE_INDEX[subtype] : 0;
}

// A non-zero capability field marks that input or axis as present; the stick axes rely on four
// consecutive axis numbers in the order lx, ly, rx, ry.
KZCONTROLLER_XINPUT::KZCONTROLLER_XINPUT(int32_t subtype, const PLATFORM_XINPUT_CAPABILITIES& caps)
    : capabilities(caps), state{}, subtype_index(subtype) {
  for (int32_t i = 0; i < 14; ++i)
    if (caps.gamepad.buttons & xinput_local::BUTTON_BITS[i]) SetBit(input_present, CONTROLLER_INPUT_PAD_FIRST + i);
  if (caps.gamepad.left_trigger) SetBit(axis_present, CONTROLLER_AXIS_PAD_LEFT_TRIGGER);
  if (caps.gamepad.right_trigger) SetBit(axis_present, CONTROLLER_AXIS_PAD_LEFT_TRIGGER + 1);
  const int16_t sticks[] = {caps.gamepad.thumb_lx, caps.gamepad.thumb_ly, caps.gamepad.thumb_rx,
                            caps.gamepad.thumb_ry};
  for (int32_t i = 0; i < 4; ++i)
    if (sticks[i]) SetBit(axis_present, CONTROLLER_AXIS_PAD_LEFT_X + i);
}

int32_t KZCONTROLLER_XINPUT::GetDeviceKind() { return xinput_local::SUBTYPES[subtype_index].kind; }
const char16_t* KZCONTROLLER_XINPUT::GetName() { return xinput_local::SUBTYPES[subtype_index].name; }

int KZCONTROLLER_XINPUT::ReadState() {
  if (!port) return 0;
  // Read into a local so that a failed call leaves the previous state untouched.
  PLATFORM_XINPUT_STATE read{};
  if (PlatformXInput_GetState(static_cast<uint32_t>(port->index), &read) != PLATFORM_XINPUT_ERROR_SUCCESS) return 0;
  state = read;
  suspended = Controller_IsKeyboardNotAcquired() ? 1 : 0;
  // Evaluate applies no inputs while suspended, so old buttons and axes have to be cleared here.
  if (suspended) {
    held = 0;
    for (float& a : axes) a = 0.0f;
  }
  Evaluate();
  SendVibration(0);
  return 1;
}

void KZCONTROLLER_XINPUT::Evaluate() {
  BeginReading();
  if (!suspended) {
    const PLATFORM_XINPUT_GAMEPAD& g = state.gamepad;
    // Table index and bit number differ because the mask skips 0x0400 and 0x0800: entry 10 is
    // 0x1000, bit 12.
    for (int32_t i = 0; i < 14; ++i)
      ApplyInputBit(g.buttons, xinput_local::BitNumber(xinput_local::BUTTON_BITS[i]), CONTROLLER_INPUT_PAD_FIRST + i);
    // Scales by 1/255, so 255 becomes about 1.0 and 128 about 0.5.
    ApplyAxis(g.left_trigger * 0.003921569f, CONTROLLER_AXIS_PAD_LEFT_TRIGGER);
    ApplyAxis(g.right_trigger * 0.003921569f, CONTROLLER_AXIS_PAD_LEFT_TRIGGER + 1);
    const int16_t sticks[] = {g.thumb_lx, g.thumb_ly, g.thumb_rx, g.thumb_ry};
    // Scales by 1/32767: 32767 becomes about 1.0, and -32768 lands just below -1.0.
    for (int32_t i = 0; i < 4; ++i) ApplyAxis(sticks[i] * 3.0518509e-5f, CONTROLLER_AXIS_PAD_LEFT_X + i);
  }
  EndReading();
}

void KZCONTROLLER_XINPUT::SendVibration(int force) {
  if (!port) return;
  int send;
  // The first call sets up two motors at speed zero and sends only if forced.
  if (motor_count != 2) {
    motor_count = 2;
    left_motor_speed = right_motor_speed = 0;
    send = force;
  } else {
    send = vibration_changed || force;
  }
  uint32_t index = static_cast<uint32_t>(port->index);
  // Only zeros go to the device here; the stored speeds are kept.
  if (suspended) {
    if (send || left_motor_speed) {
      PLATFORM_XINPUT_VIBRATION off{0, 0};
      PlatformXInput_SetState(index, &off);
      vibration_changed = 0;
    }
  } else if (send) {
    PLATFORM_XINPUT_VIBRATION v{static_cast<uint16_t>(left_motor_speed), static_cast<uint16_t>(right_motor_speed)};
    PlatformXInput_SetState(index, &v);
    vibration_changed = 0;
  }
}

KZCONTROLLER_XINPUT_PORT::KZCONTROLLER_XINPUT_PORT(KZCONTROLLER_HUB* owner, void* controller_storage)
    : KZCONTROLLER_PORT(owner, controller_storage) {}

KZCONTROLLER_XINPUT_PORT::~KZCONTROLLER_XINPUT_PORT() { Disconnect(); }

int KZCONTROLLER_XINPUT_PORT::Poll(uint64_t) {
  PLATFORM_XINPUT_CAPABILITIES caps{};
  uint32_t r = PlatformXInput_GetCapabilities(static_cast<uint32_t>(index), PLATFORM_XINPUT_FLAG_GAMEPAD, &caps);
  if (r != PLATFORM_XINPUT_ERROR_SUCCESS) {
    // Other errors keep the current controller and just skip this reading.
    if (r == PLATFORM_XINPUT_ERROR_DEVICE_NOT_CONNECTED) Disconnect();
    return 1;
  }
  int32_t subtype = Controller_GetXInputSubtypeIndex(caps.subtype);
  // A new subtype needs a new controller, built below in the same storage once Disconnect has
  // cleared the pointer.
  if (controller && static_cast<KZCONTROLLER_XINPUT*>(controller)->subtype_index != subtype) Disconnect();
  if (!controller) {
    KZCONTROLLER_XINPUT* c = new (storage) KZCONTROLLER_XINPUT(subtype, caps);
    Connect(c);
    // Must follow Connect, since SendVibration returns early without a port. Forced on a fresh
    // controller, it sends zero to both motors.
    c->SendVibration(1);
  }
  return static_cast<KZCONTROLLER_XINPUT*>(controller)->ReadState() ? 1 : 0;
}

int32_t KZCONTROLLER_XINPUT_PORT::GetPortKind() { return CONTROLLER_PORT_KIND_XINPUT; }
// The mask keeps the lookup inside the four labels.
const char16_t* KZCONTROLLER_XINPUT_PORT::GetShortLabel() { return xinput_local::SHORT_LABELS[index & 3]; }
const char16_t* KZCONTROLLER_XINPUT_PORT::GetLongLabel() { return xinput_local::LONG_LABELS[index & 3]; }

// The base receives only the array's address, as the pointers are not filled yet; InitPorts
// therefore comes after the loop.
KZCONTROLLER_XINPUT_HUB::KZCONTROLLER_XINPUT_HUB(const CONTROLLER_MAP& map)
    : KZCONTROLLER_HUB(port_pointers, CONTROLLER_XINPUT_PORT_COUNT) {
  for (int32_t i = 0; i < CONTROLLER_XINPUT_PORT_COUNT; ++i)
    port_pointers[i] = new (records[i].port) KZCONTROLLER_XINPUT_PORT(this, records[i].controller);
  InitPorts(map);
}

KZCONTROLLER_XINPUT_HUB::~KZCONTROLLER_XINPUT_HUB() {
  // Explicit destructor calls, last port first, because the memory belongs to records. Each port
  // disconnects its controller while that storage still exists.
  for (int32_t i = CONTROLLER_XINPUT_PORT_COUNT - 1; i >= 0; --i) port_pointers[i]->~KZCONTROLLER_PORT();
}

int KZCONTROLLER_XINPUT_HUB::Enumerate(uint64_t elapsed) {
  PlatformXInput_BeginSweep();
  // The result is held so that the sweep is closed before returning.
  const int all = KZCONTROLLER_HUB::Enumerate(elapsed);
  PlatformXInput_EndSweep();
  return all;
}

int KZCONTROLLER_XINPUT_HUB::Update(uint64_t elapsed) {
  PlatformXInput_BeginSweep();
  const int all = KZCONTROLLER_HUB::Update(elapsed);
  PlatformXInput_EndSweep();
  return all;
}

KZCONTROLLER_HUB* Controller_CreateXInputHub(const CONTROLLER_MAP& map) { return new KZCONTROLLER_XINPUT_HUB(map); }
