// The on-screen keyboard: typing from keys and from PC characters, the
// editing keys, shift, accents and symbols, validation, the texts it
// expands, and the modal run over a menu driven by typed characters.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/input/controller_prompts.h"
#include "engine/text/pipe.h"
#include "league/game_mode/settings/game_settings.h"
#include "platform/keyboard.h"
#include "platform/window.h"
#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/menu_process.h"
#include "tools/ui/keyboard_writer.h"
#include "ui/text/keyboard.h"

namespace keyboard_test {

struct KEYBOARD : ::testing::Test {
  void SetUp() override { GameMode_SetKeyboardLayout(1); }
  void TearDown() override {
    GameText_CloseKeyboard();
    GameText_KeyboardLeave();
    GameMode_SetKeyboardLayout(0);
  }
  void Open(const char16_t* text, int32_t capacity = 8, const char16_t* allowed = nullptr, int32_t password = 0) {
    std::u16string(text).copy(buffer, sizeof buffer / 2 - 1);
    buffer[std::u16string(text).size()] = 0;
    ASSERT_EQ(GameText_OpenKeyboard(nullptr, capacity, buffer, nullptr, 0, allowed, 0x1234, password), 1);
  }
  std::u16string Expand(std::u16string token) {
    char16_t out[64] = {};
    KZSTRINGBUFFER pipe(out, 64);
    const char16_t* cursor = token.c_str();
    GameText_ExpandTextEditToken(&pipe, GameText_GetKeyboardState(), &cursor);
    return out;
  }
  char16_t buffer[32] = {};
};

// Layout A's keys by role: 31 is "a", 47 "b", 53 space, 1 "1".
TEST_F(KEYBOARD, KeysTypeTheirLabelsAndTheEditingKeysEdit) {
  Open(u"");
  EXPECT_EQ(GameText_GetKeyboardState()->focused, KEYBOARD_KEY_DONE);
  GameText_KeyboardPressKey(KEYBOARD_KEY_SPACE, 0, -1);
  EXPECT_EQ(std::u16string(buffer), u"") << "a leading space is not typed";
  GameText_KeyboardPressKey(31, 0, -1);
  GameText_KeyboardPressKey(KEYBOARD_KEY_SPACE, 0, -1);
  GameText_KeyboardPressKey(47, KEYBOARD_SHIFTED, -1);
  EXPECT_EQ(std::u16string(buffer), u"a B");
  GameText_GetKeyboardState()->cursor = 0;
  GameText_KeyboardPressKey(KEYBOARD_KEY_BACKSPACE, 0, -1);
  EXPECT_EQ(std::u16string(buffer), u"a B") << "backspace at 0 does nothing";
  EXPECT_EQ(GameText_GetKeyboardState()->keys[KEYBOARD_KEY_BACKSPACE].state, 0);
  GameText_GetKeyboardState()->cursor = 2;
  GameText_KeyboardPressKey(KEYBOARD_KEY_BACKSPACE, 0, -1);
  EXPECT_EQ(std::u16string(buffer), u"aB");
  EXPECT_EQ(GameText_GetKeyboardState()->cursor, 1);

  // Accents and symbols: the toggles exclude each other.
  GameText_KeyboardPressKey(KEYBOARD_KEY_ACCENTS, 0, -1);
  EXPECT_TRUE(GameText_KeyboardAccentsOn());
  GameText_KeyboardPressKey(31, KEYBOARD_ACCENTS, -1);
  GameText_KeyboardPressKey(KEYBOARD_KEY_SYMBOLS, 0, -1);
  EXPECT_FALSE(GameText_KeyboardAccentsOn());
  GameText_KeyboardPressKey(1, KEYBOARD_SYMBOLS, -1);
  EXPECT_EQ(std::u16string(buffer), u"aö!B");

  // A full text shows the message and types nothing.
  Open(u"abcdefg");
  GameText_KeyboardPressKey(31, 0, -1);
  EXPECT_EQ(std::u16string(buffer), u"abcdefg");
  EXPECT_EQ(GameText_GetKeyboardState()->message, KEYBOARD_TEXT_FULL);
  EXPECT_EQ(GameText_GetKeyboardState()->message_timer, 2.0f);
  EXPECT_EQ(GameText_KeyboardPressKey(KEYBOARD_KEY_CANCEL, 0, -1), 2);
  EXPECT_EQ(GameText_KeyboardPressKey(KEYBOARD_KEY_DONE, 0, -1), 1);
}

TEST_F(KEYBOARD, AnAllowedListLimitsTheKeysAndDisablesTheAccents) {
  Open(u"", 8, u"ABCabc ");
  EXPECT_FALSE(GameText_KeyboardAccentsAllowed());
  EXPECT_FALSE(GameText_KeyboardSymbolsAllowed());
  GameText_KeyboardPressKey(KEYBOARD_KEY_ACCENTS, 0, -1);
  EXPECT_FALSE(GameText_KeyboardAccentsOn()) << "a disabled toggle does nothing";
  GameText_KeyboardPressKey(1, 0, -1);   // "1"
  GameText_KeyboardPressKey(19, 0, -1);  // "e"
  GameText_KeyboardPressKey(45, 0, -1);  // "c"
  EXPECT_EQ(std::u16string(buffer), u"c");
  EXPECT_FALSE(GameText_KeyboardCharAllowed(u'e'));
  Open(u"", 8, u"abcé");
  EXPECT_TRUE(GameText_KeyboardAccentsAllowed()) << "an accented letter of the list enables the accents";
}

// With shift lock on and shift held the two cancel.
TEST_F(KEYBOARD, ShiftLockAndShiftCancel) {
  Open(u"");
  KEYBOARD_STATE_RECORD* s = GameText_GetKeyboardState();
  s->keys[KEYBOARD_KEY_SHIFT_LOCK].state = 1;
  EXPECT_TRUE(GameText_KeyboardIsShifted());
  s->keys[KEYBOARD_KEY_SHIFT].state = 1;
  EXPECT_FALSE(GameText_KeyboardIsShifted());
}

TEST_F(KEYBOARD, ValidationKeepsTheKeyboardOpenWithItsMessage) {
  static uint32_t calls = 0;
  ASSERT_EQ(GameText_OpenKeyboard(nullptr, 8, buffer, [](const char16_t*, uint32_t* message) {
              *message = 0xABCD;
              return static_cast<int32_t>(++calls > 1);
            }, 1, nullptr, 0, 0),
            1);
  EXPECT_EQ(GameText_KeyboardPressKey(KEYBOARD_KEY_DONE, 0, -1), 0);
  EXPECT_EQ(GameText_GetKeyboardState()->message, 0xABCDu);
  EXPECT_EQ(GameText_KeyboardPressKey(KEYBOARD_KEY_DONE, 0, -1), 1);
  EXPECT_EQ(GameText_OpenKeyboard(nullptr, 0, buffer, nullptr, 0, nullptr, 0, 0), 0) << "capacity 0";
}

// A password text of four characters with the cursor at 2.
TEST_F(KEYBOARD, APasswordTextShowsStarsAroundTheCursor) {
  Open(u"abcd", 8, nullptr, 1);
  GameText_GetKeyboardState()->cursor = 2;
  // The cursor mark's text is the localisation's; without it nothing.
  EXPECT_EQ(Expand(u"TEXT}"), u"****");
}

// In layout B no focus move reaches keys 56 and 57, and the PC's "@" and
// "_" press keys 2 and 11.
TEST_F(KEYBOARD, LayoutBNeverReachesItsLastTwoKeys) {
  const KEYBOARD_KEY* b = GameText_GetKeyboardLayout(0);
  for (int32_t k = 0; k < KEYBOARD_KEYS; ++k)
    for (int32_t d = 0; d < 4; ++d) {
      EXPECT_NE(b[k].around[d], 56) << k;
      EXPECT_NE(b[k].around[d], 57) << k;
    }
  for (const KEYBOARD_PC_KEY& row : KEYBOARD_PC_KEYS)
    if (row.plain == u'@' || row.shifted == u'@' || row.plain == u'_' || row.shifted == u'_')
      EXPECT_TRUE(row.key == 2 || row.key == 11);
}

// Each layout's element map names exactly the keys the focus reaches from
// the done key (where it opens), each once, and the data set's layout has a
// cell for every row of it.
TEST_F(KEYBOARD, TheElementMapsHoldEveryKeyTheFocusReaches) {
  for (int32_t a : {1, 0}) {
    SCOPED_TRACE(a ? "layout A" : "layout B");
    const KEYBOARD_KEY* keys = GameText_GetKeyboardLayout(a);
    std::set<int32_t> reached{KEYBOARD_KEY_DONE};
    std::vector<int32_t> open{KEYBOARD_KEY_DONE};
    while (!open.empty()) {
      const int32_t k = open.back();
      open.pop_back();
      for (int32_t next : keys[k].around)
        if (next != KEYBOARD_KEY_NONE && reached.insert(next).second) open.push_back(next);
    }
    int32_t count = 0;
    const KEYBOARD_ELEMENT* map = GameText_GetKeyboardElementMap(a, &count);
    std::set<int32_t> mapped;
    std::set<uint32_t> names;
    for (int32_t i = 0; i < count; ++i) {
      EXPECT_TRUE(mapped.insert(map[i].key).second) << map[i].key;
      names.insert(map[i].element);
    }
    EXPECT_EQ(mapped, reached);
    EXPECT_EQ(count, a ? 47 : 52);
    EXPECT_EQ(names.size(), static_cast<size_t>(count)) << "one element name a key";
    for (const keyboard_writer::KEYBOARD_LAYOUT& l : keyboard_writer::KeyboardWriter_Layouts()) {
      if (l.name_hash != (a ? KEYBOARD_LAYOUT_A : KEYBOARD_LAYOUT_B)) continue;
      std::set<uint32_t> cells;
      for (const layout_writer::ITEM& item : l.layout.items) cells.insert(item.name_hash);
      for (uint32_t n : names) EXPECT_TRUE(cells.count(n)) << std::hex << n;
      EXPECT_TRUE(cells.count(KEYBOARD_ELEMENT_TEXT) && cells.count(KEYBOARD_ELEMENT_TITLE));
    }
  }
}

// Pad input: the focus walks by the neighbours, confirm presses the
// focused key, and back and confirm together press the focused key.
struct PAD {
  static uint32_t pressed, repeated;
  static int32_t Kind(int32_t slot, int32_t) { return slot == 0 ? 2 : 0; }
  static uint32_t Pressed(int32_t slot, int32_t) { return slot == 0 ? pressed : 0; }
  static uint32_t Repeated(int32_t slot, int32_t) { return slot == 0 ? repeated : 0; }
  static uint32_t Held(int32_t, int32_t) { return 0; }
};
uint32_t PAD::pressed = 0, PAD::repeated = 0;

TEST_F(KEYBOARD, ThePadMovesTheFocusAndPressesKeys) {
  static const MENU_INPUT_SERVICES input = {nullptr, &PAD::Kind, &PAD::Pressed, &PAD::Held, &PAD::Repeated,
                                            nullptr, nullptr,    nullptr};
  const MENU_INPUT_SERVICES kept = *VelkoMenu_GetInputServices();  // a copy: the getter answers the table in use
  VelkoMenu_SetInputServices(&input);
  Open(u"");
  PAD::repeated = 0x4000000;  // left of done: n
  EXPECT_EQ(GameText_KeyboardUpdate(nullptr, 0.016f), 0);
  EXPECT_EQ(GameText_GetKeyboardState()->focused, 48);
  PAD::repeated = 0;
  PAD::pressed = 0x4 | 0x8;  // confirm wins over back
  EXPECT_EQ(GameText_KeyboardUpdate(nullptr, 0.016f), 0);
  EXPECT_EQ(std::u16string(buffer), u"n");
  PAD::pressed = 0x8;
  EXPECT_EQ(GameText_KeyboardUpdate(nullptr, 0.016f), 2);
  PAD::pressed = 0;
  VelkoMenu_SetInputServices(&kept);
}

// The run over a menu, fed by the window's text input: "Ann" and Enter
// name the text; an empty text where one is required comes back as 2.
TEST_F(KEYBOARD, TypedCharactersNameTheTextAndEnterAccepts) {
  ASSERT_EQ(PlatformWindow_InitVideo(), 1);
  static std::vector<std::string> script;
  static int32_t frames = 0;
  static std::vector<uint32_t> masks;
  static const MENU_DIALOG_SERVICES services = [] {
    MENU_DIALOG_SERVICES s{};
    s.run_main_frame = [](MENU_PROCESS*) {
      masks.push_back(Controller_GetActiveUserMask());
      // One main-loop frame: this frame's typing, then the window's pump.
      if (frames < static_cast<int32_t>(script.size())) {
        SDL_Event e{};
        if (script[frames] == "\r") {
          e.type = SDL_KEYDOWN;
          e.key.keysym.scancode = SDL_SCANCODE_RETURN;
        } else {
          e.type = SDL_TEXTINPUT;
          std::snprintf(e.text.text, sizeof e.text.text, "%s", script[frames].c_str());
        }
        SDL_PushEvent(&e);
      }
      ++frames;
      PLATFORM_MESSAGE m;
      while (PlatformWindow_PeekMessage(&m)) {
      }
      return frames < 100 ? 1 : 0;
    };
    return s;
  }();
  // A copy: the getter answers the table in use, which the next line overwrites.
  const MENU_DIALOG_SERVICES kept = *VelkoMenu_GetDialogServices();
  VelkoMenu_SetDialogServices(&services);
  GameMode_SetKeyboardLayout(0);
  script = {"A", "nn", "\r"};
  frames = 0;
  char16_t name[17] = u"x";
  static std::vector<int32_t> events;
  static const MENU_DEFINITION menu = {.name_hash = 0x187, .hook = [](MENU_PROCESS*, int32_t e) {
                                         if (e == MENU_EVENT_ACTIVATE || e == MENU_EVENT_DEACTIVATE) events.push_back(e);
                                       }};
  MENU_PROCESS* process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x187, &menu));
  ASSERT_NE(process, nullptr);
  events.clear();
  // Only the opener's controller (2) is an active user while it runs.
  Controller_SetActiveUserMask(0x3FF);
  VelkoMenu_SetEventController(process, 2);
  EXPECT_EQ(GameText_RunKeyboardOverMenu(process, nullptr, name, 17, 1, nullptr, 0x4070EBDF, nullptr, 1, 0), 1);
  EXPECT_EQ(std::u16string(name), u"Ann");
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(masks, (std::vector<uint32_t>{0x4, 0x4, 0x4}));
  EXPECT_EQ(Controller_GetActiveUserMask(), 0x3FFu) << "restored on leaving";
  Controller_SetActiveUserMask(0);
  EXPECT_EQ(events, (std::vector<int32_t>{MENU_EVENT_DEACTIVATE, MENU_EVENT_ACTIVATE})) << "the menu below hears it";
  EXPECT_FALSE(GameText_IsKeyboardOpen());

  script = {"\r"};
  frames = 0;
  EXPECT_EQ(GameText_RunKeyboardOverMenu(process, nullptr, name, 17, 1, nullptr, 0, nullptr, 1, 0), 2)
      << "accepted empty, but a text is required";
  VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
  VelkoMenu_SetDialogServices(&kept);
}

}  // namespace keyboard_test
