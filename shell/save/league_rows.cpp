#include "shell/save/league_rows.h"

#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/exit_request.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_save.h"
#include "shell/save/save_load.h"
#include "shell/save/save_services.h"

namespace league_rows_local {

int32_t ReadLeague(int32_t kind, const void* payload, uint32_t size) {
  if (!payload || kind < 0 || kind >= SAVE_KIND_COUNT || size < GameMode_GetSaveSize(kind)) return 0;
  return GameMode_ReadSave(kind, payload);
}

// Answers whether the settings are kept. Nothing allocates the league's
// backup before the first load that keeps one (the main heap exists by then).
int32_t KeepSettings() {
  GameMode_AllocModeSettingsBackup();
  GameMode_BackupModeSettings();
  return GameMode_IsModeSettingsBackupValid();
}

// A historic game's image carries the chosen matchup.
void WriteLeague(int32_t kind, void* out) {
  if (kind == SAVE_KIND_HISTORIC) GameMode_SetSavedHistoricMatchup(GameMode_GetHistoricGameIndex());
  GameMode_WriteSave(kind, out);
}

}  // namespace league_rows_local

void Main_FillLeagueSaveRows(SAVE_SERVICES* services) {
  if (!services) return;
  services->league_save_size = GameMode_GetSaveSize;
  services->write_league_save = league_rows_local::WriteLeague;
}

void Main_FillLeagueLoadRows(SAVE_LOAD_SERVICES* services) {
  if (!services) return;
  if (!services->read_league_save) services->read_league_save = league_rows_local::ReadLeague;
  if (!services->local_option_b) services->local_option_b = GameMode_GetLocalOptionB;
  // Outside a schedule-only league (league option 0) a load keeps the game
  // settings as the backup the screens restore once the load is done.
  if (!services->league_state_bit0) services->league_state_bit0 = GameMode_GetLeagueOption0;
  if (!services->set_pending_game) services->set_pending_game = GameMode_SetSettingsRestorePending;
  if (!services->keep_settings_snapshot) services->keep_settings_snapshot = league_rows_local::KeepSettings;
}
