// The keyboard key that the active key table binds to a controller's key
// code, for tests that press a logical button by its key.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

#include "engine/input/controller_config.h"
#include "engine/input/keyboard.h"

namespace key_codes {

// The key the active key table binds to a key code (the controller's
// button of that code), among the keys a keyboard test can press.
inline SDL_Scancode KeyOfCode(uint32_t code) {
  const CONTROLLER_CONFIG* table = Controller_GetActiveKeyTable();
  static constexpr SDL_Scancode kPunctuation[] = {
      SDL_SCANCODE_GRAVE,     SDL_SCANCODE_MINUS,      SDL_SCANCODE_EQUALS, SDL_SCANCODE_LEFTBRACKET,
      SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_APOSTROPHE,
      SDL_SCANCODE_COMMA,     SDL_SCANCODE_PERIOD,     SDL_SCANCODE_SLASH};
  static constexpr SDL_Scancode kSpecial[] = {
      SDL_SCANCODE_SPACE,  SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_SCROLLLOCK, SDL_SCANCODE_NUMLOCKCLEAR,
      SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_DELETE, SDL_SCANCODE_TAB,       SDL_SCANCODE_RETURN,
      SDL_SCANCODE_ESCAPE, SDL_SCANCODE_LCTRL,    SDL_SCANCODE_LALT,       SDL_SCANCODE_LSHIFT,
      SDL_SCANCODE_LGUI,   SDL_SCANCODE_RCTRL,    SDL_SCANCODE_RALT,       SDL_SCANCODE_RSHIFT,
      SDL_SCANCODE_RGUI,   SDL_SCANCODE_LEFT,     SDL_SCANCODE_RIGHT,      SDL_SCANCODE_UP,
      SDL_SCANCODE_DOWN};
  for (int32_t k = 64; table && k < 132; ++k) {
    if (table->keys[k] != code) continue;
    if (k < 74) return k == 64 ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (k - 65));
    if (k < 100) return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (k - 74));
    if (k < 111) return kPunctuation[k - 100];
    return kSpecial[k - 111];
  }
  return SDL_SCANCODE_UNKNOWN;
}

}  // namespace key_codes
