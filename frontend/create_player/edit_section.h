// The create-player edit block section of the settings save (19208
// bytes). Until the editor's own state exists the section is kept as it
// was last given: a read takes the bytes and a write hands them back, so a
// save keeps them byte for byte. It starts zero. Main thread only.
#pragma once
#include <cstdint>

constexpr uint32_t PLAYERCREATE_EDIT_SECTION_SIZE = 19208;

uint32_t PlayerCreate_GetEditSectionSize();
void PlayerCreate_WriteEditSection(void* buffer);
// Null reads nothing.
void PlayerCreate_ReadEditSection(const void* buffer);
