#include "shell/main/league/settings_services.h"

#include "audio/events/response_registry.h"
#include "gameplay/anim/choice/hardest_level.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/settings/general_options.h"
#include "online/match/synced_match.h"
#include "shell/main/run/main_run.h"
#include "shell/match/match_records.h"
#include "ui/menu/text_value.h"
#include "ui/text/regional_formats.h"

namespace settings_services_local {

uint8_t* SyncedRecord() { return reinterpret_cast<uint8_t*>(Online_SyncedMatchRecord()); }

// A menu item's text object is its text value. The argument record needs
// the UI data providers' text parameters, which are not in the program: the
// text is printed without it.
void PrintText(void* text_object, uint32_t text_id, const void*) {
  if (text_object) TEXT_VALUE::SetLocalized(static_cast<TEXT_VALUE*>(text_object), text_id);
}

const uint8_t* SideBlock() { return Main_GetSideBlock(); }

void RegisterResponse(int32_t first_id, int32_t second_id, int32_t value) {
  Audio_RegisterResponse(first_id, second_id, value);
}

}  // namespace settings_services_local

void Main_InstallSettingsServices() {
  static const GAMEMODE_SETTINGS_SERVICES services = {
      settings_services_local::SyncedRecord, Anim_ClearHardestLevelFlag, GameMode_ApplySliderPreset,
      settings_services_local::PrintText};
  GameMode_SetSettingsServices(&services);
  static const GAMEMODE_SLIDER_SERVICES sliders = {CourtEval_IsDrillFlagSet, settings_services_local::SideBlock};
  GameMode_SetSliderServices(&sliders);
  static const GAMEMODE_OPTION_SERVICES options = {
      .get_system_volume_serial = Main_GetSystemVolumeSerial,
      .apply_regional_formats = GameText_ApplyRegionalFormats,
      .reset_event_responses = Audio_ResetCurrentResponses,
      .register_event_response = settings_services_local::RegisterResponse,
      .finish_event_responses = Audio_FinishResponseUpdate,
      .resolve_default_response = Audio_ResolveDefaultResponse,
      .derive_response_value = Audio_GetResponsePairValue,
  };
  GameMode_SetOptionServices(&options);
}
