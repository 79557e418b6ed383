#include "ui/text/text_entry.h"

#include "ui/menu/dialogs/dialogs.h"

namespace text_entry_local {
int32_t g_open = 0;  // the panel is open while the user enters the text
}  // namespace text_entry_local

int32_t GameText_IsTextEntryOpen() { return text_entry_local::g_open; }

int32_t GameText_RequestTextEntry(MENU_PROCESS*, void (*callback)(int32_t), char16_t* buffer, int32_t capacity,
                                  uint32_t, const char16_t* character_set, int32_t) {
  const MENU_DIALOG_ANSWERS* a = VelkoMenu_GetDialogAnswers();
  int32_t result = GAMETEXT_ENTRY_CANCELLED;
  if (buffer && capacity > 0 && a && a->enter_text) {
    text_entry_local::g_open = 1;
    result = a->enter_text(a->user, buffer, capacity) == GAMETEXT_ENTRY_ACCEPTED ? GAMETEXT_ENTRY_ACCEPTED
                                                                                 : GAMETEXT_ENTRY_CANCELLED;
    text_entry_local::g_open = 0;
    buffer[capacity - 1] = 0;
    if (character_set) {
      int32_t out = 0;
      for (int32_t i = 0; buffer[i]; ++i) {
        bool allowed = false;
        for (const char16_t* c = character_set; *c && !allowed; ++c) allowed = *c == buffer[i];
        if (allowed) buffer[out++] = buffer[i];
      }
      buffer[out] = 0;
    }
  }
  if (callback) callback(result);
  return result;
}
