#include "shell/main/league/section_services.h"

#include "audio/autosave/save_registry.h"
#include "audio/settings/custom_audio.h"
#include "camera/core/camera_settings.h"
#include "frontend/create_player/edit_section.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "league/game_mode/settings/settings_sections.h"
#include "online/input/controller_slots.h"
#include "online/session/online_frame.h"
#include "shell/config/config.h"
#include "shell/match/match_screen.h"
#include "presentation/overlay/match_presentation.h"
#include "shell/save/save_load.h"
#include "ui/menu/user_slots.h"
#include "ui/scene/quick_resume.h"
#include "ui/text/bracket_screen.h"
#include "ui/text/user_tokens.h"

namespace section_services_local {

// The active user-slot records in slot order.
void* ActiveFrom(int32_t slot) {
  for (; slot < USER_SLOT_COUNT; ++slot)
    if (VelkoMenu_IsUserSlotActive(slot)) return VelkoMenu_GetUserSlot(slot);
  return nullptr;
}
void* FirstRecord() { return ActiveFrom(0); }
void* NextRecord(void* record) {
  const int32_t slot = VelkoMenu_GetUserSlotIndex(static_cast<const USER_SLOT*>(record));
  return slot >= USER_SLOT_COUNT ? nullptr : ActiveFrom(slot + 1);
}
int32_t RecordSlot(const void* record) {
  const int32_t slot = VelkoMenu_GetUserSlotIndex(static_cast<const USER_SLOT*>(record));
  return slot >= USER_SLOT_COUNT ? -1 : slot;
}
int32_t RecordProfile(const void* record) {
  return record ? static_cast<int32_t>(static_cast<const USER_SLOT*>(record)->identifier) : 0;
}
const char16_t* RecordName(const void* record) {
  return VelkoMenu_GetDefaultText(static_cast<const USER_SLOT*>(record));
}

// The controller slot that carries this machine's user slot.
int32_t LocalControllerPort(int32_t user_slot) { return Online_GetUserSlot(Online_GetLocalMachineIndex(), user_slot); }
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
  static const VELKOMENU_USER_SLOT_SERVICES users = {
      Online_GetControllerUser, Online_IsLocalController, Online_IsGameInProgress, Online_GetLocalMachineIndex,
      Online_GetUserSlot, nullptr, GameMode_GetPlayType};
  VelkoMenu_SetUserSlotServices(&users);
  // No play-record tests, online members or online levels exist yet; the
  // in-match tally keeps no second counter.
  static const GAMETEXT_USER_RECORD_SERVICES records = {&Presentation_IsUnrecordedMatch, nullptr, nullptr, nullptr,
                                                        nullptr, nullptr, nullptr, nullptr};
  GameText_SetUserRecordServices(&records);
  // The bracket screen reads the pads; the playoff screen's team table and
  // record are the front end's.
  GAMETEXT_BRACKET_SERVICES bracket{};
  bracket.Online_GetInputPressed = &Online_GetInputPressed;
  GameText_SetBracketServices(&bracket);
  // The quick-resume state loads saves by their registry entries; no
  // summaries, hubs or online client are there yet, nor the front-end
  // player model (with its scene's ball and model queue) that a portrait
  // of kind 5 poses and draws.
  static const QUICK_RESUME_SERVICES quick = [] {
    QUICK_RESUME_SERVICES q{};
    q.Main_LoadSaveOfType = &Main_LoadAutosaveEntry;
    return q;
  }();
  QuickResume_SetServices(&quick);
}
