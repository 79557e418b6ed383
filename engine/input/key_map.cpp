#include "engine/input/key_map.h"

namespace key_map_local {

CONTROLLER_KEYMAP maps[CONTROLLER_KEYMAP_COUNT] = {};

}  // namespace key_map_local

CONTROLLER_KEYMAP Controller_GetKeyMap(int32_t controller) {
  if (controller < 0 || controller >= CONTROLLER_KEYMAP_COUNT) return CONTROLLER_KEYMAP{};
  return key_map_local::maps[controller];
}

void Controller_SetKeyMap(int32_t controller, const CONTROLLER_KEYMAP& map) {
  if (controller < 0 || controller >= CONTROLLER_KEYMAP_COUNT) return;
  key_map_local::maps[controller] = map;
}

CONTROLLER_KEYMAP_KEY* Controller_GetKeyMapKey(CONTROLLER_KEYMAP* map, int32_t key_code) {
  if (!map || key_code < CONTROLLER_KEYMAP_FIRST_KEY || key_code > CONTROLLER_KEYMAP_LAST_KEY) return nullptr;
  return &map->keys[key_code - CONTROLLER_KEYMAP_FIRST_KEY];
}
