/*
 * Reads up to three joysticks through DirectInput, from discovery to per-frame input. The hub's
 * Enumerate polls its ports, runs a device enumeration when one is pending, then disconnects the
 * ports marked for removal. DeviceFoundCallback hands each record to DeviceFound, which picks a
 * port and has it build a controller in its fixed storage. A port's Poll checks the device, reads
 * its record and passes it to Evaluate. Losses feed back to the hub through rescan_requested and
 * the remove marks, while fresh shields controllers attached in the current pass.
 */
#include "engine/input/dinput.h"

#include <cstddef>
#include <cstring>

#include "engine/time/timer.h"

namespace dinput_local {

PLATFORM_DINPUT* dinput = nullptr;

// Entries are kept oldest first, and those at cache_count or beyond are not read.
struct CACHE_ENTRY {
  uint8_t is_xinput;
  uint32_t vendor_product;
};
CACHE_ENTRY cache[CONTROLLER_XINPUT_CACHE_CAPACITY] = {};
int32_t cache_count = 0;

// Seconds between the start of an enumeration and the next one.
constexpr float MIN_ENUMERATION_SECONDS = 0.0f;

constexpr const char16_t* SHORT_LABELS[] = {u"1", u"2", u"3"};
constexpr const char16_t* LONG_LABELS[] = {u"Controller 1", u"Controller 2", u"Controller 3"};

// The constructor asks the device for objects by these byte offsets, so they must match the record
// layout: the second hat is at 32 + 4 = 36, button 5 at 48 + 5 = 53.
constexpr uint32_t OFFSET_POV0 = offsetof(PLATFORM_DIJOYSTATE2, pov);
constexpr uint32_t OFFSET_SLIDER0 = offsetof(PLATFORM_DIJOYSTATE2, slider);
constexpr uint32_t OFFSET_BUTTON0 = offsetof(PLATFORM_DIJOYSTATE2, buttons);
constexpr uint32_t OFFSET_EXTRA0 = offsetof(PLATFORM_DIJOYSTATE2, extra);
static_assert(OFFSET_POV0 == 32 && OFFSET_BUTTON0 == 48 && OFFSET_EXTRA0 == 176, "joystick record offsets");

// Product GUID plus device kind, 20 bytes in all. Two joysticks of one model compare equal here;
// only the instance GUID tells them apart.
CONTROLLER_DEVICE_IDENTITY IdentityOf(const PLATFORM_DINPUT_DEVICE_INSTANCE& record) {
  CONTROLLER_DEVICE_IDENTITY id{};
  std::memcpy(id.bytes, record.product.bytes, 16);
  int32_t kind = CONTROLLER_KIND_DINPUT;
  std::memcpy(id.bytes + 16, &kind, 4);
  return id;
}

int SameGuid(const PLATFORM_GUID& a, const PLATFORM_GUID& b) { return std::memcmp(a.bytes, b.bytes, 16) == 0; }

// Maps 0..65535 onto -1..1: 0 gives -1, 32768 about 0 and 65535 about 1.
float AxisValue(int32_t v) { return static_cast<float>(v) * 3.0518044e-5f - 1.0f; }

// Directions of a hat as bits: 0 up, 1 down, 2 right, 3 left.
uint32_t HatDirections(uint32_t value) {
  // Hats report hundredths of a degree clockwise from up; a centred hat reads all ones and gives
  // no direction.
  if (value > 36000 || (value & 0xFFFF) == 0xFFFF) return 0;
  // Adding half a sector rounds to the nearest of eight: 4500 gives 6750 / 4500 = 1, up-right,
  // while 35000 gives 37250 / 4500 = 8, which wraps to 0, up.
  uint32_t sector = (value + 2250) / 4500;
  if (sector == 8) sector = 0;
  // Sectors 0-7: up, up-right, right, down-right, down, down-left, left, up-left.
  constexpr uint32_t BITS[8] = {1, 1 | 4, 4, 2 | 4, 2, 2 | 8, 8, 1 | 8};
  return BITS[sector];
}

int32_t DeviceFoundCallback(const PLATFORM_DINPUT_DEVICE_INSTANCE* record, void* user) {
  if (!record || !user) return PLATFORM_DIENUM_CONTINUE;
  return static_cast<KZCONTROLLER_DINPUT_HUB*>(user)->DeviceFound(*record);
}

}  // namespace dinput_local

// ---- controller ----

KZCONTROLLER_DINPUT::KZCONTROLLER_DINPUT(PLATFORM_DINPUT_DEVICE* dev, const PLATFORM_DINPUT_DEVICE_INSTANCE& record)
    : identity(dinput_local::IdentityOf(record)), name{}, state{}, device(dev) {
  // The controller holds its own reference, given back in the destructor, so DeviceFound can
  // release the one it got from creation.
  PlatformDInputDevice_AddRef(device);
  // At most 260 characters are copied into the zeroed 261, so the name stays terminated.
  for (int32_t i = 0; i < 260 && record.instance_name[i]; ++i) name[i] = record.instance_name[i];
  auto has = [this](uint32_t offset) { return PlatformDInputDevice_GetObjectInfo(device, offset) == PLATFORM_DI_OK; };
  for (int32_t b = 0; b < 32; ++b)
    if (has(dinput_local::OFFSET_BUTTON0 + b)) SetBit(input_present, CONTROLLER_INPUT_JOYSTICK_BUTTON0 + b);
  for (int32_t h = 0; h < 2; ++h)
    if (has(dinput_local::OFFSET_POV0 + 4 * h))
      for (int32_t k = 0; k < 4; ++k) SetBit(input_present, CONTROLLER_INPUT_HAT0 + 4 * h + k);
  for (int32_t a = 0; a < 6; ++a)
    if (has(4 * a)) SetBit(axis_present, CONTROLLER_AXIS_JOYSTICK_X + a);
  for (int32_t s = 0; s < 2; ++s)
    if (has(dinput_local::OFFSET_SLIDER0 + 4 * s)) SetBit(axis_present, CONTROLLER_AXIS_JOYSTICK_SLIDER0 + s);
  for (int32_t e = 0; e < 24; ++e)
    if (has(dinput_local::OFFSET_EXTRA0 + 4 * e)) SetBit(axis_present, CONTROLLER_AXIS_JOYSTICK_EXTRA0 + e);
}

KZCONTROLLER_DINPUT::~KZCONTROLLER_DINPUT() {
  if (device) PlatformDInputDevice_Release(device);
  device = nullptr;
}

int32_t KZCONTROLLER_DINPUT::GetDeviceKind() { return CONTROLLER_KIND_DINPUT; }
const char16_t* KZCONTROLLER_DINPUT::GetName() { return name; }

// PLATFORM_DI_NOEFFECT counts as success because some devices need no polling. A lost or
// unacquired device gets one attempt at acquisition per call; a new device also takes that path,
// since DeviceFound does not acquire it.
int32_t KZCONTROLLER_DINPUT::CheckDevice() {
  int32_t r = PlatformDInputDevice_Poll(device);
  if (r == PLATFORM_DI_NOEFFECT || r == PLATFORM_DI_OK) return 0;
  if (r == PLATFORM_DIERR_INPUTLOST || r == PLATFORM_DIERR_NOTACQUIRED) {
    PlatformDInputDevice_Unacquire(device);
    r = PlatformDInputDevice_Acquire(device);
    if (r == PLATFORM_DI_OK || r == PLATFORM_DI_NOEFFECT) return 0;
  }
  return r;
}

void KZCONTROLLER_DINPUT::Evaluate(const PLATFORM_DIJOYSTATE2& s) {
  BeginReading();
  // DirectInput reports a pressed button in the top bit of its byte, hence bit 7.
  for (int32_t b = 0; b < 32; ++b) ApplyInputBit(s.buttons[b], 7, CONTROLLER_INPUT_JOYSTICK_BUTTON0 + b);
  for (int32_t h = 0; h < 2; ++h) {
    uint32_t dirs = dinput_local::HatDirections(s.pov[h]);
    int32_t first = CONTROLLER_INPUT_HAT0 + 4 * h;  // up, down, right, left
    ApplyInputBit(dirs, 2, first + 2);
    ApplyInputBit(dirs, 3, first + 3);
    ApplyInputBit(dirs, 0, first + 0);
    ApplyInputBit(dirs, 1, first + 1);
  }
  // The order must match the axis numbering from CONTROLLER_AXIS_JOYSTICK_X, which the constructor
  // also assumes when it probes offsets 0 to 20.
  const int32_t main_axes[] = {s.x, s.y, s.z, s.rx, s.ry, s.rz};
  for (int32_t a = 0; a < 6; ++a) ApplyAxis(dinput_local::AxisValue(main_axes[a]), CONTROLLER_AXIS_JOYSTICK_X + a);
  for (int32_t k = 0; k < 2; ++k)
    ApplyAxis(dinput_local::AxisValue(s.slider[k]), CONTROLLER_AXIS_JOYSTICK_SLIDER0 + k);
  for (int32_t e = 0; e < 24; ++e)
    ApplyAxis(dinput_local::AxisValue(s.extra[e]), CONTROLLER_AXIS_JOYSTICK_EXTRA0 + e);
  EndReading();
}

int32_t KZCONTROLLER_DINPUT::SetCooperativeLevel(uint32_t flags) {
  return PlatformDInputDevice_SetCooperativeLevel(device, flags) == PLATFORM_DI_OK ? 1 : 0;
}

// ---- port ----

KZCONTROLLER_DINPUT_PORT::KZCONTROLLER_DINPUT_PORT(KZCONTROLLER_DINPUT_HUB* owner, void* controller_storage)
    : KZCONTROLLER_PORT(owner, controller_storage), instance{} {}

// Disconnect has to run here: once the base destructor starts, virtual calls no longer reach this
// class's OnDisconnected.
KZCONTROLLER_DINPUT_PORT::~KZCONTROLLER_DINPUT_PORT() { Disconnect(); }

int KZCONTROLLER_DINPUT_PORT::Poll(uint64_t) {
  if (!controller) return 1;
  KZCONTROLLER_DINPUT* c = static_cast<KZCONTROLLER_DINPUT*>(controller);
  int32_t r = c->CheckDevice();
  if (r == PLATFORM_DIERR_UNPLUGGED) {
    Disconnect();
    static_cast<KZCONTROLLER_DINPUT_HUB*>(hub)->rescan_requested = 1;
  } else if (r == PLATFORM_DIERR_OTHERAPPHASPRIO) {
    // Another program has the device, so the controller stays attached but is emptied; otherwise a
    // button held at that moment would stay down.
    c->held = 0;
    for (float& a : c->axes) a = 0.0f;
    c->raw_inputs[0] = c->raw_inputs[1] = c->raw_inputs[2] = 0;
    c->suspended = 1;
  } else if (r != 0) {
    Disconnect();
  } else {
    c->suspended = 0;
    // Read into a local first, so a failed read leaves the last good state and its inputs in
    // place.
    PLATFORM_DIJOYSTATE2 read{};
    if (PlatformDInputDevice_GetDeviceState(c->device, sizeof read, &read) == PLATFORM_DI_OK) {
      c->state = read;
      c->Evaluate(c->state);
    }
  }
  return 1;
}

// Matches all 20 identity bytes, and the first matching profile wins.
void KZCONTROLLER_DINPUT_PORT::OnConnected() {
  const CONTROLLER_DINPUT_PROFILE* profiles = Controller_GetDInputProfiles();
  const KZCONTROLLER_DINPUT* c = static_cast<const KZCONTROLLER_DINPUT*>(controller);
  for (int32_t i = 0; i < CONTROLLER_DINPUT_PROFILE_COUNT; ++i) {
    if (std::memcmp(c->identity.bytes, profiles[i].identity.bytes, 20) == 0) {
      SetMap(profiles[i].map);
      return;
    }
  }
  SetMap(profiles[0].map);
}

// Reads the controller's identity, so it must be called while the controller pointer is still
// valid.
void KZCONTROLLER_DINPUT_PORT::OnDisconnected() {
  KZCONTROLLER_DINPUT_HUB* h = static_cast<KZCONTROLLER_DINPUT_HUB*>(hub);
  h->MarkSameProductForRemoval(static_cast<KZCONTROLLER_DINPUT*>(controller)->identity);
  h->rescan_requested = 1;
}

int32_t KZCONTROLLER_DINPUT_PORT::GetPortKind() { return CONTROLLER_PORT_KIND_DINPUT; }
const char16_t* KZCONTROLLER_DINPUT_PORT::GetShortLabel() { return dinput_local::SHORT_LABELS[index % 3]; }
const char16_t* KZCONTROLLER_DINPUT_PORT::GetLongLabel() { return dinput_local::LONG_LABELS[index % 3]; }

int KZCONTROLLER_DINPUT_PORT::AttachDevice(PLATFORM_DINPUT_DEVICE* device,
                                           const PLATFORM_DINPUT_DEVICE_INSTANCE* record) {
  // The controller is built in the port's single storage block, so a taken port must refuse or it
  // would overwrite a live object.
  if (controller || !device || !record) return 0;
  instance = record->instance;
  Connect(new (storage) KZCONTROLLER_DINPUT(device, *record));
  return 1;
}

// ---- hub ----

KZCONTROLLER_DINPUT_HUB::KZCONTROLLER_DINPUT_HUB(const CONTROLLER_MAP& map)
    : KZCONTROLLER_HUB(port_pointers, CONTROLLER_DINPUT_PORT_COUNT),
      last_enumeration(0),
      remove{},
      fresh{},
      enumerating(0),
      rescan_requested(1) {
  for (int32_t i = 0; i < CONTROLLER_DINPUT_PORT_COUNT; ++i)
    port_pointers[i] = new (records[i].port) KZCONTROLLER_DINPUT_PORT(this, records[i].controller);
  // Must follow the loop, since the base was given port_pointers before it held any ports.
  InitPorts(map);
}

KZCONTROLLER_DINPUT_HUB::~KZCONTROLLER_DINPUT_HUB() {
  // A port leaving marks its twins for removal: the ports already gone are
  // no longer in the array.
  for (int32_t i = CONTROLLER_DINPUT_PORT_COUNT - 1; i >= 0; --i) {
    // The ports were built with placement new inside records, so their destructors have to be
    // called by hand.
    port_pointers[i]->~KZCONTROLLER_PORT();
    port_pointers[i] = nullptr;
  }
}

// Only sets marks; Enumerate does the disconnecting later.
void KZCONTROLLER_DINPUT_HUB::MarkSameProductForRemoval(const CONTROLLER_DEVICE_IDENTITY& identity) {
  for (int32_t i = 0; i < CONTROLLER_DINPUT_PORT_COUNT; ++i) {
    if (!port_pointers[i]) continue;
    KZCONTROLLER_DINPUT* c = static_cast<KZCONTROLLER_DINPUT*>(port_pointers[i]->controller);
    if (c && !fresh[i] && std::memcmp(c->identity.bytes, identity.bytes, 20) == 0) remove[i] = 1;
  }
}

int KZCONTROLLER_DINPUT_HUB::Enumerate(uint64_t elapsed) {
  for (int32_t i = 0; i < port_count; ++i) ports[i]->Poll(elapsed);
  uint64_t now = Util_ReadTimer();
  // With a minimum of zero seconds this passes on the next call, leaving a limit of one
  // enumeration per call.
  if (enumerating && now - last_enumeration >= Util_SecondsToTicks(dinput_local::MIN_ENUMERATION_SECONDS))
    enumerating = 0;
  // The request is cleared only when the enumeration succeeds. Without an interface, or after a
  // failure, it stays set and the next call tries again.
  if (rescan_requested && !enumerating) {
    if (dinput_local::dinput &&
        PlatformDInput_EnumDevices(dinput_local::dinput, PLATFORM_DI8DEVCLASS_GAMECTRL, &dinput_local::DeviceFoundCallback,
                                   this, PLATFORM_DIEDFL_ATTACHEDONLY) == PLATFORM_DI_OK)
      rescan_requested = 0;
    // Fresh protects a controller only during the pass that attached it.
    for (int32_t& f : fresh) f = 0;
    enumerating = 1;
    last_enumeration = now;
  }
  // Removal waits until the enumeration has ended, so DeviceFound does not itself drop the ports
  // it marks as twins.
  for (int32_t i = 0; i < port_count; ++i) {
    if (remove[i] && ports[i]->controller) ports[i]->Disconnect();
    remove[i] = 0;
  }
  return 1;
}

int32_t KZCONTROLLER_DINPUT_HUB::DeviceFound(const PLATFORM_DINPUT_DEVICE_INSTANCE& record) {
  uint32_t w = 0;
  std::memcpy(&w, record.product.bytes, 4);
  if (Controller_IsXInputDevice(w)) return PLATFORM_DIENUM_CONTINUE;

  KZCONTROLLER_DINPUT_PORT* chosen = nullptr;
  // Looks at the ports before creating anything, as the device may already sit in a later one. If
  // ports 0 and 2 are free and port 2 last held this device, chosen goes from 0 to 2.
  for (int32_t i = 0; i < CONTROLLER_DINPUT_PORT_COUNT; ++i) {
    KZCONTROLLER_DINPUT_PORT* p = static_cast<KZCONTROLLER_DINPUT_PORT*>(port_pointers[i]);
    int same = dinput_local::SameGuid(p->instance, record.instance);
    if (p->controller) {
      if (!same) continue;
      int32_t r = static_cast<KZCONTROLLER_DINPUT*>(p->controller)->CheckDevice();
      // A working or merely suspended device keeps its port, and returning here leaves its twins
      // unmarked. Any other failure frees the port for a new attachment.
      if (r == 0 || r == PLATFORM_DIERR_OTHERAPPHASPRIO) return PLATFORM_DIENUM_CONTINUE;
      p->Disconnect();
    }
    if (!chosen || same) chosen = p;
  }
  if (!chosen) return PLATFORM_DIENUM_STOP;

  MarkSameProductForRemoval(dinput_local::IdentityOf(record));

  PLATFORM_DINPUT_DEVICE* device = nullptr;
  if (PlatformDInput_CreateDevice(dinput_local::dinput, record.instance, &device) != PLATFORM_DI_OK || !device)
    return PLATFORM_DIENUM_CONTINUE;
  // DirectInput wants both settings made before the device is acquired, which first happens in
  // CheckDevice.
  if (PlatformDInputDevice_SetDataFormat(device) != PLATFORM_DI_OK ||
      PlatformDInputDevice_SetCooperativeLevel(device, CONTROLLER_DINPUT_COOPERATIVE_FLAGS) != PLATFORM_DI_OK) {
    PlatformDInputDevice_Release(device);
    return PLATFORM_DIENUM_CONTINUE;
  }
  int attached = chosen->AttachDevice(device, &record);
  // Drops the creation reference. After a successful attach the controller's own keeps the device
  // alive; otherwise this frees it.
  PlatformDInputDevice_Release(device);
  if (attached) {
    int32_t i = chosen->index;
    fresh[i] = 1;
    // A mark left by the port's previous controller would make Enumerate disconnect the new one at
    // the end of this pass.
    remove[i] = 0;
  }
  return PLATFORM_DIENUM_CONTINUE;
}

// ---- module ----

KZCONTROLLER_HUB* Controller_CreateDInputHub() {
  namespace L = dinput_local;
  // If creation fails the hub is still built, but its ports stay empty. The caller owns the
  // returned hub.
  if (!L::dinput && PlatformDInput_Create(&L::dinput) != PLATFORM_DI_OK) L::dinput = nullptr;
  CONTROLLER_DINPUT_PROFILE* profiles = Controller_GetDInputProfiles();
  // Done before the hub is built, because it starts from the first profile's map and ports later
  // take theirs from this table.
  for (int32_t i = 0; i < CONTROLLER_DINPUT_PROFILE_COUNT; ++i)
    Controller_FillMapRepeatTimes(&profiles[i].map, 0.25f, 0.1f);
  return new KZCONTROLLER_DINPUT_HUB(profiles[0].map);
}

void Controller_ReleaseDInput() {
  namespace L = dinput_local;
  if (L::dinput) PlatformDInput_Release(L::dinput);
  L::dinput = nullptr;
  L::cache_count = 0;
}

int32_t Controller_IsXInputDevice(uint32_t w) {
  namespace L = dinput_local;
  for (int32_t i = 0; i < L::cache_count; ++i)
    if (L::cache[i].vendor_product == w) return L::cache[i].is_xinput;
  uint8_t result = PlatformPad_IsGameControllerDevice(static_cast<uint16_t>(w & 0xFFFF), static_cast<uint16_t>(w >> 16))
                       ? 1
                       : 0;
  // A full cache shifts down by one to drop entry 0. A hit does not move its entry, so age counts
  // from insertion, not last use.
  if (L::cache_count == CONTROLLER_XINPUT_CACHE_CAPACITY) {
    for (int32_t i = 1; i < CONTROLLER_XINPUT_CACHE_CAPACITY; ++i) L::cache[i - 1] = L::cache[i];
    --L::cache_count;
  }
  L::cache[L::cache_count++] = L::CACHE_ENTRY{result, w};
  return result;
}
