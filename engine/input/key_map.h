// The keyboard-to-controller maps of the eight controllers: one 4920-byte
// map each, read and stored whole. Per key of the digit and letter range
// (key codes 0x30 to 0x5A) a map keeps the key's binding word, its button
// entry (three values), its two axis entries (five values each) and its
// ramp entry (four values). The rest of the map is reserved for the
// controller system.
#pragma once
#include <cstdint>

constexpr int32_t CONTROLLER_KEYMAP_COUNT = 8;
constexpr int32_t CONTROLLER_KEYMAP_FIRST_KEY = 0x30;
constexpr int32_t CONTROLLER_KEYMAP_LAST_KEY = 0x5A;

struct CONTROLLER_KEYMAP_BUTTON {
  int32_t control;
  float scale;
  int32_t flags;
};
struct CONTROLLER_KEYMAP_AXIS {
  int32_t control;
  float minimum;
  float maximum;
  float scale;
  int32_t flags;
};
struct CONTROLLER_KEYMAP_RAMP {
  int32_t rise;
  int32_t fall;
  float gain;
  float decay;
};
struct CONTROLLER_KEYMAP_KEY {
  int32_t binding;
  CONTROLLER_KEYMAP_BUTTON button;
  CONTROLLER_KEYMAP_AXIS axes[2];
  CONTROLLER_KEYMAP_RAMP ramp;
};
static_assert(sizeof(CONTROLLER_KEYMAP_KEY) == 72, "key entry");

struct CONTROLLER_KEYMAP {
  CONTROLLER_KEYMAP_KEY keys[CONTROLLER_KEYMAP_LAST_KEY - CONTROLLER_KEYMAP_FIRST_KEY + 1];
  uint8_t reserved[4920 - 72 * (CONTROLLER_KEYMAP_LAST_KEY - CONTROLLER_KEYMAP_FIRST_KEY + 1)];
};
static_assert(sizeof(CONTROLLER_KEYMAP) == 4920, "keyboard-to-controller map");

// A copy of the controller's map (an empty map for an index outside 0..7).
CONTROLLER_KEYMAP Controller_GetKeyMap(int32_t controller);
// Ignored for an index outside 0..7.
void Controller_SetKeyMap(int32_t controller, const CONTROLLER_KEYMAP& map);
// The entry of a key code in a map; null outside the mapped range.
CONTROLLER_KEYMAP_KEY* Controller_GetKeyMapKey(CONTROLLER_KEYMAP* map, int32_t key_code);
