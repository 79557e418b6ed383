/*
 * Runs a modal on-screen keyboard that edits the caller's buffer in place, driven by controllers,
 * a pointer or typed characters. A run enters (user mask, layout, token handler), opens (limits,
 * key table, cursor), then repeats main-loop frames, each followed by one update that turns input
 * into key presses, until the result is 1 for accepted or 2 for cancelled; closing and leaving end
 * it. These steps share one static state record, which the drawing and the text tokens read as
 * well. Leaving is needed after every entry, because it gives back the user mask and unlinks the
 * handler.
 */
#include "ui/text/keyboard.h"

#include <cmath>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/input/controller_prompts.h"
#include "engine/input/keyboard.h"
#include "engine/localize/localize.h"
#include "engine/text/format.h"
#include "engine/text/format_braces.h"
#include "engine/text/pipe.h"
#include "league/game_mode/settings/controller_glyphs.h"
#include "league/game_mode/settings/game_settings.h"
#include "engine/resource/resource_registry.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/resource/texture.h"
#include "render/scene/primitive_batch.h"
#include "render/view/view.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/draw/text_draw.h"
#include "ui/menu/menu_draw_text.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/gui_view.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"

namespace keyboard_local {

// One record serves all entry points, so one keyboard can be open at a time: a second open would
// overwrite the buffer, limits and cursor of the first.
KEYBOARD_STATE_RECORD state{};
TEXTEDIT_DATA_PARAMETER_HANDLER handler;
uint32_t saved_user_mask = 0;

constexpr int32_t kSlots = 10;
constexpr float kMessageSeconds = 2.0f;

// Controller bits.
constexpr uint32_t kBitDone = 0x1, kBitConfirm = 0x4, kBitBack = 0x8, kBitBackspace = 0x40, kBitShift = 0x100,
                   kBitSpace = 0x200, kBitCursorLeft = 0x100000, kBitCursorRight = 0x200000, kBitUp = 0x1000000,
                   kBitDown = 0x2000000, kBitLeft = 0x4000000, kBitRight = 0x8000000, kBitClick = 0x10000000;

// Token names.
constexpr uint32_t kTokenText = 0x0D1E4A73u, kTokenTitle = 0xDC62BADBu, kTokenLabel = 0x1C37E923u,
                   kTokenSpecial = 0x726140B4u, kTokenPrompt = 0xCAFE6BBBu;
// Second name of a label token: it forces the shifted or unshifted set, another value leaves the
// live shift state to decide.
constexpr uint32_t kFormShifted = 0x219518BEu, kFormUnshifted = 0xCEA5C056u;

// The name is a hash in the first table and a plain character in the letter table, whose hash is
// made at look-up; the key is an index into the record's keys.
struct NAMED_KEY {
  uint32_t name;
  int32_t key;
};
constexpr NAMED_KEY kKeyNames[] = {
    {0x24F12D3Bu, 1},  {0xBDF87C81u, 2},  {0xCAFF4C17u, 3},  {0x549BD9B4u, 4},  {0x239CE922u, 5},
    {0xBA95B898u, 6},  {0xCD92880Eu, 7},  {0x5D2D959Fu, 8},  {0x2A2AA509u, 9},  {0x53F61DADu, 10},
    {0xCFF775C7u, 11}, {0xC801C427u, 12}, {0xD59E1A4Bu, 13}, {0xCAEABB01u, 14}, {0xE0C6B39Fu, 15},
    {0xBED3AB01u, 16}, {0xDC164B10u, 27}, {0x464EC25Au, 28}, {0x4E2402DEu, 29}, {0xC32F70E0u, 30},
    {0x8201CB82u, 40}, {0x9C250944u, 41}, {0x525FF9F5u, 42}, {0x2648C332u, 50}, {0x3540D948u, 51},
    {0xB9E54357u, 52}, {0xDE26038Au, 53}, {0x14409AACu, 56}, {0x53AAC026u, 57},
};
// The letter keys by their letter.
constexpr NAMED_KEY kLetterKeys[] = {
    {'Q', 17}, {'W', 18}, {'E', 19}, {'R', 20}, {'T', 21}, {'Y', 22}, {'U', 23}, {'I', 24}, {'O', 25},
    {'P', 26}, {'A', 31}, {'S', 32}, {'D', 33}, {'F', 34}, {'G', 35}, {'H', 36}, {'J', 37}, {'K', 38},
    {'L', 39}, {'Z', 43}, {'X', 44}, {'C', 45}, {'V', 46}, {'B', 47}, {'N', 48}, {'M', 49},
};

// A null text counts as length 0. There is no upper bound, so the buffer has to hold a terminator;
// opening writes one into the last cell and the edits keep it there.
int32_t Length(const char16_t* text) {
  int32_t n = 0;
  while (text && text[n]) ++n;
  return n;
}

void Click() { VelkoMenu_PlaySoundByHash(KEYBOARD_SOUND_CLICK); }

// The layouts are bound without element callbacks: the keyboard draws its
// own elements.
const VELKO_LAYOUT_BINDINGS kBindings = {nullptr, 0, nullptr, 0};

void Plain(KZSTRINGBUFFER* pipe, uint32_t hash) {
  if (const char16_t* text = Util_GetLocalize().FindString(hash)) pipe->WriteWideText(text);
}

// The two states cancel each other: shift held while the lock is on gives the unshifted set, as on
// a hardware keyboard.
bool Shifted() {
  return state.keys[KEYBOARD_KEY_SHIFT_LOCK].state != state.keys[KEYBOARD_KEY_SHIFT].state;
}

// The key whose element holds the pointer, KEYBOARD_KEY_NONE for none. The
// pointer's y is a share of the height, its x a share of the 4:3 canvas's
// width (the height times 4/3) about the centre.
const MENU_RECTANGLE_ITEM* Element(MENU_LAYOUT* layout, uint32_t name);
int32_t KeyAt(float x, float y) {
  MENU_LAYOUT* layout = static_cast<MENU_LAYOUT*>(state.layout_item);
  const GFX_TEXTURE* back = Gfx_GetBackBuffer();
  if (!layout || !back) return KEYBOARD_KEY_NONE;
  const float height = static_cast<float>(back->height);
  const float px = (x - 0.5f) * height * (4.0f / 3.0f);
  const float py = (y - 0.5f) * height;
  int32_t count = 0;
  const KEYBOARD_ELEMENT* map = GameText_GetKeyboardElementMap(state.layout == KEYBOARD_LAYOUT_A, &count);
  for (int32_t i = 0; i < count; ++i) {
    const MENU_RECTANGLE_ITEM* at = Element(layout, map[i].element);
    if (at && px >= at->x && px < at->x + static_cast<float>(at->width) && py >= at->y &&
        py < at->y + static_cast<float>(at->height))
      return map[i].key;
  }
  return KEYBOARD_KEY_NONE;
}

// The key's label of the set, in the column of the variant on; null for an
// empty one.
const char16_t* LabelOf(const KEYBOARD_STATE_RECORD& s, int32_t key, bool shifted) {
  // The six labels are two sets of three columns: 0..2 shifted, 3..5 unshifted, each in the order
  // plain, accents, symbols. Unshifted with accents on reads 3 + 1 = 4. Symbols win if both states
  // are set.
  if (key < 0 || key >= KEYBOARD_KEYS) return nullptr;
  const int32_t column = s.keys[KEYBOARD_KEY_SYMBOLS].state ? 2 : s.keys[KEYBOARD_KEY_ACCENTS].state ? 1 : 0;
  const char16_t* label = s.keys[key].labels[(shifted ? 0 : 3) + column];
  return label && label[0] ? label : nullptr;
}

// One label (of column 1 or 2 of either set) that is one character other
// than a space and occurs in the allowed list.
bool AnyLabelAllowed(int32_t column) {
  // The characters are tested against the state's allowed list and key table, so opening fills
  // both before it asks.
  for (const KEYBOARD_KEY& k : state.keys)
    for (int32_t set = 0; set < 2; ++set) {
      const char16_t* label = k.labels[set * 3 + column];
      if (label && label[0] && !label[1] && label[0] != u' ' && GameText_KeyboardCharAllowed(label[0])) return true;
    }
  return false;
}

int32_t KeyOfName(uint32_t name) {
  for (const NAMED_KEY& k : kKeyNames)
    if (k.name == name) return k.key;
  for (const NAMED_KEY& k : kLetterKeys) {
    const char16_t letter[2] = {static_cast<char16_t>(k.name), 0};
    if (Util_HashWideString(letter, KZHASH_NO_LIMIT) == name) return k.key;
  }
  return -1;
}

void ConsumeSlot(int32_t slot, uint32_t mask) {
  const MENU_INPUT_SERVICES* in = VelkoMenu_GetInputServices();
  if (slot >= 0 && in && in->consume) in->consume(slot, mask);
}

void WriteInteger(KZSTRINGBUFFER* pipe, uint32_t format_hash, int32_t value) {
  const char16_t* format = Util_GetLocalize().FindString(format_hash);
  if (!format) return;
  FORMAT_ARGUMENT argument{&value, &Util_WriteArgInt32};
  FORMAT_ARGUMENT_LIST list{0, 1, &argument};
  FORMAT_ARGUMENT_LIST* lists = &list;
  Util_FormatBracesCore(pipe, format, &lists);
}

void WriteLocalized(KZSTRINGBUFFER* pipe, uint32_t format_hash, uint32_t text_hash) {
  const char16_t* format = Util_GetLocalize().FindString(format_hash);
  const char16_t* text = Util_GetLocalize().FindString(text_hash);
  if (!format) {
    if (text) pipe->WriteWideText(text);
    return;
  }
  const char16_t* value = text ? text : u"";
  FORMAT_ARGUMENT argument{&value, &Util_WriteArgWideText};
  FORMAT_ARGUMENT_LIST list{0, 1, &argument};
  FORMAT_ARGUMENT_LIST* lists = &list;
  Util_FormatBracesCore(pipe, format, &lists);
}

float FrameSeconds() {
  const MENU_FRAME_SERVICES& f = VelkoMenu_GetFrameServices();
  return f.seconds ? f.seconds() : 1.0f / 60.0f;
}

}  // namespace keyboard_local

namespace KBL = keyboard_local;

KEYBOARD_STATE_RECORD* GameText_GetKeyboardState() { return &KBL::state; }
TEXTEDIT_DATA_PARAMETER_HANDLER* GameText_GetTextEditHandler() { return &KBL::handler; }

// Refuses a bad buffer before the state is touched. Otherwise the caller's buffer becomes the
// working text: edits go straight into it and cancelling does not bring the old text back, so a
// caller that needs it keeps a copy.
int32_t GameText_OpenKeyboard(const void* title_record, int32_t capacity, char16_t* buffer, KEYBOARD_VALIDATE validate,
                              int32_t clear, const char16_t* allowed, uint32_t title, int32_t password) {
  KEYBOARD_STATE_RECORD& s = KBL::state;
  if (capacity <= 0 || !buffer) return 0;
  VelkoMenu_PlaySound(1);
  s.validate = validate;
  s.allowed = allowed;
  s.password = password;
  s.capacity = capacity;
  s.buffer = buffer;
  s.message_timer = 0.0f;
  s.message = 0;
  const int32_t layout_a = GameMode_GetKeyboardLayout() != 0;
  // The key table is copied so that the key states can change during a run. The layout word comes
  // from the same setting, because pointer hits and drawing pick their element map by it.
  std::memcpy(s.keys, GameText_GetKeyboardLayout(layout_a), sizeof s.keys);
  s.layout = layout_a ? KEYBOARD_LAYOUT_A : KEYBOARD_LAYOUT_B;
  // A record takes priority over the title argument: its title is the four bytes at offset 4,
  // copied bytewise so the record needs no alignment.
  if (title_record) {
    std::memcpy(&s.title, static_cast<const uint8_t*>(title_record) + 4, 4);
  } else {
    s.title = title;
  }
  if (clear) buffer[0] = 0;
  // The capacity counts the terminator: 16 leaves room for 15 characters. Cutting the text here
  // comes before measuring it, so the length cannot run past the buffer.
  buffer[capacity - 1] = 0;
  s.cursor = KBL::Length(buffer);
  s.open = 1;
  s.focused = KEYBOARD_KEY_DONE;
  s.shift_slot = -1;
  s.accents_allowed = !allowed || KBL::AnyLabelAllowed(1) ? 1 : 0;
  s.symbols_allowed = !allowed || KBL::AnyLabelAllowed(2) ? 1 : 0;
  s.shift_allowed = 1;
  for (KEYBOARD_KEY& k : s.keys) k.state = 0;
  Keyboard_RefreshInput();
  return 1;
}

int32_t GameText_CloseKeyboard() {
  if (!KBL::state.open) return 0;
  KBL::state.open = 0;
  VelkoMenu_PlaySound(1);
  return 1;
}

// The mask is saved while the handler has no data, that is on the first entry; a repeated one
// would otherwise save the already narrowed mask, and leaving would restore that.
void GameText_KeyboardEnter(MENU_PROCESS* process) {
  // Only the user who opened the keyboard answers the controller prompts
  // while it is open (a process without an event's controller keeps them).
  if (!KBL::handler.data) KBL::state.saved_user_mask = Controller_GetActiveUserMask();
  const int32_t opener = VelkoMenu_GetEventController(process);
  if (opener >= 0 && opener < KBL::kSlots) Controller_SetActiveUserMask(1u << opener);
  const uint32_t name = GameMode_GetKeyboardLayout() != 0 ? KEYBOARD_LAYOUT_A : KEYBOARD_LAYOUT_B;
  MENU_LAYOUT* layout = static_cast<MENU_LAYOUT*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, VELKO_LAYOUT_TYPE, 0, nullptr, 0));
  if (layout && !VelkoMenu_IsLayoutBound(layout)) VelkoMenu_BindLayoutElements(layout, &KBL::kBindings, 1, 0);
  KBL::state.layout_item = layout;
  KBL::state.message_timer = 0.0f;
  KBL::state.message = 0;
  KBL::handler.data = &KBL::state;
  if (!KBL::handler.IsLinked()) GameText_LinkCountedParameterHandler(&KBL::handler);
}

// The mask goes back if an entry saved one, and the data is cleared after that test, since it is
// the record of the entry.
void GameText_KeyboardLeave() {
  if (const MENU_INPUT_SERVICES* in = VelkoMenu_GetInputServices())
    for (int32_t slot = 0; slot < KBL::kSlots; ++slot)
      if (in->device_kind && in->device_kind(slot, 0) == 1) KBL::ConsumeSlot(slot, KBL::kBitConfirm | KBL::kBitDone);
  while (KBL::handler.IsLinked()) GameText_UnlinkCountedParameterHandler(&KBL::handler);
  if (KBL::handler.data) Controller_SetActiveUserMask(KBL::state.saved_user_mask);
  KBL::handler.data = nullptr;
}

int32_t GameText_IsKeyboardOpen() { return KBL::state.open; }

int32_t GameText_KeyboardCharAllowed(char16_t c) {
  if (!KBL::state.allowed) return 1;
  for (const char16_t* a = KBL::state.allowed; *a; ++a)
    if (*a == c) return 1;
  return 0;
}

int32_t GameText_KeyboardSymbolsAllowed() { return KBL::state.symbols_allowed; }
int32_t GameText_KeyboardAccentsAllowed() { return KBL::state.accents_allowed; }
int32_t GameText_KeyboardShiftAllowed() { return KBL::state.shift_allowed; }
int32_t GameText_KeyboardIsShifted() { return KBL::Shifted() ? 1 : 0; }
int32_t GameText_KeyboardSymbolsOn() { return KBL::state.keys[KEYBOARD_KEY_SYMBOLS].state; }
int32_t GameText_KeyboardAccentsOn() { return KBL::state.keys[KEYBOARD_KEY_ACCENTS].state; }

// Opens a gap by moving the tail from the end towards the cursor, so no character is overwritten
// before it is copied: "abcd" with the cursor at 2 and X becomes "abXcd", cursor 3. A full buffer,
// a leading space and a character outside the list change nothing. The cursor must lie within the
// text.
void GameText_KeyboardInsertChar(char16_t c) {
  KEYBOARD_STATE_RECORD& s = KBL::state;
  if (!s.buffer || c == 0 || (c == u' ' && s.cursor == 0) || !GameText_KeyboardCharAllowed(c)) return;
  if (KBL::Length(s.buffer) >= s.capacity - 1) return;
  for (int32_t i = s.capacity - 1; i > s.cursor; --i) s.buffer[i] = s.buffer[i - 1];
  s.buffer[s.cursor++] = c;
  s.buffer[s.capacity - 1] = 0;
}

// Types the first character of the key's label. The pressed state is set before the length test,
// so a key is highlighted as pressed even when the text is full; the full message then shows for
// two seconds and nothing is inserted.
void GameText_KeyboardTypeKey(int32_t key, int32_t bits) {
  KEYBOARD_STATE_RECORD& s = KBL::state;
  if (key < 0 || key >= KEYBOARD_KEYS || !s.buffer) return;
  KBL::Click();
  s.keys[key].state = 1;
  if (KBL::Length(s.buffer) >= s.capacity - 1) {
    s.message = KEYBOARD_TEXT_FULL;
    s.message_timer = KBL::kMessageSeconds;
    return;
  }
  const int32_t set = bits & KEYBOARD_SHIFTED ? 0 : 3;
  // A requested column that is not allowed falls through: symbols to accents if that bit is set
  // too, then to the plain column.
  const int32_t column = (bits & KEYBOARD_SYMBOLS) && s.symbols_allowed   ? 2
                         : (bits & KEYBOARD_ACCENTS) && s.accents_allowed ? 1
                                                                          : 0;
  const char16_t* label = s.keys[key].labels[set + column];
  if (label && label[0] && GameText_KeyboardCharAllowed(label[0])) {
    VelkoMenu_PlaySound(1);
    GameText_KeyboardInsertChar(label[0]);
  }
}

// Returns 0 to go on, 1 for accepted and 2 for cancelled, the values the run ends with. Keys
// without a case of their own, space among them, are typed through their label.
int32_t GameText_KeyboardPressKey(int32_t key, int32_t bits, int32_t slot) {
  KEYBOARD_STATE_RECORD& s = KBL::state;
  switch (key) {
    case KEYBOARD_KEY_NONE: return 0;
    case KEYBOARD_KEY_CANCEL:
      KBL::ConsumeSlot(slot, KBL::kBitConfirm | KBL::kBitBack);
      return 2;
    case KEYBOARD_KEY_BACKSPACE:
      if (s.cursor > 0 && s.buffer) {
        // Moves the tail, terminator included, down over the deleted character: "abcd" with the
        // cursor at 3 becomes "abd", cursor 2. The last cell is not written and stays the
        // terminator.
        for (int32_t i = s.cursor - 1; i < s.capacity - 1; ++i) s.buffer[i] = s.buffer[i + 1];
        --s.cursor;
        s.keys[key].state = 1;
      }
      KBL::Click();
      return 0;
    case KEYBOARD_KEY_SYMBOLS:
      if (s.symbols_allowed) {
        // Symbols and accents exclude each other, since a label comes from one column; pressing
        // either key clears the other's state first.
        s.keys[KEYBOARD_KEY_ACCENTS].state = 0;
        s.keys[key].state = !s.keys[key].state;
        KBL::Click();
      }
      return 0;
    case KEYBOARD_KEY_ACCENTS:
      if (s.accents_allowed) {
        s.keys[KEYBOARD_KEY_SYMBOLS].state = 0;
        s.keys[key].state = !s.keys[key].state;
        KBL::Click();
      }
      return 0;
    case KEYBOARD_KEY_DONE: {
      KBL::ConsumeSlot(slot, KBL::kBitConfirm | KBL::kBitDone);
      uint32_t message = 0;
      // A refusal keeps the keyboard open and shows the validator's message in place of the title
      // for two seconds; without a validator the text is accepted as it is.
      if (s.validate && !s.validate(s.buffer, &message)) {
        s.message = message;
        s.message_timer = KBL::kMessageSeconds;
        return 0;
      }
      return 1;
    }
    case KEYBOARD_KEY_SHIFT_LOCK:
    case KEYBOARD_KEY_SHIFT:
      // With a keyboard present the update sets both states from the input every frame, which
      // would undo a toggle made here.
      if (!Keyboard_IsPresent()) {
        s.keys[key].state = !s.keys[key].state;
        KBL::Click();
      }
      return 0;
    default:
      GameText_KeyboardTypeKey(key, bits);
      return 0;
  }
}

// Applies one frame of input: hardware shift states, then typed characters, then the controller
// slots. The first press that returns non-zero ends the call at once, so characters and slots
// after it are not looked at.
int32_t GameText_KeyboardUpdate(MENU_PROCESS* process, float seconds) {
  KEYBOARD_STATE_RECORD& s = KBL::state;
  s.glyph_kind = GameMode_GetControllerGlyphKind();
  if (!s.open) return 2;
  s.message_timer = s.message_timer - seconds > 0.0f ? s.message_timer - seconds : 0.0f;
  const MENU_INPUT_SERVICES* in = VelkoMenu_GetInputServices();
  // Read once for the whole frame: a symbols or accents press in this call changes the typed
  // column from the next update on, while shift is read again for each slot.
  const int32_t modifiers = (GameText_KeyboardAccentsOn() ? KEYBOARD_ACCENTS : 0) |
                            (GameText_KeyboardSymbolsOn() ? KEYBOARD_SYMBOLS : 0);
  if (Keyboard_IsPresent()) {
    bool shift = Keyboard_IsShiftDown() != 0;
    for (int32_t slot = 0; in && in->held && slot < KBL::kSlots && !shift; ++slot)
      shift = (in->held(slot, 0) & KBL::kBitShift) != 0;
    s.keys[KEYBOARD_KEY_SHIFT].state = shift ? 1 : 0;
    s.keys[KEYBOARD_KEY_SHIFT_LOCK].state = Keyboard_GetLockWord();
  }
  // Every waiting character (only a keyboard types them): a frame can
  // carry a whole typed word.
  for (char16_t c = Keyboard_ReadChar(); c; c = Keyboard_ReadChar()) {
    for (const KEYBOARD_PC_KEY& row : KEYBOARD_PC_KEYS) {
      // -1 marks a row that does not match, because 0 is a valid plain press. The character
      // already carries its shift: the side of the row it matches picks the set, whatever the
      // shift keys say. Characters without a row are dropped.
      int32_t bits = -1;
      if (row.plain == c) bits = modifiers;
      else if (row.shifted == c) bits = KEYBOARD_SHIFTED | modifiers;
      if (bits < 0) continue;
      if (const int32_t result = GameText_KeyboardPressKey(row.key, bits, -1)) return result;
      break;
    }
  }
  const int32_t before = s.focused;
  for (int32_t slot = 0; in && slot < KBL::kSlots; ++slot) {
    if (!in->device_kind || !in->device_kind(slot, 0)) continue;
    // In an online game the process's event controller alone is heard, if it has one; otherwise
    // each slot with a device can take part.
    if (process && process->event_controller >= 0 && process->event_controller < KBL::kSlots &&
        process->event_controller != slot && VelkoMenu_GetInputServices()->is_online_game &&
        VelkoMenu_GetInputServices()->is_online_game())
      continue;
    const uint32_t p = in->pressed ? in->pressed(slot, 0) : 0;
    const uint32_t n = in->repeated ? in->repeated(slot, 0) : p;
    const uint32_t h = in->held ? in->held(slot, 0) : 0;
    if (n & KBL::kBitCursorLeft && s.cursor > 0) --s.cursor;
    if (n & KBL::kBitCursorRight && s.cursor < KBL::Length(s.buffer)) ++s.cursor;
    const KEYBOARD_KEY& focused = s.keys[s.focused];
    int32_t move = -1;
    if (n & KBL::kBitLeft) move = 0;
    else if (n & KBL::kBitRight) move = 1;
    else if (n & KBL::kBitUp) move = 2;
    else if (n & KBL::kBitDown) move = 3;
    // A slot that asks for a focus move does nothing else this frame. Left wins over right, up and
    // down, and a side with no neighbour keeps the focus.
    if (move >= 0) {
      if (focused.around[move] != KEYBOARD_KEY_NONE) s.focused = focused.around[move];
      continue;
    }
    // The pointer over a key gives it the focus when it moves or clicks; a
    // click presses the focused key.
    bool clicked = false;
    if (process && in->device_kind(slot, 0) == MENU_POINTER_DEVICE && process->pointers[slot].x >= 0.0f) {
      const MENU_POINTER_RECORD& r = process->pointers[slot];
      const int32_t under = KBL::KeyAt(r.x, r.y);
      clicked = under != KEYBOARD_KEY_NONE && (p & KBL::kBitClick);
      // A pointer resting unmoved over a key does not take the focus back from a controller that
      // moves it.
      if (under != KEYBOARD_KEY_NONE && (r.moved || clicked)) s.focused = under;
    }
    // One key per slot and frame: later tests override earlier ones, so a fresh backspace beats
    // space, done, confirm and back in that order, and a merely repeated backspace yields to them.
    int32_t key = KEYBOARD_KEY_NONE;
    if (n & KBL::kBitBackspace) key = KEYBOARD_KEY_BACKSPACE;
    if (p & KBL::kBitBack) key = KEYBOARD_KEY_CANCEL;
    if ((p & KBL::kBitConfirm) || clicked) key = s.focused;
    if (in->device_kind(slot, 0) != 1 && (p & KBL::kBitDone)) key = KEYBOARD_KEY_DONE;
    if (p & KBL::kBitSpace) key = KEYBOARD_KEY_SPACE;
    if (p & KBL::kBitBackspace) key = KEYBOARD_KEY_BACKSPACE;
    // The slot that pressed shift is remembered, so that its release can clear the state; a slot
    // that simply is not holding the button leaves another slot's shift alone.
    if (p & KBL::kBitShift) {
      KBL::Click();
      s.keys[KEYBOARD_KEY_SHIFT].state = !s.keys[KEYBOARD_KEY_SHIFT].state;
      s.shift_slot = slot;
    } else if (s.shift_slot == slot && !(h & KBL::kBitShift) && s.keys[KEYBOARD_KEY_SHIFT].state) {
      s.keys[KEYBOARD_KEY_SHIFT].state = 0;
      s.shift_slot = -1;
    }
    const int32_t bits = (KBL::Shifted() ? KEYBOARD_SHIFTED : 0) | modifiers;
    if (const int32_t result = GameText_KeyboardPressKey(key, bits, slot)) return result;
  }
  if (s.focused != before) VelkoMenu_PlaySound(0);
  return 0;
}

// The time is expected to be the value returned for this key the frame before: 1 and 0 are the
// resting values and start a flash when the state is set. Focused, it jumps to 0.33333 and climbs
// by 2 a second, reaching 0.66667 after about a sixth of a second, then returns to 1; unfocused,
// it runs from 0.66667 down to 0.33333 and then to 0. The end clears the pressed state, so the
// call changes the record.
float GameText_KeyboardKeyHighlight(int32_t key, float time, float seconds) {
  KEYBOARD_STATE_RECORD& s = KBL::state;
  if (key < 0 || key >= KEYBOARD_KEYS) return 0.0f;
  KEYBOARD_KEY& k = s.keys[key];
  const bool focused = s.focused == key;
  if (!k.state) return focused ? 1.0f : 0.0f;
  if (key == KEYBOARD_KEY_SYMBOLS || key == KEYBOARD_KEY_ACCENTS || key == KEYBOARD_KEY_SHIFT_LOCK ||
      key == KEYBOARD_KEY_SHIFT)
    return focused ? 0.75f : 0.5f;
  if (time == 1.0f) return 0.33333f;
  if (time == 0.0f) return 0.66667f;
  if (focused) {
    const float v = time + 2.0f * seconds;
    if (v < 0.66667f) return v;
    k.state = 0;
    return 1.0f;
  }
  const float v = time - 2.0f * seconds;
  if (v > 0.33333f) return v;
  k.state = 0;
  return 0.0f;
}

// Writes one token's text into the pipe. The cursor stands at the token's name and each name read
// moves it on, so a token with further names has to read them in the order they are written.
void GameText_ExpandTextEditToken(KZSTRINGBUFFER* pipe, KEYBOARD_STATE_RECORD* s, const char16_t** cursor) {
  if (!pipe || !s || !cursor) return;
  const uint32_t name = Util_ReadTokenNameHash(cursor);
  switch (name) {
    case KBL::kTokenText: {
      const int32_t length = KBL::Length(s->buffer);
      // Held to the text's length: a cursor past the end puts the mark after the last character
      // and leaves the second part empty.
      const int32_t at = s->cursor < length ? s->cursor : length;
      if (s->password) {
        for (int32_t i = 0; i < at; ++i) pipe->WriteWide(u"*", 1);
        KBL::Plain(pipe, KEYBOARD_TEXT_CURSOR);
        for (int32_t i = at; i < length; ++i) pipe->WriteWide(u"*", 1);
      } else {
        if (at) pipe->WriteWide(s->buffer, at);
        KBL::Plain(pipe, KEYBOARD_TEXT_CURSOR);
        if (length > at) pipe->WriteWide(s->buffer + at, length - at);
      }
      return;
    }
    case KBL::kTokenTitle:
      // A running message replaces the title; its format gets the largest number of characters, a
      // capacity of 16 giving 15.
      if (s->message_timer > 0.0f)
        KBL::WriteInteger(pipe, s->message, s->capacity - 1);
      else
        KBL::WriteLocalized(pipe, KEYBOARD_TEXT_TITLE, s->title);
      return;
    case KBL::kTokenLabel: {
      const int32_t key = KBL::KeyOfName(Util_ReadTokenNameHash(cursor));
      // Both names are read before the first return, so an unknown key still leaves the cursor
      // behind the whole token.
      const uint32_t form = Util_ReadTokenNameHash(cursor);
      if (key < 0) return;
      bool shifted = s->keys[KEYBOARD_KEY_SHIFT_LOCK].state != s->keys[KEYBOARD_KEY_SHIFT].state;
      const int32_t column = s->keys[KEYBOARD_KEY_SYMBOLS].state ? 2 : s->keys[KEYBOARD_KEY_ACCENTS].state ? 1 : 0;
      if (form == KBL::kFormShifted) shifted = true;
      if (form == KBL::kFormUnshifted) {
        // Key 50 with accents on and shift active writes nothing for its unshifted form; its other
        // combinations follow the common path.
        if (key == 50 && column == 1 && shifted) return;
        shifted = false;
      }
      const char16_t* label = KBL::LabelOf(*s, key, shifted);
      if (!label) return;
      if (!GameText_KeyboardCharAllowed(label[0]))
        KBL::Plain(pipe, KEYBOARD_TEXT_DISABLED);
      else if (s->focused == key)
        KBL::Plain(pipe, KEYBOARD_TEXT_FOCUS);
      pipe->WriteWideText(label);
      return;
    }
    case KBL::kTokenSpecial: {
      struct SPECIAL {
        uint32_t name;
        int32_t key;
        uint32_t text;
      };
      static constexpr SPECIAL kSpecial[] = {
          {0xC32F70E0u, 30, 0x8D468D51u}, {0x4E2402DEu, 29, 0x3F0BA646u}, {0x525FF9F5u, 42, 0x63DD34F6u},
          {0xBED3AB01u, 16, 0x8D11E0FDu}, {0xCAEABB01u, 14, 0x2754A063u}, {0xDE26038Au, 53, 0x257FF59Cu},
          {0xE0C6B39Fu, 15, 0xCF1D203Fu}};
      const uint32_t which = Util_ReadTokenNameHash(cursor);
      for (const SPECIAL& sp : kSpecial) {
        if (sp.name != which) continue;
        const bool disabled = (sp.key == 16 && !s->accents_allowed) || (sp.key == 15 && !s->symbols_allowed);
        if (s->focused == sp.key)
          KBL::Plain(pipe, KEYBOARD_TEXT_FOCUS);
        else if (disabled)
          KBL::Plain(pipe, KEYBOARD_TEXT_DISABLED);
        KBL::Plain(pipe, sp.text);
        return;
      }
      return;
    }
    case KBL::kTokenPrompt: {
      const uint32_t which = Util_ReadTokenNameHash(cursor);
      if (which == 0xB624FA46u) {
        KBL::Plain(pipe, 0x0B11D95Fu);
        return;
      }
      // The prompt above is written for every glyph kind, the four below for kinds 2 and 3; other
      // names write nothing.
      if (s->glyph_kind != 2 && s->glyph_kind != 3) return;
      if (which == 0x4E2402DEu) KBL::Plain(pipe, 0x35BDC045u);
      if (which == 0x525FF9F5u && s->shift_allowed) KBL::Plain(pipe, 0x6FC7FE6Au);
      if (which == 0xDE26038Au) KBL::Plain(pipe, 0xDFE8F84Eu);
      if (which == 0xCAEABB01u) KBL::Plain(pipe, 0xC081560Cu);
      return;
    }
    default: return;
  }
}

// The data is set between entering and leaving, so outside a run the token expands to nothing.
intptr_t TEXTEDIT_DATA_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                                 const char16_t** cursor) {
  if (data) GameText_ExpandTextEditToken(pipe, static_cast<KEYBOARD_STATE_RECORD*>(data), cursor);
  return 0;
}

namespace keyboard_local {

// The menus' input pump stops while the keyboard is open, so its frames
// follow the pointers themselves: a move above 0.000625 in x or y
// places the slot's pointer and marks it moved (the frame's draw
// clears the mark again).
void NoticePointers(MENU_PROCESS* process) {
  const MENU_INPUT_SERVICES* in = VelkoMenu_GetInputServices();
  if (!process || !in || !in->device_kind || !in->axis) return;
  for (int32_t slot = 0; slot < kSlots; ++slot) {
    MENU_POINTER_RECORD& r = process->pointers[slot];
    if (in->device_kind(slot, 0) != MENU_POINTER_DEVICE) continue;
    const float x = in->axis(slot, 0, 12), y = in->axis(slot, 0, 13);
    // The difference is taken from the last noticed place, not from the last frame, so slow drift
    // adds up: steps of 0.0004 are noticed on the second one, at 0.0008.
    if (std::fabs(x - r.x) <= 0.000625f && std::fabs(y - r.y) <= 0.000625f) continue;
    r.x = x;
    r.y = y;
    r.moved = 1;
    process->pointer_moved = 1;
  }
}

// The frames of an open keyboard: each a whole main-loop frame of the
// process (null: the main one), which pumps the window's input and draws,
// then the keyboard's update. Without a main loop or a process nothing can
// answer after the characters already typed: the entry is cancelled.
int32_t RunFrames(MENU_PROCESS* process, KEYBOARD_ABORT abort) {
  const MENU_DIALOG_SERVICES* services = VelkoMenu_GetDialogServices();
  if (!process) process = VelkoMenu_GetMainProcess();
  int32_t result = 0;
  // The open flag is tested as well because code run by the frame may close the keyboard; the loop
  // then ends with result 0, which is returned as 2.
  while (state.open && !result) {
    const bool frame = process && services && services->run_main_frame;
    if (frame && !services->run_main_frame(process)) return 2;  // the program is quitting
    NoticePointers(process);
    const float seconds = FrameSeconds();
    result = GameText_KeyboardUpdate(process, seconds);
    // The abort callback is asked after the update and wins over a text accepted in the same
    // frame.
    if (abort && abort(seconds)) result = 2;
    if (!frame && !result) result = 2;
  }
  return result ? result : 2;
}

// Closing clears the open flag but not the buffer pointer, which the text test still needs. An
// empty text turns an accepted entry into 2 when text is required.
int32_t Finish(int32_t result, int32_t require_text) {
  GameText_CloseKeyboard();
  GameText_KeyboardLeave();
  if (require_text && state.buffer && !state.buffer[0]) return 2;
  return result;
}

}  // namespace keyboard_local

int32_t GameText_RunKeyboard(MENU_PROCESS* process, KEYBOARD_ABORT abort, KEYBOARD_VALIDATE validate, char16_t* buffer,
                             int32_t capacity, int32_t clear, const uint32_t* title, const void* title_record,
                             const char16_t* allowed, int32_t password, int32_t require_text) {
  GameText_KeyboardEnter(process);
  // The entry has already changed the mask and linked the handler, so a refused open has to leave
  // again.
  if (!GameText_OpenKeyboard(title_record, capacity, buffer, validate, clear, allowed, title ? *title : 0, password)) {
    GameText_KeyboardLeave();
    return 2;
  }
  return KBL::Finish(KBL::RunFrames(process, abort), require_text);
}

// The unnamed argument has no effect. The last two flags come in the opposite order from
// GameText_RunKeyboard's and are swapped in the call.
int32_t GameText_EditText(MENU_PROCESS* process, KEYBOARD_ABORT abort, KEYBOARD_VALIDATE validate, char16_t* buffer,
                          int32_t capacity, int32_t clear, int32_t, uint32_t title, const char16_t* allowed,
                          int32_t require_text, int32_t password) {
  return GameText_RunKeyboard(process, abort, validate, buffer, capacity, clear, &title, nullptr, allowed, password,
                              require_text);
}

int32_t GameText_RunKeyboardOverMenu(MENU_PROCESS* process, KEYBOARD_VALIDATE validate, char16_t* buffer,
                                     int32_t capacity, int32_t clear, const void* title_record, uint32_t title,
                                     const char16_t* allowed, int32_t require_text, int32_t password) {
  // The keyboard's menu covers the caller's (deactivated, and activated
  // again when it is popped) and draws the keyboard in the frames it runs.
  const bool pushed = process && VelkoMenu_GetCurrentMenu(process) != nullptr;
  if (pushed) VelkoMenu_PushMenu(process, GameText_GetKeyboardMenu());
  // The push is checked, not assumed: if the keyboard's menu is not the current one, the caller's
  // menu is deactivated and later activated by events, and nothing is popped.
  const bool over = pushed && VelkoMenu_GetCurrentMenu(process) == GameText_GetKeyboardMenu();
  if (process && !over) VelkoMenu_DispatchEvent(process, MENU_EVENT_DEACTIVATE);
  GameText_KeyboardEnter(process);
  int32_t result = 2;
  if (GameText_OpenKeyboard(title_record, capacity, buffer, validate, clear, allowed, title, password))
    result = KBL::RunFrames(process, nullptr);
  result = KBL::Finish(result, require_text);
  if (over)
    VelkoMenu_PopMenu(process);
  else if (process)
    VelkoMenu_DispatchEvent(process, MENU_EVENT_ACTIVATE);
  return result;
}

const char16_t* GameText_GetKeyboardKeyLabel(int32_t key) { return KBL::LabelOf(KBL::state, key, KBL::Shifted()); }

namespace keyboard_local {

constexpr uint32_t kKeyColour = 0xFF303030u, kFocusColour = 0xFF1E5AA8u, kLineColour = 0xFF101010u;
constexpr uint32_t kLabelColour = 0xFFFFFFFFu, kDimColour = 0xFF707070u;

// The roles' texts of the keys that type nothing.
uint32_t RoleText(int32_t key) {
  // Zero means the key has no role text, and the draw then takes its label from the key table.
  switch (key) {
    case KEYBOARD_KEY_CANCEL: return 0x0B11D95Fu;
    case KEYBOARD_KEY_BACKSPACE: return 0x2754A063u;
    case KEYBOARD_KEY_SYMBOLS: return 0xCF1D203Fu;
    case KEYBOARD_KEY_ACCENTS: return 0x8D11E0FDu;
    case KEYBOARD_KEY_DONE: return 0x3F0BA646u;
    case KEYBOARD_KEY_SHIFT_LOCK: return 0x8D468D51u;
    case KEYBOARD_KEY_SHIFT: return 0x63DD34F6u;
    case KEYBOARD_KEY_SPACE: return 0x257FF59Cu;
    default: return 0;
  }
}

// The back buffer's pixel view (y down) while it lives; the caller's view
// back after. Element places are from the canvas's centre.
class CANVAS {
 public:
  // The current view has to be copied before the pixel view replaces it. Without a back buffer the
  // centre stays 0, 0 and no constants are set.
  CANVAS() {
    had = Gfx_CopyCurrentView(&saved);
    GFX_TEXTURE* back = Gfx_GetBackBuffer();
    Gfx_InitScreenView(&screen, back);
    Gfx_SetView(&screen);
    if (back) {
      centre[0] = 0.5f * static_cast<float>(back->width);
      centre[1] = 0.5f * static_cast<float>(back->height);
    }
    if (GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter(); writer && back)
      Gfx_SetScreenConstants(writer, static_cast<float>(back->width), static_cast<float>(back->height));
  }
  ~CANVAS() { Gfx_SetView(had ? &saved : nullptr); }
  float centre[2] = {0.0f, 0.0f};

 private:
  alignas(16) GFX_VIEW screen;
  alignas(16) GFX_VIEW saved;
  int32_t had = 0;
};

void DrawString(const CANVAS& c, const MENU_RECTANGLE_ITEM* at, const char16_t* text, uint32_t colour) {
  if (!text || !text[0]) return;
  MENU_DRAW_TEXT r;
  VelkoMenu_InitDrawText(&r);
  VelkoMenu_SetDrawTextFont(&r, GAMETEXT_DEFAULT_FONT);
  VelkoMenu_SetDrawTextColour(&r, colour);
  VelkoMenu_SetDrawTextAlignment(&r, MENU_TEXT_ALIGN_CENTRE);
  VelkoMenu_SetDrawTextAnchor(&r, MENU_TEXT_ANCHOR_BASELINE);
  // Centres the text over the element, with the baseline 8 pixels above its middle. In a 1280 wide
  // buffer an element at x -100, 40 wide, gives 640 - 100 + 20 = 560.
  VelkoMenu_SetDrawTextPosition(&r, c.centre[0] + at->x + 0.5f * static_cast<float>(at->width),
                                c.centre[1] + at->y + 0.5f * static_cast<float>(at->height) - 8.0f, 0.0f);
  VelkoMenu_DrawTextStringUnlimited(&r, text);
}

// The kind is part of the search, which is what the cast to a rectangle relies on; callers skip an
// element that gives null.
const MENU_RECTANGLE_ITEM* Element(MENU_LAYOUT* layout, uint32_t name) {
  return reinterpret_cast<const MENU_RECTANGLE_ITEM*>(
      VelkoMenu_FindItemOfKind(layout, name, static_cast<int32_t>(MENU_ITEM_RECTANGLE)));
}

void Fill(const CANVAS& c, const MENU_RECTANGLE_ITEM* at, uint32_t colour) {
  // A text drawn before leaves the plain primitives' constants its own.
  GFX_TEXTURE* back = Gfx_GetBackBuffer();
  if (GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter(); writer && back)
    Gfx_SetScreenConstants(writer, static_cast<float>(back->width), static_cast<float>(back->height));
  GameText_FillRect(colour, c.centre[0] + at->x, c.centre[1] + at->y, 0.0f, static_cast<float>(at->width),
                    static_cast<float>(at->height));
}

void OnDraw(MENU_PROCESS*) { GameText_DrawKeyboard(); }

constexpr MENU_EVENT kMenuEvents[] = {{MENU_EVENT_DRAW, MENU_CALLS<&OnDraw>}, {0, nullptr}};
constexpr MENU_DEFINITION kMenu = {.name_hash = "TEXTEDIT_KEYBOARD"_kzhash, .events = kMenuEvents,
                                   .hook = &VelkoMenu_StandardScreenHook};

}  // namespace keyboard_local

const MENU_DEFINITION* GameText_GetKeyboardMenu() { return &KBL::kMenu; }

// Draws nothing unless the keyboard is open and entering found its layout. The keys come first,
// then the text and title lines; the canvas object has to live through all of it, as its
// destructor gives the caller's view back.
void GameText_DrawKeyboard() {
  KEYBOARD_STATE_RECORD& s = KBL::state;
  MENU_LAYOUT* layout = static_cast<MENU_LAYOUT*>(s.layout_item);
  if (!s.open || !layout) return;
  const KBL::CANVAS canvas;
  int32_t count = 0;
  const KEYBOARD_ELEMENT* map = GameText_GetKeyboardElementMap(s.layout == KEYBOARD_LAYOUT_A, &count);
  for (int32_t i = 0; i < count; ++i) {
    const MENU_RECTANGLE_ITEM* at = KBL::Element(layout, map[i].element);
    if (!at) continue;
    const int32_t key = map[i].key;
    KBL::Fill(canvas, at, s.focused == key ? KBL::kFocusColour : KBL::kKeyColour);
    // Keys with a role show the localized role text, dimmed when their column is not allowed. The
    // rest show the label of the current set, and keep a bare background when that is empty.
    if (const uint32_t role = KBL::RoleText(key)) {
      const bool disabled = (key == KEYBOARD_KEY_ACCENTS && !s.accents_allowed) ||
                            (key == KEYBOARD_KEY_SYMBOLS && !s.symbols_allowed);
      KBL::DrawString(canvas, at, Util_GetLocalize().FindString(role), disabled ? KBL::kDimColour : KBL::kLabelColour);
      continue;
    }
    const char16_t* label = GameText_GetKeyboardKeyLabel(key);
    if (!label) continue;
    KBL::DrawString(canvas, at, label, GameText_KeyboardCharAllowed(label[0]) ? KBL::kLabelColour : KBL::kDimColour);
  }
  // The text with its cursor mark, as the text token writes it.
  if (const MENU_RECTANGLE_ITEM* at = KBL::Element(layout, KEYBOARD_ELEMENT_TEXT)) {
    KBL::Fill(canvas, at, KBL::kLineColour);
    // The line goes through the same expansion as a token in localized text, so stars, cursor mark
    // and message need no second code. The literal starts behind the opening brace, where the
    // expansion expects its cursor.
    char16_t line[128] = {};
    KZSTRINGBUFFER pipe(line, 128);
    const char16_t* cursor = u"TEXT}";
    GameText_ExpandTextEditToken(&pipe, &s, &cursor);
    KBL::DrawString(canvas, at, line, KBL::kLabelColour);
  }
  if (const MENU_RECTANGLE_ITEM* at = KBL::Element(layout, KEYBOARD_ELEMENT_TITLE)) {
    char16_t line[128] = {};
    KZSTRINGBUFFER pipe(line, 128);
    const char16_t* cursor = u"TITLE}";
    GameText_ExpandTextEditToken(&pipe, &s, &cursor);
    KBL::DrawString(canvas, at, line, KBL::kLabelColour);
  }
}
