// The keyboard module: one KEYBOARD_STATE read from the system keyboard
// (platform/keyboard.h), with the down state of the 144 engine keys, a
// queue of typed key events with their characters for text entry, and
// typing auto-repeat (the character again after 0.5 s, then every 0.1 s).
//
// KZKEYBOARD_INIT (start-up hook) builds the state and hears the window's
// application events in slot 0 (engine/input/input_services.h): set-up
// saves the accessibility keys, each display mode switches their hot keys
// (engine/input/accessibility_keys.h), shutdown restores them, and every
// message-pump pass takes the lock toggles. KZKEYBOARD_UPDATE (per-frame
// hook) polls the device under the state's lock.
//
// The key states that the keyboard-and-mouse controller reads come from the
// device's immediate state; the queue comes from its buffered changes. A
// keyboard that is missing or not acquired (the window is in the
// background) reads as not acquired. Main thread only.
#pragma once
#include <cstdint>

#include "engine/core/hooks.h"
#include "engine/input/input_queue.h"
#include "engine/thread/thread.h"
#include "platform/keyboard.h"

// Engine keys 0..143; 144 is no key.
constexpr int32_t KEYBOARD_KEY_COUNT = 144;
constexpr int32_t KEYBOARD_NO_KEY = 144;
// The key state array: the keys, word 144 (0), then the toggles of caps
// lock, num lock and scroll lock.
constexpr int32_t KEYBOARD_STATE_WORDS = 148;
constexpr int32_t KEYBOARD_WORD_CAPS_LOCK = 145;
constexpr int32_t KEYBOARD_WORD_NUM_LOCK = 146;
constexpr int32_t KEYBOARD_WORD_SCROLL_LOCK = 147;
constexpr int32_t KEYBOARD_EVENT_COUNT = 32;

// Direct-input key codes the module itself names.
constexpr uint32_t KEYBOARD_DIK_ADD = 0x4E;
constexpr uint32_t KEYBOARD_DIK_NUMPADENTER = 0x9C;

// Modifier byte bits.
enum KEYBOARD_MODIFIER : uint8_t {
  KEYBOARD_MODIFIER_LCONTROL = 0x01,
  KEYBOARD_MODIFIER_LSHIFT = 0x02,
  KEYBOARD_MODIFIER_LALT = 0x04,
  KEYBOARD_MODIFIER_LWIN = 0x08,
  KEYBOARD_MODIFIER_RCONTROL = 0x10,
  KEYBOARD_MODIFIER_RSHIFT = 0x20,
  KEYBOARD_MODIFIER_RALT = 0x40,
  KEYBOARD_MODIFIER_RWIN = 0x80,
};

struct KEYBOARD_EVENT {
  uint16_t character;
  uint32_t key_code;  // direct-input code
  uint8_t modifiers;
};

// What one poll reads from the device.
struct KEYBOARD_DEVICE_RECORD {
  int32_t acquired;
  int32_t present;
  uint8_t immediate[256];
  int32_t toggles[3];  // caps, num, scroll as last read
  int32_t buffered[KEYBOARD_STATE_WORDS];  // the key state array kept from buffered data
};

struct KEYBOARD_STATE {
  UTIL_LOCK lock;
  int32_t not_acquired;
  int32_t present;
  int32_t keys[KEYBOARD_STATE_WORDS];  // from the device's immediate state in the last update
  CONTROLLER_EVENT_QUEUE<KEYBOARD_EVENT, KEYBOARD_EVENT_COUNT> events;
  PLATFORM_KEYBOARD* device;
  // Typing repeat.
  uint64_t key_down_time;
  int32_t repeat_key;  // KEYBOARD_NO_KEY when none
  uint32_t repeat_key_code;
  int32_t repeating;  // the first repeat has fired
  int32_t cooperative_set;
  int32_t just_acquired;  // the buffered state is to be rebuilt
  uint32_t read_failures;
  uint32_t buffered_failures;
  KEYBOARD_DEVICE_RECORD record;
};

class KZKEYBOARD_INIT final : public KZLIBRARY::INIT_FUNCTION {
 public:
  void Init() override;
  // Controller_ShutdownKeyboard and the module pointer cleared; the
  // destructor does this at exit, tests call it to start again.
  void Shutdown();
  ~KZKEYBOARD_INIT() override;
};

class KZKEYBOARD_UPDATE final : public KZLIBRARY::UPDATE_FUNCTION {
 public:
  void Update() override;
};

// The static hooks, and their registration (the engine's start-up list and
// the shell's per-frame list name them).
KZKEYBOARD_INIT& Controller_GetKeyboardInitHook();
KZKEYBOARD_UPDATE& Controller_GetKeyboardUpdateHook();
void Controller_RegisterKeyboardInit();
void Controller_RegisterKeyboardUpdate();

void Controller_InitKeyboard(KEYBOARD_STATE* state);
void Controller_ShutdownKeyboard(KEYBOARD_STATE* state);
// One device poll into the record; the caller holds the state's lock.
void Controller_PollKeyboard(KEYBOARD_STATE* state, KEYBOARD_DEVICE_RECORD* record);
// Buffered changes into the record's buffered key state, the typing repeat
// and the queue; repeat marks the synthetic pair of a typing repeat.
void Controller_ProcessKeyData(KEYBOARD_STATE* state, const PLATFORM_INPUT_DATA* data, uint32_t count,
                               int32_t repeat);

// The state, or null before start and after shutdown.
KEYBOARD_STATE* Controller_GetKeyboard();
int32_t Controller_IsKeyboardPresent();
// The state's not-acquired flag; 1 without a state.
int32_t Controller_GetKeyboardNotAcquired();
// 0 for codes of 256 and above or unmapped codes.
int Controller_ScancodeToKey(uint32_t key_code, int32_t* key);
uint8_t Controller_GetKeyModifiers(const int32_t* keys);
// Control takes the control table, else shift the shifted one, else the
// plain one; caps lock inverts a letter's case. 0 when none.
uint16_t Controller_KeyToChar(const int32_t* keys, int32_t key);
// Oldest event, removed unless peek; 0 when empty. Null outputs allowed.
int Controller_GetKeyEvent(uint16_t* character, uint32_t* key_code, uint8_t* modifiers, int32_t peek);
int Controller_ReadKeyEvent(KEYBOARD_STATE* state, uint16_t* character, uint32_t* key_code, uint8_t* modifiers,
                            int32_t peek);
void Controller_FlushKeyEvents(KEYBOARD_STATE* state);
// The window module's events (slot 0).
void Controller_OnAppEvent(int32_t event, void* argument);
// The module's lock toggles as the last message-pump pass took them.
void Controller_GetLockToggles(int32_t* caps, int32_t* num, int32_t* scroll);

// Text entry's view of the keyboard: whether one is present, the next
// typed character (platform/keyboard.h's typed text, 0 when none waits),
// whether a shift key is down and the caps-lock toggle. Refresh drops the
// characters typed before an entry opened.
int32_t Keyboard_IsPresent();
char16_t Keyboard_ReadChar();
void Keyboard_RefreshInput();
int32_t Keyboard_IsShiftDown();
int32_t Keyboard_GetLockWord();
