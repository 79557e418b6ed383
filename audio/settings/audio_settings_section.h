// The audio settings section of the settings save: two audio settings
// blocks of 3596 and 11600 bytes. Until the audio module's own settings
// exist the section is kept as it was last given: a read takes the bytes
// and a write hands them back, so a save keeps them byte for byte. It
// starts zero. Main thread only.
#pragma once
#include <cstdint>

constexpr uint32_t AUDIO_SETTINGS_SECTION_SIZE = 3596 + 11600;

uint32_t Audio_GetSettingsSectionSize();
void Audio_WriteSettingsSection(void* buffer);
// Null reads nothing.
void Audio_ReadSettingsSection(const void* buffer);
