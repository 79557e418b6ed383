// The on-screen keyboard: a modal text entry driven by a controller (the
// focus moves from key to key, a button presses the focused key) or by a
// PC keyboard (a typed character presses the matching on-screen key). It
// edits the caller's buffer in place. Two layouts of 58 keys: A
// alphabetical, B QWERTY, chosen by the game mode's keyboard-layout
// setting. Its texts expand through TEXTEDIT_DATA_PARAMETER_HANDLER.
// Main thread only.
#pragma once
#include <cstdint>

#include "ui/text/game_text_parameters.h"

struct MENU_PROCESS;
struct MENU_DEFINITION;
class KZSTRINGBUFFER;

constexpr int32_t KEYBOARD_KEYS = 58;
constexpr int32_t KEYBOARD_KEY_CANCEL = 0;
constexpr int32_t KEYBOARD_KEY_BACKSPACE = 14;
constexpr int32_t KEYBOARD_KEY_SYMBOLS = 15;
constexpr int32_t KEYBOARD_KEY_ACCENTS = 16;
constexpr int32_t KEYBOARD_KEY_DONE = 29;
constexpr int32_t KEYBOARD_KEY_SHIFT_LOCK = 30;
constexpr int32_t KEYBOARD_KEY_SHIFT = 42;
constexpr int32_t KEYBOARD_KEY_SPACE = 53;
constexpr int32_t KEYBOARD_KEY_NONE = 54;
constexpr int32_t KEYBOARD_PC_KEY_COUNT = 52;

// Modifier bits of a press.
constexpr int32_t KEYBOARD_SHIFTED = 1;
constexpr int32_t KEYBOARD_ACCENTS = 2;
constexpr int32_t KEYBOARD_SYMBOLS = 4;

// Texts.
constexpr uint32_t KEYBOARD_TEXT_CURSOR = 0xF6CE1E01u;
constexpr uint32_t KEYBOARD_TEXT_TITLE = 0x2C48EBF8u;
constexpr uint32_t KEYBOARD_TEXT_FULL = 0x53C45659u;
constexpr uint32_t KEYBOARD_TEXT_FOCUS = 0xF98CA356u;
constexpr uint32_t KEYBOARD_TEXT_DISABLED = 0x46ED9328u;
constexpr uint32_t KEYBOARD_SOUND_CLICK = 0x4DE640CFu;
constexpr uint32_t KEYBOARD_LAYOUT_A = 0x033AFCFCu;
constexpr uint32_t KEYBOARD_LAYOUT_B = 0x83748095u;
constexpr uint32_t KEYBOARD_TEXTEDIT_NAMESPACE = 0x19D777A8u;

struct KEYBOARD_KEY {
  int32_t around[4];  // left, right, up, down; 54 none
  int32_t state;      // toggle keys: on; the others: the press highlight plays
  // Shifted plain, accent, symbol; then unshifted plain, accent, symbol.
  const char16_t* labels[6];
};

struct KEYBOARD_PC_KEY {
  char16_t plain;
  char16_t shifted;
  int32_t key;
};
extern const KEYBOARD_PC_KEY KEYBOARD_PC_KEYS[KEYBOARD_PC_KEY_COUNT];

// The keys of layout A (nonzero) or B, their states clear.
const KEYBOARD_KEY* GameText_GetKeyboardLayout(int32_t layout_a);

// A row of a layout's pointer element map: the layout's rectangle element
// ("key_NN", NN the key index) and its key; row and column are the cell in
// which the data set's layout places it (four rows of at most 12 cells).
struct KEYBOARD_ELEMENT {
  uint32_t element;
  int32_t key;
  int32_t row, column;
};
// Layout A's 47 rows or layout B's 52 (every key the focus can reach).
const KEYBOARD_ELEMENT* GameText_GetKeyboardElementMap(int32_t layout_a, int32_t* count);
// The layouts' elements of the edited text and of the title line.
constexpr uint32_t KEYBOARD_ELEMENT_TEXT = 0xBD8C7C0Eu;   // "key_text"
constexpr uint32_t KEYBOARD_ELEMENT_TITLE = 0xC90805A4u;  // "key_title"

using KEYBOARD_VALIDATE = int32_t (*)(const char16_t* buffer, uint32_t* message);
using KEYBOARD_ABORT = int32_t (*)(float seconds);

struct KEYBOARD_STATE_RECORD {
  int32_t open;
  int32_t focused;
  const char16_t* allowed;  // null: every character
  int32_t password;
  int32_t symbols_allowed, accents_allowed, shift_allowed;
  char16_t* buffer;
  int32_t capacity;  // with the terminator
  int32_t cursor;
  KEYBOARD_VALIDATE validate;
  uint32_t title;
  float message_timer;
  uint32_t message;
  KEYBOARD_KEY keys[KEYBOARD_KEYS];
  uint32_t layout;  // the layout resource's name
  void* layout_item;  // the layout resource found on entering, bound; null for none
  int32_t glyph_kind;
  int32_t shift_slot;  // the slot holding the shift button, -1 none
  int32_t focus_moved;
  uint32_t saved_user_mask;  // the active-user mask before entering
};
KEYBOARD_STATE_RECORD* GameText_GetKeyboardState();

class TEXTEDIT_DATA_PARAMETER_HANDLER final : public GAMETEXT_COUNTED_PARAMETER_HANDLER {
 public:
  TEXTEDIT_DATA_PARAMETER_HANDLER() : GAMETEXT_COUNTED_PARAMETER_HANDLER(KEYBOARD_TEXTEDIT_NAMESPACE) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
};
TEXTEDIT_DATA_PARAMETER_HANDLER* GameText_GetTextEditHandler();

// State operations.
int32_t GameText_OpenKeyboard(const void* title_record, int32_t capacity, char16_t* buffer, KEYBOARD_VALIDATE validate,
                              int32_t clear, const char16_t* allowed, uint32_t title, int32_t password);
int32_t GameText_CloseKeyboard();
// Finds and binds the current layout's resource (VelkoFrontend.iff's).
void GameText_KeyboardEnter(MENU_PROCESS* process);
void GameText_KeyboardLeave();
// 0 running, 1 accepted, 2 cancelled or not open.
int32_t GameText_KeyboardUpdate(MENU_PROCESS* process, float seconds);
int32_t GameText_KeyboardPressKey(int32_t key, int32_t bits, int32_t slot);
void GameText_KeyboardTypeKey(int32_t key, int32_t bits);
void GameText_KeyboardInsertChar(char16_t c);
int32_t GameText_IsKeyboardOpen();
int32_t GameText_KeyboardCharAllowed(char16_t c);
int32_t GameText_KeyboardSymbolsAllowed();
int32_t GameText_KeyboardAccentsAllowed();
int32_t GameText_KeyboardShiftAllowed();
int32_t GameText_KeyboardIsShifted();
int32_t GameText_KeyboardSymbolsOn();
int32_t GameText_KeyboardAccentsOn();
// The key's highlight time from its state and the focus, given the
// element's current time and the frame's seconds.
float GameText_KeyboardKeyHighlight(int32_t key, float time, float seconds);
// The label a key types now (by the shift state and the variant on), null
// for none.
const char16_t* GameText_GetKeyboardKeyLabel(int32_t key);
// Draws the open keyboard over the back buffer: each key element of the
// layout a cell (the focused one lit, a key that cannot type dimmed) with
// its label or its role's text, the edited text with its cursor and the
// title line. Nothing without a bound layout.
void GameText_DrawKeyboard();
// The keyboard's own menu: pushed over the calling menu while the keyboard
// runs over it; it draws the keyboard.
const MENU_DEFINITION* GameText_GetKeyboardMenu();
void GameText_ExpandTextEditToken(KZSTRINGBUFFER* pipe, KEYBOARD_STATE_RECORD* state, const char16_t** cursor);

// Entry operations: 1 accepted, 2 cancelled, aborted, or empty where a
// text is required.
int32_t GameText_RunKeyboard(MENU_PROCESS* process, KEYBOARD_ABORT abort, KEYBOARD_VALIDATE validate, char16_t* buffer,
                             int32_t capacity, int32_t clear, const uint32_t* title, const void* title_record,
                             const char16_t* allowed, int32_t password, int32_t require_text);
int32_t GameText_EditText(MENU_PROCESS* process, KEYBOARD_ABORT abort, KEYBOARD_VALIDATE validate, char16_t* buffer,
                          int32_t capacity, int32_t clear, int32_t unused, uint32_t title, const char16_t* allowed,
                          int32_t require_text, int32_t password);
int32_t GameText_RunKeyboardOverMenu(MENU_PROCESS* process, KEYBOARD_VALIDATE validate, char16_t* buffer,
                                     int32_t capacity, int32_t clear, const void* title_record, uint32_t title,
                                     const char16_t* allowed, int32_t require_text, int32_t password);
