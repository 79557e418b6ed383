// The on-screen text entry. There is no keyboard screen yet: the entry is
// cancelled (answer 2, the buffer untouched) unless the menu framework's
// answer source plays the user (ui/menu/dialogs/dialogs.h). Main thread only.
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
