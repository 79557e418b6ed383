/*
 * Runs a modal text entry on the caller's buffer and reduces the outcome to accepted or cancelled.
 * When the dialog answer source can enter text it fills the buffer and the result is filtered
 * here; otherwise the keyboard does the work and receives the character set itself. The layout
 * entry point chooses between the same two routes, but its keyboard runs over the owner's menu.
 */
#include "ui/text/text_entry.h"

#include "ui/menu/dialogs/dialogs.h"
#include "ui/text/keyboard.h"

namespace text_entry_local {
// Raised only around the answer source's call; the keyboard reports its own state, so the query
// combines the two.
int32_t g_open = 0;  // the panel is open while the user enters the text
}  // namespace text_entry_local

int32_t GameText_IsTextEntryOpen() { return text_entry_local::g_open || GameText_IsKeyboardOpen(); }

int32_t GameText_RequestTextEntry(MENU_PROCESS* owner, void (*callback)(int32_t), char16_t* buffer, int32_t capacity,
                                  uint32_t request_value, const char16_t* character_set, int32_t) {
  const MENU_DIALOG_ANSWERS* a = VelkoMenu_GetDialogAnswers();
  int32_t result = GAMETEXT_ENTRY_CANCELLED;
  if (buffer && capacity > 0 && a && a->enter_text) {
    text_entry_local::g_open = 1;
    result = a->enter_text(a->user, buffer, capacity) == GAMETEXT_ENTRY_ACCEPTED ? GAMETEXT_ENTRY_ACCEPTED
                                                                                 : GAMETEXT_ENTRY_CANCELLED;
    text_entry_local::g_open = 0;
    // The terminator is forced before filtering because the loop below runs until it meets one.
    buffer[capacity - 1] = 0;
    if (character_set) {
      int32_t out = 0;
      // Compacts the buffer in place. The write index never passes the read index, so no unread
      // character is overwritten: "a1b2" with the set "ab" becomes "ab". An empty set removes
      // everything, while a null set skips the filter.
      for (int32_t i = 0; buffer[i]; ++i) {
        bool allowed = false;
        for (const char16_t* c = character_set; *c && !allowed; ++c) allowed = *c == buffer[i];
        if (allowed) buffer[out++] = buffer[i];
      }
      buffer[out] = 0;
    }
  } else if (buffer && capacity > 0) {
    result = GameText_EditText(owner, nullptr, nullptr, buffer, capacity, 0, 0, request_value, character_set, 0, 0) ==
                     GAMETEXT_ENTRY_ACCEPTED
                 ? GAMETEXT_ENTRY_ACCEPTED
                 : GAMETEXT_ENTRY_CANCELLED;
  }
  // Called on every path, also when a missing buffer or zero capacity left the result at
  // cancelled. The open flag is already 0 by then.
  if (callback) callback(result);
  return result;
}

int32_t GameText_BuildTemplateLayout(MENU_PROCESS* owner, int32_t, int32_t, char16_t* buffer, int32_t capacity,
                                     int32_t, int32_t, uint32_t title_text, const char16_t* allowed_characters,
                                     int32_t, int32_t, int32_t empty_cancels) {
  const MENU_DIALOG_ANSWERS* a = VelkoMenu_GetDialogAnswers();
  // No callback is passed on either route; the caller learns the outcome from the return value
  // alone.
  if (a && a->enter_text)
    return GameText_RequestTextEntry(owner, nullptr, buffer, capacity, title_text, allowed_characters, 0);
  return GameText_RunKeyboardOverMenu(owner, nullptr, buffer, capacity, 0, nullptr, title_text, allowed_characters,
                                      empty_cancels, 0);
}
