// The UI sounds: ten fixed sounds by index and any sound by hash, silenced
// while the one UI-sound switch is 0.
#pragma once
#include <cstdint>

struct MENU_PROCESS;

// The sound player lives above the UI; the shell hands it down. Without it
// nothing plays.
struct MENU_SOUND_SERVICES {
  void (*play)(uint32_t sound_hash);
};
void VelkoMenu_SetSoundServices(const MENU_SOUND_SERVICES* services);
const MENU_SOUND_SERVICES* VelkoMenu_GetSoundServices();

constexpr uint32_t MENU_SELECT_SOUND = 0x42F74623u;

void VelkoMenu_PlaySound(int32_t index);  // 0..9; others play nothing
void VelkoMenu_PlaySoundByHash(uint32_t sound_hash);
void VelkoMenu_SetSoundsEnabled(int32_t word);
int32_t VelkoMenu_AreSoundsEnabled();
// Called by the hooks for each event: the before-select event sounds the
// select while the main process exists, unless a handler cancelled it.
void VelkoMenu_NoteEventSound(int32_t event, int32_t word);
