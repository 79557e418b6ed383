/*
 * Turns SDL mouse events into a single polled device with two ways to read it: a ring buffer of
 * changes and running motion totals. PlatformMouse_OnEvent feeds both while the device is
 * acquired, and PlatformMouse_GetDeviceData and PlatformMouse_GetDeviceState drain them. Button
 * states and the cursor live outside the device and are tracked whether or not it is acquired. A
 * caller creates the device, sets a buffer size if it wants buffered reads, sets the cooperative
 * level and then acquires. Losing focus ends the acquisition, and the caller has to acquire again.
 */
#include "platform/mouse.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>

#include "platform/input_local.h"
#include "platform/window.h"

// The ring holds count records starting at head, with indices taken modulo capacity. Capacity is 0
// after creation and at most 256. The lost flag marks an acquisition ended by focus loss, not by
// PlatformMouse_Unacquire.
struct PLATFORM_MOUSE {
  int32_t cooperative_set;
  int32_t acquired;
  int32_t lost;
  int32_t overflow;
  uint32_t capacity;
  uint32_t head;
  uint32_t count;
  PLATFORM_INPUT_DATA buffer[256];
  // What no buffered read has taken since the last immediate read.
  int32_t pending_x;
  int32_t pending_y;
  int32_t pending_wheel;
};

namespace platform_mouse_local {

PLATFORM_MOUSE mouse;
int32_t exists = 0;
int32_t attached = 1;
uint8_t buttons[8] = {};
int32_t cursor_x = 0;
int32_t cursor_y = 0;

// SDL's button numbers 1.. in the system's order: left, right, middle,
// then the side buttons and any further ones.
int32_t ButtonIndex(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // SDL counts left 1, middle 2, right 3, so only the later buttons keep their order: 4 becomes
    // 3 and 8 becomes 7. Button 9 and above give -1 and are dropped by the caller, which keeps
    // indices inside buttons[8].
    default: return sdl_button >= 4 && sdl_button <= 8 ? sdl_button - 1 : -1;
  }
}

int Live() { return exists && mouse.acquired; }

void Buffer(uint32_t offset, uint32_t data) {
  PLATFORM_MOUSE& m = mouse;
  // A full ring refuses the newest record and keeps the older ones. A capacity of 0 also ends
  // here, so the modulo below never divides by zero.
  if (m.count >= m.capacity) {
    m.overflow = 1;
    return;
  }
  // With capacity 4, head 3 and count 2 the record goes to (3 + 2) % 4 = 1.
  m.buffer[(m.head + m.count) % m.capacity] = {offset, data};
  ++m.count;
}

void Axis(uint32_t offset, int32_t amount) {
  if (!Live() || amount == 0) return;
  // Wrapping, as the device's own 32-bit counts do.
  int32_t* pending = offset == PLATFORM_MOUSE_OFFSET_X   ? &mouse.pending_x
                     : offset == PLATFORM_MOUSE_OFFSET_Y ? &mouse.pending_y
                                                         : &mouse.pending_wheel;
  *pending = static_cast<int32_t>(static_cast<uint32_t>(*pending) + static_cast<uint32_t>(amount));
  // The total is updated before this call, so motion whose record finds the ring full still
  // reaches the next immediate read.
  Buffer(offset, static_cast<uint32_t>(amount));
}

void Forget(PLATFORM_MOUSE& m) {
  m.head = m.count = 0;
  m.overflow = 0;
  m.pending_x = m.pending_y = m.pending_wheel = 0;
}

// Reports a focus loss once: the first read afterwards gets INPUTLOST, later ones NOTACQUIRED
// until the device is acquired again.
int32_t NotAcquiredResult(PLATFORM_MOUSE* device) {
  if (device->lost) {
    device->lost = 0;
    return PLATFORM_INPUT_ERR_INPUTLOST;
  }
  return PLATFORM_INPUT_ERR_NOTACQUIRED;
}

}  // namespace platform_mouse_local

// Repeated calls return the same device with its settings intact. There is no reference count, so
// a single release ends it for every holder.
PLATFORM_MOUSE* PlatformMouse_CreateDevice() {
  namespace L = platform_mouse_local;
  if (!L::attached) return nullptr;
  if (!L::exists) {
    std::memset(&L::mouse, 0, sizeof(L::mouse));
    L::exists = 1;
  }
  return &L::mouse;
}

void PlatformMouse_ReleaseDevice(PLATFORM_MOUSE* device) {
  if (device != &platform_mouse_local::mouse) return;
  platform_mouse_local::exists = 0;
  std::memset(device, 0, sizeof(*device));
}

int32_t PlatformMouse_SetBufferSize(PLATFORM_MOUSE* device, uint32_t entries) {
  if (!device) return PLATFORM_INPUT_ERR_INVALIDPARAM;
  uint32_t limit = sizeof(device->buffer) / sizeof(device->buffer[0]);
  device->capacity = entries < limit ? entries : limit;
  // Head may lie beyond the new capacity, so the ring must restart empty; the pending motion goes
  // with it.
  platform_mouse_local::Forget(*device);
  return PLATFORM_INPUT_OK;
}

int32_t PlatformMouse_SetCooperativeLevel(PLATFORM_MOUSE* device, void* window, uint32_t flags) {
  // The null test comes first because the handle itself may be null when no window exists.
  if (!device || !window || window != PlatformWindow_GetHandle()) return PLATFORM_INPUT_ERR_INVALIDPARAM;
  if (!(flags & PLATFORM_INPUT_NONEXCLUSIVE) || !(flags & PLATFORM_INPUT_FOREGROUND))
    return PLATFORM_INPUT_ERR_INVALIDPARAM;
  device->cooperative_set = 1;
  return PLATFORM_INPUT_OK;
}

// Buttons 0 to 4 are offsets 12 to 16; offset 17 gives 0 although events for buttons 5 to 7 are
// still recorded.
int32_t PlatformMouse_HasObject(PLATFORM_MOUSE* device, uint32_t offset) {
  if (!device) return 0;
  return offset == PLATFORM_MOUSE_OFFSET_X || offset == PLATFORM_MOUSE_OFFSET_Y ||
                 offset == PLATFORM_MOUSE_OFFSET_WHEEL ||
                 (offset >= PLATFORM_MOUSE_OFFSET_BUTTON0 && offset < PLATFORM_MOUSE_OFFSET_BUTTON0 + 5)
             ? 1
             : 0;
}

int32_t PlatformMouse_Acquire(PLATFORM_MOUSE* device) {
  if (!device || !device->cooperative_set) return PLATFORM_INPUT_ERR_INVALIDPARAM;
  // Acquiring twice is no error, and it leaves the buffer and pending motion alone.
  if (device->acquired) return PLATFORM_INPUT_FALSE;
  if (!PlatformWindow_HasInputFocus()) return PLATFORM_INPUT_ERR_OTHERAPPHASPRIO;
  device->acquired = 1;
  device->lost = 0;
  platform_mouse_local::Forget(*device);
  return PLATFORM_INPUT_OK;
}

int32_t PlatformMouse_Unacquire(PLATFORM_MOUSE* device) {
  if (!device) return PLATFORM_INPUT_ERR_INVALIDPARAM;
  if (!device->acquired) return PLATFORM_INPUT_FALSE;
  device->acquired = 0;
  platform_mouse_local::Forget(*device);
  return PLATFORM_INPUT_OK;
}

int32_t PlatformMouse_Poll(PLATFORM_MOUSE* device) {
  if (!device) return PLATFORM_INPUT_ERR_INVALIDPARAM;
  if (!device->acquired) return platform_mouse_local::NotAcquiredResult(device);
  return PLATFORM_INPUT_FALSE;
}

int32_t PlatformMouse_GetDeviceState(PLATFORM_MOUSE* device, PLATFORM_MOUSE_STATE* state) {
  if (!device || !state) return PLATFORM_INPUT_ERR_INVALIDPARAM;
  if (!device->acquired) return platform_mouse_local::NotAcquiredResult(device);
  state->x = device->pending_x;
  state->y = device->pending_y;
  state->wheel = device->pending_wheel;
  // Records still in the ring are not removed. If a motion of 5 is read here first and by a
  // buffered read later, pending_x goes from 0 to -5, and the next immediate read cancels the
  // double count.
  device->pending_x = device->pending_y = device->pending_wheel = 0;
  std::memcpy(state->buttons, platform_mouse_local::buttons, sizeof(state->buttons));
  return PLATFORM_INPUT_OK;
}

int32_t PlatformMouse_GetDeviceData(PLATFORM_MOUSE* device, PLATFORM_INPUT_DATA* data, uint32_t* count) {
  // On entry *count is the room in data, on return the number of records written. Zero room with
  // null data is allowed and just collects the overflow flag.
  if (!device || !count || (*count && !data)) return PLATFORM_INPUT_ERR_INVALIDPARAM;
  if (!device->acquired) {
    *count = 0;
    return platform_mouse_local::NotAcquiredResult(device);
  }
  uint32_t taken = 0;
  while (taken < *count && device->count > 0) {
    PLATFORM_INPUT_DATA record = device->buffer[device->head];
    device->head = (device->head + 1) % device->capacity;
    --device->count;
    // Taken here, so the immediate state does not report it again.
    if (record.offset == PLATFORM_MOUSE_OFFSET_X)
      device->pending_x = static_cast<int32_t>(static_cast<uint32_t>(device->pending_x) - record.data);
    else if (record.offset == PLATFORM_MOUSE_OFFSET_Y)
      device->pending_y = static_cast<int32_t>(static_cast<uint32_t>(device->pending_y) - record.data);
    else if (record.offset == PLATFORM_MOUSE_OFFSET_WHEEL)
      device->pending_wheel = static_cast<int32_t>(static_cast<uint32_t>(device->pending_wheel) - record.data);
    data[taken++] = record;
  }
  *count = taken;
  // Overflow is reported once, with the records that did fit; FALSE here means some changes were
  // dropped.
  if (device->overflow) {
    device->overflow = 0;
    return PLATFORM_INPUT_FALSE;
  }
  return PLATFORM_INPUT_OK;
}

// Pending motion stays, so the next immediate read still reports what the dropped records carried.
void PlatformMouse_FlushDeviceData(PLATFORM_MOUSE* device) {
  if (!device) return;
  device->head = device->count = 0;
  device->overflow = 0;
}

int PlatformMouse_GetCursorPos(int32_t* x, int32_t* y) {
  if (!PlatformWindow_GetHandle()) return 0;
  if (x) *x = platform_mouse_local::cursor_x;
  if (y) *y = platform_mouse_local::cursor_y;
  return 1;
}

// Checked only by PlatformMouse_CreateDevice; a device already handed out goes on working.
void PlatformMouse_SetAttached(int32_t attached) { platform_mouse_local::attached = attached ? 1 : 0; }

void PlatformMouse_OnEvent(const SDL_Event& event) {
  namespace L = platform_mouse_local;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      L::cursor_x = event.motion.x;
      L::cursor_y = event.motion.y;
      L::Axis(PLATFORM_MOUSE_OFFSET_X, event.motion.xrel);
      L::Axis(PLATFORM_MOUSE_OFFSET_Y, event.motion.yrel);
      break;
    case SDL_MOUSEWHEEL: {
      // Fine-grained wheels report fractions of a notch.
      float notches = event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      L::Axis(PLATFORM_MOUSE_OFFSET_WHEEL, static_cast<int32_t>(std::lround(notches * 120.0f)));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      L::cursor_x = event.button.x;
      L::cursor_y = event.button.y;
      int32_t b = L::ButtonIndex(event.button.button);
      if (b < 0) break;
      uint8_t down = event.type == SDL_MOUSEBUTTONDOWN ? 0x80 : 0;
      // Repeated states are dropped, so a release arriving after PlatformMouse_OnFocus has cleared
      // the buttons adds no record.
      if (L::buttons[b] == down) break;
      L::buttons[b] = down;
      if (L::Live()) L::Buffer(PLATFORM_MOUSE_OFFSET_BUTTON0 + static_cast<uint32_t>(b), down);
      break;
    }
    default:
      break;
  }
}

void PlatformMouse_OnFocus(int32_t focused) {
  namespace L = platform_mouse_local;
  if (focused) return;
  // Releases made while another window has the focus may never arrive, so held buttons are cleared
  // here, even without an acquired device.
  std::memset(L::buttons, 0, sizeof(L::buttons));
  if (L::exists && L::mouse.acquired) {
    L::mouse.acquired = 0;
    L::mouse.lost = 1;
    L::Forget(L::mouse);
  }
}
