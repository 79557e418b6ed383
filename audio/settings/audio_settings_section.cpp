#include "audio/settings/audio_settings_section.h"

#include <cstring>

namespace audio_settings_section_local {
uint8_t section[AUDIO_SETTINGS_SECTION_SIZE];
}  // namespace audio_settings_section_local

static_assert(AUDIO_SETTINGS_SECTION_SIZE == 15196, "audio settings section");

uint32_t Audio_GetSettingsSectionSize() { return AUDIO_SETTINGS_SECTION_SIZE; }

void Audio_WriteSettingsSection(void* buffer) {
  if (buffer) std::memcpy(buffer, audio_settings_section_local::section, AUDIO_SETTINGS_SECTION_SIZE);
}

void Audio_ReadSettingsSection(const void* buffer) {
  if (buffer) std::memcpy(audio_settings_section_local::section, buffer, AUDIO_SETTINGS_SECTION_SIZE);
}
