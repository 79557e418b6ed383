#include "shell/main/run/save_table_services.h"

#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/exit_request.h"
#include "league/game_mode/state/league_state.h"
#include "script/bind/rule_cooldowns.h"
#include "shell/main/run/document_opener.h"
#include "shell/save/save_load.h"
#include "shell/save/save_screens.h"
#include "shell/save/save_services.h"

void Main_InstallSaveTableServices() {
  // The profile's table of the script bindings is the rules' cooldown
  // block: written with every profile, read back once a process.
  SAVE_SERVICES saves = Main_GetDefaultSaveServices();
  saves.write_user_table = &ScriptBind_SaveRuleCooldowns;
  // While a reel-maker session is open saved replays go to it.
  Main_FillReelEditorState(&saves);
  Main_InstallLoadEntries(saves);
  // A screen opened for a load after which the career flow must not start
  // sets the league's after-load flag; the career load result reads it.
  SAVE_LOAD_SERVICES loads = Main_GetLoadServices();
  loads.after_load_flag = &GameMode_GetAfterLoadFlag;
  loads.read_user_table = &ScriptBind_LoadRuleCooldowns;
  // Saved replays and pressbooks open into their viewing, or go to the
  // reel maker while its session is open.
  Main_FillDocumentOpener(&loads);
  Main_SetLoadServices(&loads);
  // The save screens' league option and the settings a league load kept,
  // restored as the screen is left; the menus they return to, the reel
  // editor, the franchise and career flows, the pressbook and the other exit
  // steps' owners are not in the program.
  SAVE_SCREEN_SERVICES screens{};
  screens.local_option_b = &GameMode_GetLocalOptionB;
  screens.set_after_load_flag = [] { GameMode_SetAfterLoadFlag(1); };
  screens.pending_game_value = &GameMode_IsSettingsRestorePending;
  screens.restore_settings_snapshot = [] {
    GameMode_RestoreModeSettings();
    GameMode_SetSettingsRestorePending(0);
  };
  Main_SetSaveScreenServices(&screens);
}
