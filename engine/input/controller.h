// Engine controllers on eight engine ports.
//
// Three hubs own the ports: DirectInput three, XInput four, keyboard and
// mouse one. A port holds at most one KZCONTROLLER, built in storage of its
// own, and the port's CONTROLLER_MAP. Once per frame Controller_UpdateAll
// updates the hubs (DirectInput, XInput, keyboard and mouse, all with the
// same elapsed ticks): a hub enumerates once per graphics frame (reading
// its devices through the port maps), then every port computes its
// controller's pressed and released edges and the latched bits with
// auto-repeat.
//
// Raw port numbers: 0 keyboard and mouse, 1-3 DirectInput 0-2, 4-7 XInput
// 0-3. The engine port order is built once, at the first Controller_GetPort
// that finds the hubs: XInput ports holding a pad, DirectInput ports holding
// one, the keyboard-and-mouse port, then the empty DirectInput and XInput
// ports. Later devices appear under their port's fixed engine number.
//
// Every free function takes an engine port; a port outside 0..7 (negative
// too) or one without a controller answers 0, 0.0, null or "Unknown
// Device" and changes nothing. Main thread only; no locking.
//
// What the controllers need of other modules comes through
// KZCONTROLLER_SERVICES: the graphics frame number (render/display), the
// keyboard module's not-acquired flag (pads read idle while it is set) and
// the builder of the keyboard-and-mouse hub. A missing entry answers as a
// world without it: frame 0 (so hubs enumerate on every update), no
// keyboard (not acquired), no keyboard-and-mouse hub (its engine port stays
// in the order, empty and without a port).
#pragma once
#include <cstdint>

#include "engine/input/controller_map.h"

class KZCONTROLLER_PORT;
class KZCONTROLLER_HUB;

// Device kinds.
constexpr int32_t CONTROLLER_KIND_NONE = 0;
constexpr int32_t CONTROLLER_KIND_DINPUT = 2;
constexpr int32_t CONTROLLER_KIND_KEYBOARD_MOUSE = 3;
constexpr int32_t CONTROLLER_KIND_XINPUT_GAMEPAD = 4;
// Port kinds.
constexpr int32_t CONTROLLER_PORT_KIND_DINPUT = 0;
constexpr int32_t CONTROLLER_PORT_KIND_KEYBOARD_MOUSE = 1;
constexpr int32_t CONTROLLER_PORT_KIND_XINPUT = 2;

constexpr int32_t CONTROLLER_ENGINE_PORT_COUNT = 8;
constexpr int32_t CONTROLLER_EVENT_CONNECTED = 0;
constexpr int32_t CONTROLLER_EVENT_DISCONNECTED = 1;

class KZCONTROLLER {
 public:
  KZCONTROLLER();
  virtual void Attach(KZCONTROLLER_PORT* owner);
  virtual void Detach(KZCONTROLLER_PORT* owner);
  virtual int ClearState();
  virtual int Poll(uint64_t elapsed);
  virtual int Update(uint64_t elapsed);
  virtual int IsInputDown(int32_t input);
  virtual int32_t GetDeviceKind() = 0;
  virtual const char16_t* GetName() = 0;
  // Controllers live in port storage: destroyed in place, never freed.
  virtual ~KZCONTROLLER();

  // Evaluation through the owning port's map (a device reading calls these
  // between BeginReading and EndReading).
  void ApplyInput(int32_t input, int on);
  void ApplyInputBit(uint32_t source, int32_t bit, int32_t input);
  void ApplyAxis(float x, int32_t axis);
  void ApplyThreshold(float v, int32_t axis);
  // Raw bits, held and the 61 axes to 0.
  void BeginReading();
  // Every input that is up in this reading becomes enabled.
  void EndReading();

  static int TestBit(const uint32_t* bits, int32_t n) { return (bits[n >> 5] >> (n & 31)) & 1; }
  static void SetBit(uint32_t* bits, int32_t n) { bits[n >> 5] |= 1u << (n & 31); }

  uint64_t repeat_timers[CONTROLLER_INPUT_COUNT];  // only the first 30 run
  KZCONTROLLER_PORT* port;
  uint32_t pressed;
  uint32_t released;
  uint32_t held;
  uint32_t previous;
  uint32_t latched;
  uint32_t consumed;
  uint32_t left_motor_speed;
  uint32_t right_motor_speed;
  int32_t motor_count;
  int32_t vibration_changed;
  int32_t suspended;
  float axes[CONTROLLER_AXIS_COUNT];
  uint32_t input_present[3];
  uint32_t axis_present[3];
  uint32_t raw_inputs[3];
  uint32_t input_enable[3];
};

// The base of the device controllers. The device families share its two
// overrides: ClearState empties the input enable mask (inputs down now are
// ignored until released), IsInputDown reads the raw input bits.
class KZCONTROLLER_HARDWARE_HELD : public KZCONTROLLER {
 public:
  int ClearState() override;
  int IsInputDown(int32_t input) override;
};

class KZCONTROLLER_PORT {
 public:
  KZCONTROLLER_PORT(KZCONTROLLER_HUB* owner, void* controller_storage);
  // Derived ports disconnect their controller first.
  virtual ~KZCONTROLLER_PORT();
  virtual void SetIndex(int32_t i);
  virtual int Poll(uint64_t elapsed);
  virtual int Update(uint64_t elapsed);
  virtual void OnConnected();
  virtual void OnDisconnected();
  virtual int32_t GetPortKind() = 0;
  virtual const char16_t* GetShortLabel() = 0;
  virtual const char16_t* GetLongLabel() = 0;

  // Attaches c (on an empty port; an old controller is detached, not
  // destroyed); listeners hear each change.
  void Connect(KZCONTROLLER* c);
  // Detaches and destroys the controller in place.
  void Disconnect();
  // Installs the map (unless it is the port's own), clears the
  // controller's state and gives inputs 0-29 their own bits.
  void SetMap(const CONTROLLER_MAP& new_map);
  int32_t GetRawIndex();
  int32_t GetEngineIndex();

  KZCONTROLLER_HUB* hub;
  KZCONTROLLER* controller;
  void* storage;
  CONTROLLER_MAP map;
  int32_t index;
};

class KZCONTROLLER_HUB {
 public:
  KZCONTROLLER_HUB(KZCONTROLLER_PORT** port_array, int32_t count);
  // Derived hubs destroy their ports first, last to first.
  virtual ~KZCONTROLLER_HUB();
  virtual uint32_t GetEnumerationPeriod();
  // Base: every port's Poll; 1 when all returned nonzero.
  virtual int Enumerate(uint64_t elapsed);
  virtual int Update(uint64_t elapsed);

  // Gives every port the map and its index, in order (hub construction).
  void InitPorts(const CONTROLLER_MAP& port_map);

  KZCONTROLLER_PORT** ports;
  int32_t port_count;
  uint32_t frame_number;  // of the last enumeration
};

// The ring of connection listeners (event 0 connected, 1 disconnected).
struct KZCONTROLLER_HUB_LISTENER {
  void (*callback)(int32_t event, int32_t engine_port);
  uintptr_t user;  // not used by the list
  KZCONTROLLER_HUB_LISTENER* next;
  KZCONTROLLER_HUB_LISTENER* prev;
};
// Appends at the tail; a node already in the ring is left in its place.
void Controller_AddHubListener(KZCONTROLLER_HUB_LISTENER* node);

struct KZCONTROLLER_SERVICES {
  uint32_t (*get_frame_number)();        // Gfx_GetFrameNumber
  int32_t (*is_keyboard_not_acquired)();  // the keyboard module's flag
  // Builds the keyboard-and-mouse hub with its one port over the map.
  KZCONTROLLER_HUB* (*create_keyboard_mouse_hub)(const CONTROLLER_MAP& map);
};
// The table stays the caller's; null hands every service back to nothing.
void Controller_SetServices(const KZCONTROLLER_SERVICES* services);
const KZCONTROLLER_SERVICES* Controller_GetServices();
uint32_t Controller_GetFrameNumber();
int32_t Controller_IsKeyboardNotAcquired();

// Engine start step "Controller_StartModule": reference counted, only the
// first call builds the hubs and registers Controller_UpdateAll in the
// call-all list.
void Controller_Start();
// Process exit (and tests): destroys the hubs, which disconnect every
// controller, forgets the port order and the listeners, and unregisters
// the update.
void Controller_Stop();
void Controller_UpdateAll();

KZCONTROLLER_HUB* Controller_GetDInputHub();
KZCONTROLLER_HUB* Controller_GetXInputHub();
KZCONTROLLER_HUB* Controller_GetKeyboardMouseHub();

// Null for a port outside 0..7 or before the hubs exist.
KZCONTROLLER_PORT* Controller_GetPort(int32_t port);
int32_t Controller_GetPortKind(int32_t port);
int32_t Controller_IsPortConnected(int32_t port);
uint32_t Controller_GetButtons(int32_t port);
uint32_t Controller_GetPressed(int32_t port);
uint32_t Controller_GetReleased(int32_t port);
uint32_t Controller_GetLatched(int32_t port);
void Controller_ClearPressed(int32_t port, uint32_t mask);
void Controller_ClearReleased(int32_t port, uint32_t mask);
// Also stops the auto-repeat of those buttons until they are pressed again.
void Controller_ConsumeLatched(int32_t port, uint32_t mask);
int32_t Controller_IsInputDown(int32_t port, int32_t input);
float Controller_GetAxis(int32_t port, int32_t axis);
int32_t Controller_HasInput(int32_t port, int32_t input);
int32_t Controller_HasAxis(int32_t port, int32_t axis);
int32_t Controller_GetDeviceKind(int32_t port);
const char16_t* Controller_GetDeviceName(int32_t port);
// 20 bytes: zero, the device kind in the last word; a DirectInput
// controller's identity (product GUID and kind 2) over all of it.
int32_t Controller_GetDeviceId(int32_t port, uint8_t* out20);
// Only controllers with motors (XInput) take it; sent with the next read.
void Controller_SetVibration(int32_t port, uint16_t left, uint16_t right);
int32_t Controller_SetCooperativeLevel(int32_t port, uint32_t flags);

void Controller_RequestDeviceRescan();
void Controller_SetKeyboardMouseMode(int32_t mode);
int32_t Controller_GetKeyboardMouseMode();

// The built order (for tests and diagnostics): -1 before it is built.
int32_t Controller_GetEnginePortOfRaw(int32_t raw_port);
