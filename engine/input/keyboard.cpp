/*
 * Reads the keyboard in two parallel ways: the device's immediate state becomes the down state of
 * the engine keys, while its buffered changes become typed events with characters and repeats. The
 * init hook builds the single state and publishes it through a module pointer, which the accessors
 * test before use. Each update then polls the device into a record and copies that record into the
 * key array under one lock. The lock toggles take another path: a window event stores them, and
 * the next poll that reaches the device carries them into the record.
 */
#include "engine/input/keyboard.h"

#include <cstring>

#include "engine/core/boot.h"
#include "engine/input/accessibility_keys.h"
#include "engine/input/input_services.h"
#include "engine/time/timer.h"

namespace keyboard_local {

// The direct-input key code of each engine key, in key order.
constexpr uint8_t kKeyCodes[KEYBOARD_KEY_COUNT] = {
    // 0-63: the rarer keys, by name.
    0x73, 0x7E, 0x4E, 0xDD, 0x91, 0x96, 0xA1, 0x92, 0x79, 0x53, 0xB5, 0xCF, 0x64, 0x65, 0x66, 0xC7,
    0xD2, 0x70, 0x94, 0xEC, 0xED, 0xA4, 0x37, 0xA0, 0xEB, 0xD1, 0x99, 0x7B, 0x52, 0x4F, 0x50, 0x51,
    0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49, 0xB3, 0x9C, 0x8D, 0x56, 0xC5, 0xA2, 0xDE, 0x90, 0xC9, 0xDF,
    0x95, 0x4A, 0xB7, 0x93, 0x97, 0xAE, 0xB0, 0xE3, 0xEA, 0xE6, 0xE9, 0xB2, 0xE7, 0xE5, 0xE8, 0x7D,
    // 64-73: digits 0 to 9.
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
    // 74-99: letters A to Z.
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19,
    0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
    // 100-110: grave, minus, equals, brackets, backslash, semicolon,
    // apostrophe, comma, period, slash.
    0x29, 0x0C, 0x0D, 0x1A, 0x1B, 0x2B, 0x27, 0x28, 0x33, 0x34, 0x35,
    // 111-119: space, caps, scroll, num lock, back, delete, tab, return, escape.
    0x39, 0x3A, 0x46, 0x45, 0x0E, 0xD3, 0x0F, 0x1C, 0x01,
    // 120-127: left control, alt, shift, Windows; right the same.
    0x1D, 0x38, 0x2A, 0xDB, 0x9D, 0xB8, 0x36, 0xDC,
    // 128-131: left, right, up, down.
    0xCB, 0xCD, 0xC8, 0xD0,
    // 132-143: F1 to F12.
    0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x57, 0x58,
};
static_assert(sizeof kKeyCodes / sizeof kKeyCodes[0] == KEYBOARD_KEY_COUNT, "one code per engine key");

// These group starts must follow the order of kKeyCodes, since the character tables are filled by
// offset from them: digit 2 is key 64 + 2 = 66, letter C is key 74 + 2 = 76.
constexpr int32_t kFirstDigit = 64;
constexpr int32_t kFirstLetter = 74;
constexpr int32_t kFirstPunctuation = 100;
constexpr int32_t kKeyLeftControl = 120, kKeyLeftAlt = 121, kKeyLeftShift = 122, kKeyLeftWin = 123;
constexpr int32_t kKeyRightControl = 124, kKeyRightAlt = 125, kKeyRightShift = 126, kKeyRightWin = 127;

// One character per engine key for each modifier case; 0 means that the key types nothing in that
// case.
struct CHARACTER_TABLES {
  uint16_t plain[KEYBOARD_KEY_COUNT];
  uint16_t shift[KEYBOARD_KEY_COUNT];
  uint16_t control[KEYBOARD_KEY_COUNT];
};

// Built at compile time. Entries not written here stay 0, so the control table holds letters only
// and the keys below 64 have no character in any table.
constexpr CHARACTER_TABLES MakeCharacterTables() {
  CHARACTER_TABLES t{};
  // Position in each string is the offset within the key group, so both strings of a pair must
  // keep the same order: key 66 gives 2 plain and @ with shift.
  const char* plain_digits = "0123456789";
  const char* shift_digits = ")!@#$%^&*(";
  // Eleven characters each, as the escaped backslash counts once: offset 5, key 105, is the
  // backslash and its shifted form the vertical bar.
  const char* plain_punctuation = "`-=[]\\;',./";
  const char* shift_punctuation = "~_+{}|:\"<>?";
  for (int32_t i = 0; i < 10; ++i) {
    t.plain[kFirstDigit + i] = static_cast<uint16_t>(plain_digits[i]);
    t.shift[kFirstDigit + i] = static_cast<uint16_t>(shift_digits[i]);
  }
  for (int32_t i = 0; i < 26; ++i) {
    t.plain[kFirstLetter + i] = static_cast<uint16_t>('a' + i);
    t.shift[kFirstLetter + i] = static_cast<uint16_t>('A' + i);
    // Control with a letter gives the ASCII control codes 1 to 26, so control and C (key 76) give
    // 3.
    t.control[kFirstLetter + i] = static_cast<uint16_t>(1 + i);
  }
  for (int32_t i = 0; i < 11; ++i) {
    t.plain[kFirstPunctuation + i] = static_cast<uint16_t>(plain_punctuation[i]);
    t.shift[kFirstPunctuation + i] = static_cast<uint16_t>(shift_punctuation[i]);
  }
  // Keys that give the same in both tables.
  constexpr struct {
    int32_t key;
    uint16_t character;
  } kBoth[] = {{111, 32},   {112, 0xFF},  {115, 8},     {116, 0x7F},  {117, 9},     {118, 13},   {119, 27},
               {128, 0xFC}, {129, 0xFB},  {130, 0xFE},  {131, 0xFD}};
  // Shift makes no difference to these keys, but control does: their control entry stays 0, so
  // control with tab types nothing.
  for (const auto& entry : kBoth) t.plain[entry.key] = t.shift[entry.key] = entry.character;
  // Function keys take the run after ASCII: F1 (key 132) is 0x80 and F12 (key 143) is 0x8B.
  for (int32_t i = 0; i < 12; ++i) t.plain[132 + i] = t.shift[132 + i] = static_cast<uint16_t>(0x80 + i);
  return t;
}

constexpr CHARACTER_TABLES kCharacters = MakeCharacterTables();

// The inverse of kKeyCodes, indexed by device code. A byte is wide enough because the largest
// value stored is 144, the no-key mark.
struct KEY_INDEX_TABLE {
  uint8_t keys[256];
};

constexpr KEY_INDEX_TABLE MakeKeyIndexTable() {
  KEY_INDEX_TABLE t{};
  // The fill has to come first: zero is a real engine key, so an unmapped code left at 0 would act
  // as that key.
  for (uint8_t& key : t.keys) key = KEYBOARD_NO_KEY;
  // For example, code 0x1E is the entry of key 74, so slot 0x1E receives 74.
  for (int32_t key = 0; key < KEYBOARD_KEY_COUNT; ++key) t.keys[kKeyCodes[key]] = static_cast<uint8_t>(key);
  return t;
}

// Every other code maps to no key.
constexpr KEY_INDEX_TABLE kKeyIndex = MakeKeyIndexTable();

KEYBOARD_STATE the_state;
// Null until the init hook has run and again after shutdown, so it doubles as the started flag.
KEYBOARD_STATE* module_state = nullptr;
// Caps, num and scroll, in that order. Kept outside the state because the window event that fills
// them does not depend on the module pointer.
int32_t lock_toggles[3] = {0, 0, 0};

// Declared after the_state, so it is destroyed first at exit and its destructor still finds a
// living state to shut down.
KZKEYBOARD_INIT init_hook;
KZKEYBOARD_UPDATE update_hook;

constexpr uint32_t kBufferEntries = 1024;
constexpr uint32_t kCooperativeFlags =
    PLATFORM_INPUT_NONEXCLUSIVE | PLATFORM_INPUT_FOREGROUND | PLATFORM_INPUT_NOWINKEY;  // 0x16
constexpr uint32_t kReadsPerPass = 16;
// The test is strictly greater, so the eleventh failed state read in a row gives up the
// acquisition.
constexpr uint32_t kMaxReadFailures = 10;

// With no repeat key the poll skips the repeat timing, so the old key code and press time can stay
// behind unread.
void CancelRepeat(KEYBOARD_STATE* state) {
  state->repeat_key = KEYBOARD_NO_KEY;
  state->repeating = 0;
}

// The words array must have the full KEYBOARD_STATE_WORDS length, because the toggles lie past the
// keys.
void PutToggles(const KEYBOARD_DEVICE_RECORD* record, int32_t* words) {
  words[KEYBOARD_WORD_CAPS_LOCK] = record->toggles[0];
  words[KEYBOARD_WORD_NUM_LOCK] = record->toggles[1];
  words[KEYBOARD_WORD_SCROLL_LOCK] = record->toggles[2];
}

// Limits the caps-lock flip to characters where bit 0x20 means case; without it the digit 1 (0x31)
// would become 0x11.
int IsLetter(uint16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Runs after every poll, also one that stopped early. The record's bytes can then be from an
// earlier read, so a reader should check not_acquired before relying on the keys.
void CopyIntoState(KEYBOARD_STATE* state, const KEYBOARD_DEVICE_RECORD* record) {
  state->not_acquired = record->acquired ? 0 : 1;
  state->present = record->present;
  for (int32_t code = 0; code < 256; ++code) {
    int32_t key = kKeyIndex.keys[code];
    // The device marks a held key in the top bit; this reduces it to 1 or 0, and the controller
    // tests bit 0.
    if (key != KEYBOARD_NO_KEY) state->keys[key] = (record->immediate[code] & 0x80) ? 1 : 0;
  }
  // Indexing the array with the no-key value therefore reads as up.
  state->keys[KEYBOARD_NO_KEY] = 0;
  PutToggles(record, state->keys);
}

}  // namespace keyboard_local

void KZKEYBOARD_INIT::Init() {
  namespace L = keyboard_local;
  Controller_InitKeyboard(&L::the_state);
  // Controller_InitKeyboard leaves the record alone. A cleared acquired flag is what makes the
  // first poll acquire the device.
  std::memset(&L::the_state.record, 0, sizeof(L::the_state.record));
  // Published last, so accessors see either no state or a complete one.
  L::module_state = &L::the_state;
}

// A second call finds the pointer null and returns, so an explicit shutdown followed by the
// destructor tears down once.
void KZKEYBOARD_INIT::Shutdown() {
  namespace L = keyboard_local;
  if (!L::module_state) return;
  Controller_ShutdownKeyboard(L::module_state);
  L::module_state = nullptr;
}

KZKEYBOARD_INIT::~KZKEYBOARD_INIT() { Shutdown(); }

void KZKEYBOARD_UPDATE::Update() {
  KEYBOARD_STATE* state = keyboard_local::module_state;
  if (!state) return;
  // Held over both the poll and the copy, so an event reader, which takes the same lock, cannot
  // meet a half-processed batch.
  UTIL_SCOPED_LOCK hold(state->lock);
  Controller_PollKeyboard(state, &state->record);
  keyboard_local::CopyIntoState(state, &state->record);
}

KZKEYBOARD_INIT& Controller_GetKeyboardInitHook() { return keyboard_local::init_hook; }
KZKEYBOARD_UPDATE& Controller_GetKeyboardUpdateHook() { return keyboard_local::update_hook; }
void Controller_RegisterKeyboardInit() { KZLIBRARY::RegisterInitFunction(&keyboard_local::init_hook, 0); }
void Controller_RegisterKeyboardUpdate() { KZLIBRARY::RegisterUpdateFunction(&keyboard_local::update_hook, 0); }

// Succeeds even without a device: the state is still usable, and polls then report the keyboard as
// absent.
void Controller_InitKeyboard(KEYBOARD_STATE* state) {
  namespace L = keyboard_local;
  if (!state) return;
  std::memset(state->keys, 0, sizeof(state->keys));
  state->events.Init();
  state->lock.Init();
  state->device = PlatformKeyboard_CreateDevice();
  // The event queue lives on buffered changes, so a device that refuses the buffer is given up
  // altogether.
  if (state->device && PlatformKeyboard_SetBufferSize(state->device, L::kBufferEntries) != PLATFORM_INPUT_OK) {
    PlatformKeyboard_ReleaseDevice(state->device);
    state->device = nullptr;
  }
  state->not_acquired = 0;
  state->present = 0;
  state->cooperative_set = 0;
  state->just_acquired = 0;
  state->read_failures = 0;
  state->buffered_failures = 0;
  state->key_down_time = 0;
  state->repeat_key_code = 0;
  L::CancelRepeat(state);
  Controller_SetAppEventCallback(0, &Controller_OnAppEvent);
}

void Controller_ShutdownKeyboard(KEYBOARD_STATE* state) {
  if (!state) return;
  // The callback goes before the device and the lock, so no application event arrives through this
  // slot during the teardown.
  Controller_ClearAppEventCallback(0);
  if (state->device) PlatformKeyboard_ReleaseDevice(state->device);
  state->device = nullptr;
  state->events.Init();
  // Comes last; the state must not be polled or read again until it has been initialized anew.
  state->lock.Destroy();
}

// Gets the device ready step by step, reads the immediate state once, then drains the buffered
// changes until a read returns none. An early return leaves the flags in the record to tell how
// far it came: absent, or present but not acquired.
void Controller_PollKeyboard(KEYBOARD_STATE* state, KEYBOARD_DEVICE_RECORD* record) {
  namespace L = keyboard_local;
  if (!state || !record) return;
  if (!state->device) {
    record->present = 0;
    record->acquired = 0;
    return;
  }
  // Done here and not at start-up because it needs the game window; a refusal is tried again at
  // the next poll.
  if (!state->cooperative_set) {
    if (PlatformKeyboard_SetCooperativeLevel(state->device, Util_GetBootModuleData()->game_window,
                                             L::kCooperativeFlags) != PLATFORM_INPUT_OK) {
      record->present = 0;
      record->acquired = 0;
      return;
    }
    state->cooperative_set = 1;
  }
  record->present = 1;
  if (!record->acquired) {
    int32_t acquire = PlatformKeyboard_Acquire(state->device);
    // FALSE means that the device was already acquired, which serves as well. On failure the
    // keyboard stays present but not acquired, and the next poll tries again.
    if (acquire != PLATFORM_INPUT_OK && acquire != PLATFORM_INPUT_FALSE) return;
    // Releases that happened while the device was away were never seen; without this a key could
    // stay down in the buffered state and keep repeating.
    std::memset(record->buffered, 0, sizeof(record->buffered));
    L::CancelRepeat(state);
    state->just_acquired = 1;
    record->acquired = 1;
  }
  int32_t r = PlatformKeyboard_GetDeviceState(state->device, record->immediate, sizeof(record->immediate));
  if (r == PLATFORM_INPUT_OK) state->read_failures = 0;
  else ++state->read_failures;
  for (int32_t i = 0; i < 3; ++i) record->toggles[i] = L::lock_toggles[i];

  PLATFORM_INPUT_DATA data[L::kReadsPerPass];
  for (;;) {
    // Reached after an acquisition and after an overflow. The clear also wipes the lock words, so
    // they are put back at once; KeyToChar needs the caps word for the next letter.
    if (state->just_acquired) {
      std::memset(record->buffered, 0, sizeof(record->buffered));
      L::CancelRepeat(state);
      L::PutToggles(record, record->buffered);
      state->just_acquired = 0;
    }
    uint32_t count = 0;
    // If the immediate read failed, r still holds its error: the buffered read is skipped and the
    // test below leaves the loop.
    if (r == PLATFORM_INPUT_OK) {
      count = L::kReadsPerPass;
      r = PlatformKeyboard_GetDeviceData(state->device, data, &count);  // FALSE: overflowed, still read
    }
    if (r != PLATFORM_INPUT_OK && r != PLATFORM_INPUT_FALSE) {
      ++state->buffered_failures;
      break;
    }
    state->buffered_failures = 0;
    // Taken only once the changes are drained, so changes in this poll are translated with the
    // caps state known before it, except right after a rebuild.
    if (count == 0) L::PutToggles(record, record->buffered);
    Controller_ProcessKeyData(state, data, count, 0);
    // A key pressed at 0 s first repeats after 0.5 s. That synthetic press restarts the timer and
    // sets repeating, so the next follows after 0.1 s. A long frame yields one repeat, not a
    // burst, because the time is reset to now.
    if (state->repeat_key != KEYBOARD_NO_KEY) {
      float seconds = static_cast<float>(Util_ReadTimer() - state->key_down_time) * Util_SecondsPerTick;
      float limit = state->repeating ? 0.1f : 0.5f;
      if (seconds > limit && record->buffered[state->repeat_key]) {
        // Release first, then press: ProcessKeyData queues a character only when a key goes from
        // up to down.
        const PLATFORM_INPUT_DATA pair[2] = {{state->repeat_key_code, 0}, {state->repeat_key_code, 0x80}};
        Controller_ProcessKeyData(state, pair, 2, 1);
      }
    }
    if (r == PLATFORM_INPUT_FALSE) {
      // Changes were lost: rebuild the buffered state from what follows.
      r = PLATFORM_INPUT_OK;
      state->just_acquired = 1;
      continue;
    }
    // A partly filled read goes round again too; the empty pass at the end is where a held key
    // gets its repeat check when nothing changed.
    if (count == 0) break;
  }
  if (r == PLATFORM_INPUT_ERR_INPUTLOST || r == PLATFORM_INPUT_ERR_NOTACQUIRED ||
      state->read_failures > L::kMaxReadFailures) {
    state->read_failures = 0;
    state->buffered_failures = 0;
    // Makes the next poll acquire again, and the copy that follows this poll already reports the
    // keyboard as not acquired.
    record->acquired = 0;
  }
}

// Works on the state's own record, and the caller holds the lock. Changes must come in time order,
// since each character depends on the modifiers that the earlier entries left in the buffered
// state.
void Controller_ProcessKeyData(KEYBOARD_STATE* state, const PLATFORM_INPUT_DATA* data, uint32_t count,
                               int32_t repeat) {
  namespace L = keyboard_local;
  if (!state || !data) return;
  KEYBOARD_DEVICE_RECORD* record = &state->record;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t code = data[i].offset;
    if (code >= 256) continue;
    int32_t key = L::kKeyIndex.keys[code];
    if (key == KEYBOARD_NO_KEY) continue;
    int32_t down = (data[i].data & 0x80) ? 1 : 0;
    int32_t was_down = record->buffered[key];
    record->buffered[key] = down;
    // Only a change from up to down types. The newest key takes over the repeat even if it has no
    // character: pressing shift while A is held ends the repeating of A, and releasing shift does
    // not resume it.
    if (down && !was_down) {
      state->repeat_key = key;
      state->repeat_key_code = code;
      state->repeating = repeat;
      state->key_down_time = Util_ReadTimer();
      // These two keypad keys have no entry in the character tables, so they get plus and return
      // here, whatever modifiers are down.
      uint16_t character = code == KEYBOARD_DIK_ADD           ? uint16_t{43}
                           : code == KEYBOARD_DIK_NUMPADENTER ? uint16_t{13}
                                                              : Controller_KeyToChar(record->buffered, key);
      // The modifiers are stored as they were at the press, so a later reader does not depend on
      // the current key state.
      if (character) state->events.Push({character, code, Controller_GetKeyModifiers(record->buffered)});
    } else if (!repeat && key == state->repeat_key) {
      L::CancelRepeat(state);
    }
  }
}

KEYBOARD_STATE* Controller_GetKeyboard() { return keyboard_local::module_state; }

int32_t Controller_IsKeyboardPresent() {
  KEYBOARD_STATE* state = keyboard_local::module_state;
  return state && state->present ? 1 : 0;
}

int32_t Controller_GetKeyboardNotAcquired() {
  KEYBOARD_STATE* state = keyboard_local::module_state;
  return state ? state->not_acquired : 1;
}

// The output is written only on success, and a null output turns the call into a plain test for a
// mapped code.
int Controller_ScancodeToKey(uint32_t key_code, int32_t* key) {
  if (key_code >= 256) return 0;
  int32_t index = keyboard_local::kKeyIndex.keys[key_code];
  if (index == KEYBOARD_NO_KEY) return 0;
  if (key) *key = index;
  return 1;
}

// Takes either key array, the immediate or the buffered one. Left control with right shift gives
// 0x01 | 0x20 = 0x21.
uint8_t Controller_GetKeyModifiers(const int32_t* keys) {
  namespace L = keyboard_local;
  if (!keys) return 0;
  uint8_t m = 0;
  if (keys[L::kKeyLeftControl]) m |= KEYBOARD_MODIFIER_LCONTROL;
  if (keys[L::kKeyLeftShift]) m |= KEYBOARD_MODIFIER_LSHIFT;
  if (keys[L::kKeyLeftAlt]) m |= KEYBOARD_MODIFIER_LALT;
  if (keys[L::kKeyLeftWin]) m |= KEYBOARD_MODIFIER_LWIN;
  if (keys[L::kKeyRightControl]) m |= KEYBOARD_MODIFIER_RCONTROL;
  if (keys[L::kKeyRightShift]) m |= KEYBOARD_MODIFIER_RSHIFT;
  if (keys[L::kKeyRightAlt]) m |= KEYBOARD_MODIFIER_RALT;
  if (keys[L::kKeyRightWin]) m |= KEYBOARD_MODIFIER_RWIN;
  return m;
}

uint16_t Controller_KeyToChar(const int32_t* keys, int32_t key) {
  namespace L = keyboard_local;
  if (!keys || key < 0 || key >= KEYBOARD_KEY_COUNT) return 0;
  if (keys[L::kKeyLeftControl] || keys[L::kKeyRightControl]) return L::kCharacters.control[key];
  uint16_t c = (keys[L::kKeyLeftShift] || keys[L::kKeyRightShift]) ? L::kCharacters.shift[key]
                                                                    : L::kCharacters.plain[key];
  // Applied after shift, so the two cancel out: shift and caps lock on A select 0x41, which flips
  // to 0x61, a small a.
  if (keys[KEYBOARD_WORD_CAPS_LOCK] && L::IsLetter(c)) c ^= 0x20;
  return c;
}

int Controller_ReadKeyEvent(KEYBOARD_STATE* state, uint16_t* character, uint32_t* key_code, uint8_t* modifiers,
                            int32_t peek) {
  if (!state) return 0;
  UTIL_SCOPED_LOCK hold(state->lock);
  KEYBOARD_EVENT event;
  // The outputs stay untouched when no event waits.
  if (!state->events.Take(&event, peek)) return 0;
  if (character) *character = event.character;
  if (key_code) *key_code = event.key_code;
  if (modifiers) *modifiers = event.modifiers;
  return 1;
}

int Controller_GetKeyEvent(uint16_t* character, uint32_t* key_code, uint8_t* modifiers, int32_t peek) {
  return Controller_ReadKeyEvent(keyboard_local::module_state, character, key_code, modifiers, peek);
}

// Leaves the key states and a running repeat alone, so a key still held can queue its character
// again after the flush.
void Controller_FlushKeyEvents(KEYBOARD_STATE* state) {
  if (!state) return;
  UTIL_SCOPED_LOCK hold(state->lock);
  if (state->device && state->present && state->not_acquired) {
    PLATFORM_INPUT_DATA data[keyboard_local::kReadsPerPass];
    uint32_t count = keyboard_local::kReadsPerPass;
    while (PlatformKeyboard_GetDeviceData(state->device, data, &count) == PLATFORM_INPUT_OK && count > 0)
      count = keyboard_local::kReadsPerPass;
  }
  state->events.Clear();
}

// Does not take the state's lock: of the module's data it touches only the lock toggles.
void Controller_OnAppEvent(int32_t event, void* argument) {
  switch (event) {
    case 0:
      Controller_SaveAccessibilityKeys();
      break;
    case 1:
      // The argument must point to at least three 32-bit integers; the third is the switch for the
      // shortcut keys.
      if (argument) Controller_AllowShortcutKeys(static_cast<const int32_t*>(argument)[2]);
      break;
    case 2:
      Controller_RestoreAccessibilityKeys();
      break;
    case 3: {
      int32_t* t = keyboard_local::lock_toggles;
      PlatformKeyboard_GetLockToggles(&t[0], &t[1], &t[2]);
      break;
    }
    default:
      break;
  }
}

// Can be newer than the lock words in the key array, which follow at the next poll.
void Controller_GetLockToggles(int32_t* caps, int32_t* num, int32_t* scroll) {
  if (caps) *caps = keyboard_local::lock_toggles[0];
  if (num) *num = keyboard_local::lock_toggles[1];
  if (scroll) *scroll = keyboard_local::lock_toggles[2];
}

int32_t Keyboard_IsPresent() { return Controller_IsKeyboardPresent(); }
// Characters come from the platform's own typed text, so reading or flushing them leaves the
// module's event queue as it is.
char16_t Keyboard_ReadChar() { return PlatformKeyboard_ReadChar(); }
void Keyboard_RefreshInput() { PlatformKeyboard_FlushChars(); }

// Uses the key array of the last update, not the buffered state that the queued characters were
// made from.
int32_t Keyboard_IsShiftDown() {
  const KEYBOARD_STATE* state = keyboard_local::module_state;
  if (!state) return 0;
  const uint8_t m = Controller_GetKeyModifiers(state->keys);
  return m & (KEYBOARD_MODIFIER_LSHIFT | KEYBOARD_MODIFIER_RSHIFT) ? 1 : 0;
}

// Reports caps lock alone, not num or scroll lock.
int32_t Keyboard_GetLockWord() {
  const KEYBOARD_STATE* state = keyboard_local::module_state;
  return state && state->keys[KEYBOARD_WORD_CAPS_LOCK] ? 1 : 0;
}
