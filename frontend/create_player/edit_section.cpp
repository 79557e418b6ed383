/*
 * Keeps one static byte block and copies it whole in either direction, without interpreting it.
 */
#include "frontend/create_player/edit_section.h"

#include <cstring>

namespace edit_section_local {
uint8_t section[PLAYERCREATE_EDIT_SECTION_SIZE];
}  // namespace edit_section_local

uint32_t PlayerCreate_GetEditSectionSize() { return PLAYERCREATE_EDIT_SECTION_SIZE; }

// The buffer must have room for the full section, since the copy length is fixed.
void PlayerCreate_WriteEditSection(void* buffer) {
  if (buffer) std::memcpy(buffer, edit_section_local::section, PLAYERCREATE_EDIT_SECTION_SIZE);
}

void PlayerCreate_ReadEditSection(const void* buffer) {
  if (buffer) std::memcpy(edit_section_local::section, buffer, PLAYERCREATE_EDIT_SECTION_SIZE);
}
