/*
 * A zero-initialised array behind index-checked accessors. Values are stored unchecked, and a read
 * of 0 can mean unset, set to 0 or a bad index.
 */
#include "render/display/display_options.h"

namespace display_options_local {

int32_t options[GFX_DISPLAY_OPTION_COUNT] = {};

}  // namespace display_options_local

int Gfx_SetDisplayOption(int32_t index, int32_t value) {
  if (index < 0 || index >= GFX_DISPLAY_OPTION_COUNT) return 0;
  display_options_local::options[index] = value;
  return 1;
}

int32_t Gfx_GetDisplayOption(int32_t index) {
  return index >= 0 && index < GFX_DISPLAY_OPTION_COUNT ? display_options_local::options[index] : 0;
}
