/*
 * Merges the keyboard and mouse states into one controller that lives in storage inside its hub.
 * Each Enumerate call connects or disconnects that controller as devices come and go, then has it
 * read. A read either idles everything or, between BeginReading and EndReading, applies keys
 * through the active key table, then mouse buttons and axes. The mouse modules keep running
 * totals, so the controller remembers what it last took and applies the difference.
 */
#include "engine/input/keyboard_mouse_controller.h"

#include "engine/input/controller_config.h"

namespace keyboard_mouse_controller_local {

constexpr int32_t kKeyCodeInputs[CONTROLLER_KEY_CODE_COUNT] = {
    CONTROLLER_INPUT_NONE, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50,
    51, 52, 53, 54, 55, 56, 57, 58,
    34,  // hat left
    32,  // hat down
    33,  // hat right
    31,  // hat up
};

constexpr const char16_t* kName = u"Keyboard/Mouse";
// A move of 512 counts between two reads gives an axis value of 0.5.
constexpr float kCountsToAxis = 0.0009765625f;  // 1/1024

// The key code of key k in the key table in use.
int32_t KeyCode(const CONTROLLER_CONFIG& block, int32_t k) { return static_cast<int32_t>(block.keys[k]); }

// Fetched again by each evaluation, so a newly selected key table takes effect at the next read.
const CONTROLLER_CONFIG& ActiveKeyTable() { return *Controller_GetActiveKeyTable(); }

}  // namespace keyboard_mouse_controller_local

int32_t Controller_GetKeyCodeInput(int32_t key_code) {
  if (key_code < 0 || key_code >= CONTROLLER_KEY_CODE_COUNT) return CONTROLLER_INPUT_NONE;
  return keyboard_mouse_controller_local::kKeyCodeInputs[key_code];
}

KZCONTROLLER_KEYBOARD_MOUSE::KZCONTROLLER_KEYBOARD_MOUSE(KEYBOARD_STATE* keyboard_state, MOUSE_STATE* mouse_state)
    : keyboard(keyboard_state),
      mouse(mouse_state),
      last_wheel(0),
      last_motion_x(0),
      last_motion_y(0),
      mode(Controller_GetKeyboardMouseMode()) {
  // Starts at 1 because code 0 has no input. All 24 coded inputs are marked present, whether or
  // not the key table in use assigns them.
  for (int32_t code = 1; code < CONTROLLER_KEY_CODE_COUNT; ++code) SetBit(input_present, Controller_GetKeyCodeInput(code));
  if (mouse) {
    for (int32_t b = 0; b < MOUSE_BUTTON_COUNT; ++b)
      if (mouse->button_present & (1u << b)) SetBit(input_present, CONTROLLER_INPUT_MOUSE_BUTTON0 + b);
  }
  // Relies on the cursor and motion axes having consecutive numbers; they are marked even without
  // a mouse, while the wheel needs one that has it.
  for (int32_t a = CONTROLLER_AXIS_MOUSE_CURSOR_X; a <= CONTROLLER_AXIS_MOUSE_MOTION_Y; ++a) SetBit(axis_present, a);
  if (mouse && mouse->has_wheel) SetBit(axis_present, CONTROLLER_AXIS_MOUSE_WHEEL);
}

int32_t KZCONTROLLER_KEYBOARD_MOUSE::GetDeviceKind() { return CONTROLLER_KIND_KEYBOARD_MOUSE; }
const char16_t* KZCONTROLLER_KEYBOARD_MOUSE::GetName() { return keyboard_mouse_controller_local::kName; }

void KZCONTROLLER_KEYBOARD_MOUSE::Read() {
  // A missing device reads as not acquired too.
  int32_t keyboard_off = !keyboard || keyboard->not_acquired;
  int32_t mouse_off = !mouse || mouse->not_acquired;
  // One device being off idles both, so a held key does not act while the mouse is not acquired.
  if (keyboard_off || mouse_off) {
    held = 0;
    for (float& a : axes) a = 0.0f;
    raw_inputs[0] = raw_inputs[1] = raw_inputs[2] = 0;
    suspended = 1;
    return;
  }
  suspended = 0;
  Evaluate();
}

void KZCONTROLLER_KEYBOARD_MOUSE::Evaluate() {
  namespace L = keyboard_mouse_controller_local;
  BeginReading();
  int32_t now_mode = Controller_GetKeyboardMouseMode();
  // Events still queued from the previous mode are dropped. The keyboard pointer may be null here;
  // the flush accepts that.
  if (now_mode != mode) {
    mode = now_mode;
    Controller_FlushKeyEvents(keyboard);
    Controller_FlushMouseEvents();
  }
  if (keyboard && keyboard->present) {
    // Each input once, down while any of its keys is down, in the order of
    // its first key: a second key on a code must not add its axis value
    // twice.
    const CONTROLLER_CONFIG& table = L::ActiveKeyTable();
    // One bit per key code; the highest code, 24, fits a 32-bit word.
    uint32_t seen = 0, down = 0;
    int32_t order[CONTROLLER_KEY_CODE_COUNT];
    int32_t count = 0;
    for (int32_t k = 0; k < KEYBOARD_KEY_COUNT; ++k) {
      int32_t code = L::KeyCode(table, k);
      if (code <= 0 || code >= CONTROLLER_KEY_CODE_COUNT) continue;
      if (!(seen & (1u << code))) {
        seen |= 1u << code;
        order[count++] = code;
      }
      // If two keys share code 24, order lists it once and bit 24 is set when either is down.
      if (keyboard->keys[k] & 1) down |= 1u << code;
    }
    // Waits for the full scan, since a later key can still set the bit of a code listed earlier.
    for (int32_t i = 0; i < count; ++i)
      ApplyInputBit(down, order[i], Controller_GetKeyCodeInput(order[i]));
  }
  if (mouse && mouse->present) {
    for (int32_t b = 0; b < MOUSE_BUTTON_COUNT; ++b)
      ApplyInputBit(mouse->buttons, b, CONTROLLER_INPUT_MOUSE_BUTTON0 + b);
    // Whole notches; the rest carries over to the next read.
    int32_t notches = static_cast<int32_t>(mouse->wheel - last_wheel) / MOUSE_WHEEL_NOTCH;
    // Advances by whole notches only. The division truncates toward zero, so a turn of one and a
    // half notches either way applies one and keeps the half.
    last_wheel += static_cast<uint32_t>(notches * MOUSE_WHEEL_NOTCH);
    // The unsigned difference is read as signed, so a wrap does no harm: from 0xFFFFFFFE to 3 is a
    // move of 5 counts.
    float motion_x = static_cast<float>(static_cast<int32_t>(mouse->motion_x - last_motion_x)) * L::kCountsToAxis;
    float motion_y = static_cast<float>(static_cast<int32_t>(mouse->motion_y - last_motion_y)) * L::kCountsToAxis;
    last_motion_x = mouse->motion_x;
    last_motion_y = mouse->motion_y;
    ApplyAxis(static_cast<float>(notches), CONTROLLER_AXIS_MOUSE_WHEEL);
    ApplyAxis(motion_x, CONTROLLER_AXIS_MOUSE_MOTION_X);
    ApplyAxis(motion_y, CONTROLLER_AXIS_MOUSE_MOTION_Y);
    // The cursor is a position and is applied as it stands, not as a difference.
    ApplyAxis(mouse->cursor_x, CONTROLLER_AXIS_MOUSE_CURSOR_X);
    ApplyAxis(mouse->cursor_y, CONTROLLER_AXIS_MOUSE_CURSOR_Y);
  }
  EndReading();
}

KZCONTROLLER_KEYBOARD_MOUSE_PORT::KZCONTROLLER_KEYBOARD_MOUSE_PORT(KZCONTROLLER_HUB* owner, void* controller_storage)
    : KZCONTROLLER_PORT(owner, controller_storage) {}

// Disconnects while this class is still whole, before the base port is destroyed.
KZCONTROLLER_KEYBOARD_MOUSE_PORT::~KZCONTROLLER_KEYBOARD_MOUSE_PORT() { Disconnect(); }

int32_t KZCONTROLLER_KEYBOARD_MOUSE_PORT::GetPortKind() { return CONTROLLER_PORT_KIND_KEYBOARD_MOUSE; }
const char16_t* KZCONTROLLER_KEYBOARD_MOUSE_PORT::GetShortLabel() { return keyboard_mouse_controller_local::kName; }
const char16_t* KZCONTROLLER_KEYBOARD_MOUSE_PORT::GetLongLabel() { return keyboard_mouse_controller_local::kName; }

KZCONTROLLER_KEYBOARD_MOUSE_HUB::KZCONTROLLER_KEYBOARD_MOUSE_HUB(const CONTROLLER_MAP& map)
    : KZCONTROLLER_HUB(port_pointers, 1) {
  // The base was handed the array's address before it was filled, so the port must be built before
  // InitPorts runs.
  port_pointers[0] = new (record.port) KZCONTROLLER_KEYBOARD_MOUSE_PORT(this, record.controller);
  InitPorts(map);
}

// The port was built by placement new inside record, so it needs an explicit destructor call and
// no delete.
KZCONTROLLER_KEYBOARD_MOUSE_HUB::~KZCONTROLLER_KEYBOARD_MOUSE_HUB() { port_pointers[0]->~KZCONTROLLER_PORT(); }

int KZCONTROLLER_KEYBOARD_MOUSE_HUB::Enumerate(uint64_t) {
  KZCONTROLLER_PORT* port = port_pointers[0];
  int32_t any = Controller_IsKeyboardPresent() || Controller_IsMousePresent();
  // Building only when no controller is connected keeps the port's storage from being overwritten
  // while in use.
  if (!port->controller && any) {
    KZCONTROLLER_KEYBOARD_MOUSE* c =
        new (port->storage) KZCONTROLLER_KEYBOARD_MOUSE(Controller_GetKeyboard(), Controller_GetMouse());
    port->Connect(c);
    // Keys held at this moment act only after their release.
    port->SetMap(port->map);
  } else if (port->controller && !any) {
    port->Disconnect();
  }
  // A controller connected in this call is read at once. The cast holds because this hub connects
  // no other type.
  if (port->controller) static_cast<KZCONTROLLER_KEYBOARD_MOUSE*>(port->controller)->Read();
  return 1;
}

// The hub is allocated with new, and the caller takes ownership.
KZCONTROLLER_HUB* Controller_CreateKeyboardMouseHub(const CONTROLLER_MAP& map) {
  return new KZCONTROLLER_KEYBOARD_MOUSE_HUB(map);
}
