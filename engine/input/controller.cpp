/*
 * Turns device readings into button and axis state for each port and serves it by engine port
 * number. On an update each hub polls its ports if the frame has advanced, then updates them, and
 * a controller compares its held buttons with the last update's to find presses, releases and
 * repeats. Between BeginReading and EndReading the apply methods build the held buttons and axes
 * from the port's map. The accessors look ports up through a fixed order and give a neutral
 * default where no controller is attached.
 */
#include "engine/input/controller.h"

#include <cstring>
#include <initializer_list>

#include "engine/core/hooks.h"
#include "engine/input/dinput.h"
#include "engine/input/xinput.h"
#include "engine/time/timer.h"

namespace controller_local {

KZCONTROLLER_HUB* dinput_hub = nullptr;
KZCONTROLLER_HUB* xinput_hub = nullptr;
KZCONTROLLER_HUB* keyboard_mouse_hub = nullptr;
int32_t start_count = 0;
uint64_t last_update = 0;

struct PORT_ORDER {
  int32_t built;
  int32_t engine_to_raw[CONTROLLER_ENGINE_PORT_COUNT];
  int32_t raw_to_engine[CONTROLLER_ENGINE_PORT_COUNT];
};
// Fixed by the first Controller_GetPort that finds a hub and kept until Controller_Stop, so later
// connections do not renumber the ports. The two arrays are inverses.
PORT_ORDER order = {};

int32_t keyboard_mouse_mode = 1;
const KZCONTROLLER_SERVICES* services = nullptr;

KZCONTROLLER_HUB_LISTENER sentinel = {nullptr, 0, &sentinel, &sentinel};

// Raw number of a port's index 0 by port kind (DirectInput, keyboard and
// mouse, XInput).
constexpr int32_t RAW_BASE_BY_PORT_KIND[] = {1, 0, 4};

// Listeners run in the order they were added. The next link is read after the callback returns, so
// a callback must leave its own node linked.
void Notify(int32_t event, int32_t engine_port) {
  for (KZCONTROLLER_HUB_LISTENER* n = sentinel.next; n != &sentinel; n = n->next)
    if (n->callback) n->callback(event, engine_port);
}

// Raw 0 is keyboard and mouse, 1 to 3 DirectInput, 4 to 7 XInput. An absent hub or one with too
// few ports gives null: raw 6 is missing on a hub of two ports.
KZCONTROLLER_PORT* RawPort(int32_t raw) {
  KZCONTROLLER_HUB* hub = nullptr;
  int32_t i = 0;
  if (raw == 0) {
    hub = keyboard_mouse_hub;
  } else if (raw >= 1 && raw <= 3) {
    hub = dinput_hub;
    i = raw - 1;
  } else if (raw >= 4 && raw <= 7) {
    hub = xinput_hub;
    i = raw - 4;
  }
  if (!hub || i >= hub->port_count) return nullptr;
  return hub->ports[i];
}

int Occupied(int32_t raw) {
  KZCONTROLLER_PORT* p = RawPort(raw);
  return p && p->controller;
}

// Connected devices come before the keyboard and mouse, empty ports after. With controllers on raw
// 4 and raw 2 the engine order is 4, 2, 0, 1, 3, 5, 6, 7. Each raw number must be added exactly
// once, so the later passes test the opposite of the earlier ones.
void BuildOrder() {
  int32_t n = 0;
  auto add = [&n](int32_t raw) {
    order.engine_to_raw[n] = raw;
    order.raw_to_engine[raw] = n;
    ++n;
  };
  for (int32_t raw = 4; raw <= 7; ++raw)
    if (Occupied(raw)) add(raw);
  for (int32_t raw = 1; raw <= 3; ++raw)
    if (Occupied(raw)) add(raw);
  add(0);
  for (int32_t raw = 1; raw <= 3; ++raw)
    if (!Occupied(raw)) add(raw);
  for (int32_t raw = 4; raw <= 7; ++raw)
    if (!Occupied(raw)) add(raw);
  order.built = 1;
}

KZCONTROLLER* ControllerOf(int32_t port) {
  KZCONTROLLER_PORT* p = Controller_GetPort(port);
  return p ? p->controller : nullptr;
}

const char16_t UNKNOWN_DEVICE[] = u"Unknown Device";

}  // namespace controller_local

// ---- KZCONTROLLER ----

KZCONTROLLER::KZCONTROLLER()
    : repeat_timers{},
      port(nullptr),
      pressed(0),
      released(0),
      held(0),
      previous(0),
      latched(0),
      consumed(0),
      left_motor_speed(0),
      right_motor_speed(0),
      motor_count(0),
      vibration_changed(1),
      suspended(0),
      axes{},
      input_present{},
      axis_present{},
      raw_inputs{},
      input_enable{} {}

KZCONTROLLER::~KZCONTROLLER() = default;

// Clears the button history, so nothing from an earlier port shows up as a press or release here.
void KZCONTROLLER::Attach(KZCONTROLLER_PORT* owner) {
  pressed = released = held = previous = latched = consumed = 0;
  port = owner;
  for (int32_t a = 0; a < CONTROLLER_LOGICAL_AXIS_COUNT; ++a) axes[a] = 0.0f;
  uint64_t delay = owner ? static_cast<uint64_t>(owner->map.repeat_delay) : 0;
  for (int32_t k = 0; k < CONTROLLER_BUTTON_COUNT; ++k) repeat_timers[k] = delay;
}

void KZCONTROLLER::Detach(KZCONTROLLER_PORT*) { port = nullptr; }

// Leaves previous alone, so buttons cleared here count as released at the next Update unless a
// reading holds them again.
int KZCONTROLLER::ClearState() {
  held = 0;
  for (float& a : axes) a = 0.0f;
  return 1;
}

int KZCONTROLLER::Poll(uint64_t) { return 1; }

// Expects held to be filled in already. A second Update without a new reading finds held equal to
// previous and so clears pressed and released.
int KZCONTROLLER::Update(uint64_t elapsed) {
  released = previous & ~held;
  pressed = held & ~previous;
  previous = held;
  latched = pressed;
  // A fresh press ends an earlier Controller_ConsumeLatched; until then the repeats of the same
  // hold stay masked.
  consumed &= ~pressed;
  uint64_t delay = port ? static_cast<uint64_t>(port->map.repeat_delay) : 0;
  uint64_t interval = port ? static_cast<uint64_t>(port->map.repeat_interval) : 0;
  for (int32_t k = 0; k < CONTROLLER_BUTTON_COUNT; ++k) {
    uint64_t& t = repeat_timers[k];
    if (held & (1u << k)) {
      // With a delay of 500, an interval of 100 and 16 ticks per update, the timer is at 4 after
      // 31 updates; the 32nd latches the button again and restarts the timer at 100. An update
      // gives at most one repeat, however long it took.
      if (t > elapsed) {
        t -= elapsed;
      } else {
        latched |= 1u << k;
        t = interval;
      }
    } else {
      t = delay;
    }
  }
  latched &= ~consumed;
  return 1;
}

int KZCONTROLLER::IsInputDown(int32_t) { return 0; }

// Axes restart at zero because the apply methods add into them; previous stays, since
// ApplyThreshold needs the last update's buttons.
void KZCONTROLLER::BeginReading() {
  raw_inputs[0] = raw_inputs[1] = raw_inputs[2] = 0;
  held = 0;
  for (float& a : axes) a = 0.0f;
}

// An input becomes enabled once it is read as up, and stays so until the mask is cleared. The mask
// changes after the inputs were applied, so it counts from the next reading.
void KZCONTROLLER::EndReading() {
  for (int32_t w = 0; w < 3; ++w) input_enable[w] |= ~raw_inputs[w];
}

// Holds buttons with hysteresis: with press 0.5 and release 0.3, a value of 0.4 keeps a button
// that was held at the last update but does not start one. The negative side mirrors this.
void KZCONTROLLER::ApplyThreshold(float v, int32_t axis) {
  if (!port || axis < 0 || axis >= CONTROLLER_AXIS_COUNT) return;
  const CONTROLLER_MAP& m = port->map;
  const CONTROLLER_MAP_THRESHOLD& t = m.thresholds[axis];
  // Input numbers come from a stored map: an out-of-range one yields nothing.
  auto word = [&m](int32_t input) -> uint32_t {
    return input >= 0 && input < CONTROLLER_INPUT_COUNT ? m.buttons[input] : 0;
  };
  if (v >= t.press) {
    held |= word(t.positive);
  } else if (v > t.release) {
    held |= word(t.positive) & previous;
  } else if (v <= -t.press) {
    held |= word(t.negative);
  } else if (v < -t.release) {
    held |= word(t.negative) & previous;
  }
}

// An input that is up is applied too, since its up value can move an axis. Each contribution is
// tested against the thresholds by itself, not as part of the summed axis.
void KZCONTROLLER::ApplyInput(int32_t input, int on) {
  if (!port || input < 0 || input >= CONTROLLER_INPUT_COUNT) return;
  const CONTROLLER_MAP& m = port->map;
  uint32_t word = m.buttons[input];
  if (on) held |= word;
  auto add = [this, on](const CONTROLLER_MAP_BUTTON_AXIS& r) {
    if (r.target == CONTROLLER_AXIS_NONE || r.target < 0 || r.target >= CONTROLLER_AXIS_COUNT) return;
    float v = on ? r.down : r.up;
    axes[r.target] += v;
    ApplyThreshold(v, r.target);
  };
  add(m.button_axes[input]);
  for (int32_t k = 0; k < 32; ++k)
    if (word & (1u << k)) add(m.button_axes[k]);
}

// Raw bits are set but not cleared here, so several source bits can feed one input. A disabled
// input is applied as up although its raw bit is set.
void KZCONTROLLER::ApplyInputBit(uint32_t source, int32_t bit, int32_t input) {
  if (input < 0 || input >= CONTROLLER_INPUT_COUNT) return;
  if ((source >> bit) & 1) SetBit(raw_inputs, input);
  ApplyInput(input, TestBit(raw_inputs, input) & TestBit(input_enable, input));
}

// Each row works on the original x: low 0, high 1, scale 2 and offset -1 turn 0.75 into 0.5 and
// -0.3 into -1. A row aimed at its own axis replaces the value, others add. Since the axis is
// assigned first, contributions it got from axes applied earlier in the reading are lost, so the
// order of calls matters.
void KZCONTROLLER::ApplyAxis(float x, int32_t axis) {
  if (!port || axis < 0 || axis >= CONTROLLER_AXIS_COUNT) return;
  axes[axis] = x;
  ApplyThreshold(x, axis);
  for (const CONTROLLER_MAP_AXIS& r : port->map.axes[axis]) {
    if (r.target == CONTROLLER_AXIS_NONE || r.target < 0 || r.target >= CONTROLLER_AXIS_COUNT) continue;
    float clamped = x < r.low ? r.low : x;
    clamped = clamped > r.high ? r.high : clamped;
    float v = r.scale * clamped + r.offset;
    if (r.target == axis)
      axes[axis] = v;
    else
      axes[r.target] += v;
    ApplyThreshold(v, r.target);
  }
}

// With nothing enabled, an input that is down now has no effect until it has been read as up, so a
// key held across the clear does not act as a new press.
int KZCONTROLLER_HARDWARE_HELD::ClearState() {
  input_enable[0] = input_enable[1] = input_enable[2] = 0;
  return 0;
}

int KZCONTROLLER_HARDWARE_HELD::IsInputDown(int32_t input) {
  if (input < 0 || input >= CONTROLLER_INPUT_COUNT) return 0;
  return TestBit(raw_inputs, input);
}

// ---- KZCONTROLLER_PORT ----

KZCONTROLLER_PORT::KZCONTROLLER_PORT(KZCONTROLLER_HUB* owner, void* controller_storage)
    : hub(owner), controller(nullptr), storage(controller_storage), map{}, index(0) {
  Controller_ResetMap(&map);
}

KZCONTROLLER_PORT::~KZCONTROLLER_PORT() = default;

void KZCONTROLLER_PORT::SetIndex(int32_t i) { index = i; }

int KZCONTROLLER_PORT::Poll(uint64_t elapsed) { return controller ? controller->Poll(elapsed) : 1; }

int KZCONTROLLER_PORT::Update(uint64_t elapsed) { return controller ? controller->Update(elapsed) : 1; }

void KZCONTROLLER_PORT::OnConnected() {}
void KZCONTROLLER_PORT::OnDisconnected() {}

// Listeners hear of a disconnection while the old controller is still attached and of a connection
// once the new one is, so they can look it up in both cases. A replaced controller is detached,
// not destroyed.
void KZCONTROLLER_PORT::Connect(KZCONTROLLER* c) {
  if (c == controller) return;
  if (controller) {
    controller_local::Notify(CONTROLLER_EVENT_DISCONNECTED, GetEngineIndex());
    OnDisconnected();
    controller->Detach(this);
  }
  controller = c;
  if (c) {
    c->Attach(this);
    OnConnected();
    controller_local::Notify(CONTROLLER_EVENT_CONNECTED, GetEngineIndex());
  }
}

void KZCONTROLLER_PORT::Disconnect() {
  if (!controller) return;
  controller_local::Notify(CONTROLLER_EVENT_DISCONNECTED, GetEngineIndex());
  OnDisconnected();
  KZCONTROLLER* c = controller;
  c->Detach(this);
  controller = nullptr;
  // Runs the destructor in place and frees no memory, so the storage must outlast the controller.
  // The port's pointer is already null, so no lookup finds the object any more.
  c->~KZCONTROLLER();
}

// The port's own map may be passed; the copy is then skipped. Each button input gets its own bit
// afterwards, so input 3 holds 0x8 whatever the map says: a map can add buttons to it but not take
// that one away.
void KZCONTROLLER_PORT::SetMap(const CONTROLLER_MAP& new_map) {
  if (&new_map != &map) std::memcpy(&map, &new_map, sizeof(CONTROLLER_MAP));
  if (controller) controller->ClearState();
  for (int32_t i = 0; i < CONTROLLER_BUTTON_COUNT; ++i) map.buttons[i] |= 1u << i;
}

int32_t KZCONTROLLER_PORT::GetRawIndex() {
  int32_t kind = GetPortKind();
  if (kind < 0 || kind > 2) return -1;
  return controller_local::RAW_BASE_BY_PORT_KIND[kind] + index;
}

// Events sent before the order is built carry the raw number: raw 4 may later turn out to be
// engine port 0.
int32_t KZCONTROLLER_PORT::GetEngineIndex() {
  int32_t raw = GetRawIndex();
  if (raw < 0 || raw >= CONTROLLER_ENGINE_PORT_COUNT) return raw;
  return controller_local::order.built ? controller_local::order.raw_to_engine[raw] : raw;
}

// ---- KZCONTROLLER_HUB ----

KZCONTROLLER_HUB::KZCONTROLLER_HUB(KZCONTROLLER_PORT** port_array, int32_t count)
    : ports(port_array), port_count(count), frame_number(0) {}

KZCONTROLLER_HUB::~KZCONTROLLER_HUB() = default;

uint32_t KZCONTROLLER_HUB::GetEnumerationPeriod() { return 1; }

int KZCONTROLLER_HUB::Enumerate(uint64_t elapsed) {
  int all = 1;
  for (int32_t i = 0; i < port_count; ++i)
    if (!ports[i]->Poll(elapsed)) all = 0;
  return all;
}

// The unsigned difference survives a wrap of the frame number: 2 - 0xFFFFFFFF is 3. Further
// updates within the period skip the poll but still update the ports. Frame 0, which is also the
// answer without services, polls each time.
int KZCONTROLLER_HUB::Update(uint64_t elapsed) {
  uint32_t f = Controller_GetFrameNumber();
  if (f - frame_number >= GetEnumerationPeriod() || f == 0) {
    frame_number = f;
    Enumerate(elapsed);
  }
  int all = 1;
  for (int32_t i = 0; i < port_count; ++i)
    if (!ports[i]->Update(elapsed)) all = 0;
  return all;
}

// Ports are constructed with index 0, so until this has run those of one hub share a raw number.
void KZCONTROLLER_HUB::InitPorts(const CONTROLLER_MAP& port_map) {
  for (int32_t i = 0; i < port_count; ++i) ports[i]->SetMap(port_map);
  for (int32_t i = 0; i < port_count; ++i) ports[i]->SetIndex(i);
}

// ---- module ----

void Controller_AddHubListener(KZCONTROLLER_HUB_LISTENER* node) {
  if (!node) return;
  KZCONTROLLER_HUB_LISTENER& s = controller_local::sentinel;
  // A node already in the ring stays where it is: linking it again would
  // close a loop that leaves the sentinel out.
  for (KZCONTROLLER_HUB_LISTENER* n = s.next; n != &s; n = n->next)
    if (n == node) return;
  // Goes in before the sentinel, at the end of the ring. The node itself is linked, not a copy, so
  // it must stay alive while it is in the ring.
  node->next = &s;
  node->prev = s.prev;
  s.prev->next = node;
  s.prev = node;
}

// Keeps the pointer, not a copy. Set it before Controller_Start, which creates the keyboard and
// mouse hub through it.
void Controller_SetServices(const KZCONTROLLER_SERVICES* services) { controller_local::services = services; }
const KZCONTROLLER_SERVICES* Controller_GetServices() { return controller_local::services; }

uint32_t Controller_GetFrameNumber() {
  const KZCONTROLLER_SERVICES* s = controller_local::services;
  return s && s->get_frame_number ? s->get_frame_number() : 0;
}

int32_t Controller_IsKeyboardNotAcquired() {
  const KZCONTROLLER_SERVICES* s = controller_local::services;
  return s && s->is_keyboard_not_acquired ? s->is_keyboard_not_acquired() : 1;
}

void Controller_Start() {
  namespace L = controller_local;
  if (++L::start_count != 1) return;
  // Set back one second, so the first update sees at least that much time go by.
  L::last_update = Util_ReadTimer() - Util_SecondsToTicks(1.0f);
  L::dinput_hub = Controller_CreateDInputHub();
  CONTROLLER_MAP map;
  Controller_BuildXInputMap(&map);
  L::xinput_hub = Controller_CreateXInputHub(map);
  Controller_BuildKeyboardMouseMap(&map);
  if (L::services && L::services->create_keyboard_mouse_hub)
    L::keyboard_mouse_hub = L::services->create_keyboard_mouse_hub(map);
  Util_AddCallAllFunction(&Controller_UpdateAll, 1);
}

// One stop ends the module however many starts were counted. The update function is removed first
// so that it cannot reach a deleted hub. Listeners are dropped and must be added again; the
// services pointer stays.
void Controller_Stop() {
  namespace L = controller_local;
  if (L::start_count == 0) return;
  Util_RemoveCallAllFunction(&Controller_UpdateAll);
  delete L::keyboard_mouse_hub;
  delete L::xinput_hub;
  delete L::dinput_hub;
  L::keyboard_mouse_hub = L::xinput_hub = L::dinput_hub = nullptr;
  Controller_ReleaseDInput();
  L::order = L::PORT_ORDER{};
  L::sentinel.next = L::sentinel.prev = &L::sentinel;
  L::keyboard_mouse_mode = 1;
  L::start_count = 0;
}

void Controller_UpdateAll() {
  namespace L = controller_local;
  uint64_t now = Util_ReadTimer();
  uint64_t elapsed = now - L::last_update;
  for (KZCONTROLLER_HUB* hub : {L::dinput_hub, L::xinput_hub, L::keyboard_mouse_hub})
    if (hub) hub->Update(elapsed);
  L::last_update = now;
}

KZCONTROLLER_HUB* Controller_GetDInputHub() { return controller_local::dinput_hub; }
KZCONTROLLER_HUB* Controller_GetXInputHub() { return controller_local::xinput_hub; }
KZCONTROLLER_HUB* Controller_GetKeyboardMouseHub() { return controller_local::keyboard_mouse_hub; }

KZCONTROLLER_PORT* Controller_GetPort(int32_t port) {
  namespace L = controller_local;
  // A negative port is as missing as one of 8 or more.
  if (port < 0 || port >= CONTROLLER_ENGINE_PORT_COUNT) return nullptr;
  // An order built without hubs would find each port empty and give engine port 0 to the keyboard
  // and mouse until the next stop.
  if (!L::dinput_hub && !L::xinput_hub && !L::keyboard_mouse_hub) return nullptr;
  if (!L::order.built) L::BuildOrder();
  return L::RawPort(L::order.engine_to_raw[port]);
}

// Does not build the order itself, so the answer is -1 until Controller_GetPort has done so.
int32_t Controller_GetEnginePortOfRaw(int32_t raw_port) {
  namespace L = controller_local;
  if (!L::order.built || raw_port < 0 || raw_port >= CONTROLLER_ENGINE_PORT_COUNT) return -1;
  return L::order.raw_to_engine[raw_port];
}

int32_t Controller_GetPortKind(int32_t port) {
  KZCONTROLLER_PORT* p = Controller_GetPort(port);
  return p ? p->GetPortKind() : 0;
}

int32_t Controller_IsPortConnected(int32_t port) { return controller_local::ControllerOf(port) ? 1 : 0; }

uint32_t Controller_GetButtons(int32_t port) {
  KZCONTROLLER* c = controller_local::ControllerOf(port);
  return c ? c->held : 0;
}

uint32_t Controller_GetPressed(int32_t port) {
  KZCONTROLLER* c = controller_local::ControllerOf(port);
  return c ? c->pressed : 0;
}

uint32_t Controller_GetReleased(int32_t port) {
  KZCONTROLLER* c = controller_local::ControllerOf(port);
  return c ? c->released : 0;
}

uint32_t Controller_GetLatched(int32_t port) {
  KZCONTROLLER* c = controller_local::ControllerOf(port);
  return c ? c->latched : 0;
}

void Controller_ClearPressed(int32_t port, uint32_t mask) {
  if (KZCONTROLLER* c = controller_local::ControllerOf(port)) c->pressed &= ~mask;
}

void Controller_ClearReleased(int32_t port, uint32_t mask) {
  if (KZCONTROLLER* c = controller_local::ControllerOf(port)) c->released &= ~mask;
}

// Clearing latched hides the button now; the consumed bit keeps out later repeats of the same
// hold.
void Controller_ConsumeLatched(int32_t port, uint32_t mask) {
  if (KZCONTROLLER* c = controller_local::ControllerOf(port)) {
    c->latched &= ~mask;
    c->consumed |= mask;
  }
}

int32_t Controller_IsInputDown(int32_t port, int32_t input) {
  KZCONTROLLER* c = controller_local::ControllerOf(port);
  return c ? c->IsInputDown(input) : 0;
}

float Controller_GetAxis(int32_t port, int32_t axis) {
  KZCONTROLLER* c = controller_local::ControllerOf(port);
  if (!c || axis < 0 || axis >= CONTROLLER_AXIS_COUNT) return 0.0f;
  return c->axes[axis];
}

int32_t Controller_HasInput(int32_t port, int32_t input) {
  KZCONTROLLER* c = controller_local::ControllerOf(port);
  if (!c || input < 0 || input >= CONTROLLER_INPUT_COUNT) return 0;
  return KZCONTROLLER::TestBit(c->input_present, input);
}

int32_t Controller_HasAxis(int32_t port, int32_t axis) {
  KZCONTROLLER* c = controller_local::ControllerOf(port);
  if (!c || axis < 0 || axis >= CONTROLLER_AXIS_COUNT) return 0;
  return KZCONTROLLER::TestBit(c->axis_present, axis);
}

int32_t Controller_GetDeviceKind(int32_t port) {
  KZCONTROLLER* c = controller_local::ControllerOf(port);
  return c ? c->GetDeviceKind() : CONTROLLER_KIND_NONE;
}

const char16_t* Controller_GetDeviceName(int32_t port) {
  KZCONTROLLER* c = controller_local::ControllerOf(port);
  return c ? c->GetName() : controller_local::UNKNOWN_DEVICE;
}

// Bytes 16 to 19 take the device kind; on a DirectInput port the identity then overwrites all 20
// bytes. On failure out20 is left untouched.
int32_t Controller_GetDeviceId(int32_t port, uint8_t* out20) {
  KZCONTROLLER_PORT* p = Controller_GetPort(port);
  if (!p || !p->controller || !out20) return 0;
  std::memset(out20, 0, 20);
  int32_t kind = p->controller->GetDeviceKind();
  std::memcpy(out20 + 16, &kind, 4);
  if (p->GetPortKind() == CONTROLLER_PORT_KIND_DINPUT)
    std::memcpy(out20, static_cast<KZCONTROLLER_DINPUT*>(p->controller)->identity.bytes, 20);
  return 1;
}

// Stores a speed and raises the flag only on a change and only for a motor that exists: with one
// motor the right speed is ignored.
void Controller_SetVibration(int32_t port, uint16_t left, uint16_t right) {
  KZCONTROLLER* c = controller_local::ControllerOf(port);
  if (!c) return;
  if (c->motor_count > 0 && left != c->left_motor_speed) {
    c->left_motor_speed = left;
    c->vibration_changed = 1;
  }
  if (c->motor_count > 1 && right != c->right_motor_speed) {
    c->right_motor_speed = right;
    c->vibration_changed = 1;
  }
}

// Ports of other kinds report 1 without doing anything; 0 also covers a port with no controller.
int32_t Controller_SetCooperativeLevel(int32_t port, uint32_t flags) {
  KZCONTROLLER_PORT* p = Controller_GetPort(port);
  if (!p || !p->controller) return 0;
  if (p->GetPortKind() != CONTROLLER_PORT_KIND_DINPUT) return 1;
  return static_cast<KZCONTROLLER_DINPUT*>(p->controller)->SetCooperativeLevel(flags);
}

// Only raises a flag on the hub; without a DirectInput hub the request is dropped.
void Controller_RequestDeviceRescan() {
  if (controller_local::dinput_hub)
    static_cast<KZCONTROLLER_DINPUT_HUB*>(controller_local::dinput_hub)->rescan_requested = 1;
}

void Controller_SetKeyboardMouseMode(int32_t mode) { controller_local::keyboard_mouse_mode = mode; }
int32_t Controller_GetKeyboardMouseMode() { return controller_local::keyboard_mouse_mode; }
