#include "shell/main/settings_services.h"

#include "gameplay/anim/hardest_level.h"
#include "league/game_mode/game_settings.h"
#include "online/match/synced_match.h"
#include "ui/menu/text_value.h"

namespace settings_services_local {

uint8_t* SyncedRecord() { return reinterpret_cast<uint8_t*>(Online_SyncedMatchRecord()); }

// A menu item's text object is its text value. The argument record needs
// the league's text parameters, which do not exist yet: the text is
// printed without it.
void PrintText(void* text_object, uint32_t text_id, const void*) {
  if (text_object) TEXT_VALUE::SetLocalized(static_cast<TEXT_VALUE*>(text_object), text_id);
}

}  // namespace settings_services_local

void Main_InstallSettingsServices() {
  static const GAMEMODE_SETTINGS_SERVICES services = {
      settings_services_local::SyncedRecord, Anim_ClearHardestLevelFlag, nullptr, settings_services_local::PrintText};
  GameMode_SetSettingsServices(&services);
}
