// The text entry: the on-screen keyboard (keyboard.h) on the buffer, or,
// when the menu framework's answer source plays the user
// (ui/menu/dialogs/dialogs.h), that source's text. Main thread only.
#pragma once
#include <cstdint>

struct MENU_PROCESS;

constexpr int32_t GAMETEXT_ENTRY_ACCEPTED = 1;
constexpr int32_t GAMETEXT_ENTRY_CANCELLED = 2;

// buffer holds the proposed text on entry (capacity characters with the
// terminator) and the entered text afterwards; characters outside
// character_set (when given) are dropped from what the user entered.
int32_t GameText_RequestTextEntry(MENU_PROCESS* owner, void (*callback)(int32_t), char16_t* buffer,
                                  int32_t capacity, uint32_t request_value, const char16_t* character_set,
                                  int32_t flag);
// 1 while the text-entry panel is open (from its opening until the user's
// answer), else 0.
int32_t GameText_IsTextEntryOpen();
// The modal text entry on the buffer (capacity units with the terminator)
// under a title text, typed with the allowed characters: the keyboard over
// the owner's menu (or the answer source's text); returns when it closes,
// 2 when the user backed out. The zero arguments are kept for the
// callers' shape: they name nothing the entry uses.
int32_t GameText_BuildTemplateLayout(MENU_PROCESS* owner, int32_t, int32_t, char16_t* buffer, int32_t capacity,
                                     int32_t, int32_t, uint32_t title_text, const char16_t* allowed_characters,
                                     int32_t, int32_t, int32_t empty_cancels);
