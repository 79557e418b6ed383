// The UI framework's current-element record: the scene and the element
// whose text is being formatted, for the text handlers that read the
// element's values while they expand its tokens. Whoever formats an
// element's text sets the record around it; it holds nothing otherwise.
// Main thread only.
#pragma once
#include <cstdint>

struct KZUIELEMENT;

struct UI_CURRENT_ELEMENT {
  uint32_t scene_hash;
  KZUIELEMENT* element;
};

void VelkoMenu_SetCurrentElement(uint32_t scene_hash, KZUIELEMENT* element);
void VelkoMenu_ClearCurrentElement();
const UI_CURRENT_ELEMENT& VelkoMenu_GetCurrentElement();
