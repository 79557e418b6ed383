#include "shell/main/league/section_services.h"

#include "audio/autosave/autosave_changes.h"
#include "audio/settings/custom_audio.h"
#include "camera/core/camera_settings.h"
#include "frontend/create_player/edit_section.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "league/game_mode/settings/settings_sections.h"
#include "online/input/controller_slots.h"
#include "online/session/online_frame.h"
#include "shell/config/config.h"
#include "shell/match/match_screen.h"
#include "ui/menu/user_slots.h"

namespace section_services_local {

// The active user-slot records in slot order.
void* ActiveFrom(int32_t slot) {
  for (; slot < MENU_USER_SLOT_COUNT; ++slot)
    if (VelkoMenu_IsUserSlotActive(slot)) return VelkoMenu_GetUserSlot(slot);
  return nullptr;
}
void* FirstRecord() { return ActiveFrom(0); }
void* NextRecord(void* record) {
  const int32_t slot = VelkoMenu_GetUserSlotIndex(static_cast<const MENU_USER_SLOT*>(record));
  return slot < 0 ? nullptr : ActiveFrom(slot + 1);
}
int32_t RecordSlot(const void* record) {
  return VelkoMenu_GetUserSlotIndex(static_cast<const MENU_USER_SLOT*>(record));
}
// The menu framework's user slots have no profile ids yet (their first
// word is the in-use flag), so records are told apart by name alone; and
// no default user text yet, so a missing record has no name.
int32_t RecordProfile(const void*) { return 0; }
const char16_t* RecordName(const void* record) {
  return record ? static_cast<const MENU_USER_SLOT*>(record)->name : nullptr;
}

// The controller slot that carries this machine's user slot.
int32_t LocalControllerPort(int32_t user_slot) {
  const int32_t machine = Online_GetLocalMachineIndex();
  for (int32_t k = 0; k < ONLINE_CONTROLLER_SLOTS; ++k) {
    if (Online_IsControllerSlotFree(k)) continue;
    if (Online_GetControllerMachine(k) == machine && Online_GetControllerUser(k) == user_slot) return k;
  }
  return -1;
}
int32_t InputHeld(int32_t slot) { return Online_IsInputHeld(slot, 0); }

}  // namespace section_services_local

void Main_InstallSectionServices() {
  namespace L = section_services_local;
  static const GAMEMODE_SECTION_SERVICES sections = {
      Audio_GetCustomAudioSaveSize, Audio_SaveCustomAudio, Audio_LoadCustomAudio,
      PlayerCreate_GetEditSectionSize, PlayerCreate_WriteEditSection, PlayerCreate_ReadEditSection,
      Main_GetConfigValue, L::FirstRecord, L::NextRecord, L::RecordSlot, L::RecordProfile, L::RecordName,
      L::LocalControllerPort, L::InputHeld};
  GameMode_SetSectionServices(&sections);
  static const GAMEMODE_RESET_SERVICES resets = {
      Camera_ResetGameplaySettings, Autosave_RefreshPendingImage, Main_GetMatchState, nullptr, nullptr, nullptr};
  GameMode_SetResetServices(&resets);
}
