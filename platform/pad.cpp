/*
 * Presents SDL's devices through two polled interfaces: game controllers as four XInput slots,
 * other joysticks as reference-counted DirectInput devices. Both rest on Refresh, which starts
 * SDL's subsystem, updates device state, frees slots of removed controllers, fills free slots with
 * new ones and renews rumble. A sweep limits that work to once for a group of queries. DirectInput
 * callers enumerate, create a device from the instance GUID, acquire it, then poll before reading,
 * since the read itself does not update SDL. PlatformPad_Shutdown closes the slots, and a later
 * call can start the subsystem again.
 */
#include "platform/pad.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

namespace pad_local {

// SDL stops a rumble after its duration; the speeds are sent again well
// before, so a stalled second of frames still leaves the motors running.
constexpr Uint32 RUMBLE_DURATION_MS = 2000;
// A speed sent at 0 is due again at 400 and runs out at 2000, which leaves 1600 ms of slack for
// late frames.
constexpr Uint64 RUMBLE_RENEW_MS = 400;

// The position in slots is the XInput user index, so an entry must never move while its controller
// is open.
struct XINPUT_SLOT {
  SDL_JoystickID id;
  SDL_GameController* controller;  // null: free
  // The gamepad as PlatformXInput_GetState last returned it; packet rises when a new reading
  // differs from it.
  PLATFORM_XINPUT_GAMEPAD last;
  uint32_t packet;
  // The speeds last requested, kept so that Refresh can send them again.
  uint16_t left;
  uint16_t right;
  Uint64 rumble_sent;
};

XINPUT_SLOT slots[PLATFORM_XINPUT_USER_COUNT] = {};
int initialised = 0;

// With no device open SDL's update only looks for new devices, a udev poll
// (a system call) each time: that look runs at most every quarter second.
// While a device is open its state and its unplugging are read every
// refresh.
constexpr Uint64 DEVICE_SCAN_MS = 250;
// Counted by hand because UpdateDevices can see the controllers in slots but not the joysticks
// owned by callers.
int open_joysticks = 0;  // DirectInput devices holding an SDL joystick
int updated = 0;         // SDL's update has run since the subsystem started
Uint64 last_update = 0;

// A failed start is not remembered, so the next call tries again.
int EnsureInit() {
  if (initialised) return 1;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return 0;
  // Read by polling: nobody needs the device events queued.
  SDL_JoystickEventState(SDL_IGNORE);
  SDL_GameControllerEventState(SDL_IGNORE);
  initialised = 1;
  // Makes the first update after a restart run at once, whatever time last_update holds.
  updated = 0;
  return 1;
}

void Rumble(XINPUT_SLOT& s) {
  SDL_GameControllerRumble(s.controller, s.left, s.right, RUMBLE_DURATION_MS);
  s.rumble_sent = SDL_GetTicks64();
}

// An open sweep (a hub's pass over its ports) refreshes once, at its first
// query: one snapshot of the devices serves every port, and SDL's device
// scan, a system call or two, runs once a pass instead of once a query.
int sweep_depth = 0;
int sweep_refreshed = 0;

void UpdateDevices() {
  bool open = open_joysticks > 0;
  for (const XINPUT_SLOT& s : slots) open = open || s.controller;
  const Uint64 now = SDL_GetTicks64();
  // Without the updated flag a first call at tick 100 would compute 100 - 0 < 250 and skip, and
  // devices already plugged in would be missed.
  if (open || !updated || now - last_update >= DEVICE_SCAN_MS) {
    SDL_GameControllerUpdate();
    updated = 1;
    last_update = now;
  }
}

// The joystick state, the four user indices and rumble renewal.
int Refresh() {
  if (!EnsureInit()) return 0;
  // Within a sweep only the first query goes further; the rest see the slots and device state it
  // left.
  if (sweep_depth > 0) {
    if (sweep_refreshed) return 1;
    sweep_refreshed = 1;
  }
  UpdateDevices();
  // Removed controllers go first, so a slot freed here can take a newcomer in the same pass.
  for (XINPUT_SLOT& s : slots) {
    if (s.controller && !SDL_GameControllerGetAttached(s.controller)) {
      SDL_GameControllerClose(s.controller);
      s = XINPUT_SLOT{};
    }
  }
  int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    if (!SDL_IsGameController(i)) continue;
    // The loop index changes as devices come and go; the instance id stays with one attachment, so
    // it is what tells known controllers from new ones.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    bool known = false;
    for (const XINPUT_SLOT& s : slots) known = known || (s.controller && s.id == id);
    if (known) continue;
    XINPUT_SLOT* free_slot = nullptr;
    for (XINPUT_SLOT& s : slots) {
      if (!s.controller) {
        free_slot = &s;
        break;
      }
    }
    // All four slots are taken. The controller stays unopened, and a later refresh finds it again
    // once a slot is free.
    if (!free_slot) break;
    SDL_GameController* gc = SDL_GameControllerOpen(i);
    // The slot has not been touched yet, so a failed open leaves it free for the next controller.
    if (!gc) continue;
    *free_slot = XINPUT_SLOT{};
    free_slot->id = id;
    free_slot->controller = gc;
  }
  Uint64 now = SDL_GetTicks64();
  for (XINPUT_SLOT& s : slots)
    if (s.controller && (s.left || s.right) && now - s.rumble_sent >= RUMBLE_RENEW_MS) Rumble(s);
  return 1;
}

// XInput subtype by SDL joystick type.
uint8_t SubtypeOf(SDL_JoystickType type) {
  switch (type) {
    case SDL_JOYSTICK_TYPE_GAMECONTROLLER: return 1;
    case SDL_JOYSTICK_TYPE_WHEEL: return 2;
    case SDL_JOYSTICK_TYPE_ARCADE_STICK: return 3;
    case SDL_JOYSTICK_TYPE_FLIGHT_STICK: return 4;
    case SDL_JOYSTICK_TYPE_DANCE_PAD: return 5;
    case SDL_JOYSTICK_TYPE_GUITAR: return 6;
    case SDL_JOYSTICK_TYPE_DRUM_KIT: return 8;
    case SDL_JOYSTICK_TYPE_ARCADE_PAD: return 0x13;
    default: return 0;
  }
}

struct BUTTON_ROW {
  SDL_GameControllerButton button;
  uint16_t bit;
};
// Used for both capabilities and state, so the two agree on the bits. 0x0400 and 0x0800 have no
// row and stay 0.
constexpr BUTTON_ROW BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x0001},      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x0002},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x0004},    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x0008},
    {SDL_CONTROLLER_BUTTON_START, 0x0010},        {SDL_CONTROLLER_BUTTON_BACK, 0x0020},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x0040},    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x0080},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x0100}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x0200},
    {SDL_CONTROLLER_BUTTON_A, 0x1000},            {SDL_CONTROLLER_BUTTON_B, 0x2000},
    {SDL_CONTROLLER_BUTTON_X, 0x4000},            {SDL_CONTROLLER_BUTTON_Y, 0x8000},
};

// The result points into slots and is good only until the next Refresh, which may empty that slot.
XINPUT_SLOT* SlotOf(uint32_t index) {
  if (index >= PLATFORM_XINPUT_USER_COUNT || !slots[index].controller) return nullptr;
  return &slots[index];
}

// Scales 0..32767 to 0..255, rounding down: 16384 gives 127 and 32767 gives 255. Negative values
// count as released.
uint8_t Trigger(Sint16 v) { return v <= 0 ? 0 : static_cast<uint8_t>(v * 255 / 32767); }
// SDL's y grows downwards, XInput's upwards.
int16_t Flip(Sint16 v) { return v == -32768 ? 32767 : static_cast<int16_t>(-v); }

// ---- DirectInput ----

constexpr char INSTANCE_TAG[] = "SDLJOYSTICK";  // bytes 4 to 14 of an instance GUID

// Bytes 0 to 3 hold the id, 4 to 14 the tag without its terminator, and byte 15 stays 0.
// PlatformDInput_CreateDevice takes this apart again, so the two must change together.
PLATFORM_GUID InstanceGuid(SDL_JoystickID id) {
  PLATFORM_GUID g{};
  std::memcpy(g.bytes, &id, 4);
  std::memcpy(g.bytes + 4, INSTANCE_TAG, 11);
  return g;
}

// Vendor 0xABCD with product 0x1234 gives the word 0x1234ABCD; bytes 4 to 9 stay 0.
PLATFORM_GUID ProductGuid(uint16_t vendor, uint16_t product) {
  PLATFORM_GUID g{};
  uint32_t w = static_cast<uint32_t>(product) << 16 | vendor;
  std::memcpy(g.bytes, &w, 4);
  std::memcpy(g.bytes + 10, "PIDVID", 6);
  return g;
}

// Converts UTF-8 to UTF-16. Capacity counts 16-bit units including the terminator, which is
// written in every case; a null text gives an empty string.
void ToUtf16(const char* text, char16_t* out, int capacity) {
  int n = 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : "");
  while (*p && n < capacity - 1) {
    uint32_t c = *p++;
    // The lead byte tells how many continuation bytes follow, and the mask below strips its length
    // bits. C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    c &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
    // Stops at the first byte that is not a continuation byte. The terminator is one such byte, so
    // a sequence cut short does not read past the end.
    for (int k = 0; k < extra && (*p & 0xC0) == 0x80; ++k) c = c << 6 | (*p++ & 0x3F);
    if (c >= 0x10000) {
      // A surrogate pair goes in whole or not at all, with room left for the terminator.
      if (n + 2 >= capacity) break;
      // U+1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00.
      c -= 0x10000;
      out[n++] = static_cast<char16_t>(0xD800 + (c >> 10));
      out[n++] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out[n++] = static_cast<char16_t>(c);
    }
  }
  out[n] = 0;
}

// Device index of a joystick that is not a game controller; -1 when gone.
int DirectInputIndexOf(SDL_JoystickID id) {
  int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id && !SDL_IsGameController(i)) return i;
  return -1;
}

int32_t AxisRecordValue(SDL_Joystick* js, int axis) {
  if (axis >= SDL_JoystickNumAxes(js)) return 32768;  // absent: centred
  // Shifts SDL's signed range to 0..65535: -32768 becomes 0, rest becomes 32768 and 32767 becomes
  // 65535.
  return static_cast<int32_t>(SDL_JoystickGetAxis(js, axis)) + 32768;
}

uint32_t HatRecordValue(SDL_Joystick* js, int hat) {
  // An absent hat reads the same as a centred one.
  if (hat >= SDL_JoystickNumHats(js)) return 0xFFFFFFFFu;
  switch (SDL_JoystickGetHat(js, hat)) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return 0xFFFFFFFFu;
  }
}

}  // namespace pad_local

// Devices keep no pointer to this object, so it may be released before them.
struct PLATFORM_DINPUT {
  int32_t refs;
};

struct PLATFORM_DINPUT_DEVICE {
  uint32_t refs;
  SDL_Joystick* joystick;
  SDL_JoystickID id;
  int32_t acquired;
  uint32_t cooperative_flags;
};

// ---- XInput ----

void PlatformXInput_BeginSweep() {
  // Only the outermost Begin asks for a new snapshot; a nested one goes on with the snapshot
  // already taken.
  if (pad_local::sweep_depth++ == 0) pad_local::sweep_refreshed = 0;
}

void PlatformXInput_EndSweep() {
  // A surplus End is ignored, so the depth cannot go negative and upset the next sweep.
  if (pad_local::sweep_depth > 0) --pad_local::sweep_depth;
}

// Nothing here is a reading: nonzero fields mark the controls SDL says the controller has. The
// flags argument is ignored.
uint32_t PlatformXInput_GetCapabilities(uint32_t user_index, uint32_t, PLATFORM_XINPUT_CAPABILITIES* caps) {
  namespace L = pad_local;
  if (user_index >= PLATFORM_XINPUT_USER_COUNT || !caps) return PLATFORM_XINPUT_ERROR_BAD_ARGUMENTS;
  L::Refresh();
  L::XINPUT_SLOT* s = L::SlotOf(user_index);
  if (!s) return PLATFORM_XINPUT_ERROR_DEVICE_NOT_CONNECTED;
  *caps = PLATFORM_XINPUT_CAPABILITIES{};
  caps->type = PLATFORM_XINPUT_DEVTYPE_GAMEPAD;
  caps->subtype = L::SubtypeOf(SDL_JoystickGetType(SDL_GameControllerGetJoystick(s->controller)));
  for (const L::BUTTON_ROW& b : L::BUTTONS)
    if (SDL_GameControllerHasButton(s->controller, b.button)) caps->gamepad.buttons |= b.bit;
  if (SDL_GameControllerHasAxis(s->controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT)) caps->gamepad.left_trigger = 0xFF;
  if (SDL_GameControllerHasAxis(s->controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) caps->gamepad.right_trigger = 0xFF;
  // A present stick reports its resolution, a nonzero value.
  constexpr int16_t RESOLUTION = static_cast<int16_t>(0xFFC0);
  if (SDL_GameControllerHasAxis(s->controller, SDL_CONTROLLER_AXIS_LEFTX)) caps->gamepad.thumb_lx = RESOLUTION;
  if (SDL_GameControllerHasAxis(s->controller, SDL_CONTROLLER_AXIS_LEFTY)) caps->gamepad.thumb_ly = RESOLUTION;
  if (SDL_GameControllerHasAxis(s->controller, SDL_CONTROLLER_AXIS_RIGHTX)) caps->gamepad.thumb_rx = RESOLUTION;
  if (SDL_GameControllerHasAxis(s->controller, SDL_CONTROLLER_AXIS_RIGHTY)) caps->gamepad.thumb_ry = RESOLUTION;
  if (SDL_GameControllerHasRumble(s->controller)) caps->vibration = PLATFORM_XINPUT_VIBRATION{0xFFFF, 0xFFFF};
  return PLATFORM_XINPUT_ERROR_SUCCESS;
}

uint32_t PlatformXInput_GetState(uint32_t user_index, PLATFORM_XINPUT_STATE* state) {
  namespace L = pad_local;
  if (user_index >= PLATFORM_XINPUT_USER_COUNT || !state) return PLATFORM_XINPUT_ERROR_BAD_ARGUMENTS;
  L::Refresh();
  L::XINPUT_SLOT* s = L::SlotOf(user_index);
  if (!s) return PLATFORM_XINPUT_ERROR_DEVICE_NOT_CONNECTED;
  SDL_GameController* gc = s->controller;
  PLATFORM_XINPUT_GAMEPAD g{};
  for (const L::BUTTON_ROW& b : L::BUTTONS)
    if (SDL_GameControllerGetButton(gc, b.button)) g.buttons |= b.bit;
  g.left_trigger = L::Trigger(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  g.right_trigger = L::Trigger(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  g.thumb_lx = SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTX);
  // XInput wants up positive, so SDL's 32767 for full down becomes -32767. Full up, -32768, has no
  // positive 16-bit counterpart and becomes 32767.
  g.thumb_ly = L::Flip(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTY));
  g.thumb_rx = SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_RIGHTX);
  g.thumb_ry = L::Flip(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_RIGHTY));
  // Comparing bytes works because the 12-byte record has no padding. The packet number therefore
  // follows differences between reads: a press and release between two calls leaves it unchanged,
  // and a pad at rest since its arrival reports 0.
  if (std::memcmp(&g, &s->last, sizeof g) != 0) {
    s->last = g;
    ++s->packet;
  }
  state->packet_number = s->packet;
  state->gamepad = g;
  return PLATFORM_XINPUT_ERROR_SUCCESS;
}

uint32_t PlatformXInput_SetState(uint32_t user_index, const PLATFORM_XINPUT_VIBRATION* vibration) {
  namespace L = pad_local;
  if (user_index >= PLATFORM_XINPUT_USER_COUNT || !vibration) return PLATFORM_XINPUT_ERROR_BAD_ARGUMENTS;
  // Works on the slots as the last Refresh left them and does no device scan, so before any
  // Refresh no index is connected.
  if (!L::EnsureInit()) return PLATFORM_XINPUT_ERROR_DEVICE_NOT_CONNECTED;
  L::XINPUT_SLOT* s = L::SlotOf(user_index);
  if (!s) return PLATFORM_XINPUT_ERROR_DEVICE_NOT_CONNECTED;
  // Stored before sending because Refresh repeats these values. Two zeros stop the motors and end
  // the renewal; nonzero speeds run out after 2000 ms if nothing refreshes in the meantime.
  s->left = vibration->left_motor_speed;
  s->right = vibration->right_motor_speed;
  L::Rumble(*s);
  return PLATFORM_XINPUT_ERROR_SUCCESS;
}

// ---- DirectInput ----

int32_t PlatformDInput_Create(PLATFORM_DINPUT** out) {
  if (!out) return PLATFORM_DIERR_INVALIDPARAM;
  *out = nullptr;
  if (!pad_local::EnsureInit()) return PLATFORM_DIERR_NOTINITIALIZED;
  *out = new PLATFORM_DINPUT{1};
  return PLATFORM_DI_OK;
}

void PlatformDInput_Release(PLATFORM_DINPUT* dinput) {
  if (dinput && --dinput->refs == 0) delete dinput;
}

int32_t PlatformDInput_EnumDevices(PLATFORM_DINPUT* dinput, uint32_t device_class,
                                   PLATFORM_DINPUT_ENUM_CALLBACK callback, void* user, uint32_t) {
  namespace L = pad_local;
  if (!dinput || !callback) return PLATFORM_DIERR_INVALIDPARAM;
  // Other classes succeed without calling back, so the caller sees an empty list instead of an
  // error.
  if (device_class != PLATFORM_DI8DEVCLASS_GAMECTRL) return PLATFORM_DI_OK;
  if (!L::Refresh()) return PLATFORM_DIERR_NOTINITIALIZED;
  // Records first: the callbacks poll devices, which may change SDL's list.
  std::vector<PLATFORM_DINPUT_DEVICE_INSTANCE> records;
  int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    // Game controllers are left to the XInput side, so a pad is not offered through both
    // interfaces.
    if (SDL_IsGameController(i)) continue;
    PLATFORM_DINPUT_DEVICE_INSTANCE r{};
    r.instance = L::InstanceGuid(SDL_JoystickGetDeviceInstanceID(i));
    r.product = L::ProductGuid(SDL_JoystickGetDeviceVendor(i), SDL_JoystickGetDeviceProduct(i));
    L::ToUtf16(SDL_JoystickNameForIndex(i), r.instance_name, 260);
    L::ToUtf16(SDL_JoystickNameForIndex(i), r.product_name, 260);
    records.push_back(r);
  }
  for (const PLATFORM_DINPUT_DEVICE_INSTANCE& r : records)
    if (callback(&r, user) == PLATFORM_DIENUM_STOP) break;
  return PLATFORM_DI_OK;
}

int32_t PlatformDInput_CreateDevice(PLATFORM_DINPUT* dinput, const PLATFORM_GUID& instance,
                                    PLATFORM_DINPUT_DEVICE** out) {
  namespace L = pad_local;
  if (!dinput || !out) return PLATFORM_DIERR_INVALIDPARAM;
  *out = nullptr;
  // The first four bytes are an SDL id only if the tag matches, so GUIDs from elsewhere are turned
  // away before the id is used.
  if (std::memcmp(instance.bytes + 4, L::INSTANCE_TAG, 11) != 0) return PLATFORM_DIERR_DEVICENOTREG;
  SDL_JoystickID id;
  std::memcpy(&id, instance.bytes, 4);
  // The id is looked up afresh because the device list may have changed since enumeration. A
  // joystick unplugged in between gives -1.
  int index = L::DirectInputIndexOf(id);
  if (index < 0) return PLATFORM_DIERR_DEVICENOTREG;
  SDL_Joystick* js = SDL_JoystickOpen(index);
  if (!js) return PLATFORM_DIERR_DEVICENOTREG;
  *out = new PLATFORM_DINPUT_DEVICE{1, js, id, 0, 0};
  // While this count is above 0, UpdateDevices runs SDL's update on every refresh instead of every
  // 250 ms; without it polled joystick values would go stale.
  ++L::open_joysticks;
  return PLATFORM_DI_OK;
}

uint32_t PlatformDInputDevice_AddRef(PLATFORM_DINPUT_DEVICE* device) { return device ? ++device->refs : 0; }

uint32_t PlatformDInputDevice_Release(PLATFORM_DINPUT_DEVICE* device) {
  if (!device) return 0;
  uint32_t left = --device->refs;
  if (left == 0) {
    // Once PlatformPad_Shutdown has stopped the subsystem, only the record itself is freed.
    if (pad_local::initialised) SDL_JoystickClose(device->joystick);
    if (pad_local::open_joysticks > 0) --pad_local::open_joysticks;
    delete device;
  }
  return left;
}

int32_t PlatformDInputDevice_SetDataFormat(PLATFORM_DINPUT_DEVICE* device) {
  return device ? PLATFORM_DI_OK : PLATFORM_DIERR_INVALIDPARAM;
}

// The flags are stored but do not affect acquiring or reading.
int32_t PlatformDInputDevice_SetCooperativeLevel(PLATFORM_DINPUT_DEVICE* device, uint32_t flags) {
  if (!device) return PLATFORM_DIERR_INVALIDPARAM;
  device->cooperative_flags = flags;
  return PLATFORM_DI_OK;
}

int32_t PlatformDInputDevice_GetObjectInfo(PLATFORM_DINPUT_DEVICE* device, uint32_t offset) {
  if (!device) return PLATFORM_DIERR_INVALIDPARAM;
  // Axes and hats are four bytes wide, so only the first byte of a field names an object; buttons
  // are single bytes.
  if (offset < 48 && (offset & 3) != 0) return PLATFORM_DIERR_OBJECTNOTFOUND;
  SDL_Joystick* js = device->joystick;
  // Offset 8 asks for axis 2, offset 36 for hat 1 and offset 50 for button 2. From 176 on nothing
  // is found, although the record has fields there.
  bool found = false;
  if (offset < 32)
    found = static_cast<int>(offset / 4) < SDL_JoystickNumAxes(js);
  else if (offset < 48)
    found = static_cast<int>((offset - 32) / 4) < SDL_JoystickNumHats(js);
  else if (offset < 176)
    found = static_cast<int>(offset - 48) < SDL_JoystickNumButtons(js);
  return found ? PLATFORM_DI_OK : PLATFORM_DIERR_OBJECTNOTFOUND;
}

int32_t PlatformDInputDevice_Poll(PLATFORM_DINPUT_DEVICE* device) {
  if (!device) return PLATFORM_DIERR_INVALIDPARAM;
  // This is where joystick values become current; PlatformDInputDevice_GetDeviceState returns what
  // the last update left.
  pad_local::Refresh();
  // Tested before acquisition, so an unplugged device reports INPUTLOST even if it was never
  // acquired. Plugging it in again gives a new instance id, which takes a new enumeration and a
  // new device.
  if (!SDL_JoystickGetAttached(device->joystick)) return PLATFORM_DIERR_INPUTLOST;
  if (!device->acquired) return PLATFORM_DIERR_NOTACQUIRED;
  return PLATFORM_DI_NOEFFECT;
}

int32_t PlatformDInputDevice_Acquire(PLATFORM_DINPUT_DEVICE* device) {
  if (!device) return PLATFORM_DIERR_INVALIDPARAM;
  if (!SDL_JoystickGetAttached(device->joystick)) return PLATFORM_DIERR_UNPLUGGED;
  if (device->acquired) return PLATFORM_DI_NOEFFECT;
  device->acquired = 1;
  return PLATFORM_DI_OK;
}

int32_t PlatformDInputDevice_Unacquire(PLATFORM_DINPUT_DEVICE* device) {
  if (!device) return PLATFORM_DIERR_INVALIDPARAM;
  if (!device->acquired) return PLATFORM_DI_NOEFFECT;
  device->acquired = 0;
  return PLATFORM_DI_OK;
}

int32_t PlatformDInputDevice_GetDeviceState(PLATFORM_DINPUT_DEVICE* device, uint32_t size, void* state) {
  namespace L = pad_local;
  // The caller's size must be exactly 272, which guards the copy into its untyped buffer at the
  // end.
  if (!device || !state || size != sizeof(PLATFORM_DIJOYSTATE2)) return PLATFORM_DIERR_INVALIDPARAM;
  SDL_Joystick* js = device->joystick;
  if (!SDL_JoystickGetAttached(js)) return PLATFORM_DIERR_INPUTLOST;
  if (!device->acquired) return PLATFORM_DIERR_NOTACQUIRED;
  PLATFORM_DIJOYSTATE2 s{};
  // SDL axes are assigned by position: axis 0 is x, axis 5 is rz, and axes 6 and 7 are the
  // sliders. Further axes are not reported.
  int32_t* axes[] = {&s.x, &s.y, &s.z, &s.rx, &s.ry, &s.rz, &s.slider[0], &s.slider[1]};
  for (int a = 0; a < 8; ++a) *axes[a] = L::AxisRecordValue(js, a);
  // SDL supplies no such values, so these fields are filled with the centre value.
  for (int e = 0; e < 24; ++e) s.extra[e] = 32768;
  for (int h = 0; h < 4; ++h) s.pov[h] = L::HatRecordValue(js, h);
  int buttons = SDL_JoystickNumButtons(js);
  // Buttons the joystick lacks keep the 0 from initialisation, and those past 128 have no place in
  // the record.
  for (int b = 0; b < buttons && b < 128; ++b) s.buttons[b] = SDL_JoystickGetButton(js, b) ? 0x80 : 0;
  std::memcpy(state, &s, sizeof s);
  return PLATFORM_DI_OK;
}

// ---- both ----

int32_t PlatformPad_IsGameControllerDevice(uint16_t vendor, uint16_t product) {
  if (!pad_local::EnsureInit()) return 0;
  int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i)
    if (SDL_JoystickGetDeviceVendor(i) == vendor && SDL_JoystickGetDeviceProduct(i) == product &&
        SDL_IsGameController(i))
      return 1;
  return 0;
}

void PlatformPad_Shutdown() {
  namespace L = pad_local;
  if (!L::initialised) return;
  // Controllers are closed while the subsystem is still running, and emptied slots keep a later
  // restart from finding old pointers. Joysticks opened through DirectInput are still released by
  // their owners.
  for (L::XINPUT_SLOT& s : L::slots) {
    if (s.controller) SDL_GameControllerClose(s.controller);
    s = L::XINPUT_SLOT{};
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  L::initialised = 0;
}
