/*
 * Turns SDL key and text events into a single polled and buffered keyboard device, plus a separate
 * queue of typed characters. Events enter through PlatformKeyboard_OnEvent, which updates a
 * 256-entry key state and, while the device is acquired, appends each change to a ring that
 * GetDeviceData drains. A caller creates the device, sets its cooperative level and then acquires
 * it; the ring holds nothing until a buffer size is set as well. Losing the focus ends the
 * acquisition, so the caller must acquire again afterwards. Key state and typed characters live
 * outside the device record and are kept up whether or not a device exists.
 */
#include "platform/keyboard.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/file_paths.h"
#include "platform/input_local.h"
#include "platform/window.h"

// The changes form a ring: head is the slot of the oldest entry, count the number waiting, and the
// next free slot is (head + count) % capacity. Head stays below capacity whenever capacity is not
// 0, so every change of capacity must reset both.
struct PLATFORM_KEYBOARD {
  int32_t cooperative_set;
  int32_t acquired;
  int32_t lost;      // the focus went while acquired: the next read says so once
  int32_t overflow;  // changes were dropped since the last buffered read
  // Slots of buffer in use, at most 1024. It is 0 on a new device, and then every change counts as
  // overflow.
  uint32_t capacity;
  uint32_t head;
  uint32_t count;
  PLATFORM_INPUT_DATA buffer[1024];
};

namespace platform_keyboard_local {

struct SCANCODE_KEY {
  SDL_Scancode scancode;
  uint8_t key_code;
};

// SDL scancodes and the direct-input key codes of the same keys.
constexpr SCANCODE_KEY kScancodeKeys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09}, {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12}, {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15}, {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18}, {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27}, {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30}, {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32}, {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35}, {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38}, {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E}, {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42}, {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45}, {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49}, {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E}, {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51}, {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_F13, 0x64}, {SDL_SCANCODE_F14, 0x65}, {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70}, {SDL_SCANCODE_INTERNATIONAL1, 0x73},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79}, {SDL_SCANCODE_INTERNATIONAL5, 0x7B},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D}, {SDL_SCANCODE_KP_EQUALS, 0x8D}, {SDL_SCANCODE_AUDIOPREV, 0x90},
    {SDL_SCANCODE_LANG2, 0x94}, {SDL_SCANCODE_AUDIONEXT, 0x99}, {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D}, {SDL_SCANCODE_MUTE, 0xA0}, {SDL_SCANCODE_CALCULATOR, 0xA1},
    {SDL_SCANCODE_AUDIOPLAY, 0xA2}, {SDL_SCANCODE_AUDIOSTOP, 0xA4}, {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
    {SDL_SCANCODE_VOLUMEUP, 0xB0}, {SDL_SCANCODE_AC_HOME, 0xB2}, {SDL_SCANCODE_KP_COMMA, 0xB3},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5}, {SDL_SCANCODE_HOME, 0xC7}, {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9}, {SDL_SCANCODE_LEFT, 0xCB}, {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF}, {SDL_SCANCODE_DOWN, 0xD0}, {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2}, {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC}, {SDL_SCANCODE_APPLICATION, 0xDD}, {SDL_SCANCODE_POWER, 0xDE},
    {SDL_SCANCODE_SLEEP, 0xDF}, {SDL_SCANCODE_AC_SEARCH, 0xE5}, {SDL_SCANCODE_AC_BOOKMARKS, 0xE6},
    {SDL_SCANCODE_AC_REFRESH, 0xE7}, {SDL_SCANCODE_AC_STOP, 0xE8}, {SDL_SCANCODE_AC_FORWARD, 0xE9},
    {SDL_SCANCODE_AC_BACK, 0xEA}, {SDL_SCANCODE_COMPUTER, 0xEB}, {SDL_SCANCODE_MAIL, 0xEC},
    {SDL_SCANCODE_MEDIASELECT, 0xED},
};

// Indexed directly by scancode, so a lookup per key event needs no search of the pair list.
struct KEY_TABLE {
  uint8_t codes[SDL_NUM_SCANCODES];
};

constexpr KEY_TABLE MakeKeyTable() {
  // Zero-filled first, so a scancode missing from the list yields 0, which callers treat as no
  // key.
  KEY_TABLE table{};
  for (const SCANCODE_KEY& entry : kScancodeKeys) table.codes[entry.scancode] = entry.key_code;
  return table;
}

constexpr KEY_TABLE kKeyTable = MakeKeyTable();

// Static storage for the one device; its contents count only while exists is 1.
PLATFORM_KEYBOARD keyboard;
int32_t exists = 0;
int32_t attached = 1;
// Indexed by key code, 0x80 down and 0 up. It is updated even while the device is not acquired, so
// a key already held at acquisition reads down although no change was buffered for it.
uint8_t state[256] = {};

// The first number in each of these records is its own size in bytes.
PLATFORM_STICKY_KEYS sticky = {8, 0};
PLATFORM_TOGGLE_KEYS toggle = {8, 0};
PLATFORM_FILTER_KEYS filter = {24, 0, 0, 0, 0, 0};

// Typed characters as UTF-16 units, oldest first; a flood keeps the oldest.
constexpr int32_t kCharCapacity = 64;
char16_t chars[kCharCapacity];
int32_t char_head = 0;
int32_t char_count = 0;

// Appends behind the oldest unit, wrapping at the end: with char_head 62 and char_count 3 the unit
// goes to slot 65 % 64 = 1.
void PushChar(char16_t c) {
  if (char_count == kCharCapacity) return;
  chars[(char_head + char_count) % kCharCapacity] = c;
  ++char_count;
}

// The editing keys type control characters; the windowing system's repeats
// of them type again, as held keys do in a text field.
char16_t ControlChar(SDL_Scancode scancode) {
  // Only keys whose characters are to come from key presses belong here; 0 means that the key adds
  // nothing to the queue.
  switch (scancode) {
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_DELETE: return 127;
    default: return 0;
  }
}

void Buffer(uint32_t key_code, uint32_t data) {
  PLATFORM_KEYBOARD& k = keyboard;
  if (!exists || !k.acquired) return;
  // This test also covers a capacity of 0, which would otherwise reach the modulo below and divide
  // by zero.
  if (k.count >= k.capacity) {
    k.overflow = 1;
    return;
  }
  // With capacity 4, head 3 and count 2, the entry goes to slot 5 % 4 = 1.
  k.buffer[(k.head + k.count) % k.capacity] = {key_code, data};
  ++k.count;
}

}  // namespace platform_keyboard_local

PLATFORM_KEYBOARD* PlatformKeyboard_CreateDevice() {
  namespace L = platform_keyboard_local;
  if (!L::attached) return nullptr;
  // A second call returns the same device with its settings and buffer untouched. Nothing counts
  // the callers, so one release ends the device for all of them.
  if (!L::exists) {
    std::memset(&L::keyboard, 0, sizeof(L::keyboard));
    L::exists = 1;
  }
  return &L::keyboard;
}

void PlatformKeyboard_ReleaseDevice(PLATFORM_KEYBOARD* device) {
  // Null and foreign pointers are ignored here.
  if (device != &platform_keyboard_local::keyboard) return;
  platform_keyboard_local::exists = 0;
  // Clears the cooperative level and buffer size too, so a device created again must be set up
  // from the start. The key state stays.
  std::memset(device, 0, sizeof(*device));
}

int32_t PlatformKeyboard_SetBufferSize(PLATFORM_KEYBOARD* device, uint32_t entries) {
  if (!device) return PLATFORM_INPUT_ERR_INVALIDPARAM;
  uint32_t limit = sizeof(device->buffer) / sizeof(device->buffer[0]);
  // Requests above the array's 1024 entries are cut to that without an error.
  device->capacity = entries < limit ? entries : limit;
  // Entries waiting under the old capacity are dropped, since their slots were computed modulo
  // that size.
  device->head = 0;
  device->count = 0;
  return PLATFORM_INPUT_OK;
}

int32_t PlatformKeyboard_SetCooperativeLevel(PLATFORM_KEYBOARD* device, void* window, uint32_t flags) {
  if (!device || !window || window != PlatformWindow_GetHandle()) return PLATFORM_INPUT_ERR_INVALIDPARAM;
  // Only the non-exclusive foreground level is ours to give.
  if (!(flags & PLATFORM_INPUT_NONEXCLUSIVE) || !(flags & PLATFORM_INPUT_FOREGROUND))
    return PLATFORM_INPUT_ERR_INVALIDPARAM;
  device->cooperative_set = 1;
  return PLATFORM_INPUT_OK;
}

int32_t PlatformKeyboard_Acquire(PLATFORM_KEYBOARD* device) {
  if (!device || !device->cooperative_set) return PLATFORM_INPUT_ERR_INVALIDPARAM;
  if (device->acquired) return PLATFORM_INPUT_FALSE;
  // Refusing here keeps the device unacquired until the window has the focus, so callers can
  // simply try again later.
  if (!PlatformWindow_HasInputFocus()) return PLATFORM_INPUT_ERR_OTHERAPPHASPRIO;
  device->acquired = 1;
  // A new acquisition starts clean: a loss not yet reported and an earlier overflow are both
  // forgotten.
  device->lost = 0;
  device->overflow = 0;
  device->head = device->count = 0;
  return PLATFORM_INPUT_OK;
}

int32_t PlatformKeyboard_Unacquire(PLATFORM_KEYBOARD* device) {
  if (!device) return PLATFORM_INPUT_ERR_INVALIDPARAM;
  // After a focus loss the device is unacquired already, so this returns FALSE and leaves the
  // pending loss to be reported by the next read.
  if (!device->acquired) return PLATFORM_INPUT_FALSE;
  device->acquired = 0;
  device->head = device->count = 0;
  return PLATFORM_INPUT_OK;
}

namespace platform_keyboard_local {
// Both read calls share this one-time report: whichever comes first after the loss gets INPUTLOST
// and clears it, and the other then gets NOTACQUIRED.
int32_t NotAcquiredResult(PLATFORM_KEYBOARD* device) {
  if (device->lost) {
    device->lost = 0;
    return PLATFORM_INPUT_ERR_INPUTLOST;
  }
  return PLATFORM_INPUT_ERR_NOTACQUIRED;
}
}  // namespace platform_keyboard_local

int32_t PlatformKeyboard_GetDeviceState(PLATFORM_KEYBOARD* device, uint8_t* state, uint32_t size) {
  if (!device || !state || size != 256) return PLATFORM_INPUT_ERR_INVALIDPARAM;
  if (!device->acquired) return platform_keyboard_local::NotAcquiredResult(device);
  // The parameter hides the namespace's array of the same name, so the qualifier is needed to copy
  // from the real key state.
  std::memcpy(state, platform_keyboard_local::state, 256);
  return PLATFORM_INPUT_OK;
}

int32_t PlatformKeyboard_GetDeviceData(PLATFORM_KEYBOARD* device, PLATFORM_INPUT_DATA* data, uint32_t* count) {
  // A null data pointer is accepted when *count is 0; such a call takes no entries but still
  // reports and clears an overflow.
  if (!device || !count || (*count && !data)) return PLATFORM_INPUT_ERR_INVALIDPARAM;
  if (!device->acquired) {
    *count = 0;
    return platform_keyboard_local::NotAcquiredResult(device);
  }
  uint32_t taken = 0;
  // With capacity 4, head 3, count 2 and room for 8, this takes slots 3 and 0, leaving head 1 and
  // count 0, and reports 2 taken. The modulo is reached only with entries waiting, so capacity is
  // not 0 there.
  while (taken < *count && device->count > 0) {
    data[taken++] = device->buffer[device->head];
    device->head = (device->head + 1) % device->capacity;
    --device->count;
  }
  *count = taken;
  // FALSE still delivers the entries taken above. The changes lost are the newest ones, because a
  // full ring refuses additions.
  if (device->overflow) {
    device->overflow = 0;
    return PLATFORM_INPUT_FALSE;
  }
  return PLATFORM_INPUT_OK;
}

void PlatformKeyboard_GetLockToggles(int32_t* caps, int32_t* num, int32_t* scroll) {
  // Read from SDL directly, so it needs no device and no acquisition. Null outputs are skipped.
  SDL_Keymod mod = SDL_GetModState();
  if (caps) *caps = (mod & KMOD_CAPS) ? 1 : 0;
  if (num) *num = (mod & KMOD_NUM) ? 1 : 0;
  if (scroll) *scroll = (mod & KMOD_SCROLL) ? 1 : 0;
}

uint8_t PlatformKeyboard_ScancodeToKeyCode(int32_t scancode) {
  // Guards the table index, as the scancode may come from any caller.
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return platform_keyboard_local::kKeyTable.codes[scancode];
}

int PlatformKeyboard_GetStickyKeys(PLATFORM_STICKY_KEYS* keys) {
  if (!keys) return 0;
  *keys = platform_keyboard_local::sticky;
  return 1;
}
int PlatformKeyboard_SetStickyKeys(const PLATFORM_STICKY_KEYS* keys) {
  if (!keys) return 0;
  // The record is stored whole, size field included, and the next Get returns it exactly as given.
  platform_keyboard_local::sticky = *keys;
  return 1;
}
int PlatformKeyboard_GetToggleKeys(PLATFORM_TOGGLE_KEYS* keys) {
  if (!keys) return 0;
  *keys = platform_keyboard_local::toggle;
  return 1;
}
int PlatformKeyboard_SetToggleKeys(const PLATFORM_TOGGLE_KEYS* keys) {
  if (!keys) return 0;
  platform_keyboard_local::toggle = *keys;
  return 1;
}
int PlatformKeyboard_GetFilterKeys(PLATFORM_FILTER_KEYS* keys) {
  if (!keys) return 0;
  *keys = platform_keyboard_local::filter;
  return 1;
}
int PlatformKeyboard_SetFilterKeys(const PLATFORM_FILTER_KEYS* keys) {
  if (!keys) return 0;
  platform_keyboard_local::filter = *keys;
  return 1;
}

void PlatformKeyboard_SetAttached(int32_t attached) { platform_keyboard_local::attached = attached ? 1 : 0; }

void PlatformKeyboard_OnEvent(const SDL_Event& event) {
  namespace L = platform_keyboard_local;
  if (event.type == SDL_TEXTINPUT) {
    // UTF-8 text never needs more UTF-16 units than it has bytes, so an array as long as the byte
    // copy is enough.
    char16_t units[sizeof(event.text.text) + 1];
    char text[sizeof(event.text.text) + 1];
    std::memcpy(text, event.text.text, sizeof(event.text.text));
    text[sizeof(event.text.text)] = 0;  // the event's text ends within its array
    const int32_t n = PlatformFile_Utf8ToWide(text, units, sizeof(units) / sizeof(units[0]));
    for (int32_t i = 0; i < n; ++i) L::PushChar(units[i]);
    return;
  }
  // This must stay ahead of the repeat check below, or holding Backspace would type only one
  // character.
  if (event.type == SDL_KEYDOWN)
    if (const char16_t c = L::ControlChar(event.key.keysym.scancode)) L::PushChar(c);
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
  // The windowing system's own repeats are not key changes.
  if (event.key.repeat) return;
  uint8_t code = PlatformKeyboard_ScancodeToKeyCode(event.key.keysym.scancode);
  if (!code) return;
  uint8_t down = event.type == SDL_KEYDOWN ? 0x80 : 0;
  // Drops events that change nothing, such as the release of a key whose state a focus loss has
  // already cleared; otherwise a buffered reader would see an up without its down.
  if (L::state[code] == down) return;
  L::state[code] = down;
  L::Buffer(code, down);
}

void PlatformKeyboard_OnFocus(int32_t focused) {
  namespace L = platform_keyboard_local;
  // Gaining the focus does nothing by itself; the device waits for Acquire.
  if (focused) return;
  // Keys held now belong to whichever window has the focus.
  std::memset(L::state, 0, sizeof(L::state));
  if (L::exists && L::keyboard.acquired) {
    L::keyboard.acquired = 0;
    L::keyboard.lost = 1;
    // No up entries are buffered for the keys cleared above; INPUTLOST is the reader's sign to
    // forget the keys it holds as down. Typed characters already queued remain.
    L::keyboard.head = L::keyboard.count = 0;
  }
}

char16_t PlatformKeyboard_ReadChar() {
  namespace L = platform_keyboard_local;
  // 0 doubles as the empty answer, so callers can read in a loop until they get it.
  if (L::char_count == 0) return 0;
  const char16_t c = L::chars[L::char_head];
  L::char_head = (L::char_head + 1) % L::kCharCapacity;
  --L::char_count;
  return c;
}

void PlatformKeyboard_FlushChars() {
  // Resetting the indices is enough, since units left in the array are overwritten before they can
  // be read.
  platform_keyboard_local::char_head = 0;
  platform_keyboard_local::char_count = 0;
}
