/*
 * Keeps one shared record that setting overwrites whole and clearing zeroes, so an earlier record
 * is not restored afterwards.
 */
#include "ui/menu/ui_current_element.h"

namespace ui_current_element_local {
UI_CURRENT_ELEMENT record = {};
}

void VelkoMenu_SetCurrentElement(uint32_t scene_hash, KZUIELEMENT* element) {
  ui_current_element_local::record = UI_CURRENT_ELEMENT{scene_hash, element};
}
void VelkoMenu_ClearCurrentElement() { ui_current_element_local::record = {}; }
const UI_CURRENT_ELEMENT& VelkoMenu_GetCurrentElement() { return ui_current_element_local::record; }
