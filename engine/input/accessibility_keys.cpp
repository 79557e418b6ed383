#include "engine/input/accessibility_keys.h"

namespace accessibility_keys_local {

uint32_t captured[3] = {0, 0, 0};
uint32_t restore[3] = {0, 0, 0};

}  // namespace accessibility_keys_local

uint32_t Controller_GetSavedStickyKeyFlags() { return accessibility_keys_local::captured[0]; }
uint32_t Controller_GetSavedToggleKeyFlags() { return accessibility_keys_local::captured[1]; }
uint32_t Controller_GetSavedFilterKeyFlags() { return accessibility_keys_local::captured[2]; }

void Controller_SetSavedStickyKeyFlags(uint32_t flags) { accessibility_keys_local::restore[0] = flags; }
void Controller_SetSavedToggleKeyFlags(uint32_t flags) { accessibility_keys_local::restore[1] = flags; }
void Controller_SetSavedFilterKeyFlags(uint32_t flags) { accessibility_keys_local::restore[2] = flags; }

uint32_t Controller_GetRestoreKeyFlags(int32_t which) {
  return which >= 0 && which < 3 ? accessibility_keys_local::restore[which] : 0;
}
